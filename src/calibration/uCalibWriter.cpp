#include "calibration/uCalibWriter.h"
#include "shell/uConnection.h"

#include "model/uQuantity.h"
#include "serialconfig/uImageChanges.h"
#include "shell/uAuditTrail.h"
#include "shell/uClock.h"
#include "shell/uMessages.h"
#include "shell/uValues.h"

#include <QCoreApplication>
#include <QList>

namespace {

// The pause between two rounds of a sampling run on top of its delay.
constexpr int SampleGapMs = 5;

QString tr(const char *text) { return QCoreApplication::translate("Calibration", text); }

} // namespace

QString CalibrationSavedText() { return tr("Calibration value(s) saved."); }

TCalibWriter::TCalibWriter(TSession &session, TSensorConnection &connection) : s(session), connection_(connection) {}

double TCalibWriter::ReadSample(const TFloatSample &sample)
{
    const double value = s.Msp.ReadFloat(sample.Register);
    // An error reading averaged in would be written as calibration data.
    if (IsErrorReading(sample.Quantity, value))
        throw ECalibSampling(ConnectionTexts::UnexpectedFailure());
    return value;
}

TCalibWriter::TSampled TCalibWriter::SampleAverage(std::optional<quint16> wordRegister,
                                                   std::optional<TFloatSample> floatRegister, int delayMs, int count)
{
    Delay(delayMs);
    QList<quint16> words;
    QList<double> values;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            Delay(delayMs + SampleGapMs);
        if (wordRegister)
            words.append(s.Msp.ReadRegister(*wordRegister));
        if (floatRegister)
            values.append(ReadSample(*floatRegister));
    }
    return {AverageWords(words), AverageFloats(values)};
}

std::pair<float, float> TCalibWriter::SampleAverage2(const TFloatSample &a, const TFloatSample &b, int delayMs,
                                                     int count)
{
    Delay(delayMs);
    QList<double> first;
    QList<double> second;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            Delay(delayMs + SampleGapMs);
        first.append(ReadSample(a));
        second.append(ReadSample(b));
    }
    return {AverageFloats(first), AverageFloats(second)};
}

TCalibWriter::TWriteOutcome TCalibWriter::WriteCalibration(const QString &successText)
{
    const TAuditFields changes = ImageChanges({s.SavedImage1, s.SegmentImage1, s.SavedImage2, s.SegmentImage2},
                                              s.CO2.GetQuantityType() != QuantityType::None);
    const auto audit = [&](const TAuditResult &result) {
        AppendAudit(SerialNumberOf(s), AuditCommand::Calibration, changes, result);
    };
    try {
        // Whole segments go to the sensor: never to another one than was read.
        connection_.CheckSensorIdentity();
        WriteChangedSegmentImages(s);
    } catch (const ESensorChanged &e) {
        s.SegmentImage1 = s.SavedImage1;
        s.SegmentImage2 = s.SavedImage2;
        ShowMessageOK(e.Message(), TMsgDlgType::mtError);
        return {};
    } catch (const Exception &e) {
        audit(e.Message() == WriteProtectedText() ? TAuditResult::Refusal(e.Message())
                                                  : TAuditResult::Failure(e.Message()));
        s.SegmentImage1 = s.SavedImage1;
        s.SegmentImage2 = s.SavedImage2;
        const int answer = e.Message() == WriteProtectedText()
                               ? ShowWriteProtected(ConnectionTexts::WriteProtected(), TMsgDlgType::mtError, mrRetry,
                                                    mbAbort | mbRetry | mbHelp, WriteProtectDeviceOf(s.SensType))
                               : ShowMessageBox(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError,
                                                mbAbort | mbRetry, mrRetry);
        return {false, answer == mrRetry};
    }
    audit(TAuditResult::Success());
    ShowMessageOK(successText, TMsgDlgType::mtInformation);
    return {true, false};
}

bool TCalibWriter::ApplyAndWrite(const TImageChange &change, const QString &successText)
{
    const TSegmentImage before1 = s.SavedImage1;
    for (;;) {
        change(s.SegmentImage1, s.SegmentImage2);
        const TWriteOutcome outcome = WriteCalibration(successText);
        if (outcome.Written)
            return true;
        if (!outcome.Retry) {
            WriteBackSegment1(before1);
            return false;
        }
    }
}

void TCalibWriter::WriteBackSegment1(const TSegmentImage &before)
{
    // Segment 1 went through and segment 2 did not: the sensor would keep
    // half of the change, which no page shows and nothing can revoke.
    if (s.SavedImage1 == before)
        return;
    try {
        s.Msp.WriteSegment(1, before);
        s.SavedImage1 = s.SegmentImage1 = before;
    } catch (const Exception &) {
        ShowMessageOK(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError);
    }
}

bool TCalibWriter::Sampled(const std::function<void()> &sampling)
{
    try {
        sampling();
        return true;
    } catch (const Exception &) {
        ShowMessageOK(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError);
        return false;
    }
}
