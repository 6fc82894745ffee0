// pelinor-cli config show and config set on the pages of a keypad
// transmitter against the virtual sensor.
#include "support/CliRun.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

// The sim gets --com 16 and Rs485() names COM16, so the two must change together.
constexpr int SimCom = 16;

QStringList Rs485()
{
    return {"--interface", "rs485", "--port", QStringLiteral("COM%1").arg(SimCom), "--baud", "19200", "--address", "3"};
}

// Extra arguments such as a firmware override are appended after the profile and port.
bool StartKeypad(SimProcess &sim, const QString &profile, const QStringList &more = {})
{
    return sim.start(QStringList{"--profile", profile, "--com", QString::number(SimCom)} + more);
}

// The requests that changed the sensor.
QStringList Writes(const SimProcess &sim)
{
    QStringList writes;
    // Keeps only log lines of Modbus writes, function 16 (multiple registers) or 6 (single
    // register), and returns the text between " fn=" and " answer=", so an empty list means the
    // tool changed nothing on the sensor.
    for (const QString &line : sim.logLines())
        if (line.contains(QLatin1String(" fn=16 ")) || line.contains(QLatin1String(" fn=6 ")))
            writes.append(line.section(QLatin1String(" fn="), 1).section(QLatin1String(" answer="), 0, 0));
    return writes;
}

} // namespace

class TestCliConfigSerial : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void showListsThePages();
    void setWritesThePagesValues();
    void dryRunWritesNothing();
    void refusedValuesWriteNothing_data();
    void refusedValuesWriteNothing();
    void altitudeFollowsTheCO2Module();
};

void TestCliConfigSerial::initTestCase()
{
    // Every test here needs both variables; if either is empty or unset, the whole class is
    // skipped.
    if (qEnvironmentVariableIsEmpty("PELINOR_SIM") || qEnvironmentVariableIsEmpty("PELINOR_CLI"))
        QSKIP("PELINOR_SIM or PELINOR_CLI is not set");
}

void TestCliConfigSerial::showListsThePages()
{
    SimProcess sim;
    QVERIFY2(StartKeypad(sim, "Q0130-406"), qPrintable(sim.errorString()));
    const TCliRun run = RunCli(QStringList{"config", "show"} + Rs485());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // Each expected line has the form "<page> <control> = <value>", with combo values shown as
    // item text such as "CO2 concentration" rather than as numbers.
    for (const char *line :
         {"Relay cbRe1Quan = CO2 concentration\n", "Relay pbneRe1Value = 1500\n", "Relay cbRe2Quan = Binary input 1\n",
          "Input cbIn1Led = closed\n", "CO2 Indication pbneCO2Red = 1500\n", "Configuration pbneAltitude = 0\n"})
        QVERIFY2(run.out.contains(line), qPrintable(QLatin1String(line) + QLatin1String(run.out)));
}

void TestCliConfigSerial::setWritesThePagesValues()
{
    SimProcess sim;
    QVERIFY2(StartKeypad(sim, "Q0130-406"), qPrintable(sim.errorString()));
    // Four settings on different pages in one run: a relay threshold, the CO2 indication box, an
    // input LED state and the altitude.
    const TCliRun run = RunCli(QStringList{"config", "set", "pbneRe1Value=1200", "chEnCO2Ind=unchecked",
                                           "cbIn1Led=opened", "pbneAltitude=1000"} +
                               Rs485());
    QVERIFY2(run.exitCode == 0, run.err.constData() + run.out);
    QCOMPARE(sim.readWords(0x2039, 1), QList<quint16>{1200});
    // Lights off: 0x2023 is 0, the red threshold stays.
    QCOMPARE(sim.readWords(0x2023, 2), (QList<quint16>{0, 1500}));
    // After cbIn1Led=opened the test expects bit 0x0002 of 0x2007 to be clear.
    QCOMPARE(sim.readWords(0x2007, 1).value(0) & 0x0002, 0);
    // Altitude 1000 is not stored as entered: the sensor is expected to hold 11454 at 0x2037.
    QCOMPARE(sim.readWords(0x2037, 1), QList<quint16>{11454});
    QCOMPARE(Writes(sim).size(), 1); // block 2 only
    // The sensor shows its new settings on the next connection.
    const TCliRun show = RunCli(QStringList{"config", "show"} + Rs485());
    QVERIFY2(show.out.contains("Relay pbneRe1Value = 1200\n"), show.out.constData());
    QVERIFY2(show.out.contains("CO2 Indication chEnCO2Ind = unchecked\n"), show.out.constData());
}

