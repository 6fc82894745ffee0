#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where the module's firmware keeps each setting in its eight configuration
// records, release by release, as the module itself writes them. Record 0
// has 120 bytes, records 1..7 126; a field that runs past the end of its
// record goes on at offset 0 of the next one.
//
// Fields are named by the device's own keys ("ip", "modbus.port",
// "channel2.high", "input3.name", ...); the layouts are written by small
// writers, one per block of the records that moved together between
// releases.
namespace EthLayouts {

constexpr int RecordCount = 8;
constexpr int Record0Size = 120;
constexpr int RecordSize = 126;

int SizeOfRecord(int record);

enum class Encoding {
    Byte,        // unsigned 8-bit
    Word,        // unsigned 16-bit, little-endian
    SignedWord,  // signed 16-bit, little-endian
    Tenths,      // signed 16-bit holding the value x 10
    Text,        // zero-terminated text in a fixed field
    DecimalText, // a number with one decimal, as zero-terminated text
    Text4,       // up to four characters, zero-terminated when shorter
    Ip,          // four octets, first octet first
    RomCode,     // eight bytes, shown as "28 FF ..." groups
    Hex4,        // four bytes, shown as eight hex digits
    Version,     // four bytes a, b, c, d, shown as a-b-c.dd
    Bit,         // one bit of a byte (length 1) or little-endian word (2)
};

struct Field {
    QString key;
    int record = 0;
    int offset = 0;
    int length = 0;
    Encoding encoding = Encoding::Byte;
    int bit = 0;
};

struct Layout {
    // The module firmware release that introduced the layout ("4-5-8.00").
    QString release;
    QList<Field> fields;

    const Field *find(const QString &key) const;
};

// The layouts the virtual module knows, newest last.
QStringList Releases();
// The layout of a release, nullptr for an unknown one.
const Layout *Find(const QString &release);

} // namespace EthLayouts
