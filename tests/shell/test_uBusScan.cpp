#include "shell/uBusScan.h"
#include "shell/uErrors.h"

#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

constexpr int SimCom = 9;

TBusScanPlan PlanOn(int from, int to, QList<int> baudRates = {19200})
{
    TBusScanPlan plan;
    plan.comPort = SimCom;
    plan.baudRates = std::move(baudRates);
    plan.from = from;
    plan.to = to;
    return plan;
}

} // namespace

class TestBusScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::MaskSystemPorts(); }
    void findsTheSensorWhereItIs_data();
    void findsTheSensorWhereItIs();
    void cancelStopsBeforeTheNextProbe();
    void aMissingPortEndsTheScanWithItsError();
    void probeWaitsFollowTheLine_data();
    void probeWaitsFollowTheLine();
};

void TestBusScan::findsTheSensorWhereItIs_data()
{
    QTest::addColumn<QStringList>("sim");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("serial");
    QTest::newRow("keypad RS485 at 12") << QStringList{"--profile", "Q0131"} << 12 << "Q0131"
                                        << "15090012";
    QTest::newRow("RS485 moved to 30") << QStringList{"--profile", "Q0030", "--address", "30"} << 30 << "Q0030"
                                       << "";
}

void TestBusScan::findsTheSensorWhereItIs()
{
    QFETCH(QStringList, sim);
    QFETCH(int, address);
    QFETCH(QString, type);
    QFETCH(QString, serial);
    SimProcess device;
    QVERIFY2(device.start(sim + QStringList{"--com", QString::number(SimCom), "--baud", "19200"}),
             qPrintable(device.errorString()));
    TBusScan scan;
    QList<int> found;
    TBusScanProgress last;
    scan.OnFound = [&](const TBusScanHit &hit) { found.append(hit.address); };
    scan.OnProgress = [&](const TBusScanProgress &p) { last = p; };
    const QList<TBusScanHit> hits = scan.Run(PlanOn(address - 3, address + 3));
    QCOMPARE(found, QList<int>{address});
    QCOMPARE(hits.size(), 1);
    const TBusScanHit &hit = hits.first();
    QCOMPARE(hit.address, address);
    QCOMPARE(hit.baudRate, 19200);
    QCOMPARE(hit.type, type);
    if (!serial.isEmpty())
        QCOMPARE(hit.serialNumber, serial);
    QVERIFY(!hit.serialNumber.isEmpty());
    QVERIFY2(hit.accepted, qPrintable(hit.message));
    QCOMPARE(hit.protocol, QStringLiteral("ModBus"));
    QCOMPARE(last.done, 7);
    QCOMPARE(last.total, 7);
    QCOMPARE(last.leftMs, 0);
}

void TestBusScan::cancelStopsBeforeTheNextProbe()
{
    SimProcess device;
    QVERIFY2(device.start({"--profile", "Q0131", "--com", QString::number(SimCom), "--baud", "19200"}),
             qPrintable(device.errorString()));
    TBusScan scan;
    int probes = 0;
    scan.OnProgress = [&](const TBusScanProgress &p) {
        probes = p.done;
        QVERIFY(p.leftMs > 0);
        if (p.done == 3)
            scan.Cancel();
    };
    QVERIFY(scan.Run(PlanOn(1, 247, {19200, 9600})).isEmpty());
    QCOMPARE(probes, 3);
    QVERIFY(scan.Cancelled());
    // The sensor saw three requests and nothing after them.
    QCOMPARE(device.logLines().size(), 3);
}

void TestBusScan::aMissingPortEndsTheScanWithItsError()
{
    TBusScan scan;
    QVERIFY_THROWS_EXCEPTION(Exception, scan.Run(PlanOn(1, 2)));
}

void TestBusScan::probeWaitsFollowTheLine_data()
{
    QTest::addColumn<int>("bitRate");
    QTest::addColumn<int>("timeoutMs");
    // 8 request and 7 answer characters of 10 bits, and 10 ms for the sensor.
    QTest::newRow("9600") << 9600 << 26;
    QTest::newRow("19200") << 19200 << 18;
    QTest::newRow("115200") << 115200 << 12;
}

void TestBusScan::probeWaitsFollowTheLine()
{
    QFETCH(int, bitRate);
    QFETCH(int, timeoutMs);
    QCOMPARE(TBusScan::ProbeTimeoutMs(bitRate), timeoutMs);
    QVERIFY(TBusScan::UnansweredProbeMs(bitRate) > timeoutMs - 1);
}

PELINOR_TEST_MAIN(TestBusScan)
#include "test_uBusScan.moc"
