/*
 * Tests MainRules, which maps a TMainRulesInput describing the connection state and the visible
 * page to a TMainView of enabled and visible controls. Helpers build the two basic inputs, and
 * data-driven tests cover the connect button and status, the service menus, factory defaults per
 * page and the jumper check. MainRules is called as a plain function, so each row is independent
 * of the others.
 */
#include "shell/uMainRules.h"
#include "support/TestEnvironment.h"

#include <QTest>

// Registering both types lets QTest data columns and QFETCH hold them.
Q_DECLARE_METATYPE(TMainPage)
Q_DECLARE_METATYPE(TMainRulesInput)

namespace {

const QString ConnectHint = QStringLiteral("Connect the sensor according to communication settings.");
const QString DisconnectHint = QStringLiteral("Disconnect the sensor.");
const QString DisconnectedStatus = QStringLiteral("Press 'Connect' button to connect sensor");
const QString ConnectedStatus = QStringLiteral("Sensor is connected");

// Only the accepted-setting and service flags are set; everything else keeps its default from
// TMainRulesInput.
TMainRulesInput Disconnected(bool accepted, bool service)
{
    TMainRulesInput in;
    in.commSettingAccepted = accepted;
    in.serviceMenuVisible = service;
    return in;
}

// Interface 3 is the one treated as network here (the Ethernet rows), so netConnected is true only
// for it; types 1 and 2 appear in the RS232 and RS485 rows.
TMainRulesInput Connected(quint8 interfaceType, bool service, TMainPage page = TMainPage::Info)
{
    TMainRulesInput in;
    in.connected = true;
    in.commSettingAccepted = true;
    in.serviceMenuVisible = service;
    in.interfaceType = interfaceType;
    in.netConnected = interfaceType == 3;
    in.page = page;
    return in;
}

} // namespace

class TestMainRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stateTable_data();
    void stateTable();
    void serviceMenus_data();
    void serviceMenus();
    void factoryDefaults_data();
    void factoryDefaults();
    void jumperCheck_data();
    void jumperCheck();
};

void TestMainRules::stateTable_data()
{
    QTest::addColumn<TMainRulesInput>("in");
    QTest::addColumn<bool>("pages");
    QTest::addColumn<bool>("connectEnabled");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("sensorMenu");
    QTest::addColumn<bool>("updateFW");
    QTest::addColumn<QString>("status");

    // Connect stays disabled until a communication setting is accepted; image 3 goes with Connect
    // and image 4 with Disconnect.
    QTest::newRow("start, no setting accepted") << Disconnected(false, false) << false << false << "Connect"
                                                << ConnectHint << 3 << false << false << DisconnectedStatus;
    // With /service the firmware update is enabled even before a connection.
    QTest::newRow("start with /service") << Disconnected(false, true) << false << false << "Connect" << ConnectHint << 3
                                         << false << true << DisconnectedStatus;
    QTest::newRow("disconnected after an accepted setting") << Disconnected(true, false) << false << true << "Connect"
                                                            << ConnectHint << 3 << true << false << DisconnectedStatus;
    QTest::newRow("connected RS485") << Connected(2, false) << true << true << "Disconnect" << DisconnectHint << 4
                                     << true << false << ConnectedStatus;
    // Once connected, /service enables the firmware update only over Ethernet (3), not over RS232
    // (1).
    QTest::newRow("connected RS232 with /service: no firmware update")
        << Connected(1, true) << true << true << "Disconnect" << DisconnectHint << 4 << true << false
        << ConnectedStatus;
    QTest::newRow("connected Ethernet with /service")
        << Connected(3, true) << true << true << "Disconnect" << DisconnectHint << 4 << true << true << ConnectedStatus;
    QTest::newRow("connected Ethernet without /service") << Connected(3, false) << true << true << "Disconnect"
                                                         << DisconnectHint << 4 << true << false << ConnectedStatus;
}

void TestMainRules::stateTable()
{
    QFETCH(TMainRulesInput, in);
    const TMainView v = MainRules(in);
    QTEST(v.pagesVisible, "pages");
    QTEST(v.connectEnabled, "connectEnabled");
    QTEST(v.connectCaption, "caption");
    QTEST(v.connectHint, "hint");
    QTEST(v.connectImage, "image");
    QTEST(v.sensorMenuVisible, "sensorMenu");
    QTEST(v.updateFWEnabled, "updateFW");
    QTEST(v.statusText, "status");
    // Every row of the table expects save to be disabled.
    QVERIFY(!v.saveEnabled);
}

