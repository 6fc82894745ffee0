// pelinor-cli on a line that misbehaves: a peer between the program and the
// virtual sensor duplicates, delays, garbles, echoes or floods the exchange.
// Whatever the line does, a value is shown under its own quantity or not at
// all, and the exit code and the message say what happened.
#include "support/CliRun.h"
#include "support/LinePeer.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr int SimCom = 11;
constexpr int PeerCom = 12;
constexpr int Passes = 3;
// A two-register answer is given up after about 1035 ms at 9600 bit/s, a
// segment after about 1185 ms.
constexpr int PastTimeoutMs = 1500;
constexpr int MinReplyTimeoutMs = 1000;

QStringList ValuesOn(int comNo, int baud)
{
    return {"values",  "--interface",          "rs232",     "--port", QStringLiteral("COM%1").arg(comNo),
            "--baud",  QString::number(baud),  "--address", "1",      "--json",
            "--count", QString::number(Passes)};
}

// Fixed conditions, so every pass reads the same values and a value shown
// under another quantity's name cannot pass for its own.
bool FixConditions(SimProcess &sim)
{
    return sim.commandOk("drift off") && sim.commandOk("set temperature 21.5") && sim.commandOk("set humidity 40.25") &&
           sim.commandOk("set pressure 1013.5");
}

using TPass = QMap<QString, double>;

TPass PassOf(const QJsonObject &o)
{
    TPass pass;
    for (const QJsonValue &v : o.value("values").toArray())
        pass.insert(v.toObject().value("quantity").toString(), v.toObject().value("value").toDouble(-12345.0));
    return pass;
}

struct TOutput {
    QList<TPass> passes;
    QJsonObject last; // the closing object of a failure
};

TOutput Parse(const QByteArray &out)
{
    TOutput o;
    for (const QByteArray &line : out.trimmed().split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.contains("values"))
            o.passes.append(PassOf(object));
        else
            o.last = object;
    }
    return o;
}

} // namespace

class TestCliLineFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void valuesStayWithTheirQuantities_data();
    void valuesStayWithTheirQuantities();
    void silenceBeforeEveryRequest_data();
    void silenceBeforeEveryRequest();
    void vanishedPortIsAnIoError();

private:
    TPass expected_;
};

void TestCliLineFaults::initTestCase()
{
    QVERIFY2(!qEnvironmentVariable("PELINOR_CLI").isEmpty(), "PELINOR_CLI is not set");
    TestEnvironment::MaskSystemPorts();
    // The values of an undisturbed line, read straight from the sensor.
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--baud", "9600"}),
             qPrintable(sim.errorString()));
    QVERIFY(FixConditions(sim));
    const TCliRun run = RunCli(ValuesOn(SimCom, 9600));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const TOutput output = Parse(run.out);
    QCOMPARE(output.passes.size(), Passes);
    expected_ = output.passes.first();
    QCOMPARE(expected_.size(), 4);
    QCOMPARE(expected_.value("Temperature"), 21.5);
    QCOMPARE(expected_.value("Relative humidity"), 40.25);
}

void TestCliLineFaults::valuesStayWithTheirQuantities_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // A pattern: how a flood shows depends on whether the line fell silent
    // for a moment before the request.
    QTest::addColumn<QString>("detail");
    // Answers 1..3 are the connect's segments 1, 2 and 3; from 4 on, the
    // four values of each pass.
    QTest::newRow("pass") << int(TLinePeer::Pass) << 1 << 0 << 0 << ""
                          << "";
    QTest::newRow("duplicate at connect") << int(TLinePeer::Duplicate) << 1 << 0 << 0 << ""
                                          << "";
    QTest::newRow("duplicate in a pass") << int(TLinePeer::Duplicate) << 5 << 0 << 0 << ""
                                         << "";
    QTest::newRow("garbage after answers") << int(TLinePeer::Garbage) << 2 << 0 << 0 << ""
                                           << "";
    // The probe repeats the request; the late answer serves the repeat and
    // the repeat's own answer is thrown away.
    QTest::newRow("late first answer") << int(TLinePeer::Delay) << 1 << PastTimeoutMs << 0 << ""
                                       << "";
    QTest::newRow("late answer in a pass")
        << int(TLinePeer::Delay) << 6 << PastTimeoutMs << 3 << "Reading of values has failed!"
        << "Reply time-out";
    QTest::newRow("echo") << int(TLinePeer::Echo) << 1 << 0 << 3 << "Sensor connection failed!"
                          << "The sensor answered with a damaged frame \\(Checksum error\\)\\.";
    QTest::newRow("echo in a pass") << int(TLinePeer::Echo) << 6 << 0 << 3 << "Reading of values has failed!"
                                    << "Checksum error";
    QTest::newRow("flood") << int(TLinePeer::Flood) << 5 << 0 << 3 << "Reading of values has failed!"
                           << "Invalid frame error|Invalid reply error|Checksum error";
}

