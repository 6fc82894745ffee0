// The module's UDP replies as the program reads them: the identity query,
// record reads and writes (binary and as the hexadecimal templates of the
// configuration port), and device commands with their status and data,
// including a module that reports it is still working. A peer on 127.0.0.1
// answers each request with the datagrams of the input.
#include "FuzzSupport.h"

#include "ethernet/uXPortBase.h"
#include "ethernet/uXPortCommandSet.h"
#include "ethernet/uXPortSens.h"

#include <array>

namespace {
Fuzz::TUdpPeer *Peer = nullptr;
const QString Host = QStringLiteral("127.0.0.1");
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    Fuzz::InstallFastClock();
    Peer = new Fuzz::TUdpPeer;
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
    Peer->SetReplies(replies);
    TDeviceSocket socket(Host, Peer->Port());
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
                             QByteArray(512, '\0'), commands ? set : 1, Peer->Port());
            break;
        }
        case 4: {
            TXPort port;
            port.Host = Host;
            port.Port = Peer->Port();
            QByteArray record;
            port.ReadRecord(index % 8, record);
            break;
        }
        case 5: {
            TXPort port;
            port.Host = Host;
            port.Port = Peer->Port();
            port.QueryDevice(port.Identity);
            break;
        }
        default: {
            TXPortInfo info;
            (void)info.Query(&socket, QString(), Peer->Port());
            break;
        }
        }
    } catch (const std::exception &) {
    }
    return 0;
}
