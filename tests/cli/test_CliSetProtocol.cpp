// pelinor-cli set-protocol against the virtual sensor's service menu.
#include "support/CliRun.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

// The simulator listens on this COM number, and Com() gives the tool the same port name.
constexpr int SimCom = 15;

QString Com() { return QStringLiteral("COM%1").arg(SimCom); }

} // namespace

class TestCliSetProtocol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void changesTheProtocolThroughTheMenu();
    void silentMenu();
    void addressMustSuitTheProtocol();
};

void TestCliSetProtocol::initTestCase()
{
    // A QSKIP in initTestCase skips every test in the class, because each test needs both the
    // simulator and the tool.
    if (qEnvironmentVariableIsEmpty("PELINOR_SIM") || qEnvironmentVariableIsEmpty("PELINOR_CLI"))
        QSKIP("PELINOR_SIM or PELINOR_CLI is not set");
}

void TestCliSetProtocol::changesTheProtocolThroughTheMenu()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--protocol", "arion"}),
             qPrintable(sim.errorString()));
    // The menu must be on before set-protocol runs, because the tool changes the protocol by
    // typing into the sensor's service menu.
    QVERIFY(sim.commandOk("menu on"));
    // The history may already hold protocol changes from earlier runs, so the count is taken first
    // and exactly one more is expected afterwards.
    const int changesBefore = RunCli({"history"}).out.count("Protocol change");
    const TCliRun run = RunCli({"set-protocol", "--protocol", "adam-crc", "--baud", "38400", "--address", "5", "--port",
                                Com(), "--interface", "rs232"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The exact characters sent through the menu, in order: address 5 goes out as the two digits
    // "05".
    QVERIFY2(run.out.contains("sent \"05\"\nsent \"8\"\nsent \"Y\"\nsent CR\nsent \"9\"\n"), run.out.constData());
    // The sensor answers in its new protocol at once.
    QVERIFY2(run.out.contains("Open jumper and close device again with cover.\n"
                              "The sensor answers at its new settings: Q0029, Adam with CRC, 38400 Bd\n"),
             run.out.constData());
    // The change is in the audit trail (a sensor on the ADAM protocol does
    // not tell its serial number).
    const TCliRun history = RunCli({"history"});
    QCOMPARE(history.out.count("Protocol change"), changesBefore + 1);
    // The arrows have nothing before them, so the entry records the new protocol, baud rate and
    // address with empty old values.
    QVERIFY2(history.out.trimmed().endsWith("Protocol:  → Adam with CRC\n    Baud rate:  → 38400\n    Address:  → 5"),
             history.out.right(300).constData());
    // Reading the sensor again at 38400 baud and address 5 shows that the new settings took
    // effect, beyond the tool's own report.
    const TCliRun identify =
        RunCli({"identify", "--interface", "rs232", "--port", Com(), "--baud", "38400", "--address", "5", "--json"});
    QVERIFY2(identify.exitCode == 0, identify.err.constData() + identify.out);
    QVERIFY2(identify.out.contains("Adam with CRC"), identify.out.constData());
}

void TestCliSetProtocol::silentMenu()
{
    SimProcess sim;
    // Without "menu on" the sensor ignores the menu characters, so the tool must fail with exit
    // code 3.
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // Not in its menu: the sensor does not answer the menu's characters.
    const TCliRun run = RunCli({"set-protocol", "--protocol", "arion", "--port", Com()});
    QCOMPARE(run.exitCode, 3);
    QVERIFY(run.err.contains("An error has occured when attempt to change protocol!"));
}

void TestCliSetProtocol::addressMustSuitTheProtocol()
{
    // No simulator is started, so the argument check alone must reject the call with exit code 2:
    // a poseidon address must be a letter, and 7 is a digit.
    const TCliRun run = RunCli({"set-protocol", "--protocol", "poseidon", "--address", "7", "--port", Com()});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("letter"));
}

PELINOR_TEST_MAIN(TestCliSetProtocol)
#include "test_CliSetProtocol.moc"
