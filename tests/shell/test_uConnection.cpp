/*
 * Integration tests of TConnection against a simulator process attached as COM7. TFixture builds
 * on TSimSession with a TFakeUi that counts UI calls, and it exposes the connection, session and
 * captured messages. Each test starts SimProcess with a profile and optional faults, and chooses
 * interface, rate and address through TFixture::Choose. It then calls Connect and checks the
 * outcome, the messages, the session flags, the information-page layout and ReadValuesPass
 * results. Some tests use a pty pair, a delaying line peer or a COM link to a file in place of the
 * simulator. initTestCase calls TestEnvironment::MaskSystemPorts once before any test runs.
 */
#include "shell/uConnection.h"
#include "shell/uValues.h"
#include "transport/uSyncRS.h"

#include "support/LinePeer.h"
#include "support/PortLink.h"
#include "support/PtyPair.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/SimSession.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Every simulator is started on this port number, and Choose always selects it; the late-answer
// test puts its peer on the next number.
constexpr int SimCom = 7;

// Answers every request of the connection sequence and keeps count.
class TFakeUi final : public TQuietConnectionUi {
public:
    void OpenCommSettings() override { ++commSettingsOpened; }
    void ShowSensor(TPageSet p, bool) override
    {
        pages = p;
        ++shown;
    }
    void ShowDisconnected() override { ++disconnectedShown; }

    int commSettingsOpened = 0;
    int shown = 0;
    int disconnectedShown = 0;
    TPageSet pages = TPageSet::Full;
};

// The sensor set to another protocol: the simulator's arguments.
QStringList SimSetTo(const QString &protocol, const QString &address, const QString &profile = QStringLiteral("Q0030"))
{
    return {"--profile", profile, "--com", QString::number(SimCom), "--protocol", protocol, "--address", address};
}

struct TFixture : TSimSession<TFakeUi> {
    // Fixes the port to SimCom, so a test picks only the interface, rate and address; the address
    // defaults to 1.
    void Choose(quint8 interfaceType, int baud, int address = 1)
    {
        TSimSession::Choose(interfaceType, SimCom, baud, address);
    }
};

} // namespace

class TestConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyProfileConnects_data();
    void everyProfileConnects();
    void firmwareRule();
    void interfaceMismatchReopensOnDeviceInterface();
    void unknownDeviceKeepsChosenInterface();
    void silentPortFailsWithinBudgetAndNextClickConnects();
    void portHeldByAnotherProgram();
    void answeredFailuresAreSpacedAndNamed();
    void lateAnswerIsNotTakenForTheNextRequest();
    void portThatIsNoSerialDevice_data();
    void portThatIsNoSerialDevice();
    void changedSerialNumberIsDetected();
    void removedPortDisconnects();
    void otherProtocolsConnectAndRead_data();
    void otherProtocolsConnectAndRead();
    void adamModuleInInitState();
    void keypadTypeOverAdamIsRefused();
    void valueErrorsOverOtherProtocols_data();
    void valueErrorsOverOtherProtocols();
    void noisyLineKeepsTheProbeBudgets();
};

void TestConnection::initTestCase() { TestEnvironment::MaskSystemPorts(); }

