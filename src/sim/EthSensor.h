#pragma once

#include "EthModule.h"
#include "EthTelnet.h"
#include "SimDevice.h"
#include "SimFrontEnd.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

class QUdpSocket;
class SimLog;
class TcpFrontEnd;
class TftpLoader;

// An Ethernet sensor on one loopback address: the module's configuration
// port (UDP), its setup menu on the telnet port (TCP 9999), the measured
// values over Modbus TCP and over SNMP. A family-1
// sensor serves its transmitter core's memory (the SimDevice) over Modbus
// TCP; a family-2 sensor serves its channel values in holding registers
// 40001 + 6 (n - 1), value x 10.
//
// Modbus listens on the port of the records' "modbus.port" (501 when the
// release keeps none) unless one is given, which the records then name; and
// not at all while the records switch Modbus off. A reboot silences every
// port for the down time; Modbus comes back on the port the records then
// name.
//
// The module's TFTP loader takes web pages (kept by name) and firmware: a
// firmware image whose header names the transfer it came under and carries
// a release text makes the module restart and come back with that release
// in record 4.
class EthSensor : public SimFrontEnd {
    Q_OBJECT
public:
    static constexpr quint16 ConfigurationPort = 30718;
    static constexpr quint16 SnmpPort = 161;
    static constexpr quint16 TelnetPort = 9999;
    static constexpr quint16 ModbusPortWithoutItem = 501;
    static constexpr int DefaultDownMs = 2000;
    static constexpr quint16 TftpPort = 69;

    struct Options {
        QString host;
        quint16 udpPort = ConfigurationPort;
        std::optional<quint16> modbusPort;
        quint16 snmpPort = SnmpPort;
        // Unset: port 69 when the sensor may bind it, else no TFTP.
        std::optional<quint16> tftpPort;
        quint16 telnetPort = TelnetPort;
        EthTelnet::Mode telnetMode = EthTelnet::Mode::Normal;
        int downMs = DefaultDownMs;
        QString statePath;
    };

    // The core is the transmitter behind a family-1 module, nullptr for
    // family 2.
    EthSensor(const EthProfile &profile, const EthRecords &factory, SimDevice *core, const Options &options,
              QObject *parent = nullptr);
    ~EthSensor() override;

    bool start(QString *error) override;
    QString readyLine() const override;
    void vanish() override;
    bool vanished() const override { return m_vanished; }

    void setLog(SimLog *log) { m_log = log; }
    EthModule &module() { return m_module; }
    // Loads the records kept in the state file, when there is one.
    bool loadState(QString *error);

    // Control commands of an Ethernet sensor; empty when the command is not
    // one of them (see the README).
    std::optional<QString> control(const QStringList &words);

    // The address the sensor may serve on, or a null address: one of
    // 127.0.0.0/8, or any IPv4 address while the sensor runs in a network
    // namespace of its own (see TcpFrontEnd::InPrivateNetwork).
    static QHostAddress ServableAddress(const QString &host);

private:
    void listenToBroadcasts();
    void readConfiguration(QUdpSocket *socket);
    void readSnmp();
    bool startTftp(QString *error);
    void fileArrived(const QString &name, const QByteArray &image);
    void send(const EthModule::Outcome &outcome, const QHostAddress &to, quint16 port);
    void reboot();
    bool startModbus(QString *error);
    quint16 modbusPortOfRecords() const;
    SimDevice::Reply channelRegisters(const QByteArray &pdu, quint8 unit);
    std::optional<qint32> snmpValue(const QString &oid);
    void saveState();
    void log(const QString &line);
    QString stateText() const;
    QString setField(const QStringList &words);
    QString probeControl(const QStringList &words);

    EthModule m_module;
    SimDevice *m_core;
    Options m_options;
    QHostAddress m_address;
    QUdpSocket *m_udp = nullptr;
    QUdpSocket *m_broadcast = nullptr;
    QUdpSocket *m_foreign = nullptr;
    QUdpSocket *m_snmp = nullptr;
    TftpLoader *m_tftp = nullptr;
    // What the loader took, by transfer name.
    QMap<QString, QByteArray> m_files;
    std::unique_ptr<TcpFrontEnd> m_modbus;
    std::unique_ptr<EthTelnet> m_telnet;
    quint16 m_modbusBound = 0;
    QList<double> m_channels;
    SimLog *m_log = nullptr;
    bool m_down = false;
    bool m_vanished = false;
    int m_datagrams = 0;
};
