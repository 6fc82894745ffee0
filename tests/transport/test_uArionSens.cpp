/*
 * Tests TArionSensor against a scripted device on a pseudo-terminal pair linked as COM5, after
 * MaskSystemPorts hides the machine's own ports. init builds and links a fresh pair for each test,
 * and cleanup drops it. Frames are built by hand here. Reply adds the address start byte, the
 * checksum and the 0x80 stop byte. Measurements packs four 14-bit values into the 48-byte data
 * block. The sensor's parsing is thus checked against an encoding of the test's own. ValueText and
 * CheckReply are also called directly, without the port.
 */
#include "transport/uArionSens.h"

#include "support/PtyPair.h"
#include "support/PtyResponder.h"
#include "support/RaisedText.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <memory>

namespace {

constexpr int Port = 5;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

// A reply frame as the sensor builds it.
QByteArray Reply(int address, int type, const QByteArray &data)
{
    // Start byte is 0xC0 plus the address, so C1 for address 1.
    QByteArray frame = Bytes({0xC0 + address, type}) + data;
    int sum = 0;
    for (const char c : frame)
        sum += static_cast<quint8>(c);
    // Negates the byte sum modulo 256, kept to 7 bits; for C1 20 the sum is 0xE1, 0x100 - 0xE1 is
    // 0x1F, giving the frame C1 20 1F 80.
    frame.append(static_cast<char>((0x100 - (sum & 0xFF)) & 0x7F));
    frame.append(static_cast<char>(0x80));
    return frame;
}

// The 7-bit halves of a 14-bit two's complement value.
QByteArray Slot(int v)
{
    // Masking keeps negatives in 14-bit two's complement: -12 becomes 0x3FF4 and is sent low half
    // first as 74 7F.
    const int u = v & 0x3FFF;
    return Bytes({u & 0x7F, u >> 7});
}

QByteArray Measurements(int temperature, int humidity, int computed, int fourth)
{
    // Zero bytes pad the block to 48; the four values fill the first eight.
    return (Slot(temperature) + Slot(humidity) + Slot(computed) + Slot(fourth)).leftJustified(48, '\0');
}

} // namespace

class TestArionSens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pingFrameAndItems();
    void valueTexts_data();
    void valueTexts();
    void replyChecks_data();
    void replyChecks();
    void replyWithoutStopByteIsNoReply();
    void itemsBeyondTheTable();

private:
    std::unique_ptr<TPtyPair> pair_;
};

void TestArionSens::init()
{
    TestEnvironment::MaskSystemPorts();
    pair_ = std::make_unique<TPtyPair>();
    QVERIFY2(pair_->IsValid(), qPrintable(pair_->Error()));
    QVERIFY(pair_->LinkAs(Port));
}

void TestArionSens::cleanup() { pair_.reset(); }

void TestArionSens::pingFrameAndItems()
{
    // Answers by the request's second byte: 24, 26, 28 and 30 each get their own reply type; any
    // other request gets no reply.
    const auto answer = [](const QByteArray &r) -> QByteArray {
        switch (static_cast<quint8>(r.at(1))) {
        case 0x24: return Reply(1, 0x20, {});
        case 0x26: return Reply(1, 0x27, Bytes({0x91, 0x02, 0x05, 0x01}));
        case 0x28: return Reply(1, 0x29, QByteArray("Q0030  ").leftJustified(8, '\0'));
        case 0x30: return Reply(1, 0x56, Measurements(214, 470, -12, 7132));
        default: return {};
        }
    };
    // The responder treats a request as complete when its 0x80 stop byte arrives.
    TPtyResponder responder(*pair_, TPtyResponder::EndsWith(char(0x80)), answer);
    TArionSensor arion;
    arion.SetPort(Port);
    arion.Connect();
    // Connect sends this frame first and leaves the port set to parity code 2.
    QCOMPARE(responder.Requests().value(0), Bytes({0xC1, 0x24, 0x02, 0x00, 0x19, 0x80}));
    QCOMPARE(arion.Port().ParityCode(), 2);

    arion.ReadItems(TArionSensor::GroupVersion);
    QCOMPARE(arion.GetItemValue(0), QStringLiteral("0291"));
    QCOMPARE(arion.GetItemValue(1), QStringLiteral("V1.05"));
    QCOMPARE(arion.GetItemValue(2), QStringLiteral("Q0030"));
    arion.ReadItems(TArionSensor::GroupValues);
    // Items 3 to 7 all come from the one measurements reply: 214 reads as 21.4, 470 as 47.0 and
    // -12 as -1.2.
    QCOMPARE(arion.GetItemValue(3), QStringLiteral("21.4"));
    QCOMPARE(arion.GetItemValue(4), QStringLiteral("47.0"));
    QCOMPARE(arion.GetItemValue(5), QStringLiteral("-1.2"));
    QCOMPARE(arion.GetItemValue(6), QStringLiteral("1013.2"));
    QCOMPARE(arion.GetItemValue(7), QStringLiteral("7132"));
    QCOMPARE(responder.Requests().last(), Bytes({0xC1, 0x30, 0x56, 0x39, 0x80}));
    // The cache outlives a disconnection.
    arion.Disconnect();
    QCOMPARE(arion.GetItemValue(6), QStringLiteral("1013.2"));
}

