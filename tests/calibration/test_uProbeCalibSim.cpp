/*
 * Runs the HYT and Varlo calibration objects against a simulator process with a probe, then reads
 * the simulator's registers back to check what was stored. TFixture connects one session over
 * RS232 to the simulator's port, with both calibrators writing to a shared journal that Connect
 * attaches before connecting. SimWords and SimBlock ask the simulator for raw words directly,
 * apart from the code under test. The audit trail is read from the temporary data folder set in
 * initTestCase. hytFactoryRepair alone works on in-memory images without a simulator.
 */
#include "calibration/uHYTCalib.h"
#include "calibration/uVarloCalibSensor.h"
#include "shell/uAppFolders.h"
#include "shell/uAuditTrail.h"
#include "shell/uValues.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The HYT and Varlo probe calibrations against the virtual sensor carrying
// such a probe: what reaches its memory and what a failed write leaves.

namespace {

constexpr int SimCom = 22;

const QString Saved = QStringLiteral("Calibration value(s) saved.");
const QString Failure = QStringLiteral("Unexpected sensor read/write failure occured!");

// Members are built in declaration order, so session and connection exist before the two
// calibrators constructed from them.
struct TFixture {
    TSession session;
    TQuietConnectionUi ui;
    TScriptedMessages messages;
    TSensorConnection connection{session, ui};
    THYTCalib hyt{session, connection};
    TVarloCalibSensor varlo{session, connection};
    // The calibration report's record of the writes.
    TCalibJournal journal;

    bool Connect()
    {
        // The journal is attached before connecting, so every step written afterwards lands in it.
        hyt.SetJournal(&journal);
        varlo.Journal = &journal;
        session.InterfaceType = InterfaceRS232;
        session.ComPort = SimCom;
        session.BaudRate = 19200;
        session.DeviceAddress = 1;
        return connection.Connect() == TConnectOutcome::Accepted;
    }
};

QList<quint16> SimWords(SimProcess &sim, int reference, int count)
{
    // The first three characters of the simulator's answer are dropped and the rest is split on
    // spaces into hex words; a word that does not parse becomes 0, and a short answer gives fewer
    // words.
    const QString answer = sim.command(QStringLiteral("read %1 %2").arg(reference).arg(count));
    QList<quint16> words;
    for (const QString &hex : answer.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(static_cast<quint16>(hex.toUInt(nullptr, 16)));
    return words;
}

// The probe's block at address as the sensor holds it.
TVarloCalibConstsBuffer SimBlock(SimProcess &sim, int address)
{
    // Words the answer does not supply keep whatever TVarloCalibConstsBuffer(0) starts with, so a
    // short read shows as a mismatch rather than an out-of-range access.
    TVarloCalibConstsBuffer b(0);
    const QList<quint16> words = SimWords(sim, address, Varlo::BlockWords);
    for (int i = 0; i < Varlo::BlockWords && i < words.size(); ++i)
        b.Words[i] = words[i];
    return b;
}

bool StartWithProbe(SimProcess &sim, const QString &probe, const QString &profile = QStringLiteral("Q0029"))
{
    // The probe command is sent only after a successful start; the profile can be overridden, but
    // every caller here keeps the default.
    return sim.start({"--profile", profile, "--com", QString::number(SimCom)}) &&
           sim.commandOk(QStringLiteral("probe ") + probe);
}

} // namespace

class TestProbeCalibSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestEnvironment::MaskSystemPorts();
        // The audit trail lives in the data folder.
        SetAppFolders(program_.path());
    }
    void hytGroupsShown();
    void hytTemperatureOnePointAndRevoke();
    void hytHumidityPointInTenths();
    void hytHumidityPointRefused();
    void hytFactoryRepair_data();
    void hytFactoryRepair();
    void varloOnePoint();
    void varloTemperatureInFahrenheit();
    void varloHalfWrittenBlockIsRepaired();

private:
    // Shared by all tests of one run and removed with the test object;
    // hytTemperatureOnePointAndRevoke therefore counts audit lines before and after a write
    // instead of assuming an empty trail.
    QTemporaryDir program_;
};

