// The discovery replies as the search reads them: answers to the identity
// broadcast from any sender on the network, then each new module's record 4
// and, for older firmware, record 6, with datagrams of other senders mixed
// in. The link hands out the input's datagrams in order.
#include "FuzzSupport.h"

#include "ethernet/uXPortSearch.h"

#include <deque>

namespace {

// Each datagram of the input: a length byte, the sender's last address
// byte (127.0.0.x), the bytes.
class TScriptedLink final : public IDatagramLink {
public:
    explicit TScriptedLink(std::deque<TDatagram> datagrams) : datagrams_(std::move(datagrams)) {}
    bool Bind(const QHostAddress &, quint16) override { return true; }
    quint16 LocalPort() const override { return 40000; }
    bool Send(QByteArrayView, const QHostAddress &, quint16) override { return true; }
    std::optional<TDatagram> Receive(int, qsizetype maxSize) override
    {
        if (datagrams_.empty())
            return std::nullopt;
        TDatagram datagram = datagrams_.front();
        datagrams_.pop_front();
        datagram.Data.truncate(maxSize);
        return datagram;
    }
    void DropPending() override {}

private:
    std::deque<TDatagram> datagrams_;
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
    std::deque<TDatagram> datagrams;
    while (!input.AtEnd()) {
        TDatagram datagram;
        const QByteArray piece = input.Piece();
        datagram.Sender = QHostAddress(0x7F000000u | quint8(piece.isEmpty() ? 1 : piece.at(0)));
        datagram.Data = piece.mid(1);
        datagrams.push_back(datagram);
    }
    TXportSearch search;
    search.SetLinkFactory([&datagrams] { return std::make_unique<TScriptedLink>(datagrams); });
    search.SetAdapters({QHostAddress(QStringLiteral("127.0.0.1"))});
    search.Search();
    for (const TXportPar &row : search.Devices) {
        for (int column = 0; column < XPortSearchRows::ColumnCount; ++column)
            (void)XPortSearchRows::Text(row, column);
        (void)XPortSearchRows::IsSelectable(row.Firmware);
        (void)XPortSearchRows::Compare(XPortSearchRows::ColFirmware, row.Firmware, search.Devices.front().Firmware);
    }
    return 0;
}
