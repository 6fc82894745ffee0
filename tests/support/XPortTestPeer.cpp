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
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    port_ = socket.localPort();
    static_cast<Thread *>(thread_)->bound.release();
    while (!stop_) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(20))
            continue;
        const QNetworkDatagram request = socket.receiveDatagram();
        if (!request.isValid())
            continue;
        QList<QByteArray> answer;
        {
            QMutexLocker lock(&mutex_);
            requests_.append(request.data());
            if (!queue_.isEmpty())
                answer = queue_.takeFirst();
            else if (handler_)
                answer = handler_(request.data());
        }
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
