#pragma once

#include "ethernet/uDeviceComm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <span>

// The module's device commands: 18 commands, each with a request and a reply
// code, and 8 command sets that say which commands a module knows, how many
// parameter bytes follow the request and how its reply reads.

constexpr int XPortCommandCount = 18;
constexpr int XPortCommandSetCount = 8;

namespace XPortCommand {
constexpr quint8 Reboot = 0;
constexpr quint8 ReadSetId = 1;
constexpr quint8 TestEmail1 = 2;
constexpr quint8 TestTrap = 3;
constexpr quint8 TestSyslog = 4;
constexpr quint8 FactoryDefaults1 = 5;
constexpr quint8 FactoryDefaults2 = 6;
constexpr quint8 TestEmail2 = 11;
constexpr quint8 ScanProbes = 12;
constexpr quint8 ReadProbe = 13;
constexpr quint8 WriteProbe = 14;
constexpr quint8 TestEmail3 = 16;
} // namespace XPortCommand

// How a reply reads: 0 a status byte; 4 a status byte where 0x80 means a
// final reply follows; 1 a status byte and all bytes as data; 2 and 3 data
// without a status.
enum TReplyKind : quint8 { rkStatus = 0, rkStatusData = 1, rkData = 2, rkData3 = 3, rkStatusLater = 4 };

struct TCommandCell {
    bool Exists = false;
    quint16 ParamBytes = 0;
    quint8 ReplyBytes = 0;
    quint8 Kind = rkStatus;
};

struct TCommandSet {
    quint8 Id;
    std::array<TCommandCell, XPortCommandCount> Cells;
};

struct TCommandCodes {
    quint8 Request;
    quint8 Reply; // 0: no reply
};

extern const std::array<TCommandCodes, XPortCommandCount> XPortCommandCodes;
extern const std::array<TCommandSet, XPortCommandSetCount> XPortCommandSets;

// The set with this ID byte, nullptr when none has it.
const TCommandSet *FindCommandSet(quint8 setId);

// Results of RunCommand.
enum TCommandResult : quint8 {
    crOk = 0,
    crUnknownSet = 1,
    crNotInSet = 2,
    crParameters = 3, // parameters missing or too short, reply buffer too small, no socket nor host
    crNoReply = 4,
    crWrongLength = 5,
    crWrongHeader = 6,
    crException = 255,
};

// A device still working (status 0x80) gets this long in all for its final
// reply, counted from the request.
constexpr int XPortCommandDeadlineMs = 30000;

// Runs one device command. params: at least the set's parameter bytes
// (more are ignored); replyData: room for the set's reply bytes, of which
// replyLength are filled. status: the device's status byte (kinds 0, 1, 4),
// else 0. socket or host (with port) names the module.
quint8 RunCommand(TDeviceSocket *socket, const QString &host, quint8 command, int &replyLength,
                  std::span<quint8> replyData, quint8 &status, QByteArrayView params, quint8 setId,
                  quint16 port = XPortUdpPort);

// A command whose reply is one status byte: true when the reply came (for
// the reboot: when it was sent). False without sending for a set ID that is
// none of the eight or a command the set does not have.
bool RunSimpleCommand(TDeviceSocket *socket, const QString &host, quint8 command, quint8 &status, QByteArrayView params,
                      quint8 setId, quint16 port = XPortUdpPort);

// Restarts the module (command 0 of set 1).
bool RebootDevice(TDeviceSocket *socket, const QString &host, quint16 port = XPortUdpPort);

// What the test e-mail tells the module.
struct TTestEmailSettings {
    bool DefaultSender = false;
    bool ShortMails = false;
    bool SmtpAuth = false;
    std::array<quint8, 4> SmtpServerIP{};
    QString SmtpServerName;
    QString Sender;
    QString User;
    QString Password;
    std::array<QString, 3> Recipients;
    quint16 SmtpPort = 25; // 25 when the module's port is not configurable
};

struct TTestEmailCommand {
    quint8 Command = 0;
    quint8 SetId = 0;
    QByteArray Params; // exactly the set's parameter length
};

// The command, set and parameter block of a test e-mail for the command-set
// ID the module reported; nothing for an ID without a test e-mail.
std::optional<TTestEmailCommand> BuildTestEmail(quint8 deviceSetId, const TTestEmailSettings &settings);

// Test trap parameters: the three recipients' addresses (zeros for one the
// device does not have).
QByteArray TestTrapParams(const std::array<std::array<quint8, 4>, 3> &recipients);
// Test syslog parameters: the server's address.
QByteArray TestSyslogParams(const std::array<quint8, 4> &server);
