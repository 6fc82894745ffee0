// TMSPModbus against the virtual sensor: segments, Flash read-modify-write
// with identity patching, ROM and write protection, the adaptive time-out and
// the length of the last segment. The sensor is written from the device's
// side; what reached it is read from its transaction log and its memory.
#include "transport/uMSPComm.h"

#include "shell/uErrors.h"
#include "transport/BusProtocolExceptions.h"

#include "support/MockClock.h"
#include "support/RaisedText.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// COM number that the RTU sensor process is started on in rtuAdaptsTimeoutAndWaitsAroundOpen.
constexpr int RtuComNo = 8;
// The serial number of profile Q0029 (11030021) in Flash words 0x34, 0x35.
constexpr quint16 SerialLow = 0x0021;
constexpr quint16 SerialHigh = 0x1103;
// Line settings the device has stored, unlike those in use (address 1, 9600).
constexpr quint16 StoredAddress = 9;
constexpr quint16 StoredDivisor = 0x0100;
constexpr quint16 DivisorAt9600 = 437; // 4194304 / 9600 = 436.9

// The exact texts raised by the code under test; the tests compare them character for character.
const QString RomError = QStringLiteral("Chyba při komunikaci se snímačem - nelze zapisovat do paměti ROM");
const QString ChecksumError = QStringLiteral("Chyba při komunikaci se snímačem - chybný kontrolní součet segmentu");
const QString SegmentNumberError = QStringLiteral("Chyba při komunikaci se snímačem - neplatné číslo segmentu");
const QString BoundaryError = QStringLiteral("Chyba v adresaci paměti snímače - překročení hranice segmentu");
const QString WriteProtected = QStringLiteral("Pravděpodobně je nastavena ochrana proti zápisu");

// One request as the sensor logged it.
struct TRequest {
    int function = 0;
    int address = 0; // protocol address
    // This is 1 when the log line has no count, as for a single-register write.
    int count = 0;
    QList<quint16> values;
};

// Pulls the function, hex address, optional count and optional comma-separated hex values out of
// one log line. A line that does not match yields a zeroed request with function 0.
TRequest ParseRequest(const QString &line)
{
    static const QRegularExpression fields(
        QStringLiteral(R"(fn=(\d+) addr=0x([0-9A-Fa-f]+)(?: count=(\d+))?(?: values=([0-9A-Fa-f,]+))?)"));
    const QRegularExpressionMatch m = fields.match(line);
    TRequest r;
    if (!m.hasMatch())
        return r;
    r.function = m.captured(1).toInt();
    r.address = m.captured(2).toInt(nullptr, 16);
    r.count = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
    for (const QString &word : m.captured(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
        r.values.append(static_cast<quint16>(word.toUInt(nullptr, 16)));
    return r;
}

// Configuration record 4 of an Ethernet module with firmware a.b.c.d.
QByteArray VersionRecord(int a, int b, int c, int d)
{
    // Only bytes 78 to 81 carry the version. A record too short to reach byte 81 counts as having
    // no long last segment (see longLastSegmentRule).
    QByteArray record(120, '\0');
    record[78] = static_cast<char>(a);
    record[79] = static_cast<char>(b);
    record[80] = static_cast<char>(c);
    record[81] = static_cast<char>(d);
    return record;
}

// The virtual sensor over Modbus TCP, and what reached it since Mark().
class TSensor {
public:
    bool Start(const QString &profile = QStringLiteral("Q0029"))
    {
        // Port 0 lets the system pick a free TCP port, which Port() then reports.
        return sim_.start({"--profile", profile, "--address", "1", "--tcp", "127.0.0.1:0"});
    }
    QString Error() const { return sim_.errorString(); }
    quint16 Port() const { return sim_.tcpPort(); }
    bool Command(const QString &line) { return sim_.commandOk(line); }

    // mark_ serves both as the baseline of the request counter and as the first log index to read.
    // The code therefore relies on one log line per handled request since the process started.
    void Mark() { mark_ = Handled(); }
    // The requests the sensor handled since Mark().
    QList<TRequest> Requests()
    {
        // Waits until the log holds a line for every handled request before reading. On a timeout
        // it returns an empty list, which then fails the callers' size checks.
        const int count = Handled() - mark_;
        if (count > 0 && !sim_.waitForLogLines(logMark() + count))
            return {};
        QList<TRequest> requests;
        const QStringList lines = sim_.logLines();
        for (int i = logMark(); i < logMark() + count && i < lines.size(); ++i)
            requests.append(ParseRequest(lines[i]));
        return requests;
    }
    QList<TRequest> Writes()
    {
        QList<TRequest> writes;
        // Function 6 writes one register and function 16 writes several; reads (function 3) are
        // dropped.
        for (const TRequest &r : Requests())
            if (r.function == 6 || r.function == 16)
                writes.append(r);
        return writes;
    }
    TSegmentImage Segment(int index)
    {
        TSegmentImage image{};
        // References are one-based: segment 2 starts at reference 0x2001, which the sensor logs as
        // protocol address 0x2000.
        const QStringList words = Read(quint16(index * 0x1000 + 1), SegmentWords);
        for (int i = 0; i < SegmentWords && i < words.size(); ++i)
            image[size_t(i)] = static_cast<quint16>(words[i].toUInt(nullptr, 16));
        return image;
    }
    // A missing answer reads as 0.
    quint16 Word(quint16 reference) { return static_cast<quint16>(Read(reference, 1).value(0).toUInt(nullptr, 16)); }

private:
    QStringList Read(quint16 reference, int count)
    {
        QString answer;
        sim_.commandOk(QStringLiteral("read 0x%1 %2").arg(reference, 4, 16, QLatin1Char('0')).arg(count), &answer);
        // The first token of the answer is dropped; the remaining tokens are the hex words.
        return answer.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1);
    }
    // The sensor's request counter, read in step with its handling.
    int Handled()
    {
        QString state;
        sim_.commandOk(QStringLiteral("state"), &state);
        static const QRegularExpression requests(QStringLiteral(R"(requests=(\d+))"));
        // Parses "requests=N" from the state text; if there is no match the result is 0.
        return requests.match(state).captured(1).toInt();
    }
    int logMark() const { return mark_; }

    SimProcess sim_;
    int mark_ = 0;
};

} // namespace

