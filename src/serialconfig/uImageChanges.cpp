/*
 * Builds the list of settings that a write of new block images would change, with one entry for
 * each differing setting giving its old and new value as text. ImageChanges walks a table of named
 * registers, then the block-2 output ends, named for a CO2 or a pressure device, and then every
 * remaining offset below each block's checksum, named by address. Each step goes through Compare,
 * which marks the offsets it looks at in one shared covered array and adds an entry only when a
 * before word differs from its after word. ValueText formats a register by its kind, and WithUnit
 * appends the unit text.
 */
#include "serialconfig/uImageChanges.h"

#include "model/uBitRate.h"
#include "serialconfig/uRegisterMap.h"
#include "shell/uErrors.h"

#include <array>

namespace {

// The kind sets how many registers a row covers (two for Float, one for all others) and how
// ValueText turns them into text.
enum class TKind : quint8 {
    Float,      // two registers, the sensor's float
    Word,       // unsigned number
    Signed,     // signed number
    Bits,       // a bit word, shown in hexadecimal
    Baud,       // the serial clock's divisor, shown as bit/s
    HalfSeconds // a delay in half seconds, shown in seconds
};

// Which devices a row is for: 0x2023 onwards means different things on
// CO2 and on pressure devices.
enum class TFor : quint8 { All, CO2, Pressure };

// One named setting: the address of its first register, how to read it, which devices it applies
// to, its name, and its unit text, which is empty when the value has no unit.
struct TRegisterRow {
    quint16 address;
    TKind kind;
    TFor devices;
    const char *name;
    const char *unit;
};

// The settings of blocks 1 and 2 by register, as the pages name them.
constexpr TRegisterRow Rows[] = {
    {Reg::TemperatureLowerEndC, TKind::Float, TFor::All, "Temperature output lower end", "\u00b0C"},
    {Reg::TemperatureUpperEndC, TKind::Float, TFor::All, "Temperature output upper end", "\u00b0C"},
    {Reg::TemperatureLowerClampC, TKind::Float, TFor::All, "Temperature output lower clamp", "\u00b0C"},
    {Reg::TemperatureUpperClampC, TKind::Float, TFor::All, "Temperature output upper clamp", "\u00b0C"},
    {Reg::HumidityLowerEndPct, TKind::Float, TFor::All, "Humidity output lower end", "%RH"},
    {Reg::HumidityUpperEndPct, TKind::Float, TFor::All, "Humidity output upper end", "%RH"},
    {Reg::HumidityLowerClampPct, TKind::Float, TFor::All, "Humidity output lower clamp", "%RH"},
    {Reg::HumidityUpperClampPct, TKind::Float, TFor::All, "Humidity output upper clamp", "%RH"},
    {Reg::ComputedLowerEnd, TKind::Float, TFor::All, "Computed quantity output lower end", ""},
    {Reg::ComputedUpperEnd, TKind::Float, TFor::All, "Computed quantity output upper end", ""},
    {Reg::ComputedLowerClamp, TKind::Float, TFor::All, "Computed quantity output lower clamp", ""},
    {Reg::ComputedUpperClamp, TKind::Float, TFor::All, "Computed quantity output upper clamp", ""},
    {Reg::Out1ConverterAtLowerV, TKind::Float, TFor::All, "Output 1 converter at lower voltage", ""},
    {Reg::Out1ConverterAtUpperV, TKind::Float, TFor::All, "Output 1 converter at upper voltage", ""},
    {Reg::Out1ConverterAboveUpperV, TKind::Float, TFor::All, "Output 1 converter above upper voltage", ""},
    {Reg::Out2ConverterAtLowerV, TKind::Float, TFor::All, "Output 2 converter at lower voltage", ""},
    {Reg::Out2ConverterAtUpperV, TKind::Float, TFor::All, "Output 2 converter at upper voltage", ""},
    {Reg::Out2ConverterAboveUpperV, TKind::Float, TFor::All, "Output 2 converter above upper voltage", ""},
    {Reg::TemperatureCalibration1, TKind::Float, TFor::All, "Temperature calibration constant 1", ""},
    {Reg::TemperatureCalibration2, TKind::Float, TFor::All, "Temperature calibration constant 2", ""},
    {Reg::TemperatureCalibration3, TKind::Float, TFor::All, "Temperature calibration constant 3", ""},
    {Reg::TemperatureCalibration4, TKind::Float, TFor::All, "Temperature calibration constant 4", ""},
    {Reg::HumidityCalibrationCoefficient1, TKind::Float, TFor::All, "Humidity calibration coefficient 1", ""},
    {Reg::HumidityCalibrationCoefficient2, TKind::Float, TFor::All, "Humidity calibration coefficient 2", ""},
    {Reg::SerialNumberLow, TKind::Word, TFor::All, "Serial number (low word)", ""},
    {Reg::SerialNumberHigh, TKind::Word, TFor::All, "Serial number (high word)", ""},
    {Reg::DeviceId, TKind::Word, TFor::All, "Device type", ""},
    {Reg::ComputedPressureHPa, TKind::Word, TFor::All, "Pressure value used for computing of computed quantities",
     "hPa"},
    {Reg::Out1Quantity, TKind::Bits, TFor::All, "Output 1 quantity", ""},
    {Reg::Out2Quantity, TKind::Bits, TFor::All, "Output 2 quantity", ""},
    {Reg::Out1LowerEndAddress, TKind::Bits, TFor::All, "Output 1 range", ""},
    {Reg::Out2LowerEndAddress, TKind::Bits, TFor::All, "Output 2 range", ""},
    {Reg::Out1LowerClampAddress, TKind::Bits, TFor::All, "Output 1 clamps", ""},
    {Reg::Out2LowerClampAddress, TKind::Bits, TFor::All, "Output 2 clamps", ""},
    {Reg::ConfigWord, TKind::Bits, TFor::All, "Display and computed quantity settings", ""},
    {Reg::DeviceAddress, TKind::Bits, TFor::All, "Address", ""},
    {Reg::BaudDivisor, TKind::Baud, TFor::All, "Baud rate", "Bd"},
    {Reg::ProtocolCode, TKind::Word, TFor::All, "Protocol", ""},
    {Reg::ProtocolOption, TKind::Word, TFor::All, "Protocol option", ""},
    {Reg::HumidityCalibration, TKind::Word, TFor::All, "Humidity calibration", ""},
    {Reg::CalibrationState, TKind::Bits, TFor::All, "One point calibration offsets", ""},
    {Reg::RelayInputWord, TKind::Bits, TFor::All, "Relay, input and indication settings", ""},
    {Reg::Out1LowerV, TKind::Float, TFor::All, "Output 1 lower voltage", "V"},
    {Reg::Out1UpperV, TKind::Float, TFor::All, "Output 1 upper voltage", "V"},
    {Reg::Out2LowerV, TKind::Float, TFor::All, "Output 2 lower voltage", "V"},
    {Reg::Out2UpperV, TKind::Float, TFor::All, "Output 2 upper voltage", "V"},
    {Reg::Out1AboveUpperV, TKind::Float, TFor::All, "Output 1 voltage above upper end", "V"},
    {Reg::Out2AboveUpperV, TKind::Float, TFor::All, "Output 2 voltage above upper end", "V"},
    {Reg::HumidityCalibrationPoint1, TKind::Float, TFor::All, "Humidity calibration point 1", "%RH"},
    {Reg::HumidityCalibrationPoint2, TKind::Float, TFor::All, "Humidity calibration point 2", "%RH"},
    {Reg::HumidityCalibrationPoint3, TKind::Float, TFor::All, "Humidity calibration point 3", "%RH"},
    {Reg::HumidityCalibrationPoint4, TKind::Float, TFor::All, "Humidity calibration point 4", "%RH"},
    {Reg::HumidityCalibrationReference1, TKind::Word, TFor::All, "Humidity calibration reference 1", ""},
    {Reg::HumidityCalibrationReference2, TKind::Word, TFor::All, "Humidity calibration reference 2", ""},
    {Reg::CO2YellowLedPpm, TKind::Word, TFor::CO2, "Yellow light signal threshold", "ppm"},
    {Reg::CO2RedLedPpm, TKind::Word, TFor::CO2, "Red light signal threshold", "ppm"},
    {Reg::PressureCalibration1, TKind::Float, TFor::Pressure, "Pressure calibration constant 1", ""},
    {Reg::PressureCalibration2, TKind::Float, TFor::All, "Pressure calibration constant 2", ""},
    {Reg::AltitudeOffset, TKind::Signed, TFor::All, "Pressure compensation for altitude", ""},
    {Reg::PressureFilter, TKind::Bits, TFor::All, "Pressure filter", ""},
    {Reg::Relay1Value, TKind::Word, TFor::All, "Relay 1 switching value", ""},
    {Reg::Relay2Value, TKind::Word, TFor::All, "Relay 2 switching value", ""},
    {Reg::Relay1Hysteresis, TKind::Word, TFor::All, "Relay 1 hysteresis", ""},
    {Reg::Relay2Hysteresis, TKind::Word, TFor::All, "Relay 2 hysteresis", ""},
    {Reg::Relay1DelayHalfS, TKind::HalfSeconds, TFor::All, "Relay 1 delay", "s"},
    {Reg::Relay2DelayHalfS, TKind::HalfSeconds, TFor::All, "Relay 2 delay", "s"},
    {Reg::UnitWord, TKind::Bits, TFor::All, "Units and relay quantities", ""},
};

// The output ends of pressure or CO2 in block 2, named by the device.
struct TEndRow {
    quint16 address;
    const char *name;
};
// These four rows share their names between devices; ImageChanges puts "CO2 concentration " or
// "Pressure " in front and uses ppm or hPa, depending on hasCO2.
constexpr std::array<TEndRow, 4> PressureOrCO2Ends = {{
    {Reg::PressureOrCO2LowerEnd, "output lower end"},
    {Reg::PressureOrCO2UpperEnd, "output upper end"},
    {Reg::PressureOrCO2LowerClamp, "output lower clamp"},
    {Reg::PressureOrCO2UpperClamp, "output upper clamp"},
}};

// The last word of each segment is its checksum; the fallback loop stops before it, so a changed
// checksum never appears in the list.
constexpr int ChecksumOffset = SegmentWords - 1;

// Seven significant digits in 'g' format, so 1234.5678 shows as 1234.568.
QString FloatText(double value) { return QString::number(value, 'g', 7); }

QString ValueText(TKind kind, quint16 address, const TSegmentImage &image)
{
    // The first word is read once for every kind; only Float goes back to the image for its
    // two-register value.
    const quint16 word = ImageWord(address, image);
    switch (kind) {
    case TKind::Float: return FloatText(ImageFloat(address, image));
    // The word is read as two's complement, so 0xFFFE shows as -2.
    case TKind::Signed: return QString::number(static_cast<qint16>(word));
    // Four hex digits, zero-padded and in upper case: 42 shows as 0x002A.
    case TKind::Bits: return QStringLiteral("0x") + QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
    // The word counts half seconds, so 7 shows as 3.5.
    case TKind::HalfSeconds: return FloatText(word / 2.0);
    // TBitRate turns the divisor code into a bit rate.
    case TKind::Baud: {
        TBitRate rate;
        try {
            rate.SetCode(word);
            return QString::number(rate.GetValue());
        } catch (const Exception &) {
            // If SetCode throws, the raw divisor is shown instead, so the entry is still listed.
            return QStringLiteral("divisor %1").arg(word);
        }
    }
    // Word, and any kind without its own case, shows as an unsigned decimal.
    default: return QString::number(word);
    }
}

QString WithUnit(const QString &value, const char *unit)
{
    // An empty unit leaves the value bare; otherwise one space and the unit follow, as in "12.5
    // V".
    return *unit == '\0' ? value : value + QLatin1Char(' ') + QString::fromUtf8(unit);
}

// Marks the offsets a row covers; adds the row when its registers differ.
void Compare(const TImagePair &p, quint16 address, TKind kind, const QString &name, const char *unit,
             std::array<bool, SegmentWords * 2> &covered, TAuditFields &changes)
{
    // Any address at or above block 2's base counts as block 2; every other address is taken as
    // block 1.
    const bool second = address >= Segments[2].base;
    const int offset = address - Segments[second ? 2 : 1].base;
    // A Float covers two consecutive words; the other kinds cover one.
    const int words = kind == TKind::Float ? 2 : 1;
    const TSegmentImage &before = second ? p.before2 : p.before1;
    const TSegmentImage &after = second ? p.after2 : p.after1;
    bool differs = false;
    for (int i = 0; i < words; ++i) {
        // Block 2 offsets are shifted up by SegmentWords so both blocks share one array. The words
        // are marked whether or not they differ, so the fallback loop skips them.
        covered[static_cast<size_t>((second ? SegmentWords : 0) + offset + i)] = true;
        // A row differs if any of its words differs; one changed half of a float is enough.
        differs = differs || before[static_cast<size_t>(offset + i)] != after[static_cast<size_t>(offset + i)];
    }
    // Both texts are formatted from the whole value, so a float with one changed word still shows
    // its complete old and new values.
    if (differs)
        changes.append(
            {name, WithUnit(ValueText(kind, address, before), unit), WithUnit(ValueText(kind, address, after), unit)});
}

} // namespace

