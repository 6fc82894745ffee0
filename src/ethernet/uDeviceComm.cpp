/*
 * Speaks a module's UDP configuration protocol. A request starts with a 4-byte header that carries
 * the first byte and the operation code, and each exchange sends one datagram and accepts only a
 * reply of the expected size and header. TDeviceSocket binds its datagram link lazily on the first
 * Send and discards waiting datagrams before each request. TByteReader walks a reply and throws
 * EMalformedReply when it runs short. XPortExchange's query, read and write catch every exception
 * and return false instead. TSocketChoice uses a given socket or creates and owns one.
 */
#include "ethernet/uDeviceComm.h"

#include "shell/uClock.h"

#include <QHostAddress>

quint8 TByteReader::Byte() { return static_cast<quint8>(Take(1).at(0)); }

quint16 TByteReader::WordLe()
{
    const QByteArrayView w = Take(2);
    // Little-endian: the bytes 0x34, 0x12 give 0x1234.
    return static_cast<quint16>(static_cast<quint8>(w.at(0)) | (static_cast<quint8>(w.at(1)) << 8));
}

QByteArrayView TByteReader::Take(qsizetype count)
{
    // A negative count, or one past the end, throws and leaves the position unchanged.
    if (count < 0 || count > Remaining())
        throw EMalformedReply(
            QStringLiteral("reply too short: %1 bytes needed at %2 of %3").arg(count).arg(pos_).arg(bytes_.size()));
    const QByteArrayView part = bytes_.sliced(pos_, count);
    pos_ += count;
    return part;
}

TDeviceSocket::TDeviceSocket(QString host, quint16 port) : host_(std::move(host)), port_(port), makeLink_(&MakeUdpLink)
{
}

TDeviceSocket::~TDeviceSocket() = default;

bool TDeviceSocket::Open()
{
    QHostAddress address;
    // Only an IPv4 address literal is accepted, because QHostAddress does not resolve host names.
    // The check runs before the link check, so an invalid host fails even when a link already
    // exists.
    if (!address.setAddress(host_) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    if (link_)
        return true;
    std::unique_ptr<IDatagramLink> link = makeLink_ ? makeLink_() : nullptr;
    // The link binds to any IPv4 address on a system-chosen port. On failure link_ stays empty, so
    // the next Open tries again.
    if (!link || !link->Bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        return false;
    link_ = std::move(link);
    return true;
}

bool TDeviceSocket::Send(QByteArrayView datagram)
{
    if (!Open())
        return false;
    // A late answer to an earlier request must not pass for this one's.
    link_->DropPending();
    return link_->Send(datagram, QHostAddress(host_), port_);
}

std::optional<QByteArray> TDeviceSocket::Receive(int timeoutMs)
{
    // Receive before any successful Open returns nothing instead of waiting.
    if (!link_)
        return std::nullopt;
    std::optional<TDatagram> datagram = link_->Receive(timeoutMs, XPortMaxDatagram);
    if (!datagram)
        return std::nullopt;
    return std::move(datagram->Data);
}

TSocketChoice::TSocketChoice(TDeviceSocket *socket, const QString &host, quint16 port)
{
    if (socket) {
        // A given socket is pointed at the host only when one is given; otherwise it keeps its own
        // host.
        if (!host.isEmpty())
            socket->SetHost(host);
        socket_ = socket;
    } else if (!host.isEmpty()) {
        own_ = std::make_unique<TDeviceSocket>(host, port);
        socket_ = own_.get();
    }
}

QByteArray XPortHeader(quint8 first, quint8 operation)
{
    // Bytes 0 and 2 stay zero. For example, XPortHeader(1, 0xF6) gives 00 01 F6 after zero pads:
    // 00 01 00 F6.
    QByteArray header(4, '\0');
    header[1] = static_cast<char>(first);
    header[3] = static_cast<char>(operation);
    return header;
}

namespace {

constexpr quint8 OpQueryIdentity = 0xF6;
constexpr quint8 OpIdentityReply = 0xF7;
constexpr quint8 OpReadRecord = 0xE0;
constexpr quint8 OpRecordReply = 0xD0;
constexpr quint8 OpWriteRecord = 0xC0;
constexpr quint8 OpWriteReply = 0xB0;
constexpr int IdentityReplySize = 30;
constexpr int IdentityIdOffset = 8;
constexpr int IdentityMacOffset = 24;

bool HeaderIs(const QByteArray &reply, quint8 operation)
{
    // Replies are compared with a header whose first byte is 0, so byte 1 of a reply must be 0.
    return reply.size() >= 4 && reply.first(4) == XPortHeader(0, operation);
}

// One request, one reply of exactly replySize bytes starting with the header
// of replyOperation.
std::optional<QByteArray> Exchange(TDeviceSocket &socket, QByteArrayView request, quint8 replyOperation,
                                   qsizetype replySize)
{
    if (!socket.Send(request))
        return std::nullopt;
    std::optional<QByteArray> reply = socket.Receive(XPortReplyTimeoutMs);
    // A reply of the wrong size or header counts as no answer, the same as a time-out.
    if (!reply || reply->size() != replySize || !HeaderIs(*reply, replyOperation))
        return std::nullopt;
    return reply;
}

bool IsRecordIndex(int index) { return index >= 0 && index < XPortRecordCount; }

} // namespace

bool XPortExchange::QueryIdentity(TDeviceSocket &socket, TXPortIdentity &identity)
{
    try {
        const std::optional<QByteArray> reply =
            Exchange(socket, XPortHeader(1, OpQueryIdentity), OpIdentityReply, IdentityReplySize);
        if (!reply)
            return false;
        TByteReader r(*reply);
        // The 30-byte identity reply holds the device id at bytes 8-9 and the MAC at bytes 24-29.
        r.Skip(IdentityIdOffset);
        identity.DeviceId = r.Take(2).toByteArray();
        // This skips 24-8-2 = 14 bytes, from offset 10 to offset 24.
        r.Skip(IdentityMacOffset - IdentityIdOffset - 2);
        identity.Mac = r.Take(6).toByteArray();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool XPortExchange::ReadRecord(TDeviceSocket &socket, int index, QByteArray &data)
{
    if (!IsRecordIndex(index))
        return false;
    try {
        const int size = XPortRecordSizeOf(index);
        // The record index is added to the operation codes: record 2 is read with 0xE2, and the
        // reply has header 0xD2 and is size+4 bytes long.
        const std::optional<QByteArray> reply = Exchange(socket, XPortHeader(1, OpReadRecord + index),
                                                         static_cast<quint8>(OpRecordReply + index), size + 4);
        if (!reply)
            return false;
        TByteReader r(*reply);
        r.Skip(4);
        data = r.Take(size).toByteArray();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool XPortExchange::WriteRecord(TDeviceSocket &socket, int index, QByteArrayView data)
{
    // The data must be exactly the record's size; the write reply is a bare 4-byte header with
    // 0xB0 plus the index.
    if (!IsRecordIndex(index) || data.size() != XPortRecordSizeOf(index))
        return false;
    try {
        QByteArray request = XPortHeader(1, static_cast<quint8>(OpWriteRecord + index));
        request.append(data);
        return Exchange(socket, request, static_cast<quint8>(OpWriteReply + index), 4).has_value();
    } catch (const std::exception &) {
        return false;
    }
}
