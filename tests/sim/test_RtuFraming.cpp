/*
 * Checks RtuFraming and MbapFraming. The RTU splitter gets bytes in arbitrary chunks and must cut
 * frames using only their function code, checking the CRC-16 that Seal appends to each. The MBAP
 * splitter reads the seven-byte Modbus TCP header and reports a bad header through its ok flag.
 * Both return the frames completed so far and keep a partial frame for the next push.
 */
#include "MbapFraming.h"
#include "RtuFraming.h"

#include <QTest>

// Framing of both front ends: RTU frames counted off a line without timing,
// MBAP frames taken off a TCP stream.
class TestRtuFraming : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void crcOfKnownFrames_data();
    void crcOfKnownFrames();
    void splitting_data();
    void splitting();
    void badChecksumDropsWhatCameWithIt();
    void mbapFramesAndReplies();
    void mbapRejectsForeignProtocol();
};

namespace {

// Builds a sealed RTU frame from hex, with the first byte as slave address and the rest as PDU;
// fromHex skips the spaces used for readability.
QByteArray Frame(const char *hexWithoutCrc)
{
    const QByteArray body = QByteArray::fromHex(hexWithoutCrc);
    return RtuFraming::Seal(static_cast<quint8>(body[0]), body.mid(1));
}

} // namespace

void TestRtuFraming::crcOfKnownFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    // Read 10 holding registers from 0 of slave 1, and the write of register
    // 1 to 3 of slave 17, as Modbus references print them.
    QTest::newRow("01 03 0000 000A") << QByteArray::fromHex("01030000000ac5cd");
    // The last two bytes are the CRC, low byte first; the space is skipped by fromHex.
    QTest::newRow("11 06 0001 0003") << QByteArray::fromHex("110600010003 9a9b");
}

void TestRtuFraming::crcOfKnownFrames()
{
    QFETCH(QByteArray, frame);
    QVERIFY(RtuFraming::CrcValid(frame));
    // Seal must rebuild the whole frame from the address and the PDU, which is the frame without
    // its first byte and its two CRC bytes.
    QCOMPARE(RtuFraming::Seal(quint8(frame[0]), frame.mid(1, frame.size() - 3)), frame);
    QByteArray spoilt = frame;
    // Flipping one bit of a body byte must make the CRC invalid.
    spoilt[2] = char(spoilt[2] ^ 0x01);
    QVERIFY(!RtuFraming::CrcValid(spoilt));
}

void TestRtuFraming::splitting_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("pdus");
    const QByteArray read = Frame("0103100000 40");
    const QByteArray write = Frame("0106004100 01");
    const QByteArray writeMany = Frame("01 10 2000 0002 04 0001 01b5");
    QTest::newRow("one read") << QList<QByteArray>{read} << QStringList{"0310000040"};
    QTest::newRow("byte by byte") << [&] {
        QList<QByteArray> bytes;
        for (char c : read)
            bytes.append(QByteArray(1, c));
        return bytes;
    }() << QStringList{"0310000040"};
    QTest::newRow("two in one chunk") << QList<QByteArray>{read + write} << QStringList{"0310000040", "0600410001"};
    // The multi-register write can only be cut once its byte count, the seventh byte, has arrived;
    // the chunks split just before and just after that byte.
    QTest::newRow("function 16 sized by its byte count")
        << QList<QByteArray>{writeMany.left(6), writeMany.mid(6, 1), writeMany.mid(7)}
        << QStringList{"10200000020400010"
                       "1b5"};
    // Seven of the eight bytes give no frame and no drop.
    QTest::newRow("incomplete waits") << QList<QByteArray>{read.left(7)} << QStringList{};
    // A function code without a known length becomes one frame holding the whole chunk.
    QTest::newRow("unknown function taken whole") << QList<QByteArray>{Frame("012b0e0100")} << QStringList{"2b0e0100"};
}

void TestRtuFraming::splitting()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, pdus);
    RtuFraming::RequestSplitter splitter;
    QStringList got;
    for (const QByteArray &chunk : chunks) {
        for (const RtuFraming::Frame &frame : splitter.push(chunk)) {
            QCOMPARE(frame.address, quint8(1));
            got.append(QString::fromLatin1(frame.pdu.toHex()));
        }
    }
    QCOMPARE(got, pdus);
    // None of these rows may count a dropped frame.
    QCOMPARE(splitter.droppedFrames(), 0);
}

void TestRtuFraming::badChecksumDropsWhatCameWithIt()
{
    RtuFraming::RequestSplitter splitter;
    QByteArray bad = Frame("0103100000 40");
    // Byte 7 is the second CRC byte of the 8-byte read. With it spoilt, the valid write in the
    // same chunk is discarded too, this counts as one drop, and nothing stays buffered.
    bad[7] = char(bad[7] ^ 0x55);
    QVERIFY(splitter.push(bad + Frame("0106004100 01")).isEmpty());
    QCOMPARE(splitter.droppedFrames(), 1);
    QVERIFY(!splitter.pending());
    // The line recovers with the next request.
    QCOMPARE(splitter.push(Frame("0106004100 01")).size(), 1);
}

void TestRtuFraming::mbapFramesAndReplies()
{
    MbapFraming::RequestSplitter splitter;
    bool ok = false;
    const QByteArray request = QByteArray::fromHex("1234 0000 0006 07 0310000040");
    // Five bytes are less than a header, so nothing comes out yet and ok stays true.
    QVERIFY(splitter.push(request.left(5), ok).isEmpty());
    QVERIFY(ok);
    // The rest of the first request plus a whole second one yields both frames.
    const QList<MbapFraming::Frame> frames = splitter.push(request.mid(5) + request, ok);
    QVERIFY(ok);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].transaction, quint16(0x1234));
    QCOMPARE(frames[0].unit, quint8(7));
    QCOMPARE(frames[0].pdu.toHex(), QByteArray("0310000040"));
    // The reply keeps the transaction and unit and sets the length to 3, the unit byte plus the
    // two-byte PDU.
    QCOMPARE(MbapFraming::Seal(frames[0], QByteArray::fromHex("8302")).toHex(), QByteArray("12340000000307"
                                                                                           "8302"));
}

void TestRtuFraming::mbapRejectsForeignProtocol()
{
    MbapFraming::RequestSplitter splitter;
    bool ok = true;
    // A protocol identifier other than 0 makes push return nothing and set ok to false.
    QVERIFY(splitter.push(QByteArray::fromHex("0001 0001 0006 01 0310000040"), ok).isEmpty());
    QVERIFY(!ok);
}

QTEST_GUILESS_MAIN(TestRtuFraming)
#include "test_RtuFraming.moc"
