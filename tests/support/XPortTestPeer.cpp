/*
 * Runs a UDP responder on a worker thread. The constructor starts the thread and blocks on a
 * semaphore until Serve has bound the socket, so Port is valid once construction ends. Each
 * request is recorded, then answered by the next queued reply list or else by the handler. All of
 * this happens under mutex_, so the test thread can queue replies, swap handlers and read requests
 * meanwhile. The destructor sets stop_ and joins the thread, which checks the flag at least every
 * 20 ms.
 */
#include "XPortTestPeer.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSemaphore>
#include <QUdpSocket>

class XPortTestPeer::Thread : public QThread {
public:
    explicit Thread(XPortTestPeer &peer) : peer_(peer) {}
    QSemaphore bound;

protected:
    void run() override { peer_.Serve(); }

private:
    XPortTestPeer &peer_;
};

XPortTestPeer::XPortTestPeer()
{
    auto *thread = new Thread(*this);
    thread_ = thread;
    thread->start();
    // The semaphore hand-off orders Serve's write of port_ before any read by Port.
    thread->bound.acquire();
}

XPortTestPeer::~XPortTestPeer()
{
    stop_ = true;
    thread_->wait();
    delete thread_;
}

void XPortTestPeer::Serve()
{
    QUdpSocket socket;
    // Port 0 lets the system choose; a failed bind leaves port_ at 0.
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    port_ = socket.localPort();
    static_cast<Thread *>(thread_)->bound.release();
    while (!stop_) {
        // The 20 ms wait bounds how long the destructor waits for stop_ to be seen.
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(20))
            continue;
        const QNetworkDatagram request = socket.receiveDatagram();
        if (!request.isValid())
            continue;
        QList<QByteArray> answer;
        {
            QMutexLocker lock(&mutex_);
            requests_.append(request.data());
            // A queued entry wins over the handler even when it is an empty list, which gives
            // silence for that one request.
            if (!queue_.isEmpty())
                answer = queue_.takeFirst();
            else if (handler_)
                answer = handler_(request.data());
        }
        // Each datagram goes back to the request's own sender address and port.
        for (const QByteArray &datagram : answer)
            socket.writeDatagram(datagram, request.senderAddress(), request.senderPort());
    }
}

void XPortTestPeer::Reply(const QList<QByteArray> &datagrams)
{
    QMutexLocker lock(&mutex_);
    queue_.append(datagrams);
}

void XPortTestPeer::SetHandler(THandler handler)
{
    QMutexLocker lock(&mutex_);
    handler_ = std::move(handler);
}

QList<QByteArray> XPortTestPeer::Requests() const
{
    QMutexLocker lock(&mutex_);
    return requests_;
}

// Polls every 5 ms, copying the list each time; false once more than ms milliseconds have passed.
bool XPortTestPeer::WaitForRequests(int n, int ms) const
{
    QElapsedTimer timer;
    timer.start();
    while (Requests().size() < n) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

void XPortTestPeer::ServeRecords(const std::array<QByteArray, 8> &records)
{
    // A shared copy, so writes stored by the handler are seen by later reads and the handler stays
    // copyable.
    auto store = std::make_shared<std::array<QByteArray, 8>>(records);
    SetHandler([store](const QByteArray &request) -> QList<QByteArray> {
        // Only requests of at least four bytes with 1 as their second byte are answered; anything
        // else gets silence.
        if (request.size() < 4 || request.at(1) != 1)
            return {};
        const quint8 op = static_cast<quint8>(request.at(3));
        if (op == 0xF6 && request.size() == 4)
            return {QByteArray::fromHex("000000F7000000001234") + QByteArray(14, '\0') +
                    QByteArray::fromHex("00204A010203")};
        // Reads: ops E0 to E7 select records 0 to 7, and the reply tag is D0 plus that index; E4
        // returns 00 00 00 D4 followed by record 4.
        if (op >= 0xE0 && op <= 0xE7 && request.size() == 4)
            return {QByteArray::fromHex("000000") + char(0xD0 + op - 0xE0) + store->at(op - 0xE0)};
        // Writes must carry exactly the record's current length after the 4-byte header, or they
        // get no reply and change nothing; a C4 write of 4 + 126 bytes stores the 126 and answers
        // 00 00 00 B4.
        if (op >= 0xC0 && op <= 0xC7 && request.size() == 4 + store->at(op - 0xC0).size()) {
            (*store)[op - 0xC0] = request.mid(4);
            return {QByteArray::fromHex("000000") + char(0xB0 + op - 0xC0)};
        }
        return {};
    });
}
