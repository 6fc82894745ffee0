/*
 * Drives the CO2 module's calibration against a simulated sensor process and checks the module's
 * registers afterwards. Each test starts a SimProcess with a profile and a co2module command on a
 * fixed COM number, then connects a TFixture over the same port. The fixture's TCO2CalibSensor
 * works through the fixture's session, so Calibrate, RestoreFactory and CalibrateKind3 reach the
 * simulator. Each test then reads the results straight from the simulator with readWords, or
 * counts the write requests in its log. The texts the code shows are collected by the fixture's
 * messages so each test can compare them.
 */
#include "calibration/uCO2CalibSensor.h"
#include "shell/uConnection.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/SimSession.h"
#include "support/TestEnvironment.h"

#include <QTest>

// The CO2 module's calibration against the virtual sensor's module: what
// reaches its registers and what a failure leaves there.

namespace {

// Both the simulator's --com argument and TFixture::Connect use this number, so the two ends meet
// on one port.
constexpr int SimCom = 22;

// Expected texts of the shown messages; they are compared word for word with what the calibration
// code shows.
const QString Saved = QStringLiteral("Calibration value(s) saved.");
const QString Failure = QStringLiteral("Unexpected sensor read/write failure occured!");
const QString OutOfRange = QStringLiteral("Computed value(s) out of range!");

using Words = QList<quint16>;

// co2 is built from the session of the TSimSession base, which is constructed before any member,
// so the sensor gets an existing session.
struct TFixture : TSimSession<> {
    TCO2CalibSensor co2{session};

    bool Connect(quint8 interfaceType, int baud) { return TSimSession::Connect(interfaceType, SimCom, baud); }
};

// Counts simulator log lines that carry function code 6 or 16, the register writes; the trailing
// space keeps fn=6 from matching a longer code such as fn=60, and a line counts once at most.
int Writes(const SimProcess &sim)
{
    int n = 0;
    for (const QString &line : sim.logLines())
        n += line.contains(QLatin1String("fn=6 ")) || line.contains(QLatin1String("fn=16 ")) ? 1 : 0;
    return n;
}

// A temperature and CO2 transmitter whose kind needs no status word (kind 1),
// or one whose firmware reads it from register 7 (5000 ppm range).
bool Start(SimProcess &sim, const char *profile, const QString &module)
{
    // Succeeds only if the process starts and then accepts the module command; the && skips the
    // command when the start fails.
    return sim.start({"--profile", profile, "--com", QString::number(SimCom)}) && sim.commandOk(module);
}

} // namespace

class TestCO2CalibSensorSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::MaskSystemPorts(); }
    void kind1CustomerCalibration();
    void kind1FailureWritesTheOldConstantsBack();
    void kind2BlockWithItsCrc();
    void gainZeroWritesNothing();
    void kind0MakesNoWrites();
    void kind3FactoryRestore();
};

