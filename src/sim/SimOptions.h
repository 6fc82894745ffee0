#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct SimProfile;

// The command line of pelinor-sim.
struct SimOptions {
    enum class Control { Auto, On, Off };

    QString profile;
    int comNumber = 0;
    bool tcp = false;
    QString tcpHost;
    quint16 tcpPort = 0;
    // An Ethernet sensor's loopback address and ports.
    QString host;
    std::optional<quint16> udpPort;
    std::optional<quint16> modbusPort;
    std::optional<quint16> snmpPort;
    std::optional<quint16> tftpPort;
    std::optional<quint16> telnetPort;
    // normal, bytes, coalesced or junk: how the telnet menu's text goes out.
    QString telnetMode;
    std::optional<int> downMs;
    // An Ethernet module's own MAC address in place of the profile's.
    QByteArray mac;
    // CODE=S1[,S2...]: the statuses an Ethernet module's command answers.
    QStringList statuses;
    // TYPE:ROM[:STATUS] ("none": no probe): the 1-Wire bus instead of the
    // profile's.
    QStringList probes;
    std::optional<int> address;
    std::optional<quint16> firmware;
    std::optional<quint32> serial;
    std::optional<int> baud;
    // --protocol: the protocol register and option the sensor is set to.
    std::optional<std::pair<quint16, quint16>> protocol;
    QString logPath;
    QString statePath;
    bool pace = false;
    bool strictBaud = false;
    bool listProfiles = false;
    // NAME or NAME=VALUE.
    QStringList faults;
    Control control = Control::Auto;

    // Parses the arguments (the first is the program); an error text when
    // they do not make sense, an empty one after --help printed the help.
    static std::optional<SimOptions> Parse(const QStringList &arguments, QString *error);
    // Applies --address, --firmware, --serial, --baud and --protocol to the
    // profile.
    void applyTo(SimProfile &profile) const;
    // Whether commands are read from standard input: with --control, or when
    // it is a pipe or socket (never from a terminal or /dev/null unasked, so
    // that "pelinor-sim ... &" keeps running).
    bool readsControl() const;
};
