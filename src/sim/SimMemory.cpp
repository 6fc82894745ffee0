/*
 * Models the sensor's register memory as RAM, flash, ROM and EEPROM segments plus two optional
 * module blocks, and applies the rules for bus reads and writes. Bus access starts in locate(),
 * which turns a protocol address into a segment and offset within the accessible words. read(),
 * writeSingle() and writeMultiple() then apply the per-kind rules: ROM refuses writes, flash takes
 * only whole checksummed segments, and the module user block needs its CRC. Internal access
 * through word(), setWord(), floatAt() and setFloat() uses locateReference(), which ignores the
 * bus limits and module presence.
 */
#include "SimMemory.h"

#include "SimFloat.h"
#include "SimRegisters.h"

#include <QByteArray>

#include <cmath>

namespace {

struct SegmentRow {
    quint16 base;
    SimMemory::Kind kind;
};

// Bases are references (address + 1), so segment 0 starts at reference 1, which is address 0.
constexpr std::array<SegmentRow, SimMemory::SegmentCount> SegmentTable{{
    {0x0001, SimMemory::Kind::Ram},
    {0x1001, SimMemory::Kind::Flash},
    {0x2001, SimMemory::Kind::Flash},
    {0x3001, SimMemory::Kind::Rom},
    {0x4001, SimMemory::Kind::Eeprom},
    {0x4041, SimMemory::Kind::Eeprom},
    {0x5001, SimMemory::Kind::Extra},
}};

// The kind-2 CO2 module's user block: four constants and their CRC.
constexpr quint16 ModuleUserBlock = 0x4505;
constexpr int ModuleUserBlockWords = 5;

// The rates a technician sets.
constexpr std::array<int, 13> StandardBauds{110,   300,   600,   1200,  2400,  4800,  9600,
                                            14400, 19200, 38400, 56000, 57600, 115200};

} // namespace

SimMemory::SimMemory(bool longLastSegment) : m_longLastSegment(longLastSegment) {}

quint16 SimMemory::SegmentBase(int segment) { return SegmentTable[segment].base; }

SimMemory::Kind SimMemory::SegmentKind(int segment)
{
    // Indices past the table, such as the module segments, count as Extra, so their writes are not
    // refused by kind.
    return segment < SegmentCount ? SegmentTable[segment].kind : Kind::Extra;
}

int SimMemory::accessibleWords(int segment) const
{
    if (segment == 0)
        return RamWords;
    // How much of the last segment the bus can reach depends on the constructor flag.
    if (segment == SegmentCount - 1)
        return m_longLastSegment ? LongLastSegmentWords : ShortLastSegmentWords;
    return SegmentWords;
}

int SimMemory::segmentOfAddress(quint16 address) const { return locate(address, 1).segment; }

SimMemory::Region SimMemory::locate(quint16 address, int count) const
{
    for (int s = 0; s < SegmentCount; ++s) {
        const int first = SegmentBase(s) - 1;
        const int offset = static_cast<int>(address) - first;
        if (offset < 0 || offset >= accessibleWords(s))
            continue;
        // A run that starts inside a segment but passes its accessible end is refused outright
        // rather than continued into the next segment.
        if (offset + count > accessibleWords(s))
            return {};
        return {s, offset};
    }
    // Addresses outside every segment are tried as module words, converted back to a reference.
    return locateModule(address + 1, count);
}

SimMemory::Region SimMemory::locateModule(int reference, int count) const
{
    // The varlo block is tried first, and only when it is present.
    if (m_varloPresent) {
        const int offset = reference - VarloBase;
        if (offset >= 0 && offset + count <= VarloWords)
            return {VarloSegment, offset};
    }
    const int offset = reference - ModuleBase;
    if (!m_modulePresent || offset < 0 || offset + count > ModuleWords)
        return {};
    return {ModuleSegment, offset};
}

