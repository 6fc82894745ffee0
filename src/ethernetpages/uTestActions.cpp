/*
 * Runs a sensor's test messages and factory reset with the values the frames show now, either
 * through the command port with RunCommand or through a telnet session object. The frames are read
 * through Shown and its helpers, so an item the frame lacks gives an empty text, false or a zero
 * address instead of an error. Command port actions check that the command exists in the module's
 * set before sending and read only the reply's status byte. Each action gives an empty string on
 * success or a translated failure text followed by the retry sentence.
 */
#include "ethernetpages/uTestActions.h"

#include "ethernet/uTNetSens.h"
#include "ethernet/uXPortCommandSet.h"
#include "ethernet/uXPortConvert.h"
#include "ethernetpages/uFrameModel.h"

#include <QCoreApplication>

#include <array>
#include <functional>

namespace {

// The unit's texts, translated under the context "TfTMain".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfTMain)
};

// The item's text when the frame has the item, else nothing.
QString Shown(const TFrameModel &frame, int item)
{
    return frame.ItemSize(item) > 0 ? frame.GetItemText(item) : QString();
}

// Text that is absent or not a boolean counts as false.
bool ShownBool(const TFrameModel &frame, int item) { return ParseBool(Shown(frame, item)).value_or(false); }

std::array<quint8, 4> ShownIP(const TFrameModel &frame, int item)
{
    // Text that is not an address gives a zeroed TIPv4.
    return StrToIP(Shown(frame, item)).value_or(TIPv4{});
}

// The parameters are zeros, as many as the set's table gives the command; an unknown set gives
// none.
QByteArray ZeroParams(quint8 command, quint8 setId)
{
    const TCommandSet *set = FindCommandSet(setId);
    return QByteArray(set != nullptr ? set->Cells[command].ParamBytes : 0, '\0');
}

// One command of set 1 whose reply is a status byte: the status, or
// nothing when the command failed.
std::optional<quint8> Run(const TModuleAddress &module, quint8 command, const QByteArray &params, quint8 setId = 1)
{
    // An unknown set or a command the set lacks fails without contacting the module; only the
    // status byte is returned, and the reply and its length are dropped.
    const TCommandSet *set = FindCommandSet(setId);
    if (set == nullptr || !set->Cells[command].Exists)
        return std::nullopt;
    std::array<quint8, 8> reply{};
    int length = 0;
    quint8 status = 0;
    const quint8 result = RunCommand(nullptr, module.Host, command, length, reply, status, params, setId, module.Port);
    if (result != crOk)
        return std::nullopt;
    return status;
}

QString EmailFailure(quint8 status)
{
    static const char *const reasons[] = {
        QT_TRANSLATE_NOOP("TfTMain", " Socket binding error!"),  QT_TRANSLATE_NOOP("TfTMain", " Invalid login code!"),
        QT_TRANSLATE_NOOP("TfTMain", " Invalid response code!"), QT_TRANSLATE_NOOP("TfTMain", " Authentication error!"),
        QT_TRANSLATE_NOOP("TfTMain", " DNS server error!"),
    };
    const QString failed = TTexts::tr("Sending mail has failed!");
    // Statuses 1 to 5 have their own reason; any other nonzero status gets the retry sentence.
    if (status >= 1 && status <= 5)
        return failed + TTexts::tr(reasons[status - 1]);
    return failed + TestActionTexts::TryAgain();
}

} // namespace

QString TestActionTexts::TryAgain() { return TTexts::tr(" Please try it again."); }

