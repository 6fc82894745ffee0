#pragma once

#include <QString>

#include <functional>

// An octet-mode put of a file to a module under a target name. The upgrade
// sends its files through this, so tests can put a recorder in its place.
class ITftpSender {
public:
    // Bytes sent so far and the bytes the file holds (0 when unknown).
    using TProgress = std::function<void(qint64 done, qint64 total)>;

    virtual ~ITftpSender() = default;
    // Sends the local file as remoteName to host; false on any failure, with
    // the reason in LastError().
    virtual bool Put(const QString &host, const QString &localPath, const QString &remoteName,
                     const TProgress &progress) = 0;
    virtual QString LastError() const = 0;
};

// The TFTP port the modules listen on.
constexpr quint16 TftpPort = 69;
// A whole transfer ends after this long; the module's firmware files take
// some tens of seconds over a slow link.
constexpr int TftpTransferTimeoutMs = 180000;

// TFTP through libcurl: "tftp://HOST:PORT/NAME", upload, octet mode, and no
// option negotiation (the module's loader knows no TFTP options and would
// refuse a request that carries them).
class TCurlTftp final : public ITftpSender {
public:
    quint16 Port = TftpPort;
    int TimeoutMs = TftpTransferTimeoutMs;

    bool Put(const QString &host, const QString &localPath, const QString &remoteName,
             const TProgress &progress) override;
    QString LastError() const override { return error_; }

private:
    QString error_;
};
