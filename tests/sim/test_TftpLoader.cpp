/*
 * Checks a TFTP session that only receives files. Each row builds raw packets with the helpers
 * below and feeds them to TftpSession::request or packet with a SimFaults set. It then compares
 * the reply bytes as hex and the answer word. A fault is written as "name" or "name=value", and
 * SimFaults::set must accept it by returning an empty string. A session is active only after a
 * request answered "ok" or "lost-ack", and stays so until the last block or a failure. The
 * firmwareRelease rows check how the version text in an image header becomes a release string or
 * none.
 */
#include "TftpLoader.h"

#include <QTest>

// The module's TFTP loader packet by packet, with the packets written out
// byte by byte as RFC 1350 lays them out.
class TestTftpLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requests_data();
    void requests();
    void aFileArrivesBlockByBlock();
    void blocksGoWrong_data();
    void blocksGoWrong();
    void firmwareRelease_data();
    void firmwareRelease();
};

namespace {

// Builds a WRQ with opcode 2: the name, a zero, the mode, a zero, then the option bytes as given,
// which must carry their own zero bytes.
QByteArray Request(const QByteArray &name, const QByteArray &mode = "octet", const QByteArray &options = {})
{
    return QByteArray::fromHex("0002") + name + '\0' + mode + '\0' + options;
}

// An ERROR packet: code and message, ended by a zero byte.
QByteArray Error(const char *code, const char *message)
{
    // The code is hex digits appended to the opcode, so code "0002" gives the bytes 00 05 00 02
    // before the message.
    return QByteArray::fromHex(QByteArray("0005") + code) + message + '\0';
}

// Builds a DATA packet: opcode 3, then the block number big-endian; for example Block(258, "")
// gives 00 03 01 02.
QByteArray Block(quint16 n, const QByteArray &data)
{
    return QByteArray::fromHex("0003") + char(n >> 8) + char(n & 0xFF) + data;
}

} // namespace

void TestTftpLoader::requests_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("answer");
    // An ACK of block 0 is the reply that accepts a write request.
    const QByteArray ack0 = QByteArray::fromHex("00040000");
    QTest::newRow("firmware") << Request("X5") << "" << ack0 << "ok";
    // The mode is matched without regard to case here, while the name below is not.
    QTest::newRow("web pages") << Request("WEB6", "OCTET") << "" << ack0 << "ok";
    // A loader that knows no options passes them over: ACK 0, no OACK.
    QTest::newRow("options") << Request("WEB1", "octet",
                                        QByteArray("blksize") + '\0' + "1428" + '\0' + "tsize" + '\0' + "9" + '\0')
                             << "" << ack0 << "ok";
    // A read request (opcode 1) is refused as an access violation.
    QTest::newRow("read") << QByteArray::fromHex("0001") + "X5" + '\0' + "octet" + '\0' << ""
                          << Error("0002", "Access violation") << "refused-read";
    QTest::newRow("netascii") << Request("X5", "netascii") << "" << Error("0000", "Octet mode only") << "bad-mode";
    QTest::newRow("other name") << Request("WEB7") << "" << Error("0002", "Access violation") << "refused-name";
    // Name matching is case-sensitive: "X5" is accepted, "x5" is refused.
    QTest::newRow("lower-case") << Request("x5") << "" << Error("0002", "Access violation") << "refused-name";
    // The mode field is missing here and unterminated in the next row, and both count as
    // malformed.
    QTest::newRow("no mode") << QByteArray::fromHex("0002") + "X5" + '\0' << ""
                             << Error("0004", "Illegal TFTP operation") << "bad-request";
    QTest::newRow("unterminated") << QByteArray::fromHex("0002") + "X5" + '\0' + "octet"
                                  << "" << Error("0004", "Illegal TFTP operation") << "bad-request";
    // A single byte cannot even hold an opcode.
    QTest::newRow("one byte") << QByteArray(1, '\0') << "" << Error("0004", "Illegal TFTP operation") << "bad-request";
    // A bare "tftperror" fails the request itself with "Flash not ready", while "tftperror=1" in
    // blocksGoWrong fails at block 1.
    QTest::newRow("ERROR fault") << Request("X5") << "tftperror" << Error("0000", "Flash not ready") << "fault-error";
    // With lostack=0 the ACK of block 0 is dropped: no reply bytes, yet the session stays active
    // and waits for block 1.
    QTest::newRow("ACK 0 lost") << Request("X5") << "lostack=0" << QByteArray() << "lost-ack";
}

void TestTftpLoader::requests()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, fault);
    QFETCH(QByteArray, reply);
    QFETCH(QString, answer);
    SimFaults faults;
    if (!fault.isEmpty())
        QCOMPARE(faults.set(fault.section('=', 0, 0), fault.section('=', 1)), QString());
    TftpSession session;
    const TftpSession::Step step = session.request(packet, faults);
    QCOMPARE(step.reply.toHex(), reply.toHex());
    QCOMPARE(step.answer, answer);
    // Only "ok" and "lost-ack" leave the session waiting for blocks; every refusal leaves it
    // inactive.
    QCOMPARE(session.active(), answer == QLatin1String("ok") || answer == QLatin1String("lost-ack"));
}

