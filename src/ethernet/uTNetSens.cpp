/*
 * Runs the module's telnet setup menu as a scripted conversation. Incoming bytes wait in pending_
 * and move into a buffer of at most BufferBytes. The buffer is scanned for one or two expected
 * prompts set by Expect; Consume then drops everything up to the end of the match. Step (expect,
 * send, wait, consume) is the unit of every script, and Passes repeats it over numbered prompts.
 * RunConversation wraps a script with the wait for the module, the login, leaving with "9" (store)
 * or "8" (no store), and a second wait for the module to come back.
 */
#include "ethernet/uTNetSens.h"

#include "ethernet/uXPortBase.h"
#include "ethernet/uXPortConvert.h"
#include "shell/uClock.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The module's prompts.
const QByteArray PasswordPrompt("Password :");
const QByteArray Banner("Press Enter for Setup Mode \n\r\0", 30);
const QByteArray MainMenu("Your choice ? ");
const QByteArray Stored("Parameters stored ...\n\r\0", 24);
const QByteArray NotStored("Exiting without save !\n\r\0", 25);
const QByteArray TrapAddress("Trap IP address 1: ");
const QByteArray TrapQuestion("Send test trap? ");
const QByteArray SoapSection("SOAP enable  (");
const QByteArray Receiver("E-mail address of receiver1: ");
const QByteArray DefaultSender("Default mailfrom adress ");
const QByteArray EmailQuestion("Send test e-mail? ");
const QByteArray SyslogSection("SysLog enable  (");
const QByteArray ChannelEnabled("Channel 1 enabled:  (");
const QByteArray FirstProbe("Connect the channel 1 probe and press enter");
const QByteArray FurtherProbe("Add the channel 1 probe and press enter");
const QByteArray RomCodeLabel("ROM code: ");
const QByteArray Enter("\r\n");

// Characters kept after "ROM code: ": one code as printed, "28 AA BB CC DD EE FF 01", is 23
// characters.
constexpr int RomTextLength = 23;
constexpr int PollMs = 10;
constexpr int SoapQuestions = 9;

[[noreturn]] void TimedOut() { throw ETelnetTimeout(QStringLiteral("connection timeout")); }

} // namespace

TTNetSens::TTNetSens() : makeStream_(&MakeTcpLink) {}
TTNetSens::~TTNetSens() = default;

// Only the first occurrence of the digit changes. For example, "Channel 1 enabled:  (" at pass 1
// becomes "Channel 2 enabled:  (". A pass above MaxPasses gives an empty result, so pass 8 is the
// last that gets a successor (digit 9).
QByteArray TTNetSens::NextPrompt(const QByteArray &prompt, int pass)
{
    if (pass < 1 || pass > MaxPasses)
        return {};
    const qsizetype at = prompt.indexOf(char('0' + pass));
    if (at < 0)
        return {};
    QByteArray next = prompt;
    next[at] = char('0' + pass + 1);
    return next;
}

QByteArray TTNetSens::IPToLines(const QString &text)
{
    const TIPv4 ip = StrToIP(text).value_or(TIPv4{});
    QByteArray lines;
    for (const quint8 octet : ip)
        lines += QByteArray::number(octet) + Enter;
    return lines;
}

QString TTNetSens::ReverseRomCode(const QString &text)
{
    QString code = text;
    // Swaps two-character groups from both ends, three characters apart. With 23 characters,
    // (0,1)↔(21,22), (3,4)↔(18,19), (6,7)↔(15,16) and (9,10)↔(12,13) are swapped; the middle group
    // stays put. An odd length breaks the pairing.
    for (qsizetype p = 1, q = code.size() - 1; p < q; p += 3, q -= 3) {
        std::swap(code[p], code[q]);
        std::swap(code[p - 1], code[q - 1]);
    }
    return code;
}

QByteArray TTNetSens::Keystrokes(const QString &text)
{
    QByteArray keys;
    // Characters outside Latin-1 turn into whatever toLatin1 makes of them. Only bytes below 0x20
    // and the 0x7F byte are dropped; bytes from 0x80 up are kept.
    for (const char c : text.toLatin1()) {
        if (quint8(c) >= 0x20 && quint8(c) != 0x7F)
            keys += c;
    }
    return keys;
}

// The buffer is left as it is, so text that came earlier can still match the new prompts.
void TTNetSens::Expect(const QByteArray &first, const QByteArray &second)
{
    matchState_ = 0;
    matchPos_ = -1;
    pattern1_ = first;
    pattern2_ = second;
}

void TTNetSens::Consume()
{
    // With no match, the whole buffer is dropped. After a match, the bytes after the prompt stay
    // for the next Expect.
    if (matchState_ == 0) {
        buffer_.clear();
        return;
    }
    const QByteArray &pattern = matchState_ == 1 ? pattern1_ : pattern2_;
    buffer_.remove(0, matchPos_ + pattern.size());
}

void TTNetSens::Send(const QByteArray &keys)
{
    if (!client_->Write(keys))
        throw EInOutError(QStringLiteral("%1: the connection was lost").arg(Host));
}

