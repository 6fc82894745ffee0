/*
 * Runs a thread that relays bytes between the program's pseudo-terminal and the sensor device and
 * disturbs the answers. Requests are forwarded at once and split into frames by RequestLength to
 * count them. Answers are split by AnswerLength and go back through a queue ordered by due time,
 * where held, repeated or extra bytes are added according to the mode. Start opens everything
 * before launching the thread, and Stop wakes it through a pipe and joins it.
 */
#include "support/LinePeer.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr quint8 ExceptionFlag = 0x80;
constexpr quint8 ReadHolding = 3;
constexpr quint8 WriteSingle = 6;
constexpr quint8 WriteMultiple = 16;
constexpr int FixedFrameBytes = 8;
constexpr int ExceptionFrameBytes = 5;
constexpr int ReadAnswerOverhead = 5;    // slave, function, byte count, CRC
constexpr int WriteMultipleOverhead = 9; // ..., byte count, CRC
constexpr int WriteMultipleCountAt = 6;
constexpr int ChunkBytes = 512;
constexpr auto FloodInterval = std::chrono::milliseconds(1);
constexpr int IdlePollMs = 50;

// Looks like the start of a two-register answer of slave 1; a master that
// kept it would take it for the head of its next answer.
const QByteArray GarbageBytes("\x01\x03\x04\x41\xBC\x00", 6);
const QByteArray FloodBytes(8, '\x55');

quint8 At(const QByteArray &bytes, int i) { return static_cast<quint8>(bytes.at(i)); }

// The length of the answer that starts bytes: > 0 when known, 0 when more
// bytes must come first, -1 for something that is no answer the peer knows.
int AnswerLength(const QByteArray &bytes)
{
    // With fewer than two bytes the function code is not known yet.
    if (bytes.size() < 2)
        return 0;
    const quint8 function = At(bytes, 1);
    if (function & ExceptionFlag)
        return ExceptionFrameBytes;
    if (function == WriteSingle || function == WriteMultiple)
        return FixedFrameBytes;
    if (function != ReadHolding)
        return -1;
    // A read answer's length is its byte count at index 2 plus 5, so two registers (count 4) give
    // 9 bytes.
    return bytes.size() < 3 ? 0 : ReadAnswerOverhead + At(bytes, 2);
}

// The same for a request.
int RequestLength(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return 0;
    const quint8 function = At(bytes, 1);
    if (function == ReadHolding || function == WriteSingle)
        return FixedFrameBytes;
    if (function != WriteMultiple)
        return -1;
    // The byte count of a write-multiple request is at index 6, so two registers (count 4) give 9
    // + 4 = 13 bytes.
    return bytes.size() <= WriteMultipleCountAt ? 0 : WriteMultipleOverhead + At(bytes, WriteMultipleCountAt);
}

// Takes the whole frames off the front of buffer by length; bytes the
// length cannot tell pass as one piece.
QList<QByteArray> TakeFrames(QByteArray &buffer, int (*length)(const QByteArray &))
{
    QList<QByteArray> frames;
    while (!buffer.isEmpty()) {
        const int n = length(buffer);
        // An unknown frame passes whole, and framing starts again on an empty buffer.
        if (n < 0) {
            frames.append(buffer);
            buffer.clear();
        } else if (n == 0 || buffer.size() < n) {
            break;
        } else {
            frames.append(buffer.left(n));
            buffer.remove(0, n);
        }
    }
    return frames;
}

QByteArray ReadAvailable(int fd)
{
    char chunk[ChunkBytes];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // An error or nothing read gives an empty array.
    return n > 0 ? QByteArray(chunk, n) : QByteArray();
}

void WriteAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, IdlePollMs) > 0)
                continue;
        }
        // Any other failure, or no room after a 50 ms wait, drops the rest of the bytes.
        return; // nobody takes it: lost, as on a real line
    }
}

struct TOutgoing {
    Clock::time_point due;
    QByteArray bytes;
};

} // namespace

TLinePeer::TLinePeer() = default;

TLinePeer::~TLinePeer()
{
    // The thread is joined before the sensor descriptor is closed, so Run never polls a closed
    // descriptor.
    Stop();
    if (sensor_ >= 0)
        ::close(sensor_);
}

