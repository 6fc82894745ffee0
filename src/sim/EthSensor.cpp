/*
 * Simulates one Ethernet sensor module on a single address. `start` binds the configuration,
 * second-source and SNMP UDP sockets, the broadcast listener, telnet, TFTP and Modbus TCP, in that
 * order, stopping at the first failure. Configuration datagrams go through `EthModule::handle`,
 * and the module's replies leave after their own delays. Changed records are written to the state
 * file. A reboot raises `m_down`, which makes UDP and SNMP drop requests, and tears down Modbus;
 * after `downMs` it restarts Modbus from the records as they stand then. Modbus is served from the
 * transmitter core when there is one, otherwise from five channel values that the `channel`
 * control command sets.
 */
#include "EthSensor.h"

#include "ModbusSlave.h"
#include "SimDevice.h"
#include "SimLog.h"
#include "SimStateFile.h"
#include "SnmpAgent.h"
#include "TcpFrontEnd.h"
#include "TftpLoader.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <cmath>

namespace {

// Five channels of six registers each make 30 holding registers. Only the first register of each
// block carries a value.
constexpr int ChannelCount = 5;
constexpr int RegistersPerChannel = 6;
constexpr int ChannelRegisterCount = ChannelCount * RegistersPerChannel;
constexpr quint8 IllegalFunction = 1;
constexpr quint8 IllegalAddress = 2;
// What a NaN reading reports in place of tenths.
constexpr qint32 FailedReadingTenths = -10000;
const QString LoopbackBroadcast = QStringLiteral("127.255.255.255");
const QString DefaultCommunity = QStringLiteral("public");
// `%1` takes the channel number, 1 to 5. The core template below takes the value number, 1 to 4.
const QString ChannelOid = QStringLiteral("1.3.6.1.4.1.51515.1.5.2.%1.3.0");
const QString CoreOid = QStringLiteral("1.3.6.1.4.1.51515.1.2.3.%1.0");
// The core's live registers behind the SNMP values 1..4.
constexpr quint16 CoreValueReferences[] = {0x0009, 0x000B, 0x000D, 0x000F};

// Timestamp that starts each log line.
QString Now() { return QDateTime::currentDateTime().toString(Qt::ISODateWithMs); }

qint32 Tenths(double value)
{
    // Rounds to tenths, so 21.54 becomes `lround(215.4)`, which is 215. A NaN reading becomes
    // `FailedReadingTenths`.
    return std::isnan(value) ? FailedReadingTenths : static_cast<qint32>(std::lround(value * 10.0));
}

// `Ok()` answers "ok", and `Ok("5")` answers "ok 5".
QString Ok(const QString &text = {}) { return text.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + text; }

QString Error(const QString &text) { return QStringLiteral("error ") + text; }

std::optional<int> Number(const QString &text, int low, int high)
{
    bool ok = false;
    // Base 0 follows C prefixes, so "0x80" reads as 128. Text that does not parse, or that falls
    // outside [low, high], gives an empty optional.
    const int n = text.toInt(&ok, 0);
    return ok && n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

} // namespace

EthSensor::EthSensor(const EthProfile &profile, const EthRecords &factory, SimDevice *core, const Options &options,
                     QObject *parent)
    : SimFrontEnd(parent), m_module(profile, factory), m_core(core), m_options(options), m_channels(profile.channels)
{
    // Pads the profile's channels with zeros (or cuts them) to exactly five, since
    // `channelRegisters` and `snmpValue` index up to `ChannelCount - 1`.
    m_channels.resize(ChannelCount, 0.0);
}

// `vanish` returns at once if it has already run, so an earlier explicit call makes this one
// harmless.
EthSensor::~EthSensor() { vanish(); }

QHostAddress EthSensor::ServableAddress(const QString &host)
{
    const QHostAddress address(host);
    // Text that is not an address, or an IPv6 address, gives a null result.
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return {};
    // Loopback addresses are always accepted; any other IPv4 address only when
    // `TcpFrontEnd::InPrivateNetwork()` holds.
    return address.isLoopback() || TcpFrontEnd::InPrivateNetwork() ? address : QHostAddress();
}

bool EthSensor::start(QString *error)
{
    // `error` must not be null, because every failure path writes through it.
    m_address = ServableAddress(m_options.host);
    if (m_address.isNull()) {
        *error = QStringLiteral("%1 is not an address of 127.0.0.0/8; the virtual module lives on loopback only "
                                "(or in a network namespace of its own)")
                     .arg(m_options.host);
        return false;
    }
    m_udp = new QUdpSocket(this);
    // Bound to port 0, so the system picks a free port. Replies marked foreign leave from it, not
    // from the configuration port.
    m_foreign = new QUdpSocket(this);
    m_snmp = new QUdpSocket(this);
    const auto bind = [&](QUdpSocket *socket, quint16 port, const char *what) {
        if (socket->bind(m_address, port))
            return true;
        *error = QStringLiteral("cannot bind the %1 port %2:%3: %4")
                     .arg(QLatin1String(what), m_options.host)
                     .arg(port)
                     .arg(socket->errorString());
        return false;
    };
    // The short-circuit stops at the first failed bind, and the error names that socket. Sockets
    // not yet bound stay owned by this object and unbound.
    if (!bind(m_udp, m_options.udpPort, "configuration") || !bind(m_foreign, 0, "second") ||
        !bind(m_snmp, m_options.snmpPort, "SNMP"))
        return false;
    connect(m_udp, &QUdpSocket::readyRead, this, [this] { readConfiguration(m_udp); });
    // Must follow the bind of `m_udp`: the broadcast socket takes `m_udp`'s actual port, which
    // differs from `udpPort` when that is 0.
    listenToBroadcasts();
    connect(m_snmp, &QUdpSocket::readyRead, this, &EthSensor::readSnmp);
    m_telnet = std::make_unique<EthTelnet>(m_module);
    m_telnet->setMode(m_options.telnetMode);
    m_telnet->log = [this](const QString &line) { log(Now() + QLatin1Char(' ') + line); };
    m_telnet->stored = [this] {
        saveState();
        // Leaving the setup mode with the parameters stored restarts the
        // module.
        QTimer::singleShot(0, this, [this] { reboot(); });
    };
    if (!m_telnet->listen(m_address, m_options.telnetPort, error))
        return false;
    // Modbus starts only if TFTP started or was skipped.
    return startTftp(error) && startModbus(error);
}

bool EthSensor::startTftp(QString *error)
{
    m_tftp = new TftpLoader(m_module.faults(), this);
    // Reports the module as not listening during a reboot's down time.
    m_tftp->Listening = [this] { return !m_down; };
    m_tftp->Log = [this](const QString &line) { log(line); };
    connect(m_tftp, &TftpLoader::received, this, &EthSensor::fileArrived);
    QString problem;
    if (m_tftp->start(m_address, m_options.tftpPort.value_or(TftpPort), &problem))
        return true;
    // Port 69 is privileged: without it the sensor serves the rest.
    if (m_options.tftpPort) {
        *error = problem;
        return false;
    }
    log(QStringLiteral("%1 TFTP not served: %2").arg(Now(), problem));
    delete m_tftp;
    m_tftp = nullptr;
    return true;
}

void EthSensor::fileArrived(const QString &name, const QByteArray &image)
{
    // Every transfer is kept, and a later file of the same name replaces the earlier one. The
    // `file` control command reads them back.
    m_files.insert(name, image);
    if (!TftpSession::IsFirmwareName(name))
        return;
    // The loader flashes an image only when its header names the transfer
    // and a release; the module then starts the new firmware.
    const std::optional<QString> release = TftpSession::FirmwareRelease(image);
    // Flashes only when the header names this very transfer and carries a release. For example, an
    // image sent as "a.bin" whose header says "b.bin" is kept but not flashed.
    if (TftpSession::FirmwareTransferName(image) != name || !release) {
        log(QStringLiteral("%1 firmware %2 not flashed: its header names %3, release %4")
                .arg(Now(), name, TftpSession::FirmwareTransferName(image), release.value_or(QStringLiteral("none"))));
        return;
    }
    // The new release goes into the "firmware" field and is saved before the reboot.
    m_module.records().set(QStringLiteral("firmware"), *release);
    saveState();
    log(QStringLiteral("%1 firmware %2 flashed release=%3").arg(Now(), name, *release));
    reboot();
}

quint16 EthSensor::modbusPortOfRecords() const
{
    const std::optional<QString> port = m_module.records().get(QStringLiteral("modbus.port"));
    // An item that does not parse as a number reads as port 0. A release without the item gets
    // `ModbusPortWithoutItem`.
    return port ? static_cast<quint16>(port->toUInt()) : ModbusPortWithoutItem;
}

bool EthSensor::startModbus(QString *error)
{
    // The old server is dropped first, so its port is free to bind again.
    m_modbus.reset();
    // A missing "modbus.enabled" field counts as "1". Any other text switches Modbus off and
    // clears `m_modbusBound`.
    if (m_module.records().get(QStringLiteral("modbus.enabled")).value_or(QStringLiteral("1")) != QLatin1String("1")) {
        m_modbusBound = 0;
        return true;
    }
    // A free port picked at the start stays the module's across reboots.
    quint16 port = m_options.modbusPort.value_or(modbusPortOfRecords());
    if (m_options.modbusPort == quint16(0) && m_modbusBound)
        port = m_modbusBound;
    if (m_core)
        m_modbus = std::make_unique<TcpFrontEnd>(*m_core, m_options.host, port);
    else
        m_modbus = std::make_unique<TcpFrontEnd>(
            [this](const QByteArray &pdu, quint8 unit) { return channelRegisters(pdu, unit); }, m_options.host, port);
    if (!m_modbus->start(error)) {
        // On failure `m_modbus` is cleared, so the ready and state lines show 0. `m_modbusBound`
        // keeps its previous value.
        m_modbus.reset();
        return false;
    }
    m_modbusBound = m_modbus->port();
    // A port given on the command line is the module's port: the records
    // name it, so that a program reading them finds the server.
    if (m_options.modbusPort && m_module.records().has(QStringLiteral("modbus.port")))
        m_module.records().set(QStringLiteral("modbus.port"), QString::number(m_modbusBound));
    return true;
}

QString EthSensor::readyLine() const
{
    // Dereferences `m_udp` and `m_snmp`, so it is only valid after a successful `start`.
    return QStringLiteral("READY ethernet %1 udp=%2 modbus=%3 snmp=%4 tftp=%5")
        .arg(m_address.toString())
        .arg(m_udp->localPort())
        .arg(m_modbus ? m_modbus->port() : 0)
        .arg(m_snmp->localPort())
        .arg(m_tftp ? m_tftp->port() : 0);
}

void EthSensor::vanish()
{
    if (m_vanished)
        return;
    m_vanished = true;
    m_modbus.reset();
    if (m_tftp)
        m_tftp->close();
    m_telnet.reset();
    // Sockets are closed, not deleted. Replies still queued in `send` see a socket that is no
    // longer bound and skip it.
    for (QUdpSocket *socket : {m_udp, m_broadcast, m_foreign, m_snmp}) {
        if (socket)
            socket->close();
    }
}

// The module hears broadcasts too (discovery, IP-SETUP). On loopback every
// sensor shares the broadcast address of 127.0.0.0/8 on its configuration
// port, so several sensors answer one broadcast as modules on one wire do;
// the answers go out from the sensor's own address. Elsewhere (inside a
// namespace of its own) it hears the limited broadcast, as a module does.
void EthSensor::listenToBroadcasts()
{
    m_broadcast = new QUdpSocket(this);
    const QHostAddress broadcast =
        m_address.isLoopback() ? QHostAddress(LoopbackBroadcast) : QHostAddress(QHostAddress::Broadcast);
    // `ShareAddress` lets several sensors bind the same broadcast address and port at once.
    if (!m_broadcast->bind(broadcast, m_udp->localPort(), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        log(QStringLiteral("%1 broadcasts not heard: %2").arg(Now(), m_broadcast->errorString()));
        // A failed bind only logs, and the sensor runs on without broadcasts.
        return;
    }
    connect(m_broadcast, &QUdpSocket::readyRead, this, [this] { readConfiguration(m_broadcast); });
}

void EthSensor::readConfiguration(QUdpSocket *socket)
{
    // Drains every pending datagram on each `readyRead` signal.
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket->receiveDatagram();
        // Counts datagrams dropped while down as well.
        ++m_datagrams;
        const QString from = QStringLiteral("from=%1:%2").arg(d.senderAddress().toString()).arg(d.senderPort());
        const QString head = QString::fromLatin1(d.data().left(4).toHex().toUpper());
        if (m_down) {
            log(QStringLiteral("%1 udp %2 head=%3 bytes=%4 answer=down").arg(Now(), from, head).arg(d.data().size()));
            continue;
        }
        const EthModule::Outcome outcome = m_module.handle(d.data());
        log(QStringLiteral("%1 udp %2 head=%3 bytes=%4 op=%5 answer=%6%7")
                .arg(Now(), from, head)
                .arg(d.data().size())
                .arg(outcome.operation, outcome.answer,
                     outcome.detail.isEmpty() ? QString() : QLatin1Char(' ') + outcome.detail));
        // Answers the sender's address and port. Saving and rebooting follow only after the
        // replies are queued.
        send(outcome, d.senderAddress(), static_cast<quint16>(d.senderPort()));
        if (outcome.recordsChanged)
            saveState();
        if (outcome.reboot)
            reboot();
    }
}

void EthSensor::send(const EthModule::Outcome &outcome, const QHostAddress &to, quint16 port)
{
    // A foreign outcome makes the answers come from the second socket's port instead of the port
    // that was asked.
    QUdpSocket *socket = outcome.foreign ? m_foreign : m_udp;
    for (const EthModule::Datagram &reply : outcome.replies) {
        // Each reply has its own timer counted from now, so the order on the wire follows
        // `delayMs`. The guard becomes null if the socket is destroyed, and the state check skips
        // sockets that `vanish` closed.
        const QPointer<QUdpSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, this, [guard, reply, to, port] {
            if (guard && guard->state() == QAbstractSocket::BoundState)
                guard->writeDatagram(reply.bytes, to, port);
        });
    }
}

