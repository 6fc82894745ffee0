/*
 * Turns the simulator's command line into a SimOptions value and later lays its overrides onto a
 * device profile. Parse declares every option on a QCommandLineParser, copies the plain strings
 * and flags, then hands the numeric options to ParseNumbers, which ends by calling ParsePorts, and
 * only then checks --tcp and whether the transport options clash. Each helper writes its message
 * into *error and returns false at the first bad value, so Parse stops there with no result.
 * applyTo copies onto a profile only the optionals that were set, and readsControl decides from
 * the flags or from what standard input is whether control commands are read.
 */
#include "SimOptions.h"

#include "SimProfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxAddress = 255;
constexpr int MaxBaud = 1000000;
constexpr int MaxDownMs = 120000;

QCommandLineOption Option(const char *name, const char *description, const char *value = nullptr)
{
    QCommandLineOption option(QString::fromLatin1(name), QString::fromLatin1(description));
    if (value)
        option.setValueName(QString::fromLatin1(value));
    return option;
}

// Base 0 lets toInt take decimal, "0x" hex and leading-zero octal, so "0x10" gives 16 and "010"
// gives 8. The range is inclusive on both ends, and a parse failure or an out-of-range number both
// give nullopt, e.g. IntIn("256", 1, 255).
std::optional<int> IntIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok, 0);
    return ok && n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

bool ParseTcp(const QString &text, SimOptions &o, QString *error)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    const std::optional<int> port = colon > 0 ? IntIn(text.mid(colon + 1), 0, 65535) : std::nullopt;
    if (!port) {
        *error = QStringLiteral("--tcp wants HOST:PORT, not \"%1\"").arg(text);
        return false;
    }
    o.tcp = true;
    o.tcpHost = text.left(colon);
    o.tcpPort = static_cast<quint16>(*port);
    return true;
}

// The protocol register and option of a protocol name.
std::optional<std::pair<quint16, quint16>> ProtocolNamed(const QString &name)
{
    // Names match case-insensitively. Each pair is the protocol register value and its option
    // word; only "adam" and "adam-crc" carry a non-zero option.
    const QString n = name.toLower();
    if (n == QLatin1String("modbus"))
        return std::pair<quint16, quint16>{0, 0};
    if (n == QLatin1String("adam"))
        return std::pair<quint16, quint16>{2, 0x3030};
    if (n == QLatin1String("adam-crc"))
        return std::pair<quint16, quint16>{2, 0x3430};
    if (n == QLatin1String("arion"))
        return std::pair<quint16, quint16>{4, 0};
    if (n == QLatin1String("poseidon"))
        return std::pair<quint16, quint16>{6, 0};
    return std::nullopt;
}

// A number, or one letter standing for its character code (a Poseidon
// address).
std::optional<int> AddressIn(const QString &text)
{
    // A single letter yields its UTF-16 code ("B" gives 66) and skips the 1..255 check. A single
    // digit is not a letter, so it still goes through IntIn.
    if (text.size() == 1 && text.at(0).isLetter())
        return text.at(0).unicode();
    return IntIn(text, 1, MaxAddress);
}

bool ParsePorts(const QCommandLineParser &p, SimOptions &o, QString *error)
{
    // Maps each option name to the field it fills, so one loop validates all five ports. Each
    // accepts 0..65535, where 0 asks for a free port, and an option that is not given leaves its
    // optional empty.
    const std::array<std::pair<const char *, std::optional<quint16> *>, 5> ports{{{"udp-port", &o.udpPort},
                                                                                  {"modbus-port", &o.modbusPort},
                                                                                  {"snmp-port", &o.snmpPort},
                                                                                  {"tftp-port", &o.tftpPort},
                                                                                  {"telnet-port", &o.telnetPort}}};
    for (const auto &[name, port] : ports) {
        const QString option = QLatin1String(name);
        if (!p.isSet(option))
            continue;
        const std::optional<int> n = IntIn(p.value(option), 0, 65535);
        if (!n) {
            *error = QStringLiteral("--%1: \"%2\" is no port").arg(option, p.value(option));
            return false;
        }
        *port = static_cast<quint16>(*n);
    }
    if (p.isSet(QStringLiteral("mac"))) {
        // The expression is static, so it is compiled once. It demands exactly six two-digit hex
        // pairs joined by '-', e.g. 00-20-4A-12-34-56; colon-separated text is rejected.
        static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}-){5}[0-9A-Fa-f]{2}$"));
        const QString text = p.value(QStringLiteral("mac"));
        if (!mac.match(text).hasMatch()) {
            *error = QStringLiteral("--mac: six hex pairs joined by \"-\" expected");
            return false;
        }
        // The dashes are stripped before fromHex, so the stored address is six raw bytes.
        o.mac = QByteArray::fromHex(QString(text).remove(QLatin1Char('-')).toLatin1());
    }
    // The assignment inside the condition stores the parse result in downMs. A bad value therefore
    // leaves downMs empty and also reports the error.
    if (p.isSet(QStringLiteral("down-ms")) && !(o.downMs = IntIn(p.value(QStringLiteral("down-ms")), 0, MaxDownMs))) {
        *error = QStringLiteral("--down-ms: 0..%1 expected").arg(MaxDownMs);
        return false;
    }
    return true;
}

