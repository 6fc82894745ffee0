/*
 * Checks the TXPort client against a scripted loopback peer. XPortTestPeer queues the answers it
 * will send and records every request it receives, so each test points Host and Port at that peer,
 * queues answers, calls one TXPort method, then compares the bytes sent and the values or
 * exceptions returned. Pattern matching, record reads and writes, device identity and reboot are
 * covered. Ping waits run on a TMockClock with a TFakePinger, so no real time or network is spent.
 * Failures arrive as EXPUBase exceptions, which ErrorOf turns into their message.
 */
#include "ethernet/uXPortBase.h"
#include "support/TestEnvironment.h"

#include "support/MockClock.h"
#include "support/XPortTestPeer.h"

#include <QTest>

namespace {

QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

// Answers one ping only: pings counts every call, and the post-increment compares the count from
// before the call, so answerAt 2 makes the third ping succeed and every other fail.
class TFakePinger final : public IPinger {
public:
    int answerAt = -1; // the ping that is answered; -1 none
    int pings = 0;
    bool Ping(const QString &, int) override { return pings++ == answerAt; }
};

// A record of bytes 0, 1, 2, ... .
QByteArray Counting(int size)
{
    // Values would wrap past 127, but the sizes used here (120 and 126) stay below that, so record
    // contents run 00, 01, ... 7D.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i);
    return bytes;
}

// Gives the message of the EXPUBase the action throws, or an empty string when it throws nothing;
// other exception types pass on to the test.
QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EXPUBase &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

class TestXPortBase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void templatesMatchDigitsAndLiterals_data();
    void templatesMatchDigitsAndLiterals();
    void readRecordGives126Bytes_data();
    void readRecordGives126Bytes();
    void aWrongRecordAnswerIsAnInvalidReply();
    void writeRecordZeroKeepsTheIPAddressWhenAsked_data();
    void writeRecordZeroKeepsTheIPAddressWhenAsked();
    void writeRecordRefusesBadParameters_data();
    void writeRecordRefusesBadParameters();
    void queryDeviceTakesIdAndMac();
    void rebootSendsTheIdAndWaitsForAPing();
    void waitForPingRunsTheWholeTimeout();
};

void TestXPortBase::templatesMatchDigitsAndLiterals_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("literal") << "000000B3"
                             << "000000B3" << true;
    // A 'd' in a pattern stands for any hex digit, while every other character, upper-case 'D'
    // included, must match itself, and reply and pattern must have the same length, as the
    // "longer" row shows.
    QTest::newRow("d is any hex digit") << "000000D07F"
                                        << "000000D0dd" << true;
    QTest::newRow("D is literal") << "000000E0"
                                  << "000000D0" << false;
    QTest::newRow("longer") << "000000B300"
                            << "000000B3" << false;
}

void TestXPortBase::templatesMatchDigitsAndLiterals()
{
    QFETCH(QString, reply);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(TXPort::Matches(reply, pattern), matches);
}

void TestXPortBase::readRecordGives126Bytes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("data");
    // Record 0 comes back with 120 data bytes and is padded with six 0xFF to the common 126, while
    // record 5 already carries 126; the header's last byte is 0xD0 plus the index.
    QTest::newRow("record 0") << 0 << Hex("000000D0") + Counting(120) << Counting(120) + QByteArray(6, '\xFF');
    QTest::newRow("record 5") << 5 << Hex("000000D5") + Counting(126) << Counting(126);
}

void TestXPortBase::readRecordGives126Bytes()
{
    QFETCH(int, index);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, data);
    XPortTestPeer peer;
    peer.Reply(reply);
    TXPort xport;
    xport.Host = QStringLiteral("127.0.0.1");
    xport.Port = peer.Port();
    QByteArray read;
    xport.ReadRecord(static_cast<quint8>(index), read);
    QCOMPARE(read.size(), 126);
    QCOMPARE(read, data);
    // The request is 000100 followed by 0xE0 plus the index, e.g. E5 for record 5.
    QCOMPARE(peer.Requests().value(0), Hex("000100") + QByteArray(1, char(0xE0 + index)));
}

void TestXPortBase::aWrongRecordAnswerIsAnInvalidReply()
{
    XPortTestPeer peer;
    // The queued answer has header D1 while record 2 is read, so ReadRecord must reject it instead
    // of returning its data.
    peer.Reply(Hex("000000D1") + Counting(126));
    TXPort xport;
    xport.Host = QStringLiteral("127.0.0.1");
    xport.Port = peer.Port();
    QByteArray read;
    QCOMPARE(ErrorOf([&] { xport.ReadRecord(2, read); }),
             QStringLiteral("Chyba při komunikaci s XPortem - neplatná odpověď"));
    // Reply keeps the rejected answer as upper-case hex of all its bytes, header included.
    QCOMPARE(xport.Reply, QString::fromLatin1((Hex("000000D1") + Counting(126)).toHex().toUpper()));
}

void TestXPortBase::writeRecordZeroKeepsTheIPAddressWhenAsked_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QByteArray>("sentAddress");
    QTest::newRow("kept") << true << Hex("C0A80114");
    QTest::newRow("caller's") << false << Hex("0A000001");
}