void EthSensor::reboot()
{
    // While down, UDP and SNMP requests are logged and dropped, and the TFTP hook reports not
    // listening. Telnet is left running.
    m_down = true;
    m_modbus.reset();
    log(QStringLiteral("%1 module reboot down=%2ms").arg(Now()).arg(m_options.downMs));
    QTimer::singleShot(m_options.downMs, this, [this] {
        // Stops a reboot that was pending when the sensor vanished from reopening Modbus.
        if (m_vanished)
            return;
        m_down = false;
        QString error;
        // Rereads the records, so a changed "modbus.port" or "modbus.enabled" takes effect here.
        if (!startModbus(&error))
            log(QStringLiteral("%1 module up, Modbus not served: %2").arg(Now(), error));
        else
            log(QStringLiteral("%1 module up modbus=%2").arg(Now()).arg(m_modbusBound));
    });
}

SimDevice::Reply EthSensor::channelRegisters(const QByteArray &pdu, quint8 unit)
{
    ModbusSlave::Transaction t = ModbusSlave::Describe(pdu);
    SimDevice::Reply reply;
    if (t.function != ModbusSlave::ReadHoldingRegisters) {
        t.exception = IllegalFunction;
    } else if (t.count < 1 || t.count > ModbusSlave::MaxReadCount || t.address + t.count > ChannelRegisterCount) {
        t.exception = IllegalAddress;
    }
    if (t.exception) {
        reply.pdu = ModbusSlave::ExceptionReply(t.function, t.exception);
    } else {
        // A read reply is the function byte, then a byte count of 2 × count, then each register
        // big-endian.
        reply.pdu = QByteArray(1, static_cast<char>(t.function)) + static_cast<char>(2 * t.count);
        for (int r = t.address; r < t.address + t.count; ++r) {
            const quint16 v =
                r % RegistersPerChannel ? 0 : static_cast<quint16>(Tenths(m_channels[r / RegistersPerChannel]));
            t.values.append(v);
            reply.pdu.append(static_cast<char>(v >> 8)).append(static_cast<char>(v & 0xFF));
        }
    }
    const QString answer = t.exception ? QStringLiteral("exception-%1").arg(t.exception) : QStringLiteral("ok");
    // Writes the structured transaction line straight to the log, without a timestamp prefix.
    if (m_log)
        m_log->write(SimLog::Line(QStringLiteral("tcp"), unit, t, answer));
    return reply;
}

