/*
 * Tests the ADAM, Arion and Poseidon line protocols by feeding raw bytes into their handlers, each
 * built on a `SimDevice`. `Make` loads profile Q0030 and overrides its protocol code, protocol
 * option and address from the protocol name. It pins the clock at 1.0 and fixes temperature 23.5,
 * humidity 40.0 and pressure 1013.2, so every reply is predictable. `feed` keeps partial input
 * between calls and returns one byte array per complete reply. Faults set on the device change
 * what all three protocols send.
 */
#include "SimAdam.h"
#include "SimArion.h"
#include "SimDevice.h"
#include "SimFactory.h"
#include "SimPoseidon.h"
#include "SimProfile.h"
#include "SimRegisters.h"

#include <QTest>

#include <cmath>
#include <memory>

// The sensor's ADAM, Arion and Poseidon sides, spoken to byte by byte as a
// master on the line would.
class TestSimLineProtocols : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void protocolFollowsTheRegister();
    void adamExchanges_data();
    void adamExchanges();
    void adamChecksumAndInitState();
    void adamConfigurationWrite();
    void arionFrames();
    void poseidonLetters();
    void poseidonAddressWindow();
    void corruptFieldsAndSilence();

private:
    static std::unique_ptr<SimDevice> Make(const char *protocol, int address);
};

namespace {

// Sum of the bytes modulo 256 as two uppercase hex digits. For "$052": 0x24 + 0x30 + 0x35 + 0x32 =
// 0xBB, giving "BB".
QByteArray Sum(const QByteArray &text)
{
    int sum = 0;
    for (const char c : text)
        sum += static_cast<quint8>(c);
    return QByteArray::number(sum & 0xFF, 16).rightJustified(2, '0').toUpper();
}

// Turns ints into bytes, keeping only the low 8 bits of each.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

} // namespace

std::unique_ptr<SimDevice> TestSimLineProtocols::Make(const char *protocol, int address)
{
    QString error;
    std::optional<SimProfile> profile = SimProfile::Load(QStringLiteral("Q0030"), &error);
    if (!profile)
        qFatal("%s", qPrintable(error));
    const QString p = QLatin1String(protocol);
    // "adam" and "adam-crc" select code 2, "arion" selects 4, and any other name, Poseidon in
    // these tests, selects 6.
    profile->protocol = p.startsWith(QLatin1String("adam")) ? 2 : p == QLatin1String("arion") ? 4 : 6;
    profile->protocolOption = p == QLatin1String("adam-crc") ? 0x3430 : 0x3030;
    // For Poseidon the address is a letter, so callers pass a character such as 'R'.
    profile->address = address;
    auto device = std::make_unique<SimDevice>(*profile, SimFactory::Build(*profile));
    device->setClock([] { return 1.0; });
    device->conditions().fix(LiveValues::Quantity::Temperature, 23.5);
    device->conditions().fix(LiveValues::Quantity::Humidity, 40.0);
    device->conditions().fix(LiveValues::Quantity::Pressure, 1013.2);
    return device;
}

void TestSimLineProtocols::protocolFollowsTheRegister()
{
    auto device = Make("arion", 5);
    QCOMPARE(SimLineProtocol::Make(*device)->name(), QStringLiteral("arion"));
    // The protocol is read from the device's register, not only from the profile: once the
    // register says Modbus, `Make` returns no line protocol.
    device->memory().setWord(SimRegisters::Protocol, SimLineProtocol::Modbus);
    QVERIFY(!SimLineProtocol::Make(*device));
}

void TestSimLineProtocols::adamExchanges_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("configuration") << QByteArray("$052\r") << QByteArray("!05080800\r");
    QTest::newRow("firmware") << QByteArray("$05F\r") << QByteArray("!0512060291\r");
    QTest::newRow("name") << QByteArray("$05M\r") << QByteArray("!05Q0030\r");
    QTest::newRow("temperature") << QByteArray("#050\r") << QByteArray(">+023.50\r");
    // A read without a channel digit answers channel 0.
    QTest::newRow("first channel alone") << QByteArray("#05\r") << QByteArray(">+023.50\r");
    QTest::newRow("humidity") << QByteArray("#051\r") << QByteArray(">+040.00\r");
    // 1013.2 hPa is sent as 101.3 kPa in the reply.
    QTest::newRow("pressure in kPa") << QByteArray("#053\r") << QByteArray(">+0101.3\r");
    QTest::newRow("unknown command") << QByteArray("$05X\r") << QByteArray("?05\r");
    // A command for another address gets no reply at all, not even an error.
    QTest::newRow("another address") << QByteArray("$062\r") << QByteArray();
}

