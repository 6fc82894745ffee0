/*
 * Tests `SimMemory` as the bus sees it. `read`, `writeSingle` and `writeMultiple` take protocol
 * addresses and return exception codes: 0 for success, 2 for an illegal address or access, 3 for a
 * bad checksum. `word`, `setWord`, `floatAt` and `setFloat` take references, which are protocol
 * address + 1. Segments are `SegmentWords` long and sit 0x1000 apart. Each segment's checksum word
 * at `ChecksumOffset` guards the others, and segment 2 supplies the slave address and baud
 * divisor.
 */
#include "SimMemory.h"

#include <QTest>

// Memory rules as the bus sees them: protocol addresses are references - 1.
class TestSimMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readBoundaries_data();
    void readBoundaries();
    void writeRules_data();
    void writeRules();
    void wholeFlashWriteWithGoodChecksumIsStored();
    void checksumWrapsAround();
    void lineSettingsComeFromSegmentTwo();
    void programmerAccessUsesReferences();
};

namespace {

// The checksum is always computed over the fill. A bad image flips its low bit, so it is off by
// exactly one.
QList<quint16> FlashImage(quint16 fill, bool goodChecksum)
{
    QList<quint16> words(SimMemory::SegmentWords, fill);
    words[SimMemory::ChecksumOffset] = SimMemory::Checksum(words.constData());
    if (!goodChecksum)
        words[SimMemory::ChecksumOffset] ^= 1;
    return words;
}

} // namespace

void TestSimMemory::readBoundaries_data()
{
    QTest::addColumn<bool>("longLast");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("exception");
    QTest::newRow("segment 1 whole") << false << 0x1000 << 64 << 0;
    // 64 words from 0x1001 end one past segment 1, so the whole read is refused.
    QTest::newRow("segment 1 past its end") << false << 0x1001 << 64 << 2;
    QTest::newRow("after segment 1") << false << 0x1040 << 1 << 2;
    // Protocol 0x2FFF is reference 0x3000, which is no register, although protocol 0x3000 (ROM) is
    // readable.
    QTest::newRow("reference 0x3000 is no register") << false << 0x2FFF << 1 << 2;
    QTest::newRow("ROM readable") << false << 0x3000 << 64 << 0;
    QTest::newRow("last word of segment 4") << false << 0x403F << 1 << 0;
    QTest::newRow("first word of segment 5") << false << 0x4040 << 1 << 0;
    // Both neighbouring words can be read alone, but one read may not span two segments.
    QTest::newRow("across segments 4 and 5") << false << 0x4030 << 32 << 2;
    QTest::newRow("segment 6 short: 15 words") << false << 0x5000 << 15 << 0;
    QTest::newRow("segment 6 short: not 20") << false << 0x5000 << 20 << 2;
    // Segment 6 holds 15 words by default and 20 when the memory is built with `longLast`.
    QTest::newRow("segment 6 long: 20 words") << true << 0x5000 << 20 << 0;
    QTest::newRow("segment 6 long: not 21") << true << 0x5000 << 21 << 2;
    QTest::newRow("live block with far relay registers") << false << 0x0000 << 0x43 << 0;
    QTest::newRow("CO2 calibration register") << false << 0x0054 << 1 << 0;
    QTest::newRow("beyond the live area") << false << 0x0080 << 1 << 2;
    QTest::newRow("gap between segments") << false << 0x6000 << 1 << 2;
}

void TestSimMemory::readBoundaries()
{
    QFETCH(bool, longLast);
    QFETCH(int, address);
    QFETCH(int, count);
    QFETCH(int, exception);
    const SimMemory memory(longLast);
    QList<quint16> values;
    QCOMPARE(int(memory.read(quint16(address), count, values)), exception);
    // A failed read leaves the output list empty.
    QCOMPARE(int(values.size()), exception ? 0 : count);
}

void TestSimMemory::writeRules_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("goodChecksum");
    QTest::addColumn<bool>("jumperOpen");
    QTest::addColumn<int>("exception");
    // count 1 is a single-register write (function 6), more a multiple one.
    QTest::newRow("RAM single") << 0x0041 << 1 << true << false << 0;
    // RAM is writable with the jumper open, but a whole EEPROM or Flash segment is not.
    QTest::newRow("RAM single, jumper open") << 0x0041 << 1 << true << true << 0;
    QTest::newRow("EEPROM single") << 0x4005 << 1 << true << false << 0;
    QTest::newRow("EEPROM float") << 0x4005 << 2 << true << false << 0;
    QTest::newRow("EEPROM whole") << 0x4040 << 64 << true << false << 0;
    QTest::newRow("EEPROM whole, jumper open") << 0x4040 << 64 << true << true << 2;
    QTest::newRow("ROM single") << 0x3000 << 1 << true << false << 2;
    QTest::newRow("ROM whole") << 0x3000 << 64 << true << false << 2;
    // Flash accepts only whole 64-word images; a single word or part of a segment is exception 2.
    QTest::newRow("Flash single") << 0x2001 << 1 << true << false << 2;
    QTest::newRow("Flash part") << 0x2000 << 2 << true << false << 2;
    QTest::newRow("Flash whole") << 0x2000 << 64 << true << false << 0;
    // A whole image with a bad checksum is refused as exception 3.
    QTest::newRow("Flash whole, bad checksum") << 0x1000 << 64 << false << false << 3;
    QTest::newRow("Flash whole, jumper open") << 0x1000 << 64 << true << true << 2;
    QTest::newRow("segment 6 all 15") << 0x5000 << 15 << true << false << 0;
    QTest::newRow("past the end of segment 6") << 0x500E << 2 << true << false << 2;
    QTest::newRow("outside every segment") << 0x6000 << 1 << true << false << 2;
}