void EthSensor::readSnmp()
{
    while (m_snmp->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_snmp->receiveDatagram();
        const QString from = QStringLiteral("from=%1:%2").arg(d.senderAddress().toString()).arg(d.senderPort());
        if (m_down) {
            log(QStringLiteral("%1 snmp %2 answer=down").arg(Now(), from));
            continue;
        }
        const QString community =
            m_module.records().get(QStringLiteral("snmp.read-community")).value_or(DefaultCommunity);
        const SnmpAgent::Result r = SnmpAgent::Answer(d.data(), community.isEmpty() ? DefaultCommunity : community,
                                                      [this](const QString &oid) { return snmpValue(oid); });
        log(QStringLiteral("%1 snmp %2 community=%3 oid=%4 answer=%5")
                .arg(Now(), from, r.community, r.oids.isEmpty() ? QStringLiteral("-") : r.oids.join(QLatin1Char(',')),
                     r.answer));
        // An empty reply, or the silence fault, sends nothing back.
        if (!r.reply.isEmpty() && !m_module.faults().silence)
            m_snmp->writeDatagram(r.reply, d.senderAddress(), static_cast<quint16>(d.senderPort()));
    }
}

std::optional<qint32> EthSensor::snmpValue(const QString &oid)
{
    for (int n = 1; n <= ChannelCount; ++n) {
        // A family-2 sensor answers only channel OIDs and a family-1 sensor only core OIDs 1 to 4.
        // Every other OID gives an empty optional.
        if (!m_core && oid == ChannelOid.arg(n))
            return Tenths(m_channels[n - 1]);
        if (m_core && n <= 4 && oid == CoreOid.arg(n)) {
            // Refreshes the core so that the memory read below is current.
            m_core->refresh();
            const double value = m_core->memory().floatAt(CoreValueReferences[n - 1]);
            // CO2 goes out in whole ppm, everything else in tenths.
            const bool co2 = n == 4 && m_core->profile().fourthChannel() == LiveValues::FourthChannel::Co2;
            // A CO2 reading of 415.6 goes out as 416. A NaN CO2 reading falls through to `Tenths`
            // and reports `FailedReadingTenths`.
            return co2 && !std::isnan(value) ? static_cast<qint32>(std::lround(value)) : Tenths(value);
        }
    }
    return std::nullopt;
}

