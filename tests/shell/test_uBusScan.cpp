/*
 * Tests TBusScan against a simulated sensor process on COM port 9. A plan names the port, the baud
 * rates, an inclusive address range and the protocols. Run probes each combination, calls OnFound
 * for each sensor it finds and OnProgress as probes complete, and returns the hits. The tests also
 * check the static address lists, the probe counts, the text for the time left, and the probe
 * timeouts worked out from the bit rate.
 */
#include "shell/uBusScan.h"
#include "shell/uErrors.h"

#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QTest>

// Lets TScanProtocol serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(TScanProtocol)

namespace {

// The port that both the simulator and every plan use.
constexpr int SimCom = 9;

// Builds a plan for a single rate, 19200, unless other rates are given. from and to are both
// probed, so the range 9 to 15 is 7 probes.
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
    void findsEachProtocolAtItsRateAndAddress_data();
    void findsEachProtocolAtItsRateAndAddress();
    void addressesOfEachProtocol();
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
    // No exact serial is expected for this profile, so the test only requires that one is
    // reported.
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
    // The range runs three addresses either side of the sensor, 7 addresses in all. Only one of
    // them may answer.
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
    // At one rate with the default protocol, progress ends at 7 of 7 probes with no time left.
    QCOMPARE(last.done, 7);
    QCOMPARE(last.total, 7);
    QCOMPARE(last.leftMs, 0);
}

void TestBusScan::findsEachProtocolAtItsRateAndAddress_data()
{
    QTest::addColumn<QStringList>("sim");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("named");
    const QStringList q0030{"--profile", "Q0030"};
    QTest::newRow("ADAM at 30") << q0030 + QStringList{"--protocol", "adam", "--address", "30"} << "adam"
                                << "30"
                                << "Adam without CRC";
    QTest::newRow("ADAM with checksums at 7")
        << q0030 + QStringList{"--protocol", "adam-crc", "--address", "7"} << "adam"
        << "7"
        << "Adam with CRC";
    QTest::newRow("Arion at 5") << q0030 + QStringList{"--protocol", "arion", "--address", "5"} << "arion"
                                << "5"
                                << "Amit Arion";
    QTest::newRow("Poseidon at B") << q0030 + QStringList{"--protocol", "poseidon", "--address", "B"} << "poseidon"
                                   << "B"
                                   << "HWg Poseidon";
}

void TestBusScan::findsEachProtocolAtItsRateAndAddress()
{
    QFETCH(QStringList, sim);
    QFETCH(QString, protocol);
    QFETCH(QString, address);
    QFETCH(QString, named);
    SimProcess device;
    // The simulator runs at 9600 and, with "--strict-baud", answers at no other rate. So the hit
    // at 9600 also shows that the probes at 19200 went unanswered.
    QVERIFY2(device.start(sim + QStringList{"--com", QString::number(SimCom), "--baud", "9600", "--strict-baud"}),
             qPrintable(device.errorString()));
    // Every protocol at two rates: the sensor answers only in its own
    // protocol at its own rate, and a Poseidon sensor's other letters are
    // not taken for more sensors.
    const bool letter = protocol == QLatin1String("poseidon");
    // Letter addresses have no number, so the range starts at 0. Numbered sensors are scanned two
    // addresses either side: for address 30 that is 28 to 32, and for address 5 it is 3 to 7.
    const int number = letter ? 0 : address.toInt();
    TBusScanPlan plan = PlanOn(std::max(0, number - 2), number + 2, {19200, 9600});
    plan.protocols = ScanProtocols::All();
    TBusScan scan;
    TBusScanProgress last;
    scan.OnProgress = [&](const TBusScanProgress &p) { last = p; };
    const QList<TBusScanHit> hits = scan.Run(plan);
    // Every combination in the plan was probed; none was skipped.
    QCOMPARE(last.done, plan.ProbeCount());
    QStringList seen;
    // Describes every hit for the failure message, so an extra hit shows which protocol, address
    // and rate produced it.
    for (const TBusScanHit &h : hits)
        seen.append(QStringLiteral("%1 %2 at %3 %4: %5 %6")
                        .arg(ScanProtocols::Word(h.probed), h.AddressText())
                        .arg(h.baudRate)
                        .arg(h.protocol, h.type, h.message));
    QVERIFY2(hits.size() == 1, qPrintable(seen.join(QStringLiteral("; "))));
    const TBusScanHit &hit = hits.first();
    QCOMPARE(ScanProtocols::Word(hit.probed), protocol);
    QCOMPARE(hit.baudRate, 9600);
    QCOMPARE(hit.AddressText(), address);
    QCOMPARE(hit.letter, letter);
    QVERIFY2(hit.accepted, qPrintable(hit.message));
    QCOMPARE(hit.protocol, named);
    QCOMPARE(hit.type, QStringLiteral("Q0030"));
    // These protocols do not tell the serial number.
    QCOMPARE(hit.serialNumber, QString());
    // Its settings reach it again.
    const TCommSettings settings = hit.Settings(SimCom);
    QCOMPARE(settings.CharAddress, letter);
    QCOMPARE(settings.BaudRate, 9600);
    QCOMPARE(settings.InterfaceType, icRS485);
}

