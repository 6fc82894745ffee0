/*
 * Tests how the simulated sensor answers Modbus-style request PDUs sent through `handle()`. `Make`
 * loads a named profile, builds its memory with `SimFactory` and pins the clock at 0, so
 * time-driven values repeat. Each test sets faults with `setFault` (an empty string means
 * accepted), conditions or scripted samples on the device. It then checks the reply bytes and
 * flags, or reads the device memory back. Protocol addresses in requests are one below the memory
 * references that `memory().word()` and `floatAt()` take.
 */
#include "SimDevice.h"
#include "SimFactory.h"
#include "SimLog.h"
#include "SimProfile.h"
#include "SimStateFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The sensor behind the front ends: faults, live values and relays brought
// up to date per request, and its memory kept across runs.
class TestSimDevice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void faultsShapeTheAnswer_data();
    void faultsShapeTheAnswer();
    void failAfterAndVanishAfterCountRequests();
    void serialChangesOnceTheProgramHasReadIt();
    void broadcastWritesWithoutAnswer();
    void liveValuesFollowTheUnitWord();
    void farRelayControlSwitchesTheRelay();
    void stateFileKeepsNonVolatileMemory();
    void transactionLog();
    void faultNamesAndValues_data();
    void faultNamesAndValues();
    void scriptedSamplesOnePerRead();
    void failWriteRefusesTheNthWrite();

private:
    // Aborts the whole run through `qFatal` if the profile cannot be loaded, so no test ever works
    // on a half-built device.
    static SimDevice Make(const char *profile);
};

namespace {

// Function 3 from protocol address 0x1000 for 0x40 = 64 words, the whole of segment 1.
const QByteArray ReadSegment1 = QByteArray::fromHex("0310000040");
// Function 3 from address 0 for 16 words; the tests use it as a plain request that refreshes the
// live values.
const QByteArray ReadLive = QByteArray::fromHex("0300000010");

// Builds a function 16 write: address segment * 0x1000, then a quantity whose high byte is always
// 0, so at most 255 words fit. Next come a byte count of 2 * words and the words big-endian.
// Segment 2 with 64 words gives 10 2000 0040 80 followed by 128 data bytes.
QByteArray WriteSegment(int segment, const QList<quint16> &words)
{
    QByteArray pdu = QByteArray::fromHex("10");
    const quint16 address = quint16(segment * 0x1000);
    pdu.append(char(address >> 8)).append(char(address & 0xFF)).append(char(0)).append(char(words.size()));
    pdu.append(char(2 * words.size()));
    for (quint16 w : words)
        pdu.append(char(w >> 8)).append(char(w & 0xFF));
    return pdu;
}

// Takes the list by value and overwrites word 63 with the checksum of the rest. The list must hold
// at least 64 words.
QList<quint16> WithChecksum(QList<quint16> image)
{
    image[63] = SimMemory::Checksum(image.constData());
    return image;
}

} // namespace

SimDevice TestSimDevice::Make(const char *name)
{
    QString error;
    const std::optional<SimProfile> profile = SimProfile::Load(QLatin1String(name), &error);
    if (!profile)
        qFatal("%s", qPrintable(error));
    SimDevice device(*profile, SimFactory::Build(*profile));
    device.setClock([] { return 0.0; });
    return device;
}

void TestSimDevice::faultsShapeTheAnswer_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("badCrc");
    // Function 3 at 0x1036 for one word; unfaulted, the reply is 03, byte count 02, value 0x1003.
    const QByteArray readId = QByteArray::fromHex("0310360001");
    QTest::newRow("no fault") << "delay"
                              << "0" << readId << QByteArray::fromHex("03021003") << 0 << false;
    QTest::newRow("silence") << "silence"
                             << "on" << readId << QByteArray() << 0 << false;
    // A delay leaves the PDU intact and is reported only through `delayMs`.
    QTest::newRow("delay") << "delay"
                           << "300" << readId << QByteArray::fromHex("03021003") << 300 << false;
    // Bad CRC keeps the PDU and only sets `corruptCrc`, leaving the framing layer to spoil the
    // checksum.
    QTest::newRow("bad crc") << "badcrc"
                             << "" << readId << QByteArray::fromHex("03021003") << 0 << true;
    // Exception 4 answers 0x83 (0x80 | function 3) followed by code 04.
    QTest::newRow("exception 4") << "exception"
                                 << "4" << readId << QByteArray::fromHex("8304") << 0 << false;
    // With the jumper open, a write to segment 2 is refused with 0x90 (0x80 | 16) and exception 2,
    // even with a valid checksum.
    QTest::newRow("jumper open refuses a segment")
        << "jumper"
        << "open" << WriteSegment(2, WithChecksum(QList<quint16>(64, 1))) << QByteArray::fromHex("9002") << 0 << false;
    // With the jumper closed, the same write is echoed as function 16, address 0x2000, 0x40 words.
    QTest::newRow("jumper closed takes it") << "jumper"
                                            << "closed" << WriteSegment(2, WithChecksum(QList<quint16>(64, 1)))
                                            << QByteArray::fromHex("1020000040") << 0 << false;
}