bool EthSensor::loadState(QString *error)
{
    // Without a state path there is nothing to load, and the factory records stay.
    if (m_options.statePath.isEmpty())
        return true;
    std::optional<QString> hex;
    if (!SimStateFile::LoadText(m_options.statePath, m_module.profile().name, QStringLiteral("records"), hex, error))
        return false;
    // An empty optional means no saved records, so the factory records stay. Saved text that is
    // not a valid image fails the load.
    if (hex && !m_module.records().setImageHex(*hex)) {
        *error = QStringLiteral("the state %1 has no valid records").arg(m_options.statePath);
        return false;
    }
    // The module answers on the address it was started on.
    m_module.records().set(QStringLiteral("ip"), m_options.host);
    return true;
}

void EthSensor::saveState()
{
    QString error;
    // Save failures are only logged; the caller is not told.
    if (!m_options.statePath.isEmpty() &&
        !SimStateFile::SaveText(m_options.statePath, m_module.profile().name, QStringLiteral("records"),
                                m_module.records().imageHex(), &error))
        log(QStringLiteral("%1 state not saved: %2").arg(Now(), error));
}

void EthSensor::log(const QString &line)
{
    // Logging does nothing until `setLog` supplies a log.
    if (m_log)
        m_log->write(line);
}

QString EthSensor::stateText() const
{
    const QString core = m_core ? QStringLiteral(" core: ") + m_core->stateText() : QString();
    // Usable before `start`: missing sockets and servers report port 0.
    return QStringLiteral("profile=%1 host=%2 release=%3 udp=%4 modbus=%5 snmp=%6 telnet=%7 down=%8 datagrams=%9 "
                          "faults=%10%11")
        .arg(m_module.profile().name, m_address.toString(), m_module.records().layout().release)
        .arg(m_udp ? m_udp->localPort() : 0)
        .arg(m_modbus ? m_modbus->port() : 0)
        .arg(m_snmp ? m_snmp->localPort() : 0)
        .arg(m_telnet ? m_telnet->port() : 0)
        .arg(m_down ? 1 : 0)
        .arg(m_datagrams)
        .arg(m_module.faults().describe(), core);
}