void TestSimLineProtocols::adamExchanges()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    auto device = Make("adam", 5);
    SimAdam adam(*device);
    // Bytes may come one by one.
    QByteArray answer;
    // Bytes are fed one at a time; `join()` with no separator concatenates all replies so far.
    for (const char c : command)
        answer += adam.feed(QByteArray(1, c)).join();
    QCOMPARE(answer, reply);
}

void TestSimLineProtocols::adamChecksumAndInitState()
{
    auto device = Make("adam-crc", 5);
    SimAdam adam(*device);
    QVERIFY(adam.checksum());
    // Without a valid checksum the module does not hear the command.
    QCOMPARE(adam.feed("$052\r"), QList<QByteArray>{});
    // In checksum mode the configuration reply ends in "40" instead of the "00" seen without
    // checksum.
    QCOMPARE(adam.feed("$052" + Sum("$052") + '\r'), QList<QByteArray>{"!05080840" + Sum("!05080840") + '\r'});
    device->conditions().fix(LiveValues::Quantity::Temperature, 1200.0);
    // 1200 °C does not fit the field and is sent as +9999; NaN is sent as -0000.
    QCOMPARE(adam.feed("#050" + Sum("#050") + '\r'), QList<QByteArray>{">+9999" + Sum(">+9999") + '\r'});
    device->conditions().fix(LiveValues::Quantity::Temperature, std::nan(""));
    QCOMPARE(adam.feed("#050" + Sum("#050") + '\r'), QList<QByteArray>{">-0000" + Sum(">-0000") + '\r'});
    QVERIFY(device->setFault(QStringLiteral("badcrc"), QString()).isEmpty());
    // With `badcrc`, the reply no longer matches the correctly summed one.
    QVERIFY(adam.feed("$052" + Sum("$052") + '\r').value(0) != "!05080840" + Sum("!05080840") + '\r');

    // In its default state it answers at 00, without checksum.
    QVERIFY(device->setFault(QStringLiteral("adaminit"), QString()).isEmpty());
    QCOMPARE(adam.feed("$002\r"), QList<QByteArray>{"!00080840\r"});
    QCOMPARE(adam.feed("$052" + Sum("$052") + '\r'), QList<QByteArray>{});
}

void TestSimLineProtocols::adamConfigurationWrite()
{
    auto device = Make("adam", 5);
    SimAdam adam(*device);
    // "%" carries the old address 05, then the new address 06 and the new settings. The reply
    // comes from the new address, and the module switches to checksum mode right away.
    QCOMPARE(adam.feed("%0506080740\r"), QList<QByteArray>{"!06\r"});
    QCOMPARE(adam.address(), 6);
    QVERIFY(adam.checksum());
    // The new baud rate is written into segment 2, and that segment's checksum is kept valid.
    QCOMPARE(device->memory().nominalBaudRate(), 19200);
    QVERIFY(device->memory().checksumValid(2));
    // An unknown baud code is refused.
    QCOMPARE(adam.feed("%06060802"
                       "40" +
                       Sum("%0606080240") + '\r'),
             QList<QByteArray>{"?06" + Sum("?06") + '\r'});
    QVERIFY(device->setFault(QStringLiteral("exception"), QStringLiteral("4")).isEmpty());
    // The `exception` fault makes even a valid ADAM command answer "?06".
    QCOMPARE(adam.feed("$062" + Sum("$062") + '\r'), QList<QByteArray>{"?06" + Sum("?06") + '\r'});
}

void TestSimLineProtocols::arionFrames()
{
    auto device = Make("arion", 5);
    SimArion arion(*device);
    // Ping: C5 24 02 00, checksum 0x15.
    QCOMPARE(arion.feed(Bytes({0xC5, 0x24, 0x02, 0x00, 0x15, 0x80})),
             QList<QByteArray>{Bytes({0xC5, 0x20, 0x1B, 0x80})});
    // A frame with a wrong checksum, or for another address, stays unanswered.
    QCOMPARE(arion.feed(Bytes({0xC5, 0x24, 0x02, 0x00, 0x16, 0x80})), QList<QByteArray>{});
    // Address 0xC6 is not this device; the checksum byte is matched to that frame.
    QCOMPARE(arion.feed(Bytes({0xC6, 0x24, 0x02, 0x00, 0x14, 0x80})), QList<QByteArray>{});
    // A 0x30 request carrying 0x56 returns a 52-byte frame that echoes 0x56 in byte 1.
    const QList<QByteArray> values = arion.feed(Bytes({0xC5, 0x30, 0x56, 0x35, 0x80}));
    QCOMPARE(values.size(), 1);
    const QByteArray frame = values.first();
    QCOMPARE(frame.size(), 52);
    QCOMPARE(static_cast<quint8>(frame[1]), quint8(0x56));
    // Each value is two 7-bit bytes, low byte at 2 + 2n, high at 3 + 2n. The 14-bit result is
    // two's complement, so 0x3FFF maps to -1.
    const auto slot = [&frame](int n) {
        const int v = (static_cast<quint8>(frame[3 + 2 * n]) << 7) | static_cast<quint8>(frame[2 + 2 * n]);
        return v >= 0x2000 ? v - 0x4000 : v;
    };
    // 23.5 °C and 40.0 % arrive in tenths: 235 and 400.
    QCOMPARE(slot(0), 235);
    QCOMPARE(slot(1), 400);
    QCOMPARE(slot(3), 7132);
    const QByteArray name = arion.feed(Bytes({0xC5, 0x28, 0x13, 0x80})).value(0);
    // The name field holds 8 bytes, zero-padded after "Q0030".
    QCOMPARE(name.mid(2, 8), QByteArray("Q0030\0\0\0", 8));
}