bool ParseNumbers(const QCommandLineParser &p, SimOptions &o, QString *error)
{
    // Builds the shared error text and returns false, so each check below can simply return
    // bad(...).
    const auto bad = [error](const char *what, const QString &value) {
        *error = QStringLiteral("%1: \"%2\" does not fit").arg(QLatin1String(what), value);
        return false;
    };
    if (p.isSet(QStringLiteral("com"))) {
        const std::optional<int> n = IntIn(p.value(QStringLiteral("com")), 1, MaxAddress);
        if (!n)
            return bad("--com", p.value(QStringLiteral("com")));
        o.comNumber = *n;
    }
    // Uses the same assign-then-test pattern as --down-ms, here accepting either a number 1..255
    // or a single letter.
    if (p.isSet(QStringLiteral("address")) && !(o.address = AddressIn(p.value(QStringLiteral("address")))))
        return bad("--address", p.value(QStringLiteral("address")));
    if (p.isSet(QStringLiteral("baud")) && !(o.baud = IntIn(p.value(QStringLiteral("baud")), 1, MaxBaud)))
        return bad("--baud", p.value(QStringLiteral("baud")));
    if (p.isSet(QStringLiteral("firmware"))) {
        const std::optional<int> f = IntIn(p.value(QStringLiteral("firmware")), 0, 0xFFFF);
        if (!f)
            return bad("--firmware", p.value(QStringLiteral("firmware")));
        o.firmware = static_cast<quint16>(*f);
    }
    if (p.isSet(QStringLiteral("protocol")) && !(o.protocol = ProtocolNamed(p.value(QStringLiteral("protocol")))))
        return bad("--protocol", p.value(QStringLiteral("protocol")));
    if (p.isSet(QStringLiteral("serial")) && !(o.serial = ParseSerial(p.value(QStringLiteral("serial")))))
        return bad("--serial", p.value(QStringLiteral("serial")));
    // Ports, --mac and --down-ms are checked only after every number above has passed, so the
    // first bad option is the one reported.
    return ParsePorts(p, o, error);
}

} // namespace