void TestSimMemory::writeRules()
{
    QFETCH(int, address);
    QFETCH(int, count);
    QFETCH(bool, goodChecksum);
    QFETCH(bool, jumperOpen);
    QFETCH(int, exception);
    SimMemory memory;
    memory.setJumperOpen(jumperOpen);
    const QList<quint16> values =
        count == 64 ? FlashImage(0x1234, goodChecksum) : QList<quint16>(count, quint16(0x0102));
    const quint8 code =
        count == 1 ? memory.writeSingle(quint16(address), values[0]) : memory.writeMultiple(quint16(address), values);
    QCOMPARE(int(code), exception);
    QList<quint16> after;
    // When the area is readable, the data must read back only if the write was accepted, and must
    // still differ if it was refused.
    if (memory.read(quint16(address), count, after) == 0)
        QCOMPARE(after == values, exception == 0);
}

void TestSimMemory::wholeFlashWriteWithGoodChecksumIsStored()
{
    SimMemory memory;
    QList<quint16> image = FlashImage(0, true);
    // Word 0 at protocol 0x2000 is reference 0x2001, the slave address.
    image[0] = 7;      // address
    image[1] = 0x00DA; // 19200 bit/s
    image[63] = SimMemory::Checksum(image.constData());
    QCOMPARE(int(memory.writeMultiple(0x2000, image)), 0);
    QVERIFY(memory.checksumValid(2));
    QCOMPARE(memory.slaveAddress(), quint8(7));
    // Divisor 0x00DA (218) gives about 19240 bit/s. The pairs checked here (218 → 19240, 437 →
    // within 1 % of 9600, 1000 → 4194) all fit about 4194304 / divisor.
    QCOMPARE(qRound(memory.baudRate()), 19240);
}

void TestSimMemory::checksumWrapsAround()
{
    QList<quint16> words(64, 0xFFFF);
    // 63 x 0xFFFF = 0x3EFFC1 -> 0xFFC1
    QCOMPARE(SimMemory::Checksum(words.constData()), quint16(0xFFC1));
    words[63] = 0x1111; // word 63 itself is not summed
    QCOMPARE(SimMemory::Checksum(words.constData()), quint16(0xFFC1));
}

void TestSimMemory::lineSettingsComeFromSegmentTwo()
{
    SimMemory memory;
    memory.setWord(0x2001, 12);
    memory.setWord(0x2002, 0x01B5);
    QCOMPARE(memory.slaveAddress(), quint8(12));
    QCOMPARE(memory.baudDivisor(), quint16(0x01B5));
    QVERIFY(qAbs(memory.baudRate() - 9600) < 0.01 * 9600);
    // The nominal rate snaps to the standard 9600; for divisor 1000 no standard rate is near, so
    // the computed 4194 is reported.
    QCOMPARE(memory.nominalBaudRate(), 9600);
    memory.setWord(0x2002, 1000); // no standard rate: what the divisor gives
    QCOMPARE(memory.nominalBaudRate(), 4194);
}

void TestSimMemory::programmerAccessUsesReferences()
{
    SimMemory memory;
    memory.setWord(0x1037, 0x1003);
    QList<quint16> values;
    // Reference 0x1037 is read at protocol address 0x1036.
    QCOMPARE(int(memory.read(0x1036, 1, values)), 0);
    QCOMPARE(values[0], quint16(0x1003));
    memory.setFloat(0x0009, 23.5);
    QCOMPARE(memory.word(0x0009), quint16(0x843C));
    QCOMPARE(memory.floatAt(0x0009), 23.5);
    // `setWord` does not keep the checksum up to date; `refreshChecksum` recomputes word 63 of
    // segment 1.
    memory.refreshChecksum(1);
    QVERIFY(memory.checksumValid(1));
}

QTEST_GUILESS_MAIN(TestSimMemory)
#include "test_SimMemory.moc"
