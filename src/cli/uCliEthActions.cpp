// pelinor-cli factory-defaults and test-message: an Ethernet sensor's own
// actions, run by the same code as the window's buttons (the module's command
// set on new firmware, its telnet menu on older firmware).

#include "cli/uCliCommands.h"

#include "cli/uCliSession.h"
#include "ethernetpages/uEthActions.h"
#include "ethernetpages/uEthFrames.h"

#include <QCoreApplication>

namespace {

// Connects; ceAccepted when the sensor is an Ethernet sensor whose settings
// pages the window would show.
int ConnectSetup(TCliSession &cli, const TCliOptions &o, const char *what, QTextStream &out, QTextStream &err)
{
    const int code = ConnectOrReport(cli, o.json, out, err);
    if (code != ceAccepted)
        return code;
    if (!cli.session.NetConnected || !cli.session.SetupAllowed) {
        err << what << " needs an Ethernet sensor whose setup is allowed (--password when it has one)\n";
        return ceRefused;
    }
    return ceAccepted;
}

int Outcome(const QString &failure, QTextStream &err)
{
    if (failure.isEmpty())
        return ceAccepted;
    err << failure << '\n';
    return ceActionFailed;
}

} // namespace

int RunFactoryDefaults(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    if (const int code = ConnectSetup(cli, o, "factory-defaults", out, err); code != ceAccepted)
        return code;
    TEthernetActions actions(cli.session);
    const QString failure = actions.StoreFactoryDefaults();
    if (failure.isEmpty())
        out << QCoreApplication::translate("TfTMain", "Factory defaults was stored succesfully.") << '\n';
    return Outcome(failure, err);
}

int RunTestMessage(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    if (const int code = ConnectSetup(cli, o, "test-message", out, err); code != ceAccepted)
        return code;
    TSession &s = cli.session;
    TEthFrameSet frames(s.SetupAllowed);
    frames.FillFrames(s.XPort, s.IPAddress, s.SensType.GetChannelCount());
    for (const QString &assignment : o.assignments) {
        if (const QString refusal = AssignSetting(frames, s.XPort, assignment); !refusal.isEmpty()) {
            err << refusal << '\n';
            return ceRefused;
        }
    }
    const auto message = static_cast<TTestMessage>(o.testMessage);
    const TFrameModel &frame = frames.Frame(TEthernetActions::FrameOf(message));
    // Where the window's button is hidden or disabled (the sending is off in
    // the settings), there is nothing to test.
    const TControlView &button = frame.Controls().Control(TEthernetActions::ButtonOf(message));
    if (!frame.Visible() || !button.Visible || !button.Enabled) {
        err << "test-message: this sensor's settings do not send it (missing, or switched off)\n";
        return ceRefused;
    }
    TEthernetActions actions(s);
    return Outcome(actions.SendTestMessage(message, frame), err);
}
