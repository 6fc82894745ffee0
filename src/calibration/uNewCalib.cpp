/*
 * Holds the calibration arithmetic and firmware rules shared by the calibration pages, with no
 * device access. It covers Pt1000 resistance and temperature, the humidity element's
 * characteristic, and the line constants derived from two points. It also packs signed tenth
 * offsets into either byte of one shared word and applies the HYT checks and the firmware limits
 * of the one-point modes. Constants that are meant for the sensor go through Checked so they fit a
 * single-precision float.
 */
#include "calibration/uNewCalib.h"

#include "model/uQuantity.h"
#include "shell/uValues.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Callendar-Van Dusen coefficients of a Pt1000.
constexpr double R0Ohm = 1000.0;
constexpr double CvdA = 3.9083e-3;
constexpr double CvdB = -5.775e-7;
constexpr double CvdC = -4.183e-12;

// The inverse below 0 °C: a fourth-order fit in r = R / R0.
constexpr double InvLow0 = -241.96560251;
constexpr double InvLow1 = 221.63854354;
constexpr double InvLow2 = 28.548406119;
constexpr double InvLow3 = -9.960255151;
constexpr double InvLow4 = 1.7389080065;
// The inverse at and above 0 °C: the quadratic solved for t.
constexpr double InvHighVertex = 3383.805230592;
constexpr double InvHighRoot = 11450137.8385817785875;

constexpr double Pt1000LowestC = -210.0;
constexpr double Pt1000HighestC = 650.0;

// Coefficients of the humidity element's characteristic.
constexpr double C0 = 119.535;
constexpr double C1 = 0.259841;
constexpr double C2 = -0.00130381;
constexpr double C3 = 7.8556e-06;
constexpr double C4 = 2.2078e-07;
constexpr double C5 = -2.9343e-05;
constexpr double C6 = 0.00040081;
constexpr double C7 = 1.0041;
constexpr double C8 = -0.000307626;
constexpr double C9 = -0.00173621;
constexpr double C10 = 0.2;

// Constants must fit the sensor's single-precision floats.
constexpr double FloatLimit = 3.4e38;

constexpr double TenthsPerUnit = 10.0;
constexpr int ByteMin = -128;
constexpr int ByteMax = 127;
constexpr int ByteBits = 8;
constexpr quint16 LowByte = 0x00FF;
constexpr quint16 HighByte = 0xFF00;

// Firmware bounds of the one-point calibrations.
constexpr int KeypadOnePointFrom = 404;
constexpr int OlderOnePointAbove = 270;
constexpr int OlderOnePointBelow = 290;
constexpr int KeypadEtalonFrom = 413;
constexpr int KeypadEtalonTo = 424;

// The unit's texts, translated under the context "Calibration".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(Calibration)
};

// NaN and infinities are rejected along with magnitudes beyond float range.
bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= FloatLimit; }

std::optional<TLinearConstants> Checked(double k, double q)
{
    if (!FitsFloat(k) || !FitsFloat(q))
        return std::nullopt;
    return TLinearConstants{k, q};
}

// Family1 without keypad. Both one-point rules treat these sensors as a separate firmware range.
bool OlderGeneration(const TCalibDevice &d) { return d.Family1 && !d.Keypad; }

} // namespace

QString ComputedOutOfRangeText() { return TTexts::tr("Computed value(s) out of range!"); }

double Pt1000Resistance(double t)
{
    // For t at or above 0 °C this is R0(1 + A·t + B·t²), so 0 °C gives exactly 1000 Ω. Below 0 °C
    // the C·(t − 100)·t³ term is added.
    const double r = 1 + CvdA * t + CvdB * t * t;
    if (t >= 0)
        return R0Ohm * r;
    return R0Ohm * (r + CvdC * (t - 100) * t * t * t);
}

