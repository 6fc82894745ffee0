/*
 * Turns ambient conditions into the values a sensor reports and stores them as sensor floats, and
 * also models those conditions over time. Compute() picks the channels from the configuration
 * word, converts units from the unit word, and derives the computed quantity from temperature,
 * humidity and pressure. Store() feeds Compute() from memory registers and writes the results
 * back. SimConditions supplies the Conditions from a base set, an optional slow sine drift per
 * quantity, and per-quantity fixed values that override both until they are released.
 */
#include "SimLiveValues.h"

#include "SimMemory.h"
#include "SimRegisters.h"

#include <cmath>
#include <numbers>

namespace LiveValues {

namespace {

constexpr double DefaultComputePressureHpa = 1013.25;

constexpr quint16 TemperaturePresent = 0x8000;
constexpr quint16 HumidityPresent = 0x0002;
constexpr quint16 FourthPresent = 0x2000;
// The computed-quantity code is the configuration word under this mask. ComputedValue expects
// exactly one of the five codes below.
constexpr quint16 ComputedMask = 0x1E08;
constexpr quint16 DewPointCode = 0x0008;
constexpr quint16 AbsoluteHumidityCode = 0x0200;
constexpr quint16 SpecificHumidityCode = 0x0400;
constexpr quint16 MixingRatioCode = 0x0800;
constexpr quint16 EnthalpyCode = 0x1000;
constexpr quint16 FahrenheitBit = 0x0001;
constexpr int PressureUnitShift = 2;
constexpr int PressureUnitMask = 0x7;
constexpr int KiloPascalUnit = 7;
constexpr double KiloPascalReportFactor = 10.0;

// Readings beyond ±999 are treated as error codes rather than measurements.
constexpr double ErrorLimit = 999.0;
constexpr double Co2ErrorLimitPpm = -999.9;

// Magnus formula over water.
constexpr double MagnusA = 17.62;
constexpr double MagnusBC = 243.12;
constexpr double MagnusE0Hpa = 6.112;
constexpr double WaterVapourGasFactor = 216.7;
constexpr double ZeroCelsiusK = 273.15;
constexpr double MolarMassRatio = 0.622;
constexpr double GramsPerKg = 1000.0;
constexpr double DryAirHeatKjKgK = 1.006;
constexpr double VapourHeatKjKgK = 1.86;
constexpr double EvaporationHeatKjKg = 2501.0;

// Pressure units of bits 2-4: hPa, PSI, inHg, mBar, oz/in, mmHg, inH2O, kPa.
constexpr std::array<double, 8> PressureFactorPerHpa{1.0,       0.01450377, 0.02953007, 1.0,
                                                     0.2320603, 0.75006158, 0.4014629,  0.1};

double Fahrenheit(double celsius) { return celsius * 1.8 + 32.0; }

double SaturationPressureHpa(double celsius)
{
    return MagnusE0Hpa * std::exp(MagnusA * celsius / (MagnusBC + celsius));
}

double ComputedValue(quint16 code, double celsius, double humidity, double pressureHpa, bool fahrenheit)
{
    // Vapour pressure comes from relative humidity and the Magnus saturation pressure. The mixing
    // ratio is shared by the last two cases.
    const double vapourHpa = humidity / 100.0 * SaturationPressureHpa(celsius);
    const double mixingRatio = MolarMassRatio * vapourHpa / (pressureHpa - vapourHpa);
    switch (code) {
    case DewPointCode: {
        // The floor keeps the logarithm finite at 0 % humidity. At 20 °C and 50 %: saturation is
        // 23.3 hPa, vapour 11.7 hPa, g = 0.646, giving a dew point of 9.25 °C.
        const double g = std::log(std::max(vapourHpa, 1e-9) / MagnusE0Hpa);
        const double dewPoint = MagnusBC * g / (MagnusA - g);
        // Only the dew point is a temperature, so only it follows the Fahrenheit bit.
        return fahrenheit ? Fahrenheit(dewPoint) : dewPoint;
    }
    case AbsoluteHumidityCode: return WaterVapourGasFactor * vapourHpa / (ZeroCelsiusK + celsius);
    case SpecificHumidityCode:
        return GramsPerKg * MolarMassRatio * vapourHpa / (pressureHpa - (1.0 - MolarMassRatio) * vapourHpa);
    case MixingRatioCode: return GramsPerKg * mixingRatio;
    case EnthalpyCode:
        return DryAirHeatKjKgK * celsius + mixingRatio * (EvaporationHeatKjKg + VapourHeatKjKgK * celsius);
    // A word with several code bits set, or none, gives 0.
    default: return 0.0;
    }
}

double Computed(const Conditions &c, quint16 configWord, bool fahrenheit, double pressureHpa)
{
    // An error code in either input is passed through as the computed value, the temperature's
    // first, so the failure shows instead of a derived number.
    if (IsErrorCode(Quantity::Temperature, c.temperatureC))
        return c.temperatureC;
    if (IsErrorCode(Quantity::Humidity, c.humidityPercent))
        return c.humidityPercent;
    return ComputedValue(configWord & ComputedMask, c.temperatureC, c.humidityPercent, pressureHpa, fahrenheit);
}

double Pressure(double hpa, int unit)
{
    // unit is three bits wide, so it always indexes the eight-entry table. Pressure error codes
    // are left unconverted.
    return IsErrorCode(Quantity::Pressure, hpa) ? hpa : hpa * PressureFactorPerHpa[unit];
}

} // namespace

bool IsErrorCode(Quantity quantity, double value)
{
    if (std::isnan(value))
        return true;
    switch (quantity) {
    // Pressure errors are recognised only below -999, since valid hPa values exceed 999. CO2
    // errors are -999.9 and below, which leaves large ppm values valid.
    case Quantity::Pressure: return value < -ErrorLimit;
    case Quantity::Co2: return value <= Co2ErrorLimitPpm;
    default: return value > ErrorLimit || value < -ErrorLimit;
    }
}

Readings Compute(const Conditions &c, FourthChannel fourth, quint16 configWord, quint16 unitWord,
                 double computePressureHpa)
{
    const bool fahrenheit = unitWord & FahrenheitBit;
    Readings r;
    if (configWord & TemperaturePresent) {
        const bool error = IsErrorCode(Quantity::Temperature, c.temperatureC);
        // Error codes stay unconverted so they remain recognisable.
        r.temperature = fahrenheit && !error ? Fahrenheit(c.temperatureC) : c.temperatureC;
    }
    if (configWord & HumidityPresent) {
        r.humidity = c.humidityPercent;
        // The computed value exists only with the humidity channel, because every code needs
        // humidity.
        r.computed = Computed(c, configWord, fahrenheit, computePressureHpa);
    }
    // The fourth channel needs both the configuration bit and a channel kind other than None.
    if (!(configWord & FourthPresent) || fourth == FourthChannel::None)
        return r;
    if (fourth == FourthChannel::Co2) {
        r.fourth = r.fourthRegister = c.co2Ppm;
        return r;
    }
    const int unit = (unitWord >> PressureUnitShift) & PressureUnitMask;
    r.fourth = r.fourthRegister = Pressure(c.pressureHpa, unit);
    // In kPa the register holds ten times the value: 1013.25 hPa is 101.325 kPa, stored as
    // 1013.25.
    if (unit == KiloPascalUnit && !IsErrorCode(Quantity::Pressure, r.fourth))
        r.fourthRegister = r.fourth * KiloPascalReportFactor;
    return r;
}

Readings Store(SimMemory &memory, const Conditions &conditions, FourthChannel fourth)
{
    const quint16 storedPressure = memory.word(SimRegisters::ComputePressure);
    // A zero ComputePressure word means no pressure was set, so standard pressure (1013.25 hPa) is
    // used.
    const double pressure = storedPressure ? storedPressure : DefaultComputePressureHpa;
    const Readings r = Compute(conditions, fourth, memory.word(SimRegisters::ConfigWord),
                               memory.word(SimRegisters::UnitWord), pressure);
    memory.setFloat(TemperatureReference, r.temperature);
    memory.setFloat(HumidityReference, r.humidity);
    memory.setFloat(ComputedReference, r.computed);
    // The fourth register receives fourthRegister, the kPa-scaled form, not fourth.
    memory.setFloat(FourthReference, r.fourthRegister);
    // A digital probe reports what it measures before the sensor corrects it.
    if (memory.word(SimRegisters::RelayWord) & SimRegisters::DigitalProbeBit) {
        // These are written in Celsius whatever the unit word says.
        memory.setFloat(SimRegisters::ProbeTemperature, conditions.temperatureC);
        memory.setFloat(SimRegisters::ProbeHumidity, conditions.humidityPercent);
    }
    return r;
}

} // namespace LiveValues

