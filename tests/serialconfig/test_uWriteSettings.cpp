/*
 * Exercises TSensorWriter, which writes changed settings from the serial configuration pages back
 * to a sensor, against a simulator process on a fixed COM number. Each test starts the simulator
 * with a device profile, connects a TFixture, edits the page models as the window would, saves,
 * and checks the blocks the simulator logged as written, the scripted messages, the session state
 * and, where it matters, a second connection reading the new values back. Queued Retry and Abort
 * answers and simulator fault commands drive the failure paths; RestartNeeded is also checked
 * directly.
 */
#include "serialconfig/uWriteSettings.h"

#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/SimSession.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

constexpr int SimCom = 11;

// Counts busy nesting, so a test can see that every SetBusy(true) during a save was matched by
// SetBusy(false): a final busyDepth of 0.
class TFakeUi final : public TQuietConnectionUi {
public:
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    int busyDepth = 0;
};

const QString Success = QStringLiteral("New settings were successfully written into your sensor.");
const QString Restart = QStringLiteral("It is needed to restart the sensor to apply this change! Please disconnect "
                                       "power supply and then connect it again.");

// A connected sensor with its pages, as the window holds it.
struct TFixture : TSimSession<TFakeUi> {
    std::unique_ptr<TSerialConfigPages> pages;

    // Pages are built only after a successful connect, from the session's page context, and filled
    // before any test edits them; a failed connect leaves pages null.
    bool Connect(quint8 interfaceType, int baud, int address = 1, bool charAddress = false)
    {
        if (!TSimSession::Connect(interfaceType, SimCom, baud, address, charAddress))
            return false;
        pages = std::make_unique<TSerialConfigPages>(SerialPageContextOf(session));
        pages->Fill();
        return true;
    }
    // A new writer is built for each save over the fixture's session, connection and UI.
    void Save() { TSensorWriter(session, connection, ui).WriteToSensor(pages.get()); }
    // Drives an output limit edit through enter, change and exit, with focus leaving to some other
    // control.
    void TypeLimit(const QString &edit, double value)
    {
        TOutputPageModel &out = pages->Output();
        out.pbssOutputEnter(edit);
        out.pbssOutputChange(edit, value);
        out.pbssOutputExit(edit, TFocusTarget::Other);
    }
    // The baud rate combo has its own select handler; every other combo goes through cbUnitSelect
    // with its name. A text missing from the combo fails the helper before any select.
    void Choose(const QString &combo, const QString &text)
    {
        TConfigPageModel &config = pages->Config();
        const int index = config.Controls().Combo(combo).IndexOfText(text);
        QVERIFY2(index >= 0, qPrintable(combo + QLatin1Char(' ') + text));
        if (combo == QLatin1String("cbCBaudRate"))
            config.cbCBaudRateSelect(index);
        else
            config.cbUnitSelect(combo, index);
    }
};

// Arguments for a simulator with profile Q0030 speaking the given protocol at the given address,
// for example SimSetTo("adam", "5").
QStringList SimSetTo(const QString &protocol, const QString &address)
{
    return {"--profile", "Q0030", "--com", QString::number(SimCom), "--protocol", protocol, "--address", address};
}

const QString PoseidonTooLate = QStringLiteral(
    "Slave address can be changed during 10 second from device switch-on only!\nDisconnect the power supply, "
    "connect it again and then press 'Retry' button.");

// The blocks the sensor was asked to write, by protocol address.
QStringList BlockWrites(const SimProcess &sim)
{
    // Only log lines containing fn=16 count; each adds the token after addr= up to the next space,
    // so a line holding "fn=16 addr=0x2000 x" yields "0x2000", in log order.
    QStringList blocks;
    for (const QString &line : sim.logLines())
        if (line.contains(QLatin1String("fn=16")))
            blocks.append(line.section(QLatin1String("addr="), 1).section(QLatin1Char(' '), 0, 0));
    return blocks;
}

} // namespace

class TestWriteSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void saveWithoutChangeWritesNothing();
    void changedSettingsReachTheSensor();
    void changedLimitWritesBlock1();
    void writeProtectedSensorKeepsEverything();
    void changedSensorIsNotWritten();
    void protocolWithoutWritesIsRefused();
    void adamSettingsReachTheModule();
    void serviceMenuChangeListsRateAndAddress();
    void adamRefusalIsAnError();
    void poseidonAddressChange();
    void poseidonAddressChangeTooLate();
    void restartNeeded_data();
    void restartNeeded();
};