void TestCliConfigSerial::dryRunWritesNothing()
{
    SimProcess sim;
    QVERIFY2(StartKeypad(sim, "Q0130-406"), qPrintable(sim.errorString()));
    const TCliRun run = RunCli(
        QStringList{"config", "set", "pbneCO2Yellow=900", "cbRe1Quan=Far relay control 1", "--dry-run"} + Rs485());
    QVERIFY2(run.exitCode == 0, run.err.constData() + run.out);
    // In a dry run the tool still reports register 0x42, saying it would be written at once;
    // Writes() confirms that no fn=6 or fn=16 request reached the sim.
    QVERIFY2(run.out.contains("register 0x42 = 1 (written at once, not in a dry run)\n"), run.out.constData());
    QVERIFY2(run.out.contains("900"), run.out.constData());
    QCOMPARE(Writes(sim), QStringList{});
}

void TestCliConfigSerial::refusedValuesWriteNothing_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("refusal");
    // Each row pairs a profile and one bad assignment with its message: range, decimals, combo
    // item and box state give "is not a value", an unknown name "not a setting", a hidden control
    // "not offered", and a far relay control on firmware 405 the older-firmware message.
    QTest::newRow("above the edit's range") << "Q0130-406"
                                            << "pbneRe1Value=10001"
                                            << "is not a value";
    QTest::newRow("more decimals than shown") << "Q0130-406"
                                              << "pbneRe1Hyst=10.5"
                                              << "is not a value";
    QTest::newRow("not an item of the combo") << "Q0130-406"
                                              << "cbRe1Quan=Humidity"
                                              << "is not a value";
    QTest::newRow("not a box state") << "Q0130-406"
                                     << "chRe1Acoustic=yes"
                                     << "is not a value";
    QTest::newRow("no such control") << "Q0130-406"
                                     << "pbneNothing=1"
                                     << "not a setting";
    QTest::newRow("hidden without a record") << "Q0130-406"
                                             << "eIn1Name=Door"
                                             << "not offered";
    QTest::newRow("far control on firmware 405")
        << "Q0130-405"
        << "cbRe1Quan=Far relay control 0"
        << "This device contains an older firmware version, selected setting is not supported there.";
}

void TestCliConfigSerial::refusedValuesWriteNothing()
{
    QFETCH(QString, profile);
    QFETCH(QString, assignment);
    SimProcess sim;
    QVERIFY2(StartKeypad(sim, profile), qPrintable(sim.errorString()));
    // The refused value comes last: the values before it are not saved either.
    const TCliRun run = RunCli(QStringList{"config", "set", "pbneCO2Yellow=900", assignment} + Rs485());
    // Exit code 4 marks a refused assignment; the empty Writes() shows the valid pbneCO2Yellow=900
    // placed before it never reached the sensor.
    QCOMPARE(run.exitCode, 4);
    QFETCH(QString, refusal);
    QVERIFY2(run.err.contains(refusal.toUtf8()), run.err.constData());
    QCOMPARE(Writes(sim), QStringList{});
}

void TestCliConfigSerial::altitudeFollowsTheCO2Module()
{
    SimProcess sim;
    // From firmware 429 the sensor tells its CO2 module's calibration kind in
    // status bits 12 and 13; a module of kind 2 finds the altitude itself.
    QVERIFY2(StartKeypad(sim, "Q0130-406", {"--firmware", "0x0430"}), qPrintable(sim.errorString()));
    // With bit 13 on and bit 12 off, the two bits read as kind 2, so the altitude control is left
    // out of show and refused by set with exit 4.
    QVERIFY(sim.commandOk("statusbit 13 on"));
    const TCliRun show = RunCli(QStringList{"config", "show"} + Rs485());
    QVERIFY2(!show.out.contains("pbneAltitude"), show.out.constData());
    const TCliRun run = RunCli(QStringList{"config", "set", "pbneAltitude=1000"} + Rs485());
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("pbneAltitude: not offered"), run.err.constData());
    QCOMPARE(Writes(sim), QStringList{});
}

PELINOR_TEST_MAIN(TestCliConfigSerial)
#include "test_CliConfigSerial.moc"
