/*
 * Runs the two network commands that need no sensor connection. discover searches through
 * TXportSearch and prints the answering modules, and set-ip has TXPortIPChange give one module,
 * named by its MAC, a new address. Both take the UDP port, adapters and broadcast address from
 * TCliOptions and turn the outcome into a ce exit code.
 */
#include "cli/uCliCommands.h"
#include "ethernet/uXPortBase.h"
#include "ethernet/uXPortIPChange.h"
#include "ethernet/uXPortSearch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Each text becomes a QHostAddress with no check here, and an empty list gives an empty list.
QList<QHostAddress> Addresses(const QStringList &texts)
{
    QList<QHostAddress> addresses;
    for (const QString &text : texts)
        addresses.append(QHostAddress(text));
    return addresses;
}

QJsonObject RowJson(const TXportPar &row)
{
    return QJsonObject{{QStringLiteral("ip"), row.IPAddress},
                       {QStringLiteral("mac"), row.MacAddress},
                       {QStringLiteral("firmware"), row.Firmware},
                       {QStringLiteral("type"), row.DeviceType},
                       {QStringLiteral("description"), row.Description},
                       {QStringLiteral("adapter"), row.Adapter},
                       {QStringLiteral("selectable"), XPortSearchRows::IsSelectable(row.Firmware)}};
}

} // namespace

int RunDiscover(const TCliOptions &options, QTextStream &out, QTextStream &err)
{
    TXportSearch search;
    search.SetPort(options.udpPort);
    search.SetAdapters(Addresses(options.adapters));
    if (!options.broadcast.isEmpty())
        search.SetBroadcast(QHostAddress(options.broadcast));
    // A timeout of zero or less keeps the search's own ReadTimeout. Any other value is clamped to
    // the allowed range, so a value below MinReadTimeoutMs is raised to it.
    if (options.timeoutMs > 0)
        search.ReadTimeout =
            std::clamp(options.timeoutMs, int(TXportSearch::MinReadTimeoutMs), int(TXportSearch::MaxReadTimeoutMs));
    if (!search.Search()) {
        err << "pelinor-cli: no adapter could send the search\n";
        return ceNoAnswer;
    }
    QList<TXportPar> rows = search.Devices;
    // stable_sort keeps the discovery order of rows whose addresses compare equal under the list's
    // IP column ordering.
    std::stable_sort(rows.begin(), rows.end(), [](const TXportPar &a, const TXportPar &b) {
        return XPortSearchRows::Compare(XPortSearchRows::ColIP, a.IPAddress, b.IPAddress) < 0;
    });
    if (options.json) {
        QJsonArray list;
        for (const TXportPar &row : rows)
            list.append(RowJson(row));
        // The whole array goes out as one compact line, and a search with no answers prints [].
        out << QJsonDocument(list).toJson(QJsonDocument::Compact) << '\n';
        return ceAccepted;
    }
    // Text output is one line per device, with the list's columns in order, joined by tabs.
    for (const TXportPar &row : rows) {
        QStringList cells;
        for (int column = 0; column < XPortSearchRows::ColumnCount; ++column)
            cells.append(XPortSearchRows::Text(row, column));
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    return ceAccepted;
}

namespace {

// No address answers: the check that the new address is free is left out.
class TNoPinger final : public IPinger {
public:
    bool Ping(const QString &, int) override { return false; }
};

} // namespace

int RunSetIp(const TCliOptions &options, QTextStream &out, QTextStream &err)
{
    TXPortIPChange change;
    TNoPinger noPinger;
    // The pinger is replaced only with --no-ping. noPinger is declared in this scope, so it exists
    // through the whole ChangeIP call.
    if (options.noPing)
        change.SetPinger(&noPinger);
    change.SetPort(options.udpPort);
    change.UseArp = options.arp;
    change.AllAdapters = options.adapters.size() > 1;
    change.SetAdapters(Addresses(options.adapters));
    if (!options.broadcast.isEmpty())
        change.SetBroadcast(QHostAddress(options.broadcast));
    int code = TXPortIPChange::Failed;
    QString message;
    // The adapter's address is passed only when exactly one adapter was given; otherwise an empty
    // string is passed.
    const bool changed = change.ChangeIP(options.mac, options.newIp, code, message,
                                         options.adapters.size() == 1 ? options.adapters[0] : QString());
    // The message gets Unix line ends and goes to standard output on success, to standard error
    // otherwise.
    message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    (changed ? out : err) << message << '\n';
    return changed ? ceAccepted : ceRefused;
}
