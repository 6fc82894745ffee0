#include "cli/uCliCommands.h"

#include "cli/uCliSession.h"
#include "ethernet/uXPortSens.h"
#include "serialconfig/uRegisterMap.h"
#include "shell/uClock.h"
#include "shell/uConnection.h"
#include "shell/uMessages.h"
#include "shell/uValues.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

QList<const TQuantity *> ShownQuantities(const TSession &s)
{
    QList<const TQuantity *> list;
    for (int row = 0; row < ValueRowCount; ++row)
        if (RowQuantity(s, row).GetQuantityType() != QuantityType::None)
            list.append(&RowQuantity(s, row));
    return list;
}

// A number, or the letter of a Poseidon address.
QJsonValue AddressJson(const TSession &s)
{
    const QString text = DeviceAddressText(s);
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? QJsonValue(number) : QJsonValue(text);
}

QJsonObject IdentityJson(const TSession &s)
{
    QJsonArray quantities;
    for (const TQuantity *q : ShownQuantities(s))
        quantities.append(
            QJsonObject{{QStringLiteral("quantity"), q->GetName()}, {QStringLiteral("unit"), q->GetUnitText()}});
    QJsonObject identity{
        {QStringLiteral("accepted"), true},
        {QStringLiteral("type"), s.AlterNames.AlterName(s.SensType.GetName())},
        {QStringLiteral("typeCode"), s.SensType.GetTypeCode()},
        {QStringLiteral("family"), s.SensType.GetFamily()},
        {QStringLiteral("serialNumber"), SerialNumberOf(s)},
        {QStringLiteral("firmware"), FirmwareVersionText(s.FirmwareVersion)},
        {QStringLiteral("firmwareDate"), FirmwareDateText(s.FirmwareDate)},
        {QStringLiteral("protocol"), ProtocolName(s)},
        {QStringLiteral("baudRate"), static_cast<qint64>(s.BitRate.GetValue())},
        {QStringLiteral("address"), AddressJson(s)},
        {QStringLiteral("quantities"), quantities},
    };
    if (s.NetConnected) {
        // An Ethernet sensor: the module's firmware, name and address; the
        // transmitter's own firmware where it was identified behind it.
        identity[QStringLiteral("firmware")] = s.XPort.ItemText(XItem::FirmwareVersion);
        if (s.MspConnected)
            identity[QStringLiteral("sensorFirmware")] = FirmwareVersionText(s.FirmwareVersion);
        identity[QStringLiteral("name")] = s.XPort.ItemText(XItem::DeviceName);
        identity[QStringLiteral("ip")] = s.IPAddress;
        if (!s.XPort.Info.MacAddress.isEmpty())
            identity[QStringLiteral("mac")] = s.XPort.Info.MacAddress;
        identity[QStringLiteral("modbusEnabled")] = s.ModbusEnabled;
        identity[QStringLiteral("setupAllowed")] = s.SetupAllowed;
    }
    return identity;
}

void PrintIdentity(const TSession &s, QTextStream &out)
{
    QStringList quantities;
    for (const TQuantity *q : ShownQuantities(s))
        quantities.append(q->GetUnitText().isEmpty() ? q->GetName()
                                                     : QStringLiteral("%1 [%2]").arg(q->GetName(), q->GetUnitText()));
    out << "Sensor type:      " << s.AlterNames.AlterName(s.SensType.GetName()) << " (type code "
        << s.SensType.GetTypeCode() << ", family " << s.SensType.GetFamily() << ")\n";
    if (s.NetConnected)
        out << "Sensor name:      " << s.XPort.ItemText(XItem::DeviceName) << '\n'
            << "IP address:       " << s.IPAddress << '\n'
            << "MAC address:      " << s.XPort.Info.MacAddress << '\n';
    out << "Serial number:    " << SerialNumberOf(s) << '\n' << "Firmware version: " << FirmwareText(s) << '\n';
    if (!s.NetConnected || s.MspConnected)
        out << "Protocol:         " << ProtocolName(s) << '\n'
            << "Baud rate:        " << s.BitRate.GetValue() << '\n'
            << "Address:          " << DeviceAddressText(s) << '\n';
    out << "Quantities:       " << quantities.join(QStringLiteral(", ")) << '\n';
}

