#pragma once

#include "transport/uMbusWire.h"
#include "transport/uSerialLine.h"

#include <QString>

// A serial line opened for one Modbus master: the device of a COM port name,
// taken as TSerialLine takes it (locked, exclusive, raw, the state found put
// back at close) and set to the master's settings. The wires frame on its
// descriptor themselves.
class TMbusSerialLine {
public:
    // Returns 0 or an errno value; EBUSY when this line is open already,
    // EWOULDBLOCK when another user holds the port, EINVAL for settings the
    // line cannot take.
    int Open(const QString &portName, const TSerialLineSettings &settings);
    void Close();
    bool IsOpen() const { return line_.IsOpen(); }
    int Descriptor() const { return line_.Descriptor(); }
    const QString &DevicePath() const { return path_; }

    // Before every request: waits for the frame silence of the line's
    // format, throwing away whatever arrives (TSerialLine::AwaitSilence).
    // Returns 0 or an error number of the Modbus library's space: EPROTO
    // when the line carried bytes without a pause for capMs (after lateMs),
    // EIO when the device has gone.
    int PrepareRequest(int lateMs, int capMs);
    // After every transaction: its last byte crossed the line just now.
    void NoteTraffic() { line_.NoteTraffic(); }

private:
    TSerialLine line_;
    QString path_;
    TSerialLineSettings settings_;
};

// The error number a failure on a serial line reports: the device's end of
// input or hang-up is EIO, never a network error; others pass unchanged.
int SerialError(int error);
