/*
 * Helpers the benchmarks share. Prepare and Start set up the process and the virtual sensor.
 * WireTimeMs turns the simulator's transaction log into the Modbus RTU time those frames take on a
 * line, and Median reduces repeated timings. TSerialSensor::Connect copies the line settings into
 * its session, then asks the connection built on that session to connect.
 */
#include "common/BenchSim.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace BenchSim {

namespace {

constexpr double BitsPerCharacter = 10.0;
constexpr double SilentCharacters = 3.5;
// Above this rate the silence between frames is a fixed 1.75 ms.
constexpr int FastLineBaud = 19200;
constexpr double FastLineSilenceMs = 1.75;

// Request and reply sizes of one logged transaction.
std::pair<int, int> FrameBytes(int function, int count, bool exception)
{
    // An exception reply is 5 bytes, a function-3 reply is 5 plus two per register, and other
    // replies are 8. A function-16 request is 9 plus two per register, other requests 8, so fn=3
    // count=4 gives 8 and 13.
    const int reply = exception ? 5 : function == 3 ? 5 + 2 * count : 8;
    const int request = function == 16 ? 9 + 2 * count : 8;
    return {request, reply};
}

} // namespace

void Prepare()
{
    TestEnvironment::Isolate();
    if (qEnvironmentVariableIsEmpty("PELINOR_SIM"))
        qputenv("PELINOR_SIM", PELINOR_SIM_PATH);
}

void Start(SimProcess &sim, const QStringList &arguments)
{
    if (!sim.start(arguments)) {
        QTextStream(stderr) << "cannot start the virtual sensor: " << sim.errorString() << '\n';
        std::exit(1);
    }
}

double WireTimeMs(const QStringList &logLines, int baud)
{
    static const QRegularExpression entry(QStringLiteral(R"(fn=(\d+) addr=\S+ count=(\d+))"));
    double characters = 0;
    int frames = 0;
    for (const QString &line : logLines) {
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        const bool exception = line.contains(QLatin1String("answer=exception"));
        const auto [request, reply] = FrameBytes(m.captured(1).toInt(), m.captured(2).toInt(), exception);
        characters += request + reply;
        ++frames;
    }
    // Each transaction is two frames, and silence precedes each one: at 9600 bit/s that is 3.5 ×
    // 10 × 1000 / 9600 ≈ 3.65 ms, above 19200 a fixed 1.75 ms.
    const double silenceMs =
        baud > FastLineBaud ? FastLineSilenceMs : SilentCharacters * BitsPerCharacter * 1000.0 / baud;
    return characters * BitsPerCharacter * 1000.0 / baud + 2 * frames * silenceMs;
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // Takes the upper middle for even counts; an empty list gives 0.
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

bool TSerialSensor::Connect(quint8 interfaceType, int comNo, int baud, int address)
{
    session.InterfaceType = interfaceType;
    session.ComPort = static_cast<quint8>(comNo);
    session.BaudRate = baud;
    session.DeviceAddress = static_cast<quint8>(address);
    return connection.Connect() == TConnectOutcome::Accepted;
}

} // namespace BenchSim
