#pragma once

#include "SimLineProtocol.h"

// The sensor as an ADAM-4000-style module: "$AA2" (configuration), "$AAF"
// (firmware: date and version as eight hex digits), "$AAM" (the type name),
// "#AA" and "#AAN" (channel 0 temperature, 1 humidity, 2 the computed
// quantity, 3 pressure or CO2) and "%AANNTTCCFF" (new address, baud rate and
// data format). The address is 0x2001 as two ASCII hex digits, the data
// format 0x2004 likewise; with bit 6 of the format every frame carries a
// checksum and a command without a valid one is ignored. Values out of the
// reply's range are sent as the range markers "+9999" and "-0000"; a failed
// measurement as "-0000" ("-9999" for CO2, "-9998" when CO2 is not measured).
class SimAdam : public SimLineProtocol {
public:
    using SimLineProtocol::SimLineProtocol;

    QString name() const override { return QStringLiteral("adam"); }
    QList<QByteArray> feed(const QByteArray &bytes) override;

    // The module's address and data format from the memory.
    int address() const;
    int dataFormat() const;
    bool checksum() const;

private:
    QByteArray answer(const QByteArray &command, int replyAddress);
    QByteArray configuration(int replyAddress) const;
    QByteArray channel(int number);
    QByteArray writeConfiguration(const QByteArray &fields, int replyAddress);

    QByteArray m_pending;
};
