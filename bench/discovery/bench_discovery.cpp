// Discovery against 1, 10 and 50 virtual Ethernet sensors on loopback: the
// whole search, and how long it goes on after the last answer to the
// broadcast and after the last datagram of all. The search must end within
// ReadTimeout (+100 ms) of the last answer to the broadcast and grow
// linearly with the modules. Run: build/release/bench/bench_discovery [timeout-ms]

#include "common/BenchSim.h"
#include "ethernet/uXPortSearch.h"
#include "shell/uClock.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QUdpSocket>

#include <memory>
#include <vector>

namespace {

constexpr int Counts[] = {1, 10, 50};

// The system's link, with the time of each datagram that came in.
class TTimedLink final : public IDatagramLink {
public:
    TTimedLink(QList<qint64> &identityAt, QList<qint64> &anyAt, qint64 &collectedAt)
        : link_(MakeUdpLink()), identityAt_(identityAt), anyAt_(anyAt), collectedAt_(collectedAt)
    {
    }
    bool Bind(const QHostAddress &local, quint16 port) override { return link_->Bind(local, port); }
    quint16 LocalPort() const override { return link_->LocalPort(); }
    bool Send(QByteArrayView data, const QHostAddress &to, quint16 port) override
    {
        // The first record read marks the end of the collection.
        if (data.size() == 4 && quint8(data[3]) == 0xE4 && collectedAt_ == 0)
            collectedAt_ = Clock().NowMs();
        return link_->Send(data, to, port);
    }
    std::optional<TDatagram> Receive(int timeoutMs, qsizetype maxSize) override
    {
        std::optional<TDatagram> d = link_->Receive(timeoutMs, maxSize);
        if (d) {
            anyAt_.append(Clock().NowMs());
            if (d->Data.size() == 30)
                identityAt_.append(Clock().NowMs());
        }
        return d;
    }
    void DropPending() override { link_->DropPending(); }

private:
    std::unique_ptr<IDatagramLink> link_;
    QList<qint64> &identityAt_;
    QList<qint64> &anyAt_;
    qint64 &collectedAt_;
};

} // namespace

int main(int argc, char *argv[])
{
    BenchSim::Prepare();
    QCoreApplication app(argc, argv);
    const int timeoutMs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QUdpSocket probe;
    probe.bind(QHostAddress(QStringLiteral("127.255.255.255")), 0);
    const QString port = QString::number(probe.localPort());
    probe.close();
    QTextStream out(stdout);
    out << "discovery on loopback, ReadTimeout " << timeoutMs << " ms\n"
        << "modules  found  total ms  per module ms  collection after last identity ms  search after last datagram "
           "ms\n";
    std::vector<std::unique_ptr<SimProcess>> sims;
    for (const int count : Counts) {
        while (int(sims.size()) < count) {
            sims.push_back(std::make_unique<SimProcess>());
            BenchSim::Start(*sims.back(),
                            {"--profile", "Q0110-4-5-8.00", "--host", QStringLiteral("127.0.18.%1").arg(sims.size()),
                             "--udp-port", port, "--modbus-port", "0", "--snmp-port", "0", "--log", "/dev/null",
                             "--mac", QStringLiteral("00-20-4A-18-00-%1").arg(sims.size(), 2, 16, QLatin1Char('0'))});
        }
        QList<qint64> identityAt, anyAt;
        qint64 collectedAt = 0;
        TXportSearch search;
        search.ReadTimeout = timeoutMs;
        search.SetPort(port.toUShort());
        search.SetBroadcast(QHostAddress(QStringLiteral("127.255.255.255")));
        search.SetAdapters({QHostAddress(QStringLiteral("127.0.0.1"))});
        search.SetLinkFactory([&] { return std::make_unique<TTimedLink>(identityAt, anyAt, collectedAt); });
        const qint64 start = Clock().NowMs();
        search.Search();
        const qint64 end = Clock().NowMs();
        const qint64 total = end - start;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(count, 7)
                   .arg(search.Devices.size(), 6)
                   .arg(total, 9)
                   .arg(double(total - timeoutMs) / count, 14, 'f', 2)
                   .arg(identityAt.isEmpty() ? -1 : collectedAt - identityAt.last(), 33)
                   .arg(anyAt.isEmpty() ? -1 : end - anyAt.last(), 29);
        out.flush();
    }
    out << "the collection ends ReadTimeout after the last answer to the broadcast; the record reads follow.\n";
    return 0;
}
