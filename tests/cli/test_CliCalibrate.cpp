/*
 * Runs the pelinor-cli calibrate command against a SimProcess virtual sensor and checks both the
 * tool's output and the registers the sensor holds afterwards. Each test starts its own sim with a
 * device profile, sometimes primes it with sim console commands (probe type, samples, jumper, CO2
 * module), then calls RunCli with connection options. It reads words back through Word and
 * compares them with values worked out by hand. Exit code 2 marks argument errors, 7 the refusals
 * below that involve a sensor, and 0 success.
 */
#include "support/CliRun.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// pelinor-cli calibrate against the virtual sensor: the one-point offsets and
// their revocation, the CO2 etalon, the backup answer and the refusals.

namespace {

// The sim is started with --com 24 and the CLI is pointed at COM24, so this one number must change
// on both sides together.
constexpr int SimCom = 24;

// Cable interface, 9600 baud, address 1; appended to the usage rows as well, so those rows differ
// only in their calibrate arguments.
QStringList Cable()
{
    return {"--interface", "cable", "--port", QStringLiteral("COM%1").arg(SimCom), "--baud", "9600", "--address", "1"};
}

// Sends "read <reference>" to the sim console and parses what follows the three-character prefix
// as hex, so an answer such as "ok 00FB" yields 0x00FB; an answer that does not parse gives 0.
quint16 Word(SimProcess &sim, const QString &reference)
{
    return static_cast<quint16>(sim.command(QStringLiteral("read ") + reference).mid(3).toUInt(nullptr, 16));
}

} // namespace

class TestCliCalibrate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::MaskSystemPorts(); }
    void usage_data();
    void usage();
    void temperatureOffsetAndRevoke();
    void writeProtectedGivesUp();
    void co2Etalon();
    void varloOnePointAndFactory();
    void hytRevokeTemperature();
    void reportHoldsWhatWasWritten();
    void probeParametersByRomCode();
};

// Each row is a calibrate command line that must be rejected as usage: missing backup answer,
// missing offset or etalon, an unknown revoke quantity, a non-numeric offset, and probe forms
// whose ROM code, quantity, change or points are absent, short or in conflict.
void TestCliCalibrate::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no backup answer") << QStringList{"calibrate", "temperature", "--offset", "1"};
    QTest::newRow("no offset") << QStringList{"calibrate", "humidity", "--no-backup"};
    QTest::newRow("no etalon") << QStringList{"calibrate", "co2", "--backup"};
    QTest::newRow("revoke what") << QStringList{"calibrate", "revoke", "pressure", "--no-backup"};
    QTest::newRow("offset not a number") << QStringList{"calibrate", "temperature", "--offset", "warm", "--no-backup"};
    QTest::newRow("probe without ROM code") << QStringList{"calibrate", "probe", "--disable"};
    // The ROM codes accepted further down have 16 hex digits; this one has 8.
    QTest::newRow("probe ROM code short") << QStringList{"calibrate", "probe", "28AABBCC"};
    QTest::newRow("probe quantity without change") << QStringList{"calibrate", "probe", "28AABBCCDDEEFF01", "humidity"};
    QTest::newRow("probe change without quantity")
        << QStringList{"calibrate", "probe", "28AABBCCDDEEFF01", "--disable"};
    QTest::newRow("probe points not four")
        << QStringList{"calibrate", "probe", "28AABBCCDDEEFF01", "humidity", "--points", "1,2,3"};
    QTest::newRow("probe offset and points")
        << QStringList{"calibrate", "probe", "28AABBCCDDEEFF01", "humidity", "--points", "1,2,3,4", "--offset", "1"};
}

void TestCliCalibrate::usage()
{
    QFETCH(QStringList, arguments);
    // No sim is started here, so exit code 2 has to come from argument checking alone.
    const TCliRun run = RunCli(arguments + Cable());
    QCOMPARE(run.exitCode, 2);
}

