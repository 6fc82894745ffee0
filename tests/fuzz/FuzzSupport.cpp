/*
 * Backs the shared fuzz helpers with process-wide statics and one background thread. EnsureApp,
 * InstallFastClock and FileFolder each keep a function-local static, so the application, the clock
 * and the temporary folder are made on first call and live until the process ends. TTcpPeer's
 * constructor binds and listens on a loopback socket and starts a thread that runs TState::Serve.
 * Serve polls in 100 ms slices, so it notices the stop flag that the destructor sets before
 * joining. SetReply and Serve share the reply through one mutex.
 */
#include "FuzzSupport.h"

#include "shell/uClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Fuzz {

namespace {

class TFastClock final : public IClock {
public:
    // Each reading is 1000 ms after the previous one: the first is 1000, the next 2000. Wait
    // returns at once, so timeouts elapse without real time passing.
    qint64 NowMs() override { return now_ += 1000; }
    void Wait(int) override {}

private:
    qint64 now_ = 0;
};

// A socket of the type bound to 127.0.0.1 on a port the system chose.
int BoundLoopback(int type, quint16 &port)
{
    // The zeroed address leaves the port 0, so bind lets the system pick one, and getsockname then
    // reads it back. If the socket cannot be made, the condition short-circuits before bind, and
    // any failure aborts the run.
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("fuzz peer: no loopback socket");
    port = ntohs(address.sin_port);
    return fd;
}

// Waits up to 100 ms for the descriptor to become readable.
bool Readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    // poll returns 0 on timeout and -1 on error, and both count as not readable.
    return ::poll(&p, 1, 100) > 0;
}

} // namespace

void EnsureApp()
{
    // These are static because QCoreApplication keeps references to argc and argv for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // The application is made only if none exists yet, and it is never deleted.
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv);
}

void InstallFastClock()
{
    // The clock is static so the pointer handed to SetClock stays valid for the whole run.
    static TFastClock clock;
    SetClock(&clock);
}

QString FileFolder()
{
    // The folder is created on first call, and QTemporaryDir removes it when the process exits.
    static QTemporaryDir folder;
    return folder.path() + QLatin1Char('/');
}

QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = FileFolder() + name;
    QFile file(path);
    // Truncate makes a rewrite of the same name replace the old bytes. A short write aborts rather
    // than leaving a partial input behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("fuzz: cannot write %s", qPrintable(path));
    return path;
}

struct TTcpPeer::TState {
    int fd = -1;
    quint16 port = 0;
    std::mutex mutex;
    QByteArray reply;
    // Serve reads this flag from its thread while the destructor sets it from the owning thread.
    std::atomic<bool> stop{false};
    std::thread thread;

    void Serve()
    {
        // The stop flag is checked after each 100 ms wait, so shutting down takes at most about
        // that long.
        while (!stop) {
            if (!Readable(fd))
                continue;
            const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                continue;
            // The request is read in one chunk of up to 512 bytes, and its content is ignored. A
            // peer that sends nothing within 100 ms is closed without a reply.
            char request[512];
            if (Readable(peer) && ::read(peer, request, sizeof request) > 0) {
                QByteArray answer;
                {
                    // The reply is copied under the lock, so the possibly slow write happens
                    // without blocking SetReply.
                    std::lock_guard<std::mutex> lock(mutex);
                    answer = reply;
                }
                (void)!::write(peer, answer.constData(), static_cast<size_t>(answer.size()));
            }
            ::shutdown(peer, SHUT_RDWR);
            ::close(peer);
        }
    }
};

TTcpPeer::TTcpPeer() : state_(std::make_unique<TState>())
{
    state_->fd = BoundLoopback(SOCK_STREAM, state_->port);
    // A backlog of 8 lets connections queue while Serve handles one at a time.
    if (::listen(state_->fd, 8) != 0)
        qFatal("fuzz peer: cannot listen");
    // The thread keeps a raw pointer to the state. That is sound only because the destructor joins
    // the thread before the unique_ptr frees it.
    state_->thread = std::thread([s = state_.get()] { s->Serve(); });
}

TTcpPeer::~TTcpPeer()
{
    state_->stop = true;
    // The listening socket is closed only after the join, so Serve never polls a closed
    // descriptor.
    state_->thread.join();
    ::close(state_->fd);
}

quint16 TTcpPeer::Port() const { return state_->port; }

void TTcpPeer::SetReply(const QByteArray &reply)
{
    // This takes the same lock Serve uses, so a reply being sent is never half replaced.
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->reply = reply;
}

} // namespace Fuzz
