/*
 * Tests TXPortIPChange, which asks a module identified by its MAC to take a new IPv4 address,
 * either by a broadcast UDP datagram or by an ARP entry followed by a TCP connection attempt. Each
 * outside effect goes through an injected seam: FakePinger for ping, FakeRunner for the external
 * ARP tool, FakeStream for the TCP link and FakeNetwork for the datagram sockets, so a test can
 * read back what would have been sent or run. ChangeIP reports through its return value, a result
 * code and a message. The tests check that bad input is refused before any ping, datagram or
 * process, and the last test uses a real loopback broadcast received by a simulator process.
 */
#include "ethernet/uXPortIPChange.h"

#include "FakeModules.h"
#include "ethernet/uXPortBase.h"
#include "shell/uErrors.h"
#include "support/MockClock.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

namespace {

class FakePinger final : public IPinger {
public:
    // Records every host asked and answers only those listed in answering, so a test can both
    // stage a taken address and count pings.
    bool Ping(const QString &host, int) override
    {
        asked.append(host);
        return answering.contains(host);
    }
    QStringList answering;
    QStringList asked;
};

class FakeRunner final : public IProcessRunner {
public:
    // Logs the program with its arguments and the time limit, then returns result without running
    // anything; it is 0 unless a test sets 1 or no value.
    std::optional<int> Run(const QString &program, const QStringList &arguments, int timeoutMs) override
    {
        commands.append(QStringList{program} + arguments);
        limits.append(timeoutMs);
        return result;
    }
    QList<QStringList> commands;
    QList<int> limits;
    std::optional<int> result = 0;
};

class FakeStream final : public IStreamLink {
public:
    explicit FakeStream(QStringList &log) : log_(log) {}
    // Logs each attempt as host:port within timeout and always fails to connect, so the ARP way
    // runs without a device.
    bool Connect(const QString &host, quint16 port, int timeoutMs) override
    {
        log_.append(QStringLiteral("%1:%2 within %3").arg(host).arg(port).arg(timeoutMs));
        return false;
    }
    bool IsOpen() const override { return false; }
    bool Write(QByteArrayView) override { return false; }
    QByteArray Read(int) override { return {}; }
    void Close() override {}

private:
    QStringList &log_;
};

const QByteArray Expected = QByteArray::fromHex("000000FC49502D53455455500000ABCDC0A8010A");

} // namespace

class TestXPortIPChange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textChecks_data();
    void textChecks();
    void hexAndDatagram();
    void broadcastReachesAListener();
    void refusals_data();
    void refusals();
    void addressInUseAndDhcp();
    void everyAdapterInHelpMode();
    void arpWay();
    void simulatorTakesTheAddress();
};

void TestXPortIPChange::textChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ip");
    QTest::addColumn<bool>("mac");
    QTest::newRow("address") << "192.168.1.10" << true << false;
    QTest::newRow("zeros") << "0.0.0.0" << true << false;
    // The checks are strict: a dotted quad only, with no spaces, names or four-digit parts, and a
    // MAC only as six dash-separated hex pairs in either case.
    QTest::newRow("256") << "192.168.1.256" << false << false;
    QTest::newRow("four digits") << "1921.168.1.1" << false << false;
    QTest::newRow("name") << "localhost" << false << false;
    QTest::newRow("spaces") << " 192.168.1.1" << false << false;
    QTest::newRow("mac upper") << "00-20-4A-12-AB-CD" << false << true;
    QTest::newRow("mac lower") << "00-20-4a-12-ab-cd" << false << true;
    QTest::newRow("mac colons") << "00:20:4A:12:AB:CD" << false << false;
    QTest::newRow("mac short") << "00-20-4A-12-AB" << false << false;
    QTest::newRow("mac not hex") << "00-20-4A-12-AB-CG" << false << false;
}

void TestXPortIPChange::textChecks()
{
    QFETCH(QString, text);
    QTEST(IsValidIPText(text), "ip");
    QTEST(IsValidMacText(text), "mac");
}