class TestMSPComm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void readsSegmentsWithValidChecksums();
    void flashWriteIsOneSegmentWrite_data();
    void flashWriteIsOneSegmentWrite();
    void restoredImageKeepsLiveSerialNumber();
    void romWriteRaisesWithoutWriting();
    void writeProtectedSensorIsNamed();
    void wrongFlashChecksumRaises();
    void ramAndEepromAreWrittenDirectly();
    void boundaryErrorsComeBeforeAnyWrite_data();
    void boundaryErrorsComeBeforeAnyWrite();
    void segmentIndexOutOfRange();

    void transferTimeoutFormula_data();
    void transferTimeoutFormula();
    void rtuAdaptsTimeoutAndWaitsAroundOpen();
    void longLastSegmentRule_data();
    void longLastSegmentRule();
    void longLastSegmentNeedsTcpAndAnAnswer();

private:
    std::unique_ptr<TMSPModbus> TcpMsp();

    std::unique_ptr<TSensor> sensorHolder_;
    // A plain alias of sensorHolder_, set anew for each test in init.
    TSensor *sensor = nullptr;
};

void TestMSPComm::initTestCase() { TestEnvironment::MaskSystemPorts(); }

void TestMSPComm::init()
{
    sensorHolder_ = std::make_unique<TSensor>();
    sensor = sensorHolder_.get();
    // Only the boundary test uses the Q0131 profile; every other test runs against Q0029.
    const bool longLast = QByteArray(QTest::currentTestFunction()) == "boundaryErrorsComeBeforeAnyWrite";
    QVERIFY2(sensor->Start(longLast ? QStringLiteral("Q0131") : QStringLiteral("Q0029")), qPrintable(sensor->Error()));
    // Stored line settings that differ from those in use.
    QVERIFY(sensor->Command(QStringLiteral("write 0x2001 %1").arg(StoredAddress)));
    QVERIFY(sensor->Command(QStringLiteral("write 0x2002 0x%1").arg(StoredDivisor, 4, 16, QLatin1Char('0'))));
    // Marking here keeps the setup writes above out of what Requests() reports.
    sensor->Mark();
}

