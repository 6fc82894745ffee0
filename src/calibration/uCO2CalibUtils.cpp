/*
 * Holds the CO2 module's calibration logic without bus access. It derives the calibration kind
 * from firmware flags and the status word, keeps the range type in the unit word, and lays out
 * each kind's constants and date as register words. TCO2Calibrator pairs the buffers read from the
 * module with the buffers to write; both start as factory defaults. Calibrate and CalibrateOffset
 * replace the new constants through SetConsts, and Fitting raises ECO2Calib for any value the
 * layout cannot hold.
 */
#include "calibration/uCO2CalibUtils.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The unit's texts, translated under the context "CO2Calib".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(CO2Calib)
};

// Firmware bounds of the flags that make register 7 tell the kind.
constexpr int OlderAFrom = 273;
constexpr int OlderBFrom = 276;
constexpr int OlderFlagsTo = 289;
constexpr int OlderAAbove = 290;
constexpr int OlderBAbove = 291;
constexpr int EthernetInterface = 5;
constexpr int EthernetAAbove = 501;
constexpr int EthernetBAbove = 503;
constexpr int KeypadAAbove = 426;
constexpr int KeypadBAbove = 428;

// Bits 12 and 13 of the status word; exactly one of them must be set for a kind that can be
// calibrated.
constexpr quint16 StatusBit12 = 1u << 12;
constexpr quint16 StatusBit13 = 1u << 13;

constexpr quint16 RangeMask = 0x0018;
constexpr int RangeShift = 3;
constexpr int Range5000 = 1;
constexpr int Range10000 = 2;
constexpr int RangePpm2000 = 2000;
constexpr int RangePpm5000 = 5000;
constexpr int RangePpm10000 = 10000;

constexpr quint8 CrcPolynomial = 0x31;
constexpr quint8 CrcInitial = 0xFF;
constexpr quint8 CrcTopBit = 0x80;

// Where each kind keeps its constants and date.
constexpr quint16 Kind1ConstsAddress = 0x4559;
constexpr int Kind1ConstsWords = 8;
constexpr quint16 Kind2ConstsAddress = 0x4505;
constexpr int Kind2ConstsWords = 4;
// Kind 2's user block: its four constants and a CRC word.
constexpr int Kind2UserWords = 5;
constexpr quint16 Kind3ConstsAddress = 0x4503;
constexpr int Kind3ConstsWords = 2;
constexpr quint16 Kind1DateAddress = 0x458D;
constexpr int Kind1DateWords = 3;
constexpr int DateYearBase = 2000;

// Gain is kept as a 16-bit fraction of 32768.
constexpr double GainScale = 32768.0;
// A kind 2 high point of all ones is taken as the top of the range in Calibrate.
constexpr quint16 Kind2HighPointUnset = 0xFFFF;
constexpr quint16 DefaultFilter = 4;

int ConstsWords(int kind, bool isUser)
{
    switch (kind) {
    case 1: return Kind1ConstsWords;
    case 2: return isUser ? Kind2UserWords : Kind2ConstsWords;
    case 3: return Kind3ConstsWords;
    default: return 0;
    }
}

quint16 ConstsAddress(int kind)
{
    switch (kind) {
    case 1: return Kind1ConstsAddress;
    case 2: return Kind2ConstsAddress;
    case 3: return Kind3ConstsAddress;
    default: return 0;
    }
}

// Kind 1 keeps each 16-bit value in two registers, one byte each, low byte first. Offset -5
// (0xFFFB) goes as 0x00FB, 0x00FF, and Word joins them again.
quint8 Low(quint16 w) { return static_cast<quint8>(w & 0xFF); }
quint8 High(quint16 w) { return static_cast<quint8>(w >> 8); }
quint16 Word(quint16 low, quint16 high) { return static_cast<quint16>((low & 0xFF) | ((high & 0xFF) << 8)); }

// A value rounded to the nearest integer that must fit [lowest, highest].
long Fitting(double v, long lowest, long highest)
{
    // lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    if (!std::isfinite(v))
        throw ECO2Calib(ComputedOutOfRangeText());
    const long r = std::lround(v);
    if (r < lowest || r > highest)
        throw ECO2Calib(ComputedOutOfRangeText());
    return r;
}

// Gain 1.0 encodes as 32768. A gain that rounds to 0, or reaches 2 (65536), does not fit.
quint16 EncodedGain(double gain) { return static_cast<quint16>(Fitting(gain * GainScale, 1, 0xFFFF)); }

// The raw reading the characteristic ppm = gain * raw + offset gives ppm for.
double RawOf(double ppm, const TCO2Consts &c)
{
    // Example: offset 10, gain 1 and 410 ppm give raw 400.
    return static_cast<double>(Fitting((ppm - c.Offset) / c.Gain, 0, 0xFFFF));
}

} // namespace