// One row per sensor profile, with the interface, rate and address to choose and what the
// connected sensor must report. The quantities column lists the labels the information page should
// show, in any order.
void TestConnection::everyProfileConnects_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("interfaceType");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("quantities");
    const QString t = QStringLiteral("Temperature"), rh = QStringLiteral("Relative humidity"),
                  p = QStringLiteral("Atmospheric pressure"), co2 = QStringLiteral("CO2 concentration");
    QTest::newRow("Q0001") << "Q0001" << 0 << 9600 << 1 << 1 << "08050117"
                           << "02.09" << QStringList{t};
    QTest::newRow("Q0003") << "Q0003" << 0 << 9600 << 1 << 3 << "09100342"
                           << "02.20" << QStringList{t, rh, QStringLiteral("Dew point")};
    QTest::newRow("Q0007 swapped ROM words") << "Q0007" << 0 << 9600 << 1 << 7 << "09010056"
                                             << "02.30" << QStringList{t, rh, QStringLiteral("Absolute humidity")};
    QTest::newRow("Q0029") << "Q0029" << 1 << 19200 << 1 << 29 << "11030021"
                           << "02.50" << QStringList{t, rh, QStringLiteral("Dew point"), p};
    QTest::newRow("Q0030") << "Q0030" << 2 << 38400 << 5 << 30 << "12060007"
                           << "02.91" << QStringList{t, rh, QStringLiteral("Specific enthalpy"), p};
    QTest::newRow("Q0073") << "Q0073" << 0 << 9600 << 1 << 73 << "10080310"
                           << "02.45" << QStringList{t, co2};
    QTest::newRow("Q0075") << "Q0075" << 1 << 57600 << 1 << 75 << "13050099"
                           << "02.80" << QStringList{t, co2};
    QTest::newRow("Q00089") << "Q00089" << 0 << 9600 << 1 << 89 << "09110501"
                            << "02.15" << QStringList{t, rh};
    QTest::newRow("Q0113") << "Q0113" << 0 << 9600 << 1 << 113 << "14020033"
                           << "04.20" << QStringList{t, rh, QStringLiteral("Specific humidity")};
    QTest::newRow("Q0131") << "Q0131" << 2 << 19200 << 12 << 131 << "15090012"
                           << "05.05" << QStringList{t, rh, QStringLiteral("Mixing ratio")};
}

void TestConnection::everyProfileConnects()
{
    QFETCH(QString, profile);
    QFETCH(int, interfaceType);
    QFETCH(int, baud);
    QFETCH(int, address);
    QFETCH(int, typeCode);
    QFETCH(QString, serial);
    QFETCH(QString, firmware);
    QFETCH(QStringList, quantities);
    SimProcess sim;
    // Only profile and port are given, so the simulator uses its own defaults for everything else;
    // on failure the process's error text is shown.
    QVERIFY2(sim.start({"--profile", profile, "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    f.Choose(static_cast<quint8>(interfaceType), baud, address);

    // An accepted connect shows no message, sets MspConnected and SetupAllowed, and calls
    // ShowSensor once with the full page set.
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.Texts().join(QLatin1Char('|'))));
    QVERIFY(f.session.MspConnected);
    QVERIFY(f.session.SetupAllowed);
    QCOMPARE(f.ui.shown, 1);
    QCOMPARE(f.ui.pages, TPageSet::Full);
    QCOMPARE(int(f.session.SensType.GetTypeCode()), typeCode);
    const TInformationLayout l = LayoutInformationPage(f.session);
    // The firmware field starts with the five-character version, e.g. "02.91", followed by "  from
    // " and a date part.
    QCOMPARE(l.firmware.value.left(5), firmware);
    QVERIFY(l.firmware.value.contains(QLatin1String("  from  ")));
    QCOMPARE(l.serialNumber.value, serial);
    QStringList shown;
    // Only visible rows count; each label loses its one trailing character before the comparison,
    // and both lists are sorted because order is not checked.
    for (const TInfoRow &row : l.quantities)
        if (row.visible)
            shown.append(row.label.chopped(1));
    std::sort(shown.begin(), shown.end());
    std::sort(quantities.begin(), quantities.end());
    QCOMPARE(shown, quantities);
    // The address row is visible only for interface type 2, and then shows the chosen address,
    // e.g. 5 for Q0030 and 12 for Q0131.
    QCOMPARE(l.address.visible, interfaceType == 2);
    if (l.address.visible)
        QCOMPARE(l.address.value, QString::number(address));
    QCOMPARE(f.session.BitRate.GetValue(), quint32(baud));

    // An identity check on the unchanged sensor must not throw; after Disconnect the session no
    // longer reports a connection.
    f.connection.CheckSensorIdentity();
    f.connection.Disconnect();
    QVERIFY(!f.session.Connected());
}

// The simulator reports a firmware version the check refuses. The refusal shows
// FirmwareNotSupported, opens the communication settings once and leaves the session disconnected.
// With FirmwareCheck off, the same sensor is accepted.
void TestConnection::firmwareRule()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--firmware", "0x0285"}),
             qPrintable(sim.errorString()));
    TFixture f;
    f.Choose(1, 19200);
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Refused);
    QCOMPARE(f.messages.Texts(), QStringList{ConnectionTexts::FirmwareNotSupported()});
    QVERIFY(!f.session.Connected());
    QCOMPARE(f.ui.commSettingsOpened, 1);

    f.session.FirmwareCheck = false;
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
}