std::unique_ptr<TMSPModbus> TestMSPComm::TcpMsp()
{
    auto msp = std::make_unique<TMSPModbus>();
    // Modbus TCP to the simulator's local port; the RTU path is tested in
    // rtuAdaptsTimeoutAndWaitsAroundOpen.
    msp->SetProtocolKind(TSyncMBus::KindTcp);
    msp->SetHostName(QStringLiteral("127.0.0.1"));
    msp->SetTcpPort(sensor->Port());
    return msp;
}

void TestMSPComm::readsSegmentsWithValidChecksums()
{
    auto msp = TcpMsp();
    for (int index : {1, 2, 3}) {
        TSegmentImage image{};
        msp->ReadSegment(index, image);
        QCOMPARE(image, sensor->Segment(index));
    }
    const QList<TRequest> requests = sensor->Requests();
    QCOMPARE(requests.size(), 3);
    // Segment 3 is read from protocol address 0x3000 as 64 words, with one request per segment.
    QCOMPARE(requests[2].address, 0x3000);
    QCOMPARE(requests[2].count, 64);
    // TCP keeps the time-out set at creation.
    QCOMPARE(msp->timeout(), 1000);
}

void TestMSPComm::flashWriteIsOneSegmentWrite_data()
{
    QTest::addColumn<bool>("patch");
    QTest::addColumn<quint16>("address");
    QTest::addColumn<quint16>("divisor");
    // With patching, words 0 and 1 carry the address and divisor in use (1, and 437 at 9600)
    // instead of the stored 9 and 0x0100.
    QTest::newRow("identity patched") << true << quint16(1) << DivisorAt9600;
    QTest::newRow("identity as stored") << false << StoredAddress << StoredDivisor;
}

void TestMSPComm::flashWriteIsOneSegmentWrite()
{
    QFETCH(bool, patch);
    QFETCH(quint16, address);
    QFETCH(quint16, divisor);
    auto msp = TcpMsp();
    msp->PatchIdentity = patch;
    // Reference 0x2010 is offset 0x0F of segment 2 (0x2010 - 0x2001).
    msp->WriteRegister(0x2010, 0x5555);

    const QList<TRequest> requests = sensor->Requests();
    // This is a read-modify-write: one 64-word read of the segment, then one 64-word write back.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].function, 3);
    QCOMPARE(requests[0].address, 0x2000);
    QCOMPARE(requests[0].count, 64);
    QCOMPARE(requests[1].function, 16);
    QCOMPARE(requests[1].address, 0x2000);
    QCOMPARE(requests[1].count, 64);

    const TSegmentImage written = sensor->Segment(2);
    QCOMPARE(written[0x0F], quint16(0x5555));
    QCOMPARE(written[0], address);
    QCOMPARE(written[1], divisor);
    // Word 63 holds the segment checksum, recomputed after the change.
    QCOMPARE(written[63], SegmentChecksum(written));
    // The driver's cache of segment 2 follows the write.
    QCOMPARE(msp->Cache[2][0x0F], quint16(0x5555));
}

void TestMSPComm::restoredImageKeepsLiveSerialNumber()
{
    auto msp = TcpMsp();
    TSegmentImage restored{};
    for (int i = 0; i < SegmentWords; ++i)
        restored[size_t(i)] = static_cast<quint16>(0x1000 | (i * 3));
    restored[0x34] = 0xDEAD;
    restored[0x35] = 0xBEEF;
    restored[63] = 0; // the write computes it
    msp->WriteSegment(1, restored);

    const TSegmentImage written = sensor->Segment(1);
    QCOMPARE(written[0x10], restored[0x10]);
    // The serial-number words come from the live sensor, not from the restored image.
    QCOMPARE(written[0x34], SerialLow);
    QCOMPARE(written[0x35], SerialHigh);
    QCOMPARE(written[63], SegmentChecksum(written));
    const QList<TRequest> requests = sensor->Requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].address, 0x1034); // the live read of 0x1035, 0x1036
    QCOMPARE(requests[0].count, 2);
}

