/*
 * Converts between the text value of a field key and its bytes in the eight records, through one
 * layout's field list. set and get look the key up, then Encode or Decode the bytes that store and
 * bytesOf write and read across record ends. Bit fields are encoded against their current bytes so
 * the other bits survive. The records also travel as one hex image of eight 128-byte slots, each
 * record padded with zeros.
 */
#include "EthRecords.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

using EthLayouts::Encoding;
using EthLayouts::Field;

// With each record padded to 128 bytes, the image is 1024 bytes, or 2048 hex digits.
constexpr int ImageSlotBytes = 128;
constexpr int RomCodeBytes = 8;

std::optional<long> Integer(const QString &text, long low, long high)
{
    bool ok = false;
    // Decimal only, after trimming. Non-numeric or out-of-range text gives nullopt.
    const long n = text.trimmed().toLong(&ok, 10);
    return ok && n >= low && n <= high ? std::optional<long>(n) : std::nullopt;
}

std::optional<bool> Switch(const QString &text)
{
    const QString t = text.trimmed().toLower();
    // "-1" also counts as on. Any word outside the seven accepted ones, in any case, is rejected.
    if (t == QLatin1String("1") || t == QLatin1String("on") || t == QLatin1String("true") || t == QLatin1String("-1"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("off") || t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QByteArray Little16(long value)
{
    // The cast keeps the low 16 bits, so -1 is stored as FF FF and SignedWord shares this writer.
    const auto v = static_cast<quint16>(value);
    QByteArray bytes;
    bytes.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
    return bytes;
}

quint16 Little16Of(const QByteArray &bytes)
{
    return static_cast<quint16>(static_cast<quint8>(bytes.at(0)) | (static_cast<quint8>(bytes.at(1)) << 8));
}

// A text field: the text, its terminating zero, zeros to the end.
std::optional<QByteArray> TextBytes(const QString &text, int length, bool zeroOptional)
{
    const QByteArray latin = text.toLatin1();
    // Text needs room for its zero, so 16 bytes hold at most 15 characters. Text4 may fill all
    // four bytes.
    if (latin.size() > length || (latin.size() == length && !zeroOptional))
        return std::nullopt;
    return latin + QByteArray(length - latin.size(), '\0');
}

std::optional<QByteArray> HexBytes(QString text, int count)
{
    text.remove(QLatin1Char(' '));
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    static const QRegularExpression hexOnly(QStringLiteral("^[0-9A-Fa-f]*$"));
    // fromHex skips characters that are not hex digits, so the length and character checks catch
    // what the byte count alone would miss.
    if (bytes.size() != count || text.size() != 2 * count || !hexOnly.match(text).hasMatch())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> VersionBytes(const QString &text)
{
    // Each part has up to three digits and must be at most 255: "4-5-8.00" gives 4, 5, 8, 0.
    static const QRegularExpression version(QStringLiteral("^(\\d{1,3})-(\\d{1,3})-(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = version.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QByteArray bytes;
    for (int n = 1; n <= 4; ++n) {
        const int part = m.captured(n).toInt();
        if (part > 255)
            return std::nullopt;
        bytes.append(static_cast<char>(part));
    }
    return bytes;
}

std::optional<QByteArray> IpBytes(const QString &text)
{
    const QHostAddress address(text.trimmed());
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    const quint32 ip = address.toIPv4Address();
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((ip >> shift) & 0xFF));
    return bytes;
}

std::optional<QByteArray> Encode(const Field &f, const QString &text, const QByteArray &current)
{
    switch (f.encoding) {
    case Encoding::Byte:
        if (const auto n = Integer(text, 0, 255))
            return QByteArray(1, static_cast<char>(*n));
        return std::nullopt;
    case Encoding::Word:
        if (const auto n = Integer(text, 0, 65535))
            return Little16(*n);
        return std::nullopt;
    case Encoding::SignedWord:
        if (const auto n = Integer(text, -32768, 32767))
            return Little16(*n);
        return std::nullopt;
    case Encoding::Tenths: {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        // Rounds to the nearest tenth, so 21.46 becomes 215 and is stored as D7 00. The range
        // check is on the scaled value, which allows -3276.8 to 3276.7.
        const double tenths = std::nearbyint(value * 10.0);
        if (!ok || tenths < -32768 || tenths > 32767)
            return std::nullopt;
        return Little16(static_cast<long>(tenths));
    }
    case Encoding::Text: return TextBytes(text, f.length, false);
    case Encoding::DecimalText: {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        // Stored as text with one decimal, so "21.46" is kept as "21.5". The field needs room for
        // that text and its zero.
        return ok ? TextBytes(QString::number(value, 'f', 1), f.length, false) : std::nullopt;
    }
    case Encoding::Text4: return TextBytes(text, f.length, true);
    case Encoding::Ip: return IpBytes(text);
    case Encoding::RomCode: return HexBytes(text, RomCodeBytes);
    case Encoding::Hex4: return HexBytes(text, 4);
    case Encoding::Version: return VersionBytes(text);
    case Encoding::Bit: {
        const std::optional<bool> on = Switch(text);
        if (!on)
            return std::nullopt;
        // Only the chosen bit changes, so setting bit 9 of a two-byte field holding 01 00 gives 01
        // 02.
        quint16 word = f.length == 2 ? Little16Of(current) : static_cast<quint8>(current.at(0));
        word = *on ? (word | (1u << f.bit)) : (word & ~(1u << f.bit));
        return f.length == 2 ? Little16(word) : QByteArray(1, static_cast<char>(word));
    }
    }
    return std::nullopt;
}

QString Decode(const Field &f, const QByteArray &b)
{
    switch (f.encoding) {
    case Encoding::Byte: return QString::number(static_cast<quint8>(b.at(0)));
    case Encoding::Word: return QString::number(Little16Of(b));
    case Encoding::SignedWord: return QString::number(static_cast<qint16>(Little16Of(b)));
    // A stored 215 reads back as "21.5".
    case Encoding::Tenths: return QString::number(static_cast<qint16>(Little16Of(b)) / 10.0, 'f', 1);
    case Encoding::Text:
    case Encoding::DecimalText:
    // The text runs up to the first zero, or covers the whole field when it holds no zero.
    case Encoding::Text4: return QString::fromLatin1(b.left(b.indexOf('\0') < 0 ? b.size() : b.indexOf('\0')));
    case Encoding::Ip:
        return QStringLiteral("%1.%2.%3.%4")
            .arg(static_cast<quint8>(b[0]))
            .arg(static_cast<quint8>(b[1]))
            .arg(static_cast<quint8>(b[2]))
            .arg(static_cast<quint8>(b[3]));
    case Encoding::RomCode: return QString::fromLatin1(b.toHex(' ').toUpper());
    case Encoding::Hex4: return QString::fromLatin1(b.toHex().toUpper());
    // The last byte is padded to two digits, so 4, 5, 8, 0 shows as "4-5-8.00".
    case Encoding::Version:
        return QStringLiteral("%1-%2-%3.%4")
            .arg(static_cast<quint8>(b[0]))
            .arg(static_cast<quint8>(b[1]))
            .arg(static_cast<quint8>(b[2]))
            .arg(static_cast<quint8>(b[3]), 2, 10, QLatin1Char('0'));
    case Encoding::Bit: {
        const quint16 word = f.length == 2 ? Little16Of(b) : static_cast<quint8>(b.at(0));
        return (word >> f.bit) & 1 ? QStringLiteral("1") : QStringLiteral("0");
    }
    }
    return {};
}

} // namespace

// Only the layout's address is kept, so the layout must outlive these records. Each record starts
// as zeros of its full size.
EthRecords::EthRecords(const EthLayouts::Layout &layout) : m_layout(&layout)
{
    for (int n = 0; n < EthLayouts::RecordCount; ++n)
        m_records[n] = QByteArray(EthLayouts::SizeOfRecord(n), '\0');
}

void EthRecords::setRecord(int index, const QByteArray &bytes)
{
    // Longer input is cut to the record's size, and shorter input is stored as it is.
    m_records.at(index) = bytes.left(EthLayouts::SizeOfRecord(index));
}

QByteArray EthRecords::bytesOf(const Field &f) const
{
    QByteArray bytes;
    int record = f.record;
    int offset = f.offset;
    // A field that runs past its record continues at offset 0 of the next one. For example, offset
    // 118 and length 4 in record 0 takes two bytes there and two from record 1. Anything past
    // record 7 is padded with zeros.
    while (bytes.size() < f.length && record < EthLayouts::RecordCount) {
        const int take = std::min<int>(f.length - bytes.size(), m_records[record].size() - offset);
        bytes.append(m_records[record].mid(offset, take));
        ++record;
        offset = 0;
    }
    return bytes.leftJustified(f.length, '\0');
}

void EthRecords::store(const Field &f, const QByteArray &bytes)
{
    int record = f.record;
    int offset = f.offset;
    qsizetype done = 0;
    // Walks the records the same way as bytesOf. Bytes that would run past record 7 are dropped.
    while (done < bytes.size() && record < EthLayouts::RecordCount) {
        const int take = std::min<int>(bytes.size() - done, m_records[record].size() - offset);
        m_records[record].replace(offset, take, bytes.mid(done, take));
        done += take;
        ++record;
        offset = 0;
    }
}

QString EthRecords::set(const QString &key, const QString &value)
{
    const Field *f = m_layout->find(key);
    if (!f)
        return QStringLiteral("release %1 keeps no \"%2\"").arg(m_layout->release, key);
    // An empty return means the value was stored. Otherwise nothing is written, and the text says
    // why.
    const std::optional<QByteArray> bytes = Encode(*f, value, bytesOf(*f));
    if (!bytes)
        return QStringLiteral("\"%1\" does not fit %2").arg(value, key);
    store(*f, *bytes);
    return {};
}

std::optional<QString> EthRecords::get(const QString &key) const
{
    const Field *f = m_layout->find(key);
    if (!f)
        return std::nullopt;
    return Decode(*f, bytesOf(*f));
}

QString EthRecords::imageHex() const
{
    QByteArray image;
    for (const QByteArray &r : m_records)
        image += r.leftJustified(ImageSlotBytes, '\0');
    return QString::fromLatin1(image.toHex());
}

bool EthRecords::setImageHex(const QString &hex)
{
    const QByteArray image = QByteArray::fromHex(hex.toLatin1());
    // Exactly 2048 valid hex digits are required, since a stray character breaks the digit count.
    // On failure the records are unchanged.
    if (image.size() != ImageSlotBytes * EthLayouts::RecordCount || hex.size() != 2 * image.size())
        return false;
    for (int n = 0; n < EthLayouts::RecordCount; ++n)
        m_records[n] = image.mid(ImageSlotBytes * n, EthLayouts::SizeOfRecord(n));
    return true;
}
