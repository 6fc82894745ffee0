#pragma once

#include "support/PtyPair.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A device at the far end of a pseudo-terminal that answers on a thread of
// its own, so the program's synchronous exchanges can run against it. The
// bytes coming in are gathered until `complete` says they form a request;
// `answer` then gives the bytes to send back (empty: stay silent). Every
// request is kept, in order, for the test to look at.
class TPtyResponder {
public:
    using TComplete = std::function<bool(const QByteArray &pending)>;
    using TAnswer = std::function<QByteArray(const QByteArray &request)>;

    TPtyResponder(TPtyPair &pair, TComplete complete, TAnswer answer);
    ~TPtyResponder();
    TPtyResponder(const TPtyResponder &) = delete;
    TPtyResponder &operator=(const TPtyResponder &) = delete;

    QList<QByteArray> Requests() const;

    // Requests ending with a given byte.
    static TComplete EndsWith(char stop);
    // Requests of a fixed length.
    static TComplete Length(int bytes);

private:
    void Run();

    TPtyPair &pair_;
    TComplete complete_;
    TAnswer answer_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QList<QByteArray> requests_;
    std::thread thread_;
};
