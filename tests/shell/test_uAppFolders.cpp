/*
 * Tests how the application folders are set up. SetAppFolders reads labels from an INI file in a
 * program folder, resolves the shared data, local data and documents folders, and publishes the
 * result through AppValues(). The smaller steps are also tested directly: ReadAppLabels followed
 * by ResolveAppFolders with explicit bases, CompanyFolderFor's check of the company label, and
 * CapitalisedWords. Each test gets a new numbered program folder inside one temporary directory,
 * so an INI file written for one test never reaches another. Expected paths are built from
 * TestEnvironment::Root(), so no test depends on the real user or shared folders.
 */
#include "shell/uAppFolders.h"
#include "shell/uErrors.h"
#include "shell/uIniFile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Truncate makes a reused name hold exactly the new content. QVERIFY inside a void helper records
// the failure and returns from the helper only, so the calling test keeps running.
void WriteFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QStringList LastTwoNames(const QString &folder)
{
    // cleanPath drops the trailing slash first, so a folder ending in "/a/b/" gives {"a", "b"}
    // rather than an empty last name.
    const QStringList parts = QDir::cleanPath(folder).split(QLatin1Char('/'));
    return parts.mid(parts.size() - 2);
}

} // namespace

class TestAppFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutIniTheDefaultsHold();
    void iniLabels();
    void companyFolder_data();
    void companyFolder();
    void capitalisedWords_data();
    void capitalisedWords();
    void applicationNameCannotLeaveTheCompanyFolder();
    void unusableCommonFolderFallsBackToLocal();
    void writabilityProbeLeavesUserFilesAlone();
    void failureStopsTheStartWithItsText();
    void productVersionOfTheBuild();

private:
    // Returns a new program folder on each call. A null ini (the default) writes no INI file,
    // while an empty but non-null one writes an empty file.
    QString ProgramFolder(const QByteArray &ini = QByteArray());
    // One temporary directory holds every folder the tests create, and it is removed when the test
    // object is destroyed.
    QTemporaryDir dir_;
    // Numbers the program folders so that successive calls give program1, program2, and so on.
    int programs_ = 0;
};

QString TestAppFolders::ProgramFolder(const QByteArray &ini)
{
    // The pre-increment makes the first folder program1.
    const QString folder = dir_.filePath(QStringLiteral("program%1").arg(++programs_));
    QDir().mkpath(folder);
    if (!ini.isNull())
        WriteFile(folder + QStringLiteral("/Pelinor.ini"), ini);
    return folder;
}

// With no INI file every label keeps its built-in value, and IniFileName still names the place
// where the file would be. CompanyFolder keeps its mixed case, but the created paths use the
// CapitalisedWords form of the sub-path (see the "default sub-path" row).
void TestAppFolders::withoutIniTheDefaultsHold()
{
    const QString program = ProgramFolder();
    SetAppFolders(program);
    const TAppValues &v = AppValues();
    QCOMPARE(v.IniFileName, program + QStringLiteral("/Pelinor.ini"));
    QCOMPARE(v.CompanyLabel, QStringLiteral("ARVEL"));
    QCOMPARE(v.AppName, QStringLiteral("Pelinor"));
    QCOMPARE(v.AppNameLong, QStringLiteral("Sensors Setup Utility"));
    QCOMPARE(v.SplashLine1, QStringLiteral("Sensors Setup Utility"));
    QCOMPARE(v.SplashLine2, QStringLiteral("ARVEL"));
    QCOMPARE(v.CompanyFolder, QStringLiteral("ArvelLoggers"));
    // The isolated environment's shared data folder is writable.
    QCOMPARE(v.DataFolder, TestEnvironment::Root() + QStringLiteral("/common/Arvelloggers/Pelinor/"));
    QCOMPARE(LastTwoNames(v.DataFolder), QStringList({"Arvelloggers", "Pelinor"}));
    QVERIFY(QFileInfo(v.DataFolder).isDir());
    QCOMPARE(LastTwoNames(v.LocalDataFolder), QStringList({"Arvelloggers", "Pelinor"}));
    // The local data folder lies under the isolated home's data directory and never under the real
    // one.
    QVERIFY(v.LocalDataFolder.startsWith(TestEnvironment::Root() + QStringLiteral("/home/.local/share/")));
    QVERIFY(QFileInfo(v.LocalDataFolder).isDir());
    QCOMPARE(LastTwoNames(v.DocumentsFolder), QStringList({"Arvelloggers", "Pelinor"}));
    QVERIFY(QFileInfo(v.DocumentsFolder).isDir());
}

