/*
 * Runs the CO2 module's calibration over the session's bus (s.Msp): it finds the calibration kind,
 * reads the reading and kind 3's filter, and carries out the customer calibrations and the factory
 * restore. Each action builds a TCO2Calibrator, fills its device buffers from the module where
 * needed, and lets it compute the new buffers. It then hands the calibrator to WriteAndVerify,
 * which lists the changed words, writes, reads back into the device buffers and compares. The
 * outcome goes to the write audit and, when Journal is set, to the journal. Writes is cleared at
 * the start of each write.
 */
#include "calibration/uCO2CalibSensor.h"

#include "calibration/uCalibWriter.h"
#include "calibration/uNewCalib.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uWriteAudit.h"
#include "shell/uClock.h"
#include "shell/uConnection.h"
#include "shell/uMessages.h"

#include <QCoreApplication>

#include <span>

namespace {

// The module stores a block for a second before it answers again.
constexpr int BlockStoreMs = 1000;
// The word of the session's second segment image whose bits 3-4 hold the range type; RangeType
// reads it from that image, not from the bus.
constexpr quint16 UnitWordRegister = 0x203F;

void ShowFailure() { ShowMessageOK(ConnectionTexts::UnexpectedFailure(), TMsgDlgType::mtError); }

QString RegisterName(quint16 address) { return QStringLiteral("Register 0x%1").arg(address, 4, 16, QLatin1Char('0')); }

// The words of a buffer the write changes, by register. A buffer read
// before (kind 1, restore) gives the old words; others are shown as new.
void AddBufferChanges(const TCalibBuffer &before, const TCalibBuffer &after, TAuditFields &changes)
{
    // A word equal to the old one is left out. A word past the end of the old buffer, such as the
    // CRC word that only kind 2's user buffer carries, is listed with an empty old value.
    for (int i = 0; i < after.Words.size(); ++i) {
        const bool known = i < before.Words.size();
        if (known && before.Words[i] == after.Words[i])
            continue;
        changes.append({RegisterName(static_cast<quint16>(after.Address + i)),
                        known ? QString::number(before.Words[i]) : QString(), QString::number(after.Words[i])});
    }
}

QStringList WrittenRegisters(const QList<std::pair<quint16, quint16>> &writes)
{
    QStringList written;
    for (const auto &[address, word] : writes)
        written.append(QStringLiteral("%1 = %2").arg(RegisterName(address)).arg(word));
    return written;
}

} // namespace

TCO2CalibSensor::TCO2CalibSensor(TSession &session) : s(session) {}

void TCO2CalibSensor::Note(double current, double etalon)
{
    if (Journal == nullptr)
        return;
    const auto ppm = [](const char *name, double value) {
        return QStringLiteral("%1: %2 ppm").arg(QCoreApplication::translate("CalibReport", name)).arg(value);
    };
    Journal->Note(QCoreApplication::translate("CalibReport", "CO2 calibration"), {ppm("Reference", etalon)},
                  {ppm("Reading", current)});
}

std::optional<int> TCO2CalibSensor::CalibKind()
{
    const TCO2FirmwareFlags flags = CO2FirmwareFlags(s.SensType.GetFamily() == 1, s.SensType.IsKeypadGeneration(),
                                                     s.SensType.GetInterface(), FirmwareNumber(s.FirmwareVersion));
    // Without flags the kind is 1 and no register is read, as for any sensor outside family 1;
    // only with a flag does the status register decide.
    if (!CO2KindNeedsStatus(flags))
        return CO2KindFromStatus(flags, 0);
    try {
        return CO2KindFromStatus(flags, s.Msp.ReadRegister(LiveRegister::Status));
    } catch (const Exception &) {
        ShowFailure();
        return std::nullopt;
    }
}

int TCO2CalibSensor::RangeType() const { return CO2RangeTypeOf(ImageWord(UnitWordRegister, s.SegmentImage2)); }