void TestMSPComm::romWriteRaisesWithoutWriting()
{
    auto msp = TcpMsp();
    // Reference 0x3001 lies in segment 3, which is ROM. Both the single-register write and the
    // whole-segment write are refused.
    QCOMPARE(RaisedText([&] { msp->WriteRegister(0x3001, 1); }), RomError);
    QCOMPARE(RaisedText([&] { msp->WriteSegment(3, TSegmentImage{}); }), RomError);
    // Nothing reached the sensor as function 6 or 16.
    QVERIFY(sensor->Writes().isEmpty());
}

void TestMSPComm::writeProtectedSensorIsNamed()
{
    auto msp = TcpMsp();
    // Opening the jumper makes the sensor reject Flash writes, and the driver turns the
    // illegal-address reply into the write-protection text.
    QVERIFY(sensor->Command(QStringLiteral("jumper open")));
    try {
        msp->WriteRegister(0x1010, 7);
        QFAIL("write-protected sensor took the write");
    } catch (const EMbusIllegalAddressException &e) {
        QCOMPARE(e.Message(), WriteProtected);
    }
    // Single registers still go through.
    msp->WriteRegister(0x4010, 7);
    // 0x4010 is EEPROM, which takes a direct write even with the jumper open.
    QCOMPARE(sensor->Word(0x4010), quint16(7));
}

void TestMSPComm::wrongFlashChecksumRaises()
{
    auto msp = TcpMsp();
    // Stores the checksum plus one at reference 0x1040, which is word 63 of segment 1 (0x1001 +
    // 63).
    const quint16 wrong = static_cast<quint16>(SegmentChecksum(sensor->Segment(1)) + 1);
    QVERIFY(sensor->Command(QStringLiteral("write 0x1040 0x%1").arg(wrong, 4, 16, QLatin1Char('0'))));
    TSegmentImage untouched{};
    // Filling with 0xAAAA shows that the failed read copies no word into the caller's image.
    untouched.fill(0xAAAA);
    TSegmentImage image = untouched;
    QCOMPARE(RaisedText([&] { msp->ReadSegment(1, image); }), ChecksumError);
    QCOMPARE(image, untouched);
    // ... and a Flash write never starts from such an image.
    QCOMPARE(RaisedText([&] { msp->WriteRegister(0x1010, 1); }), ChecksumError);
    QVERIFY(sensor->Writes().isEmpty());
}

void TestMSPComm::ramAndEepromAreWrittenDirectly()
{
    auto msp = TcpMsp();
    // RAM and EEPROM skip the segment read: 0x0005 goes out as one fn=6 at 0x0004, and the float
    // as one fn=16 at 0x400F.
    msp->WriteRegister(0x0005, 0x0102);
    msp->WriteFloat(0x4010, 23.5);
    const QList<TRequest> writes = sensor->Writes();
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes[0].function, 6);
    QCOMPARE(writes[0].address, 0x0004);
    QCOMPARE(writes[1].function, 16);
    QCOMPARE(writes[1].address, 0x400F);
    // The two float words land in register order, 0x843C at reference 0x4010 and 0x0000 at 0x4011.
    QCOMPARE(writes[1].values, (QList<quint16>{0x843C, 0x0000}));

    QCOMPARE(msp->ReadRegister(0x0005), quint16(0x0102));
    QCOMPARE(msp->ReadFloat(0x4010), 23.5);
    quint16 first = 0;
    quint16 second = 0;
    // The second argument receives the word at reference+1 and the third the word at the reference
    // itself, as the written values show.
    msp->ReadRegisterPair(0x4010, second, first);
    QCOMPARE(first, quint16(0x843C));
    QCOMPARE(second, quint16(0x0000));
}

