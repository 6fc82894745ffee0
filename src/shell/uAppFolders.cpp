/*
 * Works out the application's labels and folders and keeps them in one process-wide TAppValues.
 * SetAppFolders first reads the labels from the ini file in the program data folder. It then
 * resolves the data, local and documents folders below the platform's standard locations. The
 * current values are replaced only when both steps succeed, and any failure is rethrown as an
 * Exception that names SetAppFolders. Until then AppValues returns the defaults.
 */
#include "shell/uAppFolders.h"

#include "shell/uErrors.h"
#include "shell/uIniFile.h"
#include "uVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString DefaultCompanyLabel = QStringLiteral("ARVEL");
const QString DefaultCompanyFolder = QStringLiteral("ArvelLoggers");
const QString DefaultAppName = QStringLiteral("Pelinor");
const QString IniName = QStringLiteral("Pelinor.ini");
constexpr qsizetype FolderNameMaxLength = 255;

TAppValues &CurrentValues()
{
    // Built on the first call rather than at program start, so AppValues gives the defaults until
    // SetAppFolders assigns new ones.
    static TAppValues values = DefaultAppValues();
    return values;
}

QString WithSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// The sub-path below a base folder, in capitalised words.
QString SubPath(const TAppValues &values)
{
    // Example: CompanyFolder "ArvelLoggers" and AppName "Pelinor" give "Arvelloggers/Pelinor/",
    // because letters after the first of each word are lowered and '/' starts a new word.
    return CapitalisedWords(values.CompanyFolder + QLatin1Char('/') + values.AppName) + QLatin1Char('/');
}

bool IsWritableFolder(const QString &folder)
{
    // A uniquely named probe: a user's own file of any name stays untouched.
    QTemporaryFile probe(folder + QStringLiteral("pelinor-XXXXXX.tmp"));
    if (!probe.open())
        return false;
    // 6 is the byte count of "test\r\n". The probe file is removed when probe goes out of scope.
    const bool written = probe.write("test\r\n") == 6 && probe.flush();
    return written;
}

bool MakeFolder(const QString &folder)
{
    // An empty path fails at once, so a missing standard location counts as not made. mkpath also
    // succeeds for a folder that already exists.
    return !folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

void RequireFolder(const QString &folder)
{
    if (!MakeFolder(folder))
        throw EInOutError(QStringLiteral("Unable to create directory \"%1\"").arg(QDir::toNativeSeparators(folder)));
}

} // namespace

TAppValues DefaultAppValues()
{
    TAppValues values;
    values.CompanyLabel = DefaultCompanyLabel;
    values.CompanyLongName = QStringLiteral("ARVEL Loggers");
    values.AppName = DefaultAppName;
    values.AppNameLong = QCoreApplication::translate("AppFolders", "Sensors Setup Utility");
    values.SplashLine1 = QCoreApplication::translate("AppFolders", "Sensors Setup Utility");
    values.SplashLine2 = DefaultCompanyLabel;
    values.CompanyFolder = DefaultCompanyFolder;
    return values;
}

const TAppValues &AppValues() { return CurrentValues(); }

bool IsValidFolderName(const QString &name)
{
    // These are the characters Windows forbids in file names, plus control characters 0 to 31.
    static const QRegularExpression forbidden(QStringLiteral("[\"*/:<>?\\\\|\\x00-\\x1f]"));
    if (name.isEmpty() || name.size() > FolderNameMaxLength)
        return false;
    if (name.contains(forbidden))
        return false;
    // Covers "." and ".." too: Windows drops trailing dots and blanks.
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char(' ')))
        return false;
    return true;
}

QString CompanyFolderFor(const QString &companyLabel)
{
    // The check is case-insensitive, so "Arvel" keeps the default folder. An invalid label also
    // falls back, while any other valid label names the folder itself.
    if (companyLabel.toUpper() != DefaultCompanyLabel && IsValidFolderName(companyLabel))
        return companyLabel;
    return DefaultCompanyFolder;
}

QString CapitalisedWords(const QString &text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar &c : result) {
        if (c.isLetter())
            c = wordStart ? c.toUpper() : c.toLower();
        // Digits continue a word, while punctuation and symbols start one: "x-ray 2nd" becomes
        // "X-Ray 2nd".
        wordStart = c.isSpace() || c.isPunct() || c.isSymbol();
    }
    return result;
}