int TCO2CalibSensor::RangePpm() const { return CO2RangePpm(RangeType()); }

std::optional<double> TCO2CalibSensor::ReadCurrent()
{
    try {
        return s.Msp.ReadRegister(CO2CurrentRegister);
    } catch (const Exception &) {
        ShowFailure();
        return std::nullopt;
    }
}

std::optional<int> TCO2CalibSensor::ReadFilter()
{
    try {
        // The filter is the first word of kind 3's constants block, so reading that block's
        // address gives it.
        return s.Msp.ReadRegister(TCO2CalibConstsBuffer(3, false).Address);
    } catch (const Exception &) {
        ShowFailure();
        return std::nullopt;
    }
}

void TCO2CalibSensor::ReadBuffers(TCalibBuffer &date, TCalibBuffer &consts, bool block)
{
    // Constants first, then the date. A buffer without words, such as the date of kinds 2 and 3,
    // is skipped. Words are read into the buffer in place, at the size its constructor set.
    for (TCalibBuffer *buffer : {&consts, &date}) {
        if (!buffer->HasData())
            continue;
        const auto count = static_cast<int>(buffer->Words.size());
        if (block) {
            s.Msp.PrepareTransfer(buffer->Address, count, false);
            s.Msp.ReadMultipleRegisters(s.Msp.SlaveAddress, buffer->Address,
                                        std::span<quint16>(buffer->Words.data(), static_cast<size_t>(count)));
            continue;
        }
        for (int i = 0; i < count; ++i)
            buffer->Words[i] = s.Msp.ReadRegister(static_cast<quint16>(buffer->Address + i));
    }
}

void TCO2CalibSensor::WriteBuffers(const TCalibBuffer &date, const TCalibBuffer &consts, bool block)
{
    for (const TCalibBuffer *buffer : {&consts, &date}) {
        if (!buffer->HasData())
            continue;
        const auto count = static_cast<int>(buffer->Words.size());
        s.Msp.PrepareTransfer(buffer->Address, count, true);
        // A block write is recorded only once it has gone through, and the module then gets
        // BlockStoreMs to store it. Single writes are recorded one by one, so after a failure
        // Writes lists exactly the registers that took their new word.
        if (block) {
            s.Msp.WriteMultipleRegisters(
                s.Msp.SlaveAddress, buffer->Address,
                std::span<const quint16>(buffer->Words.constData(), static_cast<size_t>(count)));
            for (int i = 0; i < count; ++i)
                Writes.append({static_cast<quint16>(buffer->Address + i), buffer->Words[i]});
            Delay(BlockStoreMs);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            s.Msp.WriteSingleRegister(s.Msp.SlaveAddress, buffer->Address + i, buffer->Words[i]);
            Writes.append({static_cast<quint16>(buffer->Address + i), buffer->Words[i]});
        }
    }
}

bool TCO2CalibSensor::WriteAndVerify(TCO2Calibrator &c, bool verifyInBlocks)
{
    TAuditFields changes;
    // The changes are taken before writing, because WriteAndCompare reads the module back into the
    // device buffers and overwrites the old words.
    AddBufferChanges(c.DeviceConsts, c.NewConsts, changes);
    AddBufferChanges(c.DeviceDate, c.NewDate, changes);
    const TAuditResult result = WriteAndCompare(c, verifyInBlocks);
    const QString serial = AuditSerialOf(s);
    AppendAudit(serial, AuditCommand::Calibration, changes, result);
    if (Journal != nullptr) {
        Journal->serial = serial;
        Journal->device = s.SensType.GetName();
        Journal->firmware = FirmwareVersionText(s.FirmwareVersion);
        Journal->AddWrite(changes, result);
    }
    if (result.kind != TAuditResult::Kind::Written) {
        ShowFailure();
        return false;
    }
    ShowMessageOK(CalibrationSavedText(), TMsgDlgType::mtInformation);
    return true;
}