void TestArionSens::valueTexts_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    // The rows cover the 14-bit extremes 8191 and -8192, which give the out-of-range texts, and
    // CO2 slot 0, which reads as -999.8.
    QTest::newRow("temperature over range") << 3 << 8191 << "999.9";
    QTest::newRow("humidity under range") << 4 << -8192 << "-999.9";
    QTest::newRow("pressure") << 6 << 7132 << "1013.2";
    QTest::newRow("CO2 not measured") << 7 << 0 << "-999.8";
    QTest::newRow("CO2") << 7 << 850 << "850";
}

void TestArionSens::valueTexts()
{
    QFETCH(int, item);
    QFETCH(int, slot);
    QFETCH(QString, text);
    QCOMPARE(TArionSensor::ValueText(item, slot), text);
}

void TestArionSens::replyChecks_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");
    const QByteArray good = Reply(1, 0x20, {});
    // The good frame is C1 20 1F 80, so index 3 is the stop byte and index 2 the checksum;
    // flipping bit 0 turns 1F into 1E.
    QByteArray badStop = good;
    badStop[3] = 0x7F;
    QByteArray badSum = good;
    badSum[2] = static_cast<char>(badSum[2] ^ 1);
    // One extra data byte makes the size wrong for a type 20 reply even though the checksum still
    // matches.
    QTest::newRow("size") << Reply(1, 0x20, Bytes({1})) << "TArionSensor: response frame - invalid size";
    QTest::newRow("start") << Bytes({0x41, 0x20, 0x1F, 0x80}) << "TArionSensor: response frame - invalid start char";
    QTest::newRow("type") << Reply(1, 0x21, {}) << "TArionSensor: response frame - invalid type";
    QTest::newRow("stop") << badStop << "TArionSensor: response frame - invalid stop char";
    QTest::newRow("checksum") << badSum << "TArionSensor: response frame - invalid checksum";
    // An empty expected text means CheckReply raises nothing.
    QTest::newRow("good") << good << QString();
}

void TestArionSens::replyChecks()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    QCOMPARE(RaisedText([&] { TArionSensor::CheckReply(reply, 1); }), text);
}

void TestArionSens::replyWithoutStopByteIsNoReply()
{
    TPtyResponder responder(*pair_, TPtyResponder::EndsWith(char(0x80)), [](const QByteArray &r) {
        if (static_cast<quint8>(r.at(1)) == 0x24)
            return Reply(1, 0x20, {});
        // Version requests get their reply without the final 0x80 byte; the ping still gets a full
        // reply.
        return Reply(1, 0x27, Bytes({0x91, 0x02, 0x05, 0x01})).chopped(1);
    });
    TArionSensor arion;
    arion.SetPort(Port);
    // A reply that never ends with its stop byte counts as no reply, not a frame error, and the
    // sensor stays connected.
    QCOMPARE(RaisedText([&] { arion.ReadItems(TArionSensor::GroupVersion); }),
             QStringLiteral("TArionSensor: no reply"));
    QVERIFY(arion.Connected());
}

void TestArionSens::itemsBeyondTheTable()
{
    // The range checks raise without any port being set up or connected.
    TArionSensor arion;
    QCOMPARE(RaisedText([&] { arion.GetItemValue(10); }),
             QStringLiteral("TArionSensor: GetItemValue(10), '10' is not a supported value"));
    QCOMPARE(RaisedText([&] { arion.GetItemValue(9); }),
             QStringLiteral("TArionSensor: GetItemValue(9), '9' is not a supported value"));
    // An out-of-range group passed to ReadItems is reported in GetItemValue's words.
    QCOMPARE(RaisedText([&] { arion.ReadItems(10); }),
             QStringLiteral("TArionSensor: GetItemValue(10), '10' is not a supported value"));
    QCOMPARE(RaisedText([&] { arion.SetSlaveAddr(64); }),
             QStringLiteral("TArionSensor: SetSlaveAddr(64), '64' is not a valid value"));
}

PELINOR_TEST_MAIN(TestArionSens)
#include "test_uArionSens.moc"
