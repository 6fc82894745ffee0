// The setup menu's text as a telnet conversation reads it: the module's
// prompts, whatever else it prints, cut into any pieces, a connection that
// closes or falls silent anywhere. The link hands out the input's pieces in
// order; one of the five conversations runs over them.
#include "FuzzSupport.h"

#include "ethernet/uTNetSens.h"
#include "ethernet/uXPortBase.h"

#include <deque>

namespace {

class TUpPinger final : public IPinger {
public:
    bool Ping(const QString &, int) override { return true; }
};

// Each read gives the next piece; after the last the module either hangs up
// or says nothing more.
class TScriptedStream final : public IStreamLink {
public:
    TScriptedStream(std::deque<QByteArray> pieces, bool connects, bool hangsUp)
        : pieces_(std::move(pieces)), connects_(connects), hangsUp_(hangsUp)
    {
    }
    bool Connect(const QString &, quint16, int) override { return open_ = connects_; }
    bool IsOpen() const override { return open_; }
    bool Write(QByteArrayView) override { return open_; }
    QByteArray Read(int) override
    {
        if (pieces_.empty()) {
            open_ = open_ && !hangsUp_;
            return {};
        }
        QByteArray piece = pieces_.front();
        pieces_.pop_front();
        return piece;
    }
    void Close() override { open_ = false; }

private:
    std::deque<QByteArray> pieces_;
    bool connects_;
    bool hangsUp_;
    bool open_ = false;
};

enum class TAction { FactoryReset, Trap, Email, Syslog, Probes, Count };

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    Fuzz::InstallFastClock();
    return 0;
}

// The input: the action, flags (bit 0: the connection is refused, bit 1: the
// module hangs up after its last piece, bit 2: a password is set, bit 3: the
// default sender is not allowed), then the module's text as pieces, each
// preceded by its length byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const auto action = TAction(input.Byte() % int(TAction::Count));
    const quint8 flags = input.Byte();
    std::deque<QByteArray> pieces;
    while (!input.AtEnd())
        pieces.push_back(input.Piece());
    TUpPinger pinger;
    TTNetSens telnet;
    telnet.Host = QStringLiteral("127.0.0.1");
    telnet.Password = (flags & 4) != 0 ? QStringLiteral("4321") : QString();
    telnet.SetPinger(&pinger);
    telnet.SetStreamFactory(
        [&] { return std::make_unique<TScriptedStream>(pieces, (flags & 1) == 0, (flags & 2) != 0); });
    QStringList found;
    try {
        switch (action) {
        case TAction::FactoryReset: telnet.FactoryReset(); break;
        case TAction::Trap: telnet.SendTestTrap({"10.0.0.1", "10.0.0.2", "10.0.0.3"}); break;
        case TAction::Email:
            telnet.SendTestEmail({"192.168.1.25", "lab@x.org", (flags & 8) != 0 ? "0" : "-1", "a@x.org", "b@x.org"});
            break;
        case TAction::Syslog: telnet.SendTestSyslog({"192.168.1.30"}); break;
        default: telnet.ScanProbes(found); break;
        }
    } catch (const std::exception &) {
        // A time-out or a lost line is the conversation's answer to a module
        // that does not follow the menu; only a crash or a sanitizer report
        // is a finding.
    }
    if (telnet.Busy())
        qFatal("a conversation ended busy");
    // One code per channel the module can list, none longer than its text.
    if (found.size() > TTNetSens::MaxPasses + 1)
        qFatal("%d probe codes listed", int(found.size()));
    for (const QString &code : found) {
        if (code.size() > 23)
            qFatal("a probe code of %d characters", int(code.size()));
    }
    return 0;
}