void TestSimLineProtocols::poseidonLetters()
{
    auto device = Make("poseidon", 'R');
    SimPoseidon poseidon(*device);
    // Temperature, humidity, the computed quantity and pressure: R, S, U, V.
    QCOMPARE(poseidon.quantityAt(QLatin1Char('R')), 0);
    QCOMPARE(poseidon.quantityAt(QLatin1Char('S')), 1);
    QCOMPARE(poseidon.quantityAt(QLatin1Char('U')), 2);
    QCOMPARE(poseidon.quantityAt(QLatin1Char('V')), 3);
    QCOMPARE(poseidon.quantityAt(QLatin1Char('W')), -1);
    QCOMPARE(poseidon.feed("TRI"), QList<QByteArray>{"TRQ0030 0291\r"});
    // Leading junk ("xx") is skipped, and two commands in one chunk give two replies.
    QCOMPARE(poseidon.feed("xxTR?TS?"), (QList<QByteArray>{"TR23.5 C\r", "TS40.0 %\r"}));
    QCOMPARE(poseidon.feed("TV?"), QList<QByteArray>{"TV101.32 P\r"});
    // A command for another letter is silently ignored.
    QCOMPARE(poseidon.feed("TA?"), QList<QByteArray>{});
    device->conditions().fix(LiveValues::Quantity::Temperature, std::nan(""));
    QCOMPARE(poseidon.feed("TR?"), QList<QByteArray>{"TRERR\r"});
}

void TestSimLineProtocols::poseidonAddressWindow()
{
    auto device = Make("poseidon", 'B');
    SimPoseidon poseidon(*device);
    // At clock 1.0, "T#D" moves the device to letter D.
    QCOMPARE(poseidon.feed("T#D"), QList<QByteArray>{"T#ok\r"});
    QCOMPARE(poseidon.letter(), QLatin1Char('D'));
    device->setClock([] { return 11.0; });
    // At clock 11.0 a further address change is refused, and the letter stays D.
    QCOMPARE(poseidon.feed("T#E"), QList<QByteArray>{"T#ERR\r"});
    QCOMPARE(poseidon.letter(), QLatin1Char('D'));
}

void TestSimLineProtocols::corruptFieldsAndSilence()
{
    auto device = Make("arion", 5);
    QVERIFY(device->setFault(QStringLiteral("corrupt"), QString()).isEmpty());
    SimArion arion(*device);
    // The reply type is wrong, the frame otherwise whole.
    const QByteArray ping = arion.feed(Bytes({0xC5, 0x24, 0x02, 0x00, 0x15, 0x80})).value(0);
    QCOMPARE(ping.size(), 4);
    // With `corrupt`, the Arion reply keeps its 4-byte length but carries a wrong type byte.
    QVERIFY(static_cast<quint8>(ping[1]) != 0x20);

    auto bus = Make("poseidon", 'B');
    SimPoseidon poseidon(*bus);
    QVERIFY(bus->setFault(QStringLiteral("corrupt"), QString()).isEmpty());
    // For Poseidon, `corrupt` replaces one character of the value ("23.5" becomes "#3.5").
    QCOMPARE(poseidon.feed("TB?"), QList<QByteArray>{"TB#3.5 C\r"});
    QVERIFY(bus->setFault(QStringLiteral("silence"), QString()).isEmpty());
    // `silence` stops all replies.
    QCOMPARE(poseidon.feed("TB?"), QList<QByteArray>{});
}

QTEST_GUILESS_MAIN(TestSimLineProtocols)
#include "test_SimLineProtocols.moc"
