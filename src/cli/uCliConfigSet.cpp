// pelinor-cli config set: settings of an Ethernet sensor by item name,
// saved the way Save Changes saves them.

#include "cli/uCliCommands.h"

#include "cli/uCliSession.h"
#include "ethernet/uXPortSens.h"
#include "ethernetpages/uEthFrames.h"
#include "serialconfig/uWriteSettings.h"
#include "shell/uConnection.h"

#include <QCoreApplication>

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

int RunConfigSet(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, o.json, out, err);
    if (code != ceAccepted)
        return code;
    TSession &s = cli.session;
    if (!s.NetConnected || !s.SetupAllowed) {
        err << "config set changes the settings of an Ethernet sensor whose setup is allowed\n";
        return ceRefused;
    }
    TEthFrameSet frames(s.SetupAllowed);
    frames.FillFrames(s.XPort, s.IPAddress, s.SensType.GetChannelCount());
    for (const QString &assignment : o.assignments) {
        if (const QString refusal = AssignSetting(frames, s.XPort, assignment); !refusal.isEmpty()) {
            err << refusal << '\n';
            return ceRefused;
        }
    }
    if (const std::optional<TRefusedEdit> refused = frames.FirstRefusedEdit()) {
        err << refused->Frame << ' ' << refused->Control
            << ": texts hold printable ASCII without \" & ' < >, and a password that security needs is not empty\n";
        return ceRefused;
    }
    if (frames.PortClash()) {
        err << QCoreApplication::translate("TfTMain", "Modbus server port must be different from WWW port!") << '\n';
        return ceRefused;
    }
    TSensorWriter writer(s, cli.Connection(), cli.ui);
    // A dry run shows the changes the save found and stops it there.
    if (o.dryRun)
        writer.Confirm = [&out](const TAuditFields &changes) {
            for (const QString &line : AuditFieldsLines(changes))
                out << line << '\n';
            return false;
        };
    try {
        writer.WriteToSensor(nullptr, &frames);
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
