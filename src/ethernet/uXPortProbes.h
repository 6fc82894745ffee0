#pragma once

#include "ethernet/uDeviceComm.h"

#include <QList>
#include <QString>

#include <optional>

class TTNetSens;

// The 1-Wire probes on an Ethernet sensor's bus, as a probe search lists
// them: one entry per slot, the probe's ROM code as text and its type (1 a
// temperature probe, 2 a humidity and temperature probe, another value a
// probe of another kind). An empty slot is "00 00 00 00 00 00 00 00" with
// type 0.
struct TProbeEntry {
    QString Rom;
    int Type = 0;

    bool Empty() const;
    bool operator==(const TProbeEntry &) const = default;
};
using TProbeList = QList<TProbeEntry>;

// The slots a search reports: one per channel of the largest device.
constexpr int ProbeSlots = 5;
QString EmptyRomCode(); // "00 00 00 00 00 00 00 00"

// The list filled up with empty slots to ProbeSlots entries.
TProbeList PadProbeList(TProbeList list);

// The reply of the module's probe search (command 12): the count (at most
// five), then per probe its type and its 8-byte ROM code; padded to five
// entries.
TProbeList ProbeListOfReply(const QByteArray &reply);
// Runs the probe search of command set 20 on the module; nothing when the
// command failed.
std::optional<TProbeList> ScanProbeBus(TDeviceSocket *socket, const QString &host, quint16 port = XPortUdpPort);
// The probe search of a module's telnet menu: each probe it lists counts as
// a temperature probe; nothing when the conversation failed.
std::optional<TProbeList> ScanProbeBus(TTNetSens &telnet);
