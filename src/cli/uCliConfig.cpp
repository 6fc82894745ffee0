// pelinor-cli config show: what the pages of the connected sensor hold.

#include "cli/uCliCommands.h"

#include "cli/uCliSession.h"
#include "ethernet/uXPortSens.h"
#include "serialconfig/uSerialPages.h"
#include "serialconfig/uWriteSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <variant>

namespace {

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
    if (o.json)
        out << QJsonDocument(items).toJson(QJsonDocument::Compact) << '\n';
}

// The text a field control shows; nothing for labels and group boxes.
std::optional<QString> ShownText(const TControlRegistry::TEntry &entry)
{
    if (const auto *c = std::get_if<TCheckBoxView *>(&entry))
        return (*c)->Checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (const auto *e = std::get_if<TTextEditView *>(&entry))
        return (*e)->Text;
    if (const auto *c = std::get_if<TComboBoxView *>(&entry))
        return (*c)->SelectedText();
    if (const auto *n = std::get_if<TNumEditView *>(&entry))
        return QString::number((*n)->ShownValue(), 'f', (*n)->Decimals);
    return std::nullopt;
}

void ShowSerialPages(const TSession &s, const TCliOptions &o, QTextStream &out)
{
    TSerialConfigPages pages(SerialPageContextOf(s));
    pages.Fill();
    QJsonArray fields;
    const std::pair<const char *, const TControlRegistry *> registries[] = {
        {"Output", &pages.Output().Controls()}, {"Configuration", &pages.Config().Controls()}};
    for (const auto &[page, registry] : registries)
        for (const QString &name : registry->Names()) {
            if (!registry->Control(name).Visible)
                continue;
            const std::optional<QString> text = ShownText(registry->Entry(name));
            if (!text)
                continue;
            if (o.json)
                fields.append(QJsonObject{{QStringLiteral("page"), QLatin1String(page)},
                                          {QStringLiteral("name"), name},
                                          {QStringLiteral("text"), *text}});
            else
                out << page << ' ' << name << " = " << *text << '\n';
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