TAuditResult TCO2CalibSensor::WriteAndCompare(TCO2Calibrator &c, bool verifyInBlocks)
{
    // Only kind 2 takes its constants as one block.
    const bool writeInBlocks = c.Kind == 2;
    Writes.clear();
    try {
        WriteBuffers(c.NewDate, c.NewConsts, writeInBlocks);
    } catch (const Exception &e) {
        // The registers written so far are taken before the write-back below adds its own writes
        // to Writes; a failing write-back is dropped, so the first failure is the one reported.
        const QStringList written = WrittenRegisters(Writes);
        if (!writeInBlocks) {
            // Single writes stopped half-way leave the module with a mix of
            // old and new constants: the old ones go back.
            try {
                WriteBuffers(c.DeviceDate, c.DeviceConsts, false);
            } catch (const Exception &) {
            }
        }
        return TAuditResult::Failure(e.Message(), written);
    }
    try {
        // The read-back overwrites the device buffers read before the write.
        ReadBuffers(c.DeviceDate, c.DeviceConsts, verifyInBlocks);
    } catch (const Exception &e) {
        return TAuditResult::Failure(e.Message(), WrittenRegisters(Writes));
    }
    // Constants compare only as many words as the shorter buffer holds, so kind 2's five-word user
    // buffer against the four words read back leaves the CRC word unchecked.
    if (!c.NewConsts.IsEqual(&c.DeviceConsts) || !c.NewDate.IsEqual(&c.DeviceDate))
        return TAuditResult::Failure(QStringLiteral("the module holds other values than were written"),
                                     WrittenRegisters(Writes));
    return TAuditResult::Success();
}

bool TCO2CalibSensor::Calibrate(int kind, double current, double etalon, const QDate &today)
{
    TCO2Calibrator c(kind, RangeType());
    try {
        // The words read are both the base of the correction and the old words in the audit.
        ReadBuffers(c.DeviceDate, c.DeviceConsts, true);
    } catch (const Exception &) {
        ShowFailure();
        return false;
    }
    // Noted before the computation, so a correction the module cannot take still reaches the
    // journal.
    Note(current, etalon);
    try {
        c.Calibrate(current, etalon, today);
    } catch (const ECO2Calib &e) {
        ShowMessageOK(e.Message(), TMsgDlgType::mtError);
        return false;
    }
    // Read back in blocks, even on kind 1, which writes its registers singly.
    return WriteAndVerify(c, true);
}

bool TCO2CalibSensor::CalibrateKind3(double current, double etalon, int filter)
{
    TCO2Calibrator c(3, RangeType());
    try {
        // Kind 3 reads register by register. Its journal note is made only once offset and filter
        // fit.
        ReadBuffers(c.DeviceDate, c.DeviceConsts, false);
        c.CalibrateOffset(current, etalon, filter);
        Note(current, etalon);
    } catch (const ECO2Calib &e) {
        ShowMessageOK(e.Message(), TMsgDlgType::mtError);
        return false;
    } catch (const Exception &) {
        ShowFailure();
        return false;
    }
    return WriteAndVerify(c, false);
}

bool TCO2CalibSensor::RestoreFactory()
{
    const std::optional<int> found = CalibKind();
    // No kind (the failure was already shown) or kind 0 ends without a message.
    if (!found || *found == 0)
        return false;
    const int kind = *found;
    TCO2Calibrator c(kind, RangeType());
    if (Journal != nullptr)
        Journal->Note(QCoreApplication::translate("CalibReport", "CO2 factory setting restored"), {});
    if (kind == 1) {
        // What the module holds now, to write back should a write fail.
        try {
            ReadBuffers(c.DeviceDate, c.DeviceConsts, true);
        } catch (const Exception &) {
            ShowFailure();
            return false;
        }
    }
    // The new buffers already hold the defaults from the calibrator's constructor. On kinds 2 and
    // 3 the device buffers are not read, so they still hold those defaults. Kind 3 reads back
    // singly.
    return WriteAndVerify(c, kind != 3);
}
