#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

// Which addresses at which bit rates a scan of an RS-485 bus tries.
struct TBusScanPlan {
    quint8 comPort = 1;
    QList<int> baudRates{9600};
    int from = 1;
    int to = 247;
};

// A sensor that answered: what it is and where it was found.
struct TBusScanHit {
    int baudRate = 0;
    int address = 0;
    QString protocol;
    QString type;
    QString serialNumber;
    QString firmware;
    // Whether the program accepts it (type and firmware); message tells why
    // not, or what went wrong when it answered the probe but not the
    // identification.
    bool accepted = false;
    QString message;
};

struct TBusScanProgress {
    int done = 0;
    int total = 0;
    qint64 elapsedMs = 0;
    qint64 leftMs = 0; // estimated from the pace so far
};

// Scans a Modbus RTU bus: every address of the plan at each of its bit
// rates gets one short read, and each that answers (however badly) is
// identified as the connection does it. The wait for a probe's answer is as
// short as the line allows: the request and the answer on the wire and the
// sensor's answer latency. Runs on the caller's thread; Cancel, from a
// progress or hit callback or another thread, stops it before the next probe.
class TBusScan {
public:
    // The sensor starts its answer within this time of the request's end.
    static constexpr int AnswerLatencyMs = 10;
    // The probe's time-out at a bit rate.
    static int ProbeTimeoutMs(int bitRate);
    // The time one unanswered probe holds the line at the least: the request
    // on the wire, the frame silence before it and the probe's time-out.
    static double UnansweredProbeMs(int bitRate);

    std::function<void(const TBusScanProgress &)> OnProgress;
    std::function<void(const TBusScanHit &)> OnFound;

    QList<TBusScanHit> Run(const TBusScanPlan &plan);
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

private:
    TBusScanHit Identify(const TBusScanPlan &plan, int baudRate, int address);

    std::atomic<bool> cancelled_{false};
};