QString EthSensor::setField(const QStringList &words)
{
    const QString key = words.value(1);
    // "field KEY" reads a field, and "field KEY V..." writes one. Words after the key are joined
    // with spaces, so "field name Room 4" stores "Room 4".
    if (words.size() == 2) {
        const std::optional<QString> value = m_module.records().get(key);
        return value
                   ? Ok(*value)
                   : Error(QStringLiteral("release %1 keeps no \"%2\"").arg(m_module.records().layout().release, key));
    }
    const QString problem = m_module.records().set(key, words.mid(2).join(QLatin1Char(' ')));
    if (!problem.isEmpty())
        return Error(problem);
    // Saves only after a successful set.
    saveState();
    return Ok();
}

std::optional<QString> EthSensor::control(const QStringList &words)
{
    // The command word is case-insensitive; arguments are passed on as typed.
    const QString command = words.value(0).toLower();
    if (command == QLatin1String("fault") && words.size() >= 2) {
        const QString problem = m_module.faults().set(words[1], words.value(2));
        return problem.isEmpty() ? Ok(m_module.faults().describe()) : Error(problem);
    }
    if (command == QLatin1String("modbus-fault") && words.size() >= 2) {
        if (!m_core)
            return Error(QStringLiteral("a family-2 sensor has no transmitter core"));
        const QString problem = m_core->setFault(words[1], words.value(2));
        return problem.isEmpty() ? Ok(m_core->faults().describe()) : Error(problem);
    }
    if (command == QLatin1String("status")) {
        const std::optional<int> code = Number(words.value(1), 0, 0xFF);
        QList<quint8> statuses;
        // "status 0x52 0x80,0" gives code 0x52 and statuses [0x80, 0]. A bad status byte, a bad
        // code or extra words are rejected.
        for (const QString &s : words.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::optional<int> status = Number(s, 0, 0xFF);
            if (!status)
                return Error(QStringLiteral("status CODE S1[,S2...] (bytes, e.g. 0x52 0x80,0)"));
            statuses.append(static_cast<quint8>(*status));
        }
        if (!code || words.size() != 3)
            return Error(QStringLiteral("status CODE S1[,S2...] (bytes, e.g. 0x52 0x80,0)"));
        m_module.setStatuses(static_cast<quint8>(*code), statuses);
        return Ok();
    }
    if (command == QLatin1String("progress")) {
        // The progress time is accepted from 0 to 60000 ms.
        const std::optional<int> ms = Number(words.value(1), 0, 60000);
        if (!ms)
            return Error(QStringLiteral("progress MS"));
        m_module.setProgressMs(*ms);
        return Ok();
    }
    if (command == QLatin1String("channel")) {
        const std::optional<int> n = Number(words.value(1), 1, ChannelCount);
        bool ok = false;
        const double value = words.value(2).toDouble(&ok);
        // Only a family-2 sensor has settable channels.
        if (!n || !ok || m_core)
            return Error(QStringLiteral("channel 1..5 VALUE (family-2 sensors)"));
        m_channels[*n - 1] = value;
        return Ok();
    }
    if (command == QLatin1String("telnet-mode")) {
        const std::optional<EthTelnet::Mode> mode = EthTelnet::ModeNamed(words.value(1));
        if (!mode || !m_telnet)
            return Error(QStringLiteral("telnet-mode normal|bytes|coalesced|junk"));
        m_telnet->setMode(*mode);
        return Ok();
    }
    if (command == QLatin1String("probe"))
        return probeControl(words);
    if (command == QLatin1String("field") && words.size() >= 2)
        return setField(words);
    if (command == QLatin1String("record")) {
        const std::optional<int> n = Number(words.value(1), 0, EthLayouts::RecordCount - 1);
        // Returns the whole record as uppercase hex; indexes run from 0 to `RecordCount - 1`.
        return n ? Ok(QString::fromLatin1(m_module.records().record(*n).toHex().toUpper()))
                 : Error(QStringLiteral("record 0..7"));
    }
    if (command == QLatin1String("file") && words.size() == 2) {
        if (!m_files.contains(words[1]))
            return Error(QStringLiteral("no file %1 arrived").arg(words[1]));
        const QByteArray image = m_files.value(words[1]);
        // Answers with the size and the MD5 hex of the file that arrived.
        return Ok(QStringLiteral("%1 %2")
                      .arg(image.size())
                      .arg(QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex())));
    }
    if (command == QLatin1String("reboot")) {
        reboot();
        return Ok();
    }
    if (command == QLatin1String("state"))
        return Ok(stateText());
    // An empty optional tells the caller the command is not one of this sensor's.
    return std::nullopt;
}