// Choosing RS485 for a sensor on RS232 is refused with a message naming the profile. The session's
// interface is switched to the sensor's, so the reopened settings show it.
void TestConnection::interfaceMismatchReopensOnDeviceInterface()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    f.Choose(InterfaceRS485, 19200);
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Refused);
    QCOMPARE(f.messages.Texts(),
             QStringList{QStringLiteral("Interface for connected sensor Q0029 is different from selected! Select "
                                        "correct communication interface and try to connect again.")});
    QCOMPARE(f.session.InterfaceType, InterfaceRS232);
    QCOMPARE(f.ui.commSettingsOpened, 1);
    QVERIFY(!f.session.Connected());
}

// After the simulator's register write the device is not recognised, and unlike a mismatch the
// chosen interface is kept.
void TestConnection::unknownDeviceKeepsChosenInterface()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("write 0x1037 0x1FFF")));
    TFixture f;
    f.Choose(InterfaceRS485, 19200);
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Refused);
    QCOMPARE(f.messages.Texts(), QStringList{ConnectionTexts::DeviceNotSupported()});
    QCOMPARE(f.session.InterfaceType, InterfaceRS485);
}

void TestConnection::silentPortFailsWithinBudgetAndNextClickConnects()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0001", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("fault silence on")));
    TFixture f;
    f.Choose(InterfaceServiceCable, 9600);
    // Connect must leave the status text as it found it, even after a failure.
    f.ui.SetStatusText(QStringLiteral("before"));
    QElapsedTimer t;
    t.start();
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Failed);
    // Modbus for 2 s, ADAM for 2 s at the chosen rate and 2 s at 9600 bit/s,
    // Arion pinging for 3 s: each budget is kept, with one attempt's overrun.
    QVERIFY2(t.elapsed() < 14000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(f.messages.Texts(), QStringList{ConnectionTexts::ConnectionFailed()});
    QCOMPARE(f.ui.StatusText(), QStringLiteral("before"));
    QCOMPARE(f.ui.commSettingsOpened, 1);
    QVERIFY(!f.session.MspConnected);
    QVERIFY(!f.session.NetConnected);

    // The same fixture connects once the line answers again, so a failed attempt leaves nothing
    // that blocks the next one.
    QVERIFY(sim.commandOk(QStringLiteral("fault silence off")));
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
}

void TestConnection::portHeldByAnotherProgram()
{
    TPtyPair pty;
    QVERIFY2(pty.IsValid(), qPrintable(pty.Error()));
    QVERIFY(pty.LinkAs(SimCom));
    // A second descriptor holds an exclusive, non-blocking flock on the pty for the whole connect,
    // so the port is reported busy.
    const int holder = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
    TFixture f;
    f.Choose(InterfaceRS232, 9600);
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Failed);
    ::close(holder);
    QCOMPARE(f.messages.Texts(), QStringList{ConnectionTexts::PortBusy()});
    QCOMPARE(f.connection.LastFailure().kind, TConnectFailure::TKind::PortBusy);
}

