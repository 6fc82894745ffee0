/*
 * Reads and writes one probe's parameter record through the module's probe command set, with the
 * probe addressed by its ROM code, which is parsed from text. Both functions turn the command's
 * result byte and status byte into an outcome that carries a reason. A text that is not a ROM
 * code, a failed command or any std::exception gives the unknown reason. A nonzero status after a
 * successful command gives that status's reason.
 */
#include "calibration/uProbeBus.h"

#include "ethernet/uXPortCommandSet.h"
#include "ethernet/uXPortConvert.h"

#include <QByteArray>

#include <array>
#include <exception>

namespace {

// The read reply is a leading status position followed by the whole record, so the buffer holds
// one byte more than the record.
constexpr int ReadReplyBytes = 1 + ProbeRecordBytes;

TProbeBusOutcome Outcome(quint8 result, quint8 status)
{
    // The result is checked first, so a status is only reported when the command itself succeeded.
    if (result != crOk)
        return {false, ProbeUnknownReason()};
    if (status != 0)
        return {false, ProbeStatusReason(status)};
    return {true, {}};
}

} // namespace

TProbeBusOutcome ReadProbeParams(const QString &host, quint16 port, const QString &rom, TProbeRecord &record)
{
    const std::optional<TRomCode> code = StrToRomCode(rom);
    if (!code)
        return {false, ProbeUnknownReason()};
    try {
        std::array<quint8, ReadReplyBytes> reply{};
        int length = 0;
        quint8 status = 0;
        const QByteArray params(reinterpret_cast<const char *>(code->data()), static_cast<qsizetype>(code->size()));
        const quint8 result =
            RunCommand(nullptr, host, XPortCommand::ReadProbe, length, reply, status, params, ProbeCommandSet, port);
        const TProbeBusOutcome outcome = Outcome(result, status);
        // A successful command that returned fewer bytes than a full reply still fails, so a
        // partial record is never copied.
        if (outcome.Ok && length < ReadReplyBytes)
            return {false, ProbeUnknownReason()};
        if (outcome.Ok)
            std::copy(reply.begin() + 1, reply.end(), record.begin());
        return outcome;
    } catch (const std::exception &) {
        return {false, ProbeUnknownReason()};
    }
}

TProbeBusOutcome WriteProbeParams(const QString &host, quint16 port, const QString &rom, const TProbeRecord &record)
{
    const std::optional<TRomCode> code = StrToRomCode(rom);
    if (!code)
        return {false, ProbeUnknownReason()};
    try {
        QByteArray params(reinterpret_cast<const char *>(code->data()), static_cast<qsizetype>(code->size()));
        params.append(reinterpret_cast<const char *>(record.data()), static_cast<qsizetype>(record.size()));
        std::array<quint8, 1> reply{};
        int length = 0;
        quint8 status = 0;
        const quint8 result =
            RunCommand(nullptr, host, XPortCommand::WriteProbe, length, reply, status, params, ProbeCommandSet, port);
        return Outcome(result, status);
    } catch (const std::exception &) {
        return {false, ProbeUnknownReason()};
    }
}
