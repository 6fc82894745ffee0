// The main window's actions on a connected Ethernet sensor besides Save
// Changes: the test e-mail, trap and syslog message, the SOAP server's
// address from its host name, the probe search, a probe's parameters and the
// factory defaults. Each runs with the window's controls disabled and the
// Modbus connections closed.

#include "shell/uTMain.h"

#include "ethernet/uTNetSens.h"
#include "ethernet/uXPortConvert.h"
#include "ethernet/uXPortProbes.h"
#include "ethernetpages/uSetRoutines.h"
#include "ethernetpages/uTestActions.h"
#include "serialconfig/uWriteAudit.h"
#include "shell/uAuditTrail.h"
#include "shell/uClock.h"
#include "shell/uMessages.h"
#include "shell/uWritePreview.h"
#include "ui_uTMain.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

// How long a module takes to come back after its factory defaults.
constexpr int FactoryRestartWaitMs = 10000;
// The pause after each telnet action, also after a failure.
constexpr int TelnetPauseMs = 6000;

} // namespace

// Stores one flag per entry of UIStateControls, in the same order. A control that is not a QWidget
// is treated as a QAction.
void TfTMain::SaveUIState()
{
    savedUIState_.clear();
    for (QObject *control : UIStateControls())
        savedUIState_.append(qobject_cast<QWidget *>(control) != nullptr
                                 ? static_cast<QWidget *>(control)->isEnabled()
                                 : static_cast<QAction *>(control)->isEnabled());
}

// repaint shows the disabled state at once, before the long action blocks the event loop.
void TfTMain::DisableUI()
{
    for (QObject *control : UIStateControls()) {
        if (auto *widget = qobject_cast<QWidget *>(control)) {
            widget->setEnabled(false);
            widget->repaint();
        } else {
            static_cast<QAction *>(control)->setEnabled(false);
        }
    }
}

// Flags are matched to controls by position. The loop stops at the shorter of the two lists, so a
// changed control list would misalign the restored states.
void TfTMain::RestoreUIState()
{
    const QList<QObject *> controls = UIStateControls();
    for (int i = 0; i < controls.size() && i < savedUIState_.size(); ++i) {
        if (auto *widget = qobject_cast<QWidget *>(controls[i]))
            widget->setEnabled(savedUIState_[i]);
        else
            static_cast<QAction *>(controls[i])->setEnabled(savedUIState_[i]);
    }
}

// The order of this list is the key that SaveUIState and RestoreUIState share.
QList<QObject *> TfTMain::UIStateControls() const
{
    return {ui->pcConSensor, ui->btnConnect, ui->btnFactDefs, ui->btnSave,      ui->mCommSet,
            ui->mConnect,    ui->mSave,      ui->mCalibrate,  ui->mRestoreConf, ui->mUpdateFW};
}

// An empty outcome means success; callers test it with isEmpty. Any std::exception from the action
// yields failure instead. Only the Modbus connections that were open before are reopened, and the
// controls and cursor are restored in either case.
QString TfTMain::RunEthernetAction(const std::function<QString()> &action, const QString &failure)
{
    SaveUIState();
    DisableUI();
    SetBusy(true);
    // The module serves one thing at a time: the Modbus connections wait.
    const bool netOpen = Session.NetMbus.IsOpen();
    const bool mspOpen = Session.MspConnected;
    Session.NetMbus.Close();
    Session.Msp.Close();
    QString outcome;
    try {
        outcome = action();
    } catch (const std::exception &) {
        outcome = failure;
    }
    try {
        if (netOpen)
            Session.NetMbus.Open();
        if (mspOpen)
            Session.Msp.Open();
    } catch (const std::exception &) {
        // The next reading of values reports a connection that did not come back.
    }
    RestoreUIState();
    SetBusy(false);
    return outcome;
}

TModuleAddress TfTMain::ModuleAddress() const { return {Session.XPort.Host, Session.XPort.Port}; }

// Created on first use and then reused. Host, password and pinger are set again on every call, so
// they follow the current session.
TTNetSens &TfTMain::Telnet()
{
    if (telnet_ == nullptr)
        telnet_ = std::make_unique<TTNetSens>();
    telnet_->Host = ModuleAddress().Host;
    telnet_->Password = Session.XPort.ItemText(XItem::SetupPassword);
    telnet_->SetPinger(Session.Pinger);
    return *telnet_;
}

// A telnet action, then the pause the module needs whatever came of it.
QString TfTMain::RunTelnetAction(const std::function<QString(TTNetSens &)> &action)
{
    const QString outcome = action(Telnet());
    Delay(TelnetPauseMs);
    return outcome;
}

// The frame name selects the message: fSetSMTP sends mail, fSetSNMP sends a trap and any other
// name sends syslog. New firmware is addressed directly, older modules through telnet. model is
// captured by reference because the action runs inside RunEthernetAction before this method
// returns.
void TfTMain::OnEthernetTest(const QString &frame)
{
    if (ethFrames_ == nullptr)
        return;
    const TFrameModel &model = ethFrames_->Frame(frame);
    const TModuleAddress module = ModuleAddress();
    const bool newFirmware = Session.NewFirmware;
    QString failure;
    std::function<QString()> action;
    if (frame == QLatin1String("fSetSMTP")) {
        failure = tr("Sending mail has failed!");
        action = [this, &model, module, newFirmware] {
            return newFirmware ? SendTestEmail(model, module)
                               : RunTelnetAction([&model](TTNetSens &t) { return SendTestEmail(model, t); });
        };
    } else if (frame == QLatin1String("fSetSNMP")) {
        failure = tr("Sending trap has failed!");
        action = [this, &model, module, newFirmware] {
            return newFirmware ? SendTestTrap(model, module)
                               : RunTelnetAction([&model](TTNetSens &t) { return SendTestTrap(model, t); });
        };
    } else {
        failure = tr("Sending syslog message has failed!");
        action = [this, &model, module, newFirmware] {
            return newFirmware ? SendTestSyslog(model, module)
                               : RunTelnetAction([&model](TTNetSens &t) { return SendTestSyslog(model, t); });
        };
    }
    const QString outcome = RunEthernetAction(action, failure + TestActionTexts::TryAgain());
    if (!outcome.isEmpty())
        ShowMessageOK(outcome, TMsgDlgType::mtError);
}