void TestXPortIPChange::hexAndDatagram()
{
    QCOMPARE(HexStr2BinStr(QStringLiteral("00FCab")), QByteArray::fromHex("00FCAB"));
    try {
        // An odd number of hex digits raises an Exception with this message, while an invalid
        // digit raises EConvertError.
        HexStr2BinStr(QStringLiteral("0A1"));
        QFAIL("an odd length must raise");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("HexStr length error. (HexStr2BinStr)"));
    }
    QVERIFY_THROWS_EXCEPTION(EConvertError, HexStr2BinStr(QStringLiteral("0G")));
    QCOMPARE(MacLastTwo(QStringLiteral("00-20-4a-12-ab-cd")), QStringLiteral("ABCD"));
    // A MAC written with colons gives 0000, not its last two bytes.
    QCOMPARE(MacLastTwo(QStringLiteral("00:20:4a:12:ab:cd")), QStringLiteral("0000"));
    QCOMPARE(IPSetupDatagram(QStringLiteral("00-20-4a-12-ab-cd"), {192, 168, 1, 10}), Expected);
}

void TestXPortIPChange::broadcastReachesAListener()
{
    // A listener on the broadcast address of loopback, as a module hears it.
    QUdpSocket listener;
    // Port 0 picks a free port, and ChangeIP is then told to send to it; ShareAddress allows the
    // broadcast address to be shared.
    QVERIFY(listener.bind(QHostAddress(QStringLiteral("127.255.255.255")), 0, QUdpSocket::ShareAddress));
    TMockClock clock;
    FakePinger pinger;
    TXPortIPChange change;
    change.SetPinger(&pinger);
    change.SetBroadcast(QHostAddress(QStringLiteral("127.255.255.255")));
    change.SetPort(listener.localPort());
    int code = -1;
    QString message;
    // The last argument is the local address to send from; the datagram's sender address is
    // checked against it below.
    QVERIFY(change.ChangeIP(QStringLiteral("00-20-4a-12-ab-cd"), QStringLiteral("192.168.1.10"), code, message,
                            QStringLiteral("127.0.0.1")));
    QCOMPARE(code, TXPortIPChange::BroadcastSent);
    QCOMPARE(message, QStringLiteral("Request of IP address change was successfully sent."));
    QVERIFY(listener.waitForReadyRead(3000));
    const QNetworkDatagram d = listener.receiveDatagram();
    QCOMPARE(d.data(), Expected);
    QCOMPARE(d.senderAddress(), QHostAddress(QStringLiteral("127.0.0.1")));
    // The new address is pinged three times and never answered, as a free address should be.
    QCOMPARE(pinger.asked, QStringList(3, QStringLiteral("192.168.1.10")));
}

void TestXPortIPChange::refusals_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("arp");
    QTest::addColumn<QString>("message");
    QTest::newRow("colons") << "00:20:4A:12:AB:CD"
                            << "192.168.1.10" << false << "MAC address syntax error.";
    QTest::newRow("256") << "00-20-4A-12-AB-CD"
                         << "192.168.1.256" << false << "IP address syntax error.\r\nWrite correct IP address, please.";
    QTest::newRow("a name is no address")
        << "00-20-4A-12-AB-CD"
        << "localhost" << false << "IP address syntax error.\r\nWrite correct IP address, please.";
    QTest::newRow("ARP with DHCP") << "00-20-4A-12-AB-CD"
                                   << "0.0.0.0" << true
                                   << "IP address syntax error.\r\nWrite correct IP address, please.";
}

void TestXPortIPChange::refusals()
{
    QFETCH(QString, mac);
    QFETCH(QString, ip);
    QFETCH(bool, arp);
    FakeNetwork net;
    FakePinger pinger;
    FakeRunner runner;
    TXPortIPChange change;
    change.SetLinkFactory(net.Factory());
    change.SetPinger(&pinger);
    change.SetProcessRunner(&runner);
    change.UseArp = arp;
    int code = -1;
    QString message;
    QVERIFY(!change.ChangeIP(mac, ip, code, message, QString()));
    QTEST(message, "message");
    QCOMPARE(code, TXPortIPChange::Failed);
    QVERIFY(net.sent.isEmpty());
    QVERIFY(runner.commands.isEmpty());
    // Only rows with bad IP text are held to no pings; the colon-MAC row has a valid address, so
    // pings there are not checked.
    if (!IsValidIPText(ip))
        QVERIFY2(pinger.asked.isEmpty(), "nothing is pinged before the syntax is checked");
}

