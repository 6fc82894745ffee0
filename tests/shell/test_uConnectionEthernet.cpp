/*
 * Runs a TSensorConnection over Ethernet against an XPortTestPeer that serves eight module records
 * built byte by byte in TModule. TFixture starts the peer with those records and points the
 * session at it on the local address. Connect() then reads the records, and each test checks what
 * reached the session, the information page layout, the messages shown and what TEthernetUi was
 * asked. The password, firmware and web-interface branches are chosen by bytes placed with
 * TModule::Put before the fixture is built, because the peer is given the records in the fixture
 * constructor.
 */
#include "shell/uConnection.h"
#include "shell/uValues.h"
#include "support/TestEnvironment.h"

#include "support/MockClock.h"
#include "support/ScriptedMessages.h"
#include "support/XPortTestPeer.h"

#include <QTest>

namespace {

// Answers the connection's questions as a test tells it to.
class TEthernetUi final : public TQuietConnectionUi {
public:
    // Records the title and length it was asked with; returning the empty optional left in place
    // by a test stands for a cancelled prompt.
    std::optional<QString> AskPassword(const QString &title, int maxLength) override
    {
        askedTitle = title;
        askedLength = maxLength;
        return password;
    }
    // Keeps the request for inspection and returns webResult, so a test picks the button by
    // setting webResult before Connect.
    int ShowWebSetDialog(const TWebSetRequest &request) override
    {
        web = request;
        ++webShown;
        return webResult;
    }
    // Counts each call, so a count of zero proves the connection never opened the sensor pages.
    void ShowSensor(TPageSet p, bool) override
    {
        pages = p;
        ++shown;
    }

    std::optional<QString> password;
    QString askedTitle;
    int askedLength = -1;
    TWebSetRequest web;
    int webShown = 0;
    int webResult = wsClose;
    TPageSet pages = TPageSet::Full;
    int shown = 0;
};

// The eight records of a module, written byte by byte as the module keeps
// them.
struct TModule {
    std::array<QByteArray, 8> records;

    // Record 0 is 120 bytes and records 1 to 7 are 126, all zero. The four version bytes go to
    // record 4 at offsets 78 to 81 and the type code to offset 82, so {4, 5, 8, 0} later reads
    // back as ModuleVersion 0x04050800.
    TModule(std::array<quint8, 4> version, quint8 typeCode)
    {
        for (int i = 0; i < 8; ++i)
            records[static_cast<size_t>(i)] = QByteArray(i == 0 ? 120 : 126, '\0');
        Put(4, 78, QByteArray(reinterpret_cast<const char *>(version.data()), 4));
        Put(4, 82, QByteArray(1, char(typeCode)));
    }
    // QByteArray::replace with a length equal to the size of bytes overwrites in place, so the
    // record keeps its length as long as offset plus size stays within it.
    void Put(int record, int offset, const QByteArray &bytes)
    {
        records[static_cast<size_t>(record)].replace(offset, bytes.size(), bytes);
    }
};

struct TFixture {
    XPortTestPeer peer;
    TSession session;
    TEthernetUi ui;
    TScriptedMessages messages;
    // Members are constructed in declaration order, so session and ui already exist when the
    // connection is bound to them.
    TSensorConnection connection{session, ui};

    explicit TFixture(const TModule &module)
    {
        // The records must be in the peer and the session must name the peer's port before a test
        // calls Connect.
        peer.ServeRecords(module.records);
        session.InterfaceType = InterfaceEthernet;
        session.IPAddress = QStringLiteral("127.0.0.1");
        session.XPortPort = peer.Port();
    }
};

// Release 4-5-8.00, model Q0110: Modbus off, name "Lab", serial 41160007,
// channel 1 a temperature probe in degrees Celsius.
TModule ChannelSensor()
{
    TModule m({4, 5, 8, 0}, 41);
    m.Put(4, 0, "Lab");
    // The four bytes 41 16 00 07 come back as the serial text "41160007" checked on the
    // information page.
    m.Put(2, 85, QByteArray::fromHex("41160007"));
    m.Put(1, 81, QByteArray(1, 1));
    m.Put(1, 5, QByteArray(1, 0x01));
    return m;
}

} // namespace