TCO2FirmwareFlags CO2FirmwareFlags(bool family1, bool keypad, int interfaceCode, int fw)
{
    if (!family1)
        return {};
    // Older firmware: A for 273-289 or above 290, B for 276-289 or above 291. So firmware 290 sets
    // neither flag and 280 sets both.
    if (!keypad)
        return {(fw >= OlderAFrom && fw <= OlderFlagsTo) || fw > OlderAAbove,
                (fw >= OlderBFrom && fw <= OlderFlagsTo) || fw > OlderBAbove};
    if (interfaceCode == EthernetInterface)
        return {fw > EthernetAAbove, fw > EthernetBAbove};
    return {fw > KeypadAAbove, fw > KeypadBAbove};
}

int CO2KindFromStatus(const TCO2FirmwareFlags &flags, quint16 status)
{
    if (!CO2KindNeedsStatus(flags))
        return 1;
    const bool bit12 = (status & StatusBit12) != 0;
    const bool bit13 = (status & StatusBit13) != 0;
    // Both bits set or both clear gives kind 0. With B, bit 12 gives kind 3 and bit 13 kind 2;
    // with A alone, bit 13 gives 2 and bit 12 gives 1. Status 0x1000 is thus kind 3 with B and
    // kind 1 without.
    if (bit12 == bit13)
        return 0;
    if (flags.B)
        return bit12 ? 3 : 2;
    return bit13 ? 2 : 1;
}

int CO2RangeTypeOf(quint16 word)
{
    // The bit value 3 has no range and falls to type 0: word 0x0010 gives type 2, while 0x0018
    // gives 0.
    switch ((word & RangeMask) >> RangeShift) {
    case Range5000: return Range5000;
    case Range10000: return Range10000;
    default: return 0;
    }
}

int CO2RangePpm(int rangeType)
{
    switch (rangeType) {
    case Range5000: return RangePpm5000;
    case Range10000: return RangePpm10000;
    default: return RangePpm2000;
    }
}

quint16 WithCO2RangeType(quint16 word, int rangeType)
{
    // The other bits stay: word 0x00FF with type 1 becomes 0x00EF.
    return static_cast<quint16>((word & ~RangeMask) | ((rangeType << RangeShift) & RangeMask));
}

quint8 CO2Crc8(const QByteArray &bytes)
{
    quint8 crc = CrcInitial;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<quint8>((crc & CrcTopBit) ? (crc << 1) ^ CrcPolynomial : crc << 1);
    }
    return crc;
}

TCalibBuffer::TCalibBuffer(int count, quint16 address) : Address(address), Words(count, 0) {}

void TCalibBuffer::CheckData() const
{
    if (!HasData())
        throw EInvalidOperation(TTexts::tr("The buffer does not contain any data."));
}

bool TCalibBuffer::Equals(const TCalibBuffer &other) const { return Words == other.Words; }

bool TCalibBuffer::IsEqual(const TCalibBuffer *other) const
{
    if (other == this)
        return true;
    // Different classes never match, so a date buffer never equals a constants buffer with the
    // same address and words.
    if (other == nullptr || typeid(*other) != typeid(*this))
        return false;
    return Address == other->Address && Equals(*other);
}

TCO2CalibDateBuffer::TCO2CalibDateBuffer(int kind)
    : TCalibBuffer(kind == 1 ? Kind1DateWords : 0, kind == 1 ? Kind1DateAddress : 0)
{
    // Kind 1's date starts as the first day of DateYearBase, stored as the words 0, 1, 1.
    if (HasData())
        SetDate(QDate(DateYearBase, 1, 1));
}

void TCO2CalibDateBuffer::SetDate(const QDate &date)
{
    CheckData();
    Words = {static_cast<quint16>(date.year() - DateYearBase), static_cast<quint16>(date.month()),
             static_cast<quint16>(date.day())};
}

QDate TCO2CalibDateBuffer::Date() const
{
    CheckData();
    return QDate(DateYearBase + Words[0], Words[1], Words[2]);
}

TCO2CalibConstsBuffer::TCO2CalibConstsBuffer(int kind, bool isUser)
    : TCalibBuffer(ConstsWords(kind, isUser), ConstsAddress(kind)), Kind(kind), IsUser(isUser)
{
}

bool TCO2CalibConstsBuffer::Equals(const TCalibBuffer &other) const
{
    const qsizetype n = std::min(Words.size(), other.Words.size());
    return Words.first(n) == other.Words.first(n);
}

TCO2Consts TCO2CalibConstsBuffer::GetConsts() const
{
    CheckData();
    TCO2Consts c;
    const QList<quint16> &w = Words;
    switch (Kind) {
    case 1:
        c.Offset = static_cast<qint16>(Word(w[0], w[1]));
        c.Gain = Word(w[2], w[3]) / GainScale;
        c.LowPoint = Word(w[4], w[5]);
        c.HighPoint = Word(w[6], w[7]);
        break;
    case 2:
        c.Offset = static_cast<qint16>(w[0]);
        c.Gain = w[1] / GainScale;
        c.LowPoint = w[2];
        c.HighPoint = w[3];
        break;
    // Kind 3 holds no gain, so Gain reads 0. A kind 0 buffer has no words, and CheckData raises
    // before this switch.
    default:
        c.Gain = 0;
        c.Filter = w[0];
        c.Offset = static_cast<qint16>(w[1]);
        break;
    }
    return c;
}

