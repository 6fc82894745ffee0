/*
 * Runs TPointCalib against a simulated sensor over a virtual serial port. It checks the sensor's
 * Flash segments, the session's working and saved images, and the request log. Each test starts a
 * SimProcess with a device profile and connects a TFixture. It then queues samples or faults
 * through simulator commands, takes a log mark and makes one calibration call. TrafficSince
 * reduces the log after the mark to writes and pressure reads, so the order of the steps can be
 * compared; scripted message answers drive the Retry and Abort paths.
 */
#include "calibration/uPointCalib.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/SimSession.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <cmath>

// The point calibrations against the virtual sensor: what reaches its
// memory, in which order, and what a failure leaves behind.

namespace {

// Every test passes this port number both to the simulator and to Connect.
constexpr int SimCom = 21;

const QString Saved = QStringLiteral("Calibration value(s) saved.");
const QString Failure = QStringLiteral("Unexpected sensor read/write failure occured!");
const QString Protected = QStringLiteral("Sensor is write-protected! Please close jumper!");

struct TFixture : TSimSession<> {
    // Built on the fixture's session and connection, so its writes go through the same link and
    // images that the tests inspect.
    TPointCalib calib{session, connection};

    bool Connect(quint8 interfaceType, int baud, int address = 1)
    {
        return TSimSession::Connect(interfaceType, SimCom, baud, address);
    }
};

// A Flash segment without its checksum word, which the images leave to the write.
constexpr int DataWords = SegmentWords - 1;

QList<quint16> Segment(SimProcess &sim, int segment)
{
    // Segment n's data is read from n * 0x1000 + 1, so segment 2 starts at 0x2001.
    return sim.readWords(static_cast<quint16>(segment * 0x1000 + 1), DataWords);
}

// Cut to the same word count as Segment so that the two lists compare.
QList<quint16> Words(const TSegmentImage &image) { return QList<quint16>(image.begin(), image.begin() + DataWords); }

// The requests of the log from line mark on, in short: "r0x000e" for a read
// of the pressure, "w0x2000" for a write (with "!" when it was refused);
// other reads (the identity check, read-modify-write) are left out.
QStringList TrafficSince(const SimProcess &sim, int mark)
{
    QStringList out;
    const QStringList log = sim.logLines();
    for (int i = mark; i < log.size(); ++i) {
        const QString fn = log[i].section(QLatin1String("fn="), 1).section(QLatin1Char(' '), 0, 0);
        const QString addr = log[i].section(QLatin1String("addr="), 1).section(QLatin1Char(' '), 0, 0);
        const bool read = fn == QLatin1String("3");
        // Function code 3 marks a read; only reads of 0x000e are kept.
        if (read && addr != QLatin1String("0x000e"))
            continue;
        // A line without answer=ok counts as refused and gets the "!".
        const bool refused = !log[i].contains(QLatin1String("answer=ok"));
        out.append(QLatin1String(read ? "r" : "w") + addr + QLatin1String(refused ? "!" : ""));
    }
    return out;
}

// The current log length; TrafficSince from this index sees only what later calls log.
int LogMark(const SimProcess &sim) { return static_cast<int>(sim.logLines().size()); }

} // namespace

class TestPointCalibSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::MaskSystemPorts(); }
    void temperaturePointWritesAdcAndResistance();
    void errorReadingWritesNothing();
    void writeProtectedRetryThenAbort();
    void secondSegmentFailure_data();
    void secondSegmentFailure();
    void pressureSampleNeutralisesAndRestores();
    void pressureRestoreFailureIsRetried();
    void pressureConstantsInOneWrite();
};

void TestPointCalibSim::temperaturePointWritesAdcAndResistance()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    // 1000 + 1002 + 1004 + 1007 = 4013; the average truncates to 1003.
    QVERIFY(sim.commandOk(QStringLiteral("samples 3 word 1000 1002 1004 1007")));
    QVERIFY(f.calib.SampleTemperature(2, 100.0));
    QCOMPARE(f.messages.Texts(), QStringList{Saved});
    // The sensor's segment 1 matches the saved image, and the working image has been brought in
    // line with it.
    QCOMPARE(Segment(sim, 1), Words(f.session.SavedImage1));
    QCOMPARE(f.session.SegmentImage1, f.session.SavedImage1);
    // The truncated ADC average is stored as a float, next to Pt1000Resistance(100) as the point's
    // resistance.
    QCOMPARE(ImageFloat(CalibRegister::TempAdc2, f.session.SavedImage1), 1003.0);
    QVERIFY(std::fabs(ImageFloat(CalibRegister::TempOhm2, f.session.SavedImage1) - 1385.055) < 0.001);
    // Reading the point back converts the stored resistance to 100 °C again.
    QVERIFY(std::fabs(f.calib.TemperaturePoint(2).Value - 100.0) < 0.001);
}

