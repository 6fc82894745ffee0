#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The arithmetic of the point calibrations of a serial sensor: the Pt1000
// characteristic, the humidity element's constants, the one-point
// corrections kept in 0x2005/0x2006, the pressure line, the averaging of
// samples and which device offers which one-point calibration. Free of any
// window and of the bus.

// Calibration registers of Flash segments 1 and 2.
namespace CalibRegister {
constexpr quint16 TempAdc1 = 0x1029;
constexpr quint16 TempAdc2 = 0x102B;
constexpr quint16 TempOhm1 = 0x102D;
constexpr quint16 TempOhm2 = 0x102F;
constexpr quint16 HumidityK = 0x1031;
constexpr quint16 HumidityQ = 0x1033;
constexpr quint16 HumidityMarkerKeypad = 0x2005;
// Low byte the temperature offset, high byte the humidity offset; the older
// generation keeps its humidity etalon marker here as a whole word.
constexpr quint16 OnePointOffsets = 0x2006;
constexpr quint16 HumidityEtalon1 = 0x2019;
constexpr quint16 HumidityEtalon2 = 0x201B;
constexpr quint16 HumidityTemp1 = 0x201D;
constexpr quint16 HumidityTemp2 = 0x201F;
// Note the order: the lower point's raw reading lies above the higher one's.
constexpr quint16 HumidityRaw1 = 0x2022;
constexpr quint16 HumidityRaw2 = 0x2021;
constexpr quint16 PressureK = 0x2023;
constexpr quint16 PressureQ = 0x2025;
constexpr quint16 PressureMeasured1 = 0x2027;
constexpr quint16 PressureMeasured2 = 0x2029;
constexpr quint16 PressureEtalon1 = 0x202B;
constexpr quint16 PressureEtalon2 = 0x202D;
constexpr quint16 PressureAltitude = 0x2037;
// Low byte the pressure filter coefficient x 100, high byte kept.
constexpr quint16 PressureFilter = 0x2038;
} // namespace CalibRegister

// Live registers read while sampling.
namespace LiveRegister {
constexpr quint16 TemperatureAdc = 3;
constexpr quint16 HumidityRaw = 4;
constexpr quint16 Status = 7;
constexpr quint16 Temperature = 9;
constexpr quint16 Humidity = 11;
constexpr quint16 Pressure = 15;
// A digital HYT probe's own readings before the sensor corrects them (°C, %RH).
constexpr quint16 ProbeTemperature = 19;
constexpr quint16 ProbeHumidity = 23;
} // namespace LiveRegister

// What an HYT probe's sensor keeps at the registers of the analog element:
// the temperature line and the one-point correction it came from (°C).
namespace HYTRegister {
constexpr quint16 TempK = 0x1029;
constexpr quint16 TempQ = 0x102B;
constexpr quint16 TempEtalon = 0x102D;
constexpr quint16 TempProbe = 0x102F;
} // namespace HYTRegister

// "Computed value(s) out of range!": constants that cannot be computed or
// that the sensor cannot hold.
QString ComputedOutOfRangeText();

// What the inverse Pt1000 conversion gives for a resistance it cannot place.
constexpr double Pt1000Invalid = 9999.0;

// Resistance in ohms of a Pt1000 at tC (Callendar-Van Dusen).
double Pt1000Resistance(double tC);
// Temperature in °C of a Pt1000 of ohms; Pt1000Invalid outside -210..650 °C.
double Pt1000Temperature(double ohms);

// The humidity element's nominal characteristic F at rh % and tC.
double HumidityCharacteristic(double rh, double tC);

struct TLinearConstants {
    double K = 0;
    double Q = 0;
};

// K and Q of F = K / N + Q through the two points (raw N, etalon RH, °C);
// none when the points do not determine them or they do not fit a float.
std::optional<TLinearConstants> HumidityConstants(double n1, double n2, double rh1, double rh2, double t1C, double t2C);
// Q after a one-point correction in etalon mode: the element read current
// where etalon is true, at tC. Single precision, as the sensor keeps it.
float HumidityOnePointQ(double etalon, double current, double tC, float q);

// K and Q of N = K * P + Q through the measured P and etalon N of both points;
// none when P1 = P2 or they do not fit a float.
std::optional<TLinearConstants> PressureConstants(double p1, double p2, double n1, double n2);

// One-point offsets in tenths, signed bytes of 0x2006.
constexpr double OnePointOffsetMin = -12.8;
constexpr double OnePointOffsetMax = 12.7;
// The offset as its signed byte (tenths, rounded, held to the byte's range).
quint8 OffsetByte(double offset);
double OffsetOfByte(quint8 byte);
quint16 WithTemperatureOffset(quint16 word, double offsetC);
quint16 WithHumidityOffset(quint16 word, double offsetRh);
double TemperatureOffsetOf(quint16 word);
double HumidityOffsetOf(quint16 word);
// The humidity etalon marker: etalon x 10, rounded.
quint16 HumidityEtalonMarker(double etalon);

// HYT probes: the probe's humidity kept in tenths (rounded), the rule that
// refuses a reading 10 %RH or more away from the etalon, and the line
// value = K x reading + Q through two (etalon, reading) points. Equal
// readings give K 1 and Q 0 when the etalons agree too, else none.
quint16 HumidityTenths(double rh);
bool HYTReadingRefused(double current, double etalon);
std::optional<TLinearConstants> HYTHumidityConstants(double e1, double c1, double e2, double c2);
QString HYTSensorErrorText();

// The device as the one-point gates see it.
struct TCalibDevice {
    bool Family1 = false;
    bool Keypad = false; // keypad generation: KeypadModel or BinaryInputs
    int FirmwareNumber = 0;
};

bool TemperatureOnePointSupported(const TCalibDevice &device);

enum class THumidityOnePoint { Unsupported, Offset, Etalon };
THumidityOnePoint HumidityOnePointMode(const TCalibDevice &device);
// Where the etalon-mode marker lives: 0x2005 on the keypad generation.
quint16 HumidityMarkerRegister(const TCalibDevice &device);

// What a live float register of a sample holds.
enum class TSampleQuantity { Temperature, Humidity, Pressure };
// A reading the sensor reports instead of a measurement: its error marker,
// a value the Information page shows as an error, or not a number.
bool IsErrorReading(TSampleQuantity quantity, double value);

// The averages of a sampling run: the word sum divided by the count
// (truncated), the float sum in single precision divided by the count.
quint16 AverageWords(const QList<quint16> &words);
float AverageFloats(const QList<double> &values);
