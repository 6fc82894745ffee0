/*
 * Starts the program named by PELINOR_CLI with the arguments, waits up to 30 seconds and collects
 * its exit code and both outputs.
 */
#include "support/CliRun.h"

#include <QProcess>

namespace {

constexpr int CliTimeoutMs = 30000;

} // namespace

TCliRun RunCli(const QStringList &arguments, const QString &outputFile)
{
    QProcess cli;
    if (!outputFile.isEmpty())
        cli.setStandardOutputFile(outputFile);
    cli.start(qEnvironmentVariable("PELINOR_CLI"), arguments);
    TCliRun run;
    // On time-out the process is killed and reaped, and the run keeps exitCode -1 and empty
    // output.
    if (!cli.waitForFinished(CliTimeoutMs)) {
        cli.kill();
        cli.waitForFinished();
        return run;
    }
    // A crash counts as -1, the same as a time-out.
    run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = cli.readAllStandardOutput();
    run.err = cli.readAllStandardError();
    return run;
}