// The test checks that section and key names match in any case, that blanks around "=" are
// trimmed, that quotes around a value are removed, and that a comment line is ignored. AppName
// keeps its default because no appname key is given. The company label passes CompanyFolderFor's
// check, so it also names the folder.
void TestAppFolders::iniLabels()
{
    // Windows-style: any case of section and key, blanks around "=", a comma
    // that is part of the text, comments.
    const QString program = ProgramFolder("; branding\r\n"
                                          "[Label]\r\n"
                                          "Company = Meteo\r\n"
                                          "companylong=Meteo Instruments, Inc.\r\n"
                                          "appnamelong=\"Meteo Setup\"\r\n"
                                          "[splash]\r\n"
                                          "1=Meteo Setup\r\n"
                                          "2=METEO\r\n");
    SetAppFolders(program);
    const TAppValues &v = AppValues();
    QCOMPARE(v.CompanyLabel, QStringLiteral("Meteo"));
    QCOMPARE(v.CompanyLongName, QStringLiteral("Meteo Instruments, Inc."));
    QCOMPARE(v.AppNameLong, QStringLiteral("Meteo Setup"));
    QCOMPARE(v.AppName, QStringLiteral("Pelinor"));
    QCOMPARE(v.SplashLine1, QStringLiteral("Meteo Setup"));
    QCOMPARE(v.SplashLine2, QStringLiteral("METEO"));
    QCOMPARE(v.CompanyFolder, QStringLiteral("Meteo"));
    QCOMPARE(LastTwoNames(v.DataFolder), QStringList({"Meteo", "Pelinor"}));
}

// Each row gives a label and the folder it must give. The maker's own label in any case, and any
// label that cannot serve as one plain folder name, give the fallback folder. Such labels include
// empty ones, dot names, separators, a trailing dot, a leading blank, control characters and the
// reserved characters below.
void TestAppFolders::companyFolder_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("folder");
    const QString fallback = QStringLiteral("ArvelLoggers");
    QTest::newRow("the maker's own") << "ARVEL" << fallback;
    QTest::newRow("the maker's own, any case") << "Arvel" << fallback;
    QTest::newRow("another company") << "Meteo Lab"
                                     << "Meteo Lab";
    QTest::newRow("colon") << "Meteo:Lab" << fallback;
    QTest::newRow("empty") << "" << fallback;
    QTest::newRow("dot") << "." << fallback;
    QTest::newRow("dot dot") << ".." << fallback;
    QTest::newRow("slash") << "a/b" << fallback;
    QTest::newRow("backslash") << "a\\b" << fallback;
    QTest::newRow("climbing") << "../../etc" << fallback;
    QTest::newRow("trailing dot") << "Meteo." << fallback;
    QTest::newRow("leading blank") << " Meteo" << fallback;
    QTest::newRow("control character") << "Me\tteo" << fallback;
    // Adds one row for each reserved character, and each row is named by that character.
    for (const char *c : {"\"", "*", "<", ">", "?", "|"})
        QTest::newRow(c) << QStringLiteral("Me%1teo").arg(QLatin1String(c)) << fallback;
    // 255 characters is the longest label kept as it is; one more gives the fallback folder.
    QTest::newRow("255 characters") << QString(255, QLatin1Char('m')) << QString(255, QLatin1Char('m'));
    QTest::newRow("256 characters") << QString(256, QLatin1Char('m')) << fallback;
}

void TestAppFolders::companyFolder()
{
    QFETCH(QString, label);
    QTEST(CompanyFolderFor(label), "folder");
}

// Each word starts with a capital letter and the rest of it is lower case. Blanks, slashes,
// apostrophes and hyphens all end a word. A digit counts as part of a word, so the "n" in "2nd"
// stays lower case.
void TestAppFolders::capitalisedWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("default sub-path") << "ArvelLoggers/Pelinor"
                                      << "Arvelloggers/Pelinor";
    QTest::newRow("blanks") << "meteo LAB/pelinor"
                            << "Meteo Lab/Pelinor";
    QTest::newRow("punctuation") << "o'neil-meteo/x"
                                 << "O'Neil-Meteo/X";
    QTest::newRow("digits keep the word") << "2nd lab"
                                          << "2nd Lab";
}

void TestAppFolders::capitalisedWords()
{
    QFETCH(QString, text);
    QTEST(CapitalisedWords(text), "result");
}

