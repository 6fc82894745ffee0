/*
 * Carries out the Ethernet sensor's one-off actions: sending test messages, restoring factory
 * defaults and searching the probe bus. Each public action wraps its work in Run, which closes the
 * session's Modbus connections, turns a std::exception into the failure text, then reopens what
 * was open. When the session's NewFirmware flag is set, the module's command set is used directly.
 * Otherwise OverTelnet hands the work a telnet client, built lazily by Telnet and refreshed with
 * the session's host and setup password, and then pauses for the module.
 */
#include "ethernetpages/uEthActions.h"

#include "ethernet/uTNetSens.h"
#include "ethernetpages/uTestActions.h"
#include "serialconfig/uWriteAudit.h"
#include "shell/uClock.h"
#include "shell/uSession.h"

#include <QCoreApplication>

namespace {

// The unit's texts, translated under the context "TfTMain".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfTMain)
};

} // namespace

TEthernetActions::TEthernetActions(TSession &session) : s_(session) {}

TEthernetActions::~TEthernetActions() = default;

QString TEthernetActions::FrameOf(TTestMessage message)
{
    // Syslog falls through to the final return, which is also what any value outside the enum
    // gets, so no default case is needed.
    switch (message) {
    case TTestMessage::Email: return QStringLiteral("fSetSMTP");
    case TTestMessage::Trap: return QStringLiteral("fSetSNMP");
    case TTestMessage::Syslog: break;
    }
    return QStringLiteral("fSetSyslog");
}

QString TEthernetActions::ButtonOf(TTestMessage message)
{
    switch (message) {
    case TTestMessage::Email: return QStringLiteral("btnSendMail");
    case TTestMessage::Trap: return QStringLiteral("btnSendTrap");
    case TTestMessage::Syslog: break;
    }
    return QStringLiteral("btnSendMessage");
}

QString TEthernetActions::FailureOf(TTestMessage message)
{
    switch (message) {
    case TTestMessage::Email: return TTexts::tr("Sending mail has failed!");
    case TTestMessage::Trap: return TTexts::tr("Sending trap has failed!");
    case TTestMessage::Syslog: break;
    }
    return TTexts::tr("Sending syslog message has failed!");
}

// Records which connections were open before closing both, so only those are reopened.
QString TEthernetActions::Run(const std::function<QString()> &action, const QString &failure)
{
    // The module serves one thing at a time: the Modbus connections wait.
    const bool netOpen = s_.NetMbus.IsOpen();
    const bool mspOpen = s_.MspConnected;
    s_.NetMbus.Close();
    s_.Msp.Close();
    QString outcome;
    try {
        // Only std::exception is turned into the given failure text; a text the action returns
        // itself is passed on unchanged.
        outcome = action();
    } catch (const std::exception &) {
        outcome = failure;
    }
    // A failure to reopen is swallowed, so the action's outcome is returned even then.
    try {
        if (netOpen)
            s_.NetMbus.Open();
        if (mspOpen)
            s_.Msp.Open();
    } catch (const std::exception &) {
        // The next reading of values reports a connection that did not come back.
    }
    return outcome;
}

// Creates the client once and reuses it. Host, password and pinger are set again on every call, so
// changes in the session reach the next action.
TTNetSens &TEthernetActions::Telnet()
{
    if (telnet_ == nullptr)
        telnet_ = std::make_unique<TTNetSens>();
    telnet_->Host = s_.XPort.Host;
    telnet_->Password = s_.XPort.ItemText(XItem::SetupPassword);
    telnet_->SetPinger(s_.Pinger);
    return *telnet_;
}

// A telnet action, then the pause the module needs whatever came of it.
QString TEthernetActions::OverTelnet(const std::function<QString(TTNetSens &)> &action)
{
    QString outcome;
    try {
        outcome = action(Telnet());
    } catch (...) {
        // The pause runs even when the action throws; the exception then travels on to Run.
        Delay(TelnetPauseMs);
        throw;
    }
    Delay(TelnetPauseMs);
    return outcome;
}

QString TEthernetActions::SendTestMessage(TTestMessage message, const TFrameModel &frame)
{
    const TModuleAddress module{s_.XPort.Host, s_.XPort.Port};
    // The firmware flag and address are read once, before Run closes the connections.
    const bool commandSet = s_.NewFirmware;
    return Run(
        [&]() -> QString {
            switch (message) {
            case TTestMessage::Email:
                return commandSet ? SendTestEmail(frame, module)
                                  : OverTelnet([&frame](TTNetSens &t) { return SendTestEmail(frame, t); });
            case TTestMessage::Trap:
                return commandSet ? SendTestTrap(frame, module)
                                  : OverTelnet([&frame](TTNetSens &t) { return SendTestTrap(frame, t); });
            case TTestMessage::Syslog: break;
            }
            return commandSet ? SendTestSyslog(frame, module)
                              : OverTelnet([&frame](TTNetSens &t) { return SendTestSyslog(frame, t); });
        },
        FailureOf(message) + TestActionTexts::TryAgain());
}

TAuditFields TEthernetActions::FactoryDefaultsChanges()
{
    // The module resets itself: the program knows the settings it leaves,
    // not the defaults it takes.
    return {{TTexts::tr("All settings"), TTexts::tr("as set"), TTexts::tr("factory defaults")}};
}

QString TEthernetActions::StoreFactoryDefaults()
{
    const TModuleAddress module{s_.XPort.Host, s_.XPort.Port};
    const bool commandSet = s_.NewFirmware;
    // Takes the serial before the action runs. The audit entry is written only after Run has
    // reopened the connections.
    const QString serial = AuditSerialOf(s_);
    const QString outcome = Run(
        [&]() -> QString {
            if (!commandSet)
                return OverTelnet([](TTNetSens &t) { return ::StoreFactoryDefaults(t); });
            const QString result = ::StoreFactoryDefaults(module);
            // Only the command-set path waits here; the telnet path gets OverTelnet's shorter
            // pause instead.
            Delay(FactoryRestartWaitMs);
            return result;
        },
        TTexts::tr("Setting sensor has failed!") + TestActionTexts::TryAgain());
    AppendAudit(serial, AuditCommand::FactoryDefaults, FactoryDefaultsChanges(),
                outcome.isEmpty() ? TAuditResult::Success() : TAuditResult::Failure(outcome));
    return outcome;
}

std::optional<TProbeList> TEthernetActions::FindProbes(QString &failure)
{
    const QString failed = TTexts::tr("Finding probes has failed!");
    std::optional<TProbeList> found;
    failure = Run(
        [&]() -> QString {
            if (s_.NewFirmware)
                found = ScanProbeBus(nullptr, s_.XPort.Host, s_.XPort.Port);
            else
                OverTelnet([&found](TTNetSens &t) {
                    found = ScanProbeBus(t);
                    return QString();
                });
            // A search that ends without a result and without raising still produces the failure
            // text.
            return found ? QString() : failed + TestActionTexts::TryAgain();
        },
        failed + TestActionTexts::TryAgain());
    // Clears the result whenever a failure text is set, so a probe list and a failure are never
    // returned together.
    if (!failure.isEmpty())
        found.reset();
    return found;
}
