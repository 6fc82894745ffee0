#include "ethernet/uXPortIPChange.h"

#include "ethernet/uDeviceComm.h"
#include "ethernet/uXPortBase.h"
#include "ethernet/uXPortSearch.h"
#include "shell/uAuditTrail.h"
#include "shell/uClock.h"
#include "shell/uErrors.h"

#include <QCoreApplication>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// The unit's texts, translated under the context "XPortIPChange".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(XPortIPChange)
};

// The pause between ping attempts in PingHost. With PingTries 3 and PingTimeoutMs 500, a silent
// address can cost up to about 3 × 500 + 2 × 500 = 2500 ms before the change goes ahead.
constexpr int PingPauseMs = 500;
// How long Run waits for the tool to start before it gives up with no result.
constexpr int ProcessStartLimitMs = 2000;
// How often Run checks whether the process has ended; the overall limit is the caller's timeoutMs.
constexpr int ProcessPollMs = 20;
// After a kill, Run waits at most this long for the process to end before it returns.
constexpr int ProcessKillWaitMs = 1000;
// The module takes its address from the first packet to it: a connection
// attempt to TCP port 1, which it need not accept.
constexpr quint16 ArpWakePort = 1;
// The connect limit for the wake-up attempt in ChangeByArp; the outcome of that attempt is not
// checked.
constexpr int ArpWakeLimitMs = 3000;

} // namespace

namespace XPortIPChangeTexts {

// The order must follow TMessage, because Messages is indexed by its values. The GUI copies these
// texts into its own array from txFirstMessage on.
TXPortIPChangeMsgLngSupport Defaults()
{
    return {
        TTexts::tr(
            "IP address was temporarily assigned to MAC\r\nTo make IP change permanent you must change IP adress in "
            "device setup!"),
        TTexts::tr("Request of IP address change was successfully sent."),
        TTexts::tr("IP address change error."),
        TTexts::tr("IP address syntax error.\r\nWrite correct IP address, please."),
        TTexts::tr("Selected IP address already exists."),
        TTexts::tr("MAC address syntax error.")};
}

} // namespace XPortIPChangeTexts

bool IsValidIPText(const QString &text) { return IPTextToBytes(text).has_value(); }

bool IsValidMacText(const QString &text)
{
    // Dashes only: "00-1A-2B-3C-4D-5E" matches, but the same address with colons or with a
    // one-digit group does not.
    static const QRegularExpression mac(QStringLiteral("^(([0-9a-fA-F]){2}-){5}[0-9a-fA-F]{2}$"));
    return mac.match(text).hasMatch();
}

std::optional<TIPv4> IPTextToBytes(const QString &text)
{
    static const QRegularExpression ip(QStringLiteral("^(\\d{1,3}\\.){3}\\d{1,3}$"));
    if (!ip.match(text).hasMatch())
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char('.'));
    TIPv4 bytes{};
    for (int n = 0; n < 4; ++n) {
        const int v = parts[n].toInt();
        if (v > 255)
            return std::nullopt;
        bytes[n] = quint8(v);
    }
    return bytes;
}

QByteArray HexStr2BinStr(const QString &hex)
{
    // An odd length raises before any byte is made, so no partial result comes back.
    if (hex.size() % 2)
        throw Exception(QStringLiteral("HexStr length error. (HexStr2BinStr)"));
    QByteArray bytes;
    for (qsizetype n = 0; n < hex.size(); n += 2) {
        bool ok = false;
        const QString pair = hex.mid(n, 2);
        const uint byte = pair.toUInt(&ok, 16);
        // toUInt accepts a sign, so a pair such as "+F" would otherwise become byte 15; the
        // explicit check turns it into an error.
        if (!ok || pair.contains(QLatin1Char('+')) || pair.contains(QLatin1Char('-')))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(pair));
        bytes.append(char(byte));
    }
    return bytes;
}

QString MacLastTwo(const QString &mac)
{
    const QStringList parts = mac.split(QLatin1Char('-'));
    // "00-1a-2b-3c-4d-5e" gives "4D5E". The groups are not checked here, and HexStr2BinStr raises
    // on a group that is not hexadecimal.
    return parts.size() == 6 ? parts[4].toUpper() + parts[5].toUpper() : QStringLiteral("0000");
}