// An empty host name and a host that does not resolve end in the same error. On success the
// address is written into the SOAP frame and the pages are refreshed. Save is enabled only when
// setup is allowed.
void TfTMain::OnSOAPPressGetIPFromHost()
{
    if (ethFrames_ == nullptr)
        return;
    TFrameModel &soap = ethFrames_->Frame(QStringLiteral("fSetSOAP"));
    const QString host = HostOfUrl(soap.GetItemText(XItem::SoapAddress));
    // No name, no question to the resolver.
    std::optional<TIPv4> address;
    if (!host.isEmpty()) {
        SetBusy(true);
        address = ResolveHost(host);
        SetBusy(false);
    }
    if (!address) {
        ShowMessageOK(tr("Getting IP address from host name has failed!"), TMsgDlgType::mtError);
        return;
    }
    soap.SetItemText(XItem::SoapServerIP, IPToStr(*address));
    RefreshPages();
    SetSaveEnabled(Session.SetupAllowed);
}

// Acts only on a connected network module and needs two confirmations. The serial number is taken
// before the action for the audit entry. The sensor is disconnected whatever the outcome, since
// the module resets itself.
void TfTMain::OnMainPressFactoryDefault()
{
    if (!Session.NetConnected)
        return;
    if (ShowMessageBox(tr("Really store factory defaults?"), TMsgDlgType::mtWarning, mbYes | mbNo, mrYes) != mrYes)
        return;
    // The module resets itself: the program knows the settings it leaves,
    // not the defaults it takes.
    const TAuditFields changes{{tr("All settings"), tr("as set"), tr("factory defaults")}};
    if (!WritePreview::Confirm(tr("Factory Defaults"), changes))
        return;
    const QString serial = AuditSerialOf(Session);
    const TModuleAddress module = ModuleAddress();
    const QString failure = tr("Setting sensor has failed!");
    const QString outcome = RunEthernetAction(
        [&]() -> QString {
            if (!Session.NewFirmware)
                return RunTelnetAction([](TTNetSens &t) { return StoreFactoryDefaults(t); });
            const QString result = StoreFactoryDefaults(module);
            // New firmware is given FactoryRestartWaitMs to come back before the result is
            // returned. The telnet path has its own pause in RunTelnetAction instead.
            Delay(FactoryRestartWaitMs);
            return result;
        },
        failure + TestActionTexts::TryAgain());
    AppendAudit(serial, AuditCommand::FactoryDefaults, changes,
                outcome.isEmpty() ? TAuditResult::Success() : TAuditResult::Failure(outcome));
    if (outcome.isEmpty())
        ShowMessageOK(tr("Factory defaults was stored succesfully."), TMsgDlgType::mtInformation);
    else
        ShowMessageOK(outcome, TMsgDlgType::mtError);
    Disconnect();
}

// The list is cleared on entry and again on any failure, so the caller sees either the full scan
// or nothing.
bool TfTMain::FindProbes(TProbeList &list)
{
    list.clear();
    const QString failure = tr("Finding probes has failed!");
    const TModuleAddress module = ModuleAddress();
    const QString outcome = RunEthernetAction(
        [&]() -> QString {
            std::optional<TProbeList> found;
            if (Session.NewFirmware) {
                found = ScanProbeBus(nullptr, module.Host, module.Port);
            } else {
                found = ScanProbeBus(Telnet());
                Delay(TelnetPauseMs);
            }
            if (!found)
                return failure + TestActionTexts::TryAgain();
            list = *found;
            return {};
        },
        failure + TestActionTexts::TryAgain());
    if (outcome.isEmpty())
        return true;
    list.clear();
    ShowMessageOK(outcome, TMsgDlgType::mtError);
    return false;
}

// writing only chooses the wording of the failure text. A thrown exception is reported with the
// unknown reason.
bool TfTMain::RunProbeAction(bool writing, const QString &rom,
                             const std::function<TProbeBusOutcome(const TModuleAddress &)> &operation)
{
    const TModuleAddress module = ModuleAddress();
    const QString outcome = RunEthernetAction(
        [&]() -> QString {
            const TProbeBusOutcome done = operation(module);
            return done.Ok ? QString() : ProbeFailureText(writing, rom, done.Reason);
        },
        ProbeFailureText(writing, rom, ProbeUnknownReason()));
    if (outcome.isEmpty())
        return true;
    ShowMessageOK(outcome, TMsgDlgType::mtError);
    return false;
}

bool TfTMain::ReadProbe(const QString &rom, TProbeRecord &record)
{
    return RunProbeAction(false, rom, [&](const TModuleAddress &module) {
        return ReadProbeParams(module.Host, module.Port, rom, record);
    });
}

bool TfTMain::WriteProbe(const QString &rom, const TProbeRecord &record)
{
    return RunProbeAction(true, rom, [&](const TModuleAddress &module) {
        return WriteProbeParams(module.Host, module.Port, rom, record);
    });
}
