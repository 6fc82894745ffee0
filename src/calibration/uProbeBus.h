#pragma once

#include "calibration/uProbeData.h"
#include "ethernet/uXPortBase.h"

#include <QString>

// A probe's parameters over the module's command set 20: read (command 13,
// the ROM code; a status byte and the record) and write (command 14, the
// ROM code and the record; a status byte). Failures come back with their
// reason, as the error box names it.
struct TProbeBusOutcome {
    bool Ok = false;
    QString Reason;
};

constexpr quint8 ProbeCommandSet = 20;

TProbeBusOutcome ReadProbeParams(const QString &host, quint16 port, const QString &rom, TProbeRecord &record);
TProbeBusOutcome WriteProbeParams(const QString &host, quint16 port, const QString &rom, const TProbeRecord &record);
