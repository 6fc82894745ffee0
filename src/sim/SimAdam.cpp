/*
 * Speaks an ADAM-style ASCII command protocol on the sensor's line. feed gathers characters up to
 * a carriage return, checks the optional two-digit checksum and the module address, and answer
 * dispatches on the command character and what follows it to build a reply starting with '!', '>'
 * or '?'. Address and data format are read from memory words on every command, so a '%' command
 * that stores new ones through storeSettings takes effect from the next command. The device's
 * fault flags can force the init address, refuse every command, or flip a reply or checksum
 * character.
 */
#include "SimAdam.h"

#include "SimDevice.h"
#include "SimRegisters.h"

#include <array>
#include <cmath>

namespace {

namespace R = SimRegisters;

constexpr int ChecksumBit = 0x40;
constexpr int InitAddress = 0;
constexpr int TypeCode = 0x08;
constexpr int MaxPending = 64;
constexpr double ValueLimit = 999.9;
constexpr double FourthLimit = 9999.9;
constexpr int CountLimit = 9999;

struct BaudCode {
    int code;
    int baud;
};
constexpr std::array<BaudCode, 8> BaudCodes{{{0x03, 1200},
                                             {0x04, 2400},
                                             {0x05, 4800},
                                             {0x06, 9600},
                                             {0x07, 19200},
                                             {0x08, 38400},
                                             {0x09, 57600},
                                             {0x0A, 115200}}};

// Two uppercase hex digits of the low byte. For example, 10 gives "0A" and 0x1A5 gives "A5".
QByteArray Hex(int value) { return QByteArray::number(value & 0xFF, 16).rightJustified(2, '0').toUpper(); }

// The sum of the byte values modulo 256. Example: "$012" adds 36 + 48 + 49 + 50 = 183, which gives
// "B7".
QByteArray Sum(const QByteArray &text)
{
    int sum = 0;
    for (const char c : text)
        sum += static_cast<quint8>(c);
    return Hex(sum);
}

// Two ASCII hex digits in a word (first in the high byte); -1 when the word
// holds none.
int HexWord(quint16 word)
{
    bool ok = false;
    QByteArray digits;
    digits.append(static_cast<char>(word >> 8));
    digits.append(static_cast<char>(word & 0xFF));
    const int value = digits.toInt(&ok, 16);
    return ok ? value : -1;
}

quint16 WordOfHex(int value)
{
    const QByteArray digits = Hex(value);
    // The inverse of HexWord: 0x1A becomes the word 0x3141.
    return static_cast<quint16>((static_cast<quint8>(digits[0]) << 8) | static_cast<quint8>(digits[1]));
}

// "+021.40": sign, three digits, one decimal and a zero.
QByteArray Value(double v)
{
    if (std::isnan(v) || v < -ValueLimit)
        return "-0000";
    if (v > ValueLimit)
        return "+9999";
    // 21.4 prints as "21.4" and is padded to "021.4". The trailing '0' fills the second decimal
    // place.
    return (v < 0 ? "-" : "+") + QByteArray::number(std::fabs(v), 'f', 1).rightJustified(5, '0') + '0';
}

// "+1013.2": sign, four digits and one decimal.
QByteArray FourthValue(double v)
{
    if (std::isnan(v) || v < -FourthLimit)
        return "-0000";
    if (v > FourthLimit)
        return "+9999";
    // 1013.2 stays "1013.2", while 980.5 pads to "0980.5".
    return (v < 0 ? "-" : "+") + QByteArray::number(std::fabs(v), 'f', 1).rightJustified(6, '0');
}

// "+0450": sign and four digits.
QByteArray Count(double v)
{
    if (std::isnan(v))
        return "-9999";
    // The value is clamped to ±9999 and rounded, so 12345 goes out as "+9999".
    const int n = static_cast<int>(std::lround(std::clamp(v, double(-CountLimit), double(CountLimit))));
    return (n < 0 ? "-" : "+") + QByteArray::number(std::abs(n)).rightJustified(4, '0');
}

} // namespace

int SimAdam::address() const
{
    const quint16 word = m_device.memory().word(R::Address);
    const int hex = HexWord(word);
    // A word holding two hex digits, such as 0x3031, gives 1. Any other word counts by its low
    // byte.
    return hex >= 0 ? hex : (word & 0xFF);
}

// A word that is not two hex digits reads as format 0, which has no checksum bit.
int SimAdam::dataFormat() const { return std::max(HexWord(m_device.memory().word(R::ProtocolOption)), 0); }

bool SimAdam::checksum() const { return (dataFormat() & ChecksumBit) != 0; }