void TestCliLineFaults::valuesStayWithTheirQuantities()
{
    QFETCH(int, mode);
    QFETCH(int, n);
    QFETCH(int, delayMs);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--baud", "9600"}),
             qPrintable(sim.errorString()));
    QVERIFY(FixConditions(sim));
    TLinePeer peer;
    QVERIFY2(peer.Start(sim.devicePath(), PeerCom, {TLinePeer::TMode(mode), n, delayMs}), qPrintable(peer.Error()));
    QElapsedTimer took;
    took.start();
    const TCliRun run = RunCli(ValuesOn(PeerCom, 9600));
    peer.Stop();
    // The line was disturbed as told.
    QVERIFY2(peer.Answers() >= n, qPrintable(QString::number(peer.Answers())));
    QVERIFY(took.elapsed() >= qMin(delayMs, MinReplyTimeoutMs));
    QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
    const TOutput output = Parse(run.out);
    for (const TPass &pass : output.passes)
        QCOMPARE(pass, expected_);
    if (exitCode == 0) {
        QCOMPARE(output.passes.size(), Passes);
        return;
    }
    QVERIFY(output.passes.size() < Passes);
    QCOMPARE(output.last.value("message").toString(), message);
    const QString shown = output.last.value("detail").toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^(%1)$").arg(detail)).match(shown).hasMatch(), qPrintable(shown));
}

void TestCliLineFaults::silenceBeforeEveryRequest_data()
{
    QTest::addColumn<int>("baud");
    QTest::newRow("9600") << 9600;
    QTest::newRow("115200") << 115200;
}

void TestCliLineFaults::silenceBeforeEveryRequest()
{
    QFETCH(int, baud);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--baud", QString::number(baud)}),
             qPrintable(sim.errorString()));
    const TCliRun run = RunCli(ValuesOn(SimCom, baud));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // 3.5 characters of 10 bits, 1.75 ms above 19200 bit/s.
    const double silenceMs = baud > 19200 ? 1.75 : 3.5 * 10 * 1000.0 / baud;
    static const QRegularExpression gap(QStringLiteral(" gap=([0-9.]+)ms"));
    const QStringList log = sim.logLines();
    QCOMPARE(log.size(), 3 + 4 * Passes);
    for (const QString &line : log.mid(1)) {
        const QRegularExpressionMatch m = gap.match(line);
        QVERIFY2(m.hasMatch() && !line.endsWith(QLatin1String(" early")), qPrintable(line));
        QVERIFY2(m.captured(1).toDouble() >= silenceMs, qPrintable(line));
    }
}

void TestCliLineFaults::vanishedPortIsAnIoError()
{
    // The adapter goes away after the first value of the first pass.
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--baud", "9600", "--fault",
                        "vanishafter=4"}),
             qPrintable(sim.errorString()));
    const TCliRun run = RunCli(ValuesOn(SimCom, 9600));
    QCOMPARE(run.exitCode, 3);
    const TOutput output = Parse(run.out);
    QVERIFY(output.passes.isEmpty());
    QCOMPARE(output.last.value("message").toString(), QStringLiteral("Reading of values has failed!"));
    QCOMPARE(output.last.value("detail").toString(), QStringLiteral("I/O error"));
}

PELINOR_TEST_MAIN(TestCliLineFaults)
#include "test_CliLineFaults.moc"
