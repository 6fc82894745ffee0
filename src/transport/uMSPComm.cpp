/*
 * Implements TMSPModbus, the Modbus access to the sensor's memory. Every bus operation first calls
 * PrepareTransfer, which on RTU with AutoTimeout sets the time-out from TransferTimeoutMs and
 * opens the line when it is closed. Whole segments go through ReadSegmentWords and
 * WriteSegmentWords, which check or recompute the Flash checksum word; a Flash write may first get
 * the line settings and serial number patched in. Single registers and floats outside the directly
 * writable ranges go through ModifySegment, a read-change-write of the owning segment through
 * Cache. How many words the last segment moves depends on LongLastSegment, which over TCP asks the
 * injected record reader.
 */
#include "transport/uMSPComm.h"

#include "shell/uClock.h"
#include "shell/uErrors.h"
#include "transport/BusProtocolExceptions.h"
#include "transport/uMbusMaster.h"

#include <algorithm>
#include <cmath>

namespace {

const char *const SegmentNumberError = "Chyba při komunikaci se snímačem - neplatné číslo segmentu";
const char *const RomWriteError = "Chyba při komunikaci se snímačem - nelze zapisovat do paměti ROM";
const char *const ChecksumError = "Chyba při komunikaci se snímačem - chybný kontrolní součet segmentu";
const char *const WriteProtectedError = "Pravděpodobně je nastavena ochrana proti zápisu";

constexpr int CreateTimeoutMs = 1000;
// The sensor needs a moment after its line opens and between close and open.
constexpr int OpenSettleMs = 200;
constexpr int ClosePauseMs = 10;

constexpr int RomSegment = 3;
// The highest valid segment index; CheckSegmentIndex accepts 0..LastSegment.
constexpr int LastSegment = SegmentCount - 1;

// Words of segments 1 and 2 that carry the line settings and the identity.
constexpr quint16 SlaveAddressWord = 0x2001;
constexpr quint16 BaudDivisorWord = 0x2002;
constexpr quint16 SerialNumberLowWord = 0x1035;
constexpr quint16 SerialNumberHighWord = 0x1036;
// The sensor stores its bit rate as this clock divided by the rate.
constexpr double BaudDivisorClockHz = 4194304.0;

// Configuration record 4 of the Ethernet module holds its firmware version
// a.b.c.d in these bytes.
constexpr int VersionRecord = 4;
constexpr int VersionOffset = 78;
constexpr int MaxVersionMinor = 99;

// Time-out formula: line time of the frame plus the memory's time per byte
// moved, with half again as margin and one second on top.
constexpr int MinTimeoutWords = 4;
constexpr int FrameOverheadWords = 10;
constexpr double BitsPerWordOnLine = 16.0;
constexpr double EepromWriteMsPerByte = 11.289;
constexpr double EepromReadMsPerByte = 1.606;
constexpr double FlashWriteMsPerByte = 0.147;
constexpr double LastSegmentMsPerByte = 15.0;
constexpr double OtherMsPerByte = 0.0019;
constexpr double TimeoutMargin = 1.5;
constexpr double TimeoutBaseMs = 1000.0;

[[noreturn]] void Raise(const char *text) { throw Exception(QString::fromUtf8(text)); }

// ReadSegment and WriteSegment call this before the index selects an entry of Segments, so an
// out-of-range index raises instead of reading past the table.
void CheckSegmentIndex(int index)
{
    if (index < 0 || index > LastSegment)
        Raise(SegmentNumberError);
}

// Keeps only the segment number that AddrToOffset returns through its out parameter; the offset it
// returns is discarded.
int SegmentOf(quint16 address)
{
    int segment = 0;
    (void)AddrToOffset(address, segment);
    return segment;
}

// All bounds are strict, so 0x1000, 0x3000, 0x4000 and 0x5000 themselves fall through to
// OtherMsPerByte. EEPROM (0x4001..0x4FFF) costs differ for read and write, Flash (0x1001..0x2FFF)
// costs only on write, and everything above 0x5000 uses the last segment's figure.
double MsPerByte(quint16 address, bool write)
{
    const bool eeprom = address > 0x4000 && address < 0x5000;
    if (eeprom)
        return write ? EepromWriteMsPerByte : EepromReadMsPerByte;
    if (write && address > 0x1000 && address < 0x3000)
        return FlashWriteMsPerByte;
    if (address > 0x5000)
        return LastSegmentMsPerByte;
    return OtherMsPerByte;
}

// Ties go to the even neighbour, as everywhere a value is rounded here.
int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

// Example: EEPROM write of 2 words at 9600 bit/s: n = 4, line = 14*16/9.6 = 23.33 ms, memory =
// 2*4*11.289 = 90.31 ms, (113.65*1.5)+1000 = 1170.47, giving 1170 ms, capped at MbusMaxTimeoutMs.
int TransferTimeoutMs(quint16 address, int count, bool write, int bitRate)
{
    // A zero or negative rate would divide by zero below, so it gets the largest time-out.
    if (bitRate <= 0)
        return MbusMaxTimeoutMs;
    const int n = std::max(count, MinTimeoutWords);
    const double lineMs = (n + FrameOverheadWords) * BitsPerWordOnLine / (bitRate / 1000.0);
    // Two bytes per register word.
    const double memoryMs = 2.0 * n * MsPerByte(address, write);
    const double ms = (lineMs + memoryMs) * TimeoutMargin + TimeoutBaseMs;
    return std::min(RoundToInt(ms), MbusMaxTimeoutMs);
}

bool RecordHasLongLastSegment(const QByteArray &record)
{
    if (record.size() < VersionOffset + 4)
        return false;
    const auto part = [&](int i) { return static_cast<quint8>(record.at(VersionOffset + i)); };
    const int a = part(0);
    const int b = part(1);
    const int c = part(2);
    const int d = part(3);
    if (d > MaxVersionMinor) // not a version number at all
        return false;
    return a == 1 && b >= 4 && c >= 4 && d >= 1;
}

// The starting time-out until PrepareTransfer adapts it.
TMSPModbus::TMSPModbus(QObject *owner) : TSyncMBus(owner) { setTimeout(CreateTimeoutMs); }

void TMSPModbus::Close()
{
    TSyncMBus::Close();
    Delay(ClosePauseMs);
}

// The line is closed before setTimeout when the time-out changes, so the Open below reconnects
// with the new value. On RTU a fresh open waits OpenSettleMs before the first frame; over TCP the
// line is only opened.
void TMSPModbus::PrepareTransfer(quint16 address, int count, bool write)
{
    const bool rtu = Kind() == KindRtu;
    if (rtu && AutoTimeout) {
        const int ms = TransferTimeoutMs(address, count, write, ActualBaudRate());
        if (ms != timeout()) {
            Close();
            setTimeout(ms);
        }
    }
    if (!IsOpen()) {
        Open();
        if (rtu)
            Delay(OpenSettleMs);
    }
}

bool TMSPModbus::LongLastSegment()
{
    // Without a TCP link or a reader, and on any Exception from the reader, the short last segment
    // is assumed.
    if (Kind() != KindTcp || !recordReader_)
        return false;
    try {
        const std::optional<QByteArray> record = recordReader_(HostName(), VersionRecord);
        return record.has_value() && RecordHasLongLastSegment(*record);
    } catch (const Exception &) {
        return false;
    }
}

int TMSPModbus::TransferWords(int index)
{
    if (index != LastSegment)
        return SegmentWords;
    return LongLastSegment() ? LastSegmentWordsLong : LastSegmentWordsShort;
}

void TMSPModbus::ReadSegment(int index, TSegmentImage &image)
{
    CheckSegmentIndex(index);
    ReadSegmentWords(index, TransferWords(index), image);
}

// Reads into a zeroed temporary, so image stays as it was when the read or the checksum check
// fails, and words a short last segment does not move come back as zero.
void TMSPModbus::ReadSegmentWords(int index, int words, TSegmentImage &image)
{
    const quint16 base = Segments[static_cast<size_t>(index)].base;
    // The time-out is costed for a full segment even when fewer words move.
    PrepareTransfer(base, SegmentWords, false);
    TSegmentImage read{};
    ReadMultipleRegisters(SlaveAddress, base, std::span<quint16>(read.data(), static_cast<size_t>(words)));
    if (IsFlashSegment(index) && read[SegmentWords - 1] != SegmentChecksum(read))
        throw EFlashChecksum(QString::fromUtf8(ChecksumError));
    image = read;
}

void TMSPModbus::WriteSegment(int index, const TSegmentImage &image)
{
    CheckSegmentIndex(index);
    WriteSegmentWords(index, TransferWords(index), image);
}

// Only words that live in segment index are touched. Example: at 9600 bit/s the divisor is
// 4194304/9600 = 436.9, stored as 437. The serial number is read live from the sensor, so a Flash
// write never changes it.
void TMSPModbus::PatchFlashIdentity(int index, TSegmentImage &image)
{
    if (SegmentOf(BaudDivisorWord) == index) {
        SetImageWord(BaudDivisorWord, image, static_cast<quint16>(RoundToInt(BaudDivisorClockHz / ActualBaudRate())));
        SetImageWord(SlaveAddressWord, image, SlaveAddress);
    }
    if (SegmentOf(SerialNumberLowWord) == index) {
        quint16 high = 0;
        quint16 low = 0;
        // ReadRegisterPair fills its last argument with the register at the address and the middle
        // one with the next, so low gets 0x1035 and high 0x1036.
        ReadRegisterPair(SerialNumberLowWord, high, low);
        SetImageWord(SerialNumberLowWord, image, low);
        SetImageWord(SerialNumberHighWord, image, high);
    }
}

void TMSPModbus::WriteSegmentWords(int index, int words, const TSegmentImage &image)
{
    // The ROM segment is refused before anything is sent.
    if (index == RomSegment)
        Raise(RomWriteError);
    TSegmentImage out = image;
    if (IsFlashSegment(index)) {
        if (PatchIdentity)
            PatchFlashIdentity(index, out);
        // The checksum is computed after patching so that it covers the patched words.
        out[SegmentWords - 1] = SegmentChecksum(out);
    }
    const quint16 base = Segments[static_cast<size_t>(index)].base;
    PrepareTransfer(base, SegmentWords, true);
    try {
        WriteMultipleRegisters(SlaveAddress, base, std::span<const quint16>(out.data(), static_cast<size_t>(words)));
    } catch (Exception &e) {
        // A write-protected sensor refuses whole-segment writes as if the
        // addresses did not exist.
        if (words == SegmentWords && e.Message() == BusProtocolErrorText(MbusIllegalAddress))
            e.SetMessage(WriteProtectedText());
        // Rethrows the same exception object, now carrying the changed message when it matched.
        throw;
    }
}

quint16 TMSPModbus::ReadRegister(quint16 address)
{
    PrepareTransfer(address, 1, false);
    quint16 value = 0;
    ReadMultipleRegisters(SlaveAddress, address, std::span<quint16>(&value, 1));
    return value;
}

void TMSPModbus::ReadRegisterPair(quint16 address, quint16 &second, quint16 &first)
{
    PrepareTransfer(address, 2, false);
    std::array<quint16, 2> regs{};
    ReadMultipleRegisters(SlaveAddress, address, regs);
    first = regs[0];
    second = regs[1];
}

// ReadMultipleLongInts moves both registers as one 32-bit value; its low and high halves are
// passed to DecodeDeviceFloat in that order.
double TMSPModbus::ReadFloat(quint16 address)
{
    PrepareTransfer(address, 2, false);
    qint32 value = 0;
    ReadMultipleLongInts(SlaveAddress, address, std::span<qint32>(&value, 1));
    const auto bits = static_cast<quint32>(value);
    return DecodeDeviceFloat(static_cast<quint16>(bits & 0xFFFF), static_cast<quint16>(bits >> 16));
}

// Only these ranges take single-register writes; every other address is written by rewriting its
// whole segment.
bool TMSPModbus::IsDirectlyWritable(quint16 address) const
{
    return address < 0x1000 || (address >= 0x4000 && address <= 0x4FFF);
}

// Example: for a Flash segment, offset SegmentWords-2 with count 2 gives offset+count =
// SegmentWords, above SegmentWords-1, so the float is refused before any transfer.
void TMSPModbus::ModifySegment(quint16 address, int count, const std::function<void(TSegmentImage &)> &change)
{
    int segment = 0;
    const int offset = AddrToOffset(address, segment);
    const int words = TransferWords(segment);
    // Words the segment does not transfer would never reach the sensor, and
    // the checksum word of a Flash segment is recomputed on every write:
    // a value put there would be reported written and silently lost.
    const int writable = IsFlashSegment(segment) ? SegmentWords - 1 : words;
    if (offset + count > writable)
        throw Exception(QString::fromUtf8(SegmentBoundaryError));
    TSegmentImage &image = Cache[static_cast<size_t>(segment)];
    // The segment is read fresh from the sensor rather than taken from Cache, so the change
    // applies to what the sensor holds now; Cache is only replaced when that read succeeds.
    ReadSegmentWords(segment, words, image);
    change(image);
    WriteSegmentWords(segment, words, image);
}

void TMSPModbus::WriteRegister(quint16 address, quint16 value)
{
    if (IsDirectlyWritable(address)) {
        PrepareTransfer(address, 1, true);
        WriteSingleRegister(SlaveAddress, address, value);
        return;
    }
    ModifySegment(address, 1, [&](TSegmentImage &image) { SetImageWord(address, image, value); });
}

void TMSPModbus::WriteFloat(quint16 address, double value)
{
    if (IsDirectlyWritable(address)) {
        PrepareTransfer(address, 2, true);
        quint16 first = 0;
        quint16 second = 0;
        EncodeDeviceFloat(value, first, second);
        // The two encoded words are joined into one long so that they go out as a two-register
        // write.
        const auto bits = static_cast<qint32>(LongFromRegisters(first, second));
        WriteMultipleLongInts(SlaveAddress, address, std::span<const qint32>(&bits, 1));
        return;
    }
    ModifySegment(address, 2, [&](TSegmentImage &image) { SetImageFloat(address, image, value); });
}

QString WriteProtectedText() { return QString::fromUtf8(WriteProtectedError); }
