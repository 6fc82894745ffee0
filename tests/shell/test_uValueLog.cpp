#include "shell/uErrors.h"
#include "shell/uSession.h"
#include "shell/uValueLog.h"

#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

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
    void aKilledRunLosesAtMostItsLastRow();
};

void TestValueLog::rowsCarryTheOffsetAndLeaveErrorsEmpty()
{
    TFixture f;
    QCOMPARE(ValueCsv::Header(f.session), QStringLiteral("time,Temperature [°C],Relative humidity [%]"));
    const QDateTime summer(QDate(2026, 7, 1), QTime(14, 30, 5, 250), QTimeZone(7200));
    QCOMPARE(ValueCsv::Row(f.session, f.pass, summer), QStringLiteral("2026-07-01T14:30:05.250+02:00,21.500000,"));
    f.pass.values[0] = QStringLiteral("---");
    f.pass.values[1] = QStringLiteral("40.2");
    QCOMPARE(ValueCsv::Row(f.session, f.pass, summer), QStringLiteral("2026-07-01T14:30:05.250+02:00,,99.000000"));
}

void TestValueLog::aFileWithRowsIsContinued()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    TFixture f;
    const QDateTime time(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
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
        log.Open(QStringLiteral("/nonexistent-folder/log.csv"), f.session);
        QFAIL("the log opened");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().startsWith(QLatin1String("/nonexistent-folder/log.csv: ")), qPrintable(e.Message()));
    }
    QVERIFY(!log.IsOpen());
}

void TestValueLog::aKilledRunLosesAtMostItsLastRow()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.csv"));
    QProcess cli;
    cli.start(qEnvironmentVariable("PELINOR_CLI"),
              {"values", "--interface", "rs232", "--port", QStringLiteral("COM%1").arg(SimCom), "--duration", "60",
               "--interval", "200", "--output", path});
    QVERIFY(cli.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Lines(path).size() >= 4, 20000);
    cli.kill();
    cli.waitForFinished();
    const QStringList lines = Lines(path);
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines.first().count(QLatin1Char(',')), 4);
    // Every row that reached the file is whole.
    for (const QString &row : lines.mid(1))
        QCOMPARE(row.split(QLatin1Char(',')).size(), 5);
}

PELINOR_TEST_MAIN(TestValueLog)
#include "test_uValueLog.moc"
