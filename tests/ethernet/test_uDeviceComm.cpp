/*
 * Checks the byte reader and the XPortExchange framing against an XPortTestPeer on the loopback
 * address. The identity query must get a reply of exactly 30 bytes with the right header. A record
 * read must get exactly that record's size and its own index back. A record write must send the
 * whole record and accept only an exact four-byte answer. Each test queues the peer's reply before
 * the exchange, then inspects the requests the peer captured.
 */
#include "ethernet/uDeviceComm.h"
#include "support/TestEnvironment.h"

#include "support/XPortTestPeer.h"

#include <QTest>

namespace {

// Turns a hex text into bytes, so replies and requests read as whole byte runs.
QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

// An identity reply: header, 4 bytes, id 12 34, 14 bytes, MAC 00 20 4A 01 02 03.
QByteArray IdentityReply()
{
    // Four parts add up to 30 bytes: 4 header + 4 + 2 id + 14 + 6 MAC; the rows below add or drop
    // one byte from this.
    return Hex("000000F7"
               "00000000"
               "1234"
               "0000000000000000000000000000"
               "00204A010203");
}

} // namespace

class TestDeviceComm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readerStopsAtTheEnd();
    void identityReplyMustBeExactly30Bytes_data();
    void identityReplyMustBeExactly30Bytes();
    void recordReadTakesTheRecordsSize_data();
    void recordReadTakesTheRecordsSize();
    void recordWriteNeedsTheRecordsSizeAndItsAnswer();
};

void TestDeviceComm::readerStopsAtTheEnd()
{
    // Five bytes: Byte takes one and WordLe reads 02 03 little-endian as 0x0302, leaving two.
    // Take(3) then throws without consuming, since Take(2) still returns 04 05; after that the
    // reader is empty and Byte throws.
    const QByteArray bytes = Hex("0102030405");
    TByteReader r(bytes);
    QCOMPARE(r.Byte(), quint8(1));
    QCOMPARE(r.WordLe(), quint16(0x0302));
    QVERIFY_THROWS_EXCEPTION(EMalformedReply, r.Take(3));
    QCOMPARE(r.Take(2), Hex("0405"));
    QVERIFY_THROWS_EXCEPTION(EMalformedReply, r.Byte());
}

void TestDeviceComm::identityReplyMustBeExactly30Bytes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    QTest::newRow("30 bytes") << IdentityReply() << true;
    QTest::newRow("31 bytes") << IdentityReply() + Hex("00") << false;
    QTest::newRow("29 bytes") << IdentityReply().chopped(1) << false;
    QByteArray wrongHeader = IdentityReply();
    // Only the last header byte changes, so the length is still 30 and only the header check can
    // refuse it.
    wrongHeader[3] = '\xF6';
    QTest::newRow("wrong header") << wrongHeader << false;
}

void TestDeviceComm::identityReplyMustBeExactly30Bytes()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    XPortTestPeer peer;
    // The reply is queued before the socket exists, so the peer answers the first request it gets.
    peer.Reply(reply);
    TDeviceSocket socket(QStringLiteral("127.0.0.1"), peer.Port());
    TXPortIdentity identity;
    QCOMPARE(XPortExchange::QueryIdentity(socket, identity), ok);
    // value(0) yields an empty array when nothing was sent, so a missing request fails the compare
    // instead of crashing.
    QCOMPARE(peer.Requests().value(0), Hex("000100F6"));
    if (ok) {
        QCOMPARE(identity.DeviceId, Hex("1234"));
        QCOMPARE(identity.Mac, Hex("00204A010203"));
    }
}

void TestDeviceComm::recordReadTakesTheRecordsSize_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    // Record 0 takes 120 data bytes and record 5 takes 126. The reply header's last byte must be
    // 0xD0 plus the index asked for, so D1 in answer to record 2 is refused even at the right
    // size.
    QTest::newRow("record 0, 120 bytes") << 0 << Hex("000000D0") + QByteArray(120, 'a') << true;
    QTest::newRow("record 0, 126 bytes") << 0 << Hex("000000D0") + QByteArray(126, 'a') << false;
    QTest::newRow("record 5, 126 bytes") << 5 << Hex("000000D5") + QByteArray(126, 'b') << true;
    QTest::newRow("record 2 answered as 1") << 2 << Hex("000000D1") + QByteArray(126, 'b') << false;
}

void TestDeviceComm::recordReadTakesTheRecordsSize()
{
    QFETCH(int, index);
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    XPortTestPeer peer;
    peer.Reply(reply);
    TDeviceSocket socket(QStringLiteral("127.0.0.1"), peer.Port());
    QByteArray data;
    QCOMPARE(XPortExchange::ReadRecord(socket, index, data), ok);
    // The request's last byte is 0xE0 plus the index, e.g. record 5 gives 0xE5.
    QCOMPARE(peer.Requests().value(0), Hex("000100") + QByteArray(1, char(0xE0 + index)));
    if (ok)
        QCOMPARE(data, reply.mid(4));
}

void TestDeviceComm::recordWriteNeedsTheRecordsSizeAndItsAnswer()
{
    XPortTestPeer peer;
    TDeviceSocket socket(QStringLiteral("127.0.0.1"), peer.Port());
    // A short copy is refused before anything is sent.
    QVERIFY(!XPortExchange::WriteRecord(socket, 3, QByteArray(125, 'x')));
    QVERIFY(peer.Requests().isEmpty());

    // For record 3 the request header ends in C3 and the answer expected is B3, both carrying the
    // index in the low nibble.
    peer.Reply(Hex("000000B3"));
    QVERIFY(XPortExchange::WriteRecord(socket, 3, QByteArray(126, 'x')));
    QCOMPARE(peer.Requests().value(0), Hex("000100C3") + QByteArray(126, 'x'));

    // The same answer with one extra byte is refused, so the answer must match in length as well.
    peer.Reply(Hex("000000B300"));
    QVERIFY(!XPortExchange::WriteRecord(socket, 3, QByteArray(126, 'x')));
}

PELINOR_TEST_MAIN(TestDeviceComm)
#include "test_uDeviceComm.moc"