void TestCliCalibrate::temperatureOffsetAndRevoke()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0113", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // The high byte is captured first so the test can check that the offset write leaves it
    // untouched.
    const quint16 before = Word(sim, "0x2006");
    const TCliRun run = RunCli(QStringList{"calibrate", "temperature", "--offset", "-0.5", "--no-backup"} + Cable());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // -0.5 lands in the low byte as 0xFB, which read as a signed byte is -5, so the offset is held
    // in tenths; the high byte stays as before.
    QCOMPARE(Word(sim, "0x2006"), quint16((before & 0xFF00) | 0xFB));
    QVERIFY2(run.out.contains("written 0x2006 "), run.out.constData());
    QVERIFY(run.out.contains("Calibration value(s) saved."));

    // With --backup the tool prints a backup line first, hence the output starting with "backup ".
    const TCliRun revoke = RunCli(QStringList{"calibrate", "revoke", "temperature", "--backup"} + Cable());
    QVERIFY2(revoke.exitCode == 0, revoke.err.constData());
    QVERIFY(revoke.out.startsWith("backup "));
    QVERIFY(revoke.out.contains("One point calibration was revoked."));
    // Revoking zeroes the low byte and again keeps the high byte.
    QCOMPARE(Word(sim, "0x2006"), quint16(before & 0xFF00));
}

void TestCliCalibrate::writeProtectedGivesUp()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0113", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // With the jumper open the sensor refuses writes; 64 words from 0x2001 are captured to prove
    // the refused run changed none of them.
    QVERIFY(sim.commandOk("jumper open"));
    const QString memory = sim.command("read 0x2001 64");
    const TCliRun run = RunCli(QStringList{"calibrate", "humidity", "--offset", "1.5", "--no-backup"} + Cable());
    // No one is there to close the jumper: the tool gives up at once.
    QCOMPARE(run.exitCode, 7);
    QVERIFY2(run.err.contains("write-protected"), run.err.constData());
    QCOMPARE(sim.command("read 0x2001 64"), memory);
}

void TestCliCalibrate::co2Etalon()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0075", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // A CO2 module of calibration kind 2 whose upper anchor is 5000 ppm, and a current reading of
    // 500 ppm served at register 0x55.
    QVERIFY(sim.commandOk("co2module 2 5000"));
    QVERIFY(sim.commandOk("samples 0x55 word 500"));
    // This profile is reached over rs232 at 57600 baud and without --address, so Cable() is not
    // used.
    const TCliRun run = RunCli(QStringList{"calibrate", "co2", "--etalon", "550", "--no-backup", "--interface", "rs232",
                                           "--port", QStringLiteral("COM%1").arg(SimCom), "--baud", "57600"});
    QVERIFY2(run.exitCode == 0, (run.out + run.err).constData());
    QVERIFY(run.out.contains("CO2 calibration kind 2"));
    QVERIFY(run.out.contains("current 500 ppm, etalon 550 ppm"));
    // Upper anchor kept: Gain' = 4450 / 4500 (G 32404), Offset' = 55.6; the block with its CRC.
    QCOMPARE(run.out.count("written "), 5);
    // Worked through: Gain' = (5000 - 550) / (5000 - 500) = 0.98889, times 32768 is 32403.9,
    // stored as 32404; Offset' = 550 - 500 * 0.98889 = 55.56, stored as 56; 0x4507 is expected to
    // hold 500, the current reading.
    QCOMPARE(Word(sim, "0x4505"), quint16(56));
    QCOMPARE(Word(sim, "0x4506"), quint16(32404));
    QCOMPARE(Word(sim, "0x4507"), quint16(500));
}