void TestSimDevice::faultsShapeTheAnswer()
{
    QFETCH(QString, fault);
    QFETCH(QString, value);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(int, delayMs);
    QFETCH(bool, badCrc);
    SimDevice device = Make("Q0003");
    QCOMPARE(device.setFault(fault, value), QString());
    // Arguments are the PDU, a source label that ends up in the log, and the slave address.
    const SimDevice::Reply r = device.handle(request, QStringLiteral("test"), 1);
    QCOMPARE(r.pdu.toHex(), reply.toHex());
    QCOMPARE(r.delayMs, delayMs);
    QCOMPARE(r.corruptCrc, badCrc);
}

// With both counters at 2, the first two requests are answered and the second carries
// `vanishAfter`. The third gets no answer until `failafter` is switched off again.
void TestSimDevice::failAfterAndVanishAfterCountRequests()
{
    SimDevice device = Make("Q0003");
    QCOMPARE(device.setFault(QStringLiteral("failafter"), QStringLiteral("2")), QString());
    QCOMPARE(device.setFault(QStringLiteral("vanishafter"), QStringLiteral("2")), QString());
    QVERIFY(!device.handle(ReadLive, {}, 1).pdu.isEmpty());
    const SimDevice::Reply second = device.handle(ReadLive, {}, 1);
    QVERIFY(!second.pdu.isEmpty());
    QVERIFY(second.vanishAfter);
    QVERIFY(device.handle(ReadLive, {}, 1).pdu.isEmpty());
    QCOMPARE(device.setFault(QStringLiteral("failafter"), QStringLiteral("off")), QString());
    QVERIFY(!device.handle(ReadLive, {}, 1).pdu.isEmpty());
}

void TestSimDevice::serialChangesOnceTheProgramHasReadIt()
{
    SimDevice device = Make("Q0003");
    QCOMPARE(device.setFault(QStringLiteral("newserial"), QStringLiteral("0A0B0C0D")), QString());
    device.handle(ReadLive, {}, 1);
    // A live read leaves the serial alone; the new serial waits for the program to read segment 1.
    QCOMPARE(SimFactory::Serial(device.memory()), 0x09100342u);
    const QByteArray first = device.handle(ReadSegment1, {}, 1).pdu;
    // Reply data starts after the function and byte-count bytes, so word n sits at 2 + 2n. The
    // serial at word 0x34 is stored low word first: 0x09100342 appears as 0342 0910.
    QCOMPARE(first.mid(2 + 2 * 0x34, 4).toHex(), QByteArray("03420910"));
    const QByteArray second = device.handle(ReadSegment1, {}, 1).pdu;
    // The second read shows 0x0A0B0C0D as 0C0D 0A0B. The swap also refreshed segment 1's checksum
    // and cleared the fault.
    QCOMPARE(second.mid(2 + 2 * 0x34, 4).toHex(), QByteArray("0c0d0a0b"));
    QVERIFY(device.memory().checksumValid(1));
    QVERIFY(!device.faults().newSerial);
}

void TestSimDevice::broadcastWritesWithoutAnswer()
{
    SimDevice device = Make("Q0131");
    // Slave 0 with the broadcast flag performs the function 6 write but returns an empty PDU.
    QVERIFY(device.handle(QByteArray::fromHex("0600420001"), {}, 0, true).pdu.isEmpty());
    QCOMPARE(device.memory().word(0x0043), quint16(1)); // protocol address 0x42
}

