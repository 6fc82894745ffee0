// pelinor-cli set-protocol: the protocol change wizard's conversation with
// the sensor's service menu, without a window.

#include "cli/uCliCommands.h"

#include "cli/uCliSession.h"
#include "serialconfig/uProtChgWizard.h"
#include "serialconfig/uWriteAudit.h"

namespace {

// A menu character as the user would read it.
QString Shown(const QByteArray &text)
{
    return text == "\r" ? QStringLiteral("CR") : QLatin1Char('"') + QString::fromLatin1(text) + QLatin1Char('"');
}

// The sensor answers in its new protocol: identified there, its serial
// number names the audit line of the change (the settings before are not
// known without a connection). Empty when it does not answer.
QString IdentifyChanged(const TCliOptions &o, QTextStream &out)
{
    TCliSession cli(o);
    if (cli.Connect() != TConnectOutcome::Accepted) {
        out << "The sensor does not answer at its new settings.\n";
        return {};
    }
    const TSession &s = cli.session;
    out << "The sensor answers at its new settings: " << s.SensType.GetName() << ", " << s.Protocol.GetName() << ", "
        << s.BitRate.GetValue() << " Bd\n";
    return AuditSerialOf(s);
}

} // namespace

int RunSetProtocol(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TProtChgWizard wizard;
    wizard.Port = o.settings.ComPort;
    wizard.SetNewProtocol(o.newProtocol);
    wizard.SetNewBaudRate(static_cast<quint32>(o.settings.BaudRate));
    wizard.SetNewAddress(o.settings.DeviceAddress);
    // The walk of a sensor powered from the interface, up to the change.
    while (wizard.NextEnabled()) {
        out << TProtChgWizard::PageText(wizard.ActivePage()) << '\n';
        wizard.SelectPage(true);
    }
    out << TProtChgWizard::PageText(wizard.ActivePage()) << '\n';
    out.flush();
    const bool done = wizard.ChangeProtocol({}, [&out](const TMenuStep &step) {
        out << "sent " << Shown(step.Text) << '\n';
        out.flush();
    });
    if (!done) {
        err << TProtChgWizard::PageText(TProtChgPage::Error) << '\n';
        return ceNoAnswer;
    }
    out << TProtChgWizard::PageText(wizard.ActivePage()) << '\n';
    out.flush();
    const QString serial = IdentifyChanged(o, out);
    AuditProtocolChange(serial, {},
                        LineSettingsTextOf(o.newProtocol, static_cast<quint32>(o.settings.BaudRate),
                                           o.settings.DeviceAddress, o.settings.CharAddress));
    return ceAccepted;
}
