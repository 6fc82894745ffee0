#include "ethernetpages/uSetNetwork.h"

#include "ethernetpages/uFrameRows.h"
#include "ethernetpages/uSetFrames.h"
#include "ethernetpages/uSetRoutines.h"

#include <QCoreApplication>

using namespace FrameRows;

namespace {

// The unit's texts, translated under the context "TfSetNetwork".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfSetNetwork)
};

// The record's value for an automatic address.
const QString NoAddress = QStringLiteral("0.0.0.0");
constexpr int DeviceIPItem = 146;
constexpr int MaskItem = 147;

} // namespace

TSetNetworkModel::TSetNetworkModel(const bool &setupAllowed)
    : TFrameModel(setupAllowed, QStringLiteral("fSetNetwork"),
                  {
                      IP(DeviceIPItem, "eDeviceIP"),
                      IP(115, "eGatewayIP"),
                      IP(MaskItem, "eMaskIP"),
                      IP(165, "eRSSFeedIP"),
                      IP(95, "eDNSIP"),
                      Number(153, "pbneSizeMTU", 512, 1400, 512),
                      Text(158, "eTelnetPassword", LengthWholeSize),
                      List(0, "cbRestartInterval", TimeItems(FrameTimes::Restart), 0, 3600),
                  })
{
    automatic_.Caption = TTexts::tr("Obtain an IP address automatically");
    automatic_.Checked = true;
    standardMask_.Caption = TTexts::tr("Standard subnet mask");
    standardMask_.Checked = true;
    TControlHandlers automatic;
    automatic.Clicked = [this](bool checked) {
        automatic_.Checked = checked;
        Relayout();
        return Changed();
    };
    controls_.Add(QStringLiteral("chbAutomaticIP"), &automatic_, automatic);
    TControlHandlers standard;
    standard.Clicked = [this](bool checked) {
        standardMask_.Checked = checked;
        // The host bits are taken from the mask text now shown, so unchecking stores the mask the
        // user sees.
        hostBits_ = HostBitsOf(StateOf(MaskItem)->Text.Text);
        Relayout();
        return Changed();
    };
    controls_.Add(QStringLiteral("chbStandardMask"), &standardMask_, standard);
}

void TSetNetworkModel::SetDefaultIP(const QString &ip)
{
    if (ip == defaultIP_)
        return;
    defaultIP_ = ip;
    // With an automatic address the edit follows the connection's address; otherwise the typed
    // address stays.
    StateOf(DeviceIPItem)->Text.Text = automatic_.Checked ? defaultIP_ : StateOf(DeviceIPItem)->Text.Text;
    if (standardMask_.Checked)
        StateOf(MaskItem)->Text.Text = MaskTextOf(0, defaultIP_);
    Relayout();
}

QString TSetNetworkModel::ShownDeviceIP() const
{
    // An address the sensor cannot take is left for the connection's own:
    // none at all, or the broadcast address of the connection's network.
    const QString held = IPEditText(StateOf(DeviceIPItem)->Text.Text);
    if (held == NoAddress || held == BroadcastOf(defaultIP_, hostBits_))
        return defaultIP_;
    return held;
}

QString TSetNetworkModel::GetItemText(int item) const
{
    if (item == DeviceIPItem)
        return automatic_.Checked ? NoAddress : ShownDeviceIP();
    if (item == MaskItem)
        return standardMask_.Checked ? QStringLiteral("0") : QString::number(hostBits_);
    return TFrameModel::GetItemText(item);
}

void TSetNetworkModel::SetItemText(int item, const QString &text)
{
    if (item == DeviceIPItem) {
        const bool automatic = IPEditText(text) == NoAddress;
        StateOf(item)->Text.Text = automatic ? defaultIP_ : IPEditText(text);
        automatic_.Checked = automatic;
    } else if (item == MaskItem) {
        bool ok = false;
        const int bits = text.trimmed().toInt(&ok);
        // A number that does not parse counts as 0, the standard mask, and "40" becomes 32; e.g. 8
        // bits show as 255.255.255.0.
        hostBits_ = ok ? qBound(0, bits, 32) : 0;
        StateOf(item)->Text.Text = MaskTextOf(hostBits_, defaultIP_);
        standardMask_.Checked = hostBits_ == 0;
    } else {
        TFrameModel::SetItemText(item, text);
        return;
    }
    Relayout();
}

void TSetNetworkModel::UserChanged(TRowState &state)
{
    // A typed mask keeps hostBits_ in step by counting its zero bits.
    if (state.Row.Item == MaskItem)
        hostBits_ = HostBitsOf(state.Text.Text);
}

void TSetNetworkModel::AfterLayout()
{
    automatic_.Visible = Present(DeviceIPItem);
    standardMask_.Visible = Present(MaskItem);
    // The automatic box counts only when the frame has the address item.
    const bool automatic = automatic_.Checked && Present(DeviceIPItem);
    for (const int item : {DeviceIPItem, 115, 95})
        StateOf(item)->Text.Enabled = !automatic;
    standardMask_.Enabled = !automatic;
    // The mask edit is also locked while the standard mask is checked and the item is present.
    StateOf(MaskItem)->Text.Enabled = !automatic && !(standardMask_.Checked && Present(MaskItem));
}
