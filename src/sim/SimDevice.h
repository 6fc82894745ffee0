#pragma once

#include "ModbusSlave.h"
#include "SimFaults.h"
#include "SimLiveValues.h"
#include "SimMemory.h"
#include "SimProfile.h"
#include "SimRelays.h"
#include "SimSamples.h"
#include "SimServiceMenu.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>

class SimLog;

// The virtual sensor behind every front end: its memory, the conditions it
// measures, its relays and its faults. A front end hands it one request PDU
// at a time and sends what it answers; the framing stays with the front end.
// Before each request the live registers are brought up to date; after each
// write to non-volatile memory the state file (when there is one) is saved.
class SimDevice {
public:
    struct Reply {
        // Empty: nothing is sent.
        QByteArray pdu;
        int delayMs = 0;
        bool corruptCrc = false;
        // The port vanishes once this reply has left.
        bool vanishAfter = false;
    };
    // Seconds since the sensor was switched on.
    using Clock = std::function<double()>;

    SimDevice(const SimProfile &profile, const SimMemory &memory);

    // One request to this sensor (its address, or any unit over TCP); a
    // broadcast is carried out without an answer. note goes to the end of
    // the request's log line.
    Reply handle(const QByteArray &pdu, const QString &frontEnd, quint8 unit, bool broadcast = false,
                 const QString &note = {});
    // Logs a request the front end did not hand on (another address, bad
    // checksum, busy line).
    void logUnanswered(const QString &frontEnd, quint8 unit, const QByteArray &pdu, const QString &why,
                       const QString &note = {});
    // True once when "vanishafter 0" asked for the port to vanish at once.
    bool takeVanishNow();

    // One request of the ADAM, Arion or Poseidon protocol: counted, and the
    // reason it stays unanswered (empty when it is answered).
    QString lineRequest();
    void logLine(const QString &protocol, const QByteArray &request, const QString &answer);
    // The live readings, brought up to date.
    LiveValues::Readings readings();
    // Seconds since the sensor was switched on.
    double uptime() const { return m_clock(); }
    // Stores words of the configuration block 2 as the firmware does when a
    // protocol command changes its line settings: checksum and state file.
    void storeSettings(const QList<std::pair<quint16, quint16>> &words);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setLog(SimLog *log) { m_log = log; }
    void setStateFile(const QString &path) { m_statePath = path; }

    SimMemory &memory() { return m_memory; }
    const SimMemory &memory() const { return m_memory; }
    SimConditions &conditions() { return m_conditions; }
    SimSamples &samples() { return m_samples; }
    SimServiceMenu &serviceMenu() { return m_menu; }
    const SimProfile &profile() const { return m_profile; }
    const SimFaults &faults() const { return m_faults; }

    // Sets a fault of SimFaults, or the write-protection jumper
    // ("jumper", "open" / "closed"). Returns an error text, empty on success.
    QString setFault(const QString &name, const QString &value);
    void changeSerial(quint32 serial);
    // Fits a CO2 module of calibration kind 1, 2 or 3 holding its factory
    // constants for the range in ppm, and sets bits 12 (kind 3) and 13
    // (kind 2) of the status word; kind 0 sets both (a module that cannot be
    // calibrated). Returns an error text, empty on success.
    QString installCO2Module(int kind, int rangePpm);
    // Fits a digital humidity probe: "hyt", or "varlo" with its customer and
    // factory blocks at their defaults (gain 1, offset 0). Options spoil a
    // Varlo block: "badfactory" / "badcustomer" (a wrong CRC), "flag N"
    // (the customer block's format flag). Sets bit 5 of the relay word and,
    // for Varlo, bit 14 of the status word. Returns an error text.
    QString installProbe(const QString &kind, const QStringList &options);
    // Sets or clears a bit of the status word 0x0007, as the sensor does
    // when it finds a probe or a module.
    void setStatusBit(int bit, bool on);
    // Brings the live registers and relays up to date.
    void refresh();
    // Saves the state file, when there is one.
    void saveState();
    QString stateText() const;
    int requestCount() const { return m_requests; }

private:
    // Carries out a request no fault stops; sets the transaction.
    QByteArray execute(const QByteArray &pdu, ModbusSlave::Transaction &transaction);
    // The exception a fault answers the request with, 0 for none.
    quint8 injectedException(const QByteArray &pdu);
    // A fault that leaves the request unanswered, empty when none.
    QString silencingFault() const;
    void afterRequest(Reply &reply);
    void log(const QString &frontEnd, quint8 unit, const ModbusSlave::Transaction &t, const QString &answer,
             const QString &note = {});

    SimProfile m_profile;
    SimMemory m_memory;
    SimConditions m_conditions;
    SimRelays m_relays;
    SimFaults m_faults;
    SimSamples m_samples;
    SimServiceMenu m_menu{*this};
    LiveValues::Readings m_readings;
    Clock m_clock;
    SimLog *m_log = nullptr;
    QString m_statePath;
    int m_requests = 0;
};
