/*
 * Exercises the free functions that run numbered XPort commands. RunCommand sends three zero
 * bytes, the request code from XPortCommandCodes and the parameters to a host and port, checks the
 * answer against the command set chosen by setId, and returns a result code along with the reply
 * data, its length and a status byte. The tests drive it against an XPortTestPeer that replays
 * queued answers, and a TMockClock makes the reply timeout and the overall deadline cost no real
 * time. RunSimpleCommand and RebootDevice are checked the same way, and the parameter builders
 * BuildTestEmail, TestTrapParams and TestSyslogParams without any network.
 */
#include "ethernet/uXPortCommandSet.h"
#include "support/TestEnvironment.h"

#include "support/MockClock.h"
#include "support/XPortTestPeer.h"

#include <QTest>

namespace {

QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

// Identity answer for the reboot test: the device ID ABCD sits at offset 8 and the MAC fills the
// last six bytes.
const QByteArray IdentityReply = QByteArray::fromHex("000000F7"
                                                     "00000000"
                                                     "ABCD"
                                                     "0000000000000000000000000000"
                                                     "00204A0B0C0D");

} // namespace

class TestXPortCommandSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runCommandResults_data();
    void runCommandResults();
    void aHostThatIsNoAddressEndsInAnException();
    void silenceEndsAfterTheReplyTimeout();
    void aDeviceThatKeepsWorkingRunsOutOfTheCommandsDeadline();
    void replyKindsFillTheReplyData();
    void rebootQueriesTheIdentityThenSendsIt();
    void runSimpleCommandWithAnUnknownSetSendsNothing();
    void runSimpleCommandWaitsForTheFinalEmailStatus();
    void testEmailBlocks_data();
    void testEmailBlocks();
    void testEmailNeedsASetWithOne();
    void trapAndSyslogBlocks();
};

void TestXPortCommandSet::runCommandResults_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("setId");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QList<QByteArray>>("replies");
    // result is RunCommand's code as an int, status the status byte it reports and requests the
    // number of requests the peer must have seen; each row name begins with the expected code.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("requests");

    // Command 3 in set 1 takes 12 parameter bytes, so a block of 11 bytes or none is refused with
    // code 3.
    const QByteArray trap(12, '\1');
    QTest::newRow("0 success") << 3 << 1 << trap << QList<QByteArray>{Hex("0000005700")} << 0 << 0 << 1;
    QTest::newRow("0 status of the device") << 3 << 1 << trap << QList<QByteArray>{Hex("0000005702")} << 0 << 2 << 1;
    // Refusals by set (99), by command (12 is not in set 1) or by parameters happen before
    // sending, hence 0 requests.
    QTest::newRow("1 unknown set") << 3 << 99 << trap << QList<QByteArray>{} << 1 << 0 << 0;
    QTest::newRow("2 command not in the set") << 12 << 1 << QByteArray() << QList<QByteArray>{} << 2 << 0 << 0;
    QTest::newRow("3 parameters missing") << 3 << 1 << QByteArray() << QList<QByteArray>{} << 3 << 0 << 0;
    QTest::newRow("3 parameters too short") << 3 << 1 << trap.left(11) << QList<QByteArray>{} << 3 << 0 << 0;
    // This command's answer is 5 bytes; one byte more gives code 5, while a wrong header byte (55)
    // gives 6 even at the right length.
    QTest::newRow("5 wrong length") << 3 << 1 << trap << QList<QByteArray>{Hex("000000570000")} << 5 << 0 << 1;
    QTest::newRow("6 wrong header") << 3 << 1 << trap << QList<QByteArray>{Hex("0000005500")} << 6 << 0 << 1;
    // Status 0x80 means the device is still working: RunCommand reads again without sending again,
    // so the second answer's 0 is the result and only one request is counted.
    QTest::newRow("0x80 then 0") << 16 << 3 << QByteArray(273, 'm')
                                 << QList<QByteArray>{Hex("0000007580"), Hex("0000007500")} << 0 << 0 << 1;
}

void TestXPortCommandSet::runCommandResults()
{
    QFETCH(int, command);
    QFETCH(int, setId);
    QFETCH(QByteArray, params);
    QFETCH(QList<QByteArray>, replies);
    QFETCH(int, result);
    QFETCH(int, status);
    QFETCH(int, requests);
    XPortTestPeer peer;
    peer.Reply(replies);
    std::array<quint8, 64> data{};
    int length = 0;
    // 0xEE is never expected, so rows that expect 0 prove RunCommand writes the status even when
    // it refuses before sending.
    quint8 gotStatus = 0xEE;
    // A null QByteArray stands for missing parameters and is passed on as a default-constructed
    // view.
    const QByteArrayView p = params.isNull() ? QByteArrayView() : QByteArrayView(params);
    QCOMPARE(int(RunCommand(nullptr, QStringLiteral("127.0.0.1"), static_cast<quint8>(command), length, data, gotStatus,
                            p, static_cast<quint8>(setId), peer.Port())),
             result);
    QCOMPARE(int(gotStatus), status);
    // Lets any request still in flight reach the peer before requests are counted, so a stray send
    // is not missed.
    QTest::qWait(50);
    QCOMPARE(peer.Requests().size(), requests);
    if (requests > 0) {
        const QByteArray request = peer.Requests().first();
        // The request is three zero bytes and the command's request code, then the parameters
        // unchanged.
        QCOMPARE(request.left(4), Hex("000000") + QByteArray(1, char(XPortCommandCodes[command].Request)));
        QCOMPARE(request.mid(4), params);
    }
}

