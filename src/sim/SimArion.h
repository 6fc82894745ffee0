#pragma once

#include "SimLineProtocol.h"

// The sensor on an Arion line: binary frames from 0xC0 + address (1..63,
// the low byte of 0x2001) to the stop byte 0x80, with the 7-bit two's
// complement of the byte sum before the stop byte. It answers the ping
// (0x24, reply 0x20), the version (0x26: firmware low and high byte, minor
// and major version), the type name (0x28: eight bytes, zero-filled), the
// measurements (0x30 0x56: four 14-bit slots of 7-bit halves, low first:
// temperature, humidity, computed quantity in tenths, then pressure in
// tenths of hPa less 3000 or CO2 in ppm; 8191 over range, -8192 failed) and
// 0x22 (three zero bytes).
class SimArion : public SimLineProtocol {
public:
    using SimLineProtocol::SimLineProtocol;

    QString name() const override { return QStringLiteral("arion"); }
    QList<QByteArray> feed(const QByteArray &bytes) override;

private:
    QByteArray answer(const QByteArray &frame);
    QByteArray measurements();

    QByteArray m_pending;
};
