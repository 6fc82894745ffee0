/*
 * Converts between the module's binary fields and the texts shown and typed: IPv4 addresses,
 * netmasks as host-bit counts, short zero-padded strings, 8-byte ROM codes, 4-byte hex values and
 * versions, plus a yes/no parser. Each parser returns nothing for text it rejects rather than a
 * partial value. Formatters and parsers come in pairs, and each formatter's output is read back by
 * its parser.
 */
#include "ethernet/uXPortConvert.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QStringList>

namespace {

// One number of an address or version: spaces around it, 1 to 3 digits,
// below 256.
std::optional<quint8> Octet(const QString &part)
{
    // " 12 " gives 12, and "004" gives 4. "", "1234", "12a" and "256" give nothing.
    const QString digits = part.trimmed();
    if (digits.isEmpty() || digits.size() > 3)
        return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int value = digits.toInt();
    if (value > 255)
        return std::nullopt;
    return static_cast<quint8>(value);
}

template <size_t N>
std::optional<std::array<quint8, N>> Octets(const QStringList &parts)
{
    // The part count must be exactly N, so "1.2.3" and "1.2.3.4.5" are rejected for N = 4.
    if (parts.size() != static_cast<qsizetype>(N))
        return std::nullopt;
    std::array<quint8, N> bytes{};
    for (size_t i = 0; i < N; ++i) {
        const std::optional<quint8> b = Octet(parts.at(static_cast<qsizetype>(i)));
        if (!b)
            return std::nullopt;
        bytes[i] = *b;
    }
    return bytes;
}

std::optional<quint8> HexByte(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // Exactly two hex digits with no sign: "7f" gives 0x7F, while "f" and "+f" give nothing.
    if (!ok || text.size() != 2 || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        return std::nullopt;
    return static_cast<quint8>(value);
}

QString HexBytes(const quint8 *bytes, size_t count, const QString &separator)
{
    QStringList parts;
    for (size_t i = 0; i < count; ++i)
        parts.append(QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(separator);
}

} // namespace

QString IPToStr(const TIPv4 &ip) { return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]); }

std::optional<TIPv4> StrToIP(const QString &text) { return Octets<4>(text.split(QLatin1Char('.'))); }

int MaskToHostBits(const TIPv4 &mask)
{
    for (int i = 3; i >= 0; --i) {
        const quint8 b = mask[static_cast<size_t>(i)];
        if (b == 0)
            continue;
        int lowest = 0;
        while ((b & (1u << lowest)) == 0)
            ++lowest;
        return (3 - i) * 8 + lowest;
    }
    return 32;
}

std::optional<TIPv4> HostBitsToMask(int n)
{
    if (n < 0 || n > 32)
        return std::nullopt;
    TIPv4 mask{};
    // Whole 0xFF bytes come first, then one partial byte. For n = 10 there are two 0xFF bytes,
    // then 0xFF << 2 cut to 0xFC, giving 255.255.252.0. n = 32 gives 0.0.0.0.
    const int full = (32 - n) / 8;
    for (int i = 0; i < full; ++i)
        mask[static_cast<size_t>(i)] = 0xFF;
    if (n % 8 != 0)
        mask[static_cast<size_t>(full)] = static_cast<quint8>(0xFF << (n % 8));
    return mask;
}

std::optional<TIPv4> ResolveHost(const QString &hostName)
{
    // A blocking lookup. The first IPv4 address found is returned with its most significant byte
    // first, and a name with no IPv4 address gives nothing.
    const QHostInfo info = QHostInfo::fromName(hostName);
    for (const QHostAddress &a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            const quint32 v = a.toIPv4Address();
            return TIPv4{static_cast<quint8>(v >> 24), static_cast<quint8>(v >> 16), static_cast<quint8>(v >> 8),
                         static_cast<quint8>(v)};
        }
    return std::nullopt;
}

QString Str4ToText(const std::array<quint8, 4> &field)
{
    QString text;
    for (quint8 b : field) {
        // The text ends at the first zero byte, or after four bytes when none is zero.
        if (b == 0)
            break;
        text.append(QChar::fromLatin1(static_cast<char>(b)));
    }
    return text;
}

std::optional<std::array<quint8, 4>> TextToStr4(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    // Text longer than 4 Latin-1 bytes is rejected, and shorter text is zero-padded.
    if (bytes.size() > 4)
        return std::nullopt;
    std::array<quint8, 4> field{};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        field[static_cast<size_t>(i)] = static_cast<quint8>(bytes.at(i));
    return field;
}

QString RomCodeToStr(const TRomCode &code) { return HexBytes(code.data(), code.size(), QStringLiteral(" ")); }

std::optional<TRomCode> StrToRomCode(const QString &text)
{
    // Several spaces between groups and trailing spaces pass, but a leading space is rejected.
    // Exactly 8 groups of two hex digits are needed.
    if (text.startsWith(QLatin1Char(' ')))
        return std::nullopt;
    const QStringList groups = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (groups.size() != 8)
        return std::nullopt;
    TRomCode code{};
    for (size_t i = 0; i < code.size(); ++i) {
        const std::optional<quint8> b = HexByte(groups.at(static_cast<qsizetype>(i)));
        if (!b)
            return std::nullopt;
        code[i] = *b;
    }
    return code;
}

QString Hex4ToStr(const std::array<quint8, 4> &bytes) { return HexBytes(bytes.data(), bytes.size(), QString()); }

std::optional<std::array<quint8, 4>> StrToHex4(const QString &text)
{
    // Exactly 8 hex digits with no separator, e.g. "0A1B2C3D".
    if (text.size() != 8)
        return std::nullopt;
    std::array<quint8, 4> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        const std::optional<quint8> b = HexByte(text.mid(static_cast<qsizetype>(i) * 2, 2));
        if (!b)
            return std::nullopt;
        bytes[i] = *b;
    }
    return bytes;
}

QString VersionToStr(const std::array<quint8, 4> &v)
{
    // {1, 2, 3, 4} gives "1-2-3.04", with the last part padded to two digits.
    return QStringLiteral("%1-%2-%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3], 2, 10, QLatin1Char('0'));
}

std::optional<std::array<quint8, 4>> StrToVersion(const QString &text)
{
    QString dotted = text;
    dotted.replace(QLatin1Char('-'), QLatin1Char('.'));
    return Octets<4>(dotted.split(QLatin1Char('.')));
}

quint32 VersionNumber(const std::array<quint8, 4> &v)
{
    // The first part is placed highest, so numeric order is version order: 1-2-3.04 is 0x01020304.
    return (quint32(v[0]) << 24) | (quint32(v[1]) << 16) | (quint32(v[2]) << 8) | quint32(v[3]);
}

std::optional<quint32> VersionNumber(const QString &text)
{
    const std::optional<std::array<quint8, 4>> v = StrToVersion(text);
    if (!v)
        return std::nullopt;
    return VersionNumber(*v);
}

std::optional<bool> ParseBool(const QString &text)
{
    bool ok = false;
    // An integer is tried first, with nonzero meaning true, so "2" gives true. Then "true" or
    // "false" in any case is accepted. Anything else, empty text included, gives nothing.
    const int n = text.toInt(&ok);
    if (ok)
        return n != 0;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}
