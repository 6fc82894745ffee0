/*
 * Checks the password dialog as it is built (title from the caller, label, masked edit, OK and
 * Cancel) and what the static Execute returns. AnswerWith is always called before Execute, so the
 * scripted typing and click are in place for the dialog that Execute brings up. OK yields the text
 * as the edit kept it, and Cancel yields no value.
 */
#include "shell/uTTelnetPswd.h"
#include "support/TestActions.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Types text into the password edit of the dialog that comes up and leaves
// it with button.
void AnswerWith(const QString &text, const char *button)
{
    // The lambda takes text and button by copy because it runs after AnswerWith has returned, once
    // the dialog is up.
    TestActions::WhenModal<TfTTelnetPswd>([text, button](TfTTelnetPswd *dialog) {
        // keyClicks sends one key event per character, so the edit's length limit cuts the text
        // just as it would for a user typing.
        QTest::keyClicks(Child<QLineEdit>(dialog, "ePassword"), text);
        QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
    });
}

} // namespace

class TestTTelnetPswd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleLabelAndMask_data();
    void titleLabelAndMask();
    void okGivesTheTextUpToTheLimit_data();
    void okGivesTheTextUpToTheLimit();
    void cancelGivesNoValue();
};

void TestTTelnetPswd::titleLabelAndMask_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("telnet") << "Password";
    QTest::newRow("administrator") << "Administrator password";
}

void TestTTelnetPswd::titleLabelAndMask()
{
    QFETCH(QString, title);
    TfTTelnetPswd dialog(title, 0);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(Child<QLabel>(&dialog, "lPassword")->text(), QStringLiteral("Enter password:"));
    QCOMPARE(Child<QLineEdit>(&dialog, "ePassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(Child<QPushButton>(&dialog, "btnOK")->text(), QStringLiteral("OK"));
    QCOMPARE(Child<QPushButton>(&dialog, "btnCancel")->text(), QStringLiteral("Cancel"));
}

void TestTTelnetPswd::okGivesTheTextUpToTheLimit_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("password");
    // Six characters are typed against a limit of 4, and the edit keeps only the first four,
    // "a1B2".
    QTest::newRow("four characters kept") << "Password" << 4 << "a1B2c3"
                                          << "a1B2";
    QTest::newRow("shorter than the limit") << "Password" << 4 << "x9"
                                            << "x9";
    // A limit of 0 lets the whole 36-character text through.
    QTest::newRow("no limit") << "Administrator password" << 0 << "a long administrator pass 0123456789"
                              << "a long administrator pass 0123456789";
    // OK on an empty edit still gives a value, the empty string, and that is how it differs from
    // Cancel.
    QTest::newRow("empty") << "Password" << 4 << ""
                           << "";
}

void TestTTelnetPswd::okGivesTheTextUpToTheLimit()
{
    QFETCH(QString, title);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    AnswerWith(typed, "btnOK");
    const std::optional<QString> answer = TfTTelnetPswd::Execute(nullptr, title, maxLength);
    QVERIFY(answer.has_value());
    QTEST(*answer, "password");
}

void TestTTelnetPswd::cancelGivesNoValue()
{
    AnswerWith(QStringLiteral("1234"), "btnCancel");
    // The text typed before Cancel is thrown away, so Execute returns an empty optional.
    QVERIFY(!TfTTelnetPswd::Execute(nullptr, QStringLiteral("Password"), 4).has_value());
}

PELINOR_TEST_GUI_MAIN(TestTTelnetPswd)
#include "test_uTTelnetPswd.moc"
