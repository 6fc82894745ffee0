// Uploading a 1 MiB firmware-sized file to Debian's TFTP server on loopback:
// the program's libcurl put against Debian's tftp client (tftp-hpa), both in
// the same run, best of a few rounds each. Both speak plain 512-byte blocks
// (no options), as the module needs. Run: build/dev/bench/bench_upgrade

#include "ethernet/uTftpClient.h"
#include "support/TftpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

constexpr int Rounds = 9;
// The server forks a child per transfer, which stores the file and exits
// after its last ACK. A put started at once shares the processor with that
// child and measures it too; each put starts after this pause instead.
constexpr int SettleMs = 200;
constexpr qint64 FileBytes = 1024 * 1024;
constexpr const char *TftpClient = "/usr/bin/tftp";

double MiBPerSecond(qint64 ns) { return ns > 0 ? double(FileBytes) / (1024.0 * 1024.0) / (double(ns) / 1e9) : 0; }

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (!TftpServer::Available() || !QFile::exists(QLatin1String(TftpClient))) {
        out << "bench_upgrade needs tftpd-hpa and tftp-hpa (scripts/deps.sh)\n";
        return 1;
    }
    TftpServer server;
    if (!server.Start()) {
        out << server.ErrorString() << '\n';
        return 1;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.rom"));
    QByteArray bytes(FileBytes, '\0');
    for (char &b : bytes)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != FileBytes)
        return 1;
    file.close();

    TCurlTftp ours;
    ours.Port = server.Port();
    qint64 bestOurs = std::numeric_limits<qint64>::max();
    qint64 bestReporting = std::numeric_limits<qint64>::max();
    qint64 bestTheirs = std::numeric_limits<qint64>::max();
    // What the upgrade and its dialog do with each report: a percentage, and
    // when it changed, pending events.
    int percent = 0;
    const ITftpSender::TProgress progress = [&percent](qint64 done, qint64 total) {
        const int now = total > 0 ? int(done * 100 / total) : 100;
        if (now != std::exchange(percent, now))
            QCoreApplication::processEvents();
    };
    QElapsedTimer t;
    for (int round = 0; round < Rounds; ++round) {
        QThread::msleep(SettleMs);
        t.start();
        if (!ours.Put(server.Host(), path, QStringLiteral("ours"), {})) {
            out << "our put failed: " << ours.LastError() << '\n';
            return 1;
        }
        bestOurs = std::min(bestOurs, t.nsecsElapsed());
        QThread::msleep(SettleMs);
        t.start();
        if (!ours.Put(server.Host(), path, QStringLiteral("reporting"), progress) || percent != 100) {
            out << "our put with progress failed: " << ours.LastError() << '\n';
            return 1;
        }
        bestReporting = std::min(bestReporting, t.nsecsElapsed());
        QProcess tftp;
        QThread::msleep(SettleMs);
        t.start();
        tftp.start(QLatin1String(TftpClient),
                   {QStringLiteral("-m"), QStringLiteral("binary"), server.Host(), QString::number(server.Port()),
                    QStringLiteral("-c"), QStringLiteral("put"), path, QStringLiteral("theirs")});
        if (!tftp.waitForFinished(60000) || tftp.exitCode() != 0) {
            out << "tftp put failed\n";
            return 1;
        }
        bestTheirs = std::min(bestTheirs, t.nsecsElapsed());
    }
    if (server.Received(QStringLiteral("ours")) != bytes || server.Received(QStringLiteral("reporting")) != bytes ||
        server.Received(QStringLiteral("theirs")) != bytes) {
        out << "a file arrived damaged\n";
        return 1;
    }
    const double o = MiBPerSecond(bestOurs);
    const double r = MiBPerSecond(bestReporting);
    const double h = MiBPerSecond(bestTheirs);
    out << QStringLiteral("1 MiB to tftpd-hpa on loopback, best of %1:\n").arg(Rounds);
    out << QStringLiteral("  libcurl (ours)  %1 MiB/s (%2 ms)\n")
               .arg(o, 0, 'f', 2)
               .arg(double(bestOurs) / 1e6, 0, 'f', 1);
    out << QStringLiteral("  ours, progress  %1 MiB/s (%2 ms)  (reports to a handler, as the dialog)\n")
               .arg(r, 0, 'f', 2)
               .arg(double(bestReporting) / 1e6, 0, 'f', 1);
    out << QStringLiteral("  tftp-hpa        %1 MiB/s (%2 ms)  (its process start included)\n")
               .arg(h, 0, 'f', 2)
               .arg(double(bestTheirs) / 1e6, 0, 'f', 1);
    out << QStringLiteral("  ours / tftp-hpa %1, with progress %2\n")
               .arg(h > 0 ? o / h : 0, 0, 'f', 2)
               .arg(h > 0 ? r / h : 0, 0, 'f', 2);
    return 0;
}