void TestProbeCalibSim::hytGroupsShown()
{
    SimProcess sim;
    QVERIFY2(StartWithProbe(sim, QStringLiteral("hyt")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    // ConnectedCalibGroups decides from the connected session alone which groups apply; with an
    // HYT probe only the two HYT groups do.
    const TCalibGroupsShown shown = ConnectedCalibGroups(f.session);
    QVERIFY(shown.HYTTemperature && shown.HYTHumidity);
    QVERIFY(!shown.Temperature && !shown.Humidity && !shown.VarloTemperature);
}

void TestProbeCalibSim::hytTemperatureOnePointAndRevoke()
{
    SimProcess sim;
    QVERIFY2(StartWithProbe(sim, QStringLiteral("hyt")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    // Samples settling at 22.5 with etalon 23.0 give K 1 and Q = 23.0 - 22.5 = 0.5, checked within
    // 1e-5 rather than exactly.
    QVERIFY(sim.commandOk(QStringLiteral("samples 19 float 22.4 22.6 22.5 22.5")));
    QVERIFY(f.hyt.SetTemperatureEtalon(23.0));
    QCOMPARE(f.messages.Texts(), QStringList{Saved});
    const THYTCalib::TTemperature t = f.hyt.Temperature();
    QCOMPARE(t.K, 1.0);
    QVERIFY(std::fabs(t.Q - 0.5) < 1e-5);
    QVERIFY(std::fabs(t.Current - 22.5) < 1e-5);
    QVERIFY(f.hyt.TemperatureOnePointInUse());
    // The line count is taken between the two writes, so only the revoke's line is counted below.
    const qsizetype written = ReadAudit(SerialNumberOf(f.session)).size();
    QVERIFY(f.hyt.RevokeTemperature());
    // Each calibration write leaves its line in the audit trail.
    const QList<TAuditRecord> trail = ReadAudit(SerialNumberOf(f.session));
    QCOMPARE(trail.size(), written + 1);
    QVERIFY(!trail.last().fields.isEmpty());
    // And its step in the report, with the etalon and the probe's reading.
    QCOMPARE(f.journal.steps.size(), 2);
    QCOMPARE(f.journal.steps[0].action, QStringLiteral("HYT temperature one point"));
    QCOMPARE(f.journal.steps[0].references, QStringList{"Reference: 23"});
    QCOMPARE(f.journal.steps[0].readings, QStringList{"Probe temperature: 22.5"});
    QCOMPARE(f.journal.steps[1].action, QStringLiteral("HYT temperature one point revoked"));
    QCOMPARE(f.journal.steps[1].constants, trail.last().fields);
    // The sensor holds 25 / 25 / 1 / 0 at 0x102D, 0x102F, 0x1029, 0x102B.
    const auto simFloat = [&](quint16 reg) {
        const QList<quint16> w = SimWords(sim, reg, 2);
        TSegmentImage image{};
        image[reg - 0x1001] = w.value(0);
        image[reg - 0x1000] = w.value(1);
        return ImageFloat(reg, image);
    };
    QCOMPARE(simFloat(HYTRegister::TempEtalon), 25.0);
    QCOMPARE(simFloat(HYTRegister::TempProbe), 25.0);
    QCOMPARE(simFloat(HYTRegister::TempK), 1.0);
    QCOMPARE(simFloat(HYTRegister::TempQ), 0.0);
    QVERIFY(!f.hyt.TemperatureOnePointInUse());
}

void TestProbeCalibSim::hytHumidityPointInTenths()
{
    SimProcess sim;
    QVERIFY2(StartWithProbe(sim, QStringLiteral("hyt")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    // With 44.96 in the samples the point is kept in tenths: the raw register holds 450 and the
    // point reads back 45.0 as both current and etalon value.
    QVERIFY(sim.commandOk(QStringLiteral("samples 23 float 44.96 44.96 44.96 44.96")));
    QVERIFY(sim.commandOk(QStringLiteral("samples 19 float 23 23 23 23")));
    QVERIFY(f.hyt.SampleHumidity(2, 45.0));
    QCOMPARE(SimWords(sim, CalibRegister::HumidityRaw2, 1), QList<quint16>{450});
    QCOMPARE(f.hyt.HumidityPoint(2).Current, 45.0);
    QCOMPARE(f.hyt.HumidityPoint(2).Etalon, 45.0);
}

void TestProbeCalibSim::hytHumidityPointRefused()
{
    SimProcess sim;
    QVERIFY2(StartWithProbe(sim, QStringLiteral("hyt")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    // A copy of the second image is taken so the refusal can be shown to leave it untouched.
    const TSegmentImage before = f.session.SavedImage2;
    QVERIFY(sim.commandOk(QStringLiteral("samples 23 float 43.04 43.04 43.04 43.04")));
    // Humidity point 1 with etalon 33.0 against samples of 43.04 is refused with the sensor error
    // message.
    QVERIFY(!f.hyt.SampleHumidity(1, 33.0));
    QCOMPARE(f.messages.Texts(), QStringList{QStringLiteral("Sensor error, calibration cannot be carried out!")});
    QCOMPARE(f.session.SavedImage2, before);
}

void TestProbeCalibSim::hytFactoryRepair_data()
{
    // Raw words equal to the whole etalon values 11 and 75, with both point temperatures at 23.0,
    // are recognised in either order and multiplied by ten; a second point at 24.0, or words
    // already at 110 and 750, leave the image as it was.
    QTest::addColumn<double>("temp2");
    QTest::addColumn<quint16>("raw1");
    QTest::addColumn<quint16>("raw2");
    QTest::addColumn<bool>("repaired");
    QTest::newRow("factory data") << 23.0 << quint16(11) << quint16(75) << true;
    QTest::newRow("either order") << 23.0 << quint16(75) << quint16(11) << true;
    QTest::newRow("points at 23 and 24") << 24.0 << quint16(11) << quint16(75) << false;
    QTest::newRow("already tenths") << 23.0 << quint16(110) << quint16(750) << false;
}

void TestProbeCalibSim::hytFactoryRepair()
{
    QFETCH(double, temp2);
    QFETCH(quint16, raw1);
    QFETCH(quint16, raw2);
    QFETCH(bool, repaired);
    using namespace CalibRegister;
    // Both images start zeroed; i1 carries K 1 and Q 0, i2 the two humidity points.
    TSegmentImage i1{};
    TSegmentImage i2{};
    SetImageFloat(HumidityK, i1, 1.0);
    SetImageFloat(HumidityQ, i1, 0.0);
    SetImageFloat(HumidityEtalon1, i2, 11.0);
    SetImageFloat(HumidityEtalon2, i2, 75.0);
    SetImageFloat(HumidityTemp1, i2, 23.0);
    SetImageFloat(HumidityTemp2, i2, temp2);
    SetImageWord(HumidityRaw1, i2, raw1);
    SetImageWord(HumidityRaw2, i2, raw2);
    const TSegmentImage before = i2;
    QCOMPARE(RepairHYTFactoryData(i1, i2), repaired);
    // A refused repair must return false and leave i2 exactly as before.
    if (!repaired) {
        QCOMPARE(i2, before);
        return;
    }
    QCOMPARE(ImageWord(HumidityRaw1, i2), quint16(110));
    QCOMPARE(ImageWord(HumidityRaw2, i2), quint16(750));
}

void TestProbeCalibSim::varloOnePoint()
{
    SimProcess sim;
    QVERIFY2(StartWithProbe(sim, QStringLiteral("varlo")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    const TCalibGroupsShown shown = ConnectedCalibGroups(f.session);
    QVERIFY(shown.VarloTemperature && shown.VarloHumidity && !shown.HYTTemperature);
    // A fresh simulated probe reports status 0 and no custom temperature constants.
    const TVarloCalibResult state = f.varlo.ReadState();
    QCOMPARE(state.Status, quint8(0));
    QVERIFY(!state.TempCustom);
    // One point at etalon 25.0 against 24.6 goes out as three write requests, after which the
    // customer block read straight from the simulator is valid and holds TempQ 0.4.
    const std::optional<TVarloCalibResult> r = f.varlo.Calibrate(Varlo::Temperature, {true, 25.0, 24.6, 0, 0});
    QVERIFY(r);
    QCOMPARE(r->Status, quint8(0));
    QCOMPARE(f.varlo.Writes.size(), 3);
    TVarloCalibConstsBuffer block = SimBlock(sim, Varlo::CustomerAddress);
    QVERIFY(block.IsValid(false));
    QCOMPARE(block.GetConsts().TempQ, 0.4F);
    QCOMPARE(SimWords(sim, Varlo::CommandRegister, 1), QList<quint16>{1});
    QVERIFY(r->TempCustom);
    QVERIFY(f.varlo.ReadState().TempCustom);
    TVarloCalibResult result = *r;
    QVERIFY(!f.varlo.Report(Varlo::Temperature, result));
    QCOMPARE(f.messages.Texts(), QStringList{Saved});
    // The write is in the sensor's audit trail.
    const QList<TAuditRecord> trail = ReadAudit(SerialNumberOf(f.session));
    // The audit line records the one changed constant, Q from 0 to 0.4, and the journal step
    // carries the same fields along with the etalon and the reading.
    QVERIFY(!trail.isEmpty());
    QCOMPARE(trail.last().command, AuditCommand::Calibration);
    QCOMPARE(trail.last().fields, (TAuditFields{{"Varlo temperature Q", "0", "0.4"}}));
    QCOMPARE(trail.last().result.kind, TAuditResult::Kind::Written);
    QCOMPARE(f.journal.steps.size(), 1);
    QCOMPARE(f.journal.steps[0].action, QStringLiteral("Varlo temperature calibration"));
    QCOMPARE(f.journal.steps[0].references, (QStringList{"Reference: 25", "Reading: 24.6"}));
    QCOMPARE(f.journal.steps[0].constants, trail.last().fields);
    QVERIFY(f.journal.pendingAction.isEmpty());
}

void TestProbeCalibSim::varloTemperatureInFahrenheit()
{
    SimProcess sim;
    QVERIFY2(StartWithProbe(sim, QStringLiteral("varlo")), qPrintable(sim.errorString()));
    // Bit 0 of the unit word: the sensor shows °F.
    const quint16 unitWord = SimWords(sim, 0x203F, 1).value(0);
    QVERIFY(sim.commandOk(QStringLiteral("write 0x203F 0x%1").arg(unitWord | 1, 0, 16)));
    TFixture f;
    QVERIFY(f.Connect());
    QCOMPARE(f.varlo.TemperatureUnit(), quint8(UnitType::Fahrenheit));
    // 77 °F against 76.28 °F is 25 °C against 24.6 °C: the probe's Q is 0.4 °C.
    const std::optional<TVarloCalibResult> r = f.varlo.Calibrate(Varlo::Temperature, {true, 77.0, 76.28, 0, 0});
    QVERIFY(r);
    QCOMPARE(r->Status, quint8(0));
    // Compared within a tolerance rather than exactly, since the Fahrenheit inputs are converted
    // before Q is derived.
    QVERIFY(std::fabs(SimBlock(sim, Varlo::CustomerAddress).GetConsts().TempQ - 0.4F) < 1e-5F);
}

void TestProbeCalibSim::varloHalfWrittenBlockIsRepaired()
{
    SimProcess sim;
    QVERIFY2(StartWithProbe(sim, QStringLiteral("varlo")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    // The block is captured before the failing write so the repaired one can be compared with it
    // word for word.
    const TVarloCalibConstsBuffer before = SimBlock(sim, Varlo::CustomerAddress);
    // The first of the three requests goes through, the second fails.
    QVERIFY(sim.commandOk(QStringLiteral("fault failwrite 2")));
    const std::optional<TVarloCalibResult> r = f.varlo.Calibrate(Varlo::Temperature, {true, 25.0, 24.6, 0, 0});
    QVERIFY(r);
    // Status 5 with Repaired set: the write failed, yet the block read back is valid and equal to
    // the one before.
    QCOMPARE(r->Status, quint8(5));
    QVERIFY(r->Repaired);
    TVarloCalibConstsBuffer after = SimBlock(sim, Varlo::CustomerAddress);
    QVERIFY(after.IsValid(false));
    QVERIFY(after.Equals(&before));
    // The probe can be calibrated again.
    const std::optional<TVarloCalibResult> again = f.varlo.RestoreFactory(Varlo::Temperature);
    QVERIFY(again);
    QCOMPARE(again->Status, quint8(0));
}

PELINOR_TEST_MAIN(TestProbeCalibSim)
#include "test_uProbeCalibSim.moc"
