// The main window's actions on a connected Ethernet sensor besides Save
// Changes: the test e-mail, trap and syslog message, the SOAP server's
// address from its host name, the probe search, a probe's parameters and the
// factory defaults. Each runs with the window's controls disabled.

#include "shell/uTMain.h"

#include "ethernet/uXPortConvert.h"
#include "ethernetpages/uSetRoutines.h"
#include "shell/uMessages.h"
#include "shell/uWritePreview.h"
#include "ui_uTMain.h"

#include <QAbstractButton>
#include <QApplication>

void TfTMain::SaveUIState()
{
    savedUIState_.clear();
    for (QObject *control : UIStateControls())
        savedUIState_.append(qobject_cast<QWidget *>(control) != nullptr
                                 ? static_cast<QWidget *>(control)->isEnabled()
                                 : static_cast<QAction *>(control)->isEnabled());
}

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

QList<QObject *> TfTMain::UIStateControls() const
{
    return {ui->pcConSensor, ui->btnConnect, ui->btnFactDefs, ui->btnSave,      ui->mCommSet,
            ui->mConnect,    ui->mSave,      ui->mCalibrate,  ui->mRestoreConf, ui->mUpdateFW};
}

QString TfTMain::RunEthernetAction(const std::function<QString()> &action)
{
    SaveUIState();
    DisableUI();
    SetBusy(true);
    const QString outcome = action();
    RestoreUIState();
    SetBusy(false);
    return outcome;
}

TEthernetActions &TfTMain::EthActions()
{
    if (ethActions_ == nullptr)
        ethActions_ = std::make_unique<TEthernetActions>(Session);
    return *ethActions_;
}

void TfTMain::OnEthernetTest(TTestMessage message)
{
    if (ethFrames_ == nullptr)
        return;
    const TFrameModel &frame = ethFrames_->Frame(TEthernetActions::FrameOf(message));
    const QString outcome = RunEthernetAction([&] { return EthActions().SendTestMessage(message, frame); });
    if (!outcome.isEmpty())
        ShowMessageOK(outcome, TMsgDlgType::mtError);
}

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

void TfTMain::OnMainPressFactoryDefault()
{
    if (!Session.NetConnected)
        return;
    if (ShowMessageBox(tr("Really store factory defaults?"), TMsgDlgType::mtWarning, mbYes | mbNo, mrYes) != mrYes)
        return;
    if (!WritePreview::Confirm(tr("Factory Defaults"), TEthernetActions::FactoryDefaultsChanges()))
        return;
    const QString outcome = RunEthernetAction([this] { return EthActions().StoreFactoryDefaults(); });
    if (outcome.isEmpty())
        ShowMessageOK(tr("Factory defaults was stored succesfully."), TMsgDlgType::mtInformation);
    else
        ShowMessageOK(outcome, TMsgDlgType::mtError);
    Disconnect();
}

bool TfTMain::FindProbes(TProbeList &list)
{
    QString failure;
    std::optional<TProbeList> found;
    RunEthernetAction([&] {
        found = EthActions().FindProbes(failure);
        return failure;
    });
    list = found.value_or(TProbeList{});
    if (found)
        return true;
    ShowMessageOK(failure, TMsgDlgType::mtError);
    return false;
}

bool TfTMain::RunProbeAction(bool writing, const QString &rom,
                             const std::function<TProbeBusOutcome(const TModuleAddress &)> &operation)
{
    const TModuleAddress module{Session.XPort.Host, Session.XPort.Port};
    const QString outcome = RunEthernetAction([&] {
        return EthActions().Run(
            [&]() -> QString {
                const TProbeBusOutcome done = operation(module);
                return done.Ok ? QString() : ProbeFailureText(writing, rom, done.Reason);
            },
            ProbeFailureText(writing, rom, ProbeUnknownReason()));
    });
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