void TestPointCalibSim::errorReadingWritesNothing()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    const QList<quint16> before = Segment(sim, 2);
    QVERIFY(sim.commandOk(QStringLiteral("samples 4 word 30000 30010 30020 30030")));
    // One of the four samples is an error reading, so the whole sample is refused.
    QVERIFY(sim.commandOk(QStringLiteral("samples 9 float 22.5 error 22.5 22.5")));
    const int mark = LogMark(sim);
    QVERIFY(!f.calib.SampleHumidity(1, 33.0));
    QCOMPARE(f.messages.Texts(), QStringList{Failure});
    // No "w" appears in the traffic: nothing was written, not even a neutralising step.
    QVERIFY(!TrafficSince(sim, mark).join(QLatin1Char(' ')).contains(QLatin1Char('w')));
    QCOMPARE(Segment(sim, 2), before);
    // The working image is left equal to the saved one.
    QCOMPARE(f.session.SegmentImage2, f.session.SavedImage2);
}

void TestPointCalibSim::writeProtectedRetryThenAbort()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    const QList<quint16> before = Segment(sim, 2);
    // Copied before the call, to show that both images end as they began.
    const TSegmentImage image2 = f.session.SegmentImage2;
    // With the jumper open, the simulator refuses writes.
    QVERIFY(sim.commandOk(QStringLiteral("jumper open")));
    // Answers are used in order: Retry for the first dialog and Abort for the second.
    f.messages.Answer(mrRetry);
    f.messages.Answer(mrAbort);
    const int mark = LogMark(sim);
    QVERIFY(!f.calib.SetTemperatureOffset(-0.5));
    QCOMPARE(f.messages.Texts(), (QStringList{Protected, Protected}));
    // The dialog offers Help and defaults to Retry.
    QVERIFY(f.messages.shown[0].buttons & mbHelp);
    QCOMPARE(f.messages.shown[0].defaultResult, int(mrRetry));
    // The first write and the one Retry asked for; nothing after Abort.
    QCOMPARE(TrafficSince(sim, mark), (QStringList{"w0x2000!", "w0x2000!"}));
    QCOMPARE(Segment(sim, 2), before);
    QCOMPARE(f.session.SegmentImage2, image2);
    QCOMPARE(f.session.SavedImage2, image2);
}

void TestPointCalibSim::secondSegmentFailure_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("traffic");
    // Segment 1 goes through, segment 2 fails: Abort writes segment 1 back;
    // Retry writes segment 2 only, segment 1 being in the sensor already.
    QTest::newRow("abort") << int(mrAbort) << QStringList{"w0x1000", "w0x2000!", "w0x1000"};
    QTest::newRow("retry") << int(mrRetry) << QStringList{"w0x1000", "w0x2000!", "w0x2000"};
}

