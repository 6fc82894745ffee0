/*
 * Keeps a Varlo probe's calibration constants as a block of 16-bit words with a CRC, works out new
 * K and Q pairs from one or two points, and runs a read, check, write and verify cycle through
 * callbacks. TVarloCalibrator reads the factory and customer blocks with OnReadBuffer, builds
 * NewConsts with one pair changed, splits it into write requests with TVarloCalibConstsBlocks and
 * sends them with OnWriteBlocks, then reads back and compares; each exit leaves its status in a
 * TVarloCalibResult. The text helpers format values and rejections, and TNewCalibState tracks
 * whether a dialog's points changed at the shown decimals.
 */
#include "calibration/uVarloCalibUtils.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Block layout as the accessors use it: words 0–1 temperature K, 2–3 temperature Q, 4–5 humidity
// K, 6–7 humidity Q, the flags in the high byte of word 8 and the CRC of words 0–8 in word 9.
constexpr int FloatWords = 2;
constexpr int FlagWord = 8;
constexpr int CrcWord = 9;
constexpr int ByteBits = 8;
constexpr quint16 CrcPolynomial = 0x1021;
constexpr quint16 CrcTopBit = 0x8000;
constexpr int ValueDigits = 7;
constexpr int LimitDecimals = 2;

// The unit's texts, translated under the context "Calibration".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(Calibration)
};

// The float's bytes in memory order b0 b1 b2 b3 as the words b0 b1 | b2 b3.
void PutFloat(std::array<quint16, Varlo::BlockWords> &words, int at, float value)
{
    static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);
    unsigned char b[4];
    std::memcpy(b, &value, sizeof b);
    // On a big-endian host the bytes are reversed, so b0 is always the least significant byte and
    // the words do not depend on the host. Example: 1.0f gives the bytes 00 00 80 3F and the words
    // 0x0000 and 0x803F.
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
        std::swap(b[0], b[3]), std::swap(b[1], b[2]);
    words[at] = static_cast<quint16>(b[0] << ByteBits | b[1]);
    words[at + 1] = static_cast<quint16>(b[2] << ByteBits | b[3]);
}

float GetFloat(const std::array<quint16, Varlo::BlockWords> &words, int at)
{
    // The inverse of PutFloat: the high byte of each word comes first, then the same reversal on a
    // big-endian host.
    unsigned char b[4] = {static_cast<unsigned char>(words[at] >> ByteBits), static_cast<unsigned char>(words[at]),
                          static_cast<unsigned char>(words[at + 1] >> ByteBits),
                          static_cast<unsigned char>(words[at + 1])};
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
        std::swap(b[0], b[3]), std::swap(b[1], b[2]);
    float value = 0;
    std::memcpy(&value, b, sizeof value);
    return value;
}

// What a division by zero gives: the infinity of the numerator's sign, or NaN.
float Undetermined(long double numerator)
{
    // Zero over zero gives NaN; VarloValueText shows these results as "undefined value" or an
    // infinity.
    if (numerator > 0)
        return std::numeric_limits<float>::infinity();
    if (numerator < 0)
        return -std::numeric_limits<float>::infinity();
    return std::numeric_limits<float>::quiet_NaN();
}

// Any which other than Varlo::Temperature selects the humidity pair.
float &PairK(TVarloCalibConsts &c, int which) { return which == Varlo::Temperature ? c.TempK : c.RHK; }
float &PairQ(TVarloCalibConsts &c, int which) { return which == Varlo::Temperature ? c.TempQ : c.RHQ; }

bool SamePair(const TVarloCalibConsts &a, const TVarloCalibConsts &b, int which)
{
    // Works on copies because PairK and PairQ hand out non-const references.
    TVarloCalibConsts x = a;
    TVarloCalibConsts y = b;
    return PairK(x, which) == PairK(y, which) && PairQ(x, which) == PairQ(y, which);
}

} // namespace

