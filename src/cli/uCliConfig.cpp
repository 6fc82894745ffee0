// pelinor-cli config show: what the pages of the connected sensor hold.

#include "cli/uCliCommands.h"

#include "cli/uCliSession.h"
#include "ethernet/uXPortSens.h"
#include "serialconfig/uSerialPages.h"
#include "serialconfig/uWriteSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Every secret is replaced by the same fixed mask, so its length never reveals the real text's
// length.
const QString Hidden = QStringLiteral("********");

// Passwords and the write community are shown only when asked for.
bool IsSecret(int item)
{
    return item == XItem::SmtpPassword || item == XItem::SetupPassword || item == XItem::AdminPassword ||
           item == XItem::UserPassword || item == XItem::WriteCommunity;
}

void ShowEthernetItems(const TSession &s, const TCliOptions &o, QTextStream &out)
{
    QJsonArray items;
    // Walks every item index. GetItem returning 0 marks an item this sensor's record does not
    // hold, and that item is skipped rather than shown empty.
    for (int item = 0; item < XPortItemCount; ++item) {
        QString text;
        if (s.XPort.GetItem(item, text) == 0)
            continue;
        if (IsSecret(item) && !o.showSecrets)
            text = Hidden;
        const QString name = QString::fromLatin1(XPortItemNames[static_cast<size_t>(item)]);
        if (o.json)
            items.append(QJsonObject{
                {QStringLiteral("item"), item}, {QStringLiteral("name"), name}, {QStringLiteral("text"), text}});
        else
            out << item << ' ' << name << " = " << text << '\n';
    }
    // In JSON form, all items go out as one compact array after the loop.
    if (o.json)
        out << QJsonDocument(items).toJson(QJsonDocument::Compact) << '\n';
}

void ShowSerialPages(TSession &s, const TCliOptions &o, QTextStream &out)
{
    const std::unique_ptr<TSerialConfigPages> pages = MakeSerialPages(s);
    // Filled from the sensor before any control is read; an Exception thrown here reaches
    // RunConfigShow.
    pages->Fill();
    QJsonArray fields;
    for (const TSerialConfigPages::TSettingsPage &page : pages->SettingsPages())
        for (const QString &name : page.Controls->Names()) {
            // Hidden controls are skipped, and so are controls whose entry yields no value text.
            if (!page.Controls->Control(name).Visible)
                continue;
            const std::optional<QString> text = ValueText(page.Controls->Entry(name));
            if (!text)
                continue;
            if (o.json)
                fields.append(QJsonObject{{QStringLiteral("page"), page.Name},
                                          {QStringLiteral("name"), name},
                                          {QStringLiteral("text"), *text}});
            else
                out << page.Name << ' ' << name << " = " << *text << '\n';
        }
    if (o.json)
        out << QJsonDocument(fields).toJson(QJsonDocument::Compact) << '\n';
}

} // namespace

int RunConfigShow(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, o.json, out, err);
    if (code != ceAccepted)
        return code;
    // An Exception from either branch is written to err and turned into ceNoAnswer, even with
    // --json.
    try {
        if (cli.session.NetConnected)
            ShowEthernetItems(cli.session, o, out);
        else
            ShowSerialPages(cli.session, o, out);
    } catch (const Exception &e) {
        err << e.Message() << '\n';
        return ceNoAnswer;
    }
    return ceAccepted;
}
