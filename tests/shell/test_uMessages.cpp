/*
 * Checks the message helpers through TScriptedMessages, which each test creates before calling
 * ShowMessageBox, ShowMessageOK or ShowWriteProtected. The tests rely on it recording every
 * request in shown, in call order, and on it handing back a queued answer when one was given. Each
 * test then reads the recorded title, text, buttons, default result and help callback.
 */
#include "shell/uMessages.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QTest>

class TestMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxRecordsRequestAndReturnsQueuedAnswer();
    void withoutAnswerTheDefaultResultComes();
    void writeProtectedWording_data();
    void writeProtectedWording();
};

void TestMessages::boxRecordsRequestAndReturnsQueuedAnswer()
{
    TScriptedMessages messages;
    // The queued mrNo must win over the default mrYes passed below, so the result proves the
    // answer came from the script and not the default.
    messages.Answer(mrNo);
    const int result = ShowMessageBox(QStringLiteral("Really?"), TMsgDlgType::mtWarning, mbYes | mbNo, mrYes);
    QCOMPARE(result, static_cast<int>(mrNo));
    QCOMPARE(messages.shown.size(), 1);
    // The title is expected to come from the dialog type: mtWarning gives "Warning".
    QCOMPARE(messages.shown[0].title, QStringLiteral("Warning"));
    QCOMPARE(messages.shown[0].text, QStringLiteral("Really?"));
    QCOMPARE(messages.shown[0].buttons, TMsgDlgButtons(mbYes | mbNo));
}

void TestMessages::withoutAnswerTheDefaultResultComes()
{
    TScriptedMessages messages;
    // Nothing is queued, so the default result mrRetry is what comes back.
    QCOMPARE(ShowMessageBox(QStringLiteral("x"), TMsgDlgType::mtError, mbAbort | mbRetry, mrRetry),
             static_cast<int>(mrRetry));
    QCOMPARE(ShowMessageOK(QStringLiteral("y"), TMsgDlgType::mtInformation), static_cast<int>(mrOk));
    // The second request sits at index 1 because the box above was recorded first at index 0.
    QCOMPARE(messages.shown[1].title, QStringLiteral("Information"));
}

void TestMessages::writeProtectedWording_data()
{
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasHelp");
    // With keypad false the jumper text and the help button stay the same for either picture
    // number; the keypad row extends the text and drops the help button.
    QTest::newRow("jumper picture 1") << false << 1 << QStringLiteral("Sensor is write-protected! Please close jumper!")
                                      << true;
    QTest::newRow("jumper picture 2") << false << 2 << QStringLiteral("Sensor is write-protected! Please close jumper!")
                                      << true;
    QTest::newRow("keypad model")
        << true << 1
        << QStringLiteral("Sensor is write-protected! Please close jumper or hold 'Set' button while writing!")
        << false;
}

void TestMessages::writeProtectedWording()
{
    QFETCH(bool, keypad);
    QFETCH(int, picture);
    QFETCH(QString, text);
    QFETCH(bool, hasHelp);
    TScriptedMessages messages;
    // Every row passes the same base text and buttons, so any change in wording or buttons comes
    // from the device description alone.
    ShowWriteProtected(QStringLiteral("Sensor is write-protected! Please close jumper!"), TMsgDlgType::mtError, mrRetry,
                       mbAbort | mbRetry | mbHelp, TWriteProtectDevice{keypad, picture});
    QCOMPARE(messages.shown.size(), 1);
    const TMessageRequest &r = messages.shown[0];
    QCOMPARE(r.text, text);
    QCOMPARE((r.buttons & mbHelp) != 0, hasHelp);
    QCOMPARE(r.defaultResult, static_cast<int>(mrRetry));
    if (hasHelp) {
        QVERIFY(r.help);
        // Calling the help callback must record the row's picture number exactly once.
        r.help();
        QCOMPARE(messages.jumperPictures, QList<int>{picture});
    }
}

PELINOR_TEST_MAIN(TestMessages)
#include "test_uMessages.moc"
