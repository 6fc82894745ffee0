/*
 * Implements the HYT probe's calibrations on the session's working segment images and hands the
 * writes to TCalibWriter. Reads come straight from the working images and are converted to the
 * calibration temperature unit through the TPointCalib member. Temperature uses a one-point K/Q
 * correction in segment 1. Humidity stores two sampled points in segment 2, with the probe reading
 * in tenths, and SaveHumidityConstants turns them into a line. The humidity offset and the writing
 * of the constants are delegated to the TPointCalib member.
 */
#include "calibration/uHYTCalib.h"

#include "serialconfig/uRegisterMap.h"
#include "shell/uMessages.h"

#include <cmath>

namespace {

constexpr int SampleDelayMs = 500;
constexpr int SampleCount = 4;
constexpr double TenthsPerUnit = 10.0;
constexpr quint16 HighByte = 0xFF00;
// What a revoked temperature correction keeps: K 1, Q 0 at 25 °C.
constexpr double RevokedPointC = 25.0;

// Point 2 selects the second register, and any other value, 1 included, selects the first.
quint16 Of(int point, quint16 first, quint16 second) { return point == 2 ? second : first; }

// The factory's points: etalons 11 and 75 %RH at 23 °C, read in whole %RH.
constexpr double FactoryLowRh = 11.0;
constexpr double FactoryHighRh = 75.0;
constexpr double FactoryPointC = 23.0;

} // namespace

bool RepairHYTFactoryData(const TSegmentImage &image1, TSegmentImage &image2)
{
    using namespace CalibRegister;
    const quint16 raw1 = ImageWord(HumidityRaw1, image2);
    const quint16 raw2 = ImageWord(HumidityRaw2, image2);
    const auto low = static_cast<quint16>(FactoryLowRh);
    const auto high = static_cast<quint16>(FactoryHighRh);
    // The factory pattern must match exactly, including float equality. The whole-%RH raw words
    // are accepted in either order (11/75 or 75/11).
    const bool factory =
        ImageFloat(HumidityK, image1) == 1.0 && ImageFloat(HumidityQ, image1) == 0.0 &&
        ImageFloat(HumidityEtalon1, image2) == FactoryLowRh && ImageFloat(HumidityEtalon2, image2) == FactoryHighRh &&
        ImageFloat(HumidityTemp1, image2) == FactoryPointC && ImageFloat(HumidityTemp2, image2) == FactoryPointC &&
        ((raw1 == low && raw2 == high) || (raw1 == high && raw2 == low));
    if (!factory)
        return false;
    // The raw words are rewritten as 110 and 750 tenths in low-then-high order, whatever order
    // they had. Only segment 2's working image changes, and nothing is written here.
    SetImageWord(HumidityRaw1, image2, HumidityTenths(FactoryLowRh));
    SetImageWord(HumidityRaw2, image2, HumidityTenths(FactoryHighRh));
    return true;
}

THYTCalib::THYTCalib(TSession &session, TSensorConnection &connection)
    : s(session), writer_(session, connection), point_(session, connection)
{
}

THYTCalib::TTemperature THYTCalib::Temperature() const
{
    using namespace HYTRegister;
    const TSegmentImage &i1 = s.SegmentImage1;
    // Etalon and probe are converted from °C to the calibration unit, while K and Q are returned
    // as stored.
    return {point_.FromCelsius(ImageFloat(TempEtalon, i1)), point_.FromCelsius(ImageFloat(TempProbe, i1)),
            ImageFloat(TempK, i1), ImageFloat(TempQ, i1)};
}

THYTCalib::THumidityPoint THYTCalib::HumidityPoint(int point) const
{
    using namespace CalibRegister;
    const TSegmentImage &i2 = s.SegmentImage2;
    return {ImageFloat(Of(point, HumidityEtalon1, HumidityEtalon2), i2),
            ImageWord(Of(point, HumidityRaw1, HumidityRaw2), i2) / TenthsPerUnit,
            point_.FromCelsius(ImageFloat(Of(point, HumidityTemp1, HumidityTemp2), i2))};
}

// A nonzero Q counts as a correction in use, and a revocation sets Q to 0.
bool THYTCalib::TemperatureOnePointInUse() const { return ImageFloat(HYTRegister::TempQ, s.SegmentImage1) != 0.0; }

bool THYTCalib::HumidityOnePointInUse() const
{
    return (ImageWord(CalibRegister::OnePointOffsets, s.SegmentImage2) & HighByte) != 0;
}

double THYTCalib::HumidityOffset() const
{
    return HumidityOffsetOf(ImageWord(CalibRegister::OnePointOffsets, s.SegmentImage2));
}

bool THYTCalib::RepairFactoryData() { return RepairHYTFactoryData(s.SegmentImage1, s.SegmentImage2); }