void TestCliCalibrate::varloOnePointAndFactory()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0113", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // After switching the sim's probe to Varlo, the 10 words at 18001 are captured as the factory
    // state to compare against later.
    QVERIFY(sim.commandOk("probe varlo"));
    const QString factoryBlock = sim.command("read 18001 10");
    // Four readings of 24.6 at register 9; with an etalon of 25 the one-point line is K 1 and Q =
    // 25 - 24.6 = 0.4, as the output check below expects.
    QVERIFY(sim.commandOk("samples 9 float 24.6 24.6 24.6 24.6"));
    const TCliRun run = RunCli(QStringList{"calibrate", "temperature", "--etalon", "25", "--no-backup"} + Cable());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(run.out.contains("written 18001 "), run.out.constData());
    QVERIFY2(run.out.contains("written 18009 "), run.out.constData());
    QVERIFY2(run.out.contains("written 18019 "), run.out.constData());
    QVERIFY2(run.out.contains("K 1, Q 0.4"), run.out.constData());
    QVERIFY(sim.command("read 18001 10") != factoryBlock);

    // The factory restore must put back the captured block word for word, not just undo the
    // one-point change.
    const TCliRun restore = RunCli(QStringList{"calibrate", "factory", "temperature", "--no-backup"} + Cable());
    QVERIFY2(restore.exitCode == 0, restore.err.constData());
    QVERIFY(restore.out.contains("Calibration value(s) saved."));
    QCOMPARE(sim.command("read 18001 10"), factoryBlock);
}

void TestCliCalibrate::hytRevokeTemperature()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0113", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk("probe hyt"));
    // A Varlo-only calibration is none of an HYT probe's.
    const TCliRun factory = RunCli(QStringList{"calibrate", "factory", "humidity", "--no-backup"} + Cable());
    QCOMPARE(factory.exitCode, 7);
    // On an HYT probe the revoke goes through float words rather than the offset byte used by
    // Q0113 alone; afterwards the two floats at 0x102D and 0x102F must read equal.
    const TCliRun run = RunCli(QStringList{"calibrate", "revoke", "temperature", "--no-backup"} + Cable());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.contains("One point calibration was revoked."));
    // K 1.0 in the sensor's float words at 0x1029.
    QCOMPARE(sim.command("read 0x102D 2"), sim.command("read 0x102F 2"));
}

// The report of a calibration holds what the sensor received, and renders.
void TestCliCalibrate::reportHoldsWhatWasWritten()
{
    // Both poppler tools must be on PATH; without them the test is skipped instead of failing.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        QSKIP("poppler-utils (pdftotext, pdftoppm) are not installed");
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0113", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.pdf"));
    const TCliRun run = RunCli(
        QStringList{"calibrate", "temperature", "--offset", "-0.5", "--no-backup", "--report", report} + Cable());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The word the sensor actually holds, as 0x plus four zero-padded hex digits (a word of 251
    // gives "0x00fb"); it is matched against the PDF text case-insensitively.
    const QString received = QStringLiteral("0x%1").arg(Word(sim, "0x2006"), 4, 16, QLatin1Char('0')).toUpper();

    QProcess text;
    // -layout keeps the page's columns together and "-" sends the text to stdout.
    text.start(pdftotext, {QStringLiteral("-layout"), report, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(content.contains(QStringLiteral("Calibration report")), qPrintable(content));
    QVERIFY2(content.contains(QStringLiteral("Temperature one point offset")), qPrintable(content));
    QVERIFY2(content.contains(QStringLiteral("Offset: -0.5")), qPrintable(content));
    QVERIFY2(content.contains(QStringLiteral("One point calibration offsets")), qPrintable(content));
    QVERIFY2(content.toUpper().contains(received.toUpper()), qPrintable(received + QLatin1Char('\n') + content));
    QVERIFY2(content.contains(QStringLiteral("Result: written")), qPrintable(content));

    QProcess render;
    // At 50 dpi with prefix "page", the first page is written as page-1.png in the temporary
    // directory.
    render.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), report,
                            dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(20000));
    QCOMPARE(render.exitCode(), 0);
    const QImage page(dir.filePath(QStringLiteral("page-1.png")));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > 100 && page.height() > 100);

    // The write also left its line in the audit trail.
    const TCliRun history = RunCli({"history", "--json"});
    // history --json prints one JSON object per line; the test takes the last line as the entry
    // for the calibration just made.
    QVERIFY2(history.exitCode == 0, history.err.constData());
    const QList<QByteArray> lines = history.out.trimmed().split('\n');
    const QJsonObject last = QJsonDocument::fromJson(lines.last()).object();
    QCOMPARE(last.value("command").toString(), QStringLiteral("Calibration"));
    QCOMPARE(last.value("result").toObject().value("kind").toString(), QStringLiteral("written"));
}

