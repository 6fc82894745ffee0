/*
 * Works out which main-window commands are shown or enabled, and what the connect button and
 * status panel say, from a snapshot of the window's state. It touches no widget. It also decides
 * whether Factory Defaults is offered and whether the jumper check applies.
 */
#include "shell/uMainRules.h"

#include "model/uDeviceTypeTable.h"
#include "model/uProtocol.h"

#include <QCoreApplication>

namespace {

// The unit's texts, translated under the context "TfTMain".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfTMain)
};

} // namespace

bool FactoryDefaultsShown(bool netConnected, TMainPage page)
{
    if (!netConnected)
        return false;
    switch (page) {
    case TMainPage::Config:
    case TMainPage::Channels:
    case TMainPage::Setup1:
    case TMainPage::Setup2:
    case TMainPage::Setup3:
    case TMainPage::Relay:
    case TMainPage::Input: return true;
    default: return false;
    }
}

TMainView MainRules(const TMainRulesInput &in)
{
    TMainView view;
    view.pagesVisible = in.connected;
    view.connectEnabled = in.connected || in.commSettingAccepted;
    view.sensorMenuVisible = in.connected || in.commSettingAccepted;
    // Always false here; per the header, the window takes this over only when it switches state.
    view.saveEnabled = false;
    view.updateFWEnabled = in.serviceMenuVisible;
    // Disconnected: only the caption, hint, glyph and status change; page-dependent commands keep
    // their false defaults, and firmware update follows the service menu alone.
    if (!in.connected) {
        view.connectCaption = TTexts::tr("Connect");
        view.connectHint = TTexts::tr("Connect the sensor according to communication settings.");
        view.connectImage = ImageConnect;
        view.statusText = TTexts::tr("Press 'Connect' button to connect sensor");
        return view;
    }
    view.connectCaption = TTexts::tr("Disconnect");
    view.connectHint = TTexts::tr("Disconnect the sensor.");
    view.connectImage = ImageDisconnect;
    view.statusText = TTexts::tr("Sensor is connected");
    view.factDefsVisible = FactoryDefaultsShown(in.netConnected, in.page);
    view.calibrateEnabled = in.servicePageShown && in.calibrationVisible;
    view.restoreConfEnabled = in.servicePageShown && in.confManGroupVisible;
    // Once connected, firmware update also needs interfaceType 3.
    view.updateFWEnabled = in.serviceMenuVisible && in.interfaceType == 3;
    return view;
}

bool JumperCheckApplies(bool mspConnected, quint8 family, quint8 protocolType, quint8 deviceInterface)
{
    // Every condition must hold; either output interface alone turns the check off.
    return mspConnected && family == DeviceFamily::Transmitter && protocolType == ProtocolType::ModBus &&
           deviceInterface != DeviceInterface::CurrentOutput && deviceInterface != DeviceInterface::VoltageOutput;
}