// The fault makes the simulator answer with Modbus exception code 2, which the detail names as
// Illegal Data Address.
void TestConnection::answeredFailuresAreSpacedAndNamed()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0001", "--com", QString::number(SimCom), "--fault", "exception=2"}),
             qPrintable(sim.errorString()));
    TFixture f;
    f.Choose(InterfaceServiceCable, 9600);
    const QString detail = QStringLiteral("The sensor answered: Illegal Data Address exception response.");
    // The box's details line and the log tell where, what and what to check.
    const QString details = QStringLiteral("COM%1, service cable, 9600 bit/s: ").arg(SimCom) + detail +
                            QStringLiteral(" Check the address, the baud rate and the interface chosen.");
    // The same details line is also logged at info level after "Sensor connection failed: ".
    // ignoreMessage expects that exact text and fails the test if it never appears.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Sensor connection failed: ") + details));
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Failed);
    QCOMPARE(f.messages.Texts(), QStringList{ConnectionTexts::ConnectionFailed()});
    QCOMPARE(f.messages.shown[0].details, details);
    QCOMPARE(f.connection.LastFailure().kind, TConnectFailure::TKind::Exception);
    QCOMPARE(f.connection.LastFailure().Text(), detail);
    // The probe keeps trying for its 2 s, but no faster than every 100 ms
    // while the sensor answers with errors.
    const qsizetype requests = sim.logLines().size();
    // At one request per 100 ms, 2 s allows about 20 requests; the range from 10 to 25 leaves
    // slack for timing.
    QVERIFY2(requests >= 10 && requests <= 25, qPrintable(QString::number(requests)));
}

void TestConnection::lateAnswerIsNotTakenForTheNextRequest()
{
    constexpr int PeerCom = SimCom + 1;
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--baud", "9600"}),
             qPrintable(sim.errorString()));
    // Drift off and fixed values make every values pass read the same numbers, so the third pass
    // can be compared with the first.
    QVERIFY(sim.commandOk("drift off") && sim.commandOk("set temperature 21.5") &&
            sim.commandOk("set humidity 40.25") && sim.commandOk("set pressure 1013.5"));
    // Answers 1..3 are the connect's, 4..7 the first pass; answer 9, the
    // humidity of the second pass, comes after its time-out (about 1035 ms)
    // but before the third pass's first request would have waited for it.
    TLinePeer peer;
    // The peer sits between the program, on PeerCom, and the simulator's device, and holds back
    // answer 9 by 1500 ms.
    QVERIFY2(peer.Start(sim.devicePath(), PeerCom, {TLinePeer::Delay, 9, 1500}), qPrintable(peer.Error()));
    TFixture f;
    f.Choose(InterfaceRS232, 9600);
    // The port is changed after Choose so that the connection talks through the peer rather than
    // to the simulator directly.
    f.session.ComPort = PeerCom;
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    const TInformationLayout layout = LayoutInformationPage(f.session);
    const TValuesPass first = ReadValuesPass(f.session, layout);
    QVERIFY(first.values[0].startsWith(QLatin1String("21.50")));
    QVERIFY(first.values[1].startsWith(QLatin1String("40.25")));
    bool failed = false;
    try {
        ReadValuesPass(f.session, layout);
    } catch (const Exception &e) {
        failed = true;
        QCOMPARE(e.Message(), QStringLiteral("Reply time-out"));
    }
    QVERIFY(failed);
    // The late humidity is thrown away, never shown as the temperature.
    const TValuesPass third = ReadValuesPass(f.session, layout);
    QCOMPARE(third.values, first.values);
    // More than nine answers passed means the delayed answer did reach the program and was
    // discarded rather than lost.
    QVERIFY(peer.Answers() > 9);
}

// Builds targets under the test root: a plain file, the root directory, a symlink loop from loop-a
// to loop-b and back, /dev/null and a missing path. All but the missing path must fail as
// NotSerial; the missing one fails as PortAbsent.
void TestConnection::portThatIsNoSerialDevice_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("kind");
    const QString root = TestEnvironment::Root();
    QFile file(root + QStringLiteral("/plain-file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QFile::link(root + QStringLiteral("/loop-b"), root + QStringLiteral("/loop-a"));
    QFile::link(root + QStringLiteral("/loop-a"), root + QStringLiteral("/loop-b"));
    QTest::newRow("directory") << root << int(TConnectFailure::TKind::NotSerial);
    QTest::newRow("file") << file.fileName() << int(TConnectFailure::TKind::NotSerial);
    QTest::newRow("link loop") << root + QStringLiteral("/loop-a") << int(TConnectFailure::TKind::NotSerial);
    QTest::newRow("device of another kind") << "/dev/null" << int(TConnectFailure::TKind::NotSerial);
    QTest::newRow("missing") << root + QStringLiteral("/none") << int(TConnectFailure::TKind::PortAbsent);
}

void TestConnection::portThatIsNoSerialDevice()
{
    QFETCH(QString, target);
    QFETCH(int, kind);
    // CheckComPort reports every target as absent, yet Connect still opens the port and reports
    // the finer failure kind.
    QVERIFY(LinkComPort(SimCom, target));
    QCOMPARE(CheckComPort(SimCom), int(cpsAbsent));
    TFixture f;
    f.Choose(InterfaceRS232, 9600);
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Failed);
    QCOMPARE(f.messages.Texts(), QStringList{ConnectionTexts::ConnectionFailed()});
    QCOMPARE(int(f.connection.LastFailure().kind), kind);
    if (kind == int(TConnectFailure::TKind::NotSerial))
        QVERIFY(f.connection.LastFailure().Text().contains(QLatin1String("not a serial device")));
    // The link is removed so that no later test finds COM7 pointing at this target.
    QFile::remove(ComPortLink(SimCom));
}

