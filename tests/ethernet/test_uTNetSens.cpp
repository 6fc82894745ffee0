/*
 * Tests TTNetSens, the telnet setup-menu driver, at two levels: static helpers that build prompts
 * and keystroke text, and whole conversations with a SimProcess virtual module started on its own
 * loopback host. The conversation tests read back what the module logged: Keys gives the
 * keystrokes in order and Operations gives the named actions. Each conversation uses a TMockClock,
 * so pauses pass at once while the waits stay recorded. A TUpPinger counts the reachability checks
 * the driver makes around a conversation.
 */
#include "ethernet/uTNetSens.h"
#include "support/TestEnvironment.h"

#include "ethernet/uXPortBase.h"
#include "ethernet/uXPortProbes.h"
#include "support/MockClock.h"
#include "support/SimProcess.h"

#include <QTest>

// The telnet setup menu of modules without the command set: the keystroke
// rules, and whole conversations against the virtual module of an older
// release (4-5-1.16: two channels, three trap receivers, SOAP and syslog).
class TestTNetSens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberedPromptsFollowTheDigitRule_data();
    void numberedPromptsFollowTheDigitRule();
    void keystrokeTexts();
    void testTrapSendsTheDocumentedKeys_data();
    void testTrapSendsTheDocumentedKeys();
    void testEmailAndSyslog();
    void probesAreListedInTheProgramsOrder();
    void factoryResetStoresAndWaitsForTheModule();
    void aWrongPasswordTimesOut();
};

namespace {

const QString Profile = QStringLiteral("Q0112-4-5-1.16");

// Always answers that the module is up and counts each call, so the tests can check how often the
// driver asked.
class TUpPinger final : public IPinger {
public:
    int pings = 0;
    bool Ping(const QString &, int) override
    {
        ++pings;
        return true;
    }
};

// Every keystroke the module received, in order.
QByteArray Keys(const SimProcess &sim)
{
    // A telnet log line carries hex keystrokes after " keys=" up to the next blank; these are
    // decoded and appended in log order.
    QByteArray keys;
    for (const QString &line : sim.logLines()) {
        const qsizetype at = line.indexOf(QLatin1String(" keys="));
        if (line.contains(QLatin1String(" telnet ")) && at >= 0)
            keys += QByteArray::fromHex(line.mid(at + 6).section(QLatin1Char(' '), 0, 0).toLatin1());
    }
    return keys;
}

QStringList Operations(const SimProcess &sim)
{
    // Takes the whole rest of each telnet log line after " op=", so an operation keeps its
    // arguments, e.g. "test-trap recipients=...".
    QStringList operations;
    for (const QString &line : sim.logLines()) {
        if (line.contains(QLatin1String(" telnet ")) && line.contains(QLatin1String(" op=")))
            operations << line.section(QLatin1String(" op="), 1);
    }
    return operations;
}

struct TConversation {
    // Declared first, so it is constructed before and destroyed after telnet.
    TMockClock clock; // the pauses pass at once
    TUpPinger pinger;
    TTNetSens telnet;
    explicit TConversation(const QString &host)
    {
        telnet.Host = host;
        telnet.SetPinger(&pinger);
    }
};

} // namespace

void TestTNetSens::numberedPromptsFollowTheDigitRule_data()
{
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("next");
    // NextPrompt raises the first digit in the prompt by one for the given pass. If the prompt's
    // first digit is not the pass number, or the pass is 9 and has no next digit, the result is
    // empty.
    QTest::newRow("pass 1") << QByteArray("Trap IP address 1: ") << 1 << QByteArray("Trap IP address 2: ");
    QTest::newRow("pass 3") << QByteArray("E-mail address of receiver3: ") << 3
                            << QByteArray("E-mail address of receiver4: ");
    QTest::newRow("first digit only") << QByteArray("Channel 1 enabled:  (1)") << 1
                                      << QByteArray("Channel 2 enabled:  (1)");
    QTest::newRow("no such digit") << QByteArray("Trap IP address 1: ") << 2 << QByteArray();
    QTest::newRow("past the last digit") << QByteArray("Channel 9 enabled") << 9 << QByteArray();
}

