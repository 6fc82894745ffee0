/*
 * Tests TLang, which fills a menu with one item per language file found beside the program and
 * records the chosen language for that program path. Each test gets a fresh temporary directory
 * from init(), creates or copies language files named after the program there, builds the menu and
 * triggers items. The tests check which items appear and in what tag order, what choice is
 * recorded, which message is shown in which language, and whether LoadChosenTranslation can load
 * the chosen file.
 */
#include "shell/uLang.h"
#include "shell/uTag.h"
#include "support/ScriptedMessages.h"
#include "support/TestMainGui.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// Writes text that is not a translation, so the file exists for the menu scan but cannot be loaded
// as one.
void Touch(const QString &name)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a translation");
}

QStringList Captions(const QMenu &menu)
{
    QStringList captions;
    for (const QAction *item : menu.actions())
        captions.append(item->text());
    return captions;
}

// Reads each item's tag with ControlTag, the number that Item() looks items up by.
QList<int> Tags(const QMenu &menu)
{
    QList<int> tags;
    for (const QAction *item : menu.actions())
        tags.append(ControlTag(item));
    return tags;
}

} // namespace

class TestLang : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void withoutLanguageFilesTheMenuIsEmpty();
    void itemsForPresentFilesInIdOrder();
    void choiceIsRecordedAndRestartBoxSpeaksIt();
    void unreadableLanguageFileGivesOwnTexts();
    void vanishedFileRecordsNothing();
    void programShipsEnglish();

private:
    QString program_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// QtTest calls init before every test function, so each test starts with an empty directory and a
// program path that has no recorded choice.
void TestLang::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    program_ = dir_->filePath(QStringLiteral("pelinor"));
}

void TestLang::withoutLanguageFilesTheMenuIsEmpty()
{
    // Neither name has the program's base name followed by a language id, so neither gives a menu
    // item.
    Touch(dir_->filePath(QStringLiteral("pelinor.qm")));
    Touch(dir_->filePath(QStringLiteral("other.cs.qm")));
    QMenu menu;
    TLang lang(&menu, program_);
    QVERIFY(menu.actions().isEmpty());
}

void TestLang::itemsForPresentFilesInIdOrder()
{
    // Only cs, de and sk become items: "xx" gives none and the .txt file is not a language file.
    for (const char *name : {"pelinor.de.qm", "pelinor.cs.qm", "pelinor.xx.qm", "pelinor.fr.txt", "pelinor.sk.qm"})
        Touch(dir_->filePath(QLatin1String(name)));
    QMenu menu;
    TLang lang(&menu, program_);
    // Items are ordered by tag, so cs (5), de (7) and sk (27) follow that order whatever the order
    // of the files on disk.
    QCOMPARE(Tags(menu), QList<int>({5, 7, 27}));
    QCOMPARE(Captions(menu), QStringList({"čeština", "Deutsch", "slovenčina"}));
    QCOMPARE(lang.Item(7)->text(), QStringLiteral("Deutsch"));
}

void TestLang::choiceIsRecordedAndRestartBoxSpeaksIt()
{
    QVERIFY(QFile::copy(QStringLiteral(PELINOR_TEST_CS_QM), dir_->filePath(QStringLiteral("pelinor.cs.qm"))));
    QMenu menu;
    TLang lang(&menu, program_);
    TScriptedMessages messages;
    QCOMPARE(TLang::ChosenLanguage(program_), QString());
    lang.Item(5)->trigger();
    QCOMPARE(TLang::ChosenLanguage(program_), QStringLiteral("cs"));
    // The restart notice is shown once, already in Czech, from the file just chosen.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].title, QStringLiteral("Informace"));
    QCOMPARE(messages.shown[0].text, QStringLiteral("Změna jazyka se projeví po novém spuštění aplikace."));
    QCOMPARE(messages.shown[0].type, TMsgDlgType::mtInformation);
    // The running program keeps its language; the next start loads it.
    QCOMPARE(QCoreApplication::translate("TLang", "Information"), QStringLiteral("Information"));
    QTranslator translator;
    QVERIFY(TLang::LoadChosenTranslation(translator, program_));
    QCOMPARE(translator.translate("TLang", "Information"), QStringLiteral("Informace"));
    // Another copy of the program keeps its own choice.
    QCOMPARE(TLang::ChosenLanguage(dir_->filePath(QStringLiteral("copy/pelinor"))), QString());
}

void TestLang::unreadableLanguageFileGivesOwnTexts()
{
    Touch(dir_->filePath(QStringLiteral("pelinor.de.qm")));
    QMenu menu;
    TLang lang(&menu, program_);
    TScriptedMessages messages;
    // The choice is still recorded although the file is not a valid translation; the notice falls
    // back to English and loading fails.
    lang.Item(7)->trigger();
    QCOMPARE(TLang::ChosenLanguage(program_), QStringLiteral("de"));
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].title, QStringLiteral("Information"));
    QCOMPARE(messages.shown[0].text,
             QStringLiteral("You must restart the application for the language changes to take effect."));
    QTranslator translator;
    QVERIFY(!TLang::LoadChosenTranslation(translator, program_));
}

void TestLang::vanishedFileRecordsNothing()
{
    const QString file = dir_->filePath(QStringLiteral("pelinor.sk.qm"));
    Touch(file);
    QMenu menu;
    TLang lang(&menu, program_);
    // The file is removed after the menu is built, so the item exists but triggering it records
    // nothing and shows no message.
    QVERIFY(QFile::remove(file));
    TScriptedMessages messages;
    lang.Item(27)->trigger();
    QCOMPARE(TLang::ChosenLanguage(program_), QString());
    QVERIFY(messages.shown.isEmpty());
}

void TestLang::programShipsEnglish()
{
    // The built program has its English file beside it, so its menu offers English.
    const QString program = QStringLiteral(PELINOR_PROGRAM);
    QVERIFY2(QFileInfo::exists(TLang::LanguageFile(program, QStringLiteral("en"))), qPrintable(program));
    QMenu menu;
    TLang lang(&menu, program);
    QCOMPARE(Tags(menu), QList<int>({9}));
    QVERIFY(Captions(menu).first().contains(QStringLiteral("English")));
    QTranslator translator;
    QVERIFY(translator.load(TLang::LanguageFile(program, QStringLiteral("en"))));
}

PELINOR_TEST_GUI_MAIN(TestLang)
#include "test_uLang.moc"
