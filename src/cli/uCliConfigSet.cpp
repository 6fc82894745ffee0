// pelinor-cli config set: settings of an Ethernet sensor by item name and
// settings of a transmitter's pages by control name, saved the way Save
// Changes saves them.

#include "cli/uCliCommands.h"

#include "cli/uCliSession.h"
#include "ethernet/uXPortSens.h"
#include "ethernetpages/uEthFrames.h"
#include "serialconfig/uWriteSettings.h"
#include "shell/uConnection.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

int ItemOfName(const QString &name)
{
    for (int item = 0; item < XPortItemCount; ++item) {
        if (name == QLatin1String(XPortItemNames[static_cast<size_t>(item)]))
            return item;
    }
    return -1;
}

} // namespace

QString AssignSetting(const TEthFrameSet &frames, const TXPortSens &xport, const QString &assignment)
{
    const QString name = assignment.section(QLatin1Char('='), 0, 0).trimmed();
    const QString value = assignment.section(QLatin1Char('='), 1);
    const int item = ItemOfName(name);
    QString text;
    if (item < 0 || xport.GetItem(item, text) == 0)
        return QStringLiteral("%1: this sensor has no such item").arg(name);
    TFrameModel *owner = nullptr;
    for (TFrameModel *frame : frames.Frames()) {
        if (owner == nullptr && frame->ItemSize(item) > 0)
            owner = frame;
    }
    // The firmware version and model name are the device's, not settings.
    if (owner == nullptr || item == XItem::FirmwareVersion || item == XItem::DeviceType)
        return QStringLiteral("%1: not a setting of the sensor's pages").arg(name);
    try {
        owner->SetItemText(item, value);
    } catch (const Exception &e) {
        return QStringLiteral("%1: %2").arg(name, e.Message());
    }
    // A value out of the control's range or list is not what would be
    // written: the window would not let it be entered.
    if (owner->GetItemText(item) != value)
        return QStringLiteral("%1: \"%2\" is not a value of this setting").arg(name, value);
    return {};
}

namespace {

// A number the edit takes as typed: within its range, with no more decimals
// than it shows.
bool NumberFits(const TNumEditView &edit, const QString &value, double &number)
{
    bool ok = false;
    number = value.toDouble(&ok);
    constexpr double Tolerance = 1e-9;
    return ok && edit.Range.Contains(number) && std::fabs(RoundToDecimals(number, edit.Decimals) - number) < Tolerance;
}

// Does to the control what the user does to give it the value: picks the
// item, ticks or clears the box, types the text, or enters the number and
// leaves the edit. A value the control does not offer is not tried.
void Act(const TControlRegistry &controls, const QString &name, const QString &value)
{
    const TControlRegistry::TEntry entry = controls.Entry(name);
    if (const auto *combo = std::get_if<TComboBoxView *>(&entry)) {
        if (const int index = (*combo)->IndexOfText(value); index >= 0)
            controls.Select(name, index);
    } else if (std::holds_alternative<TCheckBoxView *>(entry)) {
        if (value == QLatin1String("checked") || value == QLatin1String("unchecked"))
            controls.Click(name, value == QLatin1String("checked"));
    } else if (const auto *text = std::get_if<TTextEditView *>(&entry)) {
        if ((*text)->MaxLength == 0 || value.size() <= (*text)->MaxLength)
            controls.Edit(name, value);
    } else if (const auto *edit = std::get_if<TNumEditView *>(&entry)) {
        double number = 0;
        if (NumberFits(**edit, value, number)) {
            controls.Enter(name);
            controls.Change(name, number);
            controls.Leave(name, TFocusTarget::Other);
        }
    }
}

// Whether the control now shows the value (a number as the edit shows it).
bool Shows(const TControlRegistry &controls, const QString &name, const QString &value)
{
    const TControlRegistry::TEntry entry = controls.Entry(name);
    if (const auto *edit = std::get_if<TNumEditView *>(&entry)) {
        double number = 0;
        return NumberFits(**edit, value, number) && (*edit)->ShownValue() == RoundToDecimals(number, (*edit)->Decimals);
    }
    return ValueText(entry) == value;
}

// Gives one control of the settings pages the value of NAME=VALUE; the
// refusal, empty when the control shows the value.
QString AssignControl(const TSerialConfigPages &pages, const QString &name, const QString &value)
{
    const TControlRegistry *controls = nullptr;
    for (const TSerialConfigPages::TSettingsPage &page : pages.SettingsPages()) {
        if (controls == nullptr && page.Controls->Contains(name) && ValueText(page.Controls->Entry(name)))
            controls = page.Controls;
    }
    if (controls == nullptr)
        return QStringLiteral("%1: not a setting of the sensor's pages").arg(name);
    const TControlView &control = controls->Control(name);
    if (!control.Visible || !control.Enabled)
        return QStringLiteral("%1: not offered for this sensor as it is set up").arg(name);
    if (Shows(*controls, name, value))
        return {};
    try {
        Act(*controls, name, value);
    } catch (const Exception &e) {
        return QStringLiteral("%1: %2").arg(name, e.Message());
    }
    if (!Shows(*controls, name, value))
        return QStringLiteral("%1: \"%2\" is not a value of this setting").arg(name, value);
    return {};
}

// The connected sensor's settings, each NAME=VALUE in the frame or on the
// page that owns it; false after printing the first refusal.
bool AssignAll(const TCliOptions &o, TCliSession &cli, TEthFrameSet *frames, const TSerialConfigPages *pages,
               QTextStream &err)
{
    for (const QString &assignment : o.assignments) {
        const QString name = assignment.section(QLatin1Char('='), 0, 0).trimmed();
        const qsizetype shown = cli.ui.messages.size();
        QString refusal;
        if (frames != nullptr && (ItemOfName(name) >= 0 || pages == nullptr))
            refusal = AssignSetting(*frames, cli.session.XPort, assignment);
        else if (pages != nullptr)
            refusal = AssignControl(*pages, name, assignment.section(QLatin1Char('='), 1));
        if (refusal.isEmpty())
            continue;
        err << refusal << '\n';
        // What the page told the user instead (an older firmware's refusal).
        for (qsizetype i = shown; i < cli.ui.messages.size(); ++i)
            err << cli.ui.messages[i] << '\n';
        return false;
    }
    return true;
}

// What the module would not take from the frames; empty when nothing.
QString EthernetRefusal(const TEthFrameSet &frames)
{
    if (const std::optional<TRefusedEdit> refused = frames.FirstRefusedEdit())
        return refused->Frame + QLatin1Char(' ') + refused->Control +
               QStringLiteral(": texts hold printable ASCII without \" & ' < >, and a password that security "
                              "needs is not empty");
    if (frames.PortClash())
        return QCoreApplication::translate("TfTMain", "Modbus server port must be different from WWW port!");
    return {};
}

// Save Changes of the pages and frames; prints what it changed (or, in a
// dry run, would change).
int Save(TCliSession &cli, const TCliOptions &o, const TSerialConfigPages *pages, const TEthFrameSet *frames,
         QTextStream &out, QTextStream &err)
{
    TSession &s = cli.session;
    TSensorWriter writer(s, cli.Connection(), cli.ui);
    // A dry run shows the changes the save found and stops it there.
    if (o.dryRun)
        writer.Confirm = [&out](const TAuditFields &changes) {
            for (const QString &line : AuditFieldsLines(changes))
                out << line << '\n';
            return false;
        };
    try {
        writer.WriteToSensor(pages, frames);
    } catch (const Exception &e) {
        err << e.Message() << '\n';
        return ceNoAnswer;
    }
    if (o.dryRun)
        return ceAccepted;
    if (s.Connected()) {
        // Save Changes stopped before writing (an address that is taken).
        err << cli.Message() << '\n';
        return ceRefused;
    }
    // What the save changed, item by item; secrets stay masked.
    for (const TAuditField &change : writer.Changes)
        out << change.name << " = " << (change.secret ? QStringLiteral("********") : change.newValue) << '\n';
    return ceAccepted;
}

} // namespace

