#pragma once

#include "calibration/uCalibWriter.h"
#include "calibration/uNewCalib.h"
#include "serialconfig/uServicePageModel.h"

#include <QString>

#include <optional>
#include <utility>

// Which calibration groups the Service page shows for the connected sensor,
// by the Service page's rule; the kind of a digital probe is read from the
// live status (raises that read's failure).
TCalibGroupsShown ConnectedCalibGroups(TSession &session, bool calibrateOnly = false);

// The text of the calibration temperature unit (the temperature quantity's,
// else °C).
QString CalibTemperatureUnitText(const TSession &session);

// The temperature, humidity and pressure point calibrations of a serial
// sensor, free of any window: what the Service page's groups show, read from
// the working images, and what their buttons do once the user has given the
// reference values. Values come and go in the calibration units (the
// temperature quantity's unit, else °C; the pressure quantity's, else hPa);
// the sensor keeps °C and hPa. Every failure is told through the message
// seam; the actions give true when the sensor took the change.
class TPointCalib {
public:
    TPointCalib(TSession &session, TSensorConnection &connection);

    TCalibDevice Device() const;
    quint8 TemperatureUnit() const;
    quint8 PressureUnit() const;

    // What the groups show.
    struct TTemperaturePoint {
        double Value = 0; // Pt1000Invalid converted when the resistance is none
        double Adc = 0;
    };
    struct THumidityPoint {
        double Etalon = 0;
        quint16 Raw = 0;
        double Temperature = 0;
    };
    struct TPressurePoint {
        double Etalon = 0;
        double Measured = 0;
    };
    TTemperaturePoint TemperaturePoint(int point) const;
    THumidityPoint HumidityPoint(int point) const;
    TPressurePoint PressurePoint(int point) const;
    double PressureFilter() const;
    bool TemperatureOnePointInUse() const;
    THumidityOnePoint HumidityMode() const;
    bool HumidityOnePointInUse() const;
    // The one-point offsets as the dialog starts with them.
    double TemperatureOffset() const;
    double HumidityOffset() const;

    // Temperature: a point at value (the sensor's ADC now), the one-point
    // offset and its revocation. Sampling while a one-point correction is in
    // use is refused with a warning.
    bool SampleTemperature(int point, double value);
    bool SetTemperatureOffset(double offset);
    bool RevokeTemperatureOffset();

    // Humidity: a point at the etalon (raw reading and temperature now), the
    // constants from both points, the one-point correction in offset or
    // etalon mode and its revocation.
    bool SampleHumidity(int point, double etalon);
    bool SaveHumidityConstants();
    // Writes the humidity line K, Q into segment 1 (also an HYT probe's).
    bool WriteHumidityConstants(const TLinearConstants &c);
    bool SetHumidityOffset(double offset);
    // The humidity and temperature the sensor reads now (the etalon mode's
    // current value); none after a failure, which was shown.
    std::optional<std::pair<double, double>> ReadHumidityNow();
    bool SetHumidityEtalon(double etalon, double current, double temperature);
    bool RevokeHumidityOnePoint();
    // The humidity offset's revocation: high byte of 0x2006 cleared.
    bool RevokeHumidityOffset();

    // Pressure: a point at the etalon, sampled with the sensor's own
    // processing neutralised (gain 1, offset 0, no altitude, no filter) and
    // restored afterwards, and the constants from both points.
    bool SamplePressure(int point, double etalon);
    bool SavePressureConstants();

    // Keeps the calibrations' steps in journal for the report (null: none).
    void SetJournal(TCalibJournal *journal) { writer_.Journal = journal; }

    // Warns "One point calibration in use! ..." and gives true when inUse.
    bool RefuseWhileOnePoint(bool inUse) const;

    // The texts the calibrations end with.
    static QString OnePointSavedText();
    static QString RevokedText();

    // Between °C and the calibration temperature unit.
    double FromCelsius(double c) const;
    double ToCelsius(double t) const;

private:
    double FromHpa(double p) const;
    double ToHpa(double p) const;
    // Both humidity constants from the points in the images; none (shown)
    // when they cannot be computed.
    std::optional<TLinearConstants> HumidityConstantsOfImages() const;
    // The pressure sampling with the sensor's processing neutralised; the
    // average in the calibration unit, none after a failure (shown).
    std::optional<double> SampleNeutralisedPressure();

    TSession &s;
    TCalibWriter writer_;
};
