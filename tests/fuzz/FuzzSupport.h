#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

// What the fuzz targets share: the application object, a clock that lets
// every wait run out at once, files written from the input, and a peer on
// 127.0.0.1 that answers the program's requests with the input's bytes.
namespace Fuzz {

// The Qt application object the sockets need; made once.
void EnsureApp();
// A clock on which each reading lies a second after the last: a deadline
// passes after a few looks, so a silent peer costs no real time.
void InstallFastClock();

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Takes input apart: single bytes first, then the rest, or pieces each
// preceded by its length byte.
class TInput {
public:
    TInput(const uint8_t *data, size_t size) : bytes_(Bytes(data, size)) {}
    quint8 Byte() { return pos_ < bytes_.size() ? static_cast<quint8>(bytes_.at(pos_++)) : 0; }
    QByteArray Piece()
    {
        const int length = Byte();
        const QByteArray piece = bytes_.mid(pos_, length);
        pos_ += piece.size();
        return piece;
    }
    QByteArray Rest()
    {
        const QByteArray rest = bytes_.mid(pos_);
        pos_ = bytes_.size();
        return rest;
    }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
};

// Writes bytes to a file of this name in a folder kept for the run and
// returns its path.
QString WriteFile(const QString &name, const QByteArray &bytes);
// The folder those files lie in, ending in "/".
QString FileFolder();

// A TCP port on 127.0.0.1 that accepts one connection at a time, reads the
// request, writes the reply set last and closes the connection.
class TTcpPeer {
public:
    TTcpPeer();
    ~TTcpPeer();
    quint16 Port() const;
    void SetReply(const QByteArray &reply);

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

} // namespace Fuzz