void TestTNetSens::numberedPromptsFollowTheDigitRule()
{
    QFETCH(QByteArray, prompt);
    QFETCH(int, pass);
    QFETCH(QByteArray, next);
    QCOMPARE(TTNetSens::NextPrompt(prompt, pass), next);
}

void TestTNetSens::keystrokeTexts()
{
    // Each octet becomes its own line with CR LF; a text that is no address gives four zero lines.
    QCOMPARE(TTNetSens::IPToLines("192.168.1.5"), QByteArray("192\r\n168\r\n1\r\n5\r\n"));
    QCOMPARE(TTNetSens::IPToLines("no address"), QByteArray("0\r\n0\r\n0\r\n0\r\n"));
    // Byte pairs are reversed in order, keeping the spaces, for any count of pairs (eight or two
    // here).
    QCOMPARE(TTNetSens::ReverseRomCode("28 AA BB CC DD EE FF 01"), QString("01 FF EE DD CC BB AA 28"));
    QCOMPARE(TTNetSens::ReverseRomCode("28 AA"), QString("AA 28"));
    // A text with line ends would answer questions of its own.
    QCOMPARE(TTNetSens::Keystrokes("lab@x.org\r\n9\r\n"), QByteArray("lab@x.org9"));
}

void TestTNetSens::testTrapSendsTheDocumentedKeys_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("password");
    // Each row starts the module in a different telnet mode (normal, one byte per segment,
    // coalesced prompts, junk first), with or without a setup password; the keystrokes expected
    // are the same for all.
    QTest::newRow("banner") << "normal"
                            << "";
    QTest::newRow("password") << "normal"
                              << "4321";
    QTest::newRow("a byte per segment") << "bytes"
                                        << "";
    QTest::newRow("coalesced prompts") << "coalesced"
                                       << "4321";
    QTest::newRow("junk before the prompts") << "junk"
                                             << "";
}

void TestTNetSens::testTrapSendsTheDocumentedKeys()
{
    QFETCH(QString, mode);
    QFETCH(QString, password);
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.211");
    // A separate loopback host per test keeps the virtual modules of different tests apart.
    QVERIFY2(sim.start({"--profile", Profile, "--host", host, "--telnet-mode", mode}), qPrintable(sim.errorString()));
    if (!password.isEmpty())
        QVERIFY(sim.commandOk(QStringLiteral("field setup-password ") + password));
    TConversation c(host);
    c.telnet.Password = password;
    c.telnet.SendTestTrap({"10.0.0.1", "10.0.0.2", "10.0.0.3"});
    // The driver must no longer be busy once SendTestTrap returns.
    QVERIFY(!c.telnet.Busy());
    const QByteArray login = password.isEmpty() ? QByteArray("\r\n") : password.toLatin1() + "\r\n";
    const QByteArray expected = login + "2\r\ny\r\n\r\n" + "10\r\n0\r\n0\r\n1\r\n" + "10\r\n0\r\n0\r\n2\r\n" +
                                "10\r\n0\r\n0\r\n3\r\n" + "y" + QByteArray("\r\n").repeated(9) + "8\r\n";
    // Retries until the module's log holds the whole stream or the timeout passes, since the log
    // can lag the conversation.
    QTRY_COMPARE(Keys(sim), expected);
    QCOMPARE(Operations(sim), (QStringList{"test-trap recipients=10.0.0.1,10.0.0.2,10.0.0.3", "leave"}));
    // The module was asked before and after the conversation.
    QCOMPARE(c.pinger.pings, 2);
}