QString SendTestEmail(const TFrameModel &smtp, const TModuleAddress &module)
{
    // The module's set id is read first, because BuildTestEmail builds the command for that set.
    const std::optional<quint8> setId = Run(module, XPortCommand::ReadSetId, ZeroParams(XPortCommand::ReadSetId, 1));
    TTestEmailSettings e;
    e.DefaultSender = ShownBool(smtp, 97);
    e.ShortMails = ShownBool(smtp, 100);
    e.SmtpAuth = ShownBool(smtp, 99);
    e.SmtpServerIP = ShownIP(smtp, 168);
    e.SmtpServerName = Shown(smtp, 170);
    e.Sender = Shown(smtp, 141);
    e.User = Shown(smtp, 140);
    e.Password = Shown(smtp, 137);
    for (int i = 0; i < 3; ++i)
        e.Recipients[size_t(i)] = Shown(smtp, 142 + i);
    // Without item 169 the port is 25; text that is not a number gives 0.
    e.SmtpPort = smtp.ItemSize(169) > 0 ? quint16(Shown(smtp, 169).toUInt()) : quint16(25);
    // A failed set id read, or a set BuildTestEmail has no command for, ends in the general
    // failure text.
    const std::optional<TTestEmailCommand> command = setId ? BuildTestEmail(*setId, e) : std::nullopt;
    if (!command)
        return TTexts::tr("Sending mail has failed!") + TestActionTexts::TryAgain();
    const std::optional<quint8> status = Run(module, command->Command, command->Params, command->SetId);
    if (!status)
        return TTexts::tr("Sending mail has failed!") + TestActionTexts::TryAgain();
    // A status the device reports as a failure is one, known or not.
    return *status == 0 ? QString() : EmailFailure(*status);
}

QString SendTestTrap(const TFrameModel &snmp, const TModuleAddress &module)
{
    // The three trap recipients come from items 185 to 187.
    const QByteArray params = TestTrapParams({ShownIP(snmp, 185), ShownIP(snmp, 186), ShownIP(snmp, 187)});
    const std::optional<quint8> status = Run(module, XPortCommand::TestTrap, params);
    if (!status || *status != 0)
        return TTexts::tr("Sending trap has failed!") + TestActionTexts::TryAgain();
    return {};
}

QString SendTestSyslog(const TFrameModel &syslog, const TModuleAddress &module)
{
    const std::optional<quint8> status = Run(module, XPortCommand::TestSyslog, TestSyslogParams(ShownIP(syslog, 180)));
    if (!status || *status != 0)
        return TTexts::tr("Sending syslog message has failed!") + TestActionTexts::TryAgain();
    return {};
}

QString StoreFactoryDefaults(const TModuleAddress &module)
{
    const QString failed = TTexts::tr("Setting sensor has failed!") + TestActionTexts::TryAgain();
    // A failed reboot gives the same text as a failed command.
    for (const quint8 command : {XPortCommand::FactoryDefaults1, XPortCommand::FactoryDefaults2}) {
        const std::optional<quint8> status = Run(module, command, ZeroParams(command, 1));
        if (!status || *status != 0)
            return failed;
    }
    return RebootDevice(nullptr, module.Host, module.Port) ? QString() : failed;
}

namespace {

// A telnet conversation: its failure (any exception) is the action's.
QString OverTelnet(const std::function<void()> &conversation, const char *failure)
{
    // Only std::exception is caught; the failure text arrives untranslated, marked at the call
    // site, and is translated here under "TfTMain".
    try {
        conversation();
    } catch (const std::exception &) {
        return TTexts::tr(failure) + TestActionTexts::TryAgain();
    }
    return {};
}

} // namespace

QString SendTestEmail(const TFrameModel &smtp, TTNetSens &telnet)
{
    // The telnet order is server, sender, the default sender flag as "-1" or "0", then the three
    // recipients.
    QStringList settings{Shown(smtp, 168), Shown(smtp, 141), ShownBool(smtp, 97) ? "-1" : "0"};
    for (int i = 0; i < 3; ++i)
        settings << Shown(smtp, 142 + i);
    return OverTelnet([&] { telnet.SendTestEmail(settings); },
                      QT_TRANSLATE_NOOP("TfTMain", "Sending mail has failed!"));
}

QString SendTestTrap(const TFrameModel &snmp, TTNetSens &telnet)
{
    const QStringList recipients{Shown(snmp, 185), Shown(snmp, 186), Shown(snmp, 187)};
    return OverTelnet([&] { telnet.SendTestTrap(recipients); },
                      QT_TRANSLATE_NOOP("TfTMain", "Sending trap has failed!"));
}

QString SendTestSyslog(const TFrameModel &syslog, TTNetSens &telnet)
{
    return OverTelnet([&] { telnet.SendTestSyslog({Shown(syslog, 180)}); },
                      QT_TRANSLATE_NOOP("TfTMain", "Sending syslog message has failed!"));
}

QString StoreFactoryDefaults(TTNetSens &telnet)
{
    return OverTelnet([&] { telnet.FactoryReset(); }, QT_TRANSLATE_NOOP("TfTMain", "Setting sensor has failed!"));
}