void TestCliCalibrate::probeParametersByRomCode()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.233");
    // The Ethernet sim listens on its own loopback address and carries two probes, each given as
    // number:ROM code.
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host, "--probe", "2:2611213141516102", "--probe",
                        "1:28AABBCCDDEEFF01"}),
             qPrintable(sim.errorString()));
    const QStringList ethernet{"--interface", "ethernet", "--ip", host};
    // The ROM code is accepted with hyphens here, with spaces or without separators below; the
    // output shows it spaced.
    const TCliRun show = RunCli(QStringList{"calibrate", "probe", "28-AA-BB-CC-DD-EE-FF-01"} + ethernet);
    QVERIFY2(show.exitCode == 0, show.err.constData());
    QCOMPARE(show.out, QByteArray("probe 28 AA BB CC DD EE FF 01 temperature\n"
                                  "temperature calibration off, offset 0\n"));

    // The humidity line through 11/12 and 75/74 %RH.
    const TCliRun points = RunCli(
        QStringList{"calibrate", "probe", "26 11 21 31 41 51 61 02", "humidity", "--points", "11,12,75,74"} + ethernet);
    QVERIFY2(points.exitCode == 0, points.err.constData());
    // The points pair up as (11, 12) and (75, 74): K = (11 - 75) / (12 - 74) = 64 / 62 = 1.03226
    // and Q = 11 - 12 * K = -1.3871, matching the humidity line expected.
    QVERIFY2(points.out.endsWith("written\nprobe 26 11 21 31 41 51 61 02 humidity+temperature serial 11213141\n"
                                 "temperature calibration off, K 1, Q 0\n"
                                 "humidity calibration on, K 1.03226, Q -1.3871\n"),
             points.out.constData());
    QString answer;
    // The sim dumps the probe's stored record as hex after its three-character prefix; it must be
    // 30 bytes with byte 1 equal to 0x01, and bytes 10 to 13 are read with memcpy as K in host
    // byte order.
    QVERIFY(sim.commandOk(QStringLiteral("probe record 2611213141516102"), &answer));
    const QByteArray record = QByteArray::fromHex(answer.mid(3).toLatin1());
    QCOMPARE(record.size(), 30);
    QCOMPARE(quint8(record[1]), quint8(0x01));
    float k = 0;
    std::memcpy(&k, record.constData() + 10, sizeof k);
    // The comparison is exact, so the stored float must equal the one computed here from the same
    // four points.
    QCOMPARE(k, float((11.0 - 75.0) / (12.0 - 74.0)));

    // Equal readings give no line: refused, nothing written.
    const QStringList before = sim.logOperations();
    const TCliRun equal = RunCli(
        QStringList{"calibrate", "probe", "2611213141516102", "temperature", "--points", "10,20,30,20"} + ethernet);
    // 10,20,30,20 has equal second and fourth values, so K would divide by 20 - 20 = 0; the tool
    // refuses with exit 7 and writes nothing.
    QCOMPARE(equal.exitCode, 7);
    QVERIFY2(equal.err.contains("Computed value(s) out of range!"), equal.err.constData());
    QCOMPARE(sim.logOperations().count(QStringLiteral("command-0x70")), before.count(QStringLiteral("command-0x70")));

    // A probe the bus does not have.
    const TCliRun missing = RunCli(QStringList{"calibrate", "probe", "2800000000000099"} + ethernet);
    // A well-formed ROM code matching neither probe on the sim is refused with exit 7 and echoed
    // back spaced.
    QCOMPARE(missing.exitCode, 7);
    QVERIFY2(missing.err.contains("no probe 28 00 00 00 00 00 00 99"), missing.err.constData());
}

PELINOR_TEST_MAIN(TestCliCalibrate)
#include "test_CliCalibrate.moc"