namespace {

// The amplitude is in the quantity's unit, the period in seconds, and the phase in radians added
// to the sine's argument.
struct DriftShape {
    double amplitude;
    double periodS;
    double phase;
};

// Slow waves: a room warms and cools, humidity follows, pressure creeps.
constexpr std::array<DriftShape, LiveValues::QuantityCount> Drift{{
    {0.3, 90.0, 0.0},  // temperature °C
    {1.0, 120.0, 1.0}, // humidity %
    {0.0, 1.0, 0.0},   // computed: follows the others
    {0.4, 300.0, 2.0}, // pressure hPa
    {25.0, 60.0, 0.5}, // CO2 ppm
}};

// Returns a reference, so the same switch serves both reading and assigning Conditions fields. Any
// other quantity maps to temperatureC.
template <typename C>
auto &Field(C &c, LiveValues::Quantity q)
{
    switch (q) {
    case LiveValues::Quantity::Humidity: return c.humidityPercent;
    case LiveValues::Quantity::Pressure: return c.pressureHpa;
    case LiveValues::Quantity::Co2: return c.co2Ppm;
    default: return c.temperatureC;
    }
}

} // namespace

SimConditions::SimConditions(const LiveValues::Conditions &base, bool drift) : m_base(base), m_drift(drift) {}

