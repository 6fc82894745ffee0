#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QString>

#include <memory>
#include <optional>

// The network seams of the Ethernet road. The program talks to the network
// only through these links, so that discovery, the telnet setup menu and the
// upgrade can be pointed at the virtual sensor on 127.0.0.N or at a test's
// own network namespace, the way the Modbus wire seam serves the serial road.
// Every wait has one deadline in milliseconds, measured on the program's clock.

// One datagram and where it came from.
struct TDatagram {
    QByteArray Data;
    QHostAddress Sender;
    quint16 SenderPort = 0;
};

// A UDP end: bound to any address or to one adapter's (discovery asks each
// adapter in turn), sending to one host or to a broadcast address.
class IDatagramLink {
public:
    virtual ~IDatagramLink() = default;

    // Binds the local end (port 0: any free port); false when it cannot.
    virtual bool Bind(const QHostAddress &local, quint16 port = 0) = 0;
    virtual quint16 LocalPort() const = 0;
    // Sends one datagram whole; false otherwise. A broadcast address is
    // allowed.
    virtual bool Send(QByteArrayView data, const QHostAddress &to, quint16 port) = 0;
    // The next datagram within timeoutMs, cut to maxSize bytes; nothing when
    // none came.
    virtual std::optional<TDatagram> Receive(int timeoutMs, qsizetype maxSize) = 0;
    // Throws away what has arrived, so a late answer to an earlier request
    // cannot pass for the next one's.
    virtual void DropPending() = 0;
};

// A TCP connection to one host, for line-oriented menus.
class IStreamLink {
public:
    virtual ~IStreamLink() = default;

    virtual bool Connect(const QString &host, quint16 port, int timeoutMs) = 0;
    virtual bool IsOpen() const = 0;
    // Writes all of data; false when the connection failed.
    virtual bool Write(QByteArrayView data) = 0;
    // What arrives within timeoutMs, at least one byte unless the time ran
    // out or the peer closed; empty then.
    virtual QByteArray Read(int timeoutMs) = 0;
    virtual void Close() = 0;
};

// The system's links on Qt Network.
std::unique_ptr<IDatagramLink> MakeUdpLink();
std::unique_ptr<IStreamLink> MakeTcpLink();