double Pt1000Temperature(double ohms)
{
    const double r = ohms / R0Ohm;
    double t = 0;
    if (r < 1) {
        t = InvLow0 + InvLow1 * r + InvLow2 * r * r + InvLow3 * r * r * r + InvLow4 * r * r * r * r;
    } else {
        // This solves B·t² + A·t + 1 − r = 0 with InvHighVertex = −A/(2B). At r = 1, the value
        // under the root is InvHighRoot and t comes out close to 0 °C. A negative value under the
        // root has no real solution.
        const double underRoot = InvHighRoot - (r - 1) / -CvdB;
        if (underRoot < 0)
            return Pt1000Invalid;
        t = InvHighVertex - std::sqrt(underRoot);
    }
    // Written as a negated range check, so a NaN from either branch also returns Pt1000Invalid.
    if (!(t >= Pt1000LowestC && t <= Pt1000HighestC))
        return Pt1000Invalid;
    return t;
}

double HumidityCharacteristic(double rh, double t)
{
    const double x = (C4 * t * t * t + C5 * t * t + C6 * t + C7) * rh + C8 * t * t + C9 * t + C10;
    return C3 * x * x * x + C2 * x * x + C1 * x + C0;
}

std::optional<TLinearConstants> HumidityConstants(double n1, double n2, double rh1, double rh2, double t1C, double t2C)
{
    const double f1 = HumidityCharacteristic(rh1, t1C);
    const double f2 = HumidityCharacteristic(rh2, t2C);
    // Zero readings would divide by zero. Equal readings, or equal characteristic values, give no
    // line.
    if (n1 == 0 || n2 == 0 || n1 == n2 || f1 == f2)
        return std::nullopt;
    // The line is in the reciprocal of the reading: f = k/n + q, so both f1 = k/n1 + q and f2 =
    // k/n2 + q hold.
    const double k = (f2 - f1) / (1 / n2 - 1 / n1);
    return Checked(k, f2 - k / n2);
}

float HumidityOnePointQ(double etalon, double current, double tC, float q)
{
    // The existing Q is shifted by the characteristic's difference between the etalon and the
    // reading at the same temperature, computed in float.
    const auto fe = static_cast<float>(HumidityCharacteristic(etalon, tC));
    const auto fc = static_cast<float>(HumidityCharacteristic(current, tC));
    return fe - fc + q;
}

std::optional<TLinearConstants> PressureConstants(double p1, double p2, double n1, double n2)
{
    if (p1 == p2)
        return std::nullopt;
    // This is the line n = k·p + q through (p1, n1) and (p2, n2). Substituting p1 gives n1 back.
    return Checked((n2 - n1) / (p2 - p1), (p2 * n1 - p1 * n2) / (p2 - p1));
}

quint8 OffsetByte(double offset)
{
    // The value is rounded to tenths (halves away from zero) and clamped to a signed byte. For
    // example, 1.26 becomes 13 (0x0D), −0.5 becomes −5 (0xFB), and 20 clamps to 127, which reads
    // back as 12.7.
    const long tenths = std::lround(offset * TenthsPerUnit);
    const int held = static_cast<int>(std::clamp<long>(tenths, ByteMin, ByteMax));
    return static_cast<quint8>(static_cast<qint8>(held));
}

double OffsetOfByte(quint8 byte) { return static_cast<qint8>(byte) / TenthsPerUnit; }

quint16 WithTemperatureOffset(quint16 word, double offsetC)
{
    // Temperature owns the low byte and humidity the high byte, so the other quantity's offset is
    // kept. A humidity offset of −0.5 on 0x1234 gives 0xFB34.
    return static_cast<quint16>((word & HighByte) | OffsetByte(offsetC));
}

quint16 WithHumidityOffset(quint16 word, double offsetRh)
{
    return static_cast<quint16>((word & LowByte) | (OffsetByte(offsetRh) << ByteBits));
}

double TemperatureOffsetOf(quint16 word) { return OffsetOfByte(static_cast<quint8>(word & LowByte)); }

double HumidityOffsetOf(quint16 word) { return OffsetOfByte(static_cast<quint8>(word >> ByteBits)); }

quint16 HumidityTenths(double rh)
{
    // Negative humidity clamps to 0 tenths.
    return static_cast<quint16>(std::clamp<long>(std::lround(rh * TenthsPerUnit), 0, 0xFFFF));
}