void TestMainRules::serviceMenus_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("servicePageShown");
    QTest::addColumn<bool>("calibration");
    QTest::addColumn<bool>("confMan");
    QTest::addColumn<bool>("calibrateEnabled");
    QTest::addColumn<bool>("restoreEnabled");
    // Each menu needs a connection, the service page shown and its own group visible; without a
    // connection both stay off even when everything else is on.
    QTest::newRow("disconnected keeps both off") << false << true << true << true << false << false;
    QTest::newRow("service page not shown") << true << false << true << true << false << false;
    QTest::newRow("calibration only") << true << true << true << false << true << false;
    QTest::newRow("configuration management only") << true << true << false << true << false << true;
    QTest::newRow("both") << true << true << true << true << true << true;
    QTest::newRow("empty service page") << true << true << false << false << false << false;
}

void TestMainRules::serviceMenus()
{
    QFETCH(bool, connected);
    // The disconnected input has a setting accepted and /service on, so only the missing
    // connection can turn the menus off.
    TMainRulesInput in = connected ? Connected(1, true, TMainPage::Config) : Disconnected(true, true);
    QFETCH(bool, servicePageShown);
    QFETCH(bool, calibration);
    QFETCH(bool, confMan);
    in.servicePageShown = servicePageShown;
    in.calibrationVisible = calibration;
    in.confManGroupVisible = confMan;
    const TMainView v = MainRules(in);
    QTEST(v.calibrateEnabled, "calibrateEnabled");
    QTEST(v.restoreConfEnabled, "restoreEnabled");
}

void TestMainRules::factoryDefaults_data()
{
    QTest::addColumn<TMainPage>("page");
    QTest::addColumn<bool>("shownForEthernet");
    QTest::newRow("Information") << TMainPage::Info << false;
    QTest::newRow("Output") << TMainPage::Output << false;
    QTest::newRow("Configuration") << TMainPage::Config << true;
    QTest::newRow("Channels") << TMainPage::Channels << true;
    QTest::newRow("Binary Inputs") << TMainPage::BinaryInputs << false;
    QTest::newRow("Setup I") << TMainPage::Setup1 << true;
    QTest::newRow("Setup II") << TMainPage::Setup2 << true;
    QTest::newRow("Setup III") << TMainPage::Setup3 << true;
    QTest::newRow("Relay") << TMainPage::Relay << true;
    QTest::newRow("Input") << TMainPage::Input << true;
    QTest::newRow("CO2 Indication") << TMainPage::CO2Ind << false;
    QTest::newRow("Service") << TMainPage::Service << false;
}

void TestMainRules::factoryDefaults()
{
    QFETCH(TMainPage, page);
    QFETCH(bool, shownForEthernet);
    // Factory defaults show only over an Ethernet connection and only on the pages marked true in
    // the data.
    QCOMPARE(MainRules(Connected(3, false, page)).factDefsVisible, shownForEthernet);
    QVERIFY(!MainRules(Connected(2, false, page)).factDefsVisible);
    // netConnected is forced on without a connection, showing that the flag alone does not show
    // factory defaults.
    TMainRulesInput disconnected = Disconnected(true, false);
    disconnected.netConnected = true;
    disconnected.page = page;
    QVERIFY(!MainRules(disconnected).factDefsVisible);
}

void TestMainRules::jumperCheck_data()
{
    QTest::addColumn<bool>("mspConnected");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("applies");
    // family 1 transmitter, 2 Ethernet; protocol 1 Modbus, 2 ADAM; device
    // 1 current output, 2 voltage output, 3 RS232, 4 RS485.
    QTest::newRow("RS232 transmitter over Modbus") << true << 1 << 1 << 3 << true;
    QTest::newRow("RS485 transmitter over Modbus") << true << 1 << 1 << 4 << true;
    QTest::newRow("current output has no jumper") << true << 1 << 1 << 1 << false;
    QTest::newRow("voltage output has no jumper") << true << 1 << 1 << 2 << false;
    QTest::newRow("ADAM protocol") << true << 1 << 2 << 3 << false;
    QTest::newRow("Ethernet family") << true << 2 << 1 << 3 << false;
    QTest::newRow("not through a serial protocol") << false << 1 << 1 << 3 << false;
}

void TestMainRules::jumperCheck()
{
    QFETCH(bool, mspConnected);
    QFETCH(int, family);
    QFETCH(int, protocol);
    QFETCH(int, device);
    QFETCH(bool, applies);
    QCOMPARE(JumperCheckApplies(mspConnected, quint8(family), quint8(protocol), quint8(device)), applies);
}

PELINOR_TEST_MAIN(TestMainRules)
#include "test_uMainRules.moc"
