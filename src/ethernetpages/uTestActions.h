#pragma once

#include <QString>

class TFrameModel;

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

namespace TestActionTexts {
QString TryAgain(); // " Please try it again."
} // namespace TestActionTexts