bool TLinePeer::Start(const QString &sensorDevice, int comNo, const TSettings &settings)
{
    settings_ = settings;
    if (!program_.IsValid()) {
        error_ = program_.Error();
        return false;
    }
    // The device is non-blocking so Run's reads return only what is there.
    sensor_ = ::open(QFile::encodeName(sensorDevice).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (sensor_ < 0) {
        error_ = QStringLiteral("open %1: %2").arg(sensorDevice, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    termios t{};
    // Raw mode lets every byte pass unaltered.
    tcgetattr(sensor_, &t);
    cfmakeraw(&t);
    tcsetattr(sensor_, TCSANOW, &t);
    if (!program_.LinkAs(comNo)) {
        error_ = QStringLiteral("cannot link COM%1").arg(comNo);
        return false;
    }
    if (pipe2(wake_, O_CLOEXEC) != 0) {
        error_ = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The thread starts only after every descriptor it polls is open.
    thread_ = std::thread([this] { Run(); });
    return true;
}

void TLinePeer::Stop()
{
    if (thread_.joinable()) {
        // A byte on the wake pipe ends Run's poll and the thread.
        [[maybe_unused]] const ssize_t n = ::write(wake_[1], "x", 1);
        thread_.join();
    }
    for (int &fd : wake_) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    program_.Unlink();
}

void TLinePeer::Run()
{
    const int program = program_.MasterFd();
    QByteArray requests;
    QByteArray answers;
    int requestCount = 0;
    std::deque<TOutgoing> out;
    bool flooding = false;
    Clock::time_point nextFlood = Clock::now();
    // Queues bytes in order; an item is never due before the one ahead of it.
    const auto send = [&](const QByteArray &bytes, Clock::time_point due) {
        // Whatever follows a held answer waits behind it, as behind a slow
        // sensor.
        if (!out.empty())
            due = std::max(due, out.back().due);
        out.push_back({due, bytes});
    };
    for (;;) {
        const Clock::time_point now = Clock::now();
        while (!out.empty() && out.front().due <= now) {
            WriteAll(program, out.front().bytes);
            out.pop_front();
        }
        if (flooding && nextFlood <= now) {
            // Flood bytes are written without checking for partial writes.
            [[maybe_unused]] const ssize_t n = ::write(program, FloodBytes.constData(), FloodBytes.size());
            nextFlood = now + FloodInterval;
        }
        Clock::time_point wakeAt = now + std::chrono::milliseconds(IdlePollMs);
        if (!out.empty())
            wakeAt = std::min(wakeAt, out.front().due);
        if (flooding)
            wakeAt = std::min(wakeAt, nextFlood);
        // Rounds up so poll does not wake before the due time; a past due time becomes a wait of
        // 0.
        const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count();
        pollfd fds[3] = {{wake_[0], POLLIN, 0}, {program, POLLIN, 0}, {sensor_, POLLIN, 0}};
        if (poll(fds, 3, static_cast<int>(std::max<qint64>(waitMs, 0))) < 0 && errno != EINTR)
            return;
        // Any event on the wake pipe ends the thread.
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents & POLLIN) {
            const QByteArray bytes = ReadAvailable(program);
            // Requests reach the sensor unchanged and at once.
            WriteAll(sensor_, bytes);
            requests.append(bytes);
            for (const QByteArray &request : TakeFrames(requests, RequestLength)) {
                ++requestCount;
                // From request n on, each request is queued back to the program ahead of its
                // answer.
                if (settings_.mode == Echo && requestCount >= settings_.n)
                    send(request, Clock::now());
            }
        }
        if (fds[2].revents & POLLIN) {
            answers.append(ReadAvailable(sensor_));
            for (const QByteArray &answer : TakeFrames(answers, AnswerLength)) {
                // Answers are counted from 1; index n is the first one disturbed.
                const int index = ++answers_;
                const bool disturbed = index >= settings_.n;
                const bool first = index == settings_.n;
                // Delay holds only answer n, and send makes later answers wait behind it.
                const Clock::time_point due = settings_.mode == Delay && first
                                                  ? Clock::now() + std::chrono::milliseconds(settings_.delayMs)
                                                  : Clock::now();
                send(answer, due);
                if (settings_.mode == Duplicate && first)
                    send(answer, due);
                if (settings_.mode == Garbage && disturbed)
                    send(GarbageBytes, due);
                // Flooding, once started, never stops.
                if (settings_.mode == Flood && first)
                    flooding = true;
            }
        }
    }
}