void TCO2CalibConstsBuffer::SetConsts(const TCO2Consts &c)
{
    CheckData();
    // Kind 3 takes only the filter and the offset; the gain is not encoded, so its value does not
    // matter here.
    if (Kind == 3) {
        Words = {c.Filter, static_cast<quint16>(c.Offset)};
        return;
    }
    const auto offset = static_cast<quint16>(c.Offset);
    const quint16 gain = EncodedGain(c.Gain);
    if (Kind == 1) {
        Words = {Low(offset),     High(offset),     Low(gain),        High(gain),
                 Low(c.LowPoint), High(c.LowPoint), Low(c.HighPoint), High(c.HighPoint)};
        return;
    }
    Words = {offset, gain, c.LowPoint, c.HighPoint};
    if (IsUser) {
        // The CRC covers nine bytes: the count 4, then each constant with its high byte first.
        QByteArray bytes(1, static_cast<char>(Kind2ConstsWords));
        for (const quint16 w : std::as_const(Words))
            bytes.append(static_cast<char>(High(w))).append(static_cast<char>(Low(w)));
        Words.append(CO2Crc8(bytes));
    }
}

TCO2Consts CO2DefaultConsts(int rangeType)
{
    TCO2Consts c;
    c.HighPoint = static_cast<quint16>(CO2RangePpm(rangeType));
    c.Filter = DefaultFilter;
    return c;
}

TCO2Calibrator::TCO2Calibrator(int kind, int rangeType)
    : Kind(kind),
      RangeType(rangeType),
      DeviceDate(kind),
      NewDate(kind),
      DeviceConsts(kind, false),
      NewConsts(kind, true)
{
    if (DeviceConsts.HasData()) {
        // Both sides start as defaults, so a restore writes them with no further computation; kind
        // 0, with no words, gets none.
        DeviceConsts.SetConsts(CO2DefaultConsts(rangeType));
        NewConsts.SetConsts(CO2DefaultConsts(rangeType));
    }
}

void TCO2Calibrator::Calibrate(double current, double etalon, const QDate &today)
{
    TCO2Consts c = DeviceConsts.GetConsts();
    const double range = CO2RangePpm(RangeType);
    if (Kind == 2 && c.HighPoint == Kind2HighPointUnset)
        c.HighPoint = static_cast<quint16>(range);
    // A module whose gain reads 0 has no characteristic to correct.
    if (!(c.Gain > 0))
        throw ECO2Calib(ComputedOutOfRangeText());
    const double rawLow = RawOf(c.LowPoint, c);
    const double rawHigh = RawOf(c.HighPoint, c);
    const double rawCur = RawOf(current, c);
    TCO2Consts n;
    // Below half the range the high anchor stays, and the new line runs through (rawHigh,
    // HighPoint) and (rawCur, etalon); otherwise the low anchor stays. Example with a 2000 ppm
    // range, offset 0, gain 1 and points 0 and 2000: current 400 and etalon 420 give gain
    // 1580/1600 = 0.9875 and offset 2000 - 2000 × 0.9875 = 25, so raw 400 reads 420, and LowPoint
    // becomes 400.
    if (current < range / 2) {
        // A raw reading equal to the anchor's gives an infinite or undefined gain, which Fitting
        // rejects through the offset.
        n.Gain = (c.HighPoint - etalon) / (rawHigh - rawCur);
        n.Offset = static_cast<qint16>(Fitting(c.HighPoint - rawHigh * n.Gain, -0x8000, 0x7FFF));
        n.LowPoint = static_cast<quint16>(Fitting(current, 0, 0xFFFF));
        n.HighPoint = c.HighPoint;
    } else {
        n.Gain = (c.LowPoint - etalon) / (rawLow - rawCur);
        n.Offset = static_cast<qint16>(Fitting(c.LowPoint - rawLow * n.Gain, -0x8000, 0x7FFF));
        n.LowPoint = c.LowPoint;
        n.HighPoint = static_cast<quint16>(Fitting(current, 0, 0xFFFF));
    }
    // Kinds 1 and 2 have no filter word; only kind 1 has a date, set to today.
    n.Filter = 0;
    NewConsts.SetConsts(n);
    if (NewDate.HasData())
        NewDate.SetDate(today);
}

void TCO2Calibrator::CalibrateOffset(double current, double etalon, int filter)
{
    TCO2Consts n;
    // Example: current 400 and etalon 385 give offset -15.
    n.Offset = static_cast<qint16>(Fitting(etalon - current, -0x8000, 0x7FFF));
    n.Filter = static_cast<quint16>(Fitting(filter, 0, 0xFFFF));
    NewConsts.SetConsts(n);
}
