#pragma once

#include "shell/uCommSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The command line of pelinor-cli:
//   pelinor-cli identify [options]
//   pelinor-cli values [options] [--count N | --duration S] [--interval MS] [--json | --csv]
//                      [--output FILE] [--snmp]
//   pelinor-cli config show [options] [--json] [--show-secrets]
//   pelinor-cli config set NAME=VALUE... [options]
//   pelinor-cli backup [options] [--note TEXT]
//   pelinor-cli backups [options] [--json]
//   pelinor-cli restore FILE [options]
//   pelinor-cli calibrate temperature|humidity --offset D (--backup|--no-backup) [options]
//   pelinor-cli calibrate temperature|humidity --etalon E (--backup|--no-backup) [options]
//   pelinor-cli calibrate revoke temperature|humidity (--backup|--no-backup) [options]
//   pelinor-cli calibrate factory temperature|humidity (--backup|--no-backup) [options]
//   pelinor-cli calibrate co2 --etalon PPM (--backup|--no-backup) [options]
//   pelinor-cli calibrate probe ROM [temperature|humidity (--offset D | --points LE,LP,HE,HP | --disable)]
//                         [options]
//   pelinor-cli scan [--port COMn] [--baud N|all] [--protocol modbus] [--from A --to B] [--json]
//   pelinor-cli set-protocol --protocol modbus|adam|adam-crc|arion|poseidon [--baud N] [--address A]
//                            [--port COMn|PATH]
//   pelinor-cli history [--serial S] [--json]
//   pelinor-cli upgrade --ip ADDRESS [--rom FILE] [--cob FILE [--dest N]] [--udp-port P] [--tftp-port P]
//                       [--restart-ms MS]
// Connection options start from the user's stored communication settings:
//   --interface cable|rs232|rs485|ethernet   --port COMn|PATH (n 1..255)
//   --baud N   --address A (0..255, $hex, or a letter other than T)
//   --ip ADDRESS (needed for ethernet unless one is stored)
//   --udp-port P --snmp-port P (an Ethernet sensor's module ports)
//   --allfirm  (accept unsupported firmware)   --json   --trace
// and, without a connection, on the local networks:
//   pelinor-cli discover [--json] [--timeout MS] [--adapter ADDRESS]... [--broadcast ADDRESS]
//   pelinor-cli set-ip --mac MAC (--ip ADDRESS | --dhcp) [--arp] [--no-ping] [--adapter ADDRESS]...
//                      [--broadcast ADDRESS]
// (both take --udp-port P for the modules' port).
enum class TCliCommand {
    Identify,
    Values,
    ConfigShow,
    ConfigSet,
    Backup,
    Backups,
    Restore,
    Scan,
    Upgrade,
    Discover,
    SetIp,
    Calibrate,
    SetProtocol,
    History
};

// What pelinor-cli calibrate does.
enum class TCliCalibration {
    Temperature,
    Humidity,
    RevokeTemperature,
    RevokeHumidity,
    CO2,
    FactoryTemperature,
    FactoryHumidity,
    // A 1-Wire probe of an Ethernet sensor: its parameters, read or written.
    Probe,
};

struct TCliOptions {
    TCliCommand command = TCliCommand::Identify;
    TCommSettings settings;
    // A device path given with --port that no COM number reaches.
    QString portPath;
    bool allFirmware = false;
    bool json = false;
    // Prints each frame on the wire (the pelinor.wire.* logging categories).
    bool trace = false;
    bool csv = false;
    // values: read an Ethernet sensor's values over SNMP.
    bool snmp = false;
    // config show: passwords and the write community in clear.
    bool showSecrets = false;
    quint16 udpPort = 30718;
    quint16 snmpPort = 161;
    int count = 1;
    int intervalMs = 0;
    // values: read for this long (0: count passes); append CSV rows to output.
    qint64 durationMs = 0;
    QString output;
    // The note of a new backup.
    QString note;
    // The backup file to restore.
    QString file;
    // config set, restore: print the changes, write nothing.
    bool dryRun = false;
    // calibrate: the PDF report to write.
    QString report;
    // history: one sensor's lines (empty: every sensor's).
    QString serial;
    // calibrate: what, the one-point offset (in the calibration unit), the
    // etalon (a digital probe's one-point calibration, in the calibration
    // unit; CO2 in ppm), and the answer to the backup offered before.
    TCliCalibration calibration = TCliCalibration::Temperature;
    std::optional<double> offset;
    std::optional<double> etalon;
    std::optional<bool> backupFirst;
    // calibrate probe: the probe's ROM code ("28 10 20 30 40 50 60 01"),
    // the quantity to change (none: only read), its two points (lower
    // etalon, lower reading, higher etalon, higher reading) and whether
    // its calibration is switched off instead.
    QString probeRom;
    std::optional<bool> probeHumidity;
    std::optional<std::array<double, 4>> probePoints;
    bool probeDisable = false;
    // discover and set-ip: the local adapters to use (none: every one) and
    // where the broadcast goes (empty: 255.255.255.255).
    QStringList adapters;
    QString broadcast;
    // discover: the search's receive time-out; 0 keeps its default.
    int timeoutMs = 0;
    // set-ip: the module's MAC address, its new address (0.0.0.0 for DHCP),
    // the ARP way instead of the broadcast, no check that the address is free.
    QString mac;
    QString newIp;
    bool arp = false;
    bool noPing = false;
    // set-protocol: the protocol type the sensor shall use (its --baud and
    // --address are the new ones: 9600 and 1, or A for Poseidon, when
    // not given).
    quint8 newProtocol = 0;
    // config set: the settings to write, NAME=VALUE each.
    QStringList assignments;
    // scan: the bit rates (empty: the one of the settings) and the addresses.
    QList<int> scanBaudRates;
    int scanFrom = 1;
    int scanTo = 247;
    // upgrade: the module's address as given (the upgrade checks it), the
    // firmware and web-page files, the web destination and the TFTP port.
    QString upgradeHost;
    QString romFile;
    QString cobFile;
    int destWeb = 1;
    quint16 tftpPort = 69;
    // How long the module restarts after firmware (ms).
    int restartMs = 20000;
};

struct TCliParse {
    std::optional<TCliOptions> options;
    QString error; // the usage error when options is empty
};

// Parses the arguments after the program name; stored is the starting point
// of the connection settings. A stored value out of its range that no option
// replaces and the connection needs is a usage error naming the key and the
// value: the tool never connects with a default the user did not choose.
TCliParse ParseCliArguments(const QStringList &arguments, const CommSettings::TStoredSettings &stored);

QString CliUsage();
