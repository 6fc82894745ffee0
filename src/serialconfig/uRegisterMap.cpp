/*
 * Converts between the values the serial pages show and the 16-bit registers of the device images.
 * It rounds and clamps numbers into words, packs bit fields of the unit word, reads the firmware
 * identity and serial number, encodes addresses and baud divisors, and writes analog output and
 * relay settings into image1 or image2. IndexOf checks relay, channel and input numbers and raises
 * ERangeError before any word is touched. Stored numbers pass through RoundedWithin, so NaN raises
 * and infinities clamp to the word's limits.
 */
#include "serialconfig/uRegisterMap.h"

#include "shell/uErrors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int RelayCount = 2;
constexpr int ChannelCount = 2;
constexpr int InputCount = 3;
constexpr const char *InvalidRelay = "invalid relay number";

[[noreturn]] void RaiseRange(const char *text) { throw ERangeError(QString::fromLatin1(text)); }

// The zero-based index of a numbered relay, channel or input (1..count).
int IndexOf(int number, int count, const char *text)
{
    // Numbers count from one: 0 or count + 1 raises ERangeError with the given text.
    if (number < 1 || number > count)
        RaiseRange(text);
    return number - 1;
}

// The bit of the n-th relay or input: the bits of one kind lie side by side.
template <typename Bit>
Bit NthBit(Bit first, int number, int count, const char *text)
{
    // Shifts the first bit of the kind by the zero-based index; relay 2 gives the Relay1 bit
    // shifted left by one.
    return static_cast<Bit>(static_cast<quint16>(first) << IndexOf(number, count, text));
}

int RelayIndex(int relay) { return IndexOf(relay, RelayCount, InvalidRelay); }

double RoundedWithin(double value, double lowest, double highest)
{
    // NaN is refused because std::clamp would pass it through unchanged, and converting it to an
    // integer is undefined.
    if (std::isnan(value))
        RaiseRange("register value is not a number");
    // Rounding comes before clamping, so 65535.4 rounds to 65535 and +infinity clamps to highest.
    return std::clamp(RoundToRegister(value), lowest, highest);
}

} // namespace

int RelayQuantityType(int relayCode, bool hasCO2, int computedQuantityType)
{
    switch (relayCode) {
    case RelayQuantityCode::Temperature: return QuantityCode::Temperature;
    case RelayQuantityCode::Humidity: return QuantityCode::RelativeHumidity;
    // The same code means CO2 or pressure, depending on whether the device has CO2.
    case RelayQuantityCode::PressureOrCO2: return hasCO2 ? QuantityCode::CO2 : QuantityCode::Pressure;
    case RelayQuantityCode::Computed: return computedQuantityType;
    case RelayQuantityCode::BinaryInput1:
    case RelayQuantityCode::BinaryInput2:
    case RelayQuantityCode::BinaryInput3: return QuantityCode::BinaryInput;
    case RelayQuantityCode::FarRelayOpen:
    case RelayQuantityCode::FarRelayClosed: return QuantityCode::FarRelayControl;
    // Unknown codes give QuantityCode::None.
    default: return QuantityCode::None;
    }
}

// ---------------------------------------------------------------------------
// Storing values.

double RoundToRegister(double value)
{
    // nearbyint follows the current rounding mode, which the program never
    // changes from round-to-nearest-even.
    return std::nearbyint(value);
}

quint16 UnsignedRegister(double value)
{
    // 70000 gives 65535 and -3 gives 0; 2.5 rounds to 2 under round-to-nearest-even.
    return static_cast<quint16>(RoundedWithin(value, 0.0, std::numeric_limits<quint16>::max()));
}

