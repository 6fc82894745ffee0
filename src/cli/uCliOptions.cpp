/*
 * Turns the pelinor-cli command line into a TCliOptions, or into an error text, and supplies the
 * usage text. TParser starts from the stored communication settings and reads the command word. It
 * then walks the remaining arguments with a shared index: each option that takes a value moves the
 * index past it and records itself in a set of given options. After the walk, checks run in a
 * fixed order that depends on the command. The network commands, scan, set-protocol, history and
 * upgrade return through their own checks and skip the stored-settings checks that the connecting
 * commands need.
 */
#include "cli/uCliOptions.h"

#include "ethernet/uXPortConvert.h"
#include "model/uProtocol.h"
#include "shell/uErrors.h"
#include "transport/uPortNames.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <optional>

namespace {

// A run of a duration reads once a second unless told otherwise.
constexpr int DefaultLogIntervalMs = 1000;

// Maps each --interface word to an interface code. Interface needs an exact, lower-case match.
struct TInterfaceName {
    const char *name;
    quint8 code;
};
constexpr TInterfaceName InterfaceNames[] = {
    {"cable", icServiceCable}, {"rs232", icRS232}, {"rs485", icRS485}, {"ethernet", icEthernet}};

// A decimal number of plain digits: no sign, no blanks, not too long for
// an int.
std::optional<int> DecimalNumber(const QString &text)
{
    // Nine digits reach at most 999999999, which is below the int maximum, so toInt cannot
    // overflow. "0042" gives 42, while "-5", "+5", "" or "1234567890" give no value.
    constexpr int MaxDigits = 9;
    if (text.isEmpty() || text.size() > MaxDigits)
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toInt();
}

// "COMn" (any case) with n a decimal port number, else no value.
// A ROM code as 16 hex digits, pairs apart or joined by blanks, '-' or ':';
// its text as the probe list shows it.
std::optional<QString> ProbeRomText(QString text)
{
    constexpr int RomDigits = 16;
    // Separators are dropped first, so "01-23-45-67-89-ab-cd-ef" and "0123456789abcdef" both leave
    // 16 characters. Any other count gives no value.
    text.remove(QLatin1Char('-')).remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    if (text.size() != RomDigits)
        return std::nullopt;
    QString grouped;
    // The characters are regrouped as pairs, each followed by a blank ("01 23 ... ef "), which is
    // the form passed to StrToRomCode. Its result, written back by RomCodeToStr, is the text kept.
    // A failed parse gives no value.
    for (qsizetype i = 0; i < text.size(); i += 2)
        grouped += text.mid(i, 2) + QLatin1Char(' ');
    const std::optional<TRomCode> rom = StrToRomCode(grouped);
    return rom ? std::optional<QString>(RomCodeToStr(*rom)) : std::nullopt;
}

std::optional<int> ComPortName(const QString &text)
{
    // The prefix match ignores case, so "com3" and "COM3" both give 3. The number must be plain
    // digits within PortNames::MinPort..MaxPort.
    if (!text.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return std::nullopt;
    const std::optional<int> n = DecimalNumber(text.mid(3));
    if (!n || *n < PortNames::MinPort || *n > PortNames::MaxPort)
        return std::nullopt;
    return n;
}

// The options a stored key stands for.
struct TStoredKey {
    const char *key;
    const char *option;
    bool serial;  // needed by the serial interfaces
    bool network; // needed by Ethernet
};
// Each stored key names the option that overrides it and the interfaces whose connection uses it;
// Character and Address both point to --address. Example: a stored Baudrate out of range blocks a
// serial connection unless --baud is given, but it does not block an Ethernet one.
constexpr TStoredKey StoredKeys[] = {
    {"Type", "--interface", true, true},   {"Port", "--port", true, false},         {"Baudrate", "--baud", true, false},
    {"Address", "--address", true, false}, {"Character", "--address", true, false}, {"IP", "--ip", false, true},
};

// The parser walks the arguments; each option takes its value from the next.
class TParser {
public:
    // The settings start as the stored ones, so each option overwrites only its own field.
    TParser(const QStringList &arguments, const CommSettings::TStoredSettings &stored)
        : args_(arguments), stored_(stored)
    {
        o_.settings = stored.settings;
    }

    // Returns either options or an error, never both, and the first failing check decides the
    // message.
    TCliParse Run()
    {
        if (args_.isEmpty())
            return Fail(QStringLiteral("no command given"));
        const QString command = args_.at(0);
        if (command == QLatin1String("identify"))
            o_.command = TCliCommand::Identify;
        else if (command == QLatin1String("values"))
            o_.command = TCliCommand::Values;
        else if (command == QLatin1String("config") && args_.value(1) == QLatin1String("show"))
            o_.command = TCliCommand::ConfigShow;
        else if (command == QLatin1String("config") && args_.value(1) == QLatin1String("set"))
            o_.command = TCliCommand::ConfigSet;
        else if (command == QLatin1String("backup"))
            o_.command = TCliCommand::Backup;
        else if (command == QLatin1String("backups"))
            o_.command = TCliCommand::Backups;
        else if (command == QLatin1String("restore"))
            o_.command = TCliCommand::Restore;
        else if (command == QLatin1String("calibrate"))
            o_.command = TCliCommand::Calibrate;
        else if (command == QLatin1String("discover"))
            o_.command = TCliCommand::Discover;
        else if (command == QLatin1String("set-ip"))
            o_.command = TCliCommand::SetIp;
        else if (command == QLatin1String("scan"))
            o_.command = TCliCommand::Scan;
        else if (command == QLatin1String("set-protocol"))
            o_.command = TCliCommand::SetProtocol;
        else if (command == QLatin1String("upgrade"))
            return Upgrade();
        else if (command == QLatin1String("history"))
            return History();
        else
            return Fail(QStringLiteral("unknown command: %1").arg(command));
        // config show and config set use two words, so their options start at index 2; every other
        // command starts at 1.
        qsizetype first = o_.command == TCliCommand::ConfigShow || o_.command == TCliCommand::ConfigSet ? 2 : 1;
        if (o_.command == TCliCommand::Restore) {
            // The backup file must follow restore directly and may not look like an option.
            if (args_.size() < 2 || args_.at(1).startsWith(QLatin1String("--")))
                return Fail(QStringLiteral("restore needs a backup file"));
            o_.file = args_.at(1);
            first = 2;
        }
        // The calibration target is read before the option walk for two reasons. first must point
        // past its one to three words, and the probe-only options test o_.calibration.
        if (o_.command == TCliCommand::Calibrate && !CalibrationTarget(first))
            return TCliParse{std::nullopt, error_};
        for (i_ = first; i_ < args_.size(); ++i_)
            if (!Option(args_.at(i_)))
                return TCliParse{std::nullopt, error_};
        // Whether a calibration is complete can be judged only after all options are read.
        if (o_.command == TCliCommand::Calibrate && !CalibrationComplete())
            return TCliParse{std::nullopt, error_};
        // discover and set-ip return here, before the stored settings and the interface are
        // checked.
        if (IsNetworkCommand())
            return NetworkChecks();
        if (o_.command == TCliCommand::ConfigSet && o_.assignments.isEmpty())
            return Fail(QStringLiteral("config set needs NAME=VALUE"));
        // scan and set-protocol return through their own checks. The stored-problem check, the
        // interface checks and the --json/--csv exclusion below therefore do not apply to them.
        if (o_.command == TCliCommand::Scan)
            return ScanChecked();
        if (o_.command == TCliCommand::SetProtocol)
            return SetProtocolChecked();
        // Stored problems are checked before the interface. With icNone the serial keys are the
        // ones examined.
        if (const QString problem = StoredProblem(); !problem.isEmpty())
            return Fail(problem);
        if (o_.settings.InterfaceType == icNone)
            return Fail(QStringLiteral("no interface: give --interface"));
        // Ethernet needs an address, either given now or marked as stored.
        if (o_.settings.InterfaceType == icEthernet && !given_.contains(QLatin1String("--ip")) && !stored_.ipStored)
            return Fail(QStringLiteral("--interface ethernet needs --ip ADDRESS"));
        if (o_.json && o_.csv)
            return Fail(QStringLiteral("--json and --csv exclude each other"));
        // given_ tells whether --count was actually typed, whatever default count the options
        // hold.
        if (o_.durationMs > 0 && given_.contains(QStringLiteral("--count")))
            return Fail(QStringLiteral("--count and --duration exclude each other"));
        // A duration with no interval, or with --interval 0, reads every 1000 ms. For example,
        // --duration 10 alone gives durationMs 10000 and intervalMs 1000.
        if (o_.durationMs > 0 && o_.intervalMs == 0)
            o_.intervalMs = DefaultLogIntervalMs;
        if (o_.snmp && o_.settings.InterfaceType != icEthernet)
            return Fail(QStringLiteral("--snmp reads Ethernet sensors only"));
        return TCliParse{o_, QString()};
    }

private:
    // Fail returns a parse with no options. Error, below, stores the text in error_ and returns
    // false for the bool helpers, whose callers then return error_.
    TCliParse Fail(const QString &error) { return TCliParse{std::nullopt, error}; }

    // "temperature", "humidity", "co2" or "revoke temperature|humidity";
    // first moves past it.
    bool CalibrationTarget(qsizetype &first)
    {
        // args_.value gives an empty string past the end, so a bare "calibrate" reaches the usage
        // error.
        const QString what = args_.value(1);
        first = 2;
        if (what == QLatin1String("temperature"))
            o_.calibration = TCliCalibration::Temperature;
        else if (what == QLatin1String("humidity"))
            o_.calibration = TCliCalibration::Humidity;
        else if (what == QLatin1String("co2"))
            o_.calibration = TCliCalibration::CO2;
        else if (what == QLatin1String("revoke") && args_.value(2) == QLatin1String("temperature"))
            o_.calibration = TCliCalibration::RevokeTemperature;
        else if (what == QLatin1String("revoke") && args_.value(2) == QLatin1String("humidity"))
            o_.calibration = TCliCalibration::RevokeHumidity;
        else if (what == QLatin1String("factory") && args_.value(2) == QLatin1String("temperature"))
            o_.calibration = TCliCalibration::FactoryTemperature;
        else if (what == QLatin1String("factory") && args_.value(2) == QLatin1String("humidity"))
            o_.calibration = TCliCalibration::FactoryHumidity;
        else if (what == QLatin1String("probe"))
            return ProbeTarget(first);
        else
            return Error(QStringLiteral("calibrate temperature|humidity|co2 or calibrate revoke|factory "
                                        "temperature|humidity"));
        // The two-word targets, revoke X and factory X, move the option start to 3.
        if (what == QLatin1String("revoke") || what == QLatin1String("factory"))
            first = 3;
        return true;
    }

    // "probe ROM [temperature|humidity]".
    bool ProbeTarget(qsizetype &first)
    {
        o_.calibration = TCliCalibration::Probe;
        // args_.value(2) is empty when no ROM follows, and ProbeRomText rejects it.
        const std::optional<QString> rom = ProbeRomText(args_.value(2));
        if (!rom)
            return Error(QStringLiteral("calibrate probe needs the ROM code (16 hex digits)"));
        o_.probeRom = *rom;
        first = 3;
        const QString quantity = args_.value(3);
        // The quantity is optional. Without it, first stays at 3 and ProbeComplete then allows no
        // change option.
        if (quantity == QLatin1String("temperature") || quantity == QLatin1String("humidity")) {
            o_.probeHumidity = quantity == QLatin1String("humidity");
            first = 4;
        }
        return true;
    }

    bool ProbeComplete()
    {
        // Counts how many of the three change options were given; an etalon is never accepted for
        // a probe.
        const int changes = int(o_.offset.has_value()) + int(o_.probePoints.has_value()) + int(o_.probeDisable);
        if (o_.etalon)
            return Error(QStringLiteral("calibrate probe takes --offset, --points or --disable"));
        if (changes > 1)
            return Error(QStringLiteral("--offset, --points and --disable exclude each other"));
        // A quantity and exactly one change must go together. "probe ROM humidity --offset 1"
        // passes. "probe ROM --offset 1" fails (one change, no quantity), and so does "probe ROM
        // humidity" alone (a quantity, no change).
        if ((changes == 1) != o_.probeHumidity.has_value())
            return Error(QStringLiteral("calibrate probe ROM temperature|humidity needs --offset D, "
                                        "--points LE,LP,HE,HP or --disable"));
        return true;
    }

    bool Points()
    {
        QString text;
        // Value's error, such as a missing argument, is passed on unchanged.
        if (!Value(text))
            return false;
        const QStringList parts = text.split(QLatin1Char(','));
        std::array<double, 4> points{};
        // Exactly four comma-separated parts are needed, each a finite number after trimming.
        // "1,2,3" fails on the count, and "1,x,3,4" or "1,inf,3,4" fail on a part.
        bool ok = parts.size() == int(points.size());
        for (qsizetype i = 0; ok && i < parts.size(); ++i) {
            points[size_t(i)] = parts[i].trimmed().toDouble(&ok);
            ok = ok && std::isfinite(points[size_t(i)]);
        }
        if (!ok)
            return Error(QStringLiteral("--points LE,LP,HE,HP: four numbers, not %1").arg(text));
        o_.probePoints = points;
        return true;
    }

    bool CalibrationComplete()
    {
        const TCliCalibration c = o_.calibration;
        // A probe's parameters are no part of the sensor's backup.
        if (c == TCliCalibration::Probe)
            return ProbeComplete();
        // An offset or an etalon is enough for temperature and humidity. The code does not reject
        // both being given, and both are kept.
        if ((c == TCliCalibration::Temperature || c == TCliCalibration::Humidity) && !o_.offset && !o_.etalon)
            return Error(QStringLiteral("calibrate temperature|humidity needs --offset D or --etalon E"));
        if (c == TCliCalibration::CO2 && !o_.etalon)
            return Error(QStringLiteral("calibrate co2 needs --etalon PPM"));
        // Every target except a probe needs an explicit choice of --backup or --no-backup, so
        // --no-backup passes this check too.
        if (!o_.backupFirst)
            return Error(QStringLiteral("calibrate needs --backup or --no-backup"));
        return true;
    }

    bool Real(std::optional<double> &number)
    {
        QString text;
        if (!Value(text))
            return false;
        bool ok = false;
        // The value must parse completely and be finite. After Value, i_ points at the value, so
        // args_.at(i_ - 1) names the option in the message.
        number = text.toDouble(&ok);
        if (!ok || !std::isfinite(*number))
            return Error(QStringLiteral("%1: not a number: %2").arg(args_.at(i_ - 1), text));
        return true;
    }

    // These two commands share NetworkOption and NetworkChecks and skip every connection check.
    bool IsNetworkCommand() const { return o_.command == TCliCommand::Discover || o_.command == TCliCommand::SetIp; }

    // discover and set-ip need no connection and no stored settings.
    TCliParse NetworkChecks()
    {
        if (o_.command == TCliCommand::SetIp) {
            if (o_.mac.isEmpty())
                return Fail(QStringLiteral("set-ip needs --mac MAC"));
            // Exactly one of --ip and --dhcp is required. The test fails when both are missing
            // (true == true) and when both are given (false == false).
            if (o_.newIp.isEmpty() == !given_.contains(QLatin1String("--dhcp")))
                return Fail(QStringLiteral("set-ip needs either --ip ADDRESS or --dhcp"));
            // --dhcp is passed on as the address 0.0.0.0.
            if (o_.newIp.isEmpty())
                o_.newIp = QStringLiteral("0.0.0.0");
        }
        return TCliParse{o_, QString()};
    }

    // An IPv4 address for --adapter and --broadcast.
    bool LocalAddress(QString &target, bool append)
    {
        QString text;
        if (!Value(text))
            return false;
        // CanonicalIPAddress returns an empty string for text it does not accept, and that empty
        // result is the rejection here.
        const QString ip = CommSettings::CanonicalIPAddress(text);
        if (ip.isEmpty())
            return Error(QStringLiteral("%1: not an IP address: %2").arg(args_.at(i_ - 1), text));
        // --adapter may repeat, with each address appended. --broadcast keeps the last value
        // given.
        if (append)
            o_.adapters.append(ip);
        else
            target = ip;
        return true;
    }

    bool NetworkOption(const QString &option)
    {
        // unused only fills LocalAddress's target parameter for --adapter, which appends instead.
        QString unused;
        if (option == QLatin1String("--adapter"))
            return LocalAddress(unused, true);
        if (option == QLatin1String("--broadcast"))
            return LocalAddress(o_.broadcast, false);
        // --timeout belongs to discover only, with a minimum of 1. For set-ip it falls through to
        // the unknown-option error.
        if (option == QLatin1String("--timeout") && o_.command == TCliCommand::Discover)
            return Number(o_.timeoutMs, 1);
        // Past this point only set-ip options remain, so for discover anything else is unknown.
        if (o_.command != TCliCommand::SetIp)
            return Error(QStringLiteral("unknown option: %1").arg(option));
        if (option == QLatin1String("--mac"))
            return Value(o_.mac);
        // The address is checked as the dialog checks it, with its message.
        if (option == QLatin1String("--ip"))
            return Value(o_.newIp);
        // --dhcp takes no value, so it is recorded in given_ by hand for NetworkChecks.
        if (option == QLatin1String("--dhcp"))
            given_.insert(option);
        else if (option == QLatin1String("--arp"))
            o_.arp = true;
        else if (option == QLatin1String("--no-ping"))
            o_.noPing = true;
        else
            return Error(QStringLiteral("unknown option: %1").arg(option));
        return true;
    }

    // A scan runs on an RS-485 line; only the port and the bit rate come
    // from the stored settings.
    TCliParse ScanChecked()
    {
        // Scan forces RS-485, whatever the stored or given interface is.
        o_.settings.InterfaceType = icRS485;
        // Only stored Port and Baudrate problems matter, and only when the matching option was not
        // given. --baud all counts as given.
        for (const CommSettings::TStoredProblem &p : stored_.problems)
            if ((p.key == QLatin1String("Port") && !given_.contains(QStringLiteral("--port"))) ||
                (p.key == QLatin1String("Baudrate") && !given_.contains(QStringLiteral("--baud"))))
                return Fail(
                    QStringLiteral("the stored setting %1 is \"%2\", not %3: give %4")
                        .arg(p.key, p.value, p.range,
                             p.key == QLatin1String("Port") ? QStringLiteral("--port") : QStringLiteral("--baud")));
        // A reversed range is refused; for example, --from 10 --to 5 fails here.
        if (o_.scanFrom > o_.scanTo)
            return Fail(QStringLiteral("--from %1 is above --to %2").arg(o_.scanFrom).arg(o_.scanTo));
        // With no --baud, the single rate scanned is the baud rate from the settings.
        if (o_.scanBaudRates.isEmpty())
            o_.scanBaudRates = {o_.settings.BaudRate};
        return TCliParse{o_, QString()};
    }

    // upgrade needs no stored settings: the module's address and the files.
    TCliParse History()
    {
        o_.command = TCliCommand::History;
        // history takes only --json and --serial S. An unknown option fails with its name, and
        // --serial without a value fails with Value's message.
        for (i_ = 1; i_ < args_.size(); ++i_) {
            const QString &option = args_.at(i_);
            if (option == QLatin1String("--json"))
                o_.json = true;
            else if (option != QLatin1String("--serial") || !Value(o_.serial))
                return option == QLatin1String("--serial") ? TCliParse{std::nullopt, error_}
                                                           : Fail(QStringLiteral("unknown option: %1").arg(option));
        }
        return TCliParse{o_, QString()};
    }

    TCliParse Upgrade()
    {
        o_.command = TCliCommand::Upgrade;
        // upgrade ignores the stored settings and the general options, so each argument must be
        // one of its own options.
        for (i_ = 1; i_ < args_.size(); ++i_)
            if (!UpgradeOption(args_.at(i_)))
                return TCliParse{std::nullopt, error_};
        if (o_.upgradeHost.isEmpty())
            return Fail(QStringLiteral("upgrade needs --ip ADDRESS"));
        if (o_.romFile.isEmpty() && o_.cobFile.isEmpty())
            return Fail(QStringLiteral("upgrade needs --rom FILE or --cob FILE"));
        // --dest without --cob is refused, even when --rom is given.
        if (given_.contains(QLatin1String("--dest")) && o_.cobFile.isEmpty())
            return Fail(QStringLiteral("--dest goes with --cob"));
        return TCliParse{o_, QString()};
    }

    bool UpgradeOption(const QString &option)
    {
        if (option == QLatin1String("--ip"))
            return Value(o_.upgradeHost);
        if (option == QLatin1String("--rom"))
            return Value(o_.romFile);
        if (option == QLatin1String("--cob"))
            return Value(o_.cobFile);
        if (option == QLatin1String("--udp-port"))
            return PortNumber(o_.udpPort);
        if (option == QLatin1String("--tftp-port"))
            return PortNumber(o_.tftpPort);
        if (option == QLatin1String("--restart-ms"))
            return Number(o_.restartMs, 0);
        if (option == QLatin1String("--dest")) {
            if (!Number(o_.destWeb, 1))
                return false;
            // Number has already required at least 1, so this limits --dest to 1..6.
            return o_.destWeb <= 6 || Error(QStringLiteral("--dest: a web destination 1..6: %1").arg(o_.destWeb));
        }
        return Error(QStringLiteral("unknown option: %1").arg(option));
    }

    // The first stored value out of range that the connection would use.
    QString StoredProblem() const
    {
        // network selects which flag of TStoredKey applies. Ethernet uses the network keys; every
        // other interface, icNone included, uses the serial keys.
        const bool network = o_.settings.InterfaceType == icEthernet;
        for (const CommSettings::TStoredProblem &p : stored_.problems) {
            for (const TStoredKey &k : StoredKeys) {
                // A problem is skipped when its key is overridden on the command line. The first
                // remaining one, in the order of stored_.problems, is reported.
                if (p.key != QLatin1String(k.key) || given_.contains(QLatin1String(k.option)))
                    continue;
                if (network ? k.network : k.serial)
                    return QStringLiteral("the stored setting %1 is \"%2\", not %3: give %4")
                        .arg(p.key, p.value, p.range, QLatin1String(k.option));
            }
        }
        return {};
    }

    bool Error(const QString &error)
    {
        error_ = error;
        return false;
    }

    bool Value(QString &value)
    {
        // Value reads the argument after the option. It records the option in given_ and advances
        // i_ onto the value, so the walk's own ++i_ moves past it.
        if (i_ + 1 >= args_.size())
            return Error(QStringLiteral("%1 needs a value").arg(args_.at(i_)));
        given_.insert(args_.at(i_));
        value = args_.at(++i_);
        return true;
    }

    bool Number(int &number, int minimum)
    {
        QString text;
        if (!Value(text))
            return false;
        const std::optional<int> n = DecimalNumber(text);
        // On failure, number is set to -1 before the error is returned, so the target holds -1
        // afterwards. A minimum of 1 rejects 0, while a minimum of 0 accepts it.
        number = n.value_or(-1);
        if (!n || number < minimum)
            return Error(
                QStringLiteral("%1: not a number of at least %2: %3").arg(args_.at(i_ - 1)).arg(minimum).arg(text));
        return true;
    }

    // Options that belong to one command are accepted only with that command. So --csv with
    // identify, or --points outside a probe calibration, falls through to the unknown-option
    // error. --backup and --no-backup are refused for a probe.
    bool Option(const QString &option)
    {
        QString text;
        // For discover and set-ip, every option except --json and --udp-port goes to
        // NetworkOption, so the serial options are unknown there.
        if (IsNetworkCommand() && option != QLatin1String("--json") && option != QLatin1String("--udp-port"))
            return NetworkOption(option);
        // In config set, a bare NAME=VALUE word is an assignment, while any word starting with --
        // is still taken as an option.
        if (o_.command == TCliCommand::ConfigSet && !option.startsWith(QLatin1String("--")) &&
            option.contains(QLatin1Char('=')))
            o_.assignments.append(option);
        else if (option == QLatin1String("--allfirm"))
            o_.allFirmware = true;
        else if (option == QLatin1String("--json"))
            o_.json = true;
        else if (option == QLatin1String("--trace"))
            o_.trace = true;
        else if (option == QLatin1String("--csv") && o_.command == TCliCommand::Values)
            o_.csv = true;
        else if (option == QLatin1String("--snmp") && o_.command == TCliCommand::Values)
            o_.snmp = true;
        else if (option == QLatin1String("--show-secrets") && o_.command == TCliCommand::ConfigShow)
            o_.showSecrets = true;
        else if (option == QLatin1String("--udp-port"))
            return PortNumber(o_.udpPort);
        else if (option == QLatin1String("--snmp-port"))
            return PortNumber(o_.snmpPort);
        else if (option == QLatin1String("--interface"))
            return Value(text) && Interface(text);
        else if (option == QLatin1String("--port"))
            return Value(text) && Port(text);
        else if (option == QLatin1String("--baud"))
            return Value(text) && Baud(text);
        else if (option == QLatin1String("--address"))
            return Value(text) && Address(text);
        else if (option == QLatin1String("--ip"))
            return Value(text) && IPAddress(text);
        else if (option == QLatin1String("--count") && o_.command == TCliCommand::Values)
            return Number(o_.count, 1);
        else if (option == QLatin1String("--interval") && o_.command == TCliCommand::Values)
            return Number(o_.intervalMs, 0);
        else if (option == QLatin1String("--duration") && o_.command == TCliCommand::Values)
            return Duration();
        else if (option == QLatin1String("--output") && o_.command == TCliCommand::Values)
            return Value(o_.output);
        else if (option == QLatin1String("--dry-run") &&
                 (o_.command == TCliCommand::ConfigSet || o_.command == TCliCommand::Restore))
            o_.dryRun = true;
        else if (option == QLatin1String("--report") && o_.command == TCliCommand::Calibrate)
            return Value(o_.report);
        else if (option == QLatin1String("--note") && o_.command == TCliCommand::Backup)
            return Value(o_.note);
        else if (option == QLatin1String("--offset") && o_.command == TCliCommand::Calibrate)
            return Real(o_.offset);
        else if (option == QLatin1String("--etalon") && o_.command == TCliCommand::Calibrate)
            return Real(o_.etalon);
        else if (option == QLatin1String("--points") && o_.calibration == TCliCalibration::Probe &&
                 o_.command == TCliCommand::Calibrate)
            return Points();
        else if (option == QLatin1String("--disable") && o_.calibration == TCliCalibration::Probe &&
                 o_.command == TCliCommand::Calibrate)
            o_.probeDisable = true;
        else if ((option == QLatin1String("--backup") || option == QLatin1String("--no-backup")) &&
                 o_.command == TCliCommand::Calibrate && o_.calibration != TCliCalibration::Probe)
            o_.backupFirst = option == QLatin1String("--backup");
        else if (option == QLatin1String("--from") && o_.command == TCliCommand::Scan)
            return ModbusAddress(o_.scanFrom);
        else if (option == QLatin1String("--to") && o_.command == TCliCommand::Scan)
            return ModbusAddress(o_.scanTo);
        else if (option == QLatin1String("--protocol") && o_.command == TCliCommand::Scan)
            return Value(text) && ScanProtocol(text);
        else if (option == QLatin1String("--protocol") && o_.command == TCliCommand::SetProtocol)
            return Value(text) && NewProtocol(text);
        else
            return Error(QStringLiteral("unknown option: %1").arg(option));
        // Flags that take no value end here; options with a value return from their own helpers.
        return true;
    }

    bool Duration()
    {
        int seconds = 0;
        // --duration takes whole seconds, at least 1.
        if (!Number(seconds, 1))
            return false;
        constexpr qint64 MsPerSecond = 1000;
        // The product is computed in qint64, so 999999999 s gives 999999999000 ms without int
        // overflow.
        o_.durationMs = seconds * MsPerSecond;
        return true;
    }

    bool PortNumber(quint16 &port)
    {
        int number = 0;
        if (!Number(number, 1))
            return false;
        // Number has already required at least 1, so the accepted ports are 1..65535.
        if (number > 0xFFFF)
            return Error(QStringLiteral("%1: not a port: %2").arg(args_.at(i_ - 1)).arg(number));
        port = static_cast<quint16>(number);
        return true;
    }

    bool Interface(const QString &text)
    {
        for (const TInterfaceName &n : InterfaceNames)
            if (text == QLatin1String(n.name)) {
                o_.settings.InterfaceType = n.code;
                return true;
            }
        return Error(QStringLiteral("unknown interface: %1").arg(text));
    }

    bool Port(const QString &text)
    {
        // COMn is tried first. Otherwise the text must name an existing file or be a symbolic
        // link.
        if (const std::optional<int> n = ComPortName(text)) {
            o_.settings.ComPort = static_cast<quint8>(*n);
            return true;
        }
        // A path is taken as it is; anything else is no port.
        if (!QFileInfo(text).isSymLink() && !QFileInfo::exists(text))
            return Error(QStringLiteral("not a port (COMn with n %1..%2, or a device path): %3")
                             .arg(PortNames::MinPort)
                             .arg(PortNames::MaxPort)
                             .arg(text));
        // A device path that PortNames maps to a COM number is stored as that number. Otherwise
        // the path itself is kept in portPath.
        const int n = PortNames::ComNumberOfDevice(text);
        if (n > 0)
            o_.settings.ComPort = static_cast<quint8>(n);
        else
            o_.portPath = text;
        return true;
    }

    bool ModbusAddress(int &address)
    {
        constexpr int LastModbusAddress = 247;
        if (!Number(address, 1))
            return false;
        // Number has already required at least 1, so the accepted range is 1..247.
        if (address > LastModbusAddress)
            return Error(QStringLiteral("%1: not a Modbus address (1..247): %2").arg(args_.at(i_ - 1)).arg(address));
        return true;
    }

    bool ScanProtocol(const QString &text)
    {
        // Only modbus is accepted, and nothing is stored because no other scan protocol exists.
        if (text == QLatin1String("modbus"))
            return true;
        return Error(QStringLiteral("scan: the protocol %1 cannot be scanned; give --protocol modbus").arg(text));
    }

    bool NewProtocol(const QString &text)
    {
        static const QStringList names{QStringLiteral("modbus"), QStringLiteral("adam"), QStringLiteral("adam-crc"),
                                       QStringLiteral("arion"), QStringLiteral("poseidon")};
        // Matching ignores case. The index is added to ProtocolType::ModBus, so the list's order
        // must follow ProtocolType from ModBus on; "adam", at index 1, gives ModBus + 1.
        const qsizetype index = names.indexOf(text.toLower());
        if (index < 0)
            return Error(QStringLiteral("--protocol: one of %1, not %2").arg(names.join(QLatin1Char('|')), text));
        o_.newProtocol = static_cast<quint8>(ProtocolType::ModBus + index);
        return true;
    }

    // The new baud rate and address are what --baud and --address say, else
    // the menu's defaults; the port is the one the settings name.
    TCliParse SetProtocolChecked()
    {
        // newProtocol is still Unknown when no valid --protocol was read.
        if (o_.newProtocol == ProtocolType::Unknown)
            return Fail(QStringLiteral("set-protocol needs --protocol"));
        const bool poseidon = o_.newProtocol == ProtocolType::Poseidon;
        constexpr int MenuBaud = 9600;
        constexpr quint8 PoseidonFirstLetter = 'A';
        // Defaults apply only to values that were not typed. The baud rate becomes 9600, and the
        // address becomes 1, or the letter A with CharAddress set for Poseidon.
        if (!given_.contains(QLatin1String("--baud")))
            o_.settings.BaudRate = MenuBaud;
        if (!given_.contains(QLatin1String("--address"))) {
            o_.settings.DeviceAddress = poseidon ? PoseidonFirstLetter : 1;
            o_.settings.CharAddress = poseidon;
        }
        // A given --address must be of the right kind: a letter for Poseidon, a number for the
        // other protocols.
        if (o_.settings.CharAddress != poseidon)
            return Fail(poseidon ? QStringLiteral("a Poseidon sensor's address is a letter")
                                 : QStringLiteral("the address of this protocol is a number"));
        // The port may come from the stored settings. ComPort 0 with no path counts as no port.
        if (o_.portPath.isEmpty() && (o_.settings.ComPort < 1))
            return Fail(QStringLiteral("set-protocol needs --port"));
        return TCliParse{o_, {}};
    }

    bool Baud(const QString &text)
    {
        // all applies only to scan. It is marked as given so that a stored Baudrate problem does
        // not block the scan.
        if (o_.command == TCliCommand::Scan && text == QLatin1String("all")) {
            given_.insert(QStringLiteral("--baud"));
            // The rates below 1200 bit/s would take minutes each; they are
            // scanned when given one by one.
            constexpr int SlowestOfAll = 1200;
            o_.scanBaudRates.clear();
            // For example, if BaudRates held 300, 1200 and 9600, the scan would try 1200 and 9600.
            for (const int rate : CommSettings::BaudRates())
                if (rate >= SlowestOfAll)
                    o_.scanBaudRates.append(rate);
            return true;
        }
        const std::optional<int> baud = DecimalNumber(text);
        if (!baud || !CommSettings::IsBaudRate(*baud))
            return Error(QStringLiteral("not a baud rate: %1").arg(text));
        o_.settings.BaudRate = *baud;
        // For scan, a single --baud replaces the list, so a later --baud overrides an earlier all.
        if (o_.command == TCliCommand::Scan)
            o_.scanBaudRates = {*baud};
        return true;
    }

    bool Address(const QString &text)
    {
        // ParseDeviceAddress reports bad text by throwing Exception, and its message becomes the
        // parse error.
        try {
            const CommSettings::TDeviceAddress a = CommSettings::ParseDeviceAddress(text);
            o_.settings.DeviceAddress = a.address;
            o_.settings.CharAddress = a.character;
            return true;
        } catch (const Exception &e) {
            return Error(e.Message());
        }
    }

    bool IPAddress(const QString &text)
    {
        const QString ip = CommSettings::CanonicalIPAddress(text);
        if (ip.isEmpty())
            return Error(QStringLiteral("not an IP address: %1").arg(text));
        o_.settings.IPAddress = ip;
        return true;
    }

    // The parser keeps references to the arguments and the stored settings, so it must not outlive
    // them. ParseCliArguments uses it only as a temporary.
    const QStringList &args_;
    const CommSettings::TStoredSettings &stored_;
    // The options given with a value.
    QSet<QString> given_;
    // o_ is filled during the walk and copied into each successful TCliParse.
    TCliOptions o_;
    // i_ is the shared cursor that the helpers advance through Value. error_ holds the text of the
    // last helper that failed.
    qsizetype i_ = 0;
    QString error_;
};

} // namespace

// Each call builds a fresh parser, so no state carries over between calls.
TCliParse ParseCliArguments(const QStringList &arguments, const CommSettings::TStoredSettings &stored)
{
    return TParser(arguments, stored).Run();
}

QString CliUsage()
{
    // The parser never reads this text, so any change to the options has to be made both here and
    // in TParser.
    return QStringLiteral(
        "usage: pelinor-cli identify [options]\n"
        "       pelinor-cli values [options] [--count N | --duration S] [--interval MS] [--json | --csv]\n"
        "                          [--output FILE] [--snmp]\n"
        "       pelinor-cli config show [options] [--json] [--show-secrets]\n"
        "       pelinor-cli config set NAME=VALUE... [options] [--dry-run]  (Ethernet items by name, "
        "xiDeviceName)\n"
        "       pelinor-cli backup [options] [--note TEXT]\n"
        "       pelinor-cli backups [options] [--json]\n"
        "       pelinor-cli restore FILE [options] [--dry-run]\n"
        "       pelinor-cli calibrate temperature|humidity --offset D (--backup|--no-backup) [--report FILE]\n"
        "                             [options]\n"
        "       pelinor-cli calibrate temperature|humidity --etalon E (--backup|--no-backup) [--report FILE]\n"
        "                             [options]\n"
        "       pelinor-cli calibrate revoke temperature|humidity (--backup|--no-backup) [--report FILE] [options]\n"
        "       pelinor-cli calibrate factory temperature|humidity (--backup|--no-backup) [--report FILE]\n"
        "                             [options]\n"
        "       pelinor-cli calibrate co2 --etalon PPM (--backup|--no-backup) [--report FILE] [options]\n"
        "       pelinor-cli calibrate probe ROM [temperature|humidity (--offset D | --points LE,LP,HE,HP |\n"
        "                             --disable)] [--report FILE] [options]  (a 1-Wire probe of an Ethernet\n"
        "                             sensor: its parameters read, or written)\n"
        "       pelinor-cli history [--serial S] [--json]  (the writes to sensors, from the audit trail)\n"
        "       pelinor-cli scan [--port COMn] [--baud N|all] [--protocol modbus] [--from A --to B] "
        "[--json]\n"
        "       pelinor-cli set-protocol --protocol modbus|adam|adam-crc|arion|poseidon [--baud N] [--address A]\n"
        "                          [--port COMn|PATH]  (the sensor in its service menu; new baud and address)\n"
        "       pelinor-cli upgrade --ip ADDRESS [--rom FILE] [--cob FILE [--dest N]] [--udp-port P]\n"
        "                           [--tftp-port P] [--restart-ms MS]  (progress on standard error)\n"
        "       pelinor-cli discover [--json] [--timeout MS] [--adapter ADDRESS]... [--broadcast ADDRESS]\n"
        "       pelinor-cli set-ip --mac MAC (--ip ADDRESS | --dhcp) [--arp] [--no-ping]\n"
        "                          [--adapter ADDRESS]... [--broadcast ADDRESS]\n"
        "options (default: the stored communication settings):\n"
        "  --interface cable|rs232|rs485|ethernet\n"
        "  --port COMn|PATH     --baud N     --address A     --ip ADDRESS\n"
        "  (COMn: n 1..255; A: 0..255, $hex, or a letter other than T)\n"
        "  --udp-port P         --snmp-port P  (an Ethernet sensor's module, default 30718 and 161)\n"
        "  --snmp               values: read an Ethernet sensor over SNMP instead of Modbus\n"
        "  --output FILE        values: append each pass to a CSV file (header when new)\n"
        "  --duration S         values: read for S seconds, a pass every --interval (1000 ms)\n"
        "  --show-secrets       config show: passwords and the write community in clear\n"
        "  --dry-run            config set, restore: print the changes and write nothing\n"
        "  --report FILE        calibrate: write a PDF report of the calibration\n"
        "  --allfirm            accept firmware versions the program does not support\n"
        "  --json               machine-readable output\n"
        "  --trace              print every frame on the line in hex on standard error\n"
        "exit codes: 0 accepted (scan: a sensor found), 2 usage, 3 no answer, 4 refused, 5 backup or restore failed,\n"
        "            6 output could not be written, 7 calibration failed or refused\n");
}
