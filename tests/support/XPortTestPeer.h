#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

#include <array>
#include <atomic>
#include <functional>

// A stand-in for a module's configuration port in the tests: a UDP socket
// on 127.0.0.1 and a port the system chose, answering each request from its
// own thread (the program's exchanges block the test's thread). Replies are
// literal bytes written by the test; the program's encoders are never used.
//
//   XPortTestPeer peer;
//   peer.Reply(QByteArray::fromHex("000000F7..."));     // next request's answer
//   peer.SetHandler([](const QByteArray &request) { ... return QList<QByteArray>{...}; });
//   TDeviceSocket socket("127.0.0.1", peer.Port());
class XPortTestPeer {
public:
    using THandler = std::function<QList<QByteArray>(const QByteArray &request)>;

    XPortTestPeer();
    ~XPortTestPeer();

    quint16 Port() const { return port_; }
    // Queues the datagrams answering the next request (several for a device
    // that reports progress, none for silence).
    void Reply(const QList<QByteArray> &datagrams);
    void Reply(const QByteArray &datagram) { Reply(QList<QByteArray>{datagram}); }
    // Answers requests that find the queue empty; silence without one.
    void SetHandler(THandler handler);
    // Answers as a module holding these eight records (120 bytes for
    // record 0, 126 for the others): the identity query (identification
    // bytes 12 34, MAC 00-20-4A-01-02-03), record reads and writes.
    void ServeRecords(const std::array<QByteArray, 8> &records);
    // Every request received so far.
    QList<QByteArray> Requests() const;
    // Waits up to ms for the count of requests to reach n.
    bool WaitForRequests(int n, int ms = 2000) const;

private:
    void Serve();

    class Thread;
    QThread *thread_ = nullptr;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    mutable QMutex mutex_;
    QList<QList<QByteArray>> queue_;
    THandler handler_;
    QList<QByteArray> requests_;
};
