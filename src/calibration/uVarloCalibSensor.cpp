/*
 * Connects a TVarloCalibrator to a sensor's Modbus line and records what each operation does. Run
 * opens the line when needed, clears Writes, lets the operation read and write blocks through
 * VarloReadBuffer and VarloWriteBlocks, sends the probe's command only after a status of 0, and
 * writes an audit line and a journal step whenever any write request went out. Calibrate and
 * RestoreFactory first note the action for the journal, and Run clears that note at the end.
 * Report turns a status into a message box, and ReadCurrent averages live samples for the dialog.
 */
#include "calibration/uVarloCalibSensor.h"

#include "shell/uAuditTrail.h"
#include "shell/uMessages.h"
#include "shell/uValues.h"

#include <span>

namespace {

// ReadCurrent averages SampleCount samples and passes SampleDelayMs to the sampler.
constexpr int SampleDelayMs = 500;
constexpr int SampleCount = 4;

} // namespace

TVarloCalibSensor::TVarloCalibSensor(TSession &session, TSensorConnection &connection)
    : s(session), writer_(session, connection), point_(session, connection)
{
}

void TVarloCalibSensor::VarloReadBuffer(TVarloCalibConstsBuffer &buffer)
{
    // A read always covers a whole block, BlockWords registers from the buffer's address.
    s.Msp.PrepareTransfer(static_cast<quint16>(buffer.Address), Varlo::BlockWords, false);
    s.Msp.ReadMultipleRegisters(s.Msp.SlaveAddress, buffer.Address, std::span<quint16>(buffer.Words));
}

void TVarloCalibSensor::VarloWriteBlocks(const TVarloCalibConstsBlocks &blocks)
{
    for (int i = 0; i < blocks.Count(); ++i) {
        const TVarloCalibConstsBlock &block = blocks[i];
        s.Msp.PrepareTransfer(static_cast<quint16>(block.Address), static_cast<int>(block.Words.size()), true);
        // Each block is added to Writes before it is sent, so a write that throws is still counted
        // and Run still audits the operation. The exception goes on to the calibrator, which
        // catches it.
        Writes.append(block);
        s.Msp.WriteMultipleRegisters(s.Msp.SlaveAddress, block.Address,
                                     std::span<const quint16>(block.Words.constData(), block.Words.size()));
    }
}