void TestXPortBase::writeRecordZeroKeepsTheIPAddressWhenAsked()
{
    QFETCH(bool, keep);
    QFETCH(QByteArray, sentAddress);
    XPortTestPeer peer;
    const QByteArray deviceRecord = Hex("C0A80114") + QByteArray(116, '\x11');
    // With KeepIPAddress the client first reads record 0, so a D0 answer is queued before the B0
    // that acknowledges the write; without it only the acknowledgement is needed.
    if (keep)
        peer.Reply(Hex("000000D0") + deviceRecord);
    peer.Reply(Hex("000000B0"));
    TXPort xport;
    xport.Host = QStringLiteral("127.0.0.1");
    xport.Port = peer.Port();
    xport.KeepIPAddress = keep;
    // The 126-byte form that ReadRecord gives is accepted for record 0.
    const QByteArray mine = Hex("0A000001") + QByteArray(116, '\x22') + QByteArray(6, '\xFF');
    xport.WriteRecord(0, mine);
    // The last request is the write, whether or not a read came before it.
    const QByteArray write = peer.Requests().last();
    // 4 header bytes plus 120 record bytes: the six trailing 0xFF of the 126-byte form are not
    // sent.
    QCOMPARE(write.size(), 4 + 120);
    QCOMPARE(write.left(4), Hex("000100C0"));
    // Only the first four record bytes come from the device when kept; from byte 8 on, both rows
    // carry the caller's 0x22 filler.
    QCOMPARE(write.mid(4, 4), sentAddress);
    QCOMPARE(write.mid(8), QByteArray(116, '\x22'));
}

void TestXPortBase::writeRecordRefusesBadParameters_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    // Record 3 must be exactly 126 bytes, record 0 is refused at 119 and index 16 is out of range;
    // each refusal must throw before any request, as checked below.
    QTest::newRow("record 3 short") << 3 << 125;
    QTest::newRow("record 3 long") << 3 << 127;
    QTest::newRow("record 0 of 119") << 0 << 119;
    QTest::newRow("index 16") << 16 << 126;
}

void TestXPortBase::writeRecordRefusesBadParameters()
{
    QFETCH(int, index);
    QFETCH(int, size);
    XPortTestPeer peer;
    TXPort xport;
    xport.Host = QStringLiteral("127.0.0.1");
    xport.Port = peer.Port();
    QCOMPARE(ErrorOf([&] { xport.WriteRecord(static_cast<quint8>(index), QByteArray(size, 'x')); }),
             QStringLiteral("Chyba při komunikaci s XPortem - neplatný parametr funkce"));
    QVERIFY(peer.Requests().isEmpty());
}

void TestXPortBase::queryDeviceTakesIdAndMac()
{
    XPortTestPeer peer;
    // Identity answer: a 4-byte header, 4 zero bytes, the 2-byte ID at offset 8, 14 zero bytes and
    // the 6-byte MAC at offset 24, 30 bytes in all.
    peer.Reply(Hex("000000F7"
                   "00000000"
                   "ABCD"
                   "0000000000000000000000000000"
                   "00204A0B0C0D"));
    TXPort xport;
    xport.Host = QStringLiteral("127.0.0.1");
    xport.Port = peer.Port();
    TXPortIdentity info;
    xport.QueryDevice(info);
    QCOMPARE(info.DeviceId, Hex("ABCD"));
    QCOMPARE(info.Mac, Hex("00204A0B0C0D"));
}

void TestXPortBase::rebootSendsTheIdAndWaitsForAPing()
{
    XPortTestPeer peer;
    peer.Reply(Hex("000000F7"
                   "00000000"
                   "ABCD"
                   "0000000000000000000000000000"
                   "00204A0B0C0D"));
    TMockClock clock;
    // The mock clock moves on 100 ms by itself, so the ping wait after the reboot takes no real
    // time.
    clock.SetAutoAdvance(100);
    TFakePinger pinger;
    // The third ping is answered, so Reboot stops after 3 pings, as asserted below.
    pinger.answerAt = 2;
    TXPort xport;
    xport.Host = QStringLiteral("127.0.0.1");
    xport.Port = peer.Port();
    xport.SetPinger(&pinger);
    xport.Reboot();
    // The first request is the identity query; the second must carry the queried ID ABCD after
    // 00000003.
    QVERIFY(peer.WaitForRequests(2));
    QCOMPARE(peer.Requests().at(1), Hex("00000003ABCD"));
    QCOMPARE(pinger.pings, 3);
}

void TestXPortBase::waitForPingRunsTheWholeTimeout()
{
    TMockClock clock;
    // No ping is ever answered here, so WaitForPing must spend the whole 16000 ms of mock time and
    // fail.
    clock.SetAutoAdvance(200);
    TFakePinger pinger;
    TXPort xport;
    xport.Host = QStringLiteral("127.0.0.1");
    xport.SetPinger(&pinger);
    const qint64 start = clock.NowMs();
    QVERIFY(!xport.WaitForPing(16000));
    QVERIFY(clock.NowMs() - start >= 16000);
    // At least 40 attempts in 16000 ms means on average no more than 400 ms of clock per ping.
    QVERIFY(pinger.pings >= 40);
}

PELINOR_TEST_MAIN(TestXPortBase)
#include "test_uXPortBase.moc"
