#pragma once

#include "calibration/uCalibJournal.h"
#include "calibration/uNewCalib.h"
#include "shell/uConnection.h"
#include "shell/uErrors.h"
#include "shell/uSession.h"

#include <QString>

#include <functional>
#include <optional>

// A sampling run found a reading the sensor reports instead of a measurement.
PELINOR_EXCEPTION(ECalibSampling, Exception);

// A live float register to sample and the quantity it holds.
struct TFloatSample {
    quint16 Register = 0;
    TSampleQuantity Quantity = TSampleQuantity::Temperature;
};

// How calibration data reaches a serial sensor: sampling its live registers
// and writing the working images of the Flash segments. A calibration changes
// the working images and writes them in one go, so the sensor holds either
// all of a change or none of it.
class TCalibWriter {
public:
    TCalibWriter(TSession &session, TSensorConnection &connection);

    struct TSampled {
        quint16 Word = 0;
        float Value = 0;
    };
    // Waits delayMs, then reads the word register (when given) and the float
    // register (when given) count times, delayMs + 5 ms apart. Raises the
    // transport's error, or ECalibSampling for an error reading.
    TSampled SampleAverage(std::optional<quint16> wordRegister, std::optional<TFloatSample> floatRegister, int delayMs,
                           int count);
    // The same with two float registers: the averages of a and b.
    std::pair<float, float> SampleAverage2(const TFloatSample &a, const TFloatSample &b, int delayMs, int count);

    struct TWriteOutcome {
        bool Written = false;
        bool Retry = false;
    };
    // Writes the working images that differ from the device copies, after
    // checking that the sensor is still the connected one. On success the
    // success text is shown; on failure both working images are reset from
    // the device copies and the user chooses Abort or Retry.
    TWriteOutcome WriteCalibration(const QString &successText);

    // Applies change to the working images and writes them, again from the
    // freshly reset images while the user chooses Retry. On Abort the sensor
    // and the images are left as before the call: a segment already written
    // is written back. True when the change was written.
    using TImageChange = std::function<void(TSegmentImage &image1, TSegmentImage &image2)>;
    bool ApplyAndWrite(const TImageChange &change, const QString &successText);

    // Runs a sampling step; a failure is shown as the unexpected failure and
    // gives false.
    static bool Sampled(const std::function<void()> &sampling);

    // What the next writes are about, for the calibration report.
    void Note(const QString &action, const QStringList &references, const QStringList &readings = {});
    // The report's record of this sensor's calibrations; none: not kept.
    TCalibJournal *Journal = nullptr;

private:
    // A write's line in the audit trail and its step in the journal.
    void Record(const TAuditFields &constants, const TAuditResult &result);
    // Writes segment 1 back as it was; reports a failure.
    void WriteBackSegment1(const TSegmentImage &before);
    double ReadSample(const TFloatSample &sample);

    TSession &s;
    TSensorConnection &connection_;
};

// "Calibration value(s) saved."
QString CalibrationSavedText();