void TestTNetSens::testEmailAndSyslog()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.212");
    QVERIFY2(sim.start({"--profile", Profile, "--host", host}), qPrintable(sim.errorString()));
    TConversation c(host);
    // The list holds the server, the sender, "0" and two receivers; the module logs the sender
    // first and the receivers with a trailing comma.
    c.telnet.SendTestEmail({"192.168.1.25", "lab@x.org", "0", "a@x.org", "b@x.org"});
    c.telnet.SendTestSyslog({"192.168.1.30"});
    // Each test message is its own conversation, each ending in "leave".
    QTRY_COMPARE(Operations(sim),
                 (QStringList{"sender lab@x.org", "test-email server=192.168.1.25 receivers=a@x.org,b@x.org,", "leave",
                              "test-syslog server=192.168.1.30", "leave"}));
}

void TestTNetSens::probesAreListedInTheProgramsOrder()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.213");
    // The module starts with a single probe, given by its ROM code, on channel 1.
    QVERIFY2(sim.start({"--profile", Profile, "--host", host, "--probe", "1:28AABBCCDDEEFF01"}),
             qPrintable(sim.errorString()));
    TConversation c(host);
    QStringList codes;
    c.telnet.ScanProbes(codes);
    // One line per channel of the module (four in this layout).
    QCOMPARE(codes, (QStringList{"28 AA BB CC DD EE FF 01", "00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00",
                                 "00 00 00 00 00 00 00 00"}));
    // The program's probe list: a temperature probe, empty slots up to five.
    const std::optional<TProbeList> list = ScanProbeBus(c.telnet);
    QVERIFY(list.has_value());
    // ScanProbeBus fills the list to five entries: the found probe with type 1, then empty slots
    // with type 0.
    QCOMPARE(list->size(), 5);
    QCOMPARE(list->first(), (TProbeEntry{"28 AA BB CC DD EE FF 01", 1}));
    QCOMPARE(list->at(1).Type, 0);
}

void TestTNetSens::factoryResetStoresAndWaitsForTheModule()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.214");
    QVERIFY2(sim.start({"--profile", Profile, "--host", host, "--down-ms", "0"}), qPrintable(sim.errorString()));
    QString factory;
    // The name the module started with is kept, then changed, so the reset can be seen to bring it
    // back.
    QVERIFY(sim.commandOk("field name", &factory));
    QVERIFY(sim.commandOk("field name Renamed"));
    TConversation c(host);
    c.telnet.FactoryReset();
    // The stream must end with the keys 7 and then 9, each with CR LF.
    QTRY_VERIFY(Keys(sim).endsWith("7\r\n9\r\n"));
    QCOMPARE(Operations(sim), (QStringList{"factory-defaults", "store factory-defaults"}));
    QString name;
    QVERIFY(sim.commandOk("field name", &name));
    QCOMPARE(name, factory);
    // The pause before the line closes, and the module asked for again.
    QVERIFY(c.clock.Waits().contains(TTNetSens::StorePauseMs));
    // One reachability check before the conversation and one while waiting for the module after
    // the store.
    QCOMPARE(c.pinger.pings, 2);
}

void TestTNetSens::aWrongPasswordTimesOut()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.215");
    QVERIFY2(sim.start({"--profile", Profile, "--host", host}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk("field setup-password 4321"));
    TConversation c(host);
    // With the clock advancing on its own, the driver's waits for a prompt run out instead of
    // blocking the test.
    c.clock.SetAutoAdvance(50);
    c.telnet.Password = QStringLiteral("1234");
    // A wrong password leads to ETelnetTimeout, not to a reset.
    QVERIFY_THROWS_EXCEPTION(ETelnetTimeout, c.telnet.FactoryReset());
    // The driver must not stay busy after the exception, and the store pause is still taken.
    QVERIFY(!c.telnet.Busy());
    QVERIFY(c.clock.Waits().contains(TTNetSens::StorePauseMs));
    QVERIFY(Operations(sim).contains("wrong-password"));
    // The module logs the refused password, and no operation mentions a store.
    QVERIFY(!Operations(sim).join(' ').contains("store"));
}

PELINOR_TEST_MAIN(TestTNetSens)
#include "test_uTNetSens.moc"
