#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class SimDevice;

// The protocols the sensor speaks on its serial line besides Modbus RTU,
// chosen by its protocol register (0x2003): 2 the ADAM ASCII protocol (with
// a checksum when bit 6 of the data format in 0x2004 is set), 4 Arion, 6 the
// Poseidon bus. Each takes the bytes coming in and gives the replies to send.
class SimLineProtocol {
public:
    // Protocol register values.
    static constexpr quint16 Modbus = 0;
    static constexpr quint16 Adam = 2;
    static constexpr quint16 Arion = 4;
    static constexpr quint16 Poseidon = 6;

    explicit SimLineProtocol(SimDevice &device) : m_device(device) {}
    virtual ~SimLineProtocol() = default;

    virtual QString name() const = 0;
    // Bytes from the line; the replies to them, in order.
    virtual QList<QByteArray> feed(const QByteArray &bytes) = 0;

    // The protocol the sensor's memory selects; null for Modbus.
    static std::unique_ptr<SimLineProtocol> Make(SimDevice &device);
    static quint16 Selected(const SimDevice &device);

protected:
    // Counts a request, logs it and says whether the faults let it be
    // answered (the reply's faults are read from the device then).
    bool answers(const QByteArray &request);
    void logAnswer(const QByteArray &request, const QString &answer);

    SimDevice &m_device;
};

// The pressure the sensor measures in hPa, whatever unit its Modbus
// registers report in.
double PressureHpa(SimDevice &device);