void TTNetSens::Search(const QByteArray &pattern, int state)
{
    if (pattern.isEmpty())
        return;
    // Scanning back from the last place the pattern could start finds the latest occurrence.
    // Receive searches pattern1 first, so it wins whenever both are present, wherever each sits.
    for (qsizetype at = buffer_.size() - pattern.size(); at >= 0; --at) {
        if (QByteArrayView(buffer_).sliced(at, pattern.size()) == pattern) {
            matchPos_ = int(at);
            matchState_ = state;
            return;
        }
    }
}

void TTNetSens::Receive()
{
    // A full buffer takes nothing more: the wait then ends in its time-out.
    const qsizetype room = BufferBytes - buffer_.size();
    // Data is taken in slices no larger than the free room. The rest stays in pending_, and
    // WaitForPrompt reads the link again only once pending_ is empty.
    if (room <= 0 || pending_.isEmpty())
        return;
    buffer_ += pending_.first(std::min(room, pending_.size()));
    pending_.remove(0, std::min(room, pending_.size()));
    Search(pattern1_, 1);
    if (matchState_ == 0)
        Search(pattern2_, 2);
}

void TTNetSens::WaitForPrompt()
{
    const qint64 start = Clock().NowMs();
    while (Clock().NowMs() - start < PromptWaitMs) {
        if (pending_.isEmpty())
            pending_ = client_->Read(PollMs);
        // An empty read on a link that is still open is just a quiet poll. Only an empty read on a
        // closed link ends the conversation.
        if (pending_.isEmpty() && !client_->IsOpen())
            throw EInOutError(QStringLiteral("%1: the module closed the connection").arg(Host));
        Receive();
        // Events are handled on every 10 ms poll, so the program's windows keep answering during a
        // wait of up to PromptWaitMs.
        QCoreApplication::processEvents();
        if (matchState_ != 0)
            return;
    }
    TimedOut();
}

void TTNetSens::WaitForDevice()
{
    IPinger *pinger = pinger_;
    if (pinger == nullptr) {
        if (ownPinger_ == nullptr)
            ownPinger_ = std::make_unique<TSystemPinger>();
        pinger = ownPinger_.get();
    }
    const qint64 start = Clock().NowMs();
    // Counted as well, so a clock that stands still cannot keep it waiting.
    for (int pings = 0; pings <= DeviceWaitMs / PingTimeoutMs + 1; ++pings) {
        if (Clock().NowMs() - start > DeviceWaitMs)
            break;
        if (pinger->Ping(Host, PingTimeoutMs))
            return;
        QCoreApplication::processEvents();
    }
    TimedOut();
}

int TTNetSens::Step(const QByteArray &first, const QByteArray &second, const QByteArray &keys)
{
    Expect(first, second);
    Send(keys);
    WaitForPrompt();
    // The state is captured after the wait so that the caller can tell which of the two prompts
    // ended it.
    const int came = matchState_;
    Consume();
    return came;
}

void TTNetSens::Passes(const QByteArray &prompt, const QByteArray &last, const std::function<QByteArray(int)> &keys)
{
    QByteArray current = prompt;
    // Pass i answers the prompt numbered i with keys(i) and then awaits number i+1 or `last`. The
    // prompt numbered 1 must already have been consumed by the caller's preceding Step. Beyond
    // pass 8 this raises a timeout.
    for (int pass = 1;; ++pass) {
        // Past the last digit the module's list cannot be followed.
        current = NextPrompt(current, pass);
        if (current.isEmpty())
            TimedOut();
        if (Step(current, last, keys(pass)) == 2)
            return;
    }
}

void TTNetSens::Login()
{
    // Consume with no match clears the buffer, so the login starts from an empty buffer.
    Expect(PasswordPrompt, Banner);
    Consume();
    if (!client_->Connect(Host, Port, PromptWaitMs))
        throw EInOutError(QStringLiteral("%1: no connection to the setup menu").arg(Host));
    WaitForPrompt();
    // State 1 means the password prompt came and state 2 the banner. In both cases one Enter
    // follows: after the password, or on its own to enter setup mode.
    const bool asked = matchState_ == 1;
    Consume();
    Expect(MainMenu);
    if (asked)
        Send(Keystrokes(Password));
    Send(Enter);
    WaitForPrompt();
    Consume();
}

