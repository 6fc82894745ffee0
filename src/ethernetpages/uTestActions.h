#pragma once

#include <QString>

class TFrameModel;
class TTNetSens;

// The test messages an Ethernet sensor sends on request, through its command
// port (firmware with the command set), with the values the frames show
// whether saved or not; and its factory defaults. Each returns the failure
// text to show, empty on success.

struct TModuleAddress {
    QString Host;
    quint16 Port = 0;
};

QString SendTestEmail(const TFrameModel &smtp, const TModuleAddress &module);
QString SendTestTrap(const TFrameModel &snmp, const TModuleAddress &module);
QString SendTestSyslog(const TFrameModel &syslog, const TModuleAddress &module);
// Commands 5 and 6, then the restart; a step runs only after the one before
// it succeeded.
QString StoreFactoryDefaults(const TModuleAddress &module);

// Modules without the command set: the same through their telnet menu,
// whose host and password the caller has set.
QString SendTestEmail(const TFrameModel &smtp, TTNetSens &telnet);
QString SendTestTrap(const TFrameModel &snmp, TTNetSens &telnet);
QString SendTestSyslog(const TFrameModel &syslog, TTNetSens &telnet);
QString StoreFactoryDefaults(TTNetSens &telnet);

namespace TestActionTexts {
QString TryAgain(); // " Please try it again."
} // namespace TestActionTexts
