/*
 * Connects a sensor for one command with no user at hand. TCliUi installs itself as the message
 * presenter for its lifetime, puts the previous one back when destroyed, and records every message
 * so that the last one can be reported. TCliSession copies the options into its session and
 * disconnects when destroyed. ConnectOrReport turns the connect outcome into the tool's exit code.
 */
#include "cli/uCliSession.h"

#include "cli/uCliCommands.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int ExitCodeOf(TConnectOutcome outcome)
{
    // Failed, and any value the switch does not match, fall through to ceNoAnswer. NotStarted
    // counts as a usage error.
    switch (outcome) {
    case TConnectOutcome::Accepted: return ceAccepted;
    case TConnectOutcome::Refused: return ceRefused;
    case TConnectOutcome::NotStarted: return ceUsage;
    case TConnectOutcome::Failed: break;
    }
    return ceNoAnswer;
}

} // namespace

// The previous presenter is captured before this object registers, so the destructor can restore
// it.
TCliUi::TCliUi() : previous_(MessagePresenter()) { SetMessagePresenter(this); }

TCliUi::~TCliUi() { SetMessagePresenter(previous_); }

int TCliUi::Show(const TMessageRequest &request)
{
    messages.append(request.text);
    // Nobody is there to fix the cause before a Retry: it would ask forever.
    if (request.buttons & mbAbort)
        return mrAbort;
    // Any other request takes its default answer, as if the user had accepted it.
    return request.defaultResult;
}

int TCliUi::ShowWebSetDialog(const TWebSetRequest &request)
{
    messages.append(WebSetMessage(request) + QLatin1Char(' ') +
                    QCoreApplication::translate("TfWebSetDlg", "Web interface address: ") + request.url);
    // The dialog always counts as closed at once.
    return wsClose;
}

// connection_ is declared after session and ui, so both already exist when it is built with
// references to them.
TCliSession::TCliSession(const TCliOptions &o) : connection_(session, ui)
{
    session.TakeCommSettings(o.settings);
    session.FirmwareCheck = !o.allFirmware;
    session.XPortPort = o.udpPort;
    session.SnmpPort = o.snmpPort;
    ui.password = o.password;
    // Nobody is there to read the warning.
    session.ShowExWrn = false;
}

TCliSession::~TCliSession() { connection_.Disconnect(); }

int ConnectOrReport(TCliSession &cli, bool json, QTextStream &out, QTextStream &err)
{
    const TConnectOutcome outcome = cli.Connect();
    if (outcome == TConnectOutcome::Accepted)
        return ceAccepted;
    const QString message = cli.Message();
    // The detail is asked for only when connecting failed; a refusal reports only the last
    // message.
    const QString detail = outcome == TConnectOutcome::Failed ? cli.Detail() : QString();
    if (json) {
        QJsonObject o{{QStringLiteral("accepted"), false}, {QStringLiteral("message"), message}};
        if (!detail.isEmpty())
            o.insert(QStringLiteral("detail"), detail);
        out << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
    } else {
        err << message << '\n';
        if (!detail.isEmpty())
            err << detail << '\n';
    }
    return ExitCodeOf(outcome);
}
