/*
 * Talks to the module's configuration port in hexadecimal request and reply texts, and checks that
 * a restarted module answers pings. TXPort::Transact is the only path to the network: ReadRecord,
 * WriteRecord, QueryDevice and Reboot each set Command, call Transact with a reply template, then
 * parse Reply, so each call overwrites what the previous one left in both fields. Failures surface
 * as EXPUBase carrying one of the XPortTexts messages. Pings go through an IPinger, by default one
 * TSystemPinger shared by every TXPort, which tries an ICMP datagram socket and falls back to the
 * ping program.
 */
#include "ethernet/uXPortBase.h"

#include "shell/uClock.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QProcess>

#include <cerrno>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Reboot waits this long in all for the restarted module, while each single ping within it waits
// PingReplyTimeoutMs.
constexpr int RebootPingTimeoutMs = 16000;
constexpr int PingReplyTimeoutMs = 200;
constexpr int RecordStringSize = XPortRecordSize;
// Record indexes travel as one hex digit in the command, so 15 is the largest that fits.
constexpr quint8 HighestRecordIndex = 15;

QString Prefix() { return QStringLiteral("Chyba při komunikaci s XPortem - "); }

// Uppercase, e.g. 10 gives "A", so command texts keep one case.
QString IndexDigit(quint8 index) { return QString::number(index, 16).toUpper(); }

// An ICMP echo over a datagram socket: the kernel fills in the identifier
// and checksum. Nothing when the system does not offer such sockets.
std::optional<bool> IcmpDatagramEcho(const QHostAddress &address, int timeoutMs)
{
    // A socket that cannot be opened is not a failure of the module: the caller then runs the ping
    // program instead.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return std::nullopt;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address.toIPv4Address());
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    echo.un.echo.sequence = htons(1);
    bool answered = false;
    if (::sendto(fd, &echo, sizeof echo, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) == sizeof echo) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) == 1) {
            icmphdr reply{};
            // Any datagram of at least a header's size whose type is echo reply counts. A failed
            // send, a timeout or a short read leaves answered false.
            answered = ::recv(fd, &reply, sizeof reply, 0) >= static_cast<ssize_t>(sizeof reply) &&
                       reply.type == ICMP_ECHOREPLY;
        }
    }
    ::close(fd);
    return answered;
}

} // namespace

namespace XPortTexts {
QString CommFailed() { return Prefix() + QStringLiteral("zápis nebo čtení se nezdařilo"); }
QString NoReply() { return Prefix() + QStringLiteral("žádná odezva"); }
QString InvalidReply() { return Prefix() + QStringLiteral("neplatná odpověď"); }
QString InvalidParameter() { return Prefix() + QStringLiteral("neplatný parametr funkce"); }
} // namespace XPortTexts

bool TSystemPinger::Ping(const QString &host, int timeoutMs)
{
    QHostAddress address;
    // Only IPv4 literals are pinged, so a host name or IPv6 text fails here.
    if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    if (const std::optional<bool> answered = IcmpDatagramEcho(address, timeoutMs))
        return *answered;
    QProcess ping;
    // -W takes whole seconds, so the timeout is rounded up with a floor of 1: 200 ms gives 1, 1500
    // ms gives 2.
    ping.start(QStringLiteral("ping"), {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                                        QString::number(std::max(1, (timeoutMs + 999) / 1000)), address.toString()});
    // The extra 2 s covers starting the process. On overrun the process is killed and reaped for
    // up to 1 s before giving up.
    if (!ping.waitForFinished(timeoutMs + 2000)) {
        ping.kill();
        ping.waitForFinished(1000);
        return false;
    }
    return ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0;
}

namespace {
TSystemPinger &SystemPinger()
{
    // One pinger for every TXPort, and SetPinger swaps in another.
    static TSystemPinger pinger;
    return pinger;
}
} // namespace

TXPort::TXPort() : pinger_(&SystemPinger()) {}

// Lengths must match. A template d accepts 0–9 or uppercase A–F, and any other character must
// match exactly: "000000D3dd" matches "000000D37F" but not "000000D37f".
bool TXPort::Matches(const QString &reply, const QString &replyTemplate)
{
    if (reply.size() != replyTemplate.size())
        return false;
    for (qsizetype i = 0; i < reply.size(); ++i) {
        const QChar t = replyTemplate.at(i);
        if (t == QLatin1Char('d')
                ? !reply.at(i).isDigit() && !(reply.at(i) >= QLatin1Char('A') && reply.at(i) <= QLatin1Char('F'))
                : reply.at(i) != t)
            return false;
    }
    return true;
}

