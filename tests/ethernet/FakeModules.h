#pragma once

#include "transport/uNetLink.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>

#include <functional>
#include <memory>

// Modules on a pretend wire for discovery and IP-change tests: each link the
// program makes is a FakeLink onto this network. A broadcast reaches every
// module; a request to one address reaches that module. Answers are queued
// at once and handed out by Receive without waiting.
struct FakeModule {
    QByteArray identity;           // the answer to the broadcast; empty: none
    QMap<int, QByteArray> records; // record n -> the whole reply; absent: no answer
    // Datagrams from elsewhere that arrive just before this module's record
    // replies.
    QList<QByteArray> foreignBefore;
};

struct FakeNetwork {
    QMap<QString, FakeModule> modules; // by address
    // What went out: data, destination, the local address it was sent from.
    struct Sent {
        QByteArray data;
        QHostAddress to;
        quint16 port = 0;
        QHostAddress from;
    };
    QList<Sent> sent;
    QList<QHostAddress> bound;
    QList<QHostAddress> refuseBind; // binding to these fails
    QHostAddress foreignSender{QStringLiteral("10.9.9.9")};

    std::function<std::unique_ptr<IDatagramLink>()> Factory();
    int RequestsTo(const QString &address, quint8 operation) const;
};

class FakeLink final : public IDatagramLink {
public:
    explicit FakeLink(FakeNetwork &net) : net_(net) {}

    bool Bind(const QHostAddress &local, quint16) override
    {
        net_.bound.append(local);
        local_ = local;
        return !net_.refuseBind.contains(local);
    }
    quint16 LocalPort() const override { return 40000; }
    bool Send(QByteArrayView data, const QHostAddress &to, quint16 port) override
    {
        net_.sent.append({data.toByteArray(), to, port, local_});
        const bool broadcast = to.toIPv4Address() == QHostAddress(QHostAddress::Broadcast).toIPv4Address() ||
                               to == QHostAddress(QStringLiteral("127.255.255.255"));
        for (auto it = net_.modules.cbegin(); it != net_.modules.cend(); ++it) {
            const QHostAddress from(it.key());
            if (broadcast && !it->identity.isEmpty())
                queue_.append({it->identity, from, port});
            if (!broadcast && from == to && data.size() == 4 && (quint8(data[3]) & 0xF0) == 0xE0) {
                for (const QByteArray &d : it->foreignBefore)
                    queue_.append({d, net_.foreignSender, port});
                const int n = quint8(data[3]) & 0x0F;
                if (it->records.contains(n))
                    queue_.append({it->records.value(n), from, port});
            }
        }
        return true;
    }
    std::optional<TDatagram> Receive(int, qsizetype maxSize) override
    {
        if (queue_.isEmpty())
            return std::nullopt;
        TDatagram d = queue_.takeFirst();
        d.Data.truncate(maxSize);
        return d;
    }
    void DropPending() override { queue_.clear(); }

private:
    FakeNetwork &net_;
    QHostAddress local_;
    QList<TDatagram> queue_;
};

inline std::function<std::unique_ptr<IDatagramLink>()> FakeNetwork::Factory()
{
    return [this] { return std::make_unique<FakeLink>(*this); };
}

inline int FakeNetwork::RequestsTo(const QString &address, quint8 operation) const
{
    int n = 0;
    for (const Sent &s : sent)
        n += s.to == QHostAddress(address) && s.data.size() == 4 && quint8(s.data[3]) == operation;
    return n;
}