bool TVarloCalibSensor::EnsureModbusOpen()
{
    if (s.Msp.IsOpen())
        return true;
    try {
        s.Msp.Open();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TVarloCalibSensor::ApplyVarloCommand()
{
    try {
        // Writing 1 to the command register comes before Close; a failure of either gives false,
        // and Close is skipped when the write throws.
        s.Msp.WriteRegister(Varlo::CommandRegister, 1);
        s.Msp.Close();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

TVarloCalibrator TVarloCalibSensor::MakeCalibrator()
{
    TVarloCalibrator c;
    // The callbacks capture this, so a calibrator made here has to be used while this object
    // lives, as ReadState and Run do.
    c.OnReadBuffer = [this](TVarloCalibConstsBuffer &b) { VarloReadBuffer(b); };
    c.OnWriteBlocks = [this](const TVarloCalibConstsBlocks &b) { VarloWriteBlocks(b); };
    return c;
}

void TVarloCalibSensor::Audit(const TVarloCalibResult &result) const
{
    static const char *const Names[] = {"Varlo temperature K", "Varlo temperature Q", "Varlo humidity K",
                                        "Varlo humidity Q"};
    // Only the constants that changed become fields; the four names follow the order of
    // ConstsBefore and ConstsAfter (temperature K and Q, then humidity K and Q).
    TAuditFields fields;
    for (size_t i = 0; i < result.ConstsBefore.size(); ++i)
        if (result.ConstsBefore[i] != result.ConstsAfter[i])
            fields.append({QString::fromLatin1(Names[i]), QString::number(result.ConstsBefore[i]),
                           QString::number(result.ConstsAfter[i])});
    TAuditResult outcome;
    // Status 8 means every block was written and only the command failed. Other nonzero statuses
    // are write failures, told apart by whether the block in force was put back. Status 0 keeps
    // the default outcome.
    if (result.Status == 8)
        outcome = TAuditResult::Failure(QStringLiteral("the probe's command failed"), {QStringLiteral("block")});
    else if (result.Status != 0)
        outcome =
            TAuditResult::Failure(result.Repaired ? QStringLiteral("write failed; the block in force was written back")
                                                  : QStringLiteral("write failed (status %1)").arg(result.Status));
    AppendAudit(SerialNumberOf(s), AuditCommand::Calibration, fields, outcome);
    if (Journal != nullptr)
        Journal->AddWrite(fields, outcome);
}

void TVarloCalibSensor::Note(const QString &action, const QStringList &references)
{
    if (Journal != nullptr)
        Journal->Note(action, references);
}

TVarloCalibResult TVarloCalibSensor::ReadState()
{
    TVarloCalibrator c = MakeCalibrator();
    TVarloCalibResult result;
    c.ReadState(result);
    return result;
}

std::optional<TVarloCalibResult>
TVarloCalibSensor::Run(const std::function<void(TVarloCalibrator &, TVarloCalibResult &)> &op)
{
    // A line that cannot be opened drops the pending note, so it does not end up on the next
    // operation.
    if (!EnsureModbusOpen()) {
        Note(QString(), {});
        ShowMessageOK(ConnectionTexts::ConnectionFailed(), TMsgDlgType::mtError);
        return std::nullopt;
    }
    // Writes holds only this operation's requests, and Audit runs only when it is not empty.
    Writes.clear();
    TVarloCalibrator c = MakeCalibrator();
    TVarloCalibResult result;
    op(c, result);
    // The command goes only after a status of 0; if it fails, the status becomes 8, which Report
    // treats as saved with an error shown.
    if (result.Status == 0 && !ApplyVarloCommand())
        result.Status = 8;
    if (!Writes.isEmpty())
        Audit(result);
    // The note was this operation's.
    Note(QString(), {});
    return result;
}

std::optional<TVarloCalibResult> TVarloCalibSensor::Calibrate(int which, const TVarloCalibAnswer &a)
{
    // The probe corrects in °C whatever unit the sensor shows.
    const auto c = [&](double v) { return which == Varlo::Temperature ? point_.ToCelsius(v) : v; };
    // The report gets the values in the dialog's unit, as entered; only the calibrator gets them
    // in °C.
    QStringList references{CalibValue("Reference", a.EtalonLower), CalibValue("Reading", a.CurrentLower)};
    if (!a.OnePoint)
        references << CalibValue("Higher reference", a.EtalonHigher) << CalibValue("Higher reading", a.CurrentHigher);
    Note(which == Varlo::Temperature ? CalibAction("Varlo temperature calibration")
                                     : CalibAction("Varlo humidity calibration"),
         references);
    return Run([&](TVarloCalibrator &calibrator, TVarloCalibResult &result) {
        if (a.OnePoint)
            calibrator.CalibrateOnePoint(which, result, c(a.EtalonLower), c(a.CurrentLower));
        else
            calibrator.CalibrateTwoPoint(which, result, c(a.EtalonHigher), c(a.CurrentHigher), c(a.EtalonLower),
                                         c(a.CurrentLower));
    });
}

std::optional<TVarloCalibResult> TVarloCalibSensor::RestoreFactory(int which)
{
    Note(which == Varlo::Temperature ? CalibAction("Varlo temperature factory constants")
                                     : CalibAction("Varlo humidity factory constants"),
         {});
    // An empty formula tells RunCalibration to copy the factory pair into the customer block.
    return Run(
        [which](TVarloCalibrator &calibrator, TVarloCalibResult &result) { calibrator.RestoreFactory(which, result); });
}

bool TVarloCalibSensor::Report(int which, TVarloCalibResult &result)
{
    // Statuses 1 to 3 (reading or checking before any write) and 5 to 7 go to the default case; 4
    // shows the computed K and Q with their limits.
    switch (result.Status) {
    case 0: ShowMessageOK(CalibrationSavedText(), TMsgDlgType::mtInformation); return false;
    case 4: ShowMessageOK(VarloRejectText(which, result), TMsgDlgType::mtError); break;
    case 8:
        // The probe holds the new constants; only the command failed.
        result.Status = 0;
        ShowMessageOK(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError);
        return false;
    default: ShowMessageOK(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError); break;
    }
    // After the default case, statuses 5 to 7 give true, so the page reads the probe again, while
    // 1 to 3 give false; status 4 gives true.
    return result.Status >= 4;
}

std::optional<double> TVarloCalibSensor::ReadCurrent(int which)
{
    const TFloatSample sample = which == Varlo::Temperature
                                    ? TFloatSample{LiveRegister::Temperature, TSampleQuantity::Temperature}
                                    : TFloatSample{LiveRegister::Humidity, TSampleQuantity::Humidity};
    TCalibWriter::TSampled sampled;
    // On a failed sample Sampled gives false, and since the failure has already been shown, none
    // is returned.
    if (!TCalibWriter::Sampled([&] { sampled = writer_.SampleAverage({}, sample, SampleDelayMs, SampleCount); }))
        return std::nullopt;
    // Register 9 holds the temperature in the sensor's unit, the one the
    // dialog shows.
    return sampled.Value;
}
