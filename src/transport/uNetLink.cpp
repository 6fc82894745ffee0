/*
 * Implements the datagram and stream links on Qt's UDP and TCP sockets, with every wait bounded by
 * a deadline taken from the program's clock rather than from the sockets' own timers. WaitUntil is
 * the shared loop: it checks a readiness test, then blocks on the socket for at most one slice,
 * until the test holds or the deadline passes. TUdpLink binds on its first send when not bound
 * yet, and TTcpLink aborts any earlier connection before connecting again. The two factory
 * functions hand out new links owned by the caller.
 */
#include "transport/uNetLink.h"

#include "shell/uClock.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

namespace {

// Socket waits are sliced so that a clock the tests drive is looked at often.
constexpr int PollSliceMs = 20;

// Waits on wait(sliceMs) until ready() or the deadline on the program's clock.
template <typename Ready, typename Wait>
bool WaitUntil(int timeoutMs, Ready ready, Wait wait)
{
    // The deadline is fixed once; a timeout of 0 or less still checks ready() once before giving
    // up.
    const qint64 deadline = Clock().NowMs() + timeoutMs;
    for (;;) {
        if (ready())
            return true;
        const qint64 left = deadline - Clock().NowMs();
        if (left <= 0)
            return false;
        // Each wait is cut to the time left or 20 ms, whichever is less, so 45 ms left gives waits
        // of 20, 20 and 5 ms. A wait that returns false is followed by one more readiness check,
        // so a state reached during the slice is not missed before the deadline test.
        if (!wait(static_cast<int>(std::min<qint64>(left, PollSliceMs))) && ready())
            return true;
    }
}

class TUdpLink final : public IDatagramLink {
public:
    bool Bind(const QHostAddress &local, quint16 port) override
    {
        // Closing first lets a socket bound earlier take the new address and port.
        socket_.close();
        return socket_.bind(local, port);
    }

    quint16 LocalPort() const override { return socket_.localPort(); }

    bool Send(QByteArrayView data, const QHostAddress &to, quint16 port) override
    {
        // An unbound socket is first bound to any IPv4 address at a free port, so a send works
        // without an explicit Bind and answers come back to that port.
        if (socket_.state() != QAbstractSocket::BoundState && !Bind(QHostAddress(QHostAddress::AnyIPv4), 0))
            return false;
        // Only a datagram written whole counts as sent; a short or failed write (-1) gives false.
        return socket_.writeDatagram(data.data(), data.size(), to, port) == data.size();
    }

    std::optional<TDatagram> Receive(int timeoutMs, qsizetype maxSize) override
    {
        // Without a bound socket no datagram can arrive, so this returns at once instead of
        // waiting out the time-out.
        if (socket_.state() != QAbstractSocket::BoundState)
            return std::nullopt;
        if (!WaitUntil(
                timeoutMs, [this] { return socket_.hasPendingDatagrams(); },
                [this](int ms) { return socket_.waitForReadyRead(ms); }))
            return std::nullopt;
        const QNetworkDatagram datagram = socket_.receiveDatagram(maxSize);
        // An invalid datagram is reported the same as none arriving.
        if (!datagram.isValid())
            return std::nullopt;
        return TDatagram{datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort())};
    }

    void DropPending() override
    {
        // Reading each pending datagram with a size of 1 discards it; the socket drops the bytes
        // beyond that size.
        while (socket_.hasPendingDatagrams())
            socket_.receiveDatagram(1);
    }

private:
    QUdpSocket socket_;
};

class TTcpLink final : public IStreamLink {
public:
    bool Connect(const QString &host, quint16 port, int timeoutMs) override
    {
        // abort drops any earlier connection and its buffered data at once, so a reconnect starts
        // from an unconnected socket.
        socket_.abort();
        socket_.connectToHost(host, port);
        // Success means reaching the connected state within timeoutMs on the program's clock; a
        // refused connection leaves the state unconnected, so the result is false once the
        // deadline passes.
        return WaitUntil(
            timeoutMs, [this] { return socket_.state() == QAbstractSocket::ConnectedState; },
            [this](int ms) { return socket_.waitForConnected(ms); });
    }

    bool IsOpen() const override { return socket_.state() == QAbstractSocket::ConnectedState; }

    bool Write(QByteArrayView data) override
    {
        if (!IsOpen() || socket_.write(data.data(), data.size()) != data.size())
            return false;
        // After the bytes are queued, each wait for their flushing may take up to 20 * 50 = 1000
        // ms; any wait that fails gives false with data possibly still unsent.
        while (socket_.bytesToWrite() > 0) {
            if (!socket_.waitForBytesWritten(PollSliceMs * 50))
                return false;
        }
        return true;
    }

    QByteArray Read(int timeoutMs) override
    {
        // One slice is always waited, so that a clock running ahead of the
        // socket (as a test's may) still gives the peer its moment.
        if (socket_.bytesAvailable() <= 0 && IsOpen())
            socket_.waitForReadyRead(std::min(timeoutMs, PollSliceMs));
        // Stops as soon as any byte is buffered or the connection is gone; readAll then gives what
        // is there, which is empty when the time ran out or the peer closed with nothing sent.
        WaitUntil(
            timeoutMs, [this] { return socket_.bytesAvailable() > 0 || !IsOpen(); },
            [this](int ms) { return socket_.waitForReadyRead(ms); });
        return socket_.readAll();
    }

    void Close() override { socket_.abort(); }

private:
    QTcpSocket socket_;
};

} // namespace

// Each call gives a new, unbound link that the caller owns.
std::unique_ptr<IDatagramLink> MakeUdpLink() { return std::make_unique<TUdpLink>(); }

std::unique_ptr<IStreamLink> MakeTcpLink() { return std::make_unique<TTcpLink>(); }
