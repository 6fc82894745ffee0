// pelinor-sim: the virtual sensor. See README.md, "The virtual sensor".
#include "EthProfile.h"
#include "EthRecords.h"
#include "EthSensor.h"
#include "RtuFrontEnd.h"
#include "SimControl.h"
#include "SimDevice.h"
#include "SimFactory.h"
#include "SimLog.h"
#include "SimOptions.h"
#include "SimProfile.h"
#include "SimStateFile.h"
#include "TcpFrontEnd.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Problems with the command line, the profile, the state file or the log end with 2. A front end
// that cannot start ends with 1.
constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

// A socket pair connecting the signal handler, which writes to end 1, with the event loop, whose
// notifier watches end 0.
int SignalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    // Writing one byte is all the handler does: write() is async-signal-safe, and the actual
    // quitting happens later in the event loop. The result is deliberately ignored.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(SignalPipe[1], &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP end the event loop, so that the link is removed
// on the way out.
void QuitOnTerminationSignals(QCoreApplication &app)
{
    // If the pair cannot be made, no handlers are installed and these signals keep their default
    // action. SOCK_CLOEXEC keeps the pair out of any child processes.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    // A write to a peer that has gone away then fails with EPIPE instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
}

int Fail(int code, const QString &error)
{
    std::fprintf(stderr, "pelinor-sim: %s\n", qPrintable(error));
    return code;
}

// Gives an empty object both when the profile cannot be read (error set by Read) and when its text
// is not valid JSON.
QJsonObject ProfileObject(const QString &name, QString *error)
{
    const std::optional<QByteArray> json = SimProfile::Read(name, error);
    return json ? QJsonDocument::fromJson(*json).object() : QJsonObject();
}

QString Listing(const QString &name)
{
    QString error;
    const QJsonObject o = ProfileObject(name, &error);
    if (EthProfile::IsEthernet(o)) {
        const std::optional<EthProfile> profile = EthProfile::Parse(o, &error);
        if (profile)
            return profile->listing();
    } else if (const std::optional<SimProfile> profile = SimProfile::Load(name, &error)) {
        return profile->listing();
    }
    // A profile that does not load is still listed, with the reason in parentheses.
    return name + QStringLiteral(" (") + error + ')';
}

int ListProfiles()
{
    for (const QString &name : SimProfile::Names())
        std::printf("%s\n", qPrintable(Listing(name)));
    return 0;
}

// An Ethernet profile: the module's records and, for family 1, the
// transmitter core behind it.
struct Ethernet {
    EthProfile profile;
    std::optional<EthRecords> records;
};

// Returns nothing in two cases: for a serial profile, where error stays empty unless --host was
// given, and for any failure, where error is set. Callers tell these apart by error, not by the
// result.
std::optional<Ethernet> EthernetOf(const SimOptions &o, QString *error)
{
    const QJsonObject object = ProfileObject(o.profile, error);
    if (!EthProfile::IsEthernet(object)) {
        // A read failure has already filled error, so this only fires for a serial profile that
        // was read but given --host.
        if (!o.host.isEmpty() && error->isEmpty())
            *error = QStringLiteral("%1 is a serial sensor; --host serves Ethernet profiles").arg(o.profile);
        return std::nullopt;
    }
    std::optional<EthProfile> profile = EthProfile::Parse(object, error);
    if (!profile)
        return std::nullopt;
    // --mac replaces the profile's address before the factory records are built from it.
    if (!o.mac.isEmpty())
        profile->mac = o.mac;
    if (o.host.isEmpty()) {
        *error = QStringLiteral("%1 is an Ethernet sensor: --host 127.0.0.N is needed").arg(o.profile);
        return std::nullopt;
    }
    if (!o.telnetMode.isEmpty() && !EthTelnet::ModeNamed(o.telnetMode)) {
        *error = QStringLiteral("--telnet-mode: normal, bytes, coalesced or junk");
        return std::nullopt;
    }
    if (EthSensor::ServableAddress(o.host).isNull()) {
        *error = QStringLiteral("--host %1: only addresses of 127.0.0.0/8 (any inside a network namespace of "
                                "the sensor's own)")
                     .arg(o.host);
        return std::nullopt;
    }
    // The records are built for the chosen host. Their failure keeps the error set by
    // factoryRecords.
    Ethernet e{*profile, profile->factoryRecords(o.host, error)};
    if (!e.records)
        return std::nullopt;
    return e;
}