void TXPort::Transact(const QString &replyTemplate)
{
    // Cleared first so that any failure below leaves Reply empty rather than holding an older
    // reply.
    Reply.clear();
    const QByteArray request = QByteArray::fromHex(Command.toLatin1());
    std::optional<QByteArray> reply;
    try {
        // Host and Port are applied on every call, so changes to the public fields take effect on
        // the next transaction.
        socket_.SetHost(Host);
        socket_.SetPort(Port);
        if (!socket_.Send(request))
            throw EXPUBase(XPortTexts::CommFailed());
        // An empty template means no reply is awaited, as for the reboot request, and Reply stays
        // empty.
        if (replyTemplate.isEmpty())
            return;
        reply = socket_.Receive(ReceiveTimeoutMs);
    } catch (const EXPUBase &) {
        throw;
    } catch (const std::exception &) {
        throw EXPUBase(XPortTexts::CommFailed());
    }
    if (reply)
        Reply = QString::fromLatin1(reply->toHex().toUpper());
    if (Reply.isEmpty())
        throw EXPUBase(XPortTexts::NoReply());
    if (!Matches(Reply, replyTemplate))
        throw EXPUBase(XPortTexts::InvalidReply());
}

void TXPort::ReadRecord(quint8 index, QByteArray &data)
{
    // Sized and zeroed before the index check, so even an invalid index leaves data at full size.
    data = QByteArray(RecordStringSize, '\0');
    if (index > HighestRecordIndex)
        throw EXPUBase(XPortTexts::InvalidParameter());
    Command = QStringLiteral("000100E") + IndexDigit(index);
    const int size = index == 0 ? XPortRecord0Size : XPortRecordSize;
    // The template fixes the reply length at 8 fixed characters plus two d's per record byte. The
    // reader then skips the 4-byte header.
    Transact(QStringLiteral("000000D") + IndexDigit(index) + QString(size * 2, QLatin1Char('d')));
    const QByteArray bytes = QByteArray::fromHex(Reply.toLatin1());
    TByteReader r(bytes);
    r.Skip(4);
    const QByteArrayView record = r.Take(size);
    std::copy(record.begin(), record.end(), data.begin());
    // Record 0 is shorter, and padding with 0xFF gives every record the same size.
    if (index == 0)
        std::fill(data.begin() + XPortRecord0Size, data.end(), '\xFF');
}

void TXPort::WriteRecord(quint8 index, QByteArrayView data)
{
    const int size = index == 0 ? XPortRecord0Size : XPortRecordSize;
    // A shorter copy would send bytes that are not the record's.
    const bool sizeOk = data.size() == size || (index == 0 && data.size() == RecordStringSize);
    if (index > HighestRecordIndex || !sizeOk)
        throw EXPUBase(XPortTexts::InvalidParameter());
    // Record 0 in ReadRecord's padded form is cut to its own size, so the padding is never sent.
    QByteArray copy = data.first(size).toByteArray();
    if (KeepIPAddress && index == 0) {
        QByteArray current;
        // Keeps the first 4 bytes of the module's current record 0. This read overwrites Command
        // and Reply, which is why Command is built only afterwards.
        ReadRecord(0, current);
        std::copy(current.begin(), current.begin() + 4, copy.begin());
    }
    Command = QStringLiteral("000100C") + IndexDigit(index) + QString::fromLatin1(copy.toHex().toUpper());
    Transact(QStringLiteral("000000B") + IndexDigit(index));
}

void TXPort::QueryDevice(TXPortIdentity &info)
{
    Command = QStringLiteral("000100F6");
    // 52 d's are 26 data bytes after the 4-byte header. DeviceId is read at byte 8 and Mac at byte
    // 24.
    Transact(QStringLiteral("000000F7") + QString(52, QLatin1Char('d')));
    const QByteArray bytes = QByteArray::fromHex(Reply.toLatin1());
    TByteReader r(bytes);
    r.Skip(8);
    info.DeviceId = r.Take(2).toByteArray();
    r.Skip(14);
    info.Mac = r.Take(6).toByteArray();
}

void TXPort::Reboot()
{
    // The reboot request carries the device ID, so the identity is queried first and stays in
    // Identity.
    QueryDevice(Identity);
    Command = QStringLiteral("00000003") + QString::fromLatin1(Identity.DeviceId.toHex().toUpper());
    Transact(QString());
    if (!WaitForPing(RebootPingTimeoutMs))
        throw EXPUBase(XPortTexts::NoReply());
}

bool TXPort::WaitForPing(int timeoutMs)
{
    const qint64 start = Clock().NowMs();
    // Pings at least once even for a zero timeout, and processEvents keeps the event loop running
    // between attempts.
    do {
        if (pinger_->Ping(Host, PingReplyTimeoutMs))
            return true;
        QCoreApplication::processEvents();
    } while (Clock().NowMs() - start < timeoutMs);
    return false;
}
