#pragma once

#include "MbapFraming.h"
#include "SimDevice.h"
#include "SimFrontEnd.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>

#include <functional>

class QTcpServer;
class QTcpSocket;

// Modbus TCP (MBAP) on a loopback address, as the Ethernet module of a
// sensor serves it: any number of connections, every unit id answered,
// requests of one connection answered in order. Other addresses than
// loopback ones are refused; port 0 picks a free port.
class TcpFrontEnd : public SimFrontEnd {
    Q_OBJECT
public:
    // Answers one request PDU of a unit.
    using Handler = std::function<SimDevice::Reply(const QByteArray &pdu, quint8 unit)>;

    TcpFrontEnd(SimDevice &device, const QString &host, quint16 port, QObject *parent = nullptr);
    TcpFrontEnd(Handler handler, const QString &host, quint16 port, QObject *parent = nullptr);
    ~TcpFrontEnd() override;

    bool start(QString *error) override;
    QString readyLine() const override;
    void vanish() override;
    bool vanished() const override { return m_vanished; }
    quint16 port() const;

    // The address of a host text the sensor may serve on: loopback
    // ("localhost" or 127.x.y.z, ::1), or any address while the sensor runs
    // in a network namespace of its own; a null address for anything else.
    static QHostAddress ServableAddress(const QString &host);
    // Whether the sensor runs in a network namespace its parent process is
    // not in (as a test makes with unshare -n): its addresses there never
    // reach the host's network.
    static bool InPrivateNetwork();

private:
    struct Connection {
        QPointer<QTcpSocket> socket;
        MbapFraming::RequestSplitter splitter;
    };

    void accept();
    void readFrom(Connection *connection);
    void answer(QTcpSocket *socket, const MbapFraming::Frame &frame);
    void drop(QTcpSocket *socket);

    Handler m_handler;
    QString m_host;
    quint16 m_port;
    QTcpServer *m_server = nullptr;
    QList<Connection *> m_connections;
    bool m_vanished = false;
};