void TestConnection::changedSerialNumberIsDetected()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    f.Choose(InterfaceRS232, 19200);
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    // Changing the simulator's serial number makes the next identity check fail as a changed
    // sensor.
    QVERIFY(sim.commandOk(QStringLiteral("serial 0A0B0C0D")));
    try {
        f.connection.CheckSensorIdentity();
        QFAIL("the changed sensor passed");
    } catch (const ESensorChanged &e) {
        QCOMPARE(e.Message(), QStringLiteral("Connected sensor was changed! Select correct communication interface "
                                             "and try to connect again."));
    }
    QVERIFY(sim.commandOk(QStringLiteral("fault silence on")));
    // With a silent line the check throws ESensorWrite instead, so a failed exchange is not
    // reported as a sensor change.
    QVERIFY_THROWS_EXCEPTION(ESensorWrite, f.connection.CheckSensorIdentity());
}

void TestConnection::removedPortDisconnects()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    f.Choose(InterfaceRS232, 19200);
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    // A removal of any other port name leaves the connection up; only the connected port's name
    // disconnects it.
    f.connection.PortRemoved(QStringLiteral("COM8"));
    QVERIFY(f.session.Connected());
    f.connection.PortRemoved(QStringLiteral("COM%1").arg(SimCom));
    QVERIFY(!f.session.Connected());
    QCOMPARE(f.messages.Texts(), QStringList{ConnectionTexts::PortRemoved()});
    QCOMPARE(f.ui.commSettingsOpened, 1);
    QCOMPARE(f.ui.disconnectedShown, 1);
}

// The adam and adam-crc rows show the firmware with its date, while arion and poseidon show the
// version alone. poseidon is set to the letter address "B".
void TestConnection::otherProtocolsConnectAndRead_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firmware");
    QTest::newRow("adam") << "adam"
                          << "5"
                          << "Adam without CRC"
                          << "02.91  from  06/2012";
    QTest::newRow("adam with checksum") << "adam-crc"
                                        << "5"
                                        << "Adam with CRC"
                                        << "02.91  from  06/2012";
    QTest::newRow("arion") << "arion"
                           << "5"
                           << "Amit Arion"
                           << "02.91";
    QTest::newRow("poseidon") << "poseidon"
                              << "B"
                              << "HWg Poseidon"
                              << "02.91";
}

void TestConnection::otherProtocolsConnectAndRead()
{
    QFETCH(QString, protocol);
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, firmware);
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(protocol, address)), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 23.5")));
    QVERIFY(sim.commandOk(QStringLiteral("set humidity 40")));
    TFixture f;
    // For a letter address Choose gets its code, e.g. 'B' is 66, and CharAddress is set; numeric
    // addresses pass through toInt.
    const bool letter = address.at(0).isLetter();
    f.Choose(InterfaceRS485, 38400, letter ? address.at(0).unicode() : address.toInt());
    f.session.CharAddress = letter;

    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.Texts().join(QLatin1Char('|'))));
    QCOMPARE(int(f.session.SensType.GetTypeCode()), 30);
    const TInformationLayout l = LayoutInformationPage(f.session);
    QCOMPARE(l.nameOrProtocol.value, name);
    QCOMPARE(l.address.value, address);
    QCOMPARE(l.firmware.value, firmware);
    // None of these protocols gives a serial number, so that row stays hidden while the first two
    // quantities are shown.
    QVERIFY(!l.serialNumber.visible);
    QVERIFY(l.quantities[0].visible && l.quantities[1].visible);

    const TValuesPass pass = ReadValuesPass(f.session, l);
    QVERIFY2(pass.values[0].startsWith(QLatin1String("23.50")), qPrintable(pass.values[0]));
    QVERIFY2(pass.values[1].startsWith(QLatin1String("40.00 %")), qPrintable(pass.values[1]));
    f.connection.Disconnect();
    QVERIFY(!f.session.Connected());
}