void TestPointCalibSim::secondSegmentFailure()
{
    QFETCH(int, answer);
    QFETCH(QStringList, traffic);
    SimProcess sim;
    // This profile runs in the etalon humidity mode checked below.
    QVERIFY2(sim.start({"--profile", "Q0113", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    QCOMPARE(int(f.calib.HumidityMode()), int(THumidityOnePoint::Etalon));
    const QList<quint16> before1 = Segment(sim, 1);
    const QList<quint16> before2 = Segment(sim, 2);
    const auto q = static_cast<float>(ImageFloat(CalibRegister::HumidityQ, f.session.SavedImage1));
    // The second write fails, as the rows' traffic shows.
    QVERIFY(sim.commandOk(QStringLiteral("fault failwrite 2")));
    f.messages.Answer(answer);
    const int mark = LogMark(sim);
    const bool written = f.calib.SetHumidityEtalon(50.0, 48.0, 25.0);
    // Only the Retry row ends with the write done.
    QCOMPARE(written, answer == mrRetry);
    QCOMPARE(TrafficSince(sim, mark), traffic);
    QCOMPARE(f.messages.shown[0].text, Failure);
    QCOMPARE(f.messages.shown[0].buttons, TMsgDlgButtons(mbAbort | mbRetry));
    // In both rows the sensor and the saved images agree.
    QCOMPARE(Segment(sim, 1), Words(f.session.SavedImage1));
    QCOMPARE(Segment(sim, 2), Words(f.session.SavedImage2));
    if (answer == mrAbort) {
        QCOMPARE(Segment(sim, 1), before1);
        QCOMPARE(Segment(sim, 2), before2);
    } else {
        // On Retry the marker word holds 500.
        QCOMPARE(ImageWord(CalibRegister::HumidityMarkerKeypad, f.session.SavedImage2), quint16(500));
        // Q corrected once, not again on the Retry.
        QCOMPARE(float(ImageFloat(CalibRegister::HumidityQ, f.session.SavedImage1)),
                 HumidityOnePointQ(50.0, 48.0, 25.0, q));
        QVERIFY(f.calib.HumidityOnePointInUse());
    }
}

void TestPointCalibSim::pressureSampleNeutralisesAndRestores()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    const QList<quint16> before = Segment(sim, 2);
    // These four pressure samples average to 1001.5.
    QVERIFY(sim.commandOk(QStringLiteral("samples 15 float 1000 1001 1002 1003")));
    const int mark = LogMark(sim);
    QVERIFY(f.calib.SamplePressure(2, 1005.0));
    QCOMPARE(f.messages.Texts(), QStringList{Saved});
    // Neutralise K, Q, the altitude and the filter; sample; restore them; store the point.
    const QStringList expected{"w0x2000", "w0x2000", "w0x2000", "w0x2000", "r0x000e", "r0x000e", "r0x000e",
                               "r0x000e", "w0x2000", "w0x2000", "w0x2000", "w0x2000", "w0x2000"};
    QCOMPARE(TrafficSince(sim, mark), expected);
    QList<quint16> after = Segment(sim, 2);
    QCOMPARE(after, Words(f.session.SavedImage2));
    // (1000 + 1001 + 1002 + 1003) / 4 = 1001.5 is stored as measured point 2, with the etalon 1005
    // next to it.
    QCOMPARE(ImageFloat(CalibRegister::PressureMeasured2, f.session.SavedImage2), 1001.5);
    QCOMPARE(ImageFloat(CalibRegister::PressureEtalon2, f.session.SavedImage2), 1005.0);
    // Everything else, the originals of K, Q, altitude and filter included, is as before.
    for (const quint16 reg : {CalibRegister::PressureMeasured2, CalibRegister::PressureEtalon2}) {
        for (int i = 0; i < 2; ++i)
            after[reg - 0x2001 + i] = before[reg - 0x2001 + i];
    }
    QCOMPARE(after, before);
}

void TestPointCalibSim::pressureRestoreFailureIsRetried()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    QVERIFY(sim.commandOk(QStringLiteral("samples 15 float 1000 1001 1002 1003")));
    // These four words are read before sampling neutralises them.
    const QList<quint16> kq = sim.readWords(CalibRegister::PressureK, 4);
    // The fifth write is the first restore.
    QVERIFY(sim.commandOk(QStringLiteral("fault failwrite 5")));
    f.messages.Answer(mrRetry);
    QVERIFY(f.calib.SamplePressure(1, 1005.0));
    // The failed restore is reported, and after the Retry the point is saved.
    QCOMPARE(f.messages.Texts(), (QStringList{Failure, Saved}));
    // After the retried restore, the K and Q words hold their originals again.
    QCOMPARE(sim.readWords(CalibRegister::PressureK, 4), kq);

    // Abort: the failure is reported, no "saved", the point is not stored.
    TScriptedMessages messages;
    // Copied to show that an aborted sample stores nothing.
    const TSegmentImage image2 = f.session.SavedImage2;
    // 990 differs from the first run's samples, so a stored point would change the image.
    QVERIFY(sim.commandOk(QStringLiteral("samples 15 float 990 990 990 990")));
    QVERIFY(sim.commandOk(QStringLiteral("fault failwrite 5")));
    // The answer is queued on the new messages object.
    messages.Answer(mrAbort);
    QVERIFY(!f.calib.SamplePressure(2, 995.0));
    QCOMPARE(messages.Texts(), QStringList{Failure});
    QCOMPARE(f.session.SavedImage2, image2);
}

void TestPointCalibSim::pressureConstantsInOneWrite()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    using namespace CalibRegister;
    // The points are set in the working image and copied to the saved one, so that only the
    // computed constants differ when they are saved.
    SetImageFloat(PressureMeasured1, f.session.SegmentImage2, 990);
    SetImageFloat(PressureMeasured2, f.session.SegmentImage2, 1010);
    SetImageFloat(PressureEtalon1, f.session.SegmentImage2, 1000);
    SetImageFloat(PressureEtalon2, f.session.SegmentImage2, 1022);
    f.session.SavedImage2 = f.session.SegmentImage2;
    const int mark = LogMark(sim);
    QVERIFY(f.calib.SavePressureConstants());
    // The constants go out in a single write to segment 2.
    QCOMPARE(TrafficSince(sim, mark), QStringList{"w0x2000"});
    const QList<quint16> seg2 = Segment(sim, 2);
    TSegmentImage image{};
    // Copying the readback into an image lets ImageFloat decode the stored floats.
    std::copy(seg2.begin(), seg2.end(), image.begin());
    QVERIFY(std::fabs(ImageFloat(PressureK, image) - 1.1) < 1e-6);
    // As a float, Q near -89 is held only to 1e-3, which is looser than the tolerance for K.
    QVERIFY(std::fabs(ImageFloat(PressureQ, image) + 89) < 1e-3);

    // Equal measured points: refused, nothing written.
    SetImageFloat(PressureMeasured2, f.session.SegmentImage2, 990);
    f.session.SavedImage2 = f.session.SegmentImage2;
    // Cleared so that only the refusal message is compared.
    f.messages.Clear();
    QVERIFY(!f.calib.SavePressureConstants());
    // Equal measured points give no slope, so nothing is written.
    QCOMPARE(f.messages.Texts(), QStringList{"Computed value(s) out of range!"});
}

PELINOR_TEST_MAIN(TestPointCalibSim)
#include "test_uPointCalibSim.moc"
