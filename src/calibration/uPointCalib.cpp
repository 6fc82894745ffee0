/*
 * Carries out the point calibrations of a serial sensor against the session's two Flash segment
 * images. Getters read points, offsets and modes from those images. Each Sample, Set, Save or
 * Revoke method first notes its action and then writes through the writer's ApplyAndWrite, with a
 * lambda that edits one or both images. Values arrive and are returned in the sensor's configured
 * temperature and pressure units, but are stored in °C and hPa through ConvertUnit. Two-point runs
 * store each point first; the Save methods then compute K and Q from the stored points. Pressure
 * sampling temporarily neutralises gain, offset, altitude and filter on the device and restores
 * them afterwards.
 */
#include "calibration/uPointCalib.h"

#include "model/uProtocol.h"
#include "model/uQuantity.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uWriteSettings.h"
#include "shell/uMessages.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace {

// The unit's texts, translated under the context "Calibration".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(Calibration)
};

// Each run takes four samples, half a second apart; pressure waits two seconds between samples.
constexpr int SampleDelayMs = 500;
constexpr int PressureDelayMs = 2000;
constexpr int SampleCount = 4;
// A filter coefficient of 1.00 (x 100), written while pressure is sampled.
constexpr quint16 FullFilter = 100;
constexpr double FilterPerCent = 100.0;
constexpr quint16 LowByte = 0x00FF;
constexpr quint16 HighByte = 0xFF00;
// kPa arrive in tenths; a value below this is the sensor's error value.
constexpr double LowestPressureReading = -999.0;
// Dividing by it turns kPa tenths into kPa; for example, 1013 becomes 101.3.
constexpr double KPaTenths = 10.0;

QString OnePointInUseText() { return TTexts::tr("One point calibration in use! It must be revoked first."); }

// Point 1 or 2 of a pair of registers.
quint16 Of(int point, quint16 first, quint16 second) { return point == 2 ? second : first; }

// Only the write-protected message gets its own dialog, naming the device type; any other message,
// including an empty one, is shown as an unexpected failure.
void ReportFailure(const TSession &s, const QString &message)
{
    if (message == WriteProtectedText())
        ShowWriteProtected(ConnectionTexts::WriteProtected(), TMsgDlgType::mtError, WriteProtectDeviceOf(s.SensType));
    else
        ShowMessageOK(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError);
}

} // namespace

TCalibGroupsShown ConnectedCalibGroups(TSession &s, bool calibrateOnly)
{
    const TSerialPageContext context = SerialPageContextOf(s);
    // The Status register is read only when the context has a digital probe fitted; nothing here
    // catches a failing read.
    const TDigitalProbe probe =
        DigitalProbeFitted(context) ? DigitalProbeOf(s.Msp.ReadRegister(LiveRegister::Status)) : TDigitalProbe::None;
    return CalibGroupsOf(context, probe, calibrateOnly);
}

QString CalibTemperatureUnitText(const TSession &s)
{
    // Falls back to °C when the temperature quantity is configured as something other than a
    // temperature; TemperatureUnit and PressureUnit fall back the same way.
    return s.Temperature.GetQuantityType() == QuantityType::Temperature ? s.Temperature.GetUnitText()
                                                                        : QStringLiteral("°C");
}

TPointCalib::TPointCalib(TSession &session, TSensorConnection &connection) : s(session), writer_(session, connection) {}

QString TPointCalib::OnePointSavedText()
{
    return CalibrationSavedText() + QStringLiteral("\r\n\r\n") +
           TTexts::tr("The simplest way to revoke one point calibration is to press a button") +
           QStringLiteral("\r\n") + TTexts::tr("'Revoke One Point Calibration' in the standard calibration form.");
}

QString TPointCalib::RevokedText() { return TTexts::tr("One point calibration was revoked."); }

TCalibDevice TPointCalib::Device() const
{
    return {s.SensType.GetFamily() == 1, s.SensType.IsKeypadGeneration(), FirmwareNumber(s.FirmwareVersion)};
}

quint8 TPointCalib::TemperatureUnit() const
{
    return s.Temperature.GetQuantityType() == QuantityType::Temperature ? s.Temperature.GetUnitType()
                                                                        : UnitType::Celsius;
}

quint8 TPointCalib::PressureUnit() const
{
    return s.Pressure.GetQuantityType() == QuantityType::Pressure ? s.Pressure.GetUnitType() : UnitType::HPa;
}

