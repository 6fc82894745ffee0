/*
 * Implements the identify and values commands. Each one connects through a TCliSession with
 * ConnectOrReport and returns that code unchanged unless it is ceAccepted. Identify prints the
 * session's identification as aligned text or as one compact JSON object. Values lays out the
 * information page, may open a value log and print a CSV header, then hands a per-pass lambda to
 * RunPaced. Each pass is read, logged and then printed as JSON, CSV or one semicolon-joined line.
 * The first failed read, log write or output write stops the pacing, and the code set by that
 * failure is returned.
 */
#include "cli/uCliCommands.h"

#include "cli/uCliSession.h"
#include "ethernet/uXPortSens.h"
#include "serialconfig/uRegisterMap.h"
#include "shell/uClock.h"
#include "shell/uConnection.h"
#include "shell/uMessages.h"
#include "shell/uValueLog.h"
#include "shell/uValues.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace {

// A number, or the letter of a Poseidon address.
QJsonValue AddressJson(const TSession &s)
{
    const QString text = DeviceAddressText(s);
    bool ok = false;
    // The address becomes a JSON number when its text parses as an integer, so "12" gives 12; any
    // other text is kept as a string.
    const int number = text.toInt(&ok);
    return ok ? QJsonValue(number) : QJsonValue(text);
}

QJsonObject IdentityJson(const TSession &s)
{
    QJsonArray quantities;
    for (const TShownQuantity &q : ShownQuantities(s))
        quantities.append(QJsonObject{{QStringLiteral("quantity"), q.name}, {QStringLiteral("unit"), q.unit}});
    // The base fields come from the serial identification; for an Ethernet sensor, the block below
    // overwrites firmware and adds the module's fields.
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
    for (const TShownQuantity &q : ShownQuantities(s))
        quantities.append(q.Title());
    out << "Sensor type:      " << s.AlterNames.AlterName(s.SensType.GetName()) << " (type code "
        << s.SensType.GetTypeCode() << ", family " << s.SensType.GetFamily() << ")\n";
    // The MAC line is printed even when the MAC is empty, while the JSON form leaves out an empty
    // "mac".
    if (s.NetConnected)
        out << "Sensor name:      " << s.XPort.ItemText(XItem::DeviceName) << '\n'
            << "IP address:       " << s.IPAddress << '\n'
            << "MAC address:      " << s.XPort.Info.MacAddress << '\n';
    out << "Serial number:    " << SerialNumberOf(s) << '\n' << "Firmware version: " << FirmwareText(s) << '\n';
    // Protocol, baud rate and address describe the serial link. They are printed for a serial
    // sensor, and for an Ethernet sensor only when the transmitter behind it was identified.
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
    // Returns ceNoAnswer in both forms, so the caller can store it as the run's exit code.
    return ceNoAnswer;
}

QJsonObject PassJson(const TSession &s, const TValuesPass &pass)
{
    QJsonArray values;
    const QList<TShownQuantity> shown = ShownQuantities(s);
    // ShownValues is indexed in step with ShownQuantities. A NaN becomes JSON null, while "text"
    // keeps the pass's own text for that quantity's row.
    const QList<double> numbers = ShownValues(s, pass);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const double value = numbers[i];
        values.append(QJsonObject{{QStringLiteral("quantity"), shown[i].name},
                                  {QStringLiteral("value"), std::isnan(value) ? QJsonValue() : QJsonValue(value)},
                                  {QStringLiteral("text"), pass.values[static_cast<size_t>(shown[i].row)]},
                                  {QStringLiteral("unit"), shown[i].unit}});
    }
    return QJsonObject{{QStringLiteral("values"), values}};
}

void PrintPass(const TSession &s, const TValuesPass &pass, const QDateTime &time, const TCliOptions &o,
               QTextStream &out)
{
    if (o.json) {
        out << QJsonDocument(PassJson(s, pass)).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    if (o.csv) {
        out << ValueCsv::Row(s, pass, time) << '\n';
        return;
    }
    QStringList fields;
    // Every value row is walked, and rows whose quantity type is None are skipped. With quantities
    // only on rows 0 and 2, the line reads "A: x; B: y".
    for (int row = 0; row < ValueRowCount; ++row) {
        const TQuantity &q = RowQuantity(s, row);
        if (q.GetQuantityType() != QuantityType::None)
            fields.append(QStringLiteral("%1: %2").arg(q.GetName(), pass.values[static_cast<size_t>(row)]));
    }
    out << fields.join(QStringLiteral("; ")) << '\n';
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
    if (const int connected = ConnectOrReport(cli, o.json, out, err); connected != ceAccepted)
        return connected;
    TInformationLayout layout = LayoutInformationPage(cli.session);
    // With --snmp, modbusSelected is cleared before the first pass, so every pass reads with that
    // layout.
    if (o.snmp)
        layout.modbusSelected = false;
    TValueLog log;
    // The log is opened before any reading. If it cannot be opened, the run ends with ceOutput and
    // no pass is taken.
    if (!o.output.isEmpty()) {
        try {
            log.Open(o.output, cli.session);
        } catch (const Exception &e) {
            err << "pelinor-cli: " << e.Message() << '\n';
            return ceOutput;
        }
    }
    if (o.csv)
        out << ValueCsv::Header(cli.session) << '\n';
    // Stays ceAccepted unless the lambda, which captures it by reference, records a failure.
    int code = ceAccepted;
    // RunPaced gets the interval, duration and count; the lambda returns false to stop further
    // passes.
    RunPaced({o.intervalMs, o.durationMs, o.count}, [&] {
        TValuesPass values;
        try {
            values = ReadValuesPass(cli.session, layout);
        } catch (const Exception &e) {
            code = ReportReadFailure(e, o.json, out, err);
            return false;
        }
        // Taken once after the read, so the log and the printed row carry the same time.
        const QDateTime time = QDateTime::currentDateTime();
        try {
            if (log.IsOpen())
                log.Append(cli.session, values, time);
        } catch (const Exception &e) {
            err << "pelinor-cli: " << e.Message() << '\n';
            code = ceOutput;
            return false;
        }
        PrintPass(cli.session, values, time, o, out);
        // A pass that cannot be written ends the run; the caller reports it.
        out.flush();
        // A bad stream status stops the pacing, but code is left as it was; only read and log
        // failures set it here.
        return out.status() == QTextStream::Ok;
    });
    return code;
}
