#pragma once

#include <QtGlobal>

#include <optional>

// The module's command set: the device commands it takes on its UDP port,
// which depend on the command-set ID of its firmware. A command is known by
// its request code; the reply carries the request code + 1.
namespace EthCommands {

constexpr quint8 Reboot = 0x03;
constexpr quint8 ReadSetId = 0x50;
constexpr quint8 TestEmail1 = 0x52;
constexpr quint8 TestSyslog = 0x54;
constexpr quint8 TestTrap = 0x56;
constexpr quint8 DefaultsFirst = 0x58;
constexpr quint8 DefaultsSecond = 0x5A;
constexpr quint8 TestEmail2 = 0x64;
constexpr quint8 ScanProbes = 0x66;
constexpr quint8 ReadProbe = 0x68;
constexpr quint8 WriteProbe = 0x70;
constexpr quint8 TestEmail3 = 0x74;

struct Shape {
    int parameterBytes = 0;
    int replyBytes = 0;
};

// What a command takes and answers in a command set; empty when the set has
// no such command (or there is no such set).
std::optional<Shape> ShapeOf(int setId, quint8 request);
bool KnownSet(int setId);
// Test e-mails may answer "still working" (0x80) before their final status.
bool MayReportProgress(quint8 request);

} // namespace EthCommands
