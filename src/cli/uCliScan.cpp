/*
 * Scans a bus with a plan built from the options and reports each device that answers, either as
 * text lines or as one compact JSON object. HitJson and HitLine each format one hit. RunScan hands
 * HitLine to the scanner's OnFound callback only for text output, so JSON output stays a single
 * document printed after the scan. The exit code is ceNoAnswer when the scan throws or finds
 * nothing, otherwise ceAccepted.
 */
#include "cli/uCliCommands.h"
#include "shell/uBusScan.h"
#include "shell/uErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject HitJson(const TBusScanHit &hit)
{
    // The address is a JSON string from AddressText when the hit has a letter address, otherwise
    // the plain number.
    QJsonObject o{
        {QStringLiteral("address"), hit.letter ? QJsonValue(hit.AddressText()) : QJsonValue(hit.address)},
        {QStringLiteral("baudRate"), hit.baudRate},
        {QStringLiteral("protocol"), hit.protocol},
        {QStringLiteral("type"), hit.type},
        {QStringLiteral("serialNumber"), hit.serialNumber},
        {QStringLiteral("firmware"), hit.firmware},
        {QStringLiteral("accepted"), hit.accepted},
    };
    if (!hit.message.isEmpty())
        o.insert(QStringLiteral("message"), hit.message);
    return o;
}

QString HitLine(const TBusScanHit &hit)
{
    QString line = QStringLiteral("Address %1 at %2 bit/s: ").arg(hit.AddressText()).arg(hit.baudRate);
    // An empty type means something answered but was not identified; its message, if any, follows
    // in parentheses.
    if (hit.type.isEmpty())
        return line + QStringLiteral("a device answered but was not identified") +
               (hit.message.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(hit.message));
    QStringList parts{hit.type};
    if (!hit.serialNumber.isEmpty())
        parts.append(QStringLiteral("serial number %1").arg(hit.serialNumber));
    // Parts join as "TYPE, serial number S, firmware F, PROTOCOL", and the serial number part is
    // left out when it is empty.
    parts << QStringLiteral("firmware %1").arg(hit.firmware) << hit.protocol;
    line += parts.join(QStringLiteral(", "));
    // An identified device that was refused gets the reason after a dash.
    if (!hit.accepted)
        line += QStringLiteral(" - not accepted: %1").arg(hit.message);
    return line;
}

} // namespace

int RunScan(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TBusScanPlan plan;
    plan.comPort = o.settings.ComPort;
    plan.baudRates = o.scanBaudRates;
    plan.protocols = o.scanProtocols;
    plan.from = o.scanFrom;
    plan.to = o.scanTo;
    TBusScan scan;
    // Each line is written and flushed as soon as its device is found, so a long scan shows
    // progress; with --json nothing is printed until the end.
    if (!o.json)
        scan.OnFound = [&out](const TBusScanHit &hit) {
            out << HitLine(hit) << '\n';
            out.flush();
        };
    QList<TBusScanHit> hits;
    try {
        hits = scan.Run(plan);
    } catch (const Exception &e) {
        // A scan that throws reports its message in the chosen format and ends with ceNoAnswer.
        if (o.json)
            out << QJsonDocument(QJsonObject{{QStringLiteral("message"), e.Message()}}).toJson(QJsonDocument::Compact)
                << '\n';
        else
            err << e.Message() << '\n';
        return ceNoAnswer;
    }
    if (o.json) {
        QJsonArray found;
        for (const TBusScanHit &hit : hits)
            found.append(HitJson(hit));
        out << QJsonDocument(QJsonObject{{QStringLiteral("found"), found}}).toJson(QJsonDocument::Compact) << '\n';
    } else {
        out << "Sensors found: " << hits.size() << '\n';
    }
    // An empty result is ceNoAnswer even though the scan itself ran without error.
    return hits.isEmpty() ? ceNoAnswer : ceAccepted;
}
