#pragma once

#include "shell/uErrors.h"
#include "transport/uNetLink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IPinger;

// The one failure of a telnet conversation besides the socket's own:
// "connection timeout".
PELINOR_EXCEPTION(ETelnetTimeout, Exception);

// The setup menu that a module without the command set shows on its telnet
// port: a conversation logs in (with the setup password when the module asks
// for it), walks the menu with keystrokes, waiting for each known prompt,
// and leaves it with or without storing. Each public action is one whole
// conversation; it raises on failure and is never busy afterwards.
class TTNetSens {
public:
    static constexpr quint16 TelnetPort = 9999;
    static constexpr int PromptWaitMs = 10000;
    static constexpr int DeviceWaitMs = 9999;
    static constexpr int PingTimeoutMs = 500;
    static constexpr int BufferBytes = 4096;
    static constexpr int StorePauseMs = 3500;
    static constexpr int LeavePauseMs = 1000;
    // Numbered prompts go up to this pass: the digit rule has no digit
    // beyond 9.
    static constexpr int MaxPasses = 8;

    TTNetSens();
    ~TTNetSens();
    TTNetSens(const TTNetSens &) = delete;
    TTNetSens &operator=(const TTNetSens &) = delete;

    QString Host;
    QString Password;
    quint16 Port = TelnetPort;
    // The echo that tells the module is up; the system's when none is set.
    void SetPinger(IPinger *pinger) { pinger_ = pinger; }
    // Where each conversation's connection comes from; a TCP link when none
    // is set.
    void SetStreamFactory(std::function<std::unique_ptr<IStreamLink>()> factory) { makeStream_ = std::move(factory); }
    bool Busy() const { return busy_; }

    void FactoryReset();
    // The trap receivers' addresses as dotted text, in order.
    void SendTestTrap(const QStringList &addresses);
    // Server address, sender, default sender allowed ("-1"/"0"), receivers
    // 1, 2, 3.
    void SendTestEmail(const QStringList &settings);
    void SendTestSyslog(const QStringList &settings);
    // The ROM codes the module lists, one per channel, in the program's byte
    // order.
    void ScanProbes(QStringList &found);

    // The prompt of the next pass of a numbered list: the first digit
    // `pass` becomes pass + 1; empty when the prompt has no such digit.
    static QByteArray NextPrompt(const QByteArray &prompt, int pass);
    // An address as four lines, one decimal octet each ("0" for a text that
    // is no address).
    static QByteArray IPToLines(const QString &text);
    // "28 AA BB CC DD EE FF 01" as the module prints it, in the program's
    // order: "01 FF EE DD CC BB AA 28".
    static QString ReverseRomCode(const QString &text);
    // A text as keystrokes: control characters would walk the menu, so they
    // are left out.
    static QByteArray Keystrokes(const QString &text);

private:
    using TScript = std::function<void()>;

    void RunConversation(const TScript &script, bool store);
    void Login();
    void Expect(const QByteArray &first, const QByteArray &second = {});
    void Consume();
    void Send(const QByteArray &keys);
    void WaitForPrompt();
    void WaitForDevice();
    // Expect, send, wait, consume: which of the two prompts came (1 or 2).
    int Step(const QByteArray &first, const QByteArray &second, const QByteArray &keys);
    // Numbered prompts from `prompt` (pass 1 awaits its successor) until
    // `last` comes; keys(i) answers pass i.
    void Passes(const QByteArray &prompt, const QByteArray &last, const std::function<QByteArray(int)> &keys);
    void Receive();
    void Search(const QByteArray &pattern, int state);
    QString ProbeResult() const;

    IPinger *pinger_ = nullptr;
    std::unique_ptr<IPinger> ownPinger_;
    std::function<std::unique_ptr<IStreamLink>()> makeStream_;
    std::unique_ptr<IStreamLink> client_;
    QByteArray buffer_;
    // Arrived but not yet taken into the buffer (it had no room).
    QByteArray pending_;
    QByteArray pattern1_;
    QByteArray pattern2_;
    int matchState_ = 0;
    int matchPos_ = -1;
    bool busy_ = false;
};
