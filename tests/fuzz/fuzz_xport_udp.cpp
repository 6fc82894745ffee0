// The module's UDP replies as the program reads them: the identity query,
// record reads and writes (binary and as the hexadecimal templates of the
// configuration port), and device commands with their status and data,
// including a module that reports it is still working. The module's link
// answers each request with the datagrams of the input.
#include "FuzzSupport.h"

#include "ethernet/uXPortBase.h"
#include "ethernet/uXPortCommandSet.h"
#include "ethernet/uXPortSens.h"

#include <algorithm>
#include <array>
#include <deque>

namespace {

const QString Host = QStringLiteral("127.0.0.1");
constexpr quint16 Port = 30718;

// Every request sent is answered with the same datagrams; what is left of
// them is dropped before the next request, as the socket's own are.
class TAnsweringLink final : public IDatagramLink {
public:
    explicit TAnsweringLink(const QList<QByteArray> &replies) : replies_(replies) {}
    bool Bind(const QHostAddress &, quint16) override { return true; }
    quint16 LocalPort() const override { return 40000; }
    bool Send(QByteArrayView, const QHostAddress &, quint16) override
    {
        waiting_.assign(replies_.cbegin(), replies_.cend());
        return true;
    }
    std::optional<TDatagram> Receive(int, qsizetype maxSize) override
    {
        if (waiting_.empty())
            return std::nullopt;
        TDatagram datagram{waiting_.front().first(std::min(maxSize, waiting_.front().size())),
                           QHostAddress(QHostAddress::LocalHost), Port};
        waiting_.pop_front();
        return datagram;
    }
    void DropPending() override { waiting_.clear(); }

private:
    const QList<QByteArray> &replies_;
    std::deque<QByteArray> waiting_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    Fuzz::InstallFastClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const quint8 which = input.Byte();
    const quint8 index = input.Byte();
    const quint8 set = input.Byte();
    QList<QByteArray> replies;
    while (!input.AtEnd() && replies.size() < 4)
        replies.append(input.Piece());
    const auto link = [&replies] { return std::make_unique<TAnsweringLink>(replies); };
    TDeviceSocket socket(Host, Port);
    socket.SetLinkFactory(link);
    try {
        switch (which % 7) {
        case 0: {
            TXPortIdentity identity;
            (void)XPortExchange::QueryIdentity(socket, identity);
            break;
        }
        case 1: {
            QByteArray record;
            (void)XPortExchange::ReadRecord(socket, index % 9, record);
            break;
        }
        case 2: {
            const int record = index % 8;
            (void)XPortExchange::WriteRecord(socket, record, QByteArray(XPortRecordSizeOf(record), '\0'));
            break;
        }
        case 3: {
            const TCommandSet *commands = FindCommandSet(set);
            int length = 0;
            quint8 status = 0;
            std::array<quint8, 256> reply{};
            (void)RunCommand(&socket, QString(), index % XPortCommandCount, length, reply, status,
                             QByteArray(512, '\0'), commands ? set : 1, Port);
            break;
        }
        case 4: {
            TXPort port;
            port.Host = Host;
            port.SetLinkFactory(link);
            QByteArray record;
            port.ReadRecord(index % 8, record);
            break;
        }
        case 5: {
            TXPort port;
            port.Host = Host;
            port.SetLinkFactory(link);
            port.QueryDevice(port.Identity);
            break;
        }
        default: {
            TXPortInfo info;
            (void)info.Query(&socket, QString(), Port);
            break;
        }
        }
    } catch (const std::exception &) {
    }
    return 0;
}