QByteArray IPSetupDatagram(const QString &mac, const TIPv4 &ip)
{
    QByteArray d = HexStr2BinStr(QStringLiteral("000000FC49502D53455455500000") + MacLastTwo(mac));
    for (const quint8 octet : ip)
        d.append(char(octet));
    return d;
}

bool PingHost(IPinger &pinger, const QString &host, int timeoutMs, int tries)
{
    // A tries value of 0 or less still pings once, because the limit is checked only after an
    // attempt.
    for (int attempt = 1;; ++attempt) {
        if (pinger.Ping(host, timeoutMs))
            return true;
        if (attempt >= tries)
            return false;
        Delay(PingPauseMs);
    }
}

// Output goes to the null device, so nothing is kept or read back; callers use only the exit code.
std::optional<int> TSystemProcessRunner::Run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    // On Windows, CREATE_NO_WINDOW keeps a console tool such as arp from opening a console window.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *args) { args->flags |= CREATE_NO_WINDOW; });
#endif
    process.start();
    if (!process.waitForStarted(ProcessStartLimitMs))
        return std::nullopt;
    // The limit counts from a successful start, so the start wait can add up to
    // ProcessStartLimitMs on top of timeoutMs.
    const qint64 startMs = Clock().NowMs();
    // A zero wait only asks whether the process has ended. The loop pauses through Delay between
    // these checks until the process ends or the limit passes.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(0)) {
        if (Clock().NowMs() - startMs >= timeoutMs) {
            process.kill();
            process.waitForFinished(ProcessKillWaitMs);
            return std::nullopt;
        }
        Delay(ProcessPollMs);
    }
    // A crash gives no result rather than an exit code, so callers that compare the result with 0
    // treat it as a failure.
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process.exitCode();
}

QString FindSystemTool(const QString &name)
{
    // Tools such as arp often live in administration folders that are missing from a user's search
    // path, hence the second lookup.
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

// ownPinger_ is declared before pinger_, so it exists when pinger_ takes its address; ownRunner_
// and runner_ are ordered the same way.
TXPortIPChange::TXPortIPChange()
    : Messages(XPortIPChangeTexts::Defaults()),
      makeLink_(&MakeUdpLink),
      makeStream_(&MakeTcpLink),
      ownPinger_(std::make_unique<TSystemPinger>()),
      pinger_(ownPinger_.get()),
      runner_(&ownRunner_)
{
}

TXPortIPChange::~TXPortIPChange() = default;

// An empty text keeps the current one, so a caller can replace only some of the six.
void TXPortIPChange::SetMessages(const TXPortIPChangeMsgLngSupport &texts)
{
    for (std::size_t n = 0; n < texts.size(); ++n) {
        if (!texts[n].isEmpty())
            Messages[n] = texts[n];
    }
}

bool TXPortIPChange::ChangeIP(const QString &mac, const QString &ip, int &code, QString &message,
                              const QString &localAddress)
{
    const bool changed = SendChange(mac, ip, code, message, localAddress);
    AppendAudit(
        mac, AuditCommand::IpChange,
        {{QStringLiteral("IP address"), QString(), ip == QLatin1String("0.0.0.0") ? QStringLiteral("DHCP") : ip}},
        changed ? TAuditResult::Success() : TAuditResult::Failure(message));
    return changed;
}

bool TXPortIPChange::SendChange(const QString &mac, const QString &ip, int &code, QString &message,
                                const QString &localAddress)
{
    using namespace XPortIPChangeTexts;
    // These defaults are what the caller gets when a later step raises, or fails without setting
    // its own message.
    message = Messages[MsgGeneralError];
    code = Failed;
    try {
        if (!IsValidMacText(mac)) {
            message = Messages[MsgMacSyntaxError];
            return false;
        }
        // The syntax first: a name must not be resolved and pinged here, and
        // 0.0.0.0 (DHCP) answers pings on some systems.
        const std::optional<TIPv4> bytes = IPTextToBytes(ip);
        if (!bytes) {
            message = Messages[MsgIPSyntaxError];
            return false;
        }
        if (*bytes != TIPv4{0, 0, 0, 0} && PingHost(*pinger_, ip, PingTimeoutMs, PingTries)) {
            message = Messages[MsgAddressInUse];
            return false;
        }
        if (UseArp) {
            // code is ArpDone or Failed on this way and BroadcastSent or Failed on the other. The
            // Boolean result compares it with the success code of the way taken.
            code = ChangeByArp(mac, ip, message, localAddress);
            return code == ArpDone;
        }
        code = ChangeByBroadcast(mac, ip, message, localAddress);
        return code == BroadcastSent;
    } catch (const std::exception &) {
        return false;
    }
}

QStringList TXPortIPChange::ArpSetCommand(const QString &ip, const QString &mac, const QString &localAddress)
{
#ifdef Q_OS_WIN
    Q_UNUSED(localAddress);
    // Windows arp takes the MAC with dashes, as given.
    return {QStringLiteral("arp"), QStringLiteral("-s"), ip, mac};
#else
    QString colons = mac;
    // The Unix tools take the MAC groups separated by colons.
    colons.replace(QLatin1Char('-'), QLatin1Char(':'));
    const QString arp = FindSystemTool(QStringLiteral("arp"));
    if (!arp.isEmpty())
        return {arp, QStringLiteral("-s"), ip, colons};
    const QString ipTool = FindSystemTool(QStringLiteral("ip"));
    QStringList command = {ipTool, QStringLiteral("neigh"),  QStringLiteral("replace"),
                           ip,     QStringLiteral("lladdr"), colons};
    // "ip neigh" needs the adapter by name.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &adapter : interfaces) {
        for (const QNetworkAddressEntry &entry : adapter.addressEntries()) {
            // The adapter is named only when localAddress matches one of its addresses; with no
            // match the command has no dev part.
            if (!localAddress.isEmpty() && entry.ip() == QHostAddress(localAddress))
                command << QStringLiteral("dev") << adapter.name();
        }
    }
    // Empty when neither arp nor ip is found, which ChangeByArp treats as a failure.
    return ipTool.isEmpty() ? QStringList() : command;
#endif
}