void TestAppFolders::applicationNameCannotLeaveTheCompanyFolder()
{
    // Both values try to climb out of the folder tree. The application name is rejected and keeps
    // its default, and the company label falls back, so the data folder stays the default shared
    // one.
    const QString program = ProgramFolder("[label]\nappname=../../..\ncompany=..\n");
    SetAppFolders(program);
    QCOMPARE(AppValues().AppName, QStringLiteral("Pelinor"));
    QCOMPARE(AppValues().DataFolder, TestEnvironment::Root() + QStringLiteral("/common/Arvelloggers/Pelinor/"));
}

void TestAppFolders::unusableCommonFolderFallsBackToLocal()
{
    // A file where the shared folder should be: it can never be created,
    // whatever rights the test runs with.
    const QString blocker = dir_.filePath(QStringLiteral("blocker"));
    WriteFile(blocker, "not a folder");
    // Calls the two steps that SetAppFolders combines, so that the bases can point wherever the
    // test needs. The bases are given in the order shared, local, documents.
    TAppValues values = ReadAppLabels(ProgramFolder());
    const TAppFolderBases bases{blocker + QStringLiteral("/share"), dir_.filePath(QStringLiteral("local")),
                                dir_.filePath(QStringLiteral("docs"))};
    ResolveAppFolders(values, bases);
    // When the shared folder cannot be created, DataFolder becomes the local data folder, with its
    // trailing slash. The documents folder is still created.
    QCOMPARE(values.DataFolder, dir_.filePath(QStringLiteral("local/Arvelloggers/Pelinor/")));
    QCOMPARE(values.DataFolder, values.LocalDataFolder);
    QVERIFY(QFileInfo(values.DataFolder).isDir());
    QVERIFY(QFileInfo(dir_.filePath(QStringLiteral("docs/Arvelloggers/Pelinor"))).isDir());

    TAppValues noShared = ReadAppLabels(ProgramFolder());
    // An empty shared base also falls back. The local base is the same as in the first run, so the
    // expected path equals that run's LocalDataFolder.
    ResolveAppFolders(noShared, TAppFolderBases{QString(), bases.local, bases.documents});
    QCOMPARE(noShared.DataFolder, values.LocalDataFolder);
}

// A shared data folder that already holds a user file must be accepted as it is. Any check of
// whether the folder is writable must leave test.txt unchanged and must leave no other file
// behind.
void TestAppFolders::writabilityProbeLeavesUserFilesAlone()
{
    const QString common = dir_.filePath(QStringLiteral("shared"));
    const QString data = common + QStringLiteral("/Arvelloggers/Pelinor/");
    QVERIFY(QDir().mkpath(data));
    WriteFile(data + QStringLiteral("test.txt"), "the user's own notes");
    TAppValues values = ReadAppLabels(ProgramFolder());
    ResolveAppFolders(values, TAppFolderBases{common, dir_.filePath(QStringLiteral("l")), dir_.filePath("d")});
    QCOMPARE(values.DataFolder, data);
    QFile notes(data + QStringLiteral("test.txt"));
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("the user's own notes"));
    QCOMPARE(QDir(data).entryList(QDir::Files), QStringList({"test.txt"}));
}

void TestAppFolders::failureStopsTheStartWithItsText()
{
    const QString blocker = dir_.filePath(QStringLiteral("home-blocker"));
    WriteFile(blocker, "x");
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    // A regular file cannot contain a folder, so the local data folder under this path can never
    // be created.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + QStringLiteral("/share")));
    QString message;
    try {
        SetAppFolders(ProgramFolder());
    } catch (const Exception &e) {
        message = e.Message();
    }
    // The old value is restored before the checks, so a failing check does not leave the variable
    // changed for the tests that follow.
    qputenv("XDG_DATA_HOME", savedHome);
    QVERIFY2(message.startsWith(QStringLiteral("Error occured in SetAppFolders: ")), qPrintable(message));
    // Besides the prefix, the message must carry some text explaining the failure.
    QVERIFY2(message.size() > QStringLiteral("Error occured in SetAppFolders: ").size(), qPrintable(message));
}

// The version string is expected to match the one built into the program.
void TestAppFolders::productVersionOfTheBuild() { QCOMPARE(ProductVersion(), QStringLiteral("0.1.0.0")); }

PELINOR_TEST_MAIN(TestAppFolders)
#include "test_uAppFolders.moc"
