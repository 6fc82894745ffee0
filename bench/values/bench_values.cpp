// Reading passes of the Information page per second against the virtual
// sensor paced at the line's baud rate, beside the limit the wire sets for
// the same transactions. Run: build/release/bench/bench_values [seconds]

#include "common/BenchSim.h"
#include "shell/uConnection.h"
#include "shell/uValues.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

constexpr int SimCom = 4;
// One sensor to read: the simulator profile, the interface the session connects with, and the
// Modbus address, which both the simulator and Connect receive.
struct TCase {
    const char *profile;
    quint8 interfaceType;
    int address;
};
// Four values, and two values with both relay states.
constexpr TCase Cases[] = {{"Q0029", InterfaceRS232, 1}, {"Q0131", InterfaceRS485, 12}};
constexpr int BaudRates[] = {9600, 115200};

} // namespace

int main(int argc, char *argv[])
{
    BenchSim::Prepare();
    QCoreApplication app(argc, argv);
    // Length of each timed run in seconds, 3 by default; there is one run per profile and baud
    // rate.
    const double seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 3.0;
    QTextStream out(stdout);
    out << "reading passes of the Information page (Modbus RTU, virtual sensor paced)\n"
        << "profile  baud     passes/s   wire limit/s   ratio\n";
    for (const TCase &c : Cases) {
        for (const int baud : BaudRates) {
            SimProcess sim;
            BenchSim::Start(sim, {"--profile", c.profile, "--com", QString::number(SimCom), "--baud",
                                  QString::number(baud), "--address", QString::number(c.address), "--pace"});
            BenchSim::TSerialSensor sensor;
            TSession &session = sensor.session;
            if (!sensor.Connect(c.interfaceType, SimCom, baud, c.address)) {
                out << "connect failed: " << c.profile << " at " << baud << " bit/s\n";
                return 1;
            }
            const TInformationLayout layout = LayoutInformationPage(session);
            // The count is taken after connecting and laying out the page, so only the
            // transactions of the reading passes enter the wire limit.
            const qsizetype logged = sim.logLines().size();
            int passes = 0;
            QElapsedTimer t;
            t.start();
            // Only whole passes run, so the last may end past the target; the rate divides by the
            // measured elapsed time, not by seconds.
            while (t.elapsed() < seconds * 1000) {
                ReadValuesPass(session, layout);
                ++passes;
            }
            const double elapsedS = static_cast<double>(t.nsecsElapsed()) / 1e9;
            sensor.connection.Disconnect();
            const QStringList log = sim.logLines().mid(logged);
            // Wire time per log line times lines per pass equals total wire time over passes: 10
            // lines of 100 ms wire over 2 passes give 100/10 × 10/2 = 50 ms per pass. The max
            // keeps an empty log from dividing by zero.
            const double wireMsPerPass = BenchSim::WireTimeMs(log, baud) / std::max<qsizetype>(1, log.size()) *
                                         (static_cast<double>(log.size()) / passes);
            const double rate = passes / elapsedS;
            // Passes per second the line would allow if only frames and their silences took time;
            // the ratio compares the measured rate with it.
            const double limit = 1000.0 / wireMsPerPass;
            out << QStringLiteral("%1 %2 %3 %4 %5\n")
                       .arg(QLatin1String(c.profile), -8)
                       .arg(baud, -8)
                       .arg(rate, 9, 'f', 1)
                       .arg(limit, 14, 'f', 1)
                       .arg(rate / limit, 7, 'f', 2);
        }
    }
    out << "the wire limit keeps the silence of 3.5 characters (1.75 ms above 19200 bit/s) before every frame,\n"
           "as the program and the virtual sensor do.\n";
    return 0;
}