void TestMSPComm::boundaryErrorsComeBeforeAnyWrite_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<bool>("longLast");
    QTest::addColumn<int>("writtenWords"); // 0: boundary error
    QTest::newRow("float at Flash offset 63") << 0x1040 << true << false << 0;
    QTest::newRow("float at ROM offset 63") << 0x3040 << true << false << 0;
    // Segment 6 holds 15 words (0x5001 to 0x500F) in the short layout and 20 (up to 0x5014) in the
    // long one, and a write there rewrites the whole segment.
    QTest::newRow("last word of short segment 6") << 0x500F << false << false << 15;
    QTest::newRow("past short segment 6") << 0x5010 << false << false << 0;
    QTest::newRow("float across short segment 6 end") << 0x500F << true << false << 0;
    QTest::newRow("word 16 of long segment 6") << 0x5010 << false << true << 20;
    QTest::newRow("past long segment 6") << 0x5015 << false << true << 0;
    // Word 63 of a Flash segment is the checksum and cannot be written, nor can a float that
    // reaches it from offset 62. A float ending at offset 62 rewrites the whole 64-word segment.
    QTest::newRow("Flash checksum word") << 0x1040 << false << false << 0;
    QTest::newRow("float over Flash checksum word") << 0x103F << true << false << 0;
    QTest::newRow("float at Flash offset 61") << 0x103E << true << false << 64;
    // EEPROM offset 63 is written as one plain word.
    QTest::newRow("EEPROM word 63 is direct") << 0x4040 << false << false << 1;
}

void TestMSPComm::boundaryErrorsComeBeforeAnyWrite()
{
    QFETCH(int, address);
    QFETCH(bool, isFloat);
    QFETCH(bool, longLast);
    QFETCH(int, writtenWords);
    auto msp = TcpMsp();
    msp->SetRecordReader([=](const QString &, int) { return VersionRecord(1, 4, longLast ? 4 : 3, 1); });
    const auto a = static_cast<quint16>(address);
    const auto write = [&] {
        if (isFloat)
            msp->WriteFloat(a, 1.0);
        else
            msp->WriteRegister(a, 0x7777);
    };
    if (writtenWords == 0) {
        QCOMPARE(RaisedText(write), BoundaryError);
        // A boundary error is raised before even the segment read.
        QVERIFY(sensor->Requests().isEmpty());
        return;
    }
    write();
    const QList<TRequest> writes = sensor->Writes();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].count, writtenWords);
}

void TestMSPComm::segmentIndexOutOfRange()
{
    auto msp = TcpMsp();
    TSegmentImage image{};
    // Indices 7 and -1 are rejected before any request is sent.
    QCOMPARE(RaisedText([&] { msp->ReadSegment(7, image); }), SegmentNumberError);
    QCOMPARE(RaisedText([&] { msp->WriteSegment(-1, image); }), SegmentNumberError);
    QVERIFY(sensor->Requests().isEmpty());
}

void TestMSPComm::transferTimeoutFormula_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("bitRate");
    QTest::addColumn<int>("timeoutMs");
    // The 64-word Flash read at 9600 expects 1185, the same value that
    // rtuAdaptsTimeoutAndWaitsAroundOpen sees after its first segment read.
    QTest::newRow("Flash read 64") << 0x1001 << 64 << false << 9600 << 1185;
    QTest::newRow("Flash write 64") << 0x1001 << 64 << true << 9600 << 1213;
    QTest::newRow("EEPROM write 64") << 0x4001 << 64 << true << 9600 << 3352;
    QTest::newRow("EEPROM read 64") << 0x4001 << 64 << false << 9600 << 1493;
    QTest::newRow("RAM read 1 counts as 4") << 0x0005 << 1 << false << 9600 << 1035;
    QTest::newRow("segment 6 write 20") << 0x5001 << 20 << true << 9600 << 1975;
    // A ROM write is timed like the Flash read above, since it is no Flash write.
    QTest::newRow("ROM write is no Flash write") << 0x3001 << 64 << true << 9600 << 1185;
    QTest::newRow("Flash read 64 at 115200") << 0x1001 << 64 << false << 115200 << 1016;
}

void TestMSPComm::transferTimeoutFormula()
{
    QFETCH(int, address);
    QFETCH(int, count);
    QFETCH(bool, write);
    QFETCH(int, bitRate);
    QFETCH(int, timeoutMs);
    QCOMPARE(TransferTimeoutMs(static_cast<quint16>(address), count, write, bitRate), timeoutMs);
}