quint16 SignedRegister(double value)
{
    const double rounded = RoundedWithin(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    // The value passes through qint16, so negatives keep their two's complement form: -1 is stored
    // as 0xFFFF, and -40000 clamps to -32768, stored as 0x8000.
    return static_cast<quint16>(static_cast<qint16>(rounded));
}

// ---------------------------------------------------------------------------
// Bit words.

TStatusBit RelayClosedBit(int relay) { return NthBit(TStatusBit::Relay1Closed, relay, RelayCount, InvalidRelay); }

TRelayInputBit InputLedClosedBit(int input)
{
    return NthBit(TRelayInputBit::Input1LedClosed, input, InputCount, "invalid binary input number");
}

TRelayInputBit RelayAcousticBit(int relay)
{
    return NthBit(TRelayInputBit::Relay1Acoustic, relay, RelayCount, InvalidRelay);
}

TRelayInputBit RelayGreaterBit(int relay)
{
    return NthBit(TRelayInputBit::Relay1Greater, relay, RelayCount, InvalidRelay);
}

namespace {

// Mask 0x001C holds three bits at shift 2, room for exactly the codes below PressureUnitCount.
constexpr quint16 PressureUnitMask = 0x001C;
constexpr int PressureUnitShift = 2;
constexpr int PressureUnitCount = 8;
// Two bits at shift 3 hold codes 0 to 3, one more than CO2RangesPpm has entries.
constexpr quint16 CO2RangeMask = 0x0018;
constexpr int CO2RangeShift = 3;
constexpr std::array<int, 3> CO2RangesPpm = {2000, 5000, 10000};
constexpr quint16 Relay1QuantityMask = 0x0F00;
constexpr int Relay1QuantityShift = 8;
constexpr int RelayQuantityBits = 4;
constexpr int RelayQuantityCodeCount = 16;

struct TRelayErrorBits {
    TUnitBit acts;
    TUnitBit closes;
};
constexpr std::array<TRelayErrorBits, RelayCount> RelayErrorBits = {{
    {TUnitBit::Relay1ActsOnError, TUnitBit::Relay1ErrorCloses},
    {TUnitBit::Relay2ActsOnError, TUnitBit::Relay2ErrorCloses},
}};

// Each relay gets four bits from bit 8 up: relay 1 bits 8 to 11, relay 2 bits 12 to 15.
int RelayQuantityShift(int relay) { return Relay1QuantityShift + RelayQuantityBits * RelayIndex(relay); }

quint16 RelayQuantityMask(int relay)
{
    // Shifting the relay 1 mask by the difference gives 0x0F00 for relay 1 and 0xF000 for relay 2.
    return static_cast<quint16>(Relay1QuantityMask << (RelayQuantityShift(relay) - Relay1QuantityShift));
}

} // namespace

int TUnitWord::PressureUnitCode() const { return Field(PressureUnitMask, PressureUnitShift); }

void TUnitWord::SetPressureUnitCode(int code)
{
    // Codes 0 to 7 fit the three-bit field; any other code raises instead of spilling into
    // neighbouring bits.
    if (code < 0 || code >= PressureUnitCount)
        RaiseRange("invalid pressure unit code");
    SetField(PressureUnitMask, PressureUnitShift, static_cast<quint16>(code));
}

int TUnitWord::CO2RangeCode() const { return Field(CO2RangeMask, CO2RangeShift); }

int TUnitWord::CO2RangePpm() const
{
    const int code = CO2RangeCode();
    // Code 3 has no range and is read as the first range, 2000 ppm.
    return code < static_cast<int>(CO2RangesPpm.size()) ? CO2RangesPpm[code] : CO2RangesPpm[0];
}

void TUnitWord::SetCO2RangePpm(int ppm)
{
    // Anything but the two smaller ranges is the largest one.
    const int count = static_cast<int>(CO2RangesPpm.size());
    // 5000 gives code 1, while 3000 matches nothing and keeps code 2, which is 10000 ppm.
    int code = count - 1;
    for (int i = 0; i < count; ++i) {
        if (CO2RangesPpm[i] == ppm)
            code = i;
    }
    SetField(CO2RangeMask, CO2RangeShift, static_cast<quint16>(code));
}

int TUnitWord::RelayQuantityCode(int relay) const { return Field(RelayQuantityMask(relay), RelayQuantityShift(relay)); }

void TUnitWord::SetRelayQuantityCode(int relay, int code)
{
    if (code < 0 || code >= RelayQuantityCodeCount)
        RaiseRange("invalid relay quantity code");
    // The code is checked first; RelayQuantityMask then validates the relay, so an invalid relay
    // raises after that.
    SetField(RelayQuantityMask(relay), RelayQuantityShift(relay), static_cast<quint16>(code));
}

TRelayErrorAction TUnitWord::RelayErrorAction(int relay) const
{
    const TRelayErrorBits &bits = RelayErrorBits[RelayIndex(relay)];
    // A clear acts bit means the relay keeps its state, whatever the closes bit says.
    if (!Test(bits.acts))
        return TRelayErrorAction::KeepStatus;
    return Test(bits.closes) ? TRelayErrorAction::Close : TRelayErrorAction::Open;
}

void TUnitWord::SetRelayErrorAction(int relay, TRelayErrorAction action)
{
    const TRelayErrorBits &bits = RelayErrorBits[RelayIndex(relay)];
    Set(bits.acts, action != TRelayErrorAction::KeepStatus);
    // KeepStatus leaves the closes bit as it was.
    if (action != TRelayErrorAction::KeepStatus)
        Set(bits.closes, action == TRelayErrorAction::Close);
}

// ---------------------------------------------------------------------------
// Identity.

int FirmwareNumber(quint16 versionWord)
{
    constexpr int HexDigits = 4;
    constexpr int HighestDecimalDigit = 9;
    int number = 0;
    bool capped = false;
    // Reads the four nibbles from the highest down as decimal digits; once one exceeds 9, it and
    // every lower digit become 9. 0x0145 gives 145 and 0x1A23 gives 1999.
    for (int i = HexDigits - 1; i >= 0; --i) {
        int digit = (versionWord >> (4 * i)) & 0xF;
        capped = capped || digit > HighestDecimalDigit;
        if (capped)
            digit = HighestDecimalDigit;
        number = number * 10 + digit;
    }
    return number;
}

TFirmwareIdentity FirmwareIdentity(const TSegmentImage &identImage)
{
    // Words these devices keep in 0x3002 that are dates, not versions.
    constexpr std::array<quint16, 2> SwappedIdentityDates = {0x0812, 0x0901};
    const quint16 version = ImageWord(Reg::IdentVersion, identImage);
    const quint16 date = ImageWord(Reg::IdentDate, identImage);
    // When the version word holds one of those values, the two words are exchanged, so version and
    // date come out in their usual roles.
    const bool swapped =
        std::find(SwappedIdentityDates.begin(), SwappedIdentityDates.end(), version) != SwappedIdentityDates.end();
    return swapped ? TFirmwareIdentity{date, version} : TFirmwareIdentity{version, date};
}

QString FirmwareVersionText(quint16 version)
{
    // Each byte prints as two lower-case hex digits: 0x0123 gives "01.23".
    return QString::asprintf("%2.2x.%2.2x", unsigned(version >> 8), unsigned(version & 0xFF));
}

QString FirmwareDateText(quint16 date)
{
    // The low byte comes first, then the high byte after a literal "20", each as two hex digits.
    return QString::asprintf("%2.2x/20%2.2x", unsigned(date & 0xFF), unsigned(date >> 8));
}

quint32 SerialNumber(const TSegmentImage &image1)
{
    // The high word goes into the upper sixteen bits: 0x0001 and 0x0002 give 0x00010002.
    return (static_cast<quint32>(ImageWord(Reg::SerialNumberHigh, image1)) << 16) |
           ImageWord(Reg::SerialNumberLow, image1);
}

QString SerialNumberText(const TSegmentImage &image1)
{
    // Eight lower-case hex digits, high word first, with leading zeros kept.
    return QString::asprintf("%4.4x%4.4x", unsigned(ImageWord(Reg::SerialNumberHigh, image1)),
                             unsigned(ImageWord(Reg::SerialNumberLow, image1)));
}

// ---------------------------------------------------------------------------
// Communication settings.

namespace {

constexpr int HexDigitValues = 16;
constexpr char HexDigitChars[] = "0123456789ABCDEF";

std::optional<int> HexDigitValue(int character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    return std::nullopt;
}

} // namespace

quint16 EncodeAdamAddress(int address)
{
    // Only 0 to 255 fit in two hex characters.
    if (address < 0 || address >= HexDigitValues * HexDigitValues)
        RaiseRange("invalid ADAM address");
    const int high = HexDigitChars[address / HexDigitValues];
    const int low = HexDigitChars[address % HexDigitValues];
    // The high digit's character code goes into the upper byte: 47 gives '2' and 'F', that is
    // 0x3246.
    return static_cast<quint16>((high << 8) | low);
}

std::optional<int> DecodeAdamAddress(quint16 word)
{
    // Lower-case hex digits are accepted too, although encoding writes upper case; any other byte
    // gives nullopt.
    const auto high = HexDigitValue(word >> 8);
    const auto low = HexDigitValue(word & 0xFF);
    if (!high || !low)
        return std::nullopt;
    return *high * HexDigitValues + *low;
}

quint16 BaudDivisorOf(quint32 baud)
{
    constexpr double SerialClockHz = 4194304.0;
    // The divisor is the clock rate divided by the baud rate, rounded: 9600 bit/s gives 436.9,
    // rounded to 437. Baud 0 yields 0 and raises below.
    const double divisor = baud == 0 ? 0.0 : RoundToRegister(SerialClockHz / baud);
    // Rates so low that the divisor exceeds 65535 raise as well; 50 bit/s gives 83886.
    if (divisor < 1.0 || divisor > std::numeric_limits<quint16>::max())
        RaiseRange("invalid baudrate value");
    return static_cast<quint16>(divisor);
}

// ---------------------------------------------------------------------------
// Analog outputs.

namespace {

// The clamps sit at most one unit, and for narrow ranges less, outside the
// range: 1 % of the span below, 5 % above.
constexpr double ClampMarginUnits = 1.0;
constexpr double LowerClampSpanShare = 0.01;
constexpr double UpperClampSpanShare = 0.05;

TSegmentImage &BlockImage(quint16 address, TSegmentImage &image1, TSegmentImage &image2)
{
    // A register of another block is refused by the image accessors.
    return (address >> 12) == 2 ? image2 : image1;
}

void StoreFloat(quint16 address, double value, TSegmentImage &image1, TSegmentImage &image2)
{
    SetImageFloat(address, BlockImage(address, image1, image2), value);
}

constexpr std::array<TOutputChannelRegisters, ChannelCount> Channels = {{
    {Reg::Out1Quantity, Reg::Out1LowerEndAddress, Reg::Out1LowerClampAddress, Reg::Out1ConverterAtLowerV,
     Reg::Out1ConverterAtUpperV, Reg::Out1ConverterAboveUpperV, Reg::Out1LowerV, Reg::Out1UpperV, Reg::Out1AboveUpperV},
    {Reg::Out2Quantity, Reg::Out2LowerEndAddress, Reg::Out2LowerClampAddress, Reg::Out2ConverterAtLowerV,
     Reg::Out2ConverterAtUpperV, Reg::Out2ConverterAboveUpperV, Reg::Out2LowerV, Reg::Out2UpperV, Reg::Out2AboveUpperV},
}};

// The converter value at voltage x on the line through the two stored
// points; a degenerate line (both voltages equal) gives their midpoint.
double ConverterValueAt(double x, double lowerV, double upperV, double atLowerV, double atUpperV)
{
    if (upperV == lowerV)
        return (atLowerV + atUpperV) / 2.0;
    // Points 0 V→0 and 10 V→4000 give 2000 at 5 V; an x outside the points extrapolates along the
    // same line.
    return atLowerV + (atUpperV - atLowerV) * (x - lowerV) / (upperV - lowerV);
}

} // namespace

TOutputClamps OutputClamps(double lowerEnd, double upperEnd)
{
    const double lo = std::min(lowerEnd, upperEnd);
    const double hi = std::max(lowerEnd, upperEnd);
    const double span = hi - lo;
    // Ends 0 and 50 give a lower clamp of max(-1, -0.5) = -0.5 and an upper clamp of min(51, 52.5)
    // = 51. Swapped ends give the same clamps, and equal ends put both clamps on the end itself.
    return {std::max(lo - ClampMarginUnits, lo - LowerClampSpanShare * span),
            std::min(hi + ClampMarginUnits, hi + UpperClampSpanShare * span)};
}

void StoreOutputRange(const TOutputRangeRegisters &range, double lowerEnd, double upperEnd, TSegmentImage &image1,
                      TSegmentImage &image2)
{
    const TOutputClamps clamps = OutputClamps(lowerEnd, upperEnd);
    // The ends are written as given and only the clamps are ordered; each register goes to image1
    // or image2 by its block.
    StoreFloat(range.lowerEnd, lowerEnd, image1, image2);
    StoreFloat(range.upperEnd, upperEnd, image1, image2);
    StoreFloat(range.lowerClamp, clamps.lower, image1, image2);
    StoreFloat(range.upperClamp, clamps.upper, image1, image2);
}

const TOutputChannelRegisters &OutputChannel(int channel)
{
    return Channels[IndexOf(channel, ChannelCount, "invalid output channel")];
}

TVoltageScaling VoltageScaling(int channel, double upperV, const TSegmentImage &image1, const TSegmentImage &image2)
{
    const TOutputChannelRegisters &regs = OutputChannel(channel);
    // The calibration voltages come from image2 and the converter values from image1; the lower
    // point is only read, never rewritten.
    const double storedLowerV = ImageFloat(regs.lowerV, image2);
    const double storedUpperV = ImageFloat(regs.upperV, image2);
    const double atLowerV = ImageFloat(regs.converterAtLowerV, image1);
    const double atUpperV = ImageFloat(regs.converterAtUpperV, image1);
    const auto converterAt = [&](double x) {
        return ConverterValueAt(x, storedLowerV, storedUpperV, atLowerV, atUpperV);
    };
    const double aboveUpperV = upperV + AboveUpperMarginV;
    // The value above the upper voltage is capped at ConverterFullScale; the value at upperV is
    // not.
    return {upperV, aboveUpperV, converterAt(upperV), std::min(converterAt(aboveUpperV), ConverterFullScale)};
}

void ApplyVoltageScaling(int channel, const TVoltageScaling &scaling, TSegmentImage &image1, TSegmentImage &image2)
{
    const TOutputChannelRegisters &regs = OutputChannel(channel);
    SetImageFloat(regs.upperV, image2, scaling.upperV);
    SetImageFloat(regs.aboveUpperV, image2, scaling.aboveUpperV);
    SetImageFloat(regs.converterAtUpperV, image1, scaling.converterAtUpperV);
    SetImageFloat(regs.converterAboveUpperV, image1, scaling.converterAboveUpperV);
}

void ScaleVoltageOutput(int channel, double upperV, TSegmentImage &image1, TSegmentImage &image2)
{
    // Reads the current calibration first and then overwrites its upper half, so a second call
    // extrapolates from the points the first call wrote.
    ApplyVoltageScaling(channel, VoltageScaling(channel, upperV, image1, image2), image1, image2);
}

std::optional<TChannelAssignment> ChannelAssignment(int quantityType)
{
    // The channel word is the live address of the quantity's value.
    const auto assign = [](quint16 valueAddress, const TOutputRangeRegisters &range) {
        return TChannelAssignment{valueAddress, range.lowerEnd, range.lowerClamp};
    };
    switch (quantityType) {
    case QuantityCode::Temperature: return assign(Reg::TemperatureValue, TemperatureRange);
    case QuantityCode::RelativeHumidity: return assign(Reg::HumidityValuePct, HumidityRange);
    // Pressure and CO2 share one value register and one range.
    case QuantityCode::Pressure:
    case QuantityCode::CO2: return assign(Reg::PressureOrCO2Value, PressureOrCO2Range);
    default:
        // The computed quantities form one run of codes, from DewPoint to SpecificEnthalpy, all
        // sharing the computed value and range.
        if (quantityType >= QuantityCode::DewPoint && quantityType <= QuantityCode::SpecificEnthalpy)
            return assign(Reg::ComputedValue, ComputedRange);
        return std::nullopt;
    }
}

bool ApplyChannelAssignment(int channel, int quantityType, TSegmentImage &image1)
{
    // The channel is checked before the quantity, so an invalid channel raises even for an unknown
    // quantity; an unknown quantity writes nothing and returns false.
    const TOutputChannelRegisters &regs = OutputChannel(channel);
    const auto assignment = ChannelAssignment(quantityType);
    if (!assignment)
        return false;
    SetImageWord(regs.quantity, image1, assignment->quantity);
    SetImageWord(regs.lowerEndAddress, image1, assignment->lowerEndAddress);
    SetImageWord(regs.lowerClampAddress, image1, assignment->lowerClampAddress);
    return true;
}

TOutputSlot ChannelSlot(quint16 channelWord, bool hasCO2)
{
    switch (channelWord) {
    case Reg::TemperatureValue: return TOutputSlot::Temperature;
    case Reg::HumidityValuePct: return TOutputSlot::Humidity;
    case Reg::ComputedValue: return TOutputSlot::Computed;
    // The shared register is told apart only by hasCO2.
    case Reg::PressureOrCO2Value: return hasCO2 ? TOutputSlot::CO2 : TOutputSlot::Pressure;
    default: return TOutputSlot::None;
    }
}

// ---------------------------------------------------------------------------
// Relays.

namespace {

constexpr std::array<TRelayRegisters, RelayCount> Relays = {{
    {Reg::Relay1Value, Reg::Relay1Hysteresis, Reg::Relay1DelayHalfS},
    {Reg::Relay2Value, Reg::Relay2Hysteresis, Reg::Relay2DelayHalfS},
}};

constexpr double TenthsPerUnit = 10.0;
constexpr double HalfSecondsPerSecond = 2.0;

bool IsWholePpm(int quantityType) { return quantityType == QuantityCode::CO2; }

double RelayRegisterScale(int quantityType) { return IsWholePpm(quantityType) ? 1.0 : TenthsPerUnit; }

} // namespace

const TRelayRegisters &RelayRegisters(int relay) { return Relays[RelayIndex(relay)]; }

quint16 RelayValueToRegister(double value, int quantityType)
{
    const double scaled = value * RelayRegisterScale(quantityType);
    // CO2 is whole ppm in an unsigned word; every other quantity is in tenths in a signed word:
    // 21.5 gives 215, and -5.3 gives -53, stored as 0xFFCB.
    return IsWholePpm(quantityType) ? UnsignedRegister(scaled) : SignedRegister(scaled);
}

double RelayValueFromRegister(quint16 word, int quantityType)
{
    const double raw = IsWholePpm(quantityType) ? double(word) : double(SignedFromRegister(word));
    return raw / RelayRegisterScale(quantityType);
}

quint16 RelayHysteresisToRegister(double hysteresis, int quantityType)
{
    // The hysteresis word is unsigned for every quantity, so -1.0 clamps to 0.
    return UnsignedRegister(hysteresis * RelayRegisterScale(quantityType));
}

double RelayHysteresisFromRegister(quint16 word, int quantityType) { return word / RelayRegisterScale(quantityType); }

// The delay is kept in half seconds: 2.5 s gives 5, and 1.3 s gives 2.6, rounded to 3, which reads
// back as 1.5 s.
quint16 RelayDelayToRegister(double seconds) { return UnsignedRegister(seconds * HalfSecondsPerSecond); }

double RelayDelayFromRegister(quint16 word) { return word / HalfSecondsPerSecond; }

// ---------------------------------------------------------------------------
// Pressure filter.

namespace {
constexpr double PressureFilterScale = 100.0;
constexpr quint16 PressureFilterMask = 0x00FF;
} // namespace

// Only the low byte is read: 0x1232 gives 0.5.
double PressureFilterCoefficient(quint16 word) { return (word & PressureFilterMask) / PressureFilterScale; }

quint16 WithPressureFilterCoefficient(quint16 word, double coefficient)
{
    // The coefficient is kept in hundredths and capped at 255: 0.35 gives 35, and anything above
    // 2.55 gives 255.
    const quint16 low = std::min<quint16>(UnsignedRegister(coefficient * PressureFilterScale), PressureFilterMask);
    // The high byte is kept: 0x1200 with 0.5 gives 0x1232.
    return static_cast<quint16>((word & ~PressureFilterMask) | low);
}