class TestConnectionEthernet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSensorWithChannelsConnectsFromItsRecord();
    void theAdministratorPasswordDecidesSetup_data();
    void theAdministratorPasswordDecidesSetup();
    void aTransmitterWithModbusOffIsWarnedAbout();
    void anUnsupportedReleaseIsRefused();
    void aWebOnlyDeviceOffersItsWebInterface();
    void aSilentModuleFails();
};

void TestConnectionEthernet::aSensorWithChannelsConnectsFromItsRecord()
{
    TFixture f(ChannelSensor());
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    QVERIFY(f.session.NetConnected);
    QVERIFY(!f.session.MspConnected);
    QVERIFY(!f.session.ModbusEnabled);
    QVERIFY(f.session.SetupAllowed);
    QCOMPARE(f.session.SensType.GetName(), QStringLiteral("Q0110"));
    QCOMPARE(f.session.ModbusTcpPort, quint16(0));
    // The version bytes {4, 5, 8, 0} are packed high byte first into 0x04050800.
    QCOMPARE(f.session.ModuleVersion, 0x04050800u);
    QVERIFY(f.session.NewFirmware);
    QCOMPARE(f.session.Channels[0].GetQuantityType(), QuantityType::Temperature);
    QCOMPARE(f.session.Channels[0].GetUnitType(), UnitType::Celsius);
    QVERIFY(f.messages.Texts().isEmpty());

    const TInformationLayout l = LayoutInformationPage(f.session);
    QCOMPARE(l.nameOrProtocol.label, QStringLiteral("Sensor name:"));
    QCOMPARE(l.nameOrProtocol.value, QStringLiteral("Lab"));
    QVERIFY(l.serialNumber.visible);
    QCOMPARE(l.serialNumber.value, QStringLiteral("41160007"));
    QCOMPARE(l.firmware.value, QStringLiteral("4-5-8.00"));
    QVERIFY(l.protocolGroupVisible);
    QVERIFY(!l.modbusVisible);
    QCOMPARE(l.quantities[0].label, QStringLiteral("Channel 1:"));

    f.connection.Disconnect();
    QVERIFY(!f.session.Connected());
}

void TestConnectionEthernet::theAdministratorPasswordDecidesSetup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("allowed");
    // Only the exact stored text opens setup: "Secret" differs from "secret" in one letter's case
    // and is refused.
    QTest::newRow("right") << "secret" << false << true;
    QTest::newRow("wrong") << "Secret" << false << false;
    QTest::newRow("cancelled") << "" << true << false;
}

void TestConnectionEthernet::theAdministratorPasswordDecidesSetup()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(bool, allowed);
    TModule m = ChannelSensor();
    // Record 3 holds the security flag at offset 0 and the stored password from offset 1.
    m.Put(3, 0, QByteArray(1, 0x01)); // web security on
    m.Put(3, 1, "secret");
    TFixture f(m);
    // In the cancelled row ui.password stays empty, so AskPassword answers as if the dialog was
    // cancelled.
    if (!cancel)
        f.ui.password = typed;
    // Connect returns Accepted in every row; a wrong or cancelled password only removes setup and
    // adds the warning.
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    QCOMPARE(f.ui.askedTitle, QStringLiteral("Administrator password"));
    QCOMPARE(f.ui.askedLength, 0);
    QCOMPARE(f.session.SetupAllowed, allowed);
    QCOMPARE(f.messages.Texts(),
             allowed ? QStringList() : QStringList{"Invalid password! Setup functions will not be available!"});
}