// Runs once before all tests, so ports are masked before any simulator or fixture opens one.
void TestWriteSettings::initTestCase() { TestEnvironment::MaskSystemPorts(); }

void TestWriteSettings::saveWithoutChangeWritesNothing()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    f.ui.SetStatusText(QStringLiteral("Sensor is connected"));
    // Even with nothing changed the save reports success, writes no block, disconnects and leaves
    // the busy count balanced.
    f.Save();
    QCOMPARE(BlockWrites(sim), QStringList{});
    QCOMPARE(f.messages.Texts(), QStringList{Success});
    QVERIFY(!f.session.Connected());
    QCOMPARE(f.ui.busyDepth, 0);
}

void TestWriteSettings::changedSettingsReachTheSensor()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0030", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // The pressure calibration's gain and offset floats at 0x2023 and 0x2025.
    const QList<quint16> calibration = sim.readWords(0x2023, 4);
    // The words must be nonzero, so the equality after the save shows they were kept rather than
    // cleared.
    QVERIFY(calibration != QList<quint16>(4, 0));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS485, 38400, 5));
    f.Choose(QStringLiteral("cbCTempUnit"), QStringLiteral("°F"));
    f.Choose(QStringLiteral("cbCBaudRate"), QStringLiteral("9600"));
    f.Save();
    // Unit and baud rate both land in the one block at 0x2000; the restart text comes before the
    // success text, and the session takes the new rate while keeping address 5.
    QCOMPARE(BlockWrites(sim), QStringList{QStringLiteral("0x2000")});
    // A pressure device keeps its calibration through a save of block 2.
    QCOMPARE(sim.readWords(0x2023, 4), calibration);
    QCOMPARE(f.messages.Texts(), (QStringList{Restart, Success}));
    QCOMPARE(f.session.BaudRate, 9600);
    QCOMPARE(int(f.session.DeviceAddress), 5);

    // The sensor answers at its new rate, with the new unit.
    TFixture again;
    QVERIFY(again.Connect(InterfaceRS485, 9600, 5));
    QCOMPARE(again.session.Temperature.GetUnitText(), QStringLiteral("°F"));
    QCOMPARE(again.session.BitRate.GetValue(), quint32(9600));
    again.connection.Disconnect();
}

void TestWriteSettings::changedLimitWritesBlock1()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0003", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    const QString edit = QStringLiteral("pbneRelHumHi1");
    f.TypeLimit(edit, 90);
    f.Save();
    // A limit alone writes only block 0x1000; reconnecting reads 90 back both from the segment
    // image at 0x100B and from the output page's edit.
    QCOMPARE(BlockWrites(sim), QStringList{QStringLiteral("0x1000")});

    TFixture again;
    QVERIFY(again.Connect(InterfaceServiceCable, 9600));
    QCOMPARE(ImageFloat(0x100B, again.session.SegmentImage1), 90.0);
    QCOMPARE(again.pages->Output().Controls().NumEdit(edit).Value, 90.0);
}

void TestWriteSettings::writeProtectedSensorKeepsEverything()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("jumper open")));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    f.Choose(QStringLiteral("cbCPressUnit"), QStringLiteral("kPa"));
    f.ui.SetStatusText(QStringLiteral("Sensor is connected"));
    // Answers are used in order: the first write-protect message gets Retry, the second Abort,
    // hence two identical texts.
    f.messages.Answer(mrRetry);
    f.messages.Answer(mrAbort);
    f.Save();
    QCOMPARE(f.messages.Texts(), (QStringList{QStringLiteral("Sensor is write-protected! Please close jumper!"),
                                              QStringLiteral("Sensor is write-protected! Please close jumper!")}));
    QVERIFY((f.messages.shown[0].buttons & mbHelp) != 0);
    // After the aborted save the sensor stays connected, the status text equals the one set before
    // saving, busy nesting is balanced and PatchIdentity is set.
    QVERIFY(f.session.Connected());
    QCOMPARE(f.ui.StatusText(), QStringLiteral("Sensor is connected"));
    QCOMPARE(f.ui.busyDepth, 0);
    QVERIFY(f.session.Msp.PatchIdentity);

    // Closing the jumper and saving again writes the block.
    QVERIFY(sim.commandOk(QStringLiteral("jumper closed")));
    f.Save();
    QCOMPARE(f.messages.Texts().last(), Success);
}

