/*
 * Keeps up to three Modbus servers, each with an enabled item and a port item, and shows one of
 * them at a time through the channel list. The record side reaches the servers through ItemSize,
 * SetItemSize, GetItemText and SetItemText, which map an item to its server with ServerOf. The
 * user side edits the selected server through the handlers the constructor registers. SetItemSize
 * rebuilds the channel list from the servers present, and each change of data or selection goes
 * through ShowSelected, which copies the selected server into the views and then lets Layout set
 * what is visible and enabled.
 */
#include "ethernetpages/uSetModbus.h"

#include "ethernet/uXPortConvert.h"
#include "shell/uErrors.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The unit's texts, translated under the context "TfSetModbus".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfSetModbus)
};

// Three consecutive items per kind: enabled items 101-103 and port items 148-150, for servers 1-3.
constexpr int FirstEnabledItem = 101;
constexpr int FirstPortItem = 148;

} // namespace

TSetModbusModel::TSetModbusModel(const bool &setupAllowed) : TFrameModel(setupAllowed, QStringLiteral("fSetModbus"), {})
{
    enabled_.Caption = TTexts::tr("Modbus server enabled");
    // The default port matches TServer's own default, so an unread server and the edit agree.
    port_.Range = {1, 65535};
    port_.Value = 502;
    TControlHandlers channel;
    // A new selection changes only the views, so it returns an empty response instead of
    // Changed().
    channel.Selected = [this](int index) {
        channel_.Select(index);
        ShowSelected();
        return TPageResponse{};
    };
    controls_.Add(QStringLiteral("cbChannel"), &channel_, channel);
    TControlHandlers enabled;
    enabled.Clicked = [this](bool checked) {
        // With no server selected (no server present) a click is dropped and nothing is marked
        // changed.
        if (SelectedServer() == 0)
            return TPageResponse{};
        servers_[SelectedServer() - 1].Enabled = checked;
        ShowSelected();
        return Changed();
    };
    controls_.Add(QStringLiteral("chbEnabled"), &enabled_, enabled);
    TControlHandlers port;
    port.Entered = [] { return TPageResponse{}; };
    port.Changed = [this](double value) {
        if (SelectedServer() == 0)
            return TPageResponse{};
        // The edit's value is rounded, and the stored port is written back to the edit so both
        // show the same number, e.g. 502.4 is stored and shown as 502.
        servers_[SelectedServer() - 1].Port = quint16(std::lround(value));
        port_.Value = servers_[SelectedServer() - 1].Port;
        return Changed();
    };
    port.Left = [this](TFocusTarget) {
        if (OnEditExit)
            OnEditExit(QStringLiteral("pbnePort"));
        return TPageResponse{};
    };
    controls_.Add(QStringLiteral("pbnePort"), &port_, port);
}

// isPort is set for every item before the lookup; e.g. item 149 gives server 2 with isPort true,
// 102 gives server 2 with isPort false, and 104 gives 0.
int TSetModbusModel::ServerOf(int item, bool &isPort)
{
    isPort = item >= FirstPortItem && item < FirstPortItem + 3;
    if (isPort)
        return item - FirstPortItem + 1;
    return item >= FirstEnabledItem && item < FirstEnabledItem + 3 ? item - FirstEnabledItem + 1 : 0;
}

int TSetModbusModel::ItemSize(int item) const
{
    bool isPort = false;
    const int server = ServerOf(item, isPort);
    if (server == 0)
        return 0;
    return isPort ? servers_[server - 1].PortSize : servers_[server - 1].EnabledSize;
}

void TSetModbusModel::SetItemSize(int item, int size)
{
    bool isPort = false;
    const int server = ServerOf(item, isPort);
    // An unchanged size returns early, so the channel list is not rebuilt.
    if (server == 0 || ItemSize(item) == size)
        return;
    (isPort ? servers_[server - 1].PortSize : servers_[server - 1].EnabledSize) = size;
    // The selection is read before the list is cleared because SelectedServer reads channel_; if
    // the old server has no entry any more, the server whose size just changed is tried next.
    const int selected = SelectedServer();
    channel_.Items.clear();
    for (int s = 1; s <= 3; ++s) {
        // Each entry carries its server number, so with server 2 absent the list reads "1", "3"
        // and still maps back to the right server.
        if (servers_[s - 1].Present())
            channel_.Items.append({QString::number(s), s});
    }
    channel_.ItemIndex = channel_.IndexOfObject(selected);
    if (channel_.ItemIndex < 0)
        channel_.ItemIndex = channel_.IndexOfObject(server);
    ShowSelected();
}

QString TSetModbusModel::GetItemText(int item) const
{
    bool isPort = false;
    const int server = ServerOf(item, isPort);
    if (server == 0)
        return {};
    const TServer &s = servers_[server - 1];
    // The enabled item is written as "-1" for true and "0" for false.
    return isPort ? QString::number(s.Port) : (s.Enabled ? QStringLiteral("-1") : QStringLiteral("0"));
}

void TSetModbusModel::SetItemText(int item, const QString &text)
{
    bool isPort = false;
    const int server = ServerOf(item, isPort);
    if (server == 0)
        return;
    TServer &s = servers_[server - 1];
    if (isPort) {
        bool ok = false;
        // Text that is not an integer throws EConvertError before anything is stored; an integer
        // out of range is clamped, e.g. "70000" stores 65535 and "0" stores 1.
        const int port = text.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        s.Port = quint16(qBound(1, port, 65535));
    } else {
        const std::optional<bool> enabled = ParseBool(text);
        if (!enabled)
            throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
        s.Enabled = *enabled;
    }
    // The views are refreshed only when the item belongs to the server on show.
    if (server == SelectedServer())
        ShowSelected();
}

void TSetModbusModel::ShowSelected()
{
    const int selected = SelectedServer();
    // With no selection the views keep their old values, and Layout hides them.
    if (selected > 0) {
        enabled_.Checked = servers_[selected - 1].Enabled;
        port_.Value = servers_[selected - 1].Port;
    }
    Layout();
}

void TSetModbusModel::Layout()
{
    const int selected = SelectedServer();
    const TServer *s = selected > 0 ? &servers_[selected - 1] : nullptr;
    // The channel list appears only when more than one server is present.
    channel_.Visible = channel_.Items.size() > 1;
    enabled_.Visible = s != nullptr && s->EnabledSize > 0;
    port_.Visible = s != nullptr && s->PortSize > 0;
    // The port edit is disabled only for a selected server that has an enabled item and is
    // switched off.
    port_.Enabled = s == nullptr || s->Enabled || s->EnabledSize == 0;
    group_.Visible = channel_.Visible || enabled_.Visible || port_.Visible;
}