void TestConnection::adamModuleInInitState()
{
    SimProcess sim;
    QStringList arguments = SimSetTo(QStringLiteral("adam-crc"), QStringLiteral("5"));
    arguments << "--fault"
              << "adaminit";
    QVERIFY2(sim.start(arguments), qPrintable(sim.errorString()));
    TFixture f;
    // Neither the address nor the rate the module is set to.
    f.Choose(InterfaceRS485, 19200, 7);
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    QCOMPARE(f.session.Adam.Address, quint8(0));
    QVERIFY(!f.session.Adam.UseChecksum);
    QCOMPARE(f.session.Adam.BaudCode(), int(br9600));
    // The module's own setting stays what it reported.
    QCOMPARE(f.session.Protocol.GetProtocolType(), ProtocolType::AdamWithCrc);
    // The simulator log must show the request "$002" answered ok.
    QVERIFY(sim.logLines().join(QLatin1Char('\n')).contains(QLatin1String("request=$002 answer=ok")));
}

void TestConnection::keypadTypeOverAdamIsRefused()
{
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(QStringLiteral("adam"), QStringLiteral("12"), QStringLiteral("Q0131"))),
             qPrintable(sim.errorString()));
    TFixture f;
    // The Q0131 profile over adam at address 12 is refused as ProtocolNotSupported.
    // ConnectionFailed follows, in that order.
    f.Choose(InterfaceRS485, 19200, 12);
    // The search goes on with Arion, which the module does not speak.
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Failed);
    QCOMPARE(f.messages.Texts(),
             (QStringList{ConnectionTexts::ProtocolNotSupported(), ConnectionTexts::ConnectionFailed()}));
}

// The error text shown for a temperature the sensor reports as failed: "Error 2" over adam and
// arion, and "Error" over poseidon.
void TestConnection::valueErrorsOverOtherProtocols_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("adam under range") << "adam"
                                      << "5"
                                      << "Error 2";
    QTest::newRow("arion failed slot") << "arion"
                                       << "5"
                                       << "Error 2";
    QTest::newRow("poseidon ERR") << "poseidon"
                                  << "C"
                                  << "Error";
}

void TestConnection::valueErrorsOverOtherProtocols()
{
    QFETCH(QString, protocol);
    QFETCH(QString, address);
    QFETCH(QString, text);
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(protocol, address)), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("set temperature error")));
    TFixture f;
    const bool letter = address.at(0).isLetter();
    f.Choose(InterfaceRS485, 38400, letter ? address.at(0).unicode() : address.toInt());
    f.session.CharAddress = letter;
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    const TValuesPass pass = ReadValuesPass(f.session, LayoutInformationPage(f.session));
    // The first value is the temperature, shown as the error text in place of a number.
    QCOMPARE(pass.values[0], text);
}

void TestConnection::noisyLineKeepsTheProbeBudgets()
{
    SimProcess sim;
    QVERIFY2(sim.start(SimSetTo(QStringLiteral("adam"), QStringLiteral("5"))), qPrintable(sim.errorString()));
    // Noise together with silence must still end within 20 s, so garbage on the line does not
    // stretch the probe budgets.
    QVERIFY(sim.commandOk(QStringLiteral("fault noise on")));
    QVERIFY(sim.commandOk(QStringLiteral("fault silence on")));
    TFixture f;
    f.Choose(InterfaceRS485, 38400, 5);
    QElapsedTimer t;
    t.start();
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Failed);
    QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
}

PELINOR_TEST_MAIN(TestConnection)
#include "test_uConnection.moc"