TAuditFields ImageChanges(const TImagePair &p, bool hasCO2)
{
    TAuditFields changes;
    // Value-initialised to all false, so nothing is covered yet.
    std::array<bool, SegmentWords * 2> covered{};
    for (const TRegisterRow &row : Rows) {
        // CO2 rows apply only when hasCO2 is set, and Pressure rows only when it is not. A skipped
        // row's registers stay uncovered, so if they change they show up later under their
        // address.
        if ((row.devices == TFor::CO2 && !hasCO2) || (row.devices == TFor::Pressure && hasCO2))
            continue;
        Compare(p, row.address, row.kind, QString::fromUtf8(row.name), row.unit, covered, changes);
    }
    // The trailing space separates this prefix from the end name that follows it.
    const QString quantity = hasCO2 ? QStringLiteral("CO2 concentration ") : QStringLiteral("Pressure ");
    for (const TEndRow &row : PressureOrCO2Ends)
        Compare(p, row.address, TKind::Float, quantity + QString::fromUtf8(row.name), hasCO2 ? "ppm" : "hPa", covered,
                changes);
    // What no row names still shows, so the list cannot miss a change.
    for (int block = 0; block < 2; ++block) {
        // The loop covers offsets 0 to ChecksumOffset-1, which leaves out the checksum word.
        for (int offset = 0; offset < ChecksumOffset; ++offset) {
            const auto index = static_cast<size_t>(block * SegmentWords + offset);
            if (covered[index])
                continue;
            // Block 0 maps to Segments[1] and block 1 to Segments[2]; offset 5 in block 1 becomes
            // Segments[2].base + 5.
            const auto address = static_cast<quint16>(Segments[static_cast<size_t>(block + 1)].base + offset);
            // An uncovered word is compared as a plain Word and named by four lower-case hex
            // digits, so address 0x1a gives "Register 0x001a".
            Compare(p, address, TKind::Word, QStringLiteral("Register 0x%1").arg(address, 4, 16, QLatin1Char('0')), "",
                    covered, changes);
        }
    }
    // Entries come in table order, then the four ends, then unnamed registers by address, block 1
    // before block 2.
    return changes;
}