void TestXPortIPChange::addressInUseAndDhcp()
{
    TMockClock clock;
    FakeNetwork net;
    FakePinger pinger;
    pinger.answering = {QStringLiteral("192.168.1.10"), QStringLiteral("0.0.0.0")};
    TXPortIPChange change;
    change.SetLinkFactory(net.Factory());
    change.SetPinger(&pinger);
    int code = -1;
    QString message;
    // The target answers a ping, so the change is refused and no datagram goes out.
    QVERIFY(!change.ChangeIP(QStringLiteral("00-20-4A-12-AB-CD"), QStringLiteral("192.168.1.10"), code, message, {}));
    QCOMPARE(message, QStringLiteral("Selected IP address already exists."));
    QVERIFY(net.sent.isEmpty());

    // DHCP: 0.0.0.0 is never pinged (some systems answer it).
    pinger.asked.clear();
    QVERIFY(change.ChangeIP(QStringLiteral("00-20-4A-12-AB-CD"), QStringLiteral("0.0.0.0"), code, message, {}));
    QVERIFY(pinger.asked.isEmpty());
    QCOMPARE(net.sent.size(), 1);
    // For DHCP the datagram's last four bytes are zero, and it goes to the limited broadcast on
    // port 30718 from any IPv4 interface.
    QCOMPARE(net.sent[0].data.right(4), QByteArray(4, '\0'));
    QCOMPARE(net.sent[0].to, QHostAddress(QHostAddress::Broadcast));
    QCOMPARE(net.sent[0].port, quint16(30718));
    QCOMPARE(net.sent[0].from, QHostAddress(QHostAddress::AnyIPv4));

    // Unanswered: three pings 500 ms apart.
    pinger.answering.clear();
    pinger.asked.clear();
    QVERIFY(change.ChangeIP(QStringLiteral("00-20-4A-12-AB-CD"), QStringLiteral("192.168.1.11"), code, message, {}));
    QCOMPARE(pinger.asked.size(), 3);
    // Three pings need only two waits between them, 500 ms each on the mock clock.
    QCOMPARE(clock.Waits(), (QList<int>{500, 500}));
}

void TestXPortIPChange::everyAdapterInHelpMode()
{
    FakeNetwork net;
    FakePinger pinger;
    TXPortIPChange change;
    change.SetLinkFactory(net.Factory());
    change.SetPinger(&pinger);
    // AllAdapters sends one datagram from each adapter given to SetAdapters; the fake network
    // refuses to bind the second.
    change.AllAdapters = true;
    const QList<QHostAddress> adapters = {QHostAddress(QStringLiteral("10.0.0.1")),
                                          QHostAddress(QStringLiteral("10.0.1.1")),
                                          QHostAddress(QStringLiteral("10.0.2.1"))};
    change.SetAdapters(adapters);
    net.refuseBind = {adapters[1]};
    int code = -1;
    QString message;
    QVERIFY2(change.ChangeIP(QStringLiteral("00-20-4A-12-AB-CD"), QStringLiteral("10.0.0.50"), code, message, {}),
             "one adapter that fails does not stop the others");
    QCOMPARE(net.sent.size(), 2);
    QCOMPARE(net.sent[0].from, adapters[0]);
    QCOMPARE(net.sent[1].from, adapters[2]);
    // All three binds are tried in order even though one fails.
    QCOMPARE(net.bound, adapters);

    // No adapter that can send: failure, never success.
    net.sent.clear();
    // When no adapter can bind, ChangeIP fails with the generic change error instead of reporting
    // success.
    net.refuseBind = adapters;
    QVERIFY(!change.ChangeIP(QStringLiteral("00-20-4A-12-AB-CD"), QStringLiteral("10.0.0.50"), code, message, {}));
    QCOMPARE(code, TXPortIPChange::Failed);
    QCOMPARE(message, QStringLiteral("IP address change error."));
}