// Each conversion looks up the configured unit anew, so a change of the session's units shows in
// the next call.
double TPointCalib::FromCelsius(double c) const { return ConvertUnit(UnitType::Celsius, TemperatureUnit(), c); }
double TPointCalib::ToCelsius(double t) const { return ConvertUnit(TemperatureUnit(), UnitType::Celsius, t); }
double TPointCalib::FromHpa(double p) const { return ConvertUnit(UnitType::HPa, PressureUnit(), p); }
double TPointCalib::ToHpa(double p) const { return ConvertUnit(PressureUnit(), UnitType::HPa, p); }

TPointCalib::TTemperaturePoint TPointCalib::TemperaturePoint(int point) const
{
    using namespace CalibRegister;
    // The stored resistance is turned back into a temperature; a resistance the Pt1000 conversion
    // cannot place comes back as Pt1000Invalid, converted to the display unit.
    const double ohms = ImageFloat(Of(point, TempOhm1, TempOhm2), s.SegmentImage1);
    return {FromCelsius(Pt1000Temperature(ohms)), ImageFloat(Of(point, TempAdc1, TempAdc2), s.SegmentImage1)};
}

TPointCalib::THumidityPoint TPointCalib::HumidityPoint(int point) const
{
    using namespace CalibRegister;
    // The etalon stays in %RH and the raw reading is a word; only the temperature is converted
    // from °C.
    return {ImageFloat(Of(point, HumidityEtalon1, HumidityEtalon2), s.SegmentImage2),
            ImageWord(Of(point, HumidityRaw1, HumidityRaw2), s.SegmentImage2),
            FromCelsius(ImageFloat(Of(point, HumidityTemp1, HumidityTemp2), s.SegmentImage2))};
}

TPointCalib::TPressurePoint TPointCalib::PressurePoint(int point) const
{
    using namespace CalibRegister;
    return {FromHpa(ImageFloat(Of(point, PressureEtalon1, PressureEtalon2), s.SegmentImage2)),
            FromHpa(ImageFloat(Of(point, PressureMeasured1, PressureMeasured2), s.SegmentImage2))};
}

double TPointCalib::PressureFilter() const
{
    // The low byte holds hundredths; for example, 0x0132 keeps 0x32 = 50, which gives 0.50.
    return (ImageWord(CalibRegister::PressureFilter, s.SegmentImage2) & LowByte) / FilterPerCent;
}

bool TPointCalib::TemperatureOnePointInUse() const
{
    // Any non-zero temperature byte counts as in use, so a stored offset that rounded to 0 reads
    // as no correction.
    return (ImageWord(CalibRegister::OnePointOffsets, s.SegmentImage2) & LowByte) != 0;
}

THumidityOnePoint TPointCalib::HumidityMode() const { return HumidityOnePointMode(Device()); }

bool TPointCalib::HumidityOnePointInUse() const
{
    // In offset mode only the humidity byte counts; in etalon mode the whole marker word decides,
    // at the register that suits the device.
    if (HumidityMode() == THumidityOnePoint::Offset)
        return (ImageWord(CalibRegister::OnePointOffsets, s.SegmentImage2) & HighByte) != 0;
    return ImageWord(HumidityMarkerRegister(Device()), s.SegmentImage2) != 0;
}

double TPointCalib::TemperatureOffset() const
{
    return FromCelsius(TemperatureOffsetOf(ImageWord(CalibRegister::OnePointOffsets, s.SegmentImage2)));
}

double TPointCalib::HumidityOffset() const
{
    return HumidityOffsetOf(ImageWord(CalibRegister::OnePointOffsets, s.SegmentImage2));
}

bool TPointCalib::RefuseWhileOnePoint(bool inUse) const
{
    // Warns and refuses a two-point sample while the matching one-point correction is set.
    if (inUse)
        ShowMessageOK(OnePointInUseText(), TMsgDlgType::mtWarning);
    return inUse;
}

bool TPointCalib::SampleTemperature(int point, double value)
{
    if (RefuseWhileOnePoint(TemperatureOnePointInUse()))
        return false;
    TCalibWriter::TSampled sampled;
    // Nothing is noted or written when Sampled reports that the sampling did not succeed.
    if (!TCalibWriter::Sampled(
            [&] { sampled = writer_.SampleAverage(LiveRegister::TemperatureAdc, {}, SampleDelayMs, SampleCount); }))
        return false;
    // The reference is taken to °C and then to the resistance a Pt1000 has there; for example, 0
    // °C gives 1000 ohms.
    const double ohms = Pt1000Resistance(ToCelsius(value));
    writer_.Note(CalibAction("Temperature point %1").arg(point), {CalibValue("Reference", value)},
                 {CalibValue("ADC", sampled.Word)});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &image1, TSegmentImage &) {
            using namespace CalibRegister;
            // The averaged ADC word is stored as a float beside the resistance of the same point.
            SetImageFloat(Of(point, TempAdc1, TempAdc2), image1, sampled.Word);
            SetImageFloat(Of(point, TempOhm1, TempOhm2), image1, ohms);
        },
        CalibrationSavedText());
}

