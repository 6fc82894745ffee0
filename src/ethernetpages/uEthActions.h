#pragma once

#include "ethernet/uXPortProbes.h"
#include "shell/uAuditTrail.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TFrameModel;
class TSession;
class TTNetSens;

// The test messages an Ethernet sensor sends on request.
enum class TTestMessage { Email, Trap, Syslog };

// The connected Ethernet sensor's own actions besides Save Changes, for the
// window and the command-line tool alike: through the module's command set
// on firmware that has it, through its telnet menu (host and setup password
// of the record, then the pause the module needs) on older firmware. Each
// runs with the Modbus connections closed, as the module serves one thing at
// a time, and reopens what was open. Each returns the failure text to show,
// empty on success; nothing escapes.
class TEthernetActions {
public:
    // How long a module takes to come back after its factory defaults.
    static constexpr int FactoryRestartWaitMs = 10000;
    // The pause after each telnet action, also after a failure.
    static constexpr int TelnetPauseMs = 6000;

    explicit TEthernetActions(TSession &session);
    ~TEthernetActions();
    TEthernetActions(const TEthernetActions &) = delete;
    TEthernetActions &operator=(const TEthernetActions &) = delete;

    // The settings frame whose values a test message sends ("fSetSNMP"),
    // and the frame's button that sends it ("btnSendTrap").
    static QString FrameOf(TTestMessage message);
    static QString ButtonOf(TTestMessage message);
    // "Sending trap has failed!"
    static QString FailureOf(TTestMessage message);

    // The test message with the values the frame holds, saved or not.
    QString SendTestMessage(TTestMessage message, const TFrameModel &frame);
    // What factory defaults change, as the preview and the audit trail show it.
    static TAuditFields FactoryDefaultsChanges();
    // The module's factory defaults, then the wait until it is back; the
    // audit trail records the outcome.
    QString StoreFactoryDefaults();
    // The probes on the module's 1-Wire bus; nothing (and the failure text)
    // when the search failed.
    std::optional<TProbeList> FindProbes(QString &failure);

    // Any action on the module with the Modbus connections closed and
    // reopened: its failure text, empty on success; failure, as it stands,
    // when the action raised.
    QString Run(const std::function<QString()> &action, const QString &failure);

private:
    QString OverTelnet(const std::function<QString(TTNetSens &)> &action);
    TTNetSens &Telnet();

    TSession &s_;
    std::unique_ptr<TTNetSens> telnet_;
};
