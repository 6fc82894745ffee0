#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Debian's TFTP server (tftpd-hpa) in the foreground on a loopback address
// and a free port, keeping what it receives in a folder of its own.
//
//   TftpServer server;
//   if (!TftpServer::Available()) QSKIP("tftpd-hpa is not installed");
//   QVERIFY2(server.Start(), qPrintable(server.ErrorString()));
//   sender.Port = server.Port();
class TftpServer {
public:
    static constexpr const char *Program = "/usr/sbin/in.tftpd";
    static bool Available();

    explicit TftpServer(QString host = QStringLiteral("127.0.0.1"));
    ~TftpServer();

    // Starts the server and waits until it answers a request.
    bool Start();
    void Stop();
    QString ErrorString() const { return error_; }
    QString Host() const { return host_; }
    quint16 Port() const { return port_; }
    // What the server holds under a name; empty when nothing.
    QByteArray Received(const QString &name) const;
    bool Holds(const QString &name) const;
    // A put under this name fails with an ERROR packet (a folder of that
    // name stands in the way).
    void Refuse(const QString &name);

private:
    bool Answers();

    QString host_;
    quint16 port_ = 0;
    QTemporaryDir dir_;
    QProcess process_;
    QString error_;
};