void TestTftpLoader::aFileArrivesBlockByBlock()
{
    SimFaults faults;
    // With lostack=2, only the first ACK of block 2 is dropped.
    QVERIFY(faults.set(QStringLiteral("lostack"), QStringLiteral("2")).isEmpty());
    TftpSession session;
    QVERIFY(session.request(Request("WEB3"), faults).answer == QLatin1String("ok"));
    // Two full 512-byte blocks, so the transfer can only end with a third, empty block.
    const QByteArray file = QByteArray(512, 'a') + QByteArray(512, 'b');
    QCOMPARE(session.packet(Block(1, file.left(512)), faults).reply.toHex(), QByteArray("00040001"));
    // The ACK of block 2 goes missing once: the client sends the block
    // again, which is acknowledged and not stored twice.
    const TftpSession::Step lost = session.packet(Block(2, file.mid(512)), faults);
    QVERIFY(lost.reply.isEmpty());
    QCOMPARE(lost.answer, QStringLiteral("lost-ack"));
    QVERIFY(!lost.done);
    // The client repeats block 2: it is acknowledged as 2 and reported as "duplicate".
    const TftpSession::Step again = session.packet(Block(2, file.mid(512)), faults);
    QCOMPARE(again.reply.toHex(), QByteArray("00040002"));
    QCOMPARE(again.answer, QStringLiteral("duplicate"));
    // A file of whole blocks ends with an empty one.
    const TftpSession::Step last = session.packet(Block(3, {}), faults);
    QCOMPARE(last.reply.toHex(), QByteArray("00040003"));
    QVERIFY(last.done);
    QVERIFY(!session.active());
    // The image holds the 1024 bytes with block 2 stored once, not 1536.
    QCOMPARE(session.image(), file);
    QCOMPARE(session.name(), QStringLiteral("WEB3"));
}

void TestTftpLoader::blocksGoWrong_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("answer");
    // The request is accepted, and the fault then fails the first block.
    QTest::newRow("ERROR at block 1") << Block(1, "abc") << "tftperror=1" << Error("0000", "Flash write failed")
                                      << "fault-error";
    // Block 3 arrives when block 1 is expected.
    QTest::newRow("block 3 first") << Block(3, "abc") << "" << Error("0004", "Block out of order") << "bad-block";
    // 513 data bytes are one more than a block may carry.
    QTest::newRow("block too long") << Block(1, QByteArray(513, 'x')) << "" << Error("0004", "Illegal TFTP operation")
                                    << "bad-request";
    // Three bytes: the block number is incomplete.
    QTest::newRow("short packet") << QByteArray::fromHex("000300") << "" << Error("0004", "Illegal TFTP operation")
                                  << "bad-request";
    // An ERROR from the client ends the session with no reply.
    QTest::newRow("client gives up") << Error("0000", "stop") << "" << QByteArray() << "client-error";
}

void TestTftpLoader::blocksGoWrong()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, fault);
    QFETCH(QByteArray, reply);
    QFETCH(QString, answer);
    SimFaults faults;
    if (!fault.isEmpty())
        QCOMPARE(faults.set(fault.section('=', 0, 0), fault.section('=', 1)), QString());
    TftpSession session;
    QVERIFY(session.request(Request("X5"), faults).answer == QLatin1String("ok"));
    const TftpSession::Step step = session.packet(packet, faults);
    QCOMPARE(step.reply.toHex(), reply.toHex());
    QCOMPARE(step.answer, answer);
    // Every row here fails the session and leaves it inactive.
    QVERIFY(step.failed);
    QVERIFY(!session.active());
}

void TestTftpLoader::firmwareRelease_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("release");
    // Fields are joined as a-b-c.d with the last one at least two digits wide: 0 gives "00", while
    // 125 stays "125".
    QTest::newRow("4.5.8.0") << QByteArray("4.5.8.0") << "4-5-8.00";
    QTest::newRow("1.5.7.125") << QByteArray("1.5.7.125") << "1-5-7.125";
    // Trailing spaces fill all 16 bytes of the field; such text gives no release.
    QTest::newRow("fills the field") << QByteArray("1.2.3.4") + QByteArray(9, ' ') << "";
    QTest::newRow("above 255") << QByteArray("4.5.8.256") << "";
    // A first field of two digits gives no release.
    QTest::newRow("two digits first") << QByteArray("14.5.8.0") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestTftpLoader::firmwareRelease()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, release);
    // Builds 64 filler bytes with the transfer name at offsets 4-5 and the version text
    // zero-padded into offsets 16-31.
    QByteArray image(64, '\x5A');
    image.replace(4, 2, "X5");
    image.replace(16, 16, text + QByteArray(16 - text.size(), '\0'));
    QCOMPARE(TftpSession::FirmwareRelease(image).value_or(QString()), release);
    QCOMPARE(TftpSession::FirmwareTransferName(image), QStringLiteral("X5"));
    // An image shorter than its header carries no release.
    QVERIFY(!TftpSession::FirmwareRelease(image.left(31)));
}

QTEST_GUILESS_MAIN(TestTftpLoader)
#include "test_TftpLoader.moc"
