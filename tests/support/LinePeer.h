#pragma once

#include "support/PtyPair.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// A misbehaving line between the program and the virtual sensor. The program
// opens COMn, which leads to a pseudo-terminal of the peer's own; the peer
// hands every request on to the sensor's device and every answer back, and
// disturbs the exchange as its mode says:
//
//   Pass       nothing; the line as it should be
//   Duplicate  answer N goes out twice, back to back (a repeater, a sensor
//              that repeats itself)
//   Delay      answer N and the ones behind it leave delayMs late (a slow
//              sensor: its first answer after the program's time-out)
//   Garbage    answers from N on are followed by bytes that look like the
//              start of another answer
//   Echo       requests from N on come back to the program before their
//              answer (an RS-485 adapter that echoes what it sends)
//   Flood      after answer N the line never falls silent again (a babbling
//              device on the bus)
//
// The peer frames answers by the lengths Modbus RTU gives them, written here
// from the protocol's rules for the tests, not with the program's code. It
// runs in a thread of its own, so a test may wait for a child process
// meanwhile.
//
//   SimProcess sim;   sim.start({"--profile", "Q0029", "--com", "9"});
//   TLinePeer peer;
//   QVERIFY2(peer.Start(sim.devicePath(), 10, {TLinePeer::Duplicate, 5}), qPrintable(peer.Error()));
//   ... run the program on COM10 ...
class TLinePeer {
public:
    enum TMode { Pass, Duplicate, Delay, Garbage, Echo, Flood };
    struct TSettings {
        TMode mode = Pass;
        int n = 1;       // the first answer (for Echo: request) disturbed, from 1
        int delayMs = 0; // Delay only
    };

    TLinePeer();
    ~TLinePeer();
    TLinePeer(const TLinePeer &) = delete;
    TLinePeer &operator=(const TLinePeer &) = delete;

    // Opens the sensor's device, links the peer's line as COM comNo and
    // starts passing bytes; false with Error() when it cannot.
    bool Start(const QString &sensorDevice, int comNo, const TSettings &settings);
    void Stop();
    const QString &Error() const { return error_; }

    // Answers of the sensor the peer has seen so far.
    int Answers() const { return answers_; }

private:
    void Run();

    TPtyPair program_;
    int sensor_ = -1;
    int wake_[2] = {-1, -1};
    TSettings settings_;
    QString error_;
    std::atomic<int> answers_{0};
    std::thread thread_;
};
