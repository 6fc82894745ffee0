#pragma once

#include "ethernet/uXPortItemTables.h"
#include "shell/uErrors.h"
#include "transport/uNetLink.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The module's UDP configuration port and its exchange rules.
constexpr quint16 XPortUdpPort = 30718;
// A reply must arrive this long after the request.
constexpr int XPortReplyTimeoutMs = 3000;
// No reply of the module is longer; larger datagrams are cut to this.
constexpr int XPortMaxDatagram = 320;

// A reply ended before a field the parser needed.
PELINOR_EXCEPTION(EMalformedReply, Exception);

// Every parser of the module's replies and records reads through this
// cursor: each read is checked against the end, so a short datagram becomes
// one EMalformedReply and never a read past the bytes.
class TByteReader {
public:
    explicit TByteReader(QByteArrayView bytes) : bytes_(bytes) {}

    qsizetype Remaining() const { return bytes_.size() - pos_; }
    qsizetype Position() const { return pos_; }
    quint8 Byte();
    quint16 WordLe();
    QByteArrayView Take(qsizetype count);
    void Skip(qsizetype count) { (void)Take(count); }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

// A UDP socket to one module: its address and port, one datagram out, one
// datagram in within a deadline on the program's clock. The reply is taken
// from whatever address sends it.
class TDeviceSocket {
public:
    explicit TDeviceSocket(QString host = QString(), quint16 port = XPortUdpPort);
    ~TDeviceSocket();
    TDeviceSocket(const TDeviceSocket &) = delete;
    TDeviceSocket &operator=(const TDeviceSocket &) = delete;

    void SetHost(const QString &host) { host_ = host; }
    const QString &Host() const { return host_; }
    void SetPort(quint16 port) { port_ = port; }
    quint16 Port() const { return port_; }
    // Where the local end comes from when it is opened; a UDP link when none
    // is set.
    void SetLinkFactory(std::function<std::unique_ptr<IDatagramLink>()> factory) { makeLink_ = std::move(factory); }

    // Binds the local end when not yet bound; false when the host is no
    // IPv4 address or the socket cannot be bound.
    bool Open();
    // Sends one datagram; false when it could not be sent whole.
    bool Send(QByteArrayView datagram);
    // Waits up to timeoutMs for one datagram and returns it (at most
    // XPortMaxDatagram bytes); nothing when none came. Older datagrams left
    // from an earlier exchange are dropped before a request (see Send).
    std::optional<QByteArray> Receive(int timeoutMs);

private:
    QString host_;
    quint16 port_;
    std::function<std::unique_ptr<IDatagramLink>()> makeLink_;
    std::unique_ptr<IDatagramLink> link_;
};

// Which socket an exchange uses: the caller's own, or a new one to host
// that lives for this exchange.
class TSocketChoice {
public:
    // Neither socket nor host: Socket() is nullptr.
    TSocketChoice(TDeviceSocket *socket, const QString &host, quint16 port);
    TDeviceSocket *Socket() { return socket_; }

private:
    std::unique_ptr<TDeviceSocket> own_;
    TDeviceSocket *socket_ = nullptr;
};

// Request headers: the last byte is the operation.
QByteArray XPortHeader(quint8 first, quint8 operation);

// What the module says about itself.
struct TXPortIdentity {
    QByteArray DeviceId; // the two identification bytes
    QByteArray Mac;      // six bytes
};

// The exchanges of the configuration port over one socket. Each waits
// XPortReplyTimeoutMs for its reply, checks length and header exactly and
// never raises: false on any failure.
namespace XPortExchange {
// Query identity: exactly 30 bytes, 00 00 00 F7.
bool QueryIdentity(TDeviceSocket &socket, TXPortIdentity &identity);
// Read record index (0..7): exactly its size + 4 bytes, 00 00 00 (D0+index).
bool ReadRecord(TDeviceSocket &socket, int index, QByteArray &data);
// Write record index: data must be the record's size; the reply is exactly
// 00 00 00 (B0+index).
bool WriteRecord(TDeviceSocket &socket, int index, QByteArrayView data);
} // namespace XPortExchange
