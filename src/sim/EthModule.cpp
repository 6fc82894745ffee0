/*
 * Turns one request datagram into the module's replies. handle first applies the silence and
 * failure faults, answer then dispatches on the operation byte to identity, record read or write,
 * IP-SETUP or a device command, and spoil damages each reply as the faults ask. m_records starts
 * as a copy of m_factory and is changed by record writes, IP-SETUP and factory defaults. The
 * scripted statuses and the armed factory-defaults flag carry state from one datagram to the next.
 * Every path fills the Outcome's operation and answer for the caller's log.
 */
#include "EthModule.h"

#include "EthCommands.h"

namespace {

constexpr int HeaderBytes = 4;
constexpr int IdentityBytes = 30;
constexpr int IdentificationAt = 8;
constexpr int MacAt = 24;
constexpr quint8 Identity = 0xF6;
constexpr quint8 ReadRecord = 0xE0;
constexpr quint8 WriteRecord = 0xC0;
constexpr quint8 RecordReply = 0xD0;
constexpr quint8 WriteReply = 0xB0;
constexpr quint8 IpSetup = 0xFC;
// 20 bytes are the 4 header bytes, 8 of "IP-SETUP", 2 zero bytes, 2 MAC bytes and 4 address
// octets, so the MAC bytes sit at 14 and the address at 16.
constexpr int IpSetupBytes = 20;
constexpr int IpSetupMacAt = 14;
constexpr int IpSetupAddressAt = 16;
// The read and write codes each span 16 values (E0..EF, C0..CF), but only the first eight name
// records.
constexpr int RecordCodes = 16;

QByteArray Header(quint8 operation) { return QByteArray(3, '\0') + static_cast<char>(operation); }

QString Hex(quint8 code)
{
    return QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Commands whose reply the module makes itself, status included.
bool HasOwnData(quint8 request)
{
    // For these four, commandData already puts the real status into the first data byte, so
    // command() leaves that byte alone.
    return request == EthCommands::ReadSetId || request == EthCommands::ScanProbes ||
           request == EthCommands::ReadProbe || request == EthCommands::WriteProbe;
}

} // namespace

EthModule::EthModule(const EthProfile &profile, const EthRecords &factory)
    : m_profile(profile), m_factory(factory), m_records(factory)
{
    for (const EthProbes::Probe &probe : profile.probes)
        m_probes.add(probe);
}

void EthModule::setStatuses(quint8 request, const QList<quint8> &statuses)
{
    // An empty list drops the script, so statuses() falls back to a single 0 and never returns an
    // empty list.
    if (statuses.isEmpty())
        m_statuses.remove(request);
    else
        m_statuses.insert(request, statuses);
}

void EthModule::restoreFactoryRecords()
{
    // The address is read before the copy and written back after it, so a factory reset keeps the
    // module at the same IP.
    const QString ip = m_records.get(QStringLiteral("ip")).value_or(QString());
    m_records = m_factory;
    m_records.set(QStringLiteral("ip"), ip);
}

EthModule::Outcome EthModule::handle(const QByteArray &datagram)
{
    Outcome out;
    // failAfter counts answered datagrams down and is no longer decremented once it reaches 0, so
    // the module stays silent from then on. With 2, the first two datagrams are answered and every
    // later one is not.
    const bool failed = m_faults.failAfter && *m_faults.failAfter == 0;
    if (m_faults.failAfter && !failed)
        --*m_faults.failAfter;
    if (m_faults.silence || failed) {
        // A silent module takes nothing in either.
        out.operation = QStringLiteral("-");
        out.answer = QStringLiteral("silent");
        return out;
    }
    out.answer = QStringLiteral("ok");
    const QList<QByteArray> replies = answer(datagram, out);
    // The first reply waits delayMs and each further progress reply m_progressMs more: with 0 and
    // 500 they go at 0, 500 and 1000 ms.
    int delay = m_faults.delayMs;
    for (QByteArray reply : replies) {
        spoil(reply, out);
        out.replies.append({reply, delay});
        delay += m_progressMs;
    }
    out.foreign = m_faults.foreign && !out.replies.isEmpty();
    if (out.foreign)
        out.answer += QStringLiteral("+foreign");
    return out;
}

void EthModule::spoil(QByteArray &reply, Outcome &out) const
{
    const QString badLength = QStringLiteral("+bad-length");
    const QString badHeader = QStringLiteral("+bad-header");
    if (m_faults.badLength) {
        reply.append('\0');
        if (!out.answer.contains(badLength))
            out.answer += badLength;
    }
    if (m_faults.badHeader) {
        // Raises the operation byte by one (F7 becomes F8), wrapping at 0xFF. Each reply starts
        // with Header, so byte 3 always exists.
        reply[HeaderBytes - 1] = static_cast<char>(static_cast<quint8>(reply[HeaderBytes - 1]) + 1);
        if (!out.answer.contains(badHeader))
            out.answer += badHeader;
    }
}

QList<QByteArray> EthModule::answer(const QByteArray &d, Outcome &out)
{
    const auto fail = [&out](const char *why) {
        out.answer = QLatin1String(why);
        return QList<QByteArray>{};
    };
    if (d.size() < HeaderBytes) {
        out.operation = QStringLiteral("short");
        return fail("bad-length");
    }
    const auto op = static_cast<quint8>(d[3]);
    out.operation = QStringLiteral("unknown-") + Hex(op);
    if (d[0] != '\0' || d[2] != '\0' || (d[1] != '\0' && d[1] != '\1'))
        return fail("bad-header");
    if (op == Identity) {
        out.operation = QStringLiteral("identity");
        return {identity()};
    }
    if (op == IpSetup)
        return ipSetup(d, out);
    if (op >= ReadRecord && op < ReadRecord + RecordCodes) {
        // E3 gives record 3 and the reply code D3, while E8..EF name no record.
        const int n = op - ReadRecord;
        out.operation = QStringLiteral("read-record-%1").arg(n);
        if (n >= EthLayouts::RecordCount)
            return fail("no-record");
        return {Header(RecordReply + n) + m_records.record(n)};
    }
    if (op >= WriteRecord && op < WriteRecord + RecordCodes) {
        const int n = op - WriteRecord;
        out.operation = QStringLiteral("write-record-%1").arg(n);
        if (n >= EthLayouts::RecordCount)
            return fail("no-record");
        // The record must arrive whole: 124 bytes for record 0 and 130 for the others.
        if (d.size() != HeaderBytes + EthLayouts::SizeOfRecord(n))
            return fail("bad-length");
        out.recordsChanged = d.mid(HeaderBytes) != m_records.record(n);
        m_records.setRecord(n, d.mid(HeaderBytes));
        return {Header(WriteReply + n)};
    }
    return command(op, d.mid(HeaderBytes), out);
}

// 00 00 00 FC "IP-SETUP" 00 00, the last two bytes of the MAC address and
// the new address (0.0.0.0: ask a DHCP server). Every module on the wire
// hears it; only the one whose MAC ends so takes the address. Nothing is
// answered.
QList<QByteArray> EthModule::ipSetup(const QByteArray &d, Outcome &out)
{
    out.operation = QStringLiteral("ip-setup");
    if (d.size() != IpSetupBytes || d.mid(HeaderBytes, 8) != "IP-SETUP") {
        out.answer = QStringLiteral("bad-length");
        return {};
    }
    // Only the last two MAC bytes are compared, and the two bytes after the text are not checked.
    if (d.mid(IpSetupMacAt, 2) != m_profile.mac.right(2)) {
        out.answer = QStringLiteral("other-mac");
        return {};
    }
    const auto octet = [&d](int n) { return QString::number(quint8(d[IpSetupAddressAt + n])); };
    const QString address = QStringList{octet(0), octet(1), octet(2), octet(3)}.join(QLatin1Char('.'));
    out.answer = address == QLatin1String("0.0.0.0") ? QStringLiteral("dhcp") : QStringLiteral("ip=") + address;
    // The address is compared before it is stored, so sending the same address again reports no
    // change.
    out.recordsChanged = m_records.get(QStringLiteral("ip")) != address;
    m_records.set(QStringLiteral("ip"), address);
    return {};
}

QByteArray EthModule::identity() const
{
    // The reply is the header and 26 zeros, with the identification written at 8 and the MAC at
    // 24. replace keeps the length when the sizes match, as with 2 and 6 bytes, which gives 30
    // bytes.
    QByteArray reply = Header(0xF7) + QByteArray(IdentityBytes - HeaderBytes, '\0');
    reply.replace(IdentificationAt, m_profile.identification.size(), m_profile.identification);
    reply.replace(MacAt, m_profile.mac.size(), m_profile.mac);
    return reply;
}

QList<QByteArray> EthModule::command(quint8 request, const QByteArray &parameters, Outcome &out)
{
    out.operation = QStringLiteral("command-") + Hex(request);
    if (request == EthCommands::Reboot) {
        out.operation = QStringLiteral("reboot");
        // The parameters must equal the identification bytes. The caller sees the reboot flag, and
        // no reply goes out either way.
        if (parameters != m_profile.identification)
            out.answer = QStringLiteral("wrong-id");
        out.reboot = parameters == m_profile.identification;
        return {};
    }
    const std::optional<EthCommands::Shape> shape = EthCommands::ShapeOf(m_profile.commandSet, request);
    if (!shape) {
        out.answer = QStringLiteral("not-in-set");
        return {};
    }
    if (parameters.size() != shape->parameterBytes) {
        out.answer = QStringLiteral("bad-length");
        return {};
    }
    // The first command arms the reset, and the arming survives other commands. The second
    // restores the records only when armed and disarms in the same step, so a second command sent
    // alone leaves the records alone.
    if (request == EthCommands::DefaultsFirst)
        m_defaultsArmed = true;
    if (request == EthCommands::DefaultsSecond && std::exchange(m_defaultsArmed, false)) {
        restoreFactoryRecords();
        out.recordsChanged = true;
    }
    QList<quint8> statuses = this->statuses(request);
    // A command that may not report progress answers only its final status. mid keeps the last
    // element, which always exists because statuses() is never empty.
    if (!EthCommands::MayReportProgress(request))
        statuses = statuses.mid(statuses.size() - 1);
    const QByteArray data = commandData(request, shape->replyBytes, parameters, statuses.last(), out);
    QList<QByteArray> replies;
    for (quint8 status : statuses) {
        QByteArray reply = Header(request + 1) + data;
        // Other commands get the scripted status written over their first data byte. A command
        // with no reply bytes answers the bare header, once per status.
        if (!HasOwnData(request) && shape->replyBytes > 0)
            reply[HeaderBytes] = static_cast<char>(status);
        replies.append(reply);
    }
    return replies;
}

// The reply bytes after the header, status byte included (as 0 where the
// scripted status goes).
QByteArray EthModule::commandData(quint8 request, int replyBytes, const QByteArray &parameters, quint8 status,
                                  Outcome &out)
{
    switch (request) {
    case EthCommands::ReadSetId: return QByteArray(1, static_cast<char>(m_profile.commandSet));
    case EthCommands::ScanProbes: return m_probes.scanData(replyBytes);
    case EthCommands::ReadProbe: return m_probes.readData(parameters, status, &out.detail);
    case EthCommands::WriteProbe: return m_probes.writeData(parameters, status, &out.detail);
    default: return QByteArray(replyBytes, '\0');
    }
}
