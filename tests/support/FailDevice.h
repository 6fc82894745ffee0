#pragma once

#include <QBuffer>

#include <algorithm>

// A device that fails after a given number of bytes, as a full disk or a
// removed stick does: reads and writes succeed up to the limit, then return
// -1 with an error string. For the code that saves and loads files.
class TFailDevice final : public QBuffer {
public:
    explicit TFailDevice(qint64 failAfterBytes, QObject *parent = nullptr) : QBuffer(parent), failAfter_(failAfterBytes)
    {
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 allowed = Allowed(maxSize);
        if (allowed < 0)
            return -1;
        const qint64 read = QBuffer::readData(data, allowed);
        done_ += std::max<qint64>(read, 0);
        return read;
    }

    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 allowed = Allowed(size);
        if (allowed < 0)
            return -1;
        const qint64 written = QBuffer::writeData(data, allowed);
        done_ += std::max<qint64>(written, 0);
        return written;
    }

private:
    // How much of a transfer may still pass; -1 once the limit is reached.
    qint64 Allowed(qint64 wanted)
    {
        if (done_ >= failAfter_) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return std::min(wanted, failAfter_ - done_);
    }

    qint64 failAfter_;
    qint64 done_ = 0;
};
