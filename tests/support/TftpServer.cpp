/*
 * Runs the system's in.tftpd as a child process on the given host and a port found free at start,
 * serving a private temporary folder whose contents a test can read. Start picks the port, builds
 * the arguments, launches the process and then probes it with Answers until it replies. Stop, also
 * run by the destructor, ends the process. Received, Holds and Refuse look only at the folder, so
 * they work whether the server runs or not.
 */
#include "support/TftpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int ReadyTimeoutMs = 5000;
constexpr int ProbeReplyMs = 100;

// A port the system has free now: bound and let go again.
quint16 FreeUdpPort(const QHostAddress &host)
{
    // The socket closes on return, leaving the port free for in.tftpd, though another process
    // could take it first; 0 means binding failed.
    QUdpSocket socket;
    return socket.bind(host, 0) ? socket.localPort() : 0;
}

QString UserName()
{
    // The server runs as the current effective user, so files it writes belong to the test; empty
    // when the user has no password entry.
    const passwd *user = ::getpwuid(::geteuid());
    return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString();
}

} // namespace

bool TftpServer::Available() { return QFileInfo(QLatin1String(Program)).isExecutable(); }

TftpServer::TftpServer(QString host) : host_(std::move(host)) {}

TftpServer::~TftpServer() { Stop(); }

bool TftpServer::Start()
{
    // Binds on host_ itself, so the port is free on the address the server and the probe both use.
    port_ = FreeUdpPort(QHostAddress(host_));
    if (port_ == 0 || !dir_.isValid()) {
        error_ = QStringLiteral("no free port or folder for the TFTP server");
        return false;
    }
    QStringList args{QStringLiteral("-L"),
                     QStringLiteral("-a"),
                     QStringLiteral("%1:%2").arg(host_).arg(port_),
                     QStringLiteral("-c"),
                     QStringLiteral("-p"),
                     QStringLiteral("-u"),
                     UserName()};
    // Only root may shut the server into its folder; anyone else serves the
    // folder the server starts in.
    if (::geteuid() == 0)
        args << QStringLiteral("-s") << dir_.path();
    else
        process_.setWorkingDirectory(dir_.path());
    // Merged output lets a failed probe report whatever the server printed.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QLatin1String(Program), args);
    if (!process_.waitForStarted(ReadyTimeoutMs)) {
        error_ = QStringLiteral("in.tftpd did not start: %1").arg(process_.errorString());
        return false;
    }
    if (!Answers()) {
        error_ = QStringLiteral("in.tftpd did not answer: %1").arg(QString::fromLocal8Bit(process_.readAll()));
        Stop();
        return false;
    }
    return true;
}

// A read request for a file that is not there: the server is up once it
// sends its ERROR packet back.
bool TftpServer::Answers()
{
    QUdpSocket socket;
    // A TFTP read request: opcode 1, then the file name and the mode, each ended by a zero byte.
    const QByteArray request = QByteArray::fromHex("0001") + "ready-probe" + '\0' + "octet" + '\0';
    const QDeadlineTimer deadline(ReadyTimeoutMs);
    // Resends every ProbeReplyMs until the deadline, since early datagrams can arrive before the
    // server has bound; a server that exits ends the loop early.
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        socket.writeDatagram(request, QHostAddress(host_), port_);
        if (socket.waitForReadyRead(ProbeReplyMs)) {
            const QByteArray reply = socket.receiveDatagram().data();
            // Opcode 5 is ERROR; any other reply ends the wait at once as a failure.
            return reply.startsWith(QByteArray::fromHex("0005"));
        }
    }
    return false;
}

void TftpServer::Stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Asks politely first and kills only if the process is still there after two seconds.
    process_.terminate();
    if (!process_.waitForFinished(2000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QByteArray TftpServer::Received(const QString &name) const
{
    QFile file(dir_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TftpServer::Holds(const QString &name) const { return QFileInfo::exists(dir_.filePath(name)); }

// mkpath creates the folder with any parents and does nothing when it already exists.
void TftpServer::Refuse(const QString &name) { QDir(dir_.path()).mkpath(name); }