bool THYTCalib::SetTemperatureEtalon(double etalon)
{
    TCalibWriter::TSampled sampled;
    const TFloatSample probe{LiveRegister::ProbeTemperature, TSampleQuantity::Temperature};
    // Sampled has already shown the failure, so the method just reports false.
    if (!TCalibWriter::Sampled([&] { sampled = writer_.SampleAverage({}, probe, SampleDelayMs, SampleCount); }))
        return false;
    // The etalon arrives in the calibration unit and is stored in °C, while the probe average is
    // already in °C.
    const double etalonC = point_.ToCelsius(etalon);
    const double current = sampled.Value;
    writer_.Note(CalibAction("HYT temperature one point"), {CalibValue("Reference", etalon)},
                 {CalibValue("Probe temperature", point_.FromCelsius(current))});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &image1, TSegmentImage &) {
            using namespace HYTRegister;
            SetImageFloat(TempEtalon, image1, etalonC);
            SetImageFloat(TempProbe, image1, current);
            SetImageFloat(TempK, image1, 1.0);
            // The correction is reading + (etalon − reading). With an etalon of 25.0 °C and a
            // probe average of 24.6 °C, Q is 0.4. The lambda may run again on a retry with the
            // same captured values.
            SetImageFloat(TempQ, image1, etalonC - current);
        },
        CalibrationSavedText());
}

bool THYTCalib::RevokeTemperature()
{
    writer_.Note(CalibAction("HYT temperature one point revoked"), {});
    return writer_.ApplyAndWrite(
        [](TSegmentImage &image1, TSegmentImage &) {
            using namespace HYTRegister;
            SetImageFloat(TempEtalon, image1, RevokedPointC);
            SetImageFloat(TempProbe, image1, RevokedPointC);
            SetImageFloat(TempK, image1, 1.0);
            SetImageFloat(TempQ, image1, 0.0);
        },
        TPointCalib::RevokedText());
}

bool THYTCalib::SampleHumidity(int point, double etalon)
{
    // Two-point sampling is given up while the humidity offset is in use.
    if (point_.RefuseWhileOnePoint(HumidityOnePointInUse()))
        return false;
    std::pair<float, float> sampled;
    if (!TCalibWriter::Sampled([&] {
            sampled = writer_.SampleAverage2({LiveRegister::ProbeHumidity, TSampleQuantity::Humidity},
                                             {LiveRegister::ProbeTemperature, TSampleQuantity::Temperature},
                                             SampleDelayMs, SampleCount);
        }))
        return false;
    // The reading is rounded to tenths first, so the check, the note and the stored word all use
    // the same value. For example, 64.96 becomes 650, which is 65.0 %RH.
    const quint16 tenths = HumidityTenths(sampled.first);
    if (HYTReadingRefused(tenths / TenthsPerUnit, etalon)) {
        ShowMessageOK(HYTSensorErrorText(), TMsgDlgType::mtError);
        return false;
    }
    // The temperature stays in °C for the image and is converted only for the note.
    const double temperatureC = sampled.second;
    writer_.Note(CalibAction("HYT humidity point %1").arg(point), {CalibValue("Reference", etalon)},
                 {CalibValue("Probe humidity", tenths / TenthsPerUnit),
                  CalibValue("Probe temperature", point_.FromCelsius(temperatureC))});
    return writer_.ApplyAndWrite(
        [&](TSegmentImage &, TSegmentImage &image2) {
            using namespace CalibRegister;
            SetImageFloat(Of(point, HumidityTemp1, HumidityTemp2), image2, temperatureC);
            SetImageFloat(Of(point, HumidityEtalon1, HumidityEtalon2), image2, etalon);
            SetImageWord(Of(point, HumidityRaw1, HumidityRaw2), image2, tenths);
        },
        CalibrationSavedText());
}

bool THYTCalib::SaveHumidityConstants()
{
    const THumidityPoint p1 = HumidityPoint(1);
    const THumidityPoint p2 = HumidityPoint(2);
    // The points are checked again because the working images may hold points sampled before this
    // check or repaired factory data.
    if (HYTReadingRefused(p1.Current, p1.Etalon) || HYTReadingRefused(p2.Current, p2.Etalon)) {
        ShowMessageOK(HYTSensorErrorText(), TMsgDlgType::mtError);
        return false;
    }
    // HYTHumidityConstants yields no line when both readings match but the etalons differ.
    const std::optional<TLinearConstants> c = HYTHumidityConstants(p1.Etalon, p1.Current, p2.Etalon, p2.Current);
    if (!c) {
        ShowMessageOK(ComputedOutOfRangeText(), TMsgDlgType::mtError);
        return false;
    }
    return point_.WriteHumidityConstants(*c);
}

bool THYTCalib::SetHumidityOffset(double offset) { return point_.SetHumidityOffset(offset); }

bool THYTCalib::RevokeHumidityOffset() { return point_.RevokeHumidityOffset(); }