EthSensor::Options EthernetOptions(const SimOptions &o)
{
    EthSensor::Options e;
    e.host = o.host;
    e.udpPort = o.udpPort.value_or(EthSensor::ConfigurationPort);
    e.modbusPort = o.modbusPort;
    e.snmpPort = o.snmpPort.value_or(EthSensor::SnmpPort);
    e.tftpPort = o.tftpPort;
    e.telnetPort = o.telnetPort.value_or(EthSensor::TelnetPort);
    // EthernetOf has already rejected unknown mode names, so the Normal fallback applies only when
    // --telnet-mode was not given.
    e.telnetMode = EthTelnet::ModeNamed(o.telnetMode).value_or(EthTelnet::Mode::Normal);
    e.downMs = o.downMs.value_or(EthSensor::DefaultDownMs);
    e.statePath = o.statePath;
    return e;
}

std::unique_ptr<SimFrontEnd> MakeFrontEnd(const SimOptions &o, SimDevice &device)
{
    // --tcp serves the device on a TCP port. Otherwise it is served as RTU on the given COM
    // number.
    if (o.tcp)
        return std::make_unique<TcpFrontEnd>(device, o.tcpHost, o.tcpPort);
    return std::make_unique<RtuFrontEnd>(device, RtuFrontEnd::Options{o.comNumber, o.pace, o.strictBaud});
}

// Profile, overrides, the state file: the memory the sensor starts with.
std::optional<SimMemory> InitialMemory(const SimOptions &o, SimProfile &profile, QString *error)
{
    std::optional<SimProfile> loaded = SimProfile::Load(o.profile, error);
    if (!loaded)
        return std::nullopt;
    // The caller's profile is replaced before the overrides, so the memory built next and the
    // device made from the profile both see the options applied.
    profile = *loaded;
    o.applyTo(profile);
    SimMemory memory = SimFactory::Build(profile);
    // The state file is loaded over the built memory. A missing or failing load ends startup with
    // its error.
    if (!o.statePath.isEmpty() && !SimStateFile::Load(o.statePath, profile.name, memory, error))
        return std::nullopt;
    return memory;
}

using FaultSetter = std::function<QString(const QString &name, const QString &value)>;

bool SetFaults(const QStringList &faults, const FaultSetter &setFault, QString *error)
{
    for (const QString &fault : faults) {
        // Split at the first '=' only. For example, "vanishafter=0" gives "vanishafter" and "0",
        // "a=b=c" gives "a" and "b=c", and a bare "a" gives an empty value.
        const qsizetype equals = fault.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? fault : fault.left(equals);
        const QString value = equals < 0 ? QString() : fault.mid(equals + 1);
        // The first fault refused stops the loop. Faults before it stay set.
        if (const QString problem = setFault(name, value); !problem.isEmpty()) {
            *error = QStringLiteral("--fault %1: %2").arg(fault, problem);
            return false;
        }
    }
    return true;
}

bool SetStatuses(const QStringList &statuses, EthSensor &sensor, QString *error)
{
    for (const QString &status : statuses) {
        // Sent as the control command "status NAME VALUE". The value is everything after the first
        // '='.
        const QString answer = *sensor.control(
            {QStringLiteral("status"), status.section(QLatin1Char('='), 0, 0), status.section(QLatin1Char('='), 1)});
        // Any answer that does not begin with "ok" counts as a refusal and is passed on verbatim.
        if (!answer.startsWith(QLatin1String("ok"))) {
            *error = QStringLiteral("--status %1: %2").arg(status, answer);
            return false;
        }
    }
    return true;
}

