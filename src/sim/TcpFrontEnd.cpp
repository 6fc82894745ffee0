/*
 * Serves Modbus TCP on a listening socket bound only where ServableAddress allows. Each accepted
 * socket gets a Connection with its own request splitter. Incoming bytes are split into MBAP
 * frames, each frame's PDU goes to the handler, and the reply is sealed and written after the
 * handler's delay. vanish closes the server and aborts every connection, after which the front end
 * stays silent.
 */
#include "TcpFrontEnd.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

namespace {

const QString FrontEndName = QStringLiteral("tcp");

} // namespace

// The handler keeps a reference to device, so the device must outlive this front end.
TcpFrontEnd::TcpFrontEnd(SimDevice &device, const QString &host, quint16 port, QObject *parent)
    : TcpFrontEnd([&device](const QByteArray &pdu, quint8 unit) { return device.handle(pdu, FrontEndName, unit); },
                  host, port, parent)
{
}

TcpFrontEnd::TcpFrontEnd(Handler handler, const QString &host, quint16 port, QObject *parent)
    : SimFrontEnd(parent), m_handler(std::move(handler)), m_host(host), m_port(port)
{
}

TcpFrontEnd::~TcpFrontEnd() { vanish(); }

namespace {

// The namespace link's own text ("net:[4026531833]"), empty when unreadable.
QByteArray NetworkNamespace(const QByteArray &process)
{
    char target[64] = {};
    const QByteArray link = "/proc/" + process + "/ns/net";
    // readlink does not add a terminating zero, so the text is built from the returned length,
    // with one byte of the buffer left free.
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    return n > 0 ? QByteArray(target, n) : QByteArray();
}

} // namespace

bool TcpFrontEnd::InPrivateNetwork()
{
    const QByteArray own = NetworkNamespace("self");
    const QByteArray parent = NetworkNamespace(QByteArray::number(static_cast<qint64>(::getppid())));
    // Both namespaces must be readable; when either is not, the sensor counts as not private.
    return !own.isEmpty() && !parent.isEmpty() && own != parent;
}

QHostAddress TcpFrontEnd::ServableAddress(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    const QHostAddress address(host);
    return address.isLoopback() || (!address.isNull() && InPrivateNetwork()) ? address : QHostAddress();
}

bool TcpFrontEnd::start(QString *error)
{
    const QHostAddress address = ServableAddress(m_host);
    if (address.isNull()) {
        *error = QStringLiteral("%1 is not a loopback address; the sensor serves 127.0.0.0/8 and ::1 only").arg(m_host);
        return false;
    }
    m_server = new QTcpServer(this);
    // With port 0 the system picks a free port, which port() then reports.
    if (!m_server->listen(address, m_port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3").arg(m_host).arg(m_port).arg(m_server->errorString());
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, &TcpFrontEnd::accept);
    return true;
}

quint16 TcpFrontEnd::port() const { return m_server ? m_server->serverPort() : 0; }

QString TcpFrontEnd::readyLine() const
{
    return QStringLiteral("READY tcp %1:%2").arg(m_server->serverAddress().toString()).arg(port());
}

void TcpFrontEnd::vanish()
{
    if (m_vanished || !m_server)
        return;
    m_vanished = true;
    m_server->close();
    // Aborting a socket reports its disconnection at once; the list is
    // emptied first so that drop() finds nothing to remove.
    const QList<Connection *> connections = std::exchange(m_connections, {});
    for (Connection *c : connections) {
        if (c->socket)
            c->socket->abort();
        delete c;
    }
}

void TcpFrontEnd::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto *connection = new Connection{socket, {}};
        m_connections.append(connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, connection] { readFrom(connection); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    }
}

void TcpFrontEnd::readFrom(Connection *connection)
{
    QTcpSocket *socket = connection->socket;
    bool ok = true;
    // A frame the splitter cannot accept sets ok to false. The frames completed before it are
    // still answered, and then the connection is closed.
    const QList<MbapFraming::Frame> frames = connection->splitter.push(socket->readAll(), ok);
    for (const MbapFraming::Frame &frame : frames)
        answer(socket, frame);
    if (!ok)
        socket->disconnectFromHost();
}

void TcpFrontEnd::answer(QTcpSocket *socket, const MbapFraming::Frame &frame)
{
    const SimDevice::Reply reply = m_handler(frame.pdu, frame.unit);
    // The socket may be gone by the time the timer fires, so the write goes through a guarded
    // pointer.
    const QPointer<QTcpSocket> guard(socket);
    // An empty reply PDU means the request gets no answer, only the delay and a possible vanish.
    const QByteArray bytes = reply.pdu.isEmpty() ? QByteArray() : MbapFraming::Seal(frame, reply.pdu);
    const bool vanishAfter = reply.vanishAfter;
    QTimer::singleShot(reply.delayMs, this, [this, guard, bytes, vanishAfter] {
        if (guard && !bytes.isEmpty())
            guard->write(bytes);
        if (vanishAfter) {
            // The reply is flushed before vanish aborts the socket, so the last answer still goes
            // out.
            if (guard)
                guard->flush();
            vanish();
        }
    });
}

void TcpFrontEnd::drop(QTcpSocket *socket)
{
    for (qsizetype i = 0; i < m_connections.size(); ++i) {
        if (m_connections[i]->socket == socket) {
            delete m_connections.takeAt(i);
            break;
        }
    }
    // deleteLater is used because drop runs from the socket's own disconnected signal.
    socket->deleteLater();
}