void TestSimDevice::liveValuesFollowTheUnitWord()
{
    SimDevice device = Make("Q0003");
    device.conditions().fix(LiveValues::Quantity::Temperature, 25.0);
    device.handle(ReadLive, {}, 1);
    QCOMPARE(device.memory().floatAt(0x0009), 25.0);
    // The program switches the sensor to °F with a segment 2 write.
    QList<quint16> image = device.memory().segmentImage(2);
    // Bit 0 of word 0x3E in segment 2 selects °F; 25 °C then reads 25 * 9 / 5 + 32 = 77.
    image[0x3E] |= 0x0001;
    QCOMPARE(device.handle(WriteSegment(2, WithChecksum(image)), {}, 1).pdu.toHex(), QByteArray("1020000040"));
    device.handle(ReadLive, {}, 1);
    QCOMPARE(device.memory().floatAt(0x0009), 77.0);
}

void TestSimDevice::farRelayControlSwitchesTheRelay()
{
    SimDevice device = Make("Q0131");
    // Function 3 at address 6, one word: the status word that holds the relay bits.
    const QByteArray readStatus = QByteArray::fromHex("0300060001");
    QCOMPARE(device.handle(readStatus, {}, 12).pdu.toHex(), QByteArray("03020008")); // relay 1: 23.4 > 22.0
    // Writing 1 to address 0x42 is echoed and adds bit 0x0010 to the status, next to relay 1's
    // 0x0008.
    QCOMPARE(device.handle(QByteArray::fromHex("0600420001"), {}, 12).pdu.toHex(), QByteArray("0600420001"));
    QCOMPARE(device.handle(readStatus, {}, 12).pdu.toHex(), QByteArray("03020018"));
    // At 21.0 the relay 1 condition from the comment above no longer holds. With address 0x42 set
    // back to 0, the status drops to 0.
    device.conditions().fix(LiveValues::Quantity::Temperature, 21.0);
    device.handle(QByteArray::fromHex("0600420000"), {}, 12);
    QCOMPARE(device.handle(readStatus, {}, 12).pdu.toHex(), QByteArray("03020000"));
}

void TestSimDevice::stateFileKeepsNonVolatileMemory()
{
    // `QTemporaryDir` deletes its directory when the test returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.json"));
    {
        SimDevice device = Make("Q0029");
        device.setStateFile(path);
        QList<quint16> image = device.memory().segmentImage(2);
        // Word 0 of segment 2 (reference 0x2001) is the slave address, so the device moves to
        // address 9.
        image[0] = 9;
        device.handle(WriteSegment(2, WithChecksum(image)), {}, 1);
        // Sent to slave 9, the new address: function 6 puts 0xABCD at protocol 0x4000, reference
        // 0x4001.
        device.handle(QByteArray::fromHex("064000abcd"), {}, 9);
    }
    QString error;
    const SimProfile profile = *SimProfile::Load(QStringLiteral("Q0029"), &error);
    SimMemory memory = SimFactory::Build(profile);
    QVERIFY2(SimStateFile::Load(path, QStringLiteral("Q0029"), memory, &error), qPrintable(error));
    QCOMPARE(memory.slaveAddress(), quint8(9));
    QCOMPARE(memory.word(0x4001), quint16(0xABCD));
    QVERIFY(memory.checksumValid(2));
    // The state file is tied to its profile: loading it for Q0030 fails, and the error names the
    // stored Q0029.
    QVERIFY(!SimStateFile::Load(path, QStringLiteral("Q0030"), memory, &error));
    QVERIFY(error.contains(QLatin1String("Q0029")));
}

void TestSimDevice::transactionLog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sim.log"));
    SimLog log;
    QString error;
    QVERIFY(log.open(path, &error));
    SimDevice device = Make("Q0003");
    device.setLog(&log);
    device.handle(QByteArray::fromHex("0310360002"), QStringLiteral("rtu"), 1);
    // Address 0x3000 is ROM, so this write is logged as exception 2.
    device.handle(QByteArray::fromHex("0630000005"), QStringLiteral("rtu"), 1);
    device.setFault(QStringLiteral("silence"), {});
    // The `silence` fault still produces a log line, with `values=-` and `answer=silent`.
    device.handle(QByteArray::fromHex("0300080002"), QStringLiteral("tcp"), 7);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // `SkipEmptyParts` drops the empty piece after the last newline, so exactly one entry per
    // request remains.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].endsWith(QLatin1String("rtu slave=1 fn=3 addr=0x1036 count=2 values=1003,03F5 answer=ok")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].endsWith(QLatin1String("fn=6 addr=0x3000 count=1 values=0005 answer=exception-2")),
             qPrintable(lines[1]));
    QVERIFY2(lines[2].endsWith(QLatin1String("tcp slave=7 fn=3 addr=0x0008 count=2 values=- answer=silent")),
             qPrintable(lines[2]));
}

