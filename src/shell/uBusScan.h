#pragma once

#include "shell/uCommSettings.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

// The protocols a scan of an RS-485 bus can look for.
enum class TScanProtocol { Modbus, Adam, Arion, Poseidon };

namespace ScanProtocols {
// Every protocol, in the order a scan of all tries them.
const QList<TScanProtocol> &All();
// "modbus", "adam", "arion", "poseidon".
QString Word(TScanProtocol protocol);
// The protocol a word names; false when it names none.
bool FromWord(const QString &word, TScanProtocol &protocol);
// The addresses a protocol's sensors can have, in the order they are tried:
// Modbus 1-247, ADAM 0-255 (0 is a module in its default state), Arion 1-63,
// Poseidon the letters A-S and U-Z (as character codes; a sensor answers its
// letter in either case).
// Numbered addresses are kept within from..to; letters are always all tried.
QList<int> Addresses(TScanProtocol protocol, int from = 0, int to = 255);
// The bit rates a scan of "all" tries: from 1200 bit/s up, since a slower
// rate takes minutes for one protocol; those are scanned when chosen alone.
QList<int> AllBaudRates();
} // namespace ScanProtocols

// Which addresses at which bit rates a scan of an RS-485 bus tries.
struct TBusScanPlan {
    quint8 comPort = 1;
    QList<int> baudRates{9600};
    QList<TScanProtocol> protocols{TScanProtocol::Modbus};
    // The numbered addresses tried, each protocol within its own range.
    int from = 0;
    int to = 255;
    // The probes the plan makes in all.
    int ProbeCount() const;
};

// A sensor that answered: what it is and where it was found.
struct TBusScanHit {
    int baudRate = 0;
    // The number, or for a Poseidon sensor the letter's character code.
    int address = 0;
    bool letter = false;
    TScanProtocol probed = TScanProtocol::Modbus;
    // The protocol as the identification names it ("ModBus", "ADAM", ...).
    QString protocol;
    QString type;
    QString serialNumber;
    QString firmware;
    // Whether the program accepts it (type and firmware); message tells why
    // not, or what went wrong when it answered the probe but not the
    // identification.
    bool accepted = false;
    QString message;

    // "12", or the letter "B".
    QString AddressText() const;
    // The communication settings that reach the sensor on this port.
    TCommSettings Settings(quint8 comPort) const;
};

struct TBusScanProgress {
    int done = 0;
    int total = 0;
    qint64 elapsedMs = 0;
    qint64 leftMs = 0; // estimated from the pace so far
};

// "1 min 05 s left", "12 s left", "less than a second left".
QString TimeLeftText(qint64 leftMs);

// Scans an RS-485 bus: every address of the plan, for each of its protocols
// and bit rates, gets one short request, and each that answers (however
// badly) is identified as the connection does it. The wait for a probe's
// answer is as short as the line allows: the request and the answer on the
// wire and the sensor's answer latency. Runs on the caller's thread; Cancel,
// from a progress or hit callback or another thread, stops it before the
// next probe.
class TBusScan {
public:
    // The sensor starts its answer within this time of the request's end.
    static constexpr int AnswerLatencyMs = 10;
    // The probe's time-out at a bit rate.
    static int ProbeTimeoutMs(int bitRate, TScanProtocol protocol = TScanProtocol::Modbus);
    // The time one unanswered probe holds the line at the least: the request
    // on the wire, the frame silence before it and the probe's time-out.
    static double UnansweredProbeMs(int bitRate, TScanProtocol protocol = TScanProtocol::Modbus);

    std::function<void(const TBusScanProgress &)> OnProgress;
    std::function<void(const TBusScanHit &)> OnFound;

    QList<TBusScanHit> Run(const TBusScanPlan &plan);
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

private:
    class TProbeLine;
    void ScanLine(const TBusScanPlan &plan, TScanProtocol protocol, int baudRate, QList<TBusScanHit> &hits);
    void Advance();
    TBusScanHit Identify(const TBusScanPlan &plan, TScanProtocol protocol, int baudRate, int address,
                         QList<int> &taken);

    std::atomic<bool> cancelled_{false};
    TBusScanProgress progress_;
    qint64 startMs_ = 0;
};
