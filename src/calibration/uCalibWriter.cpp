/*
 * Samples a serial sensor's live registers and writes calibration changes made to the working
 * copies of its two Flash segments. A sampling run waits, reads the registers several times and
 * averages them, and stops on the first error reading. A write checks the sensor's identity and
 * writes the changed segments. Each write, whether it succeeds, is refused or fails, is logged to
 * the audit trail and, when set, to the journal. ApplyAndWrite wraps this in a retry loop that
 * reapplies the change after every failed write, and when the user aborts it writes segment 1
 * back.
 */
#include "calibration/uCalibWriter.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uWriteAudit.h"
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

// The unit's texts, translated under the context "Calibration".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(Calibration)
};

} // namespace

QString CalibrationSavedText() { return TTexts::tr("Calibration value(s) saved."); }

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
    // The first round waits delayMs and later rounds wait delayMs + 5 ms. For 500 ms and 4 rounds
    // that is 500 + 3 × 505 = 2015 ms of pauses plus read time. With count 0 nothing is read and
    // both averages come out as 0.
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

void TCalibWriter::Note(const QString &action, const QStringList &references, const QStringList &readings)
{
    if (Journal != nullptr)
        Journal->Note(action, references, readings);
}

void TCalibWriter::Record(const TAuditFields &constants, const TAuditResult &result)
{
    // The audit line is appended even when no journal is kept.
    const QString serial = AuditSerialOf(s);
    AppendAudit(serial, AuditCommand::Calibration, constants, result);
    if (Journal == nullptr)
        return;
    Journal->serial = serial;
    Journal->device = s.SensType.GetName();
    Journal->firmware = FirmwareVersionText(s.FirmwareVersion);
    Journal->AddWrite(constants, result);
}

TCalibWriter::TWriteOutcome TCalibWriter::WriteCalibration(const QString &successText)
{
    // The changes are computed before writing, so the audit records what was attempted even if the
    // write fails. The saved copies taken here let WrittenBlocks tell which blocks got through.
    const TAuditFields changes = SegmentChanges(s, s.SegmentImage1, s.SegmentImage2);
    const TSegmentImage saved1 = s.SavedImage1;
    const TSegmentImage saved2 = s.SavedImage2;
    try {
        // Whole segments go to the sensor: never to another one than was read.
        connection_.CheckSensorIdentity();
        WriteChangedSegmentImages(s);
    } catch (const ESensorChanged &e) {
        Record(changes, TAuditResult::Refusal(e.Message()));
        // Both working images are reset from the device copies, so a retry starts from what the
        // sensor holds and a refusal leaves no pending change.
        s.SegmentImage1 = s.SavedImage1;
        s.SegmentImage2 = s.SavedImage2;
        ShowMessageOK(e.Message(), TMsgDlgType::mtError);
        return {};
    } catch (const Exception &e) {
        Record(changes, AuditResultOf(e, WrittenBlocks(s, saved1, saved2)));
        s.SegmentImage1 = s.SavedImage1;
        s.SegmentImage2 = s.SavedImage2;
        // The write-protected case is recognised by its message text and gets its own dialog with
        // Help. Every other failure offers only Abort or Retry.
        const int answer = e.Message() == WriteProtectedText()
                               ? ShowWriteProtected(ConnectionTexts::WriteProtected(), TMsgDlgType::mtError, mrRetry,
                                                    mbAbort | mbRetry | mbHelp, WriteProtectDeviceOf(s.SensType))
                               : ShowMessageBox(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError,
                                                mbAbort | mbRetry, mrRetry);
        return {false, answer == mrRetry};
    }
    Record(changes, TAuditResult::Success());
    ShowMessageOK(successText, TMsgDlgType::mtInformation);
    return {true, false};
}

bool TCalibWriter::ApplyAndWrite(const TImageChange &change, const QString &successText)
{
    // This is captured once before the loop, so after several retries an abort still restores
    // segment 1 as it was before the call.
    const TSegmentImage before1 = s.SavedImage1;
    // The notes of this calibration stay with its retries only.
    struct TForget {
        TCalibJournal *journal;
        ~TForget()
        {
            if (journal != nullptr)
                journal->Note(QString(), {});
        }
    } forget{Journal};
    for (;;) {
        // The change must be reapplied on each pass because a failed WriteCalibration has reset
        // the working images.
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
        // The working and device copies are both set, so a later SegmentChanges call finds no
        // difference in segment 1.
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