// Bitwise CRC-16/XMODEM: starts at 0 and feeds each byte's bits most significant first through the
// polynomial 0x1021, with no reflection and no final XOR.
quint16 Crc16Xmodem(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<quint16>(static_cast<quint8>(c) << ByteBits);
        for (int bit = 0; bit < ByteBits; ++bit)
            crc = (crc & CrcTopBit) ? static_cast<quint16>((crc << 1) ^ CrcPolynomial) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

TVarloCalibConstsBuffer::TVarloCalibConstsBuffer(int kind)
{
    // Kinds 0 and 1 address the customer block and any other kind the factory block; kinds 0 to 2
    // write every word, except that kind 1 leaves the flag word out. WriteBack relies on kind 1.
    Address = kind == 0 || kind == 1 ? Varlo::CustomerAddress : Varlo::FactoryAddress;
    if (kind >= 0 && kind <= 2)
        WriteMask.fill(true);
    if (kind == 1)
        WriteMask[FlagWord] = false;
    // Starts from a default-constructed constant set, with its CRC already computed.
    SetConsts({});
}

quint16 TVarloCalibConstsBuffer::ComputeCrc() const
{
    QByteArray bytes;
    for (int i = 0; i < CrcWord; ++i) {
        // The CRC runs over words 0 to 8, high byte first, so the flags are covered and the CRC
        // word itself is not.
        bytes.append(static_cast<char>(Words[i] >> ByteBits));
        bytes.append(static_cast<char>(Words[i] & 0xFF));
    }
    return Crc16Xmodem(bytes);
}

TVarloCalibConsts TVarloCalibConstsBuffer::GetConsts() const
{
    return {static_cast<quint16>(Words[FlagWord] >> ByteBits), GetFloat(Words, 0), GetFloat(Words, FloatWords),
            GetFloat(Words, 2 * FloatWords), GetFloat(Words, 3 * FloatWords)};
}

void TVarloCalibConstsBuffer::SetConsts(const TVarloCalibConsts &c)
{
    // SetConsts always recomputes the CRC, so any block it builds passes the CRC part of IsValid;
    // only the flags or the ranges can still fail there.
    Words[FlagWord] = static_cast<quint16>(c.Flags << ByteBits);
    PutFloat(Words, 0, c.TempK);
    PutFloat(Words, FloatWords, c.TempQ);
    PutFloat(Words, 2 * FloatWords, c.RHK);
    PutFloat(Words, 3 * FloatWords, c.RHQ);
    Words[CrcWord] = ComputeCrc();
}

bool TVarloCalibConstsBuffer::IsValid(bool resetIfInvalid)
{
    const TVarloCalibConsts c = GetConsts();
    // Valid means the CRC matches, the flags equal 1 and each of the four values lies within
    // VarloConstsMin and VarloConstsMax at the same index.
    bool valid = Words[CrcWord] == ComputeCrc() && c.Flags == 1;
    const std::array<float, 4> values = c.Values();
    for (size_t i = 0; i < values.size(); ++i)
        valid = valid && values[i] >= VarloConstsMin[i] && values[i] <= VarloConstsMax[i];
    // With resetIfInvalid a bad block is replaced by the defaults, as ReadBlocks does for the
    // factory block.
    if (!valid && resetIfInvalid)
        SetConsts({});
    return valid;
}

bool TVarloCalibConstsBuffer::Equals(const TVarloCalibConstsBuffer *other) const
{
    // A buffer equals itself and never null; otherwise every word, CRC included, has to match.
    if (other == this)
        return true;
    return other != nullptr && other->Words == Words;
}

TVarloCalibConstsBlocks::TVarloCalibConstsBlocks(const TVarloCalibConstsBuffer &buffer, int maxRun)
{
    // A block's address steps by FloatWords (two) per word, so a run starting at word i goes to
    // buffer.Address + 2i.
    const auto close = [&](int end, int length) {
        TVarloCalibConstsBlock block;
        block.Address = buffer.Address + FloatWords * (end - length);
        for (int i = end - length; i < end; ++i)
            block.Words.append(buffer.Words[i]);
        blocks_.append(block);
    };
    int run = 0;
    for (int i = 0; i < Varlo::BlockWords; ++i) {
        // A run ends at an unmasked word or once it reaches maxRun words. Example with ten words,
        // word 8 unmasked and maxRun 4: blocks of words 0–3, 4–7 and 9.
        if (run > 0 && (!buffer.WriteMask[i] || run >= maxRun)) {
            close(i, run);
            run = 0;
        }
        if (buffer.WriteMask[i])
            ++run;
    }
    // The run still open at the end of the block is sent too.
    if (run > 0)
        close(Varlo::BlockWords, run);
}

bool VarloOnePoint(float &k, float &q, double etalon, double current)
{
    // The new line keeps K at 1 and moves Q so the reading at the etalon comes out right. Example:
    // K 1, Q 0, etalon 20.0, current 20.5 give a numerator of -0.5, so K 1 and Q -0.5.
    const long double numerator = static_cast<long double>(k) * etalon + q - current;
    const float oldK = k;
    k = 1.0F;
    // A zero K cannot be divided by; Q becomes an infinity or NaN and false makes RunCalibration
    // reject with status 4.
    if (oldK == 0) {
        q = Undetermined(numerator);
        return false;
    }
    q = static_cast<float>(numerator / oldK);
    return true;
}

bool VarloTwoPoint(float &k, float &q, double etalonHigh, double currentHigh, double etalonLow, double currentLow)
{
    // K' = K·span/d and Q' = (cH·eL − cL·eH + span·Q)/d. Example: K 1, Q 0, points (80, 82) and
    // (20, 21) give d 61, span 60, K' ≈ 0.9836 and Q' = -40/61 ≈ -0.656, which maps 82 to 80 and
    // 21 to 20.
    const long double d = static_cast<long double>(currentHigh) - currentLow;
    const long double span = static_cast<long double>(etalonHigh) - etalonLow;
    const long double kNumerator = k * span;
    const long double qNumerator = static_cast<long double>(currentHigh) * etalonLow -
                                   static_cast<long double>(currentLow) * etalonHigh + span * q;
    // Equal readings give no line: both constants become infinities or NaN and the result is
    // false.
    if (d == 0) {
        k = Undetermined(kNumerator);
        q = Undetermined(qNumerator);
        return false;
    }
    k = static_cast<float>(kNumerator / d);
    q = static_cast<float>(qNumerator / d);
    return true;
}

TVarloCalibrator::TVarloCalibrator() = default;

bool TVarloCalibrator::Read(TVarloCalibConstsBuffer &buffer)
{
    try {
        OnReadBuffer(buffer);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TVarloCalibrator::ReadBlocks(TVarloCalibResult &result)
{
    // The result is cleared first, so a failed read leaves only its status (1 for factory, 2 for
    // customer, 3 for a customer block that does not check).
    result = {};
    if (!Read(FactoryConsts)) {
        result.Status = 1;
        return false;
    }
    // A factory block that does not check is replaced by the defaults and the read goes on; only
    // the customer block has to be valid.
    FactoryConsts.IsValid(true);
    if (!Read(DeviceConsts)) {
        result.Status = 2;
        return false;
    }
    if (!DeviceConsts.IsValid(false)) {
        result.Status = 3;
        return false;
    }
    result.ConstsBefore = DeviceConsts.GetConsts().Values();
    return true;
}

void TVarloCalibrator::ReadState(TVarloCalibResult &result)
{
    if (!ReadBlocks(result))
        return;
    const TVarloCalibConsts d = DeviceConsts.GetConsts();
    const TVarloCalibConsts f = FactoryConsts.GetConsts();
    result.ConstsAfter = result.ConstsBefore;
    // A pair counts as custom when it differs from the factory pair.
    result.TempCustom = !SamePair(d, f, Varlo::Temperature);
    result.RHCustom = !SamePair(d, f, Varlo::Humidity);
    result.Status = 0;
}

void TVarloCalibrator::RunCalibration(int which, TVarloCalibResult &result, const TFormula &formula)
{
    if (!ReadBlocks(result))
        return;
    const TVarloCalibConsts f = FactoryConsts.GetConsts();
    // The new constants start from the customer block, so the flags and the other quantity's pair
    // stay as they are.
    TVarloCalibConsts n = DeviceConsts.GetConsts();
    bool computed = true;
    if (formula) {
        computed = formula(PairK(n, which), PairQ(n, which));
    } else {
        TVarloCalibConsts factory = f;
        PairK(n, which) = PairK(factory, which);
        PairQ(n, which) = PairQ(factory, which);
    }
    // ConstsAfter is set before the check, so VarloRejectText can show the rejected values for
    // status 4.
    result.ConstsAfter = n.Values();
    NewConsts.SetConsts(n);
    if (!computed || !NewConsts.IsValid(false)) {
        result.Status = 4;
        return;
    }
    // The block in force is kept so a failed write can be undone.
    const TVarloCalibConstsBuffer previous = DeviceConsts;
    try {
        OnWriteBlocks(TVarloCalibConstsBlocks(NewConsts, Varlo::MaxRunWords));
    } catch (const std::exception &) {
        // A write that stopped part way leaves a block whose CRC fails, and
        // every later operation would stop at it: the block in force goes back.
        result.Status = 5;
        result.Repaired = WriteBack(previous);
        return;
    }
    if (!Read(DeviceConsts)) {
        result.Status = 6;
        return;
    }
    // A readback that differs is status 7; it is written back only when the block read does not
    // check, since a valid block still works.
    if (!DeviceConsts.Equals(&NewConsts)) {
        result.Status = 7;
        if (!DeviceConsts.IsValid(false))
            result.Repaired = WriteBack(previous);
        return;
    }
    // The custom flags are taken from the constants written, which the readback has just
    // confirmed.
    result.TempCustom = !SamePair(n, f, Varlo::Temperature);
    result.RHCustom = !SamePair(n, f, Varlo::Humidity);
    result.Status = 0;
}

bool TVarloCalibrator::WriteBack(const TVarloCalibConstsBuffer &previous)
{
    // Kind 1 targets the customer block and skips the flag word; the readback must still match
    // every word of the old block.
    TVarloCalibConstsBuffer old(1);
    old.Words = previous.Words;
    try {
        OnWriteBlocks(TVarloCalibConstsBlocks(old, Varlo::MaxRunWords));
    } catch (const std::exception &) {
        return false;
    }
    return Read(DeviceConsts) && DeviceConsts.Equals(&old);
}

void TVarloCalibrator::CalibrateOnePoint(int which, TVarloCalibResult &result, double etalon, double current)
{
    // The lambda captures the points by reference; RunCalibration calls it before this function
    // returns.
    RunCalibration(which, result, [&](float &k, float &q) { return VarloOnePoint(k, q, etalon, current); });
}

void TVarloCalibrator::CalibrateTwoPoint(int which, TVarloCalibResult &result, double etalonHigh, double currentHigh,
                                         double etalonLow, double currentLow)
{
    RunCalibration(which, result, [&](float &k, float &q) {
        return VarloTwoPoint(k, q, etalonHigh, currentHigh, etalonLow, currentLow);
    });
}

void TVarloCalibrator::RestoreFactory(int which, TVarloCalibResult &result) { RunCalibration(which, result, {}); }

QString VarloValueText(float value)
{
    if (std::isnan(value))
        return TTexts::tr("undefined value");
    if (std::isinf(value))
        return value > 0 ? TTexts::tr("positive infinity") : TTexts::tr("negative infinity");
    // Seven significant digits, shown with seven decimals.
    const double rounded = QString::number(static_cast<double>(value), 'g', ValueDigits).toDouble();
    return QLocale().toString(rounded, 'f', ValueDigits);
}

QString VarloRejectText(int which, const TVarloCalibResult &result)
{
    // The values run temperature K and Q at 0 and 1, humidity K and Q at 2 and 3; any which other
    // than temperature reads the humidity pair.
    const size_t k = which == Varlo::Temperature ? 0 : 2;
    const auto line = [&](const QString &name, size_t i) {
        return TTexts::tr("%1 = %2. It can take values from %3 to %4.")
            .arg(name, VarloValueText(result.ConstsAfter[i]),
                 QLocale().toString(static_cast<double>(result.ConstsMin[i]), 'f', LimitDecimals),
                 QLocale().toString(static_cast<double>(result.ConstsMax[i]), 'f', LimitDecimals));
    };
    return TTexts::tr("Calculated calibration constants are not acceptable.") + QStringLiteral("\r\n\r\n") +
           line(QStringLiteral("K"), k) + QStringLiteral("\r\n") + line(QStringLiteral("Q"), k + 1);
}

void TNewCalibState::RememberLower()
{
    // The starting values that LowerChanged and HigherChanged compare against.
    el0_ = EtalonLower;
    cl0_ = CurrentLower;
}

void TNewCalibState::RememberHigher()
{
    eh0_ = EtalonHigher;
    ch0_ = CurrentHigher;
}

bool TNewCalibState::Differs(double a, double b) const
{
    const double scale = std::pow(10.0, Decimals);
    // Values are compared as shown: at one decimal, 20.04 and 20.0 both scale to 200 and count as
    // equal.
    return std::llround(a * scale) != std::llround(b * scale);
}

bool TNewCalibState::LowerChanged() const { return Differs(EtalonLower, el0_) || Differs(CurrentLower, cl0_); }

bool TNewCalibState::HigherChanged() const { return Differs(EtalonHigher, eh0_) || Differs(CurrentHigher, ch0_); }

QString TNewCalibState::PointCaption() const
{
    switch (Stage) {
    case TStage::OnePoint: return TTexts::tr("Calibration point:");
    case TStage::Lower: return TTexts::tr("Lower calibration point:");
    case TStage::Higher: break;
    }
    // TStage::Higher and any unlisted value end here.
    return TTexts::tr("Higher calibration point:");
}

bool TNewCalibState::SaveEnabled() const
{
    // One-point saving needs a changed point; in the lower stage saving is never enabled, and in
    // the higher stage the higher point has to change.
    if (Stage == TStage::OnePoint)
        return LowerChanged();
    return Stage == TStage::Higher && HigherChanged();
}
