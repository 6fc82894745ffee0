#include "cli/uCliCommands.h"
#include "cli/uCliOptions.h"
#include "shell/uAppFolders.h"
#include "shell/uErrors.h"
#include "transport/uPortNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelinor-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const TCliParse parse = ParseCliArguments(app.arguments().mid(1), CommSettings::Load());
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
    switch (options.command) {
    case TCliCommand::Identify: return RunIdentify(options, out, err);
    case TCliCommand::Values: return RunValues(options, out, err);
    case TCliCommand::ConfigShow: return RunConfigShow(options, out, err);
    default: break;
    }
    // The backups live in the data folder.
    try {
        SetAppFolders(QCoreApplication::applicationDirPath());
    } catch (const Exception &e) {
        err << "pelinor-cli: " << e.Message() << '\n';
        return ceBackupFailed;
    }
    switch (options.command) {
    case TCliCommand::Backup: return RunBackup(options, out, err);
    case TCliCommand::Backups: return RunBackups(options, out, err);
    default: return RunRestore(options, out, err);
    }
}
