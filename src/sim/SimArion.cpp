/*
 * Speaks a binary frame protocol. A frame opens with 0xC0 plus the address, carries a type byte
 * and 7-bit data, and closes with a 7-bit checksum and the stop byte 0x80. feed scans the bytes
 * into m_pending, checks the checksum and address, and lets answer map the request type to a reply
 * built by Frame. measurements packs the readings into 14-bit two-byte slots. A request of an
 * unknown type is logged as unknown and gets no reply.
 */
#include "SimArion.h"

#include "SimDevice.h"
#include "SimRegisters.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr quint8 Start = 0xC0;
constexpr quint8 FrameBit = 0x80;
constexpr quint8 Stop = 0x80;
constexpr int MaxFrame = 64;
constexpr int OverRange = 8191;
constexpr int Failed = -8192;
constexpr int PressureOffsetTenths = 3000;
constexpr int MeasurementBytes = 48;
constexpr int VersionMajor = 1;
constexpr int VersionMinor = 0;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

quint8 Sum7(const QByteArray &bytes)
{
    int sum = 0;
    for (const char c : bytes)
        sum += static_cast<quint8>(c);
    // The two's complement of the byte sum, kept to 7 bits so it never looks like a frame byte.
    // Example: C1 22 sums to 0xE3, which gives 0x1D.
    return static_cast<quint8>((0x100 - (sum & 0xFF)) & 0x7F);
}

QByteArray Frame(int address, quint8 type, const QByteArray &data)
{
    QByteArray frame;
    frame.append(static_cast<char>(Start + address));
    frame.append(static_cast<char>(type));
    frame.append(data);
    frame.append(static_cast<char>(Sum7(frame)));
    frame.append(static_cast<char>(Stop));
    return frame;
}

QByteArray Slot(double value, double scale, int offset)
{
    int v = Failed;
    if (!std::isnan(value))
        v = std::clamp(static_cast<int>(std::lround(value * scale)) - offset, Failed + 1, OverRange);
    // The value is split as 14-bit two's complement into two 7-bit bytes, low first. For example,
    // 214 (21.4 ×10) gives 0x56 0x01, -5 gives 0x7B 0x7F, and a failed reading (-8192) gives 0x00
    // 0x40.
    const int u = v & 0x3FFF;
    return Bytes({u & 0x7F, u >> 7});
}

} // namespace

QList<QByteArray> SimArion::feed(const QByteArray &bytes)
{
    QList<QByteArray> replies;
    for (const char c : bytes) {
        const auto b = static_cast<quint8>(c);
        // A frame starts at any byte with the frame bit but the stop byte.
        if ((b & FrameBit) != 0 && b != Stop)
            m_pending.clear();
        // Data bytes and stop bytes seen outside a frame are skipped.
        if (m_pending.isEmpty() && ((b & FrameBit) == 0 || b == Stop))
            continue;
        m_pending.append(c);
        if (m_pending.size() > MaxFrame)
            m_pending.clear();
        if (b != Stop)
            continue;
        const QByteArray frame = m_pending;
        m_pending.clear();
        // The checksum covers everything before itself, that is the start byte, the type and the
        // data.
        if (frame.size() < 4 || Sum7(frame.left(frame.size() - 2)) != static_cast<quint8>(frame[frame.size() - 2])) {
            m_device.logLine(name(), frame, QStringLiteral("bad-checksum"));
            continue;
        }
        const int own = m_device.memory().word(SimRegisters::Address) & 0xFF;
        // Any start byte below 0xC0 yields a negative address here and is logged as not-addressed.
        if (static_cast<quint8>(frame[0]) - Start != own) {
            m_device.logLine(name(), frame, QStringLiteral("not-addressed"));
            continue;
        }
        if (!answers(frame))
            continue;
        QByteArray reply = answer(frame);
        logAnswer(frame, reply.isEmpty() ? QStringLiteral("unknown") : QStringLiteral("ok"));
        if (reply.isEmpty())
            continue;
        if (m_device.faults().corrupt)
            reply[1] = static_cast<char>(reply[1] ^ 0x01);
        if (m_device.faults().badCrc)
            reply[reply.size() - 2] = static_cast<char>(reply[reply.size() - 2] ^ 0x01);
        replies.append(reply);
    }
    return replies;
}

QByteArray SimArion::answer(const QByteArray &frame)
{
    const int own = static_cast<quint8>(frame[0]) - Start;
    const SimProfile &p = m_device.profile();
    switch (static_cast<quint8>(frame[1])) {
    case 0x22: return Frame(own, 0x23, QByteArray(3, '\0'));
    case 0x24: return Frame(own, 0x20, {});
    // Firmware as low byte then high byte, followed by the minor and major version.
    case 0x26: return Frame(own, 0x27, Bytes({p.firmware & 0xFF, p.firmware >> 8, VersionMinor, VersionMajor}));
    case 0x28: return Frame(own, 0x29, p.name.toLatin1().left(8).leftJustified(8, '\0'));
    case 0x30:
        if (frame.size() > 2 && static_cast<quint8>(frame[2]) == 0x56)
            return Frame(own, 0x56, measurements());
        return {};
    default: return {};
    }
}

QByteArray SimArion::measurements()
{
    const LiveValues::Readings r = m_device.readings();
    const bool co2 = m_device.profile().fourthChannel() == LiveValues::FourthChannel::Co2;
    // Temperature, humidity and the computed value go in tenths. CO2 goes as is, and pressure in
    // tenths of hPa minus 3000, so 1013.2 hPa is sent as 7132.
    QByteArray data = Slot(r.temperature, 10, 0) + Slot(r.humidity, 10, 0) + Slot(r.computed, 10, 0) +
                      (co2 ? Slot(r.fourth, 1, 0) : Slot(PressureHpa(m_device), 10, PressureOffsetTenths));
    // The four slots fill 8 bytes, and zeros pad the payload to 48.
    return data.leftJustified(MeasurementBytes, '\0');
}