void TestWriteSettings::changedSensorIsNotWritten()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    f.Choose(QStringLiteral("cbCPressUnit"), QStringLiteral("kPa"));
    // The serial number changes in the simulator after connecting, so the save throws
    // ESensorChanged before writing any block and keeps the connection.
    QVERIFY(sim.commandOk(QStringLiteral("serial 0A0B0C0D")));
    QVERIFY_THROWS_EXCEPTION(ESensorChanged, f.Save());
    QCOMPARE(BlockWrites(sim), QStringList{});
    QVERIFY(f.session.Connected());
    QCOMPARE(f.ui.busyDepth, 0);
}

void TestWriteSettings::protocolWithoutWritesIsRefused()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    // An Arion sensor changes its settings only through its service menu.
    f.session.Protocol.SetProtocolType(ProtocolType::Arion);
    QVERIFY_THROWS_EXCEPTION(ESensorWrite, f.Save());
    QVERIFY(!f.messages.Texts().contains(Success));
    QCOMPARE(BlockWrites(sim), QStringList{});
    QVERIFY(f.session.Connected());
}

void TestWriteSettings::restartNeeded_data()
{
    QTest::addColumn<int>("deviceInterface");
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("baudChanged");
    QTest::addColumn<bool>("needed");
    // Rows are named by interface, protocols and baud change: on RS485 a baud change or any
    // protocol switch in these rows needs a restart, while the RS232 baud change does not.
    QTest::newRow("RS485 ModBus baud") << 4 << 1 << 1 << true << true;
    QTest::newRow("RS485 ModBus unchanged") << 4 << 1 << 1 << false << false;
    QTest::newRow("RS485 ModBus to ADAM") << 4 << 1 << 3 << false << true;
    QTest::newRow("RS485 to Arion") << 4 << 2 << 4 << false << true;
    QTest::newRow("RS485 from Arion") << 4 << 4 << 4 << false << true;
    QTest::newRow("RS232 ModBus baud") << 3 << 1 << 1 << true << false;
}

void TestWriteSettings::restartNeeded()
{
    QFETCH(int, deviceInterface);
    QFETCH(int, connected);
    QFETCH(int, chosen);
    QFETCH(bool, baudChanged);
    QFETCH(bool, needed);
    // RestartNeeded is static, so this needs no simulator or connection.
    QCOMPARE(TSensorWriter::RestartNeeded(deviceInterface, quint8(connected), quint8(chosen), baudChanged), needed);
}

void TestWriteSettings::adamSettingsReachTheModule()
{
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(QStringLiteral("adam"), QStringLiteral("5"))), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS485, 38400, 5));
    TConfigPageModel &config = f.pages->Config();
    QVERIFY(config.NumericAddressShown());
    // The address goes through enter, change and exit like a user edit, taking it from 5 to 6.
    config.ComponentEnter(QStringLiteral("pbssCAddr"));
    config.ComponentChange(QStringLiteral("pbssCAddr"), 6);
    config.ComponentExit(QStringLiteral("pbssCAddr"));
    f.Choose(QStringLiteral("cbCBaudRate"), QStringLiteral("19200"));
    f.Save();
    QCOMPARE(f.messages.Texts(), QStringList{Success});
    // A successful module save disconnects and moves the session to 19200 and address 6; the log
    // must hold the exact request line shown, answered ok.
    QVERIFY(!f.session.Connected());
    QCOMPARE(f.session.BaudRate, 19200);
    QCOMPARE(int(f.session.DeviceAddress), 6);
    QVERIFY(sim.logLines().join(QLatin1Char('\n')).contains(QLatin1String("request=%0506080700 answer=ok")));

    // The module answers at its new address and rate.
    TFixture again;
    // Reconnecting at the new address and rate shows the module took both.
    QVERIFY(again.Connect(InterfaceRS485, 19200, 6));
    QCOMPARE(again.session.Adam.Address, quint8(6));
    QCOMPARE(again.session.BitRate.GetValue(), quint32(19200));
    again.connection.Disconnect();
}