// Help and version both return nullopt with *error cleared, which lets the caller exit quietly
// instead of printing an error.
std::optional<SimOptions> SimOptions::Parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("The virtual sensor: a Modbus RTU or TCP slave with the memory, "
                                               "live values, relays and faults of one device type."));
    p.addHelpOption();
    p.addVersionOption();
    // --down-ms is also accepted as --reboot-ms, and either name sets the same value read under
    // "down-ms".
    p.addOptions(
        {Option("profile", "Device profile (see --list-profiles).", "NAME"),
         Option("com",
                "Serve Modbus RTU on a pseudo-terminal linked as COMn in the ports folder "
                "(default: the lowest free number).",
                "N"),
         Option("tcp", "Serve Modbus TCP instead, on a loopback address (port 0: a free one).", "HOST:PORT"),
         Option("host", "Serve an Ethernet profile on this address of 127.0.0.0/8.", "127.0.0.N"),
         Option("udp-port", "The module's configuration port (default 30718; 0: a free one).", "PORT"),
         Option("modbus-port", "Modbus TCP port instead of the records' (0: a free one).", "PORT"),
         Option("snmp-port", "SNMP port (default 161; 0: a free one).", "PORT"),
         Option("tftp-port", "The module's TFTP loader (default 69 when it can be bound; 0: a free one).", "PORT"),
         QCommandLineOption({QStringLiteral("down-ms"), QStringLiteral("reboot-ms")},
                            QStringLiteral("How long a rebooting module stays silent (default 2000)."),
                            QStringLiteral("MS")),
         Option("telnet-port", "The setup menu's telnet port (default 9999; 0: a free one).", "PORT"),
         Option("telnet-mode",
                "How the setup menu's text goes out: normal, bytes (a byte per segment), coalesced (one segment "
                "per answer) or junk (negotiation and NULs before each prompt).",
                "MODE"),
         Option("mac", "The Ethernet module's MAC address instead of the profile's.", "MAC"),
         Option("status", "Statuses a module command answers, e.g. 0x74=0x80,0 (repeatable).", "CODE=S1[,S2...]"),
         Option("probe",
                "A 1-Wire probe on the module's bus instead of the profile's, \"none\" for an empty bus "
                "(repeatable).",
                "TYPE:ROM[:STATUS]"),
         Option("address", "Slave address instead of the profile's (a letter on a Poseidon bus).", "A"),
         Option("protocol",
                "The protocol the sensor is set to instead of the profile's: modbus, adam, "
                "adam-crc, arion or poseidon.",
                "NAME"),
         Option("baud", "Baud rate instead of the profile's.", "BAUD"),
         Option("firmware", "Firmware version word instead of the profile's.", "0xNNNN"),
         Option("serial", "Serial number (eight hex digits) instead of the profile's.", "HEX8"),
         Option("log", "Transaction log, one line per request.", "FILE"),
         Option("state", "Keep the memory in FILE across runs.", "FILE"),
         Option("pace", "Send replies at the sensor's baud rate."),
         Option("strict-baud", "Ignore requests when the line's speed is not the sensor's."),
         Option("fault", "Switch a fault on (repeatable).", "NAME[=VALUE]"),
         Option("control", "Read control commands from standard input."),
         Option("no-control", "Never read control commands."),
         Option("list-profiles", "List the device profiles and exit.")});
    // parse() is used instead of process(), so a bad command line comes back as error text rather
    // than exiting the program.
    if (!p.parse(arguments)) {
        *error = p.errorText();
        return std::nullopt;
    }
    if (p.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(p.helpText()), stdout);
        error->clear();
        return std::nullopt;
    }
    if (p.isSet(QStringLiteral("version"))) {
        std::fputs(qPrintable(QCoreApplication::applicationName() + QLatin1Char(' ') +
                              QCoreApplication::applicationVersion() + QLatin1Char('\n')),
                   stdout);
        error->clear();
        return std::nullopt;
    }
    // p.value gives an empty string for an option that was not given, so an empty profile, log,
    // state, host or telnet mode means "not set".
    SimOptions o;
    o.profile = p.value(QStringLiteral("profile"));
    o.logPath = p.value(QStringLiteral("log"));
    o.statePath = p.value(QStringLiteral("state"));
    o.pace = p.isSet(QStringLiteral("pace"));
    o.strictBaud = p.isSet(QStringLiteral("strict-baud"));
    o.listProfiles = p.isSet(QStringLiteral("list-profiles"));
    o.faults = p.values(QStringLiteral("fault"));
    o.host = p.value(QStringLiteral("host"));
    o.statuses = p.values(QStringLiteral("status"));
    o.probes = p.values(QStringLiteral("probe"));
    o.telnetMode = p.value(QStringLiteral("telnet-mode"));
    if (p.isSet(QStringLiteral("control")))
        o.control = Control::On;
    // When both --control and --no-control are given, --no-control wins because it is applied
    // last.
    if (p.isSet(QStringLiteral("no-control")))
        o.control = Control::Off;
    if (!ParseNumbers(p, o, error))
        return std::nullopt;
    // --tcp is parsed after the number options, so a bad number is reported before a bad
    // HOST:PORT.
    if (p.isSet(QStringLiteral("tcp")) && !ParseTcp(p.value(QStringLiteral("tcp")), o, error))
        return std::nullopt;
    // Rejects --tcp together with --com, and --host together with either of them.
    if ((o.tcp && p.isSet(QStringLiteral("com"))) || (!o.host.isEmpty() && (o.tcp || p.isSet(QStringLiteral("com"))))) {
        *error = QStringLiteral("--com, --tcp and --host exclude each other");
        return std::nullopt;
    }
    // A profile is required unless the run only lists profiles.
    if (o.profile.isEmpty() && !o.listProfiles) {
        *error = QStringLiteral("--profile NAME is needed (--list-profiles shows them)");
        return std::nullopt;
    }
    return o;
}

void SimOptions::applyTo(SimProfile &device) const
{
    // value_or keeps the profile's own value for every option that was not given.
    device.address = address.value_or(device.address);
    device.firmware = firmware.value_or(device.firmware);
    device.serial = serial.value_or(device.serial);
    device.baud = baud.value_or(device.baud);
    // The protocol register and its option are always set together from one --protocol value.
    if (protocol) {
        device.protocol = protocol->first;
        device.protocolOption = protocol->second;
    }
}

bool SimOptions::readsControl() const
{
    // An explicit --control or --no-control decides the answer; only Control::Auto looks at
    // standard input.
    if (control != Control::Auto)
        return control == Control::On;
    struct stat info {};
    // In auto mode, commands are read only when stdin is a pipe or a socket. A terminal, a regular
    // file, /dev/null or an fstat failure all give false.
    return fstat(STDIN_FILENO, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}