void TTNetSens::RunConversation(const TScript &script, bool store)
{
    busy_ = true;
    buffer_.clear();
    buffer_.reserve(BufferBytes);
    pending_.clear();
    // Closes the link and empties both buffers on both the success and the failure path. The pause
    // before closing is longer when the module is storing.
    const auto finish = [this, store] {
        // The module needs a moment before the line goes.
        Delay(store ? StorePauseMs : LeavePauseMs);
        client_.reset();
        buffer_.clear();
        pending_.clear();
    };
    try {
        client_ = makeStream_();
        if (!client_)
            throw EInOutError(QStringLiteral("%1: no connection to the setup menu").arg(Host));
        // The module must answer pings before the telnet connection is tried, and Login must come
        // before any script step.
        WaitForDevice();
        Login();
        script();
        Expect(store ? Stored : NotStored);
        Send(store ? QByteArray("9\r\n") : QByteArray("8\r\n"));
        WaitForPrompt();
    } catch (...) {
        finish();
        busy_ = false;
        throw;
    }
    // The link is closed before the module's restart is awaited. A failed wait still raises, but
    // busy_ is false by then.
    finish();
    try {
        // The module restarts after leaving its setup mode.
        WaitForDevice();
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
}

void TTNetSens::FactoryReset()
{
    // Menu choice 7, then the main menu is awaited again. Leaving with store set sends "9".
    RunConversation([this] { Step(MainMenu, {}, "7\r\n"); }, true);
}

void TTNetSens::SendTestTrap(const QStringList &addresses)
{
    RunConversation(
        [&] {
            Step(TrapAddress, {}, "2\r\ny\r\n\r\n");
            // A missing address gives an empty text, which IPToLines types as the fallback octets.
            Passes(TrapAddress, TrapQuestion, [&](int pass) { return IPToLines(addresses.value(pass - 1)); });
            // "y" answers the test-trap question. If the SOAP section follows, one Enter per
            // question (SoapQuestions, 9) leads back to the main menu.
            if (Step(MainMenu, SoapSection, "y") == 2)
                Step(MainMenu, {}, Enter.repeated(SoapQuestions));
        },
        false);
}

void TTNetSens::SendTestEmail(const QStringList &settings)
{
    // settings[2] decides whether the default sender is taken. When it is missing or does not
    // parse, it counts as true.
    const bool defaultSender = ParseBool(settings.value(2)).value_or(true);
    RunConversation(
        [&] {
            if (Step(Receiver, DefaultSender, "1\r\ny" + IPToLines(settings.value(0))) == 2)
                Step(Receiver, {}, defaultSender ? QByteArray("y") : "ny" + Keystrokes(settings.value(1)) + Enter);
            // The receivers are settings[3] to settings[5]. Pass 1 types receiver 1, since the
            // receiver-1 prompt was consumed by the preceding Step.
            Passes(Receiver, EmailQuestion, [&](int pass) { return Keystrokes(settings.value(pass + 2)) + Enter; });
            if (Step(MainMenu, SyslogSection, "y") == 2)
                Step(MainMenu, {}, "n\r\n\r\n\r\n\r\nn");
        },
        false);
}

void TTNetSens::SendTestSyslog(const QStringList &settings)
{
    RunConversation(
        [&] {
            if (Step(Receiver, DefaultSender, "1\r\nn\r\n\r\n\r\n\r\n") == 2)
                Step(Receiver, {}, "y");
            Passes(Receiver, EmailQuestion, [](int) { return Enter; });
            // After "n" to the test-mail question, if the main menu comes first there is no syslog
            // section to answer.
            if (Step(MainMenu, SyslogSection, "n") == 1)
                return;
            Step(MainMenu, {}, "y" + IPToLines(settings.value(0)) + "y");
        },
        false);
}

// Reads the buffer before Consume, while the text in front of the matched prompt is still there.
// The label's latest occurrence is used, and a NUL inside the 23 characters cuts the code short.
QString TTNetSens::ProbeResult() const
{
    // Backwards from where the label could last begin, never before the
    // buffer's start.
    for (qsizetype at = buffer_.size() - RomCodeLabel.size(); at >= 0; --at) {
        if (QByteArrayView(buffer_).sliced(at, RomCodeLabel.size()) != RomCodeLabel)
            continue;
        QByteArray code = buffer_.mid(at + RomCodeLabel.size(), RomTextLength);
        const qsizetype zero = code.indexOf('\0');
        if (zero >= 0)
            code.truncate(zero);
        return ReverseRomCode(QString::fromLatin1(code));
    }
    // No label means the module printed no code, which raises the same timeout as a missing
    // prompt.
    TimedOut();
}

void TTNetSens::ScanProbes(QStringList &found)
{
    // The list is cleared once. On a failure it keeps the codes read up to that point.
    found.clear();
    RunConversation(
        [&] {
            // If the "Channel 1 enabled" prompt comes first, its numbered prompts are answered
            // with Enter until the first-probe prompt.
            if (Step(ChannelEnabled, FirstProbe, "5\r\n\r\n") == 1)
                Passes(ChannelEnabled, FirstProbe, [](int) { return Enter; });
            QByteArray prompt = FurtherProbe;
            for (int pass = 1;; ++pass) {
                // Pass 1 awaits "Add the channel 2 probe ...". The Enter sent answers the previous
                // probe prompt, and the module prints that probe's ROM code before the next prompt
                // or the main menu.
                prompt = NextPrompt(prompt, pass);
                if (prompt.isEmpty())
                    TimedOut();
                Expect(prompt, MainMenu);
                Send(Enter);
                WaitForPrompt();
                found.append(ProbeResult());
                const int came = matchState_;
                Consume();
                if (came == 2)
                    return;
            }
        },
        false);
}