void TestXPortCommandSet::aHostThatIsNoAddressEndsInAnException()
{
    std::array<quint8, 1> data{};
    int length = 0;
    quint8 status = 0;
    // A host name that is no IP address ends in crException, while an empty host is refused as
    // crParameters; with no port argument, RunCommand's default port applies.
    QCOMPARE(int(RunCommand(nullptr, QStringLiteral("no.such.module"), XPortCommand::ReadSetId, length, data, status,
                            QByteArrayView(), 1)),
             int(crException));
    QCOMPARE(int(RunCommand(nullptr, QString(), XPortCommand::ReadSetId, length, data, status, QByteArrayView(), 1)),
             int(crParameters));
}

void TestXPortCommandSet::silenceEndsAfterTheReplyTimeout()
{
    XPortTestPeer peer;
    TMockClock clock;
    // With the mock clock moving in 50 ms steps, a silent peer must give crNoReply after 3000 to
    // 3500 ms of mock time.
    clock.SetAutoAdvance(50);
    std::array<quint8, 1> data{};
    int length = 0;
    quint8 status = 0;
    const qint64 start = clock.NowMs();
    QCOMPARE(int(RunCommand(nullptr, QStringLiteral("127.0.0.1"), XPortCommand::ReadSetId, length, data, status,
                            QByteArrayView(), 1, peer.Port())),
             int(crNoReply));
    const qint64 waited = clock.NowMs() - start;
    QVERIFY2(waited >= 3000 && waited < 3500, qPrintable(QString::number(waited)));
}

void TestXPortCommandSet::aDeviceThatKeepsWorkingRunsOutOfTheCommandsDeadline()
{
    XPortTestPeer peer;
    // Forty busy answers (status 0x80) keep the command going; with 1000 ms steps the command's
    // deadline runs out first and the result is crNoReply, not success.
    peer.Reply(QList<QByteArray>(40, Hex("0000006580")));
    TMockClock clock;
    clock.SetAutoAdvance(1000);
    std::array<quint8, 1> data{};
    int length = 0;
    quint8 status = 0;
    QCOMPARE(int(RunCommand(nullptr, QStringLiteral("127.0.0.1"), XPortCommand::TestEmail2, length, data, status,
                            QByteArray(253, 'e'), 2, peer.Port())),
             int(crNoReply));
}

void TestXPortCommandSet::replyKindsFillTheReplyData()
{
    XPortTestPeer peer;
    // Kind 3: 46 data bytes, no status.
    QByteArray probes(46, '\0');
    // The first and last bytes are marked so the test can see all 46 bytes land in data unshifted.
    probes[0] = 2;
    probes[45] = 0x7F;
    peer.Reply(Hex("00000067") + probes);
    std::array<quint8, 46> data{};
    int length = 0;
    quint8 status = 0xEE;
    QCOMPARE(int(RunCommand(nullptr, QStringLiteral("127.0.0.1"), XPortCommand::ScanProbes, length, data, status,
                            QByteArrayView(), 20, peer.Port())),
             0);
    QCOMPARE(length, 46);
    // Status is 0 although it started at 0xEE, since this reply kind carries no status.
    QCOMPARE(int(status), 0);
    QCOMPARE(int(data[0]), 2);
    QCOMPARE(int(data[45]), 0x7F);

    // A reply buffer smaller than the set's reply is refused before sending.
    std::array<quint8, 45> small{};
    QCOMPARE(int(RunCommand(nullptr, QStringLiteral("127.0.0.1"), XPortCommand::ScanProbes, length, small, status,
                            QByteArrayView(), 20, peer.Port())),
             int(crParameters));
    QTest::qWait(50);
    // Still one request: the call with the 45-byte buffer sent nothing.
    QCOMPARE(peer.Requests().size(), 1);
}

void TestXPortCommandSet::rebootQueriesTheIdentityThenSendsIt()
{
    XPortTestPeer peer;
    peer.Reply(IdentityReply);
    TDeviceSocket socket(QStringLiteral("127.0.0.1"), peer.Port());
    // RebootDevice first queries the identity with 000100F6, then sends 00000003 followed by the
    // two ID bytes from the answer; the host string is empty because the socket already points at
    // the peer.
    QVERIFY(RebootDevice(&socket, QString()));
    QVERIFY(peer.WaitForRequests(2));
    QCOMPARE(peer.Requests().at(0), Hex("000100F6"));
    QCOMPARE(peer.Requests().at(1), Hex("00000003ABCD"));
}