// --probe: the bus holds the given probes instead of the profile's.
bool SetProbes(const QStringList &probes, EthSensor &sensor, QString *error)
{
    // Without --probe the profile's probes stay. With it, the bus starts empty, and "none" adds
    // nothing, so "--probe none" leaves no probes at all.
    if (probes.isEmpty())
        return true;
    sensor.module().probes().clear();
    for (const QString &text : probes) {
        if (text == QLatin1String("none"))
            continue;
        const std::optional<EthProbes::Probe> probe = EthProbes::ParseSpec(text, error);
        if (!probe) {
            *error = QStringLiteral("--probe: ") + *error;
            return false;
        }
        sensor.module().probes().add(*probe);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelinor-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELINOR_SIM_VERSION));
    // Paced replies time their bytes in tens of microseconds; the default
    // slack of the kernel's timers (50 us) would make each one late.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    QString error;
    const std::optional<SimOptions> options = SimOptions::Parse(QCoreApplication::arguments(), &error);
    if (!options)
        return error.isEmpty() ? 0 : Fail(ExitUsage, error);
    if (options->listProfiles)
        return ListProfiles();

    const std::optional<Ethernet> ethernet = EthernetOf(*options, &error);
    // Checked through error because a serial profile also yields no Ethernet result, but with
    // error left empty.
    if (!error.isEmpty())
        return Fail(ExitUsage, error);
    SimProfile profile;
    std::optional<SimMemory> memory;
    if (ethernet && ethernet->profile.family != 1) {
        // No transmitter core: the control channel's memory commands see an
        // empty one.
        profile.name = ethernet->profile.name;
        memory = SimMemory();
    } else {
        memory = InitialMemory(*options, profile, &error);
    }
    if (!memory)
        return Fail(ExitUsage, error);
    // The log is attached even when no log path was given and it was never opened.
    SimDevice device(profile, *memory);
    SimLog log;
    if (!options->logPath.isEmpty() && !log.open(options->logPath, &error))
        return Fail(ExitUsage, error);
    device.setLog(&log);
    device.setStateFile(options->statePath);

    std::unique_ptr<SimFrontEnd> frontEnd;
    EthSensor *sensor = nullptr;
    // Faults go to the device by default. For an Ethernet sensor they are redirected to the
    // module's own fault set.
    FaultSetter setFault = [&device](const QString &name, const QString &value) {
        return device.setFault(name, value);
    };
    if (ethernet) {
        frontEnd =
            std::make_unique<EthSensor>(ethernet->profile, *ethernet->records,
                                        ethernet->profile.family == 1 ? &device : nullptr, EthernetOptions(*options));
        sensor = static_cast<EthSensor *>(frontEnd.get());
        sensor->setLog(&log);
        setFault = [sensor](const QString &name, const QString &value) {
            return sensor->module().faults().set(name, value);
        };
        // The state file is loaded before --status and --probe, so the command-line settings land
        // on top of the saved state.
        if (!sensor->loadState(&error) || !SetStatuses(options->statuses, *sensor, &error) ||
            !SetProbes(options->probes, *sensor, &error))
            return Fail(ExitUsage, error);
    } else {
        frontEnd = MakeFrontEnd(*options, device);
    }
    // Faults are set after the front end exists but before it starts, so they are in force from
    // the first request.
    if (!SetFaults(options->faults, setFault, &error))
        return Fail(ExitUsage, error);
    if (!frontEnd->start(&error))
        return Fail(ExitFailure, error);
    SimControl control(device, *frontEnd);
    if (sensor)
        control.setExtension([sensor](const QStringList &words) { return sensor->control(words); });
    // Queued so that quitting happens from the event loop after the control command that asked for
    // it has been handled.
    QObject::connect(&control, &SimControl::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QuitOnTerminationSignals(app);
    // The ready line is flushed at once because stdout may be a pipe that someone is waiting on.
    std::printf("%s\n", qPrintable(frontEnd->readyLine()));
    std::fflush(stdout);
    // "--fault vanishafter=0": the port is gone as soon as it was there.
    if (device.takeVanishNow())
        frontEnd->vanish();
    // Control commands are read from standard input only when the options ask for it.
    if (options->readsControl())
        control.listen(STDIN_FILENO);
    const int code = QCoreApplication::exec();
    // The front end is destroyed here, after the loop has ended and before control, the log, the
    // device and the application go. This is the way out the signal handling leads to.
    frontEnd.reset();
    return code;
}