QString ProgramDataFolder(const QString &programFolder)
{
    // Example: a program folder "/opt/p/bin" uses "/opt/p/share/pelinor/" when that folder exists,
    // and "/opt/p/bin/" otherwise.
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/pelinor"));
    return WithSlash(QFileInfo(installed).isDir() ? installed : QDir::cleanPath(programFolder));
}

TAppValues ReadAppLabels(const QString &programFolder)
{
    TAppValues values = DefaultAppValues();
    values.ProgramFolder = WithSlash(QDir::cleanPath(programFolder));
    values.IniFileName = ProgramDataFolder(programFolder) + IniName;
    const TIniFile ini(values.IniFileName);
    const QString label = QStringLiteral("label");
    values.CompanyLabel = ini.ReadString(label, QStringLiteral("company"), values.CompanyLabel);
    values.CompanyLongName = ini.ReadString(label, QStringLiteral("companylong"), values.CompanyLongName);
    values.AppName = ini.ReadString(label, QStringLiteral("appname"), values.AppName);
    values.AppNameLong = ini.ReadString(label, QStringLiteral("appnamelong"), values.AppNameLong);
    values.SplashLine1 = ini.ReadString(QStringLiteral("splash"), QStringLiteral("1"), values.SplashLine1);
    values.SplashLine2 = ini.ReadString(QStringLiteral("splash"), QStringLiteral("2"), values.SplashLine2);
    // Derived from the label just read, so a label in the ini file also renames the company
    // folder.
    values.CompanyFolder = CompanyFolderFor(values.CompanyLabel);
    // The application name becomes a folder as well; a name that would leave
    // or split it keeps the data where it belongs.
    if (!IsValidFolderName(values.AppName))
        values.AppName = DefaultAppName;
    return values;
}

TAppFolderBases StandardFolderBases()
{
    TAppFolderBases bases;
    bases.local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    bases.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QStringList shared = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &folder : shared) {
        // The first shared location other than the user's own becomes common; when there is none,
        // common stays empty.
        if (QDir::cleanPath(folder) != QDir::cleanPath(bases.local)) {
            bases.common = folder;
            break;
        }
    }
    return bases;
}

void ResolveAppFolders(TAppValues &values, const TAppFolderBases &bases)
{
    const QString sub = SubPath(values);
    // An empty base leaves the folder empty, and RequireFolder then rejects it with EInOutError.
    values.LocalDataFolder = bases.local.isEmpty() ? QString() : WithSlash(bases.local) + sub;
    values.DocumentsFolder = bases.documents.isEmpty() ? QString() : WithSlash(bases.documents) + sub;
    const QString common = bases.common.isEmpty() ? QString() : WithSlash(bases.common) + sub;
    // The shared folder is preferred when it can be made and written to; otherwise each user's
    // local data folder holds the data.
    if (MakeFolder(common) && IsWritableFolder(common)) {
        values.DataFolder = common;
    } else {
        RequireFolder(values.LocalDataFolder);
        values.DataFolder = values.LocalDataFolder;
    }
    // All three folders are required even when the shared one serves, so an uncreatable local or
    // documents folder still raises EInOutError.
    RequireFolder(values.LocalDataFolder);
    RequireFolder(values.DocumentsFolder);
}

void SetAppFolders(const QString &programFolder)
{
    try {
        TAppValues values = ReadAppLabels(programFolder);
        ResolveAppFolders(values, StandardFolderBases());
        // Assigned only after both steps succeed, so a failure leaves the previous values in
        // place.
        CurrentValues() = values;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Error occured in SetAppFolders: ") + e.Message());
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error occured in SetAppFolders: ") + QString::fromLocal8Bit(e.what()));
    }
}

QString ProductVersion()
{
    static const QRegularExpression fourNumbers(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    const QString version = QStringLiteral(PELINOR_VERSION_TEXT);
    // A version text that is not four dot-separated numbers is shown as the placeholder.
    return fourNumbers.match(version).hasMatch() ? version : QStringLiteral("??.??.??.??");
}