void TestConnectionEthernet::aTransmitterWithModbusOffIsWarnedAbout()
{
    // Release 1-5-3.00, model Q0117: Modbus off in the option word, setup
    // password 4321.
    TModule m({1, 5, 3, 0}, 11);
    // The setup password sits in record 0 from offset 8; its four characters match the prompt
    // length of 4 checked below.
    m.Put(0, 8, "4321");
    TFixture f(m);
    f.ui.password = QStringLiteral("4321");
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    QCOMPARE(f.ui.askedTitle, QStringLiteral("Password"));
    QCOMPARE(f.ui.askedLength, 4);
    QVERIFY(f.session.SetupAllowed);
    QCOMPARE(f.session.ModbusTcpPort, quint16(0));
    QCOMPARE(f.messages.Texts(), QStringList{"ModBus is disabled! Some setup functions will not be available!"});
    QCOMPARE(f.session.Temperature.GetQuantityType(), QuantityType::Temperature);
    const TInformationLayout l = LayoutInformationPage(f.session);
    QCOMPARE(l.firmware.value, QStringLiteral("1-5-3.00"));
    QVERIFY(!l.serialNumber.visible);
}

void TestConnectionEthernet::anUnsupportedReleaseIsRefused()
{
    // Release 4-6-0.00 is refused before any page is shown, and nothing stays connected.
    TFixture f(TModule({4, 6, 0, 0}, 41));
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Refused);
    QVERIFY(!f.session.Connected());
    QCOMPARE(f.messages.Texts(), QStringList{ConnectionTexts::FirmwareNotSupported()});
    QCOMPARE(f.ui.shown, 0);
}

void TestConnectionEthernet::aWebOnlyDeviceOffersItsWebInterface()
{
    // Release 9-5-0.00, model Q0117 (keypad): web port 8080, Modbus off.
    TModule m({9, 5, 0, 0}, 11);
    // The bytes 90 1F read low byte first give 0x1F90, which is 8080, the port in the expected
    // URL.
    m.Put(3, 120, QByteArray::fromHex("901F"));
    TFixture f(m);
    // With the default webResult of wsClose the connection is refused without any warning message.
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Refused);
    QCOMPARE(f.ui.webShown, 1);
    QVERIFY(f.ui.web.webOnly);
    QVERIFY(f.ui.web.networkSettings);
    QCOMPARE(f.ui.web.url, QStringLiteral("http://127.0.0.1:8080"));
    QVERIFY(f.messages.Texts().isEmpty());
    QCOMPARE(f.ui.shown, 0);
    QVERIFY(!f.session.Connected());

    // "Network settings" shows only the network pages.
    TFixture g(m);
    g.ui.webResult = wsNetworkSettings;
    QCOMPARE(g.connection.Connect(), TConnectOutcome::Accepted);
    QCOMPARE(g.ui.pages, TPageSet::NetworkOnly);
    QVERIFY(g.messages.Texts().isEmpty()); // no Modbus warning for network-only devices
}

void TestConnectionEthernet::aSilentModuleFails()
{
    // Built by hand instead of with TFixture, because TFixture always serves records; this peer
    // serves none.
    XPortTestPeer peer;
    TMockClock clock;
    // The mock clock is set to advance on its own in steps of 100, so the connection's wait for an
    // answer can run out without the test waiting in real time.
    clock.SetAutoAdvance(100);
    TSession session;
    TEthernetUi ui;
    TScriptedMessages messages;
    TSensorConnection connection(session, ui);
    session.InterfaceType = InterfaceEthernet;
    session.IPAddress = QStringLiteral("127.0.0.1");
    session.XPortPort = peer.Port();
    QCOMPARE(connection.Connect(), TConnectOutcome::Failed);
    QCOMPARE(messages.Texts(), QStringList{ConnectionTexts::ConnectionFailed()});
    QVERIFY(!session.Connected());
}

PELINOR_TEST_MAIN(TestConnectionEthernet)
#include "test_uConnectionEthernet.moc"