bool TPointCalib::SetTemperatureOffset(double offset)
{
    // The offset is taken to °C and kept as tenths in the low byte, rounded and held to
    // -12.8..12.7; for example, 1.23 °C becomes 12.
    const double offsetC = ToCelsius(offset);
    writer_.Note(CalibAction("Temperature one point offset"), {CalibValue("Offset", offset)});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &, TSegmentImage &image2) {
            // Read, modify and write of the whole word keeps the humidity offset in the high byte.
            const quint16 word = ImageWord(CalibRegister::OnePointOffsets, image2);
            SetImageWord(CalibRegister::OnePointOffsets, image2, WithTemperatureOffset(word, offsetC));
        },
        OnePointSavedText());
}

bool TPointCalib::RevokeTemperatureOffset()
{
    writer_.Note(CalibAction("Temperature one point offset revoked"), {});
    return writer_.ApplyAndWrite(
        [](TSegmentImage &, TSegmentImage &image2) {
            const quint16 word = ImageWord(CalibRegister::OnePointOffsets, image2);
            // Revoking writes a zero temperature byte and keeps the humidity byte as it was.
            SetImageWord(CalibRegister::OnePointOffsets, image2, WithTemperatureOffset(word, 0));
        },
        RevokedText());
}

bool TPointCalib::SampleHumidity(int point, double etalon)
{
    // Refused while a humidity one-point correction is in use, in whichever mode.
    if (RefuseWhileOnePoint(HumidityOnePointInUse()))
        return false;
    TCalibWriter::TSampled sampled;
    const TFloatSample temperature{LiveRegister::Temperature, TSampleQuantity::Temperature};
    if (!TCalibWriter::Sampled([&] {
            // Averages the raw humidity word together with the float temperature, so each point is
            // stored with the temperature it was taken at.
            sampled = writer_.SampleAverage(LiveRegister::HumidityRaw, temperature, SampleDelayMs, SampleCount);
        }))
        return false;
    // The averaged temperature arrives in the display unit and is stored in °C.
    const double temperatureC = ToCelsius(sampled.Value);
    writer_.Note(CalibAction("Humidity point %1").arg(point), {CalibValue("Reference", etalon)},
                 {CalibValue("Raw", sampled.Word), CalibValue("Temperature", sampled.Value)});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &, TSegmentImage &image2) {
            using namespace CalibRegister;
            SetImageFloat(Of(point, HumidityTemp1, HumidityTemp2), image2, temperatureC);
            SetImageFloat(Of(point, HumidityEtalon1, HumidityEtalon2), image2, etalon);
            SetImageWord(Of(point, HumidityRaw1, HumidityRaw2), image2, sampled.Word);
        },
        CalibrationSavedText());
}

std::optional<TLinearConstants> TPointCalib::HumidityConstantsOfImages() const
{
    using namespace CalibRegister;
    const TSegmentImage &i2 = s.SegmentImage2;
    // The constants come from both stored points in the segment image, not from new samples, so
    // both points must have been sampled and written first.
    const std::optional<TLinearConstants> c = HumidityConstants(
        ImageWord(HumidityRaw1, i2), ImageWord(HumidityRaw2, i2), ImageFloat(HumidityEtalon1, i2),
        ImageFloat(HumidityEtalon2, i2), ImageFloat(HumidityTemp1, i2), ImageFloat(HumidityTemp2, i2));
    if (!c)
        ShowMessageOK(ComputedOutOfRangeText(), TMsgDlgType::mtError);
    return c;
}

bool TPointCalib::SaveHumidityConstants()
{
    const std::optional<TLinearConstants> c = HumidityConstantsOfImages();
    // When the points give no constants, an out-of-range message is shown and nothing is written.
    return c && WriteHumidityConstants(*c);
}

bool TPointCalib::WriteHumidityConstants(const TLinearConstants &c)
{
    writer_.Note(CalibAction("Humidity calibration constants"), {});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &image1, TSegmentImage &) {
            SetImageFloat(CalibRegister::HumidityK, image1, c.K);
            SetImageFloat(CalibRegister::HumidityQ, image1, c.Q);
        },
        CalibrationSavedText());
}

