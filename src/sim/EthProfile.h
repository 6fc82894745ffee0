#pragma once

#include "EthProbes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class EthRecords;

// An Ethernet sensor as it leaves the factory: a profile file whose
// "ethernet" object describes the device-server module.
//
//   family       1: a transmitter core behind the module (the file's other
//                keys are those of a serial profile, and the core's memory
//                is served over Modbus TCP); 2: a sensor with measuring
//                channels, whose values are served directly
//   release      the module firmware release whose record layout is used
//   firmware     the release the records report (default: release)
//   typeCode     the model's type code in the records
//   identification  the two identification bytes of the identity reply (hex)
//   mac          the MAC address, six hex pairs joined by "-"
//   commandSet   the command-set ID the module answers to command 0x50
//   fields       {key: value} written into the records at the factory (keys
//                of EthLayouts; "ip" defaults to the --host address)
//   channels     family 2: the measured value of each channel
//   probes       1-Wire probes on the bus: [{"type": 1, "rom": "28 ..",
//                "status": 0, "record": "30 bytes hex"}] (see EthProbes)
struct EthProfile {
    QString name;
    QString summary;
    int family = 0;
    QString release;
    QString firmware;
    int typeCode = 0;
    QByteArray identification;
    QByteArray mac;
    int commandSet = 0;
    QList<QPair<QString, QString>> fields;
    QList<double> channels;
    QList<EthProbes::Probe> probes;

    // The records a new module holds, its address being host; an error text
    // when a field does not fit the layout.
    std::optional<EthRecords> factoryRecords(const QString &host, QString *error) const;
    QString listing() const;

    // Whether a profile file describes an Ethernet sensor.
    static bool IsEthernet(const QJsonObject &o);
    static std::optional<EthProfile> Parse(const QJsonObject &o, QString *error);
};
