// A scan of all 247 Modbus addresses against the virtual sensor paced at the
// line's baud rate, beside the limit the line sets for the same requests: the
// requests and answers on the wire with the silence before each, the wait
// for the sensor's answer latency where nothing answers, and the program's
// fixed pause for the interface's power at each open of the port.
// Run: build/release/bench/bench_scan

#include "common/BenchSim.h"
#include "shell/uBusScan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

constexpr int SimCom = 4;
constexpr int SensorAddress = 12;
constexpr int BaudRates[] = {9600, 115200};
constexpr double OpenPauseMs = 200.0;

struct TRun {
    double ms = 0;
    int found = 0;
    QStringList log;
};

TRun Scan(const QStringList &simArguments, int baud)
{
    SimProcess sim;
    BenchSim::Start(sim, simArguments);
    TBusScanPlan plan;
    plan.comPort = SimCom;
    plan.baudRates = {baud};
    TBusScan scan;
    QElapsedTimer t;
    t.start();
    TRun run;
    run.found = static_cast<int>(scan.Run(plan).size());
    run.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    run.log = sim.logLines();
    return run;
}

// Log lines of requests that got an answer.
QStringList Answered(const QStringList &log)
{
    QStringList answered;
    for (const QString &line : log)
        if (line.contains(QLatin1String("answer=ok")) || line.contains(QLatin1String("answer=exception")))
            answered.append(line);
    return answered;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSim::Prepare();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "scan of Modbus addresses 1-247 (virtual sensor paced, one sensor at address 12 / none)\n"
        << "bus      baud     found   scan s   limit s   ratio\n";
    for (const int baud : BaudRates) {
        const QString rate = QString::number(baud);
        const QStringList common{"--com", QString::number(SimCom), "--baud", rate, "--pace"};
        // One sensor: its answered transactions on the wire, every other
        // address the probe's whole wait, and two opens (the scan's own and
        // the identification's) plus the reopen after it.
        const TRun one =
            Scan(QStringList{"--profile", "Q0131", "--address", QString::number(SensorAddress)} + common, baud);
        const QStringList answered = Answered(one.log);
        const double oneLimit =
            BenchSim::WireTimeMs(answered, baud) + (247 - 1) * TBusScan::UnansweredProbeMs(baud) + 3 * OpenPauseMs;
        // An empty bus: a sensor on the line that speaks another protocol.
        const TRun none =
            Scan(QStringList{"--profile", "Q0030", "--protocol", "adam", "--address", "1"} + common, baud);
        const double noneLimit = 247 * TBusScan::UnansweredProbeMs(baud) + OpenPauseMs;
        for (const auto &[name, run, limit] : {std::tuple{"one", one, oneLimit}, std::tuple{"empty", none, noneLimit}})
            out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                       .arg(QLatin1String(name), -8)
                       .arg(baud, -8)
                       .arg(run.found, 5)
                       .arg(run.ms / 1000.0, 8, 'f', 2)
                       .arg(limit / 1000.0, 9, 'f', 2)
                       .arg(run.ms / limit, 7, 'f', 2);
    }
    out << "an unanswered probe waits " << TBusScan::AnswerLatencyMs
        << " ms beyond the wire time of its request and answer for the sensor to begin.\n";
    return 0;
}