// probe [list] | add TYPE:ROM[:STATUS] | remove ROM | clear | status ROM S |
// record ROM [HEX]
QString EthSensor::probeControl(const QStringList &words)
{
    EthProbes &bus = m_module.probes();
    const QString what = words.value(1).toLower();
    if (what.isEmpty() || what == QLatin1String("list")) {
        QStringList listed;
        // Each probe is listed as TYPE:ROM:STATUS with the ROM in uppercase hex, separated by
        // spaces.
        for (const EthProbes::Probe &p : bus.probes())
            listed << QStringLiteral("%1:%2:%3")
                          .arg(p.type)
                          .arg(QString::fromLatin1(p.rom.toHex().toUpper()))
                          .arg(p.status);
        return Ok(listed.join(QLatin1Char(' ')));
    }
    if (what == QLatin1String("clear")) {
        bus.clear();
        return Ok();
    }
    if (what == QLatin1String("add")) {
        QString problem;
        const std::optional<EthProbes::Probe> probe = EthProbes::ParseSpec(words.value(2), &problem);
        if (!probe)
            return Error(problem);
        bus.add(*probe);
        return Ok();
    }
    // Every later subcommand needs a probe with that ROM on the bus. An unknown subcommand with a
    // missing ROM gets the "no probe" error rather than the usage text.
    const std::optional<QByteArray> rom = EthProbes::ParseRom(words.value(2));
    EthProbes::Probe *probe = rom ? bus.find(*rom) : nullptr;
    if (probe == nullptr)
        return Error(QStringLiteral("no probe %1 on the bus").arg(words.value(2)));
    if (what == QLatin1String("remove")) {
        bus.remove(*rom);
        return Ok();
    }
    if (what == QLatin1String("status")) {
        // Probe status is accepted from 0 to 8.
        const std::optional<int> status = Number(words.value(3), 0, 8);
        if (!status)
            return Error(QStringLiteral("probe status ROM 0..8"));
        probe->status = static_cast<quint8>(*status);
        return Ok();
    }
    if (what == QLatin1String("record")) {
        if (words.size() == 3)
            return Ok(QString::fromLatin1(probe->record.toHex().toUpper()));
        // The hex must decode to exactly `EthProbes::RecordBytes` bytes.
        const QByteArray record = QByteArray::fromHex(words.value(3).toLatin1());
        if (record.size() != EthProbes::RecordBytes)
            return Error(QStringLiteral("probe record ROM HEX (30 bytes)"));
        probe->record = record;
        return Ok();
    }
    return Error(QStringLiteral("probe [list|add TYPE:ROM[:STATUS]|remove ROM|clear|status ROM S|record ROM [HEX]]"));
}