bool HYTReadingRefused(double current, double etalon)
{
    constexpr double MostApartRh = 10.0;
    // A reading 10 %RH or more from the etalon is refused, so 65.0 against 75.0 is refused while
    // 65.1 is accepted.
    return std::fabs(current - etalon) >= MostApartRh;
}

std::optional<TLinearConstants> HYTHumidityConstants(double e1, double c1, double e2, double c2)
{
    // With equal readings a line exists only if the etalons match too, in which case the identity
    // K 1, Q 0 is returned.
    if (c1 == c2) {
        if (e1 != e2)
            return std::nullopt;
        return TLinearConstants{1.0, 0.0};
    }
    // The line maps the reading to the etalon: value = k·reading + q passes through (c1, e1) and
    // (c2, e2).
    const double k = (e2 - e1) / (c2 - c1);
    return TLinearConstants{k, e1 - k * c1};
}

QString HYTSensorErrorText()
{
    return QCoreApplication::translate("Calibration", "Sensor error, calibration cannot be carried out!");
}

quint16 HumidityEtalonMarker(double etalon)
{
    return static_cast<quint16>(std::clamp<long>(std::lround(etalon * TenthsPerUnit), 0, 0xFFFF));
}

bool TemperatureOnePointSupported(const TCalibDevice &d)
{
    // Keypad sensors need firmware 404 or later. Older-generation sensors support it only for
    // 271–289, and every other device always does.
    if (d.Keypad)
        return d.FirmwareNumber >= KeypadOnePointFrom;
    if (OlderGeneration(d))
        return d.FirmwareNumber > OlderOnePointAbove && d.FirmwareNumber < OlderOnePointBelow;
    return true;
}

THumidityOnePoint HumidityOnePointMode(const TCalibDevice &d)
{
    if (d.Keypad && d.FirmwareNumber < KeypadOnePointFrom)
        return THumidityOnePoint::Unsupported;
    // Keypad firmware from 404 up but outside 413–424, and older firmware 271–289, use the offset.
    // For example, keypad 420 gives Etalon while keypad 430 gives Offset.
    const bool keypadOffset = d.Keypad && (d.FirmwareNumber < KeypadEtalonFrom || d.FirmwareNumber > KeypadEtalonTo);
    const bool olderOffset =
        OlderGeneration(d) && d.FirmwareNumber > OlderOnePointAbove && d.FirmwareNumber < OlderOnePointBelow;
    return keypadOffset || olderOffset ? THumidityOnePoint::Offset : THumidityOnePoint::Etalon;
}

quint16 HumidityMarkerRegister(const TCalibDevice &d)
{
    return d.Keypad ? CalibRegister::HumidityMarkerKeypad : CalibRegister::OnePointOffsets;
}

bool IsErrorReading(TSampleQuantity quantity, double value)
{
    switch (quantity) {
    case TSampleQuantity::Temperature: return IsErrorValue(QuantityType::Temperature, value);
    case TSampleQuantity::Humidity: return IsErrorValue(QuantityType::RelativeHumidity, value);
    case TSampleQuantity::Pressure: return IsErrorValue(QuantityType::Pressure, value);
    }
    // An enumerator outside the switch counts as an error reading.
    return true;
}

quint16 AverageWords(const QList<quint16> &words)
{
    if (words.isEmpty())
        return 0;
    // The 64-bit sum cannot overflow for any realistic count. The division truncates, so the words
    // 3 and 4 average to 3.
    quint64 sum = 0;
    for (const quint16 w : words)
        sum += w;
    return static_cast<quint16>(sum / static_cast<quint64>(words.size()));
}

float AverageFloats(const QList<double> &values)
{
    if (values.isEmpty())
        return 0;
    // The sum is kept in float, matching the float result the sensor stores, and an empty list
    // gives 0.
    float sum = 0;
    for (const double v : values)
        sum += static_cast<float>(v);
    return sum / static_cast<float>(values.size());
}