bool TPointCalib::SetHumidityOffset(double offset)
{
    writer_.Note(CalibAction("Humidity one point offset"), {CalibValue("Offset", offset)});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &, TSegmentImage &image2) {
            const quint16 word = ImageWord(CalibRegister::OnePointOffsets, image2);
            // The humidity offset goes into the high byte as %RH tenths; the temperature byte is
            // kept.
            SetImageWord(CalibRegister::OnePointOffsets, image2, WithHumidityOffset(word, offset));
        },
        OnePointSavedText());
}

std::optional<std::pair<double, double>> TPointCalib::ReadHumidityNow()
{
    std::pair<float, float> sampled;
    if (!TCalibWriter::Sampled([&] {
            // Averages humidity and temperature in one run and returns them as (humidity,
            // temperature) in the sensor's units, at single precision.
            sampled = writer_.SampleAverage2({LiveRegister::Humidity, TSampleQuantity::Humidity},
                                             {LiveRegister::Temperature, TSampleQuantity::Temperature}, SampleDelayMs,
                                             SampleCount);
        }))
        return std::nullopt;
    return std::pair<double, double>{sampled.first, sampled.second};
}

bool TPointCalib::SetHumidityEtalon(double etalon, double current, double temperature)
{
    // The characteristic wants °C, whatever unit the sensor reports in.
    const double temperatureC = ToCelsius(temperature);
    const quint16 markerRegister = HumidityMarkerRegister(Device());
    // Q from before the click: a Retry after segment 1 went through finds the
    // corrected Q there and would correct it twice.
    const auto q = static_cast<float>(ImageFloat(CalibRegister::HumidityQ, s.SegmentImage1));
    const float corrected = HumidityOnePointQ(etalon, current, temperatureC, q);
    writer_.Note(CalibAction("Humidity one point etalon"), {CalibValue("Reference", etalon)},
                 {CalibValue("Humidity", current), CalibValue("Temperature", temperature)});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &image1, TSegmentImage &image2) {
            SetImageFloat(CalibRegister::HumidityQ, image1, corrected);
            // The marker holds the etalon x 10; for example, 45.3 %RH becomes 453, and any
            // non-zero marker reads as in use.
            SetImageWord(markerRegister, image2, HumidityEtalonMarker(etalon));
        },
        OnePointSavedText());
}

bool TPointCalib::RevokeHumidityOnePoint()
{
    writer_.Note(CalibAction("Humidity one point correction revoked"), {});
    // In offset mode, revoking only clears the high byte of 0x2006.
    if (HumidityMode() == THumidityOnePoint::Offset)
        return RevokeHumidityOffset();
    // Etalon mode is undone by recomputing K and Q from the two stored points, which replaces the
    // corrected Q; if the points give no constants, nothing is written.
    const std::optional<TLinearConstants> c = HumidityConstantsOfImages();
    if (!c)
        return false;
    const quint16 markerRegister = HumidityMarkerRegister(Device());
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &image1, TSegmentImage &image2) {
            SetImageFloat(CalibRegister::HumidityK, image1, c->K);
            SetImageFloat(CalibRegister::HumidityQ, image1, c->Q);
            // A zero marker is what HumidityOnePointInUse reads as no correction.
            SetImageWord(markerRegister, image2, 0);
        },
        RevokedText());
}

bool TPointCalib::RevokeHumidityOffset()
{
    return writer_.ApplyAndWrite(
        [](TSegmentImage &, TSegmentImage &image2) {
            const quint16 word = ImageWord(CalibRegister::OnePointOffsets, image2);
            SetImageWord(CalibRegister::OnePointOffsets, image2, WithHumidityOffset(word, 0));
        },
        RevokedText());
}