void TestCO2CalibSensorSim::kind1CustomerCalibration()
{
    SimProcess sim;
    QVERIFY2(Start(sim, "Q0073", "co2module 1"), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    QCOMPARE(f.co2.CalibKind(), std::optional<int>(1));
    // Arguments are kind 1, current reading 500, etalon 550 and the date; the constants below
    // match the kind-1 row of the pure calibrator test with the same numbers.
    QVERIFY(f.co2.Calibrate(1, 500, 550, QDate(2026, 12, 13)));
    QCOMPARE(f.messages.Texts(), QStringList{Saved});
    // Offset 67, G 31676 (0x7BBC), low 500 (0x01F4), high 2000 (0x07D0), byte by byte; the date.
    QCOMPARE(sim.readWords(0x4559, 8), (Words{67, 0, 0xBC, 0x7B, 0xF4, 0x01, 0xD0, 0x07}));
    // Date words are year minus 2000, month and day: 2026-12-13 gives 26, 12, 13.
    QCOMPARE(sim.readWords(0x458D, 3), (Words{26, 12, 13}));
}

void TestCO2CalibSensorSim::kind1FailureWritesTheOldConstantsBack()
{
    SimProcess sim;
    QVERIFY2(Start(sim, "Q0073", "co2module 1"), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    // Snapshots taken after Connect and before the fault, so they hold what the module had before
    // the calibration.
    const Words consts = sim.readWords(0x4559, 8);
    const Words date = sim.readWords(0x458D, 3);
    // Three constants go in, the fourth is refused.
    QVERIFY(sim.commandOk(QStringLiteral("fault failwrite 4")));
    // Calibrate fails at the fourth write, yet the comparisons below expect the first three
    // constants back at their old values.
    QVERIFY(!f.co2.Calibrate(1, 500, 550, QDate(2026, 12, 13)));
    QCOMPARE(f.messages.Texts(), QStringList{Failure});
    QCOMPARE(sim.readWords(0x4559, 8), consts);
    QCOMPARE(sim.readWords(0x458D, 3), date);
}

void TestCO2CalibSensorSim::kind2BlockWithItsCrc()
{
    SimProcess sim;
    QVERIFY2(Start(sim, "Q0075", "co2module 2 5000"), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 57600));
    QCOMPARE(f.co2.RangePpm(), 5000);
    QCOMPARE(f.co2.CalibKind(), std::optional<int>(2));
    // 3000 ppm is above half the range: the lower anchor stays;
    // Gain' = (0 - 3100) / (0 - 3000), G = 33860, Offset' 0, high 3000.
    QVERIFY(f.co2.Calibrate(2, 3000, 3100, QDate(2026, 12, 13)));
    QCOMPARE(f.messages.Texts(), QStringList{Saved});
    // The module took the block: its CRC was right.
    QCOMPARE(sim.readWords(0x4505, 4), (Words{0, 33860, 0, 3000}));
    // Cleared so the next comparison sees only the restore's message.
    f.messages.Clear();
    QVERIFY(f.co2.RestoreFactory());
    // Factory block for the 5000-ppm range: offset 0, gain 32768 (Gain' 1.0), low 0, high 5000;
    // the fifth word is compared with whatever the simulator holds at 0x4509, not a fixed CRC.
    QCOMPARE(sim.readWords(0x4505, 5), (Words{0, 32768, 0, 5000, sim.readWords(0x4509, 1).value(0)}));
    QCOMPARE(f.messages.Texts(), QStringList{Saved});
}

void TestCO2CalibSensorSim::gainZeroWritesNothing()
{
    SimProcess sim;
    QVERIFY2(Start(sim, "Q0075", "co2module 2 5000"), qPrintable(sim.errorString()));
    // The gain word of the kind-2 block at 0x4505 is zeroed before connecting, so the calibrator
    // starts from device constants it must refuse.
    QVERIFY(sim.commandOk(QStringLiteral("write 0x4506 0")));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 57600));
    // Counted after Connect so writes made while connecting don't affect the comparison.
    const int writes = Writes(sim);
    QVERIFY(!f.co2.Calibrate(2, 600, 650, QDate(2026, 12, 13)));
    QCOMPARE(f.messages.Texts(), QStringList{OutOfRange});
    QCOMPARE(Writes(sim), writes);
}

void TestCO2CalibSensorSim::kind0MakesNoWrites()
{
    SimProcess sim;
    QVERIFY2(Start(sim, "Q0075", "co2module 0"), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 57600));
    const int writes = Writes(sim);
    QCOMPARE(f.co2.CalibKind(), std::optional<int>(0));
    // Kind 0 has nothing to restore: false, no message, and the write count stays the same.
    QVERIFY(!f.co2.RestoreFactory());
    QCOMPARE(Writes(sim), writes);
    QCOMPARE(f.messages.Texts(), QStringList{});
}

void TestCO2CalibSensorSim::kind3FactoryRestore()
{
    SimProcess sim;
    QVERIFY2(Start(sim, "Q0075", "co2module 3"), qPrintable(sim.errorString()));
    // Filter 9 and offset 0xFFE0 (-32 as a signed word) are set before connecting so ReadFilter
    // and the restore start from non-factory values.
    QVERIFY(sim.commandOk(QStringLiteral("write 0x4503 9")));
    QVERIFY(sim.commandOk(QStringLiteral("write 0x4504 0xFFE0")));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 57600));
    QCOMPARE(f.co2.CalibKind(), std::optional<int>(3));
    QCOMPARE(f.co2.ReadFilter(), std::optional<int>(9));
    QVERIFY(f.co2.RestoreFactory());
    // Factory kind-3 constants: filter 4, offset 0.
    QCOMPARE(sim.readWords(0x4503, 2), (Words{4, 0}));
    // The offset is etalon minus current, 580 - 600 = -20, stored as a signed word after the new
    // filter 12.
    QVERIFY(f.co2.CalibrateKind3(600, 580, 12));
    QCOMPARE(sim.readWords(0x4503, 2), (Words{12, quint16(-20)}));
}

PELINOR_TEST_MAIN(TestCO2CalibSensorSim)
#include "test_uCO2CalibSensorSim.moc"
