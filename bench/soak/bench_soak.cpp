// The soak: reading passes of the Information page against the virtual
// sensor without pacing, then connect/disconnect cycles, with the resident
// memory and the open descriptors of the program at the start and the end.
// Run: build/release/bench/bench_soak [passes] [cycles]   (100000 and 1000)

#include "common/BenchSim.h"
#include "shell/uConnection.h"
#include "shell/uValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>

#include <unistd.h>

namespace {

constexpr int SimCom = 4;
constexpr int Baud = 115200;

// Resident memory in kB.
qint64 ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE) / 1024;
}

qsizetype OpenDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

struct TFigures {
    qint64 kb;
    qsizetype fds;
};

TFigures Measure() { return {ResidentKb(), OpenDescriptors()}; }

void Report(QTextStream &out, const QString &what, const TFigures &start, const TFigures &end, double seconds)
{
    out << QStringLiteral("%1: resident %2 kB -> %3 kB (%4 kB), descriptors %5 -> %6, %7 s\n")
               .arg(what)
               .arg(start.kb)
               .arg(end.kb)
               .arg(end.kb - start.kb, 0, 10)
               .arg(start.fds)
               .arg(end.fds)
               .arg(seconds, 0, 'f', 1);
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSim::Prepare();
    QCoreApplication app(argc, argv);
    const int passes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int cycles = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    QTextStream out(stdout);
    SimProcess sim;
    BenchSim::Start(sim, {"--profile", "Q0029", "--com", QString::number(SimCom), "--baud", QString::number(Baud)});

    BenchSim::TSerialSensor sensor;
    if (!sensor.Connect(InterfaceRS232, SimCom, Baud)) {
        out << "connect failed\n";
        return 1;
    }
    const TInformationLayout layout = LayoutInformationPage(sensor.session);
    // The first passes fill what stays for the run (caches, buffers).
    for (int n = 0; n < 100; ++n)
        ReadValuesPass(sensor.session, layout);
    QElapsedTimer t;
    t.start();
    const TFigures readStart = Measure();
    // The figures so far every tenth of the run, so a run cut short still
    // tells how memory went.
    const int passStep = std::max(1, passes / 10);
    for (int n = 0; n < passes; ++n) {
        ReadValuesPass(sensor.session, layout);
        if ((n + 1) % passStep == 0 && n + 1 < passes)
            Report(out, QStringLiteral("%1 reading passes").arg(n + 1), readStart, Measure(), t.nsecsElapsed() / 1e9);
    }
    Report(out, QStringLiteral("%1 reading passes").arg(passes), readStart, Measure(), t.nsecsElapsed() / 1e9);
    sensor.connection.Disconnect();

    t.restart();
    const TFigures cycleStart = Measure();
    const int cycleStep = std::max(1, cycles / 10);
    for (int n = 0; n < cycles; ++n) {
        BenchSim::TSerialSensor again;
        if (!again.Connect(InterfaceRS232, SimCom, Baud)) {
            out << "connect " << n << " failed\n";
            return 1;
        }
        again.connection.Disconnect();
        if ((n + 1) % cycleStep == 0 && n + 1 < cycles)
            Report(out, QStringLiteral("%1 connect/disconnect cycles").arg(n + 1), cycleStart, Measure(),
                   t.nsecsElapsed() / 1e9);
    }
    Report(out, QStringLiteral("%1 connect/disconnect cycles").arg(cycles), cycleStart, Measure(),
           t.nsecsElapsed() / 1e9);
    return 0;
}
