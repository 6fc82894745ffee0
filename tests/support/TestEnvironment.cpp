/*
 * Points the process's home, XDG and port folders at a fresh temporary directory and fills the
 * port folder with dead links. Isolate creates the directory and keeps it in a function-local
 * static so it lasts until exit. It then creates each folder and exports its environment variable;
 * the test mains call it before the application object exists. Root reads that state back. PortDir
 * and MaskSystemPorts depend on Isolate having set PELINOR_PORT_DIR, since they read the folder
 * from that variable.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace TestEnvironment {

namespace {

// A function-local static, so the temporary directory and its automatic removal last until static
// destruction at exit; a second Isolate call replaces it, which deletes the earlier tree.
std::unique_ptr<QTemporaryDir> &Dir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// Creates the folder, parents included, before exporting it, so the program finds an existing
// path; the path is encoded with QFile::encodeName for the environment.
void SetFolder(const char *variable, const QString &path)
{
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}

} // namespace

void Isolate()
{
    // QTemporaryDir replaces the XXXXXX with a unique suffix, so test processes running side by
    // side get separate roots.
    Dir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pelinor-test-XXXXXX"));
    const QString root = Dir()->path();
    SetFolder("HOME", root + QStringLiteral("/home"));
    SetFolder("XDG_CONFIG_HOME", root + QStringLiteral("/home/.config"));
    SetFolder("XDG_DATA_HOME", root + QStringLiteral("/home/.local/share"));
    SetFolder("XDG_CACHE_HOME", root + QStringLiteral("/home/.cache"));
    SetFolder("XDG_DATA_DIRS", root + QStringLiteral("/common"));
    SetFolder("XDG_CONFIG_DIRS", root + QStringLiteral("/etc-xdg"));
    SetFolder("XDG_DOCUMENTS_DIR", root + QStringLiteral("/home/Documents"));
    SetFolder("XDG_RUNTIME_DIR", root + QStringLiteral("/run"));
    // Owner-only access on the runtime folder, as QStandardPaths expects of XDG_RUNTIME_DIR before
    // it will use it quietly.
    QFile::setPermissions(root + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SetFolder("PELINOR_PORT_DIR", root + QStringLiteral("/ports"));
    // Tests of the writes script their boxes; the program's preview before a
    // write (its user setting OPTIONS/ShowChanges) is turned on by the tests
    // of the preview alone.
    QSettings(QStringLiteral("ArvelLoggers"), QStringLiteral("Pelinor"))
        .setValue(QStringLiteral("OPTIONS/ShowChanges"), QStringLiteral("0"));
}

// Empty until Isolate has run.
QString Root() { return Dir() ? Dir()->path() : QString(); }

QString PortDir() { return qEnvironmentVariable("PELINOR_PORT_DIR"); }

void MaskSystemPorts()
{
    // Covers COM1 through COM255.
    constexpr int MaxComNo = 255;
    const QDir dir(PortDir());
    for (int n = 1; n <= MaxComNo; ++n) {
        const QString link = dir.filePath(QStringLiteral("COM%1").arg(n));
        // Both checks are needed because exists() follows the link and is false for a dangling
        // one; any link already present, a test's own or an earlier mask, is kept, so repeated
        // calls do not fail.
        if (!QFileInfo(link).isSymLink() && !QFileInfo::exists(link))
            QFile::link(Root() + QStringLiteral("/no-such-port"), link);
    }
}

} // namespace TestEnvironment