// Reports a reading pass that failed: a line on standard error, or with
// --json one closing object, so a script always gets an answer.
int ReportReadFailure(const Exception &e, bool json, QTextStream &out, QTextStream &err)
{
    const QString message = QCoreApplication::translate("TfTMain", "Reading of values has failed!");
    if (json)
        out << QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("read")},
                                         {QStringLiteral("message"), message},
                                         {QStringLiteral("detail"), e.Message()}})
                   .toJson(QJsonDocument::Compact)
            << '\n';
    else
        err << message << ' ' << e.Message() << '\n';
    return ceNoAnswer;
}

bool IsNumber(const QString &text)
{
    return text != QLatin1String("---") && !text.startsWith(QCoreApplication::translate("TfInfoPage", "Error"));
}

QJsonObject PassJson(const TSession &s, const TValuesPass &pass)
{
    QJsonArray values;
    for (int row = 0; row < ValueRowCount; ++row) {
        const TQuantity &q = RowQuantity(s, row);
        if (q.GetQuantityType() == QuantityType::None)
            continue;
        const QString &text = pass.values[static_cast<size_t>(row)];
        values.append(QJsonObject{{QStringLiteral("quantity"), q.GetName()},
                                  {QStringLiteral("value"), IsNumber(text) ? QJsonValue(q.GetValue()) : QJsonValue()},
                                  {QStringLiteral("text"), text},
                                  {QStringLiteral("unit"), q.GetUnitText()}});
    }
    return QJsonObject{{QStringLiteral("values"), values}};
}

QString CsvField(QString text)
{
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

void PrintPass(const TSession &s, const TValuesPass &pass, const TCliOptions &o, QTextStream &out)
{
    if (o.json) {
        out << QJsonDocument(PassJson(s, pass)).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    QStringList fields;
    if (o.csv)
        fields.append(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    for (int row = 0; row < ValueRowCount; ++row) {
        const TQuantity &q = RowQuantity(s, row);
        if (q.GetQuantityType() == QuantityType::None)
            continue;
        const QString &text = pass.values[static_cast<size_t>(row)];
        if (o.csv)
            fields.append(IsNumber(text) ? QString::number(q.GetValue(), 'f', 6) : CsvField(text));
        else
            fields.append(QStringLiteral("%1: %2").arg(q.GetName(), text));
    }
    out << fields.join(o.csv ? QStringLiteral(",") : QStringLiteral("; ")) << '\n';
}

void PrintCsvHeader(const TSession &s, QTextStream &out)
{
    QStringList header{QStringLiteral("time")};
    for (const TQuantity *q : ShownQuantities(s))
        header.append(CsvField(
            q->GetUnitText().isEmpty() ? q->GetName() : QStringLiteral("%1 [%2]").arg(q->GetName(), q->GetUnitText())));
    out << header.join(QLatin1Char(',')) << '\n';
}

} // namespace

int RunIdentify(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, o.json, out, err);
    if (code != ceAccepted)
        return code;
    if (o.json)
        out << QJsonDocument(IdentityJson(cli.session)).toJson(QJsonDocument::Compact) << '\n';
    else
        PrintIdentity(cli.session, out);
    return ceAccepted;
}

int RunValues(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, o.json, out, err);
    if (code != ceAccepted)
        return code;
    TInformationLayout layout = LayoutInformationPage(cli.session);
    if (o.snmp)
        layout.modbusSelected = false;
    if (o.csv)
        PrintCsvHeader(cli.session, out);
    for (int pass = 0; pass < o.count; ++pass) {
        if (pass > 0 && o.intervalMs > 0)
            Delay(o.intervalMs);
        try {
            PrintPass(cli.session, ReadValuesPass(cli.session, layout), o, out);
        } catch (const Exception &e) {
            return ReportReadFailure(e, o.json, out, err);
        }
        // A pass that cannot be written ends the run; the caller reports it.
        out.flush();
        if (out.status() != QTextStream::Ok)
            return ceAccepted;
    }
    return ceAccepted;
}
