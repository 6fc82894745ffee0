/*
 * Runs the text service menu as a byte-by-byte state machine. feed passes each received byte to
 * answer, which dispatches on the current field to the take functions that fill the pending
 * settings. Enter after the last field copies them to the accepted settings, and "9" hands those
 * to the device through store as register words before leaving the menu. buttonReset writes the
 * factory line settings directly, without the menu's state.
 */
#include "SimServiceMenu.h"

#include "SimDevice.h"
#include "SimLineProtocol.h"
#include "SimRegisters.h"

#include <array>
#include <cmath>

namespace {

namespace R = SimRegisters;

// Protocol digits typed in the menu; they also index the rows of Rates.
constexpr int ModbusDigit = 0;
constexpr int AdamDigit = 1;
constexpr int ArionDigit = 2;
constexpr int PoseidonDigit = 3;
constexpr int Positions = 13;
// The rates the menu offers per protocol digit, by position; 0 is empty.
constexpr std::array<std::array<int, Positions>, 4> Rates{{
    {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200},
    {0, 0, 0, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 0, 0},
    {9600, 19200, 38400, 57600, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {},
}};
// The ADAM data format words: "00", and "40" with the checksum bit.
constexpr quint16 AdamPlain = 0x3030;
constexpr quint16 AdamChecksum = 0x3430;
constexpr int DefaultBaud = 9600;

const QByteArray MainMenu = "\r\n1 Communication\r\n9 Save and restart\r\n> ";
const QByteArray Refused = "?\r\n> ";

// Takes one character as a hex digit in either case, or -1 for anything else.
int HexDigit(char c)
{
    bool ok = false;
    const int v = QByteArray(1, c).toInt(&ok, 16);
    return ok ? v : -1;
}

// Stores a byte as its two upper-case hex digits in ASCII: 0x1F becomes "1F", the word 0x3146.
quint16 AsciiHex(int value)
{
    const QByteArray digits = QByteArray::number(value & 0xFF, 16).rightJustified(2, '0').toUpper();
    return static_cast<quint16>((static_cast<quint8>(digits[0]) << 8) | static_cast<quint8>(digits[1]));
}

// Rounded to the nearest whole number: 4194304 / 9600 = 436.9, so 9600 bit/s stores 437.
quint16 Divisor(int baud) { return static_cast<quint16>(std::lround(R::BaudClockHz / baud)); }

} // namespace

void SimServiceMenu::enter()
{
    // Clears the dialogue and any accepted settings, but keeps the delay and silentFrom settings.
    m_active = true;
    m_received.clear();
    m_field = Field::Main;
    m_addressDigits.clear();
    m_haveAccepted = false;
}

QList<QByteArray> SimServiceMenu::feed(const QByteArray &bytes)
{
    QList<QByteArray> answers;
    for (const char c : bytes) {
        // Bytes after a "9" in the same chunk are neither recorded nor answered, since the menu
        // has already left.
        if (!m_active)
            break;
        m_received.append(c);
        // silentFrom counts bytes from 1 since entering: with 3, the first two bytes get answers
        // and later ones are only recorded and logged.
        const bool silent = m_silentFrom > 0 && m_received.size() >= m_silentFrom;
        m_device.logLine(QStringLiteral("menu"), QByteArray(1, c), silent ? QStringLiteral("silent") : "ok");
        if (silent)
            continue;
        answers.append(answer(c));
    }
    return answers;
}

QByteArray SimServiceMenu::answer(char c)
{
    const QByteArray echo(1, c);
    switch (m_field) {
    case Field::Main:
        if (c == '\r')
            return MainMenu;
        if (c == '1') {
            // Each "1" starts over from the default settings.
            m_pending = Settings();
            m_field = Field::Protocol;
            return echo + "\r\nProtocol (0 ModBus, 1 ADAM, 2 Arion, 3 Poseidon): ";
        }
        if (c == '9') {
            // Without an accepted set, "9" restarts and stores nothing.
            if (m_haveAccepted)
                store(m_accepted);
            m_active = false;
            return echo + "\r\nStored, restarting\r\n";
        }
        return Refused;
    case Field::Protocol: return echo + takeProtocol(c);
    case Field::Address: return echo + takeAddress(c);
    case Field::Baud: return echo + takeBaud(c);
    case Field::Checksum:
        // Only upper-case Y or N is taken; anything else is refused but stays in this field.
        if (c != 'Y' && c != 'N')
            return Refused;
        m_pending.checksum = c == 'Y';
        m_field = Field::Accept;
        return echo + "\r\nEnter to accept: ";
    case Field::Accept:
        // Any byte other than CR drops the pending settings and returns to the main menu.
        if (c != '\r') {
            m_field = Field::Main;
            return Refused;
        }
        m_accepted = m_pending;
        m_haveAccepted = true;
        m_field = Field::Main;
        return "\r\nAccepted\r\n> ";
    }
    return Refused;
}

QByteArray SimServiceMenu::takeProtocol(char c)
{
    const int digit = c - '0';
    if (digit < ModbusDigit || digit > PoseidonDigit) {
        m_field = Field::Main;
        return Refused;
    }
    m_pending.digit = digit;
    m_addressDigits.clear();
    m_field = Field::Address;
    return "\r\nAddress: ";
}

QByteArray SimServiceMenu::takeAddress(char c)
{
    // Poseidon takes any single byte as the address, at its raw value, and skips the baud field.
    if (m_pending.digit == PoseidonDigit) {
        m_pending.address = static_cast<quint8>(c);
        m_field = Field::Accept;
        return "\r\nEnter to accept: ";
    }
    if (HexDigit(c) < 0) {
        m_field = Field::Main;
        return Refused;
    }
    m_addressDigits.append(c);
    // The first digit gets only its echo; the second completes the address, so "1F" gives 31.
    if (m_addressDigits.size() < 2)
        return {};
    m_pending.address = m_addressDigits.toInt(nullptr, 16);
    m_field = Field::Baud;
    return "\r\nBaud: ";
}

QByteArray SimServiceMenu::takeBaud(char c)
{
    const int position = HexDigit(c);
    // Positions 0-C index the protocol's row, and empty entries are refused: ModBus "C" is 115200,
    // while ADAM "0" is refused.
    const int rate = position >= 0 && position < Positions ? Rates[m_pending.digit][position] : 0;
    if (rate == 0) {
        m_field = Field::Main;
        return Refused;
    }
    m_pending.baud = rate;
    m_field = m_pending.digit == AdamDigit ? Field::Checksum : Field::Accept;
    return m_field == Field::Checksum ? "\r\nChecksum (Y/N): " : "\r\nEnter to accept: ";
}

void SimServiceMenu::store(const Settings &s)
{
    QList<std::pair<quint16, quint16>> words;
    // Only ADAM writes the protocol option, and only ADAM stores the address as ASCII hex; the
    // other protocols write it as a binary word.
    switch (s.digit) {
    case AdamDigit:
        words = {{R::Protocol, SimLineProtocol::Adam},
                 {R::ProtocolOption, s.checksum ? AdamChecksum : AdamPlain},
                 {R::Address, AsciiHex(s.address)}};
        break;
    case ArionDigit: words = {{R::Protocol, SimLineProtocol::Arion}, {R::Address, quint16(s.address)}}; break;
    case PoseidonDigit: words = {{R::Protocol, SimLineProtocol::Poseidon}, {R::Address, quint16(s.address)}}; break;
    default: words = {{R::Protocol, SimLineProtocol::Modbus}, {R::Address, quint16(s.address)}}; break;
    }
    // Poseidon sets no baud, so the divisor word is left as stored.
    if (s.digit != PoseidonDigit)
        words.append({R::BaudDivisor, Divisor(s.baud)});
    m_device.storeSettings(words);
}

void SimServiceMenu::buttonReset()
{
    // Also ends any menu session, without storing its accepted settings.
    m_active = false;
    m_device.storeSettings({{R::Protocol, SimLineProtocol::Modbus},
                            {R::ProtocolOption, 0},
                            {R::Address, 1},
                            {R::BaudDivisor, Divisor(DefaultBaud)}});
}

QString SimServiceMenu::describe() const
{
    // Percent encoding makes control bytes visible, with CR shown as %0D.
    return QStringLiteral("menu=%1 delay=%2 silentfrom=%3 received=%4")
        .arg(m_active ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(m_delayMs)
        .arg(m_silentFrom)
        .arg(QString::fromLatin1(m_received.toPercentEncoding()));
}