void TestMSPComm::rtuAdaptsTimeoutAndWaitsAroundOpen()
{
    SimProcess rtuSensor;
    QVERIFY2(rtuSensor.start({"--profile", "Q0001", "--com", QString::number(RtuComNo)}),
             qPrintable(rtuSensor.errorString()));
    TMockClock clock;
    TMSPModbus msp;
    msp.SetComPort(RtuComNo);
    // A fresh RTU link starts at 1000, before any transfer has set the time-out.
    QCOMPARE(msp.timeout(), 1000);

    TSegmentImage image{};
    msp.ReadSegment(1, image);
    // 1185 is the 64-word Flash read time-out at 9600, and changing to it brought the waits of 10
    // and 200 around opening the line.
    QCOMPARE(msp.timeout(), 1185);
    msp.ReadSegment(2, image); // same time-out: the line stays open
    QCOMPARE(clock.Waits(), (QList<int>{10, 200}));

    msp.WriteRegister(0x4010, 1); // one EEPROM word: (14 x 16 / 9.6 + 8 x 11.289) x 1.5 + 1000
    QCOMPARE(msp.timeout(), 1170);
    QCOMPARE(clock.Waits(), (QList<int>{10, 200, 10, 200}));

    // With AutoTimeout off the time-out stays at 1170, and no new open waits follow.
    msp.AutoTimeout = false;
    msp.ReadSegment(1, image);
    QCOMPARE(msp.timeout(), 1170);
    msp.Close();
    // Close adds only the wait of 10.
    QCOMPARE(clock.Waits(), (QList<int>{10, 200, 10, 200, 10}));
    QVERIFY(!msp.IsOpen());
}

void TestMSPComm::longLastSegmentRule_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("isLong");
    QTest::newRow("1.4.4.1") << VersionRecord(1, 4, 4, 1) << true;
    QTest::newRow("1.9.9.99") << VersionRecord(1, 9, 9, 99) << true;
    QTest::newRow("1.4.4.0") << VersionRecord(1, 4, 4, 0) << false;
    QTest::newRow("1.4.3.9") << VersionRecord(1, 4, 3, 9) << false;
    QTest::newRow("1.3.9.9") << VersionRecord(1, 3, 9, 9) << false;
    QTest::newRow("2.4.4.1") << VersionRecord(2, 4, 4, 1) << false;
    QTest::newRow("1.4.4.100 invalid") << VersionRecord(1, 4, 4, 100) << false;
    // 81 bytes end at byte 80, so the fourth version byte is missing.
    QTest::newRow("short record") << QByteArray(81, '\x01') << false;
}

void TestMSPComm::longLastSegmentRule()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, isLong);
    QCOMPARE(RecordHasLongLastSegment(record), isLong);
}

void TestMSPComm::longLastSegmentNeedsTcpAndAnAnswer()
{
    TMSPModbus msp;
    QString askedHost;
    int askedRecord = -1;
    msp.SetRecordReader([&](const QString &host, int record) -> std::optional<QByteArray> {
        askedHost = host;
        askedRecord = record;
        return VersionRecord(1, 4, 4, 1);
    });
    QVERIFY(!msp.LongLastSegment()); // RTU never asks the module
    QCOMPARE(askedRecord, -1);

    msp.SetProtocolKind(TSyncMBus::KindTcp);
    msp.SetHostName(QStringLiteral("127.0.0.5"));
    QVERIFY(msp.LongLastSegment());
    QCOMPARE(askedHost, QStringLiteral("127.0.0.5"));
    // Over TCP the module at the host name is asked for configuration record 4.
    QCOMPARE(askedRecord, 4);

    // No record, a throwing reader and no reader at all each count as a short last segment.
    msp.SetRecordReader([](const QString &, int) -> std::optional<QByteArray> { return std::nullopt; });
    QVERIFY(!msp.LongLastSegment());
    msp.SetRecordReader(
        [](const QString &, int) -> std::optional<QByteArray> { throw Exception(QStringLiteral("no answer")); });
    QVERIFY(!msp.LongLastSegment());
    msp.SetRecordReader({});
    QVERIFY(!msp.LongLastSegment());
}

PELINOR_TEST_MAIN(TestMSPComm)
#include "test_uMSPComm.moc"
