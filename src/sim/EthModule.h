#pragma once

#include "EthProbes.h"
#include "EthProfile.h"
#include "EthRecords.h"
#include "SimFaults.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// The device-server module's UDP configuration port, as its firmware
// answers it: identity, record reads and writes, reboot and the device
// commands of its command set. One datagram in, what goes out (and when)
// back; sockets and clocks are the front end's business.
//
// Requests begin with 00 0s 00 OP (s = 0 or 1):
//   F6          identity: 00 00 00 F7 and 26 bytes (identification at 8-9,
//               MAC at 24-29), 30 bytes in all
//   E0+n        record n: 00 00 00 D0+n and the record (120 or 126 bytes)
//   C0+n        write record n (exactly the record's bytes follow):
//               00 00 00 B0+n
//   03 + id     reboot when the two identification bytes match; no reply
//   FC          IP-SETUP: "IP-SETUP" 00 00, MAC bytes 5-6, the new address;
//               taken into record 0 when the MAC bytes are this module's
//               (0.0.0.0: DHCP); no reply
//   other       a device command of the command set, with exactly its
//               parameter bytes: 00 00 00 OP+1, then its reply bytes (the
//               first a status byte, 0 unless scripted); the probe commands
//               66, 68 and 70 go to the 1-Wire bus (EthProbes)
// Anything else is logged and left unanswered.
class EthModule {
public:
    struct Datagram {
        QByteArray bytes;
        // After the request.
        int delayMs = 0;
    };
    struct Outcome {
        QList<Datagram> replies;
        // "identity", "read-record-2", "write-record-0", "reboot",
        // "command-0x52", or "unknown-0xNN".
        QString operation;
        // "ok", or why nothing (or something odd) went out: "silent",
        // "bad-length", "bad-header", "wrong-id", "not-in-set",
        // "+bad-length", "+bad-header".
        QString answer;
        // What a probe command did ("probe=ROM status=S ...").
        QString detail;
        bool foreign = false;
        bool reboot = false;
        bool recordsChanged = false;
    };

    static constexpr int DefaultProgressMs = 500;

    EthModule(const EthProfile &profile, const EthRecords &factory);

    Outcome handle(const QByteArray &datagram);

    EthRecords &records() { return m_records; }
    const EthRecords &records() const { return m_records; }
    const EthProfile &profile() const { return m_profile; }
    EthProbes &probes() { return m_probes; }
    SimFaults &faults() { return m_faults; }
    const SimFaults &faults() const { return m_faults; }

    // The status bytes a command answers with: all but the last go out as
    // progress replies, ProgressMs apart, the last is the final status.
    void setStatuses(quint8 request, const QList<quint8> &statuses);
    QList<quint8> statuses(quint8 request) const { return m_statuses.value(request, {0}); }
    void setProgressMs(int ms) { m_progressMs = ms; }
    // The records as they left the factory (factory defaults restore them,
    // keeping the module's address).
    void restoreFactoryRecords();

private:
    QList<QByteArray> answer(const QByteArray &d, Outcome &out);
    QList<QByteArray> ipSetup(const QByteArray &d, Outcome &out);
    QByteArray identity() const;
    QList<QByteArray> command(quint8 request, const QByteArray &parameters, Outcome &out);
    QByteArray commandData(quint8 request, int replyBytes, const QByteArray &parameters, quint8 status, Outcome &out);
    void spoil(QByteArray &reply, Outcome &out) const;

    EthProfile m_profile;
    EthRecords m_factory;
    EthRecords m_records;
    EthProbes m_probes;
    SimFaults m_faults;
    QMap<quint8, QList<quint8>> m_statuses;
    int m_progressMs = DefaultProgressMs;
    bool m_defaultsArmed = false;
};