void TestXPortCommandSet::runSimpleCommandWithAnUnknownSetSendsNothing()
{
    XPortTestPeer peer;
    quint8 status = 0;
    // Both refusals return false and send nothing, as checked after the short wait.
    QVERIFY(!RunSimpleCommand(nullptr, QStringLiteral("127.0.0.1"), XPortCommand::FactoryDefaults1, status,
                              QByteArrayView(), 99, peer.Port()));
    // Set 10 has no factory defaults.
    QVERIFY(!RunSimpleCommand(nullptr, QStringLiteral("127.0.0.1"), XPortCommand::FactoryDefaults1, status,
                              QByteArrayView(), 10, peer.Port()));
    QTest::qWait(50);
    QVERIFY(peer.Requests().isEmpty());

    peer.Reply(Hex("0000005900"));
    // Set 4 has the command: the request is 00000058 and the single answer ends in status 00.
    QVERIFY(RunSimpleCommand(nullptr, QStringLiteral("127.0.0.1"), XPortCommand::FactoryDefaults1, status,
                             QByteArrayView(), 4, peer.Port()));
    QCOMPARE(peer.Requests().value(0), Hex("00000058"));
}

void TestXPortCommandSet::runSimpleCommandWaitsForTheFinalEmailStatus()
{
    XPortTestPeer peer;
    // The first answer is busy (0x80), the second final with status 3; the call still returns true
    // and reports 3, so a nonzero final status is no failure here. 251 bytes is set 1's test-email
    // block size.
    peer.Reply({Hex("0000005380"), Hex("0000005303")});
    quint8 status = 0;
    QVERIFY(RunSimpleCommand(nullptr, QStringLiteral("127.0.0.1"), XPortCommand::TestEmail1, status,
                             QByteArray(251, 'e'), 1, peer.Port()));
    QCOMPARE(int(status), 3);
}

void TestXPortCommandSet::testEmailBlocks_data()
{
    QTest::addColumn<int>("setId");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("senderAt"); // offset of the sender address
    QTest::addColumn<int>("recipient1At");
    // Sets 1, 2 and 20 differ in command and layout; sets 3, 4 and 21 share command 16, 273 bytes
    // and the same offsets.
    QTest::newRow("1") << 1 << 2 << 251 << 7 << 83;
    QTest::newRow("2") << 2 << 11 << 253 << 7 << 83;
    QTest::newRow("20") << 20 << 11 << 244 << 6 << 89;
    QTest::newRow("3") << 3 << 16 << 273 << 35 << 118;
    QTest::newRow("4") << 4 << 16 << 273 << 35 << 118;
    QTest::newRow("21") << 21 << 16 << 273 << 35 << 118;
}

void TestXPortCommandSet::testEmailBlocks()
{
    QFETCH(int, setId);
    QFETCH(int, command);
    QFETCH(int, length);
    QFETCH(int, senderAt);
    QFETCH(int, recipient1At);
    TTestEmailSettings e;
    e.DefaultSender = true;
    e.ShortMails = true;
    e.SmtpServerIP = {10, 0, 0, 25};
    e.SmtpServerName = QStringLiteral("mail.example");
    e.Sender = QStringLiteral("sensor@example");
    e.Recipients = {QStringLiteral("a@example"), QString(), QString()};
    e.SmtpPort = 587;
    const std::optional<TTestEmailCommand> c = BuildTestEmail(static_cast<quint8>(setId), e);
    QVERIFY(c);
    QCOMPARE(int(c->Command), command);
    QCOMPARE(c->Params.size(), length);
    QCOMPARE(c->Params.mid(senderAt, 15), QByteArray("sensor@example") + '\0');
    QCOMPARE(c->Params.mid(recipient1At, 10), QByteArray("a@example") + '\0');
    if (setId == 1) {
        QCOMPARE(c->Params.left(7), Hex("0101000A000019"));
    } else {
        // The other sets end in the SMTP port 587 = 0x024B, low byte first as 4B 02.
        QCOMPARE(c->Params.right(2), Hex("4B02"));
    }
    // Set 3 also carries the server name, zero-terminated, from offset 2.
    if (setId == 3)
        QCOMPARE(c->Params.mid(2, 13), QByteArray("mail.example") + '\0');
}

void TestXPortCommandSet::testEmailNeedsASetWithOne()
{
    // Sets 10, 30 and 7 give no block, even from default settings.
    QVERIFY(!BuildTestEmail(10, {}));
    QVERIFY(!BuildTestEmail(30, {}));
    QVERIFY(!BuildTestEmail(7, {}));
}

void TestXPortCommandSet::trapAndSyslogBlocks()
{
    // The trap block is the three addresses' bytes in order, 12 in all; the syslog block is one
    // address's 4 bytes.
    QCOMPARE(TestTrapParams({{{192, 168, 1, 2}, {0, 0, 0, 0}, {10, 0, 0, 1}}}), Hex("C0A80102000000000A000001"));
    QCOMPARE(TestSyslogParams({192, 168, 1, 9}), Hex("C0A80109"));
}

PELINOR_TEST_MAIN(TestXPortCommandSet)
#include "test_uXPortCommandSet.moc"