void TestSimDevice::faultNamesAndValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("silence on") << "silence"
                                << "on" << true;
    QTest::newRow("silence maybe") << "silence"
                                   << "maybe" << false;
    // 60000 ms is the largest delay accepted; 60001 is refused.
    QTest::newRow("delay in range") << "delay"
                                    << "60000" << true;
    QTest::newRow("delay too long") << "delay"
                                    << "60001" << false;
    QTest::newRow("exception off") << "exception"
                                   << "off" << true;
    // Exception codes must fit in one byte, so 256 is refused.
    QTest::newRow("exception 256") << "exception"
                                   << "256" << false;
    QTest::newRow("failafter negative") << "failafter"
                                        << "-1" << false;
    // A four-digit serial is refused where the eight-digit 0A0B0C0D elsewhere is accepted.
    QTest::newRow("newserial short") << "newserial"
                                     << "0A0B" << false;
    QTest::newRow("jumper sideways") << "jumper"
                                     << "sideways" << false;
    QTest::newRow("unknown") << "meltdown"
                             << "" << false;
}

void TestSimDevice::faultNamesAndValues()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    SimDevice device = Make("Q0001");
    // `setFault` reports errors as text, so an empty result is the same as acceptance.
    QCOMPARE(device.setFault(name, value).isEmpty(), accepted);
}

void TestSimDevice::scriptedSamplesOnePerRead()
{
    SimDevice device = Make("Q0003");
    // Each script is a register, a type and values taken one per read. Hex such as 0x102 is
    // accepted, and `error` is allowed for floats.
    QCOMPARE(device.samples().script({"3", "word", "100", "0x102"}), QString());
    QCOMPARE(device.samples().script({"9", "float", "21.5", "error"}), QString());
    // A non-numeric float and a word above 0xFFFF (70000) are both refused.
    QVERIFY(!device.samples().script({"9", "float", "warm"}).isEmpty());
    QVERIFY(!device.samples().script({"3", "word", "70000"}).isEmpty());
    // Register 3 alone: the float list waits for a read of register 9.
    QCOMPARE(device.handle(QByteArray::fromHex("0300020001"), {}, 1).pdu.toHex(), QByteArray("03020064"));
    QCOMPARE(device.handle(QByteArray::fromHex("0300020001"), {}, 1).pdu.toHex(), QByteArray("03020102"));
    const QByteArray readTemperature = QByteArray::fromHex("0300080002");
    // Function 3 at address 8 for two words covers the float at reference 9; the reply is 6 bytes,
    // function, count and 4 data bytes.
    QCOMPARE(device.handle(readTemperature, {}, 1).pdu.size(), 6);
    QCOMPARE(device.memory().floatAt(9), 21.5);
    device.handle(readTemperature, {}, 1);
    // The scripted `error` is stored as -1.0E10.
    QCOMPARE(device.memory().floatAt(9), -1.0E10);
    // The lists are used up: the live value is back.
    device.handle(readTemperature, {}, 1);
    // Once the list is used up, the live value returns, above any error code.
    QVERIFY(device.memory().floatAt(9) > -100);
}

void TestSimDevice::failWriteRefusesTheNthWrite()
{
    SimDevice device = Make("Q0003");
    // The second write counted from here is refused; reads are not counted.
    QCOMPARE(device.setFault(QStringLiteral("failwrite"), QStringLiteral("2")), QString());
    const QByteArray writeRam = QByteArray::fromHex("0600200005");
    QVERIFY(device.faults().describe().contains(QLatin1String("failwrite=2")));
    // Reads do not count.
    QCOMPARE(device.handle(ReadLive, {}, 1).pdu.at(0), char(3));
    QCOMPARE(device.handle(writeRam, {}, 1).pdu.toHex(), writeRam.toHex());
    // The refused write answers 0x86 (0x80 | function 6) with exception 4.
    QCOMPARE(device.handle(writeRam, {}, 1).pdu.toHex(), QByteArray("8604"));
    QCOMPARE(device.handle(writeRam, {}, 1).pdu.toHex(), writeRam.toHex());
    // After firing once the fault clears itself, so the third write goes through and `describe`
    // reports `none`.
    QCOMPARE(device.faults().describe(), QStringLiteral("none"));
}

QTEST_GUILESS_MAIN(TestSimDevice)
#include "test_SimDevice.moc"