void TestBusScan::addressesOfEachProtocol()
{
    // Only the counts and ends checked here are fixed: 247 Modbus addresses, 256 numbered
    // addresses starting at 0 for the second protocol, the number 63 as the last address of the
    // third, and 25 letters without 'T' for the letter-addressed one.
    QCOMPARE(ScanProtocols::Addresses(TScanProtocol::Modbus).size(), 247);
    QCOMPARE(ScanProtocols::Addresses(TScanProtocol::Adam).first(), 0);
    QCOMPARE(ScanProtocols::Addresses(TScanProtocol::Adam).size(), 256);
    QCOMPARE(ScanProtocols::Addresses(TScanProtocol::Arion).last(), 63);
    const QList<int> letters = ScanProtocols::Addresses(TScanProtocol::Poseidon);
    QCOMPARE(letters.size(), 25);
    QVERIFY(!letters.contains('T'));
    TBusScanPlan plan = PlanOn(60, 70, {9600, 19200});
    plan.protocols = ScanProtocols::All();
    // Modbus and ADAM 11 addresses each, Arion 60-63, every letter.
    QCOMPARE(plan.ProbeCount(), 2 * (11 + 11 + 4 + 25));
    // Under a second gives its own wording. 12 400 ms is shown as 12 s, and 65 000 ms as minutes
    // with seconds in two digits.
    QCOMPARE(TimeLeftText(400), QStringLiteral("less than a second left"));
    QCOMPARE(TimeLeftText(12'400), QStringLiteral("12 s left"));
    QCOMPARE(TimeLeftText(65'000), QStringLiteral("1 min 05 s left"));
}

void TestBusScan::cancelStopsBeforeTheNextProbe()
{
    SimProcess device;
    QVERIFY2(device.start({"--profile", "Q0131", "--com", QString::number(SimCom), "--baud", "19200"}),
             qPrintable(device.errorString()));
    TBusScan scan;
    int probes = 0;
    // Progress reports time left after each probe until the end. Cancelling inside the callback
    // after the third probe must stop Run before the fourth.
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
    // No simulator is listening on the port this time, so Run must throw rather than return an
    // empty list.
    QVERIFY_THROWS_EXCEPTION(Exception, scan.Run(PlanOn(1, 2)));
}

void TestBusScan::probeWaitsFollowTheLine_data()
{
    QTest::addColumn<int>("bitRate");
    QTest::addColumn<TScanProtocol>("protocol");
    // Each expected timeout is the bits of the request and the answer at the bit rate plus 10 ms
    // for the sensor, rounded up. For Modbus at 9600 that is 15 characters of 10 bits, 150 bits or
    // 15.6 ms, plus 10 ms is 25.6, giving 26.
    QTest::addColumn<int>("timeoutMs");
    // Modbus: 8 request and 7 answer characters of 10 bits, and 10 ms for
    // the sensor.
    QTest::newRow("9600") << 9600 << TScanProtocol::Modbus << 26;
    QTest::newRow("19200") << 19200 << TScanProtocol::Modbus << 18;
    QTest::newRow("115200") << 115200 << TScanProtocol::Modbus << 12;
    // ADAM: "$AA2" with checksum and CR, 12 answer characters.
    QTest::newRow("ADAM 9600") << 9600 << TScanProtocol::Adam << 30;
    // Arion: 6 and 4 characters of 11 bits (even parity).
    QTest::newRow("Arion 9600") << 9600 << TScanProtocol::Arion << 22;
    // Poseidon: "TAI" and a 13-character identification.
    QTest::newRow("Poseidon 9600") << 9600 << TScanProtocol::Poseidon << 27;
}

void TestBusScan::probeWaitsFollowTheLine()
{
    QFETCH(int, bitRate);
    QFETCH(TScanProtocol, protocol);
    QFETCH(int, timeoutMs);
    QCOMPARE(TBusScan::ProbeTimeoutMs(bitRate, protocol), timeoutMs);
    // The time allowed for a probe that gets no answer is never shorter than the probe timeout.
    QVERIFY(TBusScan::UnansweredProbeMs(bitRate, protocol) > timeoutMs - 1);
}

PELINOR_TEST_MAIN(TestBusScan)
#include "test_uBusScan.moc"