QList<QByteArray> SimAdam::feed(const QByteArray &bytes)
{
    QList<QByteArray> replies;
    for (const char c : bytes) {
        if (c != '\r') {
            m_pending.append(c);
            // A line longer than 64 characters without a carriage return is thrown away, so the
            // buffer stays bounded.
            if (m_pending.size() > MaxPending)
                m_pending.clear();
            continue;
        }
        QByteArray command = m_pending;
        m_pending.clear();
        // With the adamInit fault the module listens at address 0 and ignores checksums, whatever
        // the memory holds.
        const bool init = m_device.faults().adamInit;
        const bool withSum = checksum() && !init;
        if (withSum) {
            // Without a valid checksum the module does not hear the command.
            if (command.size() < 3 || Sum(command.chopped(2)) != command.right(2)) {
                m_device.logLine(name(), command, QStringLiteral("bad-checksum"));
                continue;
            }
            command.chop(2);
        }
        const int own = init ? InitAddress : address();
        // The address digits are compared as text in the uppercase form Hex gives, so "$0a2" does
        // not reach address 10.
        if (command.size() < 3 || command.mid(1, 2) != Hex(own)) {
            m_device.logLine(name(), command, QStringLiteral("not-addressed"));
            continue;
        }
        if (!answers(command))
            continue;
        // A module set to refuse answers every command with "?AA".
        QByteArray reply = m_device.faults().exception ? '?' + Hex(own) : answer(command, own);
        logAnswer(command, QStringLiteral("ok"));
        // The reply is corrupted before its checksum is computed, so the checksum still matches
        // the wrong text. badCrc spoils the checksum itself instead.
        if (m_device.faults().corrupt)
            reply[1] = reply[1] == '0' ? '1' : '0';
        if (withSum) {
            QByteArray sum = Sum(reply);
            if (m_device.faults().badCrc)
                sum[1] = sum[1] == '0' ? '1' : '0';
            reply += sum;
        }
        replies.append(reply + '\r');
    }
    return replies;
}

QByteArray SimAdam::answer(const QByteArray &command, int own)
{
    // rest is what follows the command character and the two address digits. For "$012" it is "2".
    const QByteArray rest = command.mid(3);
    const QByteArray head = command.left(1);
    if (head == "$" && rest == "2")
        return configuration(own);
    if (head == "$" && rest == "F") {
        const SimProfile &p = m_device.profile();
        return '!' + Hex(own) + SimBytes::Hex(p.firmwareDate).toLatin1() + SimBytes::Hex(p.firmware).toLatin1();
    }
    if (head == "$" && rest == "M")
        return '!' + Hex(own) + m_device.profile().name.toLatin1().left(8);
    if (head == "#" && rest.isEmpty())
        return channel(0);
    if (head == "#" && rest.size() == 1 && rest[0] >= '0' && rest[0] <= '3')
        return channel(rest[0] - '0');
    if (head == "%" && rest.size() == 8)
        return writeConfiguration(rest, own);
    return '?' + Hex(own);
}

QByteArray SimAdam::configuration(int own) const
{
    const int baud = m_device.memory().nominalBaudRate();
    // A nominal rate missing from the table reports code 00. Example: address 1 at 9600 bit/s with
    // format 0x40 answers "!01080640".
    int code = 0;
    for (const BaudCode &b : BaudCodes)
        code = b.baud == baud ? b.code : code;
    return '!' + Hex(own) + Hex(TypeCode) + Hex(code) + Hex(dataFormat());
}

QByteArray SimAdam::channel(int number)
{
    const LiveValues::Readings r = m_device.readings();
    switch (number) {
    case 0: return '>' + Value(r.temperature);
    case 1: return '>' + Value(r.humidity);
    case 2: return '>' + Value(r.computed);
    default: break;
    }
    // Only channel numbers 0 to 3 reach here, so anything past 2 is the fourth channel.
    if (m_device.profile().fourthChannel() == LiveValues::FourthChannel::Co2)
        return '>' + Count(r.fourth);
    return '>' + FourthValue(r.fourth);
}

QByteArray SimAdam::writeConfiguration(const QByteArray &fields, int own)
{
    bool ok = true;
    bool digitOk = false;
    const auto field = [&](int at) {
        const int v = fields.mid(at, 2).toInt(&digitOk, 16);
        ok = ok && digitOk;
        return v;
    };
    const int newAddress = field(0);
    // The type code is still parsed, so a non-hex type code refuses the whole command.
    field(2); // the type code is the module's own
    const int code = field(4);
    const int format = field(6);
    const auto baud =
        std::find_if(BaudCodes.begin(), BaudCodes.end(), [code](const BaudCode &b) { return b.code == code; });
    // An unknown baud code or any non-hex pair leaves the settings untouched and answers "?AA".
    if (!ok || baud == BaudCodes.end())
        return '?' + Hex(own);
    // The address and format are stored as ASCII hex words, the form address() and dataFormat()
    // read back. The baud rate is stored as the clock divided by the table rate, rounded.
    m_device.storeSettings({{R::Address, WordOfHex(newAddress)},
                            {R::BaudDivisor, static_cast<quint16>(std::lround(R::BaudClockHz / baud->baud))},
                            {R::ProtocolOption, WordOfHex(format)}});
    // The reply carries the new address, except when the module answered at address 0, which keeps
    // answering at 0.
    return '!' + Hex(own == InitAddress ? InitAddress : newAddress);
}
