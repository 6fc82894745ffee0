#include "cli/uCliCommands.h"
#include "cli/uCliOptions.h"
#include "shell/uAppFolders.h"
#include "shell/uErrors.h"
#include "transport/uPortNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <memory>

namespace {

// A device path that no COM number reaches gets one of its own: a ports
// folder for this run with COM1 linked to it.
std::unique_ptr<QTemporaryDir> LinkPortPath(TCliOptions &options)
{
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QFile::link(options.portPath, QDir(dir->path()).filePath(QStringLiteral("COM1"))))
        return nullptr;
    qputenv("PELINOR_PORT_DIR", QFile::encodeName(dir->path()));
    options.settings.ComPort = 1;
    return dir;
}

// Whether everything printed reached standard output; a full disk or a
// closed pipe (when SIGPIPE does not end the tool first) makes the run fail.
bool OutputWritten(QTextStream &out, QTextStream &err)
{
    errno = 0;
    out.flush();
    const bool streamOk = out.status() == QTextStream::Ok;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int error = errno;
    if (streamOk && flushed)
        return true;
    err << "pelinor-cli: cannot write the output";
    if (error != 0)
        err << ": " << QString::fromLocal8Bit(std::strerror(error));
    err << '\n';
    return false;
}

// The calibration report is drawn with fonts, which need the GUI side of Qt;
// the tool needs no display for it.
std::unique_ptr<QCoreApplication> MakeApplication(int &argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--report") != 0)
            continue;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv);
    QCoreApplication &app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("pelinor-cli"));
    // The tool prints what a failed connect found itself; the log lines of
    // the connection would only repeat it.
    QLoggingCategory::setFilterRules(QStringLiteral("pelinor.connect.info=false"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString first = app.arguments().value(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        out << CliUsage();
        return 0;
    }
    if (first == QLatin1String("--version")) {
        out << "pelinor-cli " << ProductVersion() << '\n';
        return 0;
    }
    const TCliParse parse = ParseCliArguments(app.arguments().mid(1), CommSettings::ReadStored());
    if (!parse.options) {
        err << "pelinor-cli: " << parse.error << '\n' << CliUsage();
        return ceUsage;
    }
    TCliOptions options = *parse.options;
    if (options.trace)
        QLoggingCategory::setFilterRules(QStringLiteral("pelinor.wire.*.debug=true"));
    std::unique_ptr<QTemporaryDir> portDir;
    if (!options.portPath.isEmpty()) {
        portDir = LinkPortPath(options);
        if (!portDir) {
            err << "pelinor-cli: cannot reach " << options.portPath << '\n';
            return ceUsage;
        }
    }
    // The backups and the audit trail live in the data folder. A command
    // that only reads goes on without one; a write then leaves a warning in
    // place of its audit line.
    QString folderError;
    try {
        SetAppFolders(QCoreApplication::applicationDirPath());
    } catch (const Exception &e) {
        folderError = e.Message();
    }
    const bool needsFolder = options.command == TCliCommand::Backup || options.command == TCliCommand::Backups ||
                             options.command == TCliCommand::Calibrate || options.command == TCliCommand::Restore ||
                             options.command == TCliCommand::History;
    if (needsFolder && !folderError.isEmpty()) {
        err << "pelinor-cli: " << folderError << '\n';
        return ceBackupFailed;
    }
    const auto run = [&]() -> int {
        switch (options.command) {
        case TCliCommand::Identify: return RunIdentify(options, out, err);
        case TCliCommand::Values: return RunValues(options, out, err);
        case TCliCommand::ConfigShow: return RunConfigShow(options, out, err);
        case TCliCommand::Discover: return RunDiscover(options, out, err);
        case TCliCommand::SetIp: return RunSetIp(options, out, err);
        case TCliCommand::ConfigSet: return RunConfigSet(options, out, err);
        case TCliCommand::Scan: return RunScan(options, out, err);
        case TCliCommand::SetProtocol: return RunSetProtocol(options, out, err);
        case TCliCommand::Upgrade: return RunUpgrade(options, out, err);
        case TCliCommand::Backup: return RunBackup(options, out, err);
        case TCliCommand::Backups: return RunBackups(options, out, err);
        case TCliCommand::Calibrate: return RunCalibrate(options, out, err);
        case TCliCommand::History: return RunHistory(options, out, err);
        case TCliCommand::FactoryDefaults: return RunFactoryDefaults(options, out, err);
        case TCliCommand::TestMessage: return RunTestMessage(options, out, err);
        default: return RunRestore(options, out, err);
        }
    };
    const int code = run();
    return OutputWritten(out, err) ? code : ceOutput;
}