LiveValues::Conditions SimConditions::at(double seconds) const
{
    using LiveValues::Quantity;
    LiveValues::Conditions c;
    // The computed quantity is skipped here, because Compute derives it.
    for (Quantity q : {Quantity::Temperature, Quantity::Humidity, Quantity::Pressure, Quantity::Co2})
        Field(c, q) = value(q, seconds);
    return c;
}

double SimConditions::value(LiveValues::Quantity quantity, double seconds) const
{
    const auto index = static_cast<int>(quantity);
    // A fixed value wins over both base and drift until release().
    if (m_fixed[index])
        return *m_fixed[index];
    const double base = Field(m_base, quantity);
    // Error codes are never drifted, so they keep their exact value.
    if (!m_drift || LiveValues::IsErrorCode(quantity, base))
        return base;
    const DriftShape &shape = Drift[index];
    // For temperature (period 90 s, phase 0) at 22.5 s, the sine is sin(π/2) = 1, giving base +
    // 0.3 °C.
    const double wave = std::sin(2.0 * std::numbers::pi * seconds / shape.periodS + shape.phase);
    const double drifted = base + shape.amplitude * wave;
    // After the wave is added, humidity is kept within 0..100 % and CO2 is kept non-negative.
    if (quantity == LiveValues::Quantity::Humidity)
        return std::clamp(drifted, 0.0, 100.0);
    return quantity == LiveValues::Quantity::Co2 ? std::max(drifted, 0.0) : drifted;
}

void SimConditions::fix(LiveValues::Quantity quantity, double value) { m_fixed[static_cast<int>(quantity)] = value; }

void SimConditions::release(LiveValues::Quantity quantity) { m_fixed[static_cast<int>(quantity)].reset(); }
