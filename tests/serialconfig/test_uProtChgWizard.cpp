/*
 * Drives TProtChgWizard through its pages and through a real keystroke conversation with a
 * simulated sensor. The page-walk tests only flip the wizard's flags and watch ActivePage,
 * NextEnabled, PrevEnabled and CanClose. The conversation tests start SimProcess on the shared
 * port, switch its menu on, and compare the bytes the simulated menu received with the texts the
 * wizard reports sending. The last test runs the free ChangeProtocol over a live session, with a
 * callback that stands in for the user running the wizard, and then checks the session, the audit
 * trail and a reconnect at the new rate.
 */
#include "serialconfig/uProtChgWizard.h"

#include "model/uProtocol.h"
#include "serialconfig/uSaveChanges.h"
#include "shell/uAppFolders.h"
#include "shell/uAuditTrail.h"
#include "shell/uConnection.h"
#include "shell/uValues.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// The same number goes to the simulator's --com argument and to the wizard's Port, so both ends
// meet on one port.
constexpr int SimCom = 14;
// Matches the 3000 ms timeout of the first menu step; an unanswered menu cannot fail sooner than
// this.
constexpr int FirstAnswerMs = 3000;

// The bytes the sensor's menu received, from its control channel.
QByteArray MenuReceived(SimProcess &sim)
{
    // Takes everything after "received=" and percent-decodes it, so control bytes such as "\r"
    // come back intact through the text control channel.
    const QString state = sim.command(QStringLiteral("menu state"));
    return QByteArray::fromPercentEncoding(state.section(QLatin1String("received="), 1).toLatin1());
}

// Sets only the port and the three new settings; the button-only and external-supply flags keep
// the wizard's defaults.
TProtChgWizard WizardFor(quint8 protocol, quint32 baud, int address)
{
    TProtChgWizard wizard;
    wizard.Port = SimCom;
    wizard.SetNewProtocol(protocol);
    wizard.SetNewBaudRate(baud);
    wizard.SetNewAddress(address);
    return wizard;
}

} // namespace

class TestProtChgWizard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void buttonOnlyWalk();
    void interfaceWalk();
    void menuConversation_data();
    void menuConversation();
    void silentMenuShowsTheErrorPage();
    void changedSensorAnswersInItsNewProtocol();
};

void TestProtChgWizard::initTestCase()
{
    // A QSKIP in initTestCase skips every test in the class, including the page walks that need no
    // simulator.
    if (qEnvironmentVariableIsEmpty("PELINOR_SIM"))
        QSKIP("PELINOR_SIM is not set");
    // The audit trail lives in the data folder.
    SetAppFolders(QCoreApplication::applicationDirPath());
    QVERIFY(!AppValues().DataFolder.isEmpty());
}

void TestProtChgWizard::buttonOnlyWalk()
{
    // Button-only mode starts on Step3, the first page of that walk, with nothing before it to go
    // back to.
    TProtChgWizard wizard;
    wizard.SetButtonOnly(true);
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step3);
    QVERIFY(!wizard.PrevEnabled());
    wizard.SelectPage(true);
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step6);
    // The last step is reached through the button only.
    QVERIFY(!wizard.NextEnabled());
    wizard.SelectPage(true);
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step6);
    // Closing is allowed before the change, but refused on Step9 until OK is pressed.
    QVERIFY(wizard.CanClose());
    wizard.Confirm();
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step9);
    QVERIFY(wizard.OkShown());
    QVERIFY(!wizard.NavigationShown());
    QVERIFY(!wizard.CanClose());
    wizard.PressOk();
    QVERIFY(wizard.CanClose());
}

void TestProtChgWizard::interfaceWalk()
{
    TProtChgWizard wizard;
    // Button-only mode needs ModBus at 9600 bit/s, address 1.
    wizard.SetButtonOnly(true);
    wizard.SetNewProtocol(ProtocolType::Arion);
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step1);
    // Collects every page Next reaches; the loop ends where Next is disabled.
    QList<TProtChgPage> walk{wizard.ActivePage()};
    while (wizard.NextEnabled()) {
        wizard.SelectPage(true);
        walk.append(wizard.ActivePage());
    }
    // Step9 is absent because it is reached only by the change itself, not by Next.
    QCOMPARE(walk, (QList<TProtChgPage>{TProtChgPage::Step1, TProtChgPage::Step4, TProtChgPage::Step8}));
    // The page that leaves the walk hands its place to the one that takes
    // its position (the fourth shown page).
    wizard.SetExternalSupply(true);
    QVERIFY(!wizard.PageVisible(TProtChgPage::Step8));
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step4);
}

void TestProtChgWizard::menuConversation_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("Adam with CRC") << int(ProtocolType::AdamWithCrc) << 38400 << 5 << QByteArray("\r11058Y\r9");
    QTest::newRow("ModBus 115200") << int(ProtocolType::ModBus) << 115200 << 200 << QByteArray("\r10C8C\r9");
    QTest::newRow("Poseidon B") << int(ProtocolType::Poseidon) << 9600 << int('B') << QByteArray("\r13B\r9");
}

