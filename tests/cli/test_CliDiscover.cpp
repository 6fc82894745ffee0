/*
 * Runs pelinor-cli discover and set-ip against three virtual Ethernet sensors that initTestCase
 * starts once for the whole class, each on its own loopback address and all on one UDP port chosen
 * there. Network() passes that port together with the loopback broadcast address and adapter to
 * every discovery and set-ip run, while the usage rows run without it. The sims live in sims_ for
 * as long as the test object does, so the address set-ip stores carries over to any later test
 * function.
 */
#include "support/CliRun.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUdpSocket>

// pelinor-cli discover and set-ip against virtual Ethernet sensors sharing
// the broadcast address of loopback on a module port of this test's own.
class TestCliDiscover : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void discoverListsTheSensors();
    void setIpChangesTheStoredAddress();
    void usage_data();
    void usage();

private:
    QStringList Network() const
    {
        return {"--broadcast", "127.255.255.255", "--adapter", "127.0.0.1", "--udp-port", port_};
    }

    // UDP port shared by the sims and the CLI, chosen by the system in initTestCase.
    QString port_;
    // Owns the running sims; sims_[0] is the first one started, the Q0110 at 127.0.17.30.
    std::vector<std::unique_ptr<SimProcess>> sims_;
};

void TestCliDiscover::initTestCase()
{
    QUdpSocket probe;
    // Binding port 0 on the broadcast address lets the system pick a free port, which is read and
    // then released so the sims can bind it.
    QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.255.255.255")), 0));
    port_ = QString::number(probe.localPort());
    probe.close();
    // Started in an order other than their addresses'.
    const QList<QPair<QString, QString>> sensors = {
        {"Q0110-4-5-8.00", "127.0.17.30"}, {"Q0011-1-5-7.00", "127.0.17.4"}, {"Q0112-4-5-1.16", "127.0.17.22"}};
    for (const auto &[profile, host] : sensors) {
        sims_.push_back(std::make_unique<SimProcess>());
        // Every sim shares the one UDP port, and each is told its own loopback host.
        QVERIFY2(sims_.back()->start({"--profile", profile, "--host", host, "--udp-port", port_, "--modbus-port", "0",
                                      "--snmp-port", "0"}),
                 qPrintable(sims_.back()->errorString()));
    }
}

void TestCliDiscover::discoverListsTheSensors()
{
    // The rows must come sorted by numeric address, .4, .22, .30, which is neither the start order
    // (.30, .4, .22) nor a text sort (.22, .30, .4).
    const TCliRun run = RunCli(QStringList{"discover", "--json", "--timeout", "300"} + Network());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(rows.size(), 3);
    QStringList ips;
    for (const QJsonValue &row : rows)
        ips.append(row[QStringLiteral("ip")].toString());
    QCOMPARE(ips, (QStringList{"127.0.17.4", "127.0.17.22", "127.0.17.30"}));
    const QJsonObject first = rows[0].toObject();
    // The profile "Q0011-1-5-7.00" is reported split into type Q0011 and firmware 1-5-7.00.
    QCOMPARE(first[QStringLiteral("firmware")].toString(), QStringLiteral("1-5-7.00"));
    QCOMPARE(first[QStringLiteral("type")].toString(), QStringLiteral("Q0011"));
    QCOMPARE(first[QStringLiteral("adapter")].toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(first[QStringLiteral("selectable")].toBool(), true);
    QVERIFY(!first[QStringLiteral("mac")].toString().isEmpty());
    QCOMPARE(rows[2][QStringLiteral("description")].toString(), QStringLiteral("Data centre"));

    const TCliRun plain = RunCli(QStringList{"discover", "--timeout", "200"} + Network());
    QCOMPARE(plain.exitCode, 0);
    const QList<QByteArray> lines = plain.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    // Plain output is one tab-separated line per sensor: IP, MAC, firmware, type, description,
    // adapter.
    QVERIFY(lines[2].startsWith("127.0.17.30\t00-20-4A-45-80-12\t4-5-8.00\tQ0110\tData centre\t127.0.0.1"));
}

void TestCliDiscover::setIpChangesTheStoredAddress()
{
    SimProcess &sensor = *sims_[0]; // Q0110, MAC 00-20-4A-45-80-12
    const TCliRun refused =
        RunCli(QStringList{"set-ip", "--mac", "00:20:4A:45:80:12", "--ip", "192.168.7.7"} + Network());
    // A colon-separated MAC is refused with exit 4 and that exact message, while the hyphen form
    // below is accepted.
    QCOMPARE(refused.exitCode, 4);
    QCOMPARE(refused.err.trimmed(), QByteArray("MAC address syntax error."));

    const TCliRun sent =
        RunCli(QStringList{"set-ip", "--mac", "00-20-4A-45-80-12", "--ip", "192.168.7.7", "--no-ping"} + Network());
    QVERIFY2(sent.exitCode == 0, sent.err.constData());
    QCOMPARE(sent.out.trimmed(), QByteArray("Request of IP address change was successfully sent."));
    // QTRY_COMPARE polls until the sim reports the new stored address, since the request reaches
    // it over UDP rather than within the CLI run.
    QTRY_COMPARE(sensor.command(QStringLiteral("field ip")), QStringLiteral("ok 192.168.7.7"));

    const TCliRun dhcp = RunCli(QStringList{"set-ip", "--mac", "00-20-4A-45-80-12", "--dhcp"} + Network());
    QCOMPARE(dhcp.exitCode, 0);
    QTRY_COMPARE(sensor.command(QStringLiteral("field ip")), QStringLiteral("ok 0.0.0.0"));
}

void TestCliDiscover::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Rows the CLI must reject with exit 2: set-ip needs a MAC and exactly one of --dhcp or --ip,
    // and discover refuses an adapter that is not an address, a zero timeout and serial connection
    // options.
    QTest::newRow("set-ip without MAC") << QStringList{"set-ip", "--dhcp"};
    QTest::newRow("set-ip with both") << QStringList{"set-ip", "--mac", "00-20-4A-45-80-12",
                                                     "--dhcp", "--ip",  "1.2.3.4"};
    QTest::newRow("set-ip with neither") << QStringList{"set-ip", "--mac", "00-20-4A-45-80-12"};
    QTest::newRow("bad adapter") << QStringList{"discover", "--adapter", "here"};
    QTest::newRow("timeout zero") << QStringList{"discover", "--timeout", "0"};
    QTest::newRow("connection option") << QStringList{"discover", "--baud", "9600"};
}

void TestCliDiscover::usage()
{
    QFETCH(QStringList, arguments);
    const TCliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, 2);
}

PELINOR_TEST_MAIN(TestCliDiscover)
#include "test_CliDiscover.moc"
