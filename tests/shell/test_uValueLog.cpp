/*
 * Checks the CSV value log. ValueCsv builds the header and one row per pass from a session and a
 * pass, and TValueLog opens a file and appends those rows. RunPaced drives passes at an interval
 * for a duration or a count, here on a mock clock. The last test runs the command-line tool
 * against the simulator and kills it mid-run. The fixture's session values differ from its pass
 * texts, so each row shows which source a cell comes from.
 */
#include "shell/uErrors.h"
#include "shell/uSession.h"
#include "shell/uValueLog.h"

#include "support/MockClock.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <csignal>

namespace {

// The simulator gets this number through --com, and the tool gets the matching port name, COM6.
constexpr int SimCom = 6;

// Temperature and humidity shown, humidity in error in the pass.
struct TFixture {
    TSession session;
    TValuesPass pass;

    TFixture()
    {
        session.Temperature.SetQuantityType(QuantityType::Temperature);
        session.Temperature.SetUnitType(UnitType::Celsius);
        session.Temperature.SetValue(21.5);
        session.Humidity.SetQuantityType(QuantityType::RelativeHumidity);
        session.Humidity.SetValue(99.0);
        pass.values[0] = QStringLiteral("21.5");
        pass.values[1] = QStringLiteral("Error 2");
    }
};

// Returns an empty list when the file can't be opened. Empty lines are dropped, so the trailing
// newline adds no row.
QStringList Lines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestValueLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::MaskSystemPorts(); }
    void rowsCarryTheOffsetAndLeaveErrorsEmpty();
    void aFileWithRowsIsContinued();
    void aFileThatCannotBeOpenedSaysWhy();
    void passesKeepTheirPaceOnTheClock_data();
    void passesKeepTheirPaceOnTheClock();
    void aKilledRunLosesAtMostItsLastRow();
};

void TestValueLog::rowsCarryTheOffsetAndLeaveErrorsEmpty()
{
    TFixture f;
    // The first column is the time, then one column per quantity, written as its name and its unit
    // in brackets.
    QCOMPARE(ValueCsv::Header(f.session), QStringLiteral("time,Temperature [°C],Relative humidity [%]"));
    // QTimeZone(7200) is a fixed offset of 7200 s, which the row writes as +02:00 after the time
    // with milliseconds.
    const QDateTime summer(QDate(2026, 7, 1), QTime(14, 30, 5, 250), QTimeZone(7200));
    // Numbers come from the session, not the pass. Temperature 21.5 prints as 21.500000, and the
    // humidity cell is empty because its pass text is an error.
    QCOMPARE(ValueCsv::Row(f.session, f.pass, summer), QStringLiteral("2026-07-01T14:30:05.250+02:00,21.500000,"));
    f.pass.values[0] = QStringLiteral("---");
    f.pass.values[1] = QStringLiteral("40.2");
    // The pass's "---" empties the temperature cell. Humidity prints the session's 99.000000
    // rather than the pass's 40.2.
    QCOMPARE(ValueCsv::Row(f.session, f.pass, summer), QStringLiteral("2026-07-01T14:30:05.250+02:00,,99.000000"));
}

void TestValueLog::aFileWithRowsIsContinued()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    TFixture f;
    const QDateTime time(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    // Each run opens the same path with a fresh log. The second Open finds rows and appends to
    // them, so the file holds one header and two rows. A UTC time is written with a trailing Z.
    for (int run = 0; run < 2; ++run) {
        TValueLog log;
        log.Open(path, f.session);
        log.Append(f.session, f.pass, time);
    }
    QCOMPARE(Lines(path), (QStringList{"time,Temperature [°C],Relative humidity [%]",
                                       "2026-01-02T03:04:05.000Z,21.500000,", "2026-01-02T03:04:05.000Z,21.500000,"}));
}

void TestValueLog::aFileThatCannotBeOpenedSaysWhy()
{
    TFixture f;
    TValueLog log;
    try {
        // A folder that doesn't exist makes Open throw, and the message begins with the path and
        // ": ".
        log.Open(QStringLiteral("/nonexistent-folder/log.csv"), f.session);
        QFAIL("the log opened");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().startsWith(QLatin1String("/nonexistent-folder/log.csv: ")), qPrintable(e.Message()));
    }
    // After a failed Open the log stays closed.
    QVERIFY(!log.IsOpen());
}