SimMemory::Region SimMemory::locateReference(quint16 reference) const
{
    for (int s = 0; s < SegmentCount; ++s) {
        const int offset = static_cast<int>(reference) - SegmentBase(s);
        // Here every segment except RAM spans SegmentWords, including words the bus cannot reach.
        const int words = s == 0 ? RamWords : SegmentWords;
        if (offset >= 0 && offset < words)
            return {s, offset};
    }
    // The programmer reaches the modules' words whether they are fitted or not.
    const int varlo = static_cast<int>(reference) - VarloBase;
    if (varlo >= 0 && varlo < VarloWords)
        return {VarloSegment, varlo};
    const int module = static_cast<int>(reference) - ModuleBase;
    if (module >= 0 && module < ModuleWords)
        return {ModuleSegment, module};
    return {};
}

quint8 SimMemory::writeVarlo(int offset, const QList<quint16> &values)
{
    // The probe reads its block as ten registers but takes word i of a write
    // at 18001 + 2 i; only the customer block takes writes.
    const auto first = static_cast<qsizetype>(offset / 2);
    // Word i of a write lands at m_varlo[offset / 2 + i], so two values written at offset 4 fill
    // entries 2 and 3. Odd offsets and runs past VarloBlockWords are refused.
    if (offset % 2 != 0 || first + values.size() > VarloBlockWords)
        return IllegalDataAddress;
    std::copy(values.cbegin(), values.cend(), m_varlo.begin() + first);
    return NoException;
}

// Maps a segment and offset to the backing word, with no range check.
quint16 *SimMemory::cell(int segment, int offset)
{
    if (segment == ModuleSegment)
        return &m_module[offset];
    if (segment == VarloSegment)
        return &m_varlo[offset];
    return segment == 0 ? &m_ram[offset] : &m_segments[segment][offset];
}

const quint16 *SimMemory::cell(int segment, int offset) const
{
    if (segment == ModuleSegment)
        return &m_module[offset];
    if (segment == VarloSegment)
        return &m_varlo[offset];
    return segment == 0 ? &m_ram[offset] : &m_segments[segment][offset];
}

quint8 SimMemory::read(quint16 address, int count, QList<quint16> &values) const
{
    const Region region = locate(address, count);
    if (region.segment < 0)
        return IllegalDataAddress;
    const quint16 *first = cell(region.segment, region.offset);
    values = QList<quint16>(first, first + count);
    return NoException;
}

quint8 SimMemory::writeSingle(quint16 address, quint16 value)
{
    const Region region = locate(address, 1);
    if (region.segment < 0)
        return IllegalDataAddress;
    if (region.segment == VarloSegment)
        return writeVarlo(region.offset, {value});
    const Kind kind = SegmentKind(region.segment);
    // A single-word write never changes flash, since flash accepts only whole checksummed
    // segments.
    if (kind == Kind::Rom || kind == Kind::Flash)
        return IllegalDataAddress;
    *cell(region.segment, region.offset) = value;
    return NoException;
}

quint8 SimMemory::writeMultiple(quint16 address, const QList<quint16> &values)
{
    const int count = static_cast<int>(values.size());
    const Region region = locate(address, count);
    if (region.segment < 0)
        return IllegalDataAddress;
    if (region.segment == VarloSegment)
        return writeVarlo(region.offset, values);
    const Kind kind = SegmentKind(region.segment);
    if (kind == Kind::Rom)
        return IllegalDataAddress;
    // While the jumper is open, any whole-segment write is refused, whatever the segment's kind.
    if (count == SegmentWords && m_jumperOpen)
        return IllegalDataAddress;
    if (kind == Kind::Flash) {
        // Flash is written only as a full segment from its first word, and only if its checksum
        // word equals the sum of the words before it.
        if (region.offset != 0 || count != SegmentWords)
            return IllegalDataAddress;
        if (Checksum(values.constData()) != values[ChecksumOffset])
            return IllegalDataValue;
    }
    // A whole write of the CO2 module's user block must carry, in its fifth word, the CRC of the
    // four constants.
    if (region.segment == ModuleSegment && region.offset == ModuleUserBlock - ModuleBase &&
        count == ModuleUserBlockWords && ModuleCrc(values.constData()) != values[ModuleUserBlockWords - 1])
        return IllegalDataValue;
    std::copy(values.cbegin(), values.cend(), cell(region.segment, region.offset));
    return NoException;
}

