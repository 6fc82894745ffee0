#pragma once

#include <QString>

#include <array>
#include <optional>

// Text forms of the configuration record's values. Parsers give nothing for
// a text they do not accept.

using TIPv4 = std::array<quint8, 4>;
using TRomCode = std::array<quint8, 8>;

// Dotted decimal octets.
QString IPToStr(const TIPv4 &ip);

// The standard text-to-Boolean conversion of item texts: integers (0 false),
// True, False in any case; nothing for any other text.
std::optional<bool> ParseBool(const QString &text);
// Four parts separated by ".", each 1 to 3 digits below 256 with spaces
// allowed around it.
std::optional<TIPv4> StrToIP(const QString &text);

// Host bits of a subnet mask: 32 for an all-zero mask.
int MaskToHostBits(const TIPv4 &mask);
// The mask of n host bits; nothing above 32.
std::optional<TIPv4> HostBitsToMask(int hostBits);

// The first IPv4 address of a host name from the system resolver.
std::optional<TIPv4> ResolveHost(const QString &hostName);

// A 4-character field: the text stops at the first zero byte.
QString Str4ToText(const std::array<quint8, 4> &field);
// Nothing for a text longer than 4; a shorter one gets its zero.
std::optional<std::array<quint8, 4>> TextToStr4(const QString &text);

// Eight groups of two uppercase hexadecimal digits with single spaces.
QString RomCodeToStr(const TRomCode &code);
// Exactly 8 groups of exactly 2 hexadecimal digits; any number of spaces
// between and after the groups.
std::optional<TRomCode> StrToRomCode(const QString &text);

// Four bytes as 8 hexadecimal digits.
QString Hex4ToStr(const std::array<quint8, 4> &bytes);
std::optional<std::array<quint8, 4>> StrToHex4(const QString &text);

// Firmware version bytes a, b, c, d as "a-b-c.dd".
QString VersionToStr(const std::array<quint8, 4> &version);
// "-" or "." between four numbers, each 1 to 3 digits below 256.
std::optional<std::array<quint8, 4>> StrToVersion(const QString &text);
// The version bytes as one comparable number, first byte highest.
quint32 VersionNumber(const std::array<quint8, 4> &version);
// The same from a version text; nothing when it is none.
std::optional<quint32> VersionNumber(const QString &text);