std::optional<double> TPointCalib::SampleNeutralisedPressure()
{
    using namespace CalibRegister;
    TMSPModbus &m = s.Msp;
    double k = 0;
    double q = 0;
    quint16 altitude = 0;
    quint16 filter = 0;
    // All four values are read before anything is changed, so each one can be restored; a failed
    // read leaves the device untouched.
    try {
        k = m.ReadFloat(PressureK);
        q = m.ReadFloat(PressureQ);
        altitude = m.ReadRegister(PressureAltitude);
        filter = m.ReadRegister(CalibRegister::PressureFilter);
    } catch (const Exception &e) {
        ReportFailure(s, e.Message());
        return std::nullopt;
    }
    struct TStep {
        std::function<void()> neutralise;
        std::function<void()> restore;
    };
    // Each step pairs a neutralising write with the write that restores the value read above: gain
    // 1, offset 0, altitude 0, and a filter coefficient of 1.00 that keeps the high byte.
    const std::array<TStep, 4> steps{{
        {[&] { m.WriteFloat(PressureK, 1); }, [&] { m.WriteFloat(PressureK, k); }},
        {[&] { m.WriteFloat(PressureQ, 0); }, [&] { m.WriteFloat(PressureQ, q); }},
        {[&] { m.WriteRegister(PressureAltitude, 0); }, [&] { m.WriteRegister(PressureAltitude, altitude); }},
        {[&] {
             m.WriteRegister(CalibRegister::PressureFilter, static_cast<quint16>((filter & HighByte) | FullFilter));
         },
         [&] { m.WriteRegister(CalibRegister::PressureFilter, filter); }},
    }};
    // Counts the steps that completed, so only those are restored; if the third step fails, the
    // first two are put back.
    size_t neutralised = 0;
    std::optional<double> average;
    QString failure;
    try {
        for (; neutralised < steps.size(); ++neutralised)
            steps[neutralised].neutralise();
        const TFloatSample pressure{LiveRegister::Pressure, TSampleQuantity::Pressure};
        // The average is taken only after all four steps, with gain 1, offset 0 and altitude 0 in
        // place.
        average = writer_.SampleAverage({}, pressure, PressureDelayMs, SampleCount).Value;
    } catch (const Exception &e) {
        failure = e.Message();
    }
    // Every value that was neutralised goes back, also after a failure: a
    // sensor left with gain 1 and offset 0 measures uncalibrated.
    for (size_t i = 0; i < neutralised; ++i) {
        // Each restore is retried until it succeeds or the user aborts; aborting returns none and
        // leaves the later steps unrestored.
        for (;;) {
            try {
                steps[i].restore();
                break;
            } catch (const Exception &) {
                if (ShowMessageBox(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError, mbAbort | mbRetry,
                                   mrRetry) != mrRetry)
                    return std::nullopt;
            }
        }
    }
    // The average is empty only when the try block failed, so failure holds the message to report.
    if (!average) {
        ReportFailure(s, failure);
        return std::nullopt;
    }
    // In kPa the sensor reports tenths, so 1013 becomes 101.3; readings below -999 are error
    // values and pass through undivided.
    if (PressureUnit() == UnitType::KPa && *average >= LowestPressureReading)
        *average /= KPaTenths;
    return average;
}

bool TPointCalib::SamplePressure(int point, double etalon)
{
    const std::optional<double> average = SampleNeutralisedPressure();
    if (!average)
        return false;
    // Both the etalon and the measured value are stored in hPa, whatever unit the user works in.
    const double etalonHpa = ToHpa(etalon);
    const double measuredHpa = ToHpa(*average);
    writer_.Note(CalibAction("Pressure point %1").arg(point), {CalibValue("Reference", etalon)},
                 {CalibValue("Measured", *average)});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &, TSegmentImage &image2) {
            using namespace CalibRegister;
            SetImageFloat(Of(point, PressureEtalon1, PressureEtalon2), image2, etalonHpa);
            SetImageFloat(Of(point, PressureMeasured1, PressureMeasured2), image2, measuredHpa);
        },
        CalibrationSavedText());
}

bool TPointCalib::SavePressureConstants()
{
    using namespace CalibRegister;
    const TSegmentImage &i2 = s.SegmentImage2;
    // The constants come from the stored measured and etalon points; equal measured points, or
    // values that do not fit a float, give none.
    const std::optional<TLinearConstants> c =
        PressureConstants(ImageFloat(PressureMeasured1, i2), ImageFloat(PressureMeasured2, i2),
                          ImageFloat(PressureEtalon1, i2), ImageFloat(PressureEtalon2, i2));
    if (!c) {
        ShowMessageOK(ComputedOutOfRangeText(), TMsgDlgType::mtError);
        return false;
    }
    // Both constants in one segment write: a failure between two writes
    // would leave the gain of one pair with the offset of another.
    writer_.Note(CalibAction("Pressure calibration constants"), {});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &, TSegmentImage &image2) {
            SetImageFloat(PressureK, image2, c->K);
            SetImageFloat(PressureQ, image2, c->Q);
        },
        CalibrationSavedText());
}
