// Listing the backups of one sensor: block files in its folder and an old
// flash-image file with 100 snapshots, as the Service page lists them at
// every connect. Run: build/release/bench/bench_backups [files...]

#include "backup/uSensBak.h"
#include "backup/uTFlashBackup.h"
#include "support/FlashImages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const QString Serial = QStringLiteral("0a1b2c3d");
constexpr int Runs = 5;

void WriteBackups(TSensBackup &backup, int from, int to)
{
    backup.Flash1 = FlashImages::Image(1);
    backup.Flash2 = FlashImages::Image(2);
    // The automatic names allow 100 a day: each hundred goes under its own
    // serial-text suffix of the same sensor's pattern.
    for (int i = from; i < to; ++i) {
        const QString name = backup.Folder() + QStringLiteral("%1_%2.msz").arg(Serial).arg(i, 6, 10, QLatin1Char('0'));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        // A note block and a flash block, as the Backup button writes them.
        QByteArray bytes = QByteArray::fromHex("00ff010042f000000000080000000000") + "note " +
                           QByteArray::number(i % 1000).rightJustified(3, '0');
        bytes += QByteArray::fromHex("00ff0100420002000001000000000000") + QByteArray(256, char(i));
        file.write(bytes);
    }
}

double ListSeconds(TSensBackup &backup, qsizetype &entries)
{
    double best = 1e9;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        entries = backup.ListBackups().size();
        best = std::min(best, static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QList<int> counts{1000, 2500, 5000, 10000};
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i < argc; ++i)
            counts.append(QString::fromLocal8Bit(argv[i]).toInt());
    }
    QTemporaryDir dir;
    TSensBackup backup;
    backup.SetFolder(dir.path());
    backup.SerialText = Serial;
    QList<FlashImages::TSlot> slots;
    const QDateTime base(QDate(2015, 1, 1), QTime(8, 0));
    for (int n = 1; n <= TFlashBackup::SlotCount; ++n)
        slots.append({n, base.addDays(n), QByteArray("snapshot ") + QByteArray::number(n)});
    QFile image(dir.filePath(Serial + QStringLiteral(".fbb")));
    if (!image.open(QIODevice::WriteOnly) || image.write(FlashImages::Build(slots, true)) != TFlashBackup::FileBytes)
        qFatal("cannot write the flash image");
    image.close();

    QTextStream out(stdout);
    out << "listing the backups of one sensor (block files + a flash image of 100 snapshots), best of " << Runs
        << "\nfiles   entries   seconds   us/file\n";
    int written = 0;
    for (const int count : counts) {
        WriteBackups(backup, written, count);
        written = std::max(written, count);
        qsizetype entries = 0;
        const double s = ListSeconds(backup, entries);
        out << QString::asprintf("%5d   %7lld   %7.4f   %7.1f\n", count, static_cast<long long>(entries), s,
                                 s * 1e6 / std::max(1, count));
        out.flush();
    }
    return 0;
}