// A protocol change through the service menu lists, before anything is
// done, the rate and the address it sets as well as the protocol.
void TestWriteSettings::serviceMenuChangeListsRateAndAddress()
{
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(QStringLiteral("arion"), QStringLiteral("5"))), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS485, 38400, 5));
    TConfigPageModel &config = f.pages->Config();
    const int modbus = config.Controls().Combo(QStringLiteral("cbCProtocol")).IndexOfText(QStringLiteral("ModBus"));
    QVERIFY(modbus >= 0);
    config.cbCProtocolSelect(modbus);
    f.Choose(QStringLiteral("cbCBaudRate"), QStringLiteral("19200"));
    config.ComponentEnter(QStringLiteral("pbssCAddr"));
    config.ComponentChange(QStringLiteral("pbssCAddr"), 6);
    config.ComponentExit(QStringLiteral("pbssCAddr"));
    TSensorWriter writer(f.session, f.connection, f.ui);
    TAuditFields previewed;
    // The confirm callback copies the previewed changes and returns false, which stops the write,
    // so the session is still connected afterwards.
    writer.Confirm = [&previewed](const TAuditFields &changes) {
        previewed = changes;
        return false;
    };
    writer.WriteToSensor(f.pages.get());
    // Changes are listed as protocol, baud rate, address, each with name, old text and new text.
    QCOMPARE(
        previewed,
        (TAuditFields{{"Protocol", "Amit Arion", "ModBus"}, {"Baud rate", "38400", "19200"}, {"Address", "5", "6"}}));
    QVERIFY(f.session.Connected());
}

void TestWriteSettings::adamRefusalIsAnError()
{
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(QStringLiteral("adam-crc"), QStringLiteral("5"))), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS485, 38400, 5));
    // The fault is set after connecting, so the connect succeeds and only the save's requests meet
    // it.
    QVERIFY(sim.commandOk(QStringLiteral("fault exception 4")));
    // The save must throw ESensorWrite carrying the UnexpectedFailure text; returning normally
    // fails the test through QFAIL.
    try {
        f.Save();
        QFAIL("a refused configuration was reported as written");
    } catch (const ESensorWrite &e) {
        QCOMPARE(e.Message(), ConnectionTexts::UnexpectedFailure());
    }
    QVERIFY(!f.messages.Texts().contains(Success));
    QVERIFY(f.session.Connected());
}

void TestWriteSettings::poseidonAddressChange()
{
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(QStringLiteral("poseidon"), QStringLiteral("B"))), qPrintable(sim.errorString()));
    TFixture f;
    // The Poseidon address is a character, passed as 'B' with charAddress true.
    QVERIFY(f.Connect(InterfaceRS485, 38400, 'B', true));
    TConfigPageModel &config = f.pages->Config();
    QVERIFY(config.CharAddressShown());
    config.eCAddrChange(QStringLiteral("D"));
    f.Save();
    QCOMPARE(f.messages.Texts(), QStringList{Success});
    QVERIFY(f.session.CharAddress);
    // The session takes the new character address 'D' and keeps CharAddress set; the simulator log
    // must hold the exact request line shown, answered ok.
    QCOMPARE(int(f.session.DeviceAddress), int('D'));
    QVERIFY(sim.logLines().join(QLatin1Char('\n')).contains(QLatin1String("request=T#D answer=ok")));

    TFixture again;
    QVERIFY(again.Connect(InterfaceRS485, 38400, 'D', true));
    QCOMPARE(again.session.Poseidon.SlaveAddr(), QLatin1Char('D'));
    again.connection.Disconnect();
}

void TestWriteSettings::poseidonAddressChangeTooLate()
{
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(QStringLiteral("poseidon"), QStringLiteral("B"))), qPrintable(sim.errorString()));
    // The addresswindow fault is set before connecting, so the address change in the save is
    // refused.
    QVERIFY(sim.commandOk(QStringLiteral("fault addresswindow 0")));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS485, 38400, 'B', true));
    f.pages->Config().eCAddrChange(QStringLiteral("D"));
    f.messages.Answer(mrRetry);
    f.messages.Answer(mrAbort);
    f.Save();
    // Retried once, then given up: disconnected, nothing reported.
    QCOMPARE(f.messages.Texts(), (QStringList{PoseidonTooLate, PoseidonTooLate}));
    // The first message offers only Abort and Retry; after Abort the session is disconnected and
    // keeps address 'B'.
    QCOMPARE(f.messages.shown.first().buttons, TMsgDlgButtons(mbAbort | mbRetry));
    QVERIFY(!f.session.Connected());
    QCOMPARE(int(f.session.DeviceAddress), int('B'));
}

PELINOR_TEST_MAIN(TestWriteSettings)
#include "test_uWriteSettings.moc"
