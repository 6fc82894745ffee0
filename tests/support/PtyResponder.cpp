/*
 * Runs the responder's thread: it reads the master one byte at a time, stores each completed
 * request under mutex_, then writes the answer. The destructor sets stop_ and joins, and the 10 ms
 * poll lets the loop see stop_ soon after.
 */
#include "support/PtyResponder.h"

#include <poll.h>
#include <unistd.h>

namespace {

constexpr int PollMs = 10;

} // namespace

// thread_ is the last member declared, so pair_, complete_, answer_ and stop_ are already set when
// Run starts.
TPtyResponder::TPtyResponder(TPtyPair &pair, TComplete complete, TAnswer answer)
    : pair_(pair), complete_(std::move(complete)), answer_(std::move(answer)), thread_([this] { Run(); })
{
}

TPtyResponder::~TPtyResponder()
{
    stop_ = true;
    thread_.join();
}

QList<QByteArray> TPtyResponder::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

TPtyResponder::TComplete TPtyResponder::EndsWith(char stop)
{
    return [stop](const QByteArray &pending) { return pending.endsWith(stop); };
}

TPtyResponder::TComplete TPtyResponder::Length(int bytes)
{
    return [bytes](const QByteArray &pending) { return pending.size() >= bytes; };
}

void TPtyResponder::Run()
{
    QByteArray pending;
    while (!stop_) {
        pollfd p{pair_.MasterFd(), POLLIN, 0};
        if (::poll(&p, 1, PollMs) <= 0 || (p.revents & POLLIN) == 0)
            continue;
        char c = 0;
        if (::read(pair_.MasterFd(), &c, 1) != 1)
            continue;
        pending.append(c);
        if (!complete_(pending))
            continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.append(pending);
        }
        // The answer is computed outside the lock, so Requests() is not blocked while answer_
        // runs.
        const QByteArray reply = answer_(pending);
        pending.clear();
        if (!reply.isEmpty())
            pair_.WriteMaster(reply);
    }
}