int RunConfigSet(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, o.json, out, err);
    if (code != ceAccepted)
        return code;
    TSession &s = cli.session;
    if (!s.SetupAllowed || (!s.NetConnected && !s.MspConnected)) {
        err << "config set changes the settings of a sensor whose setup is allowed\n";
        return ceRefused;
    }
    std::optional<TEthFrameSet> frames;
    if (s.NetConnected) {
        frames.emplace(s.SetupAllowed);
        frames->FillFrames(s.XPort, s.IPAddress, s.SensType.GetChannelCount());
    }
    std::unique_ptr<TSerialConfigPages> pages;
    if (s.MspConnected) {
        pages = MakeSerialPages(s);
        // Far relay control is switched at once; a dry run only tells it.
        if (o.dryRun)
            pages->Relay().WriteRegister = [&out](quint16 address, quint16 value) {
                out << QStringLiteral("register 0x%1 = %2 (written at once, not in a dry run)")
                           .arg(address, 2, 16, QLatin1Char('0'))
                           .arg(value)
                    << '\n';
            };
        try {
            pages->Fill();
        } catch (const Exception &e) {
            err << e.Message() << '\n';
            return ceNoAnswer;
        }
    }
    if (!AssignAll(o, cli, frames ? &*frames : nullptr, pages.get(), err))
        return ceRefused;
    if (frames)
        if (const QString refusal = EthernetRefusal(*frames); !refusal.isEmpty()) {
            err << refusal << '\n';
            return ceRefused;
        }
    // The pages take part in the save only when a setting of theirs was
    // given: an Ethernet item alone leaves the transmitter's blocks and the
    // alarm limits the record keeps for it as they are.
    const bool pagesGiven =
        pages != nullptr &&
        std::any_of(o.assignments.begin(), o.assignments.end(), [&frames](const QString &assignment) {
            return !frames || ItemOfName(assignment.section(QLatin1Char('='), 0, 0).trimmed()) < 0;
        });
    return Save(cli, o, pagesGiven ? pages.get() : nullptr, frames ? &*frames : nullptr, out, err);
}