void TestProtChgWizard::menuConversation()
{
    QFETCH(int, protocol);
    QFETCH(int, baud);
    QFETCH(int, address);
    QFETCH(QByteArray, received);
    // Each conversation test starts its own simulator, so the menu's received bytes hold only this
    // row's keystrokes.
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("menu on")));
    TProtChgWizard wizard = WizardFor(static_cast<quint8>(protocol), static_cast<quint32>(baud), address);
    // The change button is on the last step before the end.
    while (wizard.NextEnabled())
        wizard.SelectPage(true);
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step8);
    QList<QByteArray> sent;
    // While the menu talks, the arrows and closing are refused.
    bool heldWhileChanging = true;
    // Called by ChangeProtocol while the menu conversation runs; it tries Back and checks that the
    // page stayed and closing was refused. The flag is ANDed, so a single failing call keeps it
    // false.
    const auto duringChange = [&wizard, &heldWhileChanging] {
        const TProtChgPage page = wizard.ActivePage();
        wizard.SelectPage(false);
        heldWhileChanging = heldWhileChanging && !wizard.CanClose() && wizard.ActivePage() == page;
    };
    // The second callback records each step's text as it is sent.
    QVERIFY(wizard.ChangeProtocol(duringChange, [&sent](const TMenuStep &step) { sent.append(step.Text); }));
    QVERIFY(heldWhileChanging);
    QCOMPARE(MenuReceived(sim), received);
    // The texts joined with no separator equal the bytes the simulator received, for example "\r",
    // "1", "1", "05", "8", "Y", "\r", "9" giving "\r11058Y\r9".
    QCOMPARE(sent.join(), received);
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step9);
    QVERIFY(wizard.ChangeDone());
}

void TestProtChgWizard::silentMenuShowsTheErrorPage()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // The sensor was not brought into its menu: nothing answers.
    QVERIFY(sim.commandOk(QStringLiteral("menu on")));
    QVERIFY(sim.commandOk(QStringLiteral("menu silentfrom 1")));
    // Reads four registers before the failed change, so the end of the test can show the device
    // was left as it was.
    const QString before = sim.command(QStringLiteral("read 0x2001 4"));
    TProtChgWizard wizard = WizardFor(ProtocolType::Arion, 19200, 3);
    wizard.SelectPage(true);
    QElapsedTimer timer;
    timer.start();
    // Called without callbacks, so only the result and the time taken are observed.
    QVERIFY(!wizard.ChangeProtocol());
    QVERIFY(timer.elapsed() >= FirstAnswerMs);
    // The 600 ms margin above the first timeout is shorter than a further 1000 ms step timeout, so
    // the wizard must give up at the first unanswered step.
    QVERIFY2(timer.elapsed() < 3600, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Error);
    QVERIFY(!wizard.ChangeDone());
    QVERIFY(wizard.CanClose());
    QVERIFY(!wizard.PrevEnabled());
    // From the error page, Next starts over at Step1 rather than retrying from the page that
    // failed.
    wizard.SelectPage(true);
    QCOMPARE(wizard.ActivePage(), TProtChgPage::Step1);
    QCOMPARE(sim.command(QStringLiteral("read 0x2001 4")), before);
}

void TestProtChgWizard::changedSensorAnswersInItsNewProtocol()
{
    SimProcess sim;
    // The simulator starts out speaking Arion, so the first Connect has to find that protocol.
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--protocol", "arion"}),
             qPrintable(sim.errorString()));
    TSession session;
    TQuietConnectionUi ui;
    TScriptedMessages messages;
    TSensorConnection connection(session, ui);
    session.InterfaceType = 1;
    session.ComPort = SimCom;
    session.BaudRate = 19200;
    session.DeviceAddress = 1;
    QCOMPARE(connection.Connect(), TConnectOutcome::Accepted);
    QCOMPARE(session.Protocol.GetProtocolType(), ProtocolType::Arion);

    const TCommSettingsChoice choice{ProtocolType::ModBus, 38400, 7, false};
    // The callback returns 1 only when the wizard's conversation succeeded; returning 0 when the
    // menu cannot be switched on ends the change without a conversation.
    const int result = ChangeProtocol(session, ProtocolType::Arion, choice, [&sim](const TProtChgRequest &request) {
        // The user brought the sensor into its menu.
        if (!sim.commandOk(QStringLiteral("menu on")))
            return 0;
        TProtChgWizard wizard = WizardFor(request.NewProtocol, request.NewBaudRate, request.NewAddress);
        wizard.SetButtonOnly(request.ButtonOnly);
        return wizard.ChangeProtocol() ? 1 : 0;
    });
    QCOMPARE(result, 1);
    QCOMPARE(session.Protocol.GetProtocolType(), ProtocolType::ModBus);
    // Exactly one audit record is expected, keyed by the sensor's serial number; its fields hold
    // name, old value and new value.
    const QList<TAuditRecord> audit = ReadAudit(SerialNumberOf(session));
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit[0].command, AuditCommand::ProtocolChange);
    QCOMPARE(audit[0].fields.value(0), (TAuditField{"Protocol", "Amit Arion", "ModBus"}));
    QCOMPARE(audit[0].fields.value(2), (TAuditField{"Address", "1", "7"}));
    // The session takes over the new address, but not the new bit rate, which is set by hand
    // before reconnecting.
    QCOMPARE(session.DeviceAddress, quint8(7));
    connection.Disconnect();
    session.BaudRate = 38400;
    QCOMPARE(connection.Connect(), TConnectOutcome::Accepted);
    QCOMPARE(session.Protocol.GetProtocolType(), ProtocolType::ModBus);
    QCOMPARE(session.BitRate.GetValue(), quint32(38400));
}

PELINOR_TEST_MAIN(TestProtChgWizard)
#include "test_uProtChgWizard.moc"