void TestXPortIPChange::arpWay()
{
    TMockClock clock;
    FakePinger pinger;
    FakeRunner runner;
    QStringList connections;
    TXPortIPChange change;
    change.SetPinger(&pinger);
    change.SetProcessRunner(&runner);
    // Each connection attempt gets a FakeStream that writes into connections, so the attempts can
    // be checked after ChangeIP returns.
    change.SetStreamFactory([&connections] { return std::make_unique<FakeStream>(connections); });
    change.UseArp = true;
    int code = -1;
    QString message;
    QVERIFY(change.ChangeIP(QStringLiteral("00-20-4A-12-AB-CD"), QStringLiteral("192.168.1.10"), code, message, {}));
    QCOMPARE(code, TXPortIPChange::ArpDone);
    // The ARP way reports ArpDone even though FakeStream never connects.
    QVERIFY(message.startsWith(QLatin1String("IP address was temporarily assigned to MAC\r\n")));
    QCOMPARE(runner.commands.size(), 1);
    const QStringList &arp = runner.commands[0];
    QVERIFY2(arp.contains(QStringLiteral("192.168.1.10")), qPrintable(arp.join(' ')));
    // The ARP tool gets the MAC with colons in upper case, although ChangeIP was given dashes.
    QVERIFY2(arp.contains(QStringLiteral("00:20:4A:12:AB:CD")), qPrintable(arp.join(' ')));
    QCOMPARE(runner.limits, QList<int>{TXPortIPChange::ArpStepLimitMs});
    // After the ARP step, one TCP connection to port 1 of the new address is tried with a 3000 ms
    // limit.
    QCOMPARE(connections, QStringList{QStringLiteral("192.168.1.10:1 within 3000")});

    // A failing ARP tool is reported and nothing is sent to the module.
    for (const std::optional<int> result : {std::optional<int>(1), std::optional<int>()}) {
        connections.clear();
        // Exit code 1 and no result at all both count as a failed ARP step, after which no
        // connection is tried.
        runner.result = result;
        QVERIFY(
            !change.ChangeIP(QStringLiteral("00-20-4A-12-AB-CD"), QStringLiteral("192.168.1.10"), code, message, {}));
        QCOMPARE(code, TXPortIPChange::Failed);
        QCOMPARE(message, QStringLiteral("IP address change error."));
        QVERIFY(connections.isEmpty());
    }
}

void TestXPortIPChange::simulatorTakesTheAddress()
{
    QUdpSocket probe;
    // Binding and closing finds a free port for the simulator's UDP listener; the same port is
    // then given to ChangeIP.
    QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.255.255.255")), 0));
    const QString port = QString::number(probe.localPort());
    probe.close();
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", "127.0.17.11", "--udp-port", port, "--modbus-port",
                        "0", "--snmp-port", "0"}),
             qPrintable(sim.errorString()));

    TMockClock clock;
    FakePinger pinger;
    TXPortIPChange change;
    change.SetPinger(&pinger);
    change.SetBroadcast(QHostAddress(QStringLiteral("127.255.255.255")));
    change.SetPort(port.toUShort());
    int code = -1;
    QString message;
    // Another module's MAC: the sensor keeps its address.
    QVERIFY(change.ChangeIP(QStringLiteral("00-20-4A-00-00-01"), QStringLiteral("192.168.7.7"), code, message,
                            QStringLiteral("127.0.0.1")));
    // QTRY_VERIFY polls until the simulator has logged its answer, since the datagram arrives
    // asynchronously.
    QTRY_VERIFY(sim.logLines().join('\n').contains("op=ip-setup answer=other-mac"));
    QCOMPARE(sim.command(QStringLiteral("field ip")), QStringLiteral("ok 127.0.17.11"));

    // Its own MAC (00-20-4A-45-80-12): the address goes into its record 0.
    QVERIFY(change.ChangeIP(QStringLiteral("00-20-4a-45-80-12"), QStringLiteral("192.168.7.7"), code, message,
                            QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(sim.command(QStringLiteral("field ip")), QStringLiteral("ok 192.168.7.7"));
    QVERIFY(change.ChangeIP(QStringLiteral("00-20-4A-45-80-12"), QStringLiteral("0.0.0.0"), code, message,
                            QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(sim.command(QStringLiteral("field ip")), QStringLiteral("ok 0.0.0.0"));
    QVERIFY(sim.logLines().join('\n').contains("op=ip-setup answer=dhcp"));
}

PELINOR_TEST_MAIN(TestXPortIPChange)
#include "test_uXPortIPChange.moc"