void TestValueLog::passesKeepTheirPaceOnTheClock_data()
{
    QTest::addColumn<int>("readMs");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("passes");
    // Count 0 binds the run by duration. 600 000 ms at 1000 ms gives starts from 0 to 599 000,
    // which is 600 passes, whether a read takes 180 ms or no time at all.
    QTest::newRow("ten minutes at 1 s") << 180 << 1000 << 600'000 << 0 << 600;
    QTest::newRow("instant passes") << 0 << 1000 << 600'000 << 0 << 600;
    // Passes slower than the interval: the run still ends on time.
    QTest::newRow("slow passes") << 1500 << 1000 << 10'000 << 0 << 7;
    // Duration 0 with a count of 3 stops after three passes.
    QTest::newRow("a count") << 180 << 1000 << 0 << 3 << 3;
}

void TestValueLog::passesKeepTheirPaceOnTheClock()
{
    QFETCH(int, readMs);
    QFETCH(int, intervalMs);
    QFETCH(int, durationMs);
    QFETCH(int, count);
    QFETCH(int, passes);
    TMockClock clock;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.csv"));
    TFixture f;
    TValueLog log;
    log.Open(path, f.session);
    const QDateTime start(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    // Starts are measured from this reading, so the checks don't depend on where the mock clock
    // begins.
    const qint64 startMs = clock.NowMs();
    QList<qint64> startsMs;
    // Each pass notes its start and moves the mock clock on by the read time to stand for the
    // read. It then appends a row stamped with the elapsed time. RunPaced returns the number of
    // passes run.
    const int run = RunPaced({intervalMs, durationMs, count}, [&] {
        startsMs.append(clock.NowMs() - startMs);
        clock.Advance(readMs);
        log.Append(f.session, f.pass, start.addMSecs(clock.NowMs() - startMs));
        return true;
    });
    QCOMPARE(run, passes);
    // The file has one line more than there are passes, for the header.
    QCOMPARE(Lines(path).size(), passes + 1);
    // On pace, the n-th pass starts n intervals after the first.
    if (readMs <= intervalMs)
        for (qsizetype n = 0; n < startsMs.size(); ++n)
            QCOMPARE(startsMs[n], n * intervalMs);
    // For a count run the bound is (count − 1) · interval + 1, for example 2001 ms for three
    // passes at 1000 ms, whose last start is at 2000. With count 0 that term is negative, so the
    // duration sets the bound.
    QVERIFY(startsMs.last() < qMax(durationMs, (count - 1) * intervalMs + 1));
}

void TestValueLog::aKilledRunLosesAtMostItsLastRow()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.csv"));
    QProcess cli;
    // The rows go to the file first, then to the output: every row printed
    // before the kill must be in the file.
    cli.start(qEnvironmentVariable("PELINOR_CLI"),
              {"values", "--interface", "rs232", "--port", QStringLiteral("COM%1").arg(SimCom), "--duration", "60",
               "--interval", "200", "--csv", "--output", path});
    QVERIFY(cli.waitForStarted());
    // Waits up to 20 s for a header and five rows. SIGKILL then ends the tool with no chance to
    // flush or tidy up, which Qt reports as a crash exit.
    QTRY_VERIFY_WITH_TIMEOUT(Lines(path).size() >= 6, 20000);
    ::kill(static_cast<pid_t>(cli.processId()), SIGKILL);
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
    // This is what the tool printed before it died, one entry per line.
    const QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QStringList lines = Lines(path);
    QVERIFY(printed.size() >= 5);
    QCOMPARE(lines.first(), printed.first());
    // The header has five cells, the time and four quantities from this profile, and every row
    // below must have the same number.
    QCOMPARE(lines.first().count(QLatin1Char(',')), 4);
    // The file holds every printed row and at most the one row after them.
    QCOMPARE(lines.mid(0, printed.size()), printed);
    QVERIFY2(lines.size() - printed.size() <= 1, qPrintable(QString::number(lines.size() - printed.size())));
    // Every row that reached the file is whole, and they came at the pace.
    QDateTime previous;
    for (const QString &row : lines.mid(1)) {
        const QStringList cells = row.split(QLatin1Char(','));
        QCOMPARE(cells.size(), 5);
        const QDateTime time = QDateTime::fromString(cells.first(), Qt::ISODateWithMs);
        QVERIFY2(time.isValid(), qPrintable(row));
        if (previous.isValid())
            QVERIFY2(previous.msecsTo(time) >= 150, qPrintable(row));
        previous = time;
    }
}

PELINOR_TEST_MAIN(TestValueLog)
#include "test_uValueLog.moc"
