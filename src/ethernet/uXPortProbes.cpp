/*
 * Turns a probe search into a list of exactly ProbeSlots entries, from either the module's binary
 * reply over the command socket or the codes its telnet menu lists. Both paths cap the list at
 * five probes and end in PadProbeList, which fills the remaining slots with the zero ROM code and
 * type 0.
 */
#include "ethernet/uXPortProbes.h"

#include "ethernet/uTNetSens.h"
#include "ethernet/uXPortCommandSet.h"
#include "ethernet/uXPortConvert.h"

#include <array>

namespace {

constexpr quint8 ProbeSetId = 20;
// One count byte plus five entries of EntryBytes each: 1 + 5 * 9 = 46.
constexpr int ReplyBytes = 46;
constexpr int EntryBytes = 9;

} // namespace

QString EmptyRomCode() { return QStringLiteral("00 00 00 00 00 00 00 00"); }

// A ROM text that StrToRomCode cannot parse also counts as empty, because value_or substitutes the
// zero code.
bool TProbeEntry::Empty() const { return StrToRomCode(Rom).value_or(TRomCode{}) == TRomCode{}; }

TProbeList PadProbeList(TProbeList list)
{
    while (list.size() < ProbeSlots)
        list.append({EmptyRomCode(), 0});
    return list;
}

TProbeList ProbeListOfReply(const QByteArray &reply)
{
    TProbeList list;
    // An empty reply gives no probes; a count above five is cut to five.
    const int count = reply.isEmpty() ? 0 : std::min<int>(quint8(reply[0]), ProbeSlots);
    // An entry is read only while it fits wholly in the reply. For example, a 20-byte reply that
    // claims three probes gives two, because entry 1 ends at byte 19 and entry 2 would need 28.
    for (int n = 0; n < count && 1 + EntryBytes * (n + 1) <= reply.size(); ++n) {
        const int at = 1 + EntryBytes * n;
        TRomCode rom{};
        for (size_t b = 0; b < rom.size(); ++b)
            rom[b] = quint8(reply[at + 1 + int(b)]);
        list.append({RomCodeToStr(rom), quint8(reply[at])});
    }
    return PadProbeList(list);
}

std::optional<TProbeList> ScanProbeBus(TDeviceSocket *socket, const QString &host, quint16 port)
{
    std::array<quint8, ReplyBytes> reply{};
    int length = 0;
    quint8 status = 0;
    if (RunCommand(socket, host, XPortCommand::ScanProbes, length, reply, status, QByteArrayView(), ProbeSetId, port) !=
        crOk)
        return std::nullopt;
    // Only the first length bytes of the buffer hold the reply.
    return ProbeListOfReply(QByteArray(reinterpret_cast<const char *>(reply.data()), length));
}

std::optional<TProbeList> ScanProbeBus(TTNetSens &telnet)
{
    QStringList codes;
    try {
        telnet.ScanProbes(codes);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    TProbeList list;
    for (const QString &code : codes.mid(0, ProbeSlots)) {
        TProbeEntry entry{code, 0};
        // The telnet list carries no types, so every non-empty code is taken as type 1.
        entry.Type = entry.Empty() ? 0 : 1;
        list.append(entry);
    }
    return PadProbeList(list);
}