int TXPortIPChange::ChangeByArp(const QString &mac, const QString &ip, QString &message, const QString &localAddress)
{
    using namespace XPortIPChangeTexts;
    message = Messages[MsgGeneralError];
    const std::optional<TIPv4> bytes = IPTextToBytes(ip);
    if (!bytes || *bytes == TIPv4{0, 0, 0, 0}) {
        message = Messages[MsgIPSyntaxError];
        return Failed;
    }
    const QStringList arp = ArpSetCommand(ip, mac, localAddress);
    // A tool that does not start, times out, crashes or exits with a code other than 0 fails the
    // change.
    if (arp.isEmpty() || runner_->Run(arp.first(), arp.mid(1), ArpStepLimitMs) != 0)
        return Failed;
    const std::unique_ptr<IStreamLink> link = makeStream_();
    // The connection outcome is ignored, because only the packet sent toward the module matters.
    // Without a stream link, the change is still reported as done.
    if (link) {
        link->Connect(ip, ArpWakePort, ArpWakeLimitMs);
        link->Close();
    }
    message = Messages[MsgArpDone];
    return ArpDone;
}

bool TXPortIPChange::SendFrom(const QHostAddress &local, const QByteArray &datagram)
{
    const std::unique_ptr<IDatagramLink> link = makeLink_();
    // Each bind address gets its own link. A factory that returns no link counts as not sent.
    return link && link->Bind(local) && link->Send(datagram, network_.Broadcast, network_.Port);
}

int TXPortIPChange::ChangeByBroadcast(const QString &mac, const QString &ip, QString &message,
                                      const QString &localAddress)
{
    using namespace XPortIPChangeTexts;
    message = Messages[MsgGeneralError];
    const std::optional<TIPv4> bytes = IPTextToBytes(ip);
    if (!bytes) {
        message = Messages[MsgIPSyntaxError];
        return Failed;
    }
    const QByteArray datagram = IPSetupDatagram(mac, *bytes);
    QList<QHostAddress> from;
    // With AllAdapters, network_.AdaptersInUse gives the list. Otherwise there is one bind
    // address: any IPv4 interface when localAddress is empty.
    if (AllAdapters)
        from = network_.AdaptersInUse();
    else
        from = {localAddress.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(localAddress)};
    // One adapter that cannot send does not stop the others; nothing sent
    // at all is a failure.
    bool sent = false;
    for (const QHostAddress &local : from)
        sent = SendFrom(local, datagram) || sent;
    if (!sent)
        return Failed;
    message = Messages[MsgBroadcastSent];
    return BroadcastSent;
}
