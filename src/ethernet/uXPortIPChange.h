#pragma once

#include "ethernet/uXPortConvert.h"
#include "ethernet/uXPortSearch.h"
#include "transport/uNetLink.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class IPinger;

// A new IP address for a module the program cannot reach yet: the IP-SETUP
// broadcast names the module by the last two bytes of its MAC address; the
// ARP way puts the pair into the PC's ARP table and sends the module one
// packet, which it takes its address from.

// The six message texts in this order: after an ARP change, after the
// broadcast, general error, IP syntax, address in use, MAC syntax.
using TXPortIPChangeMsgLngSupport = std::array<QString, 6>;
namespace XPortIPChangeTexts {
enum TMessage { MsgArpDone, MsgBroadcastSent, MsgGeneralError, MsgIPSyntaxError, MsgAddressInUse, MsgMacSyntaxError };
TXPortIPChangeMsgLngSupport Defaults();
} // namespace XPortIPChangeTexts

// Four dot-separated numbers of 1 to 3 digits, each 0..255.
bool IsValidIPText(const QString &text);
// Six two-digit hexadecimal groups joined by "-".
bool IsValidMacText(const QString &text);
std::optional<TIPv4> IPTextToBytes(const QString &text);
// Each pair of hexadecimal digits gives one byte; raises Exception on an odd
// length ("HexStr length error. (HexStr2BinStr)") or a pair that is no
// hexadecimal number.
QByteArray HexStr2BinStr(const QString &hex);
// The fifth and sixth group of a MAC text, upper-cased; "0000" when the text
// is not six groups.
QString MacLastTwo(const QString &mac);
// 00 00 00 FC "IP-SETUP" 00 00, MAC bytes 5 and 6, the address first octet
// first.
QByteArray IPSetupDatagram(const QString &mac, const TIPv4 &ip);

// Pings up to tries times (at least once), waiting timeoutMs for each answer
// and 500 ms between attempts; true as soon as one answers.
bool PingHost(IPinger &pinger, const QString &host, int timeoutMs, int tries);

// Runs a program without a shell, its output discarded; nothing when it
// could not start or did not end within timeoutMs (it is killed then),
// else its exit status.
class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;
    virtual std::optional<int> Run(const QString &program, const QStringList &arguments, int timeoutMs) = 0;
};
class TSystemProcessRunner final : public IProcessRunner {
public:
    std::optional<int> Run(const QString &program, const QStringList &arguments, int timeoutMs) override;
};
// The path of a system tool, looked up on the search path and then in the
// system's administration folders; empty when there is none.
QString FindSystemTool(const QString &name);

class TXPortIPChange {
public:
    // The results of the two ways.
    static constexpr int ArpDone = 0;
    static constexpr int Failed = 1;
    static constexpr int BroadcastSent = 2;
    static constexpr int ArpStepLimitMs = 5000;
    static constexpr int PingTimeoutMs = 500;
    static constexpr int PingTries = 3;

    TXPortIPChange();
    ~TXPortIPChange();
    TXPortIPChange(const TXPortIPChange &) = delete;
    TXPortIPChange &operator=(const TXPortIPChange &) = delete;

    bool UseArp = false;
    // Broadcast from every local adapter instead of one.
    bool AllAdapters = false;
    TXPortIPChangeMsgLngSupport Messages;

    // Each non-empty text replaces the object's.
    void SetMessages(const TXPortIPChangeMsgLngSupport &texts);

    // Checks the texts, refuses an address that answers a ping and sends the
    // change. code: ArpDone, BroadcastSent or Failed; message: the text to
    // show. Never raises.
    bool ChangeIP(const QString &mac, const QString &ip, int &code, QString &message, const QString &localAddress);
    int ChangeByArp(const QString &mac, const QString &ip, QString &message, const QString &localAddress);
    int ChangeByBroadcast(const QString &mac, const QString &ip, QString &message, const QString &localAddress);

    // Seams for tests and unusual networks.
    void SetBroadcast(const QHostAddress &address) { network_.Broadcast = address; }
    void SetPort(quint16 port) { network_.Port = port; }
    // The adapters of AllAdapters; none given: every local adapter.
    void SetAdapters(const QList<QHostAddress> &adapters) { network_.Adapters = adapters; }
    void SetNetwork(const TDiscoveryNetwork &network) { network_ = network; }
    void SetLinkFactory(std::function<std::unique_ptr<IDatagramLink>()> factory) { makeLink_ = std::move(factory); }
    void SetStreamFactory(std::function<std::unique_ptr<IStreamLink>()> factory) { makeStream_ = std::move(factory); }
    void SetPinger(IPinger *pinger) { pinger_ = pinger; }
    void SetProcessRunner(IProcessRunner *runner) { runner_ = runner; }

    // The command that puts ip and mac into the ARP table; empty when the
    // system has no tool for it.
    static QStringList ArpSetCommand(const QString &ip, const QString &mac, const QString &localAddress);

private:
    // ChangeIP without its audit line.
    bool SendChange(const QString &mac, const QString &ip, int &code, QString &message, const QString &localAddress);
    bool SendFrom(const QHostAddress &local, const QByteArray &datagram);

    TDiscoveryNetwork network_;
    std::function<std::unique_ptr<IDatagramLink>()> makeLink_;
    std::function<std::unique_ptr<IStreamLink>()> makeStream_;
    std::unique_ptr<IPinger> ownPinger_;
    IPinger *pinger_;
    TSystemProcessRunner ownRunner_;
    IProcessRunner *runner_;
};
