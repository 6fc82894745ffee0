#pragma once

#include "PacedWriter.h"
#include "PtyLine.h"
#include "RtuFraming.h"
#include "SimFrontEnd.h"
#include "SimLineProtocol.h"

#include <QTimer>

#include <memory>

class QSocketNotifier;
class SimDevice;

// The sensor's serial line on a pseudo-terminal, reached by the program
// through the link COMn in the ports folder: Modbus RTU, or the ADAM, Arion
// or Poseidon protocol when the sensor's protocol register selects one
// (SimLineProtocol); the choice follows the register from one request to
// the next. With the noise fault random bytes cross the line all the time.
// On Modbus RTU: The sensor answers only its own slave address
// (0x2001; a broadcast is carried out without an answer) and, being
// half-duplex, ignores requests that arrive while it is still answering.
//
// pace: every reply byte leaves after 10 bit times of the sensor's current
// baud rate (0x2002), and the reply starts after the silence that ends a
// frame (3.5 character times, 1.75 ms above 19200 bit/s) once the request
// has crossed the line, so benchmarks see real wire time.
// Every request's log line tells the silence before it since the last
// frame on the line ("gap=4.01ms"), marked "early" when it was shorter than
// the silence that ends a frame: on a real bus the two frames would merge.
// strictBaud: a request is ignored when the line is set to another speed
// than the sensor's (more than 2 % off), as on a real line at the wrong rate;
// so are the bytes of the ADAM, Arion and Poseidon protocols.
class RtuFrontEnd : public SimFrontEnd {
    Q_OBJECT
public:
    struct Options {
        int comNumber = 0;
        bool pace = false;
        bool strictBaud = false;
    };

    RtuFrontEnd(SimDevice &device, const Options &options, QObject *parent = nullptr);
    ~RtuFrontEnd() override;

    bool start(QString *error) override;
    QString readyLine() const override;
    void vanish() override;
    bool vanished() const override { return !m_line.isOpen(); }
    QString devicePath() const { return m_line.slavePath(); }

private:
    void readAvailable();
    void handleFrame(const RtuFraming::Frame &frame, qint64 arrivedNs);
    // Why the sensor does not take the frame, empty when it does.
    QString refusal(const RtuFraming::Frame &frame) const;
    // Why nothing is heard at the line's speed (strictBaud), or empty.
    QString wrongBaud(double baud) const;
    void replyFinished();
    // Hands the bytes to the service menu while it is on; false when off.
    bool feedServiceMenu(const QByteArray &bytes, qint64 arrivedNs);
    // Hands the bytes to the protocol the memory selects; false for Modbus.
    bool feedLineProtocol(const QByteArray &bytes, qint64 arrivedNs);
    void sendReply(const QByteArray &bytes, qint64 arrivedNs, int requestBytes, int delayMs, double baud);
    void sendNoise();
    // The log note of a request that arrived at arrivedNs.
    QString gapNote(qint64 arrivedNs) const;
    // Vanishes once the program has read what is already on the line (or
    // after a limit, when nobody reads it).
    void vanishWhenRead();

    SimDevice &m_device;
    Options m_options;
    PtyLine m_line;
    QString m_linkPath;
    QSocketNotifier *m_notifier = nullptr;
    RtuFraming::RequestSplitter m_splitter;
    PacedWriter m_writer;
    QTimer m_quietTimer;
    QTimer m_noiseTimer;
    std::unique_ptr<SimLineProtocol> m_lineProtocol;
    quint16 m_lineProtocolCode = SimLineProtocol::Modbus;
    bool m_vanishAfterReply = false;
    // When the last frame in either direction ended; -1 before the first.
    qint64 m_lastFrameEndNs = -1;
    QTimer m_drainTimer;
    qint64 m_drainStartNs = 0;
    // Since when nothing of the answer has waited unread on the line.
    qint64 m_drainQuietSinceNs = 0;
};