quint16 SimMemory::word(quint16 reference) const
{
    const Region region = locateReference(reference);
    // Unmapped references read as 0.
    return region.segment < 0 ? 0 : *cell(region.segment, region.offset);
}

void SimMemory::setWord(quint16 reference, quint16 value)
{
    const Region region = locateReference(reference);
    if (region.segment >= 0)
        *cell(region.segment, region.offset) = value;
}

// A float spans two consecutive references, and the first holds the exponent byte.
double SimMemory::floatAt(quint16 reference) const { return SimFloat::Decode(word(reference), word(reference + 1)); }

void SimMemory::setFloat(quint16 reference, double value)
{
    const SimFloat::Words words = SimFloat::Encode(value);
    setWord(reference, words[0]);
    setWord(reference + 1, words[1]);
}

QList<quint16> SimMemory::segmentImage(int segment) const
{
    const quint16 *first = cell(segment, 0);
    return QList<quint16>(first, first + SegmentWords);
}

void SimMemory::setSegmentImage(int segment, const QList<quint16> &words)
{
    // At most one segment is copied, and a shorter list leaves the remaining words as they were.
    const auto count = std::min<qsizetype>(words.size(), SegmentWords);
    std::copy(words.cbegin(), words.cbegin() + count, cell(segment, 0));
}

quint8 SimMemory::ModuleCrc(const quint16 *words)
{
    // This is a CRC-8 with polynomial 0x31 and start value 0xFF. It runs over a length byte of 4,
    // then each constant high byte first.
    QByteArray bytes(1, char(ModuleUserBlockWords - 1));
    for (int i = 0; i < ModuleUserBlockWords - 1; ++i)
        bytes.append(char(words[i] >> 8)).append(char(words[i] & 0xFF));
    quint8 crc = 0xFF;
    for (const char c : std::as_const(bytes)) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? static_cast<quint8>((crc << 1) ^ 0x31) : static_cast<quint8>(crc << 1);
    }
    return crc;
}

quint16 SimMemory::Checksum(const quint16 *words)
{
    // A 16-bit sum that wraps on overflow, taken over the words before ChecksumOffset.
    quint16 sum = 0;
    for (int i = 0; i < ChecksumOffset; ++i)
        sum = static_cast<quint16>(sum + words[i]);
    return sum;
}

bool SimMemory::checksumValid(int segment) const
{
    const quint16 *words = cell(segment, 0);
    return Checksum(words) == words[ChecksumOffset];
}

void SimMemory::refreshChecksum(int segment)
{
    quint16 *words = cell(segment, 0);
    // Recomputing the word after internal edits makes checksumValid() true for the segment again.
    words[ChecksumOffset] = Checksum(words);
}

// Only the low byte of the Address register is the slave address.
quint8 SimMemory::slaveAddress() const { return static_cast<quint8>(word(SimRegisters::Address) & 0xFF); }

quint16 SimMemory::baudDivisor() const { return word(SimRegisters::BaudDivisor); }

// A divisor of 0 is treated as 1, which keeps the division defined.
double SimMemory::baudRate() const { return SimRegisters::BaudClockHz / std::max<quint16>(baudDivisor(), 1); }

int SimMemory::nominalBaudRate() const
{
    for (int baud : StandardBauds) {
        // A standard rate matches when its rounded divisor equals the stored one. Otherwise the
        // rate the divisor actually gives is rounded.
        if (qRound(SimRegisters::BaudClockHz / baud) == baudDivisor())
            return baud;
    }
    return qRound(baudRate());
}
