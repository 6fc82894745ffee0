/*
 * Reads a profile's "ethernet" object into an EthProfile, checks it against the known layouts and
 * turns it into the records a new module holds. factoryRecords looks up the release without
 * checking it, so it relies on a profile that passed Parse.
 */
#include "EthProfile.h"

#include "EthLayouts.h"
#include "EthRecords.h"

#include <QJsonArray>

namespace {

constexpr int IdentificationBytes = 2;
constexpr int MacBytes = 6;
const QString EthernetKey = QStringLiteral("ethernet");

QString FieldText(const QJsonValue &v)
{
    // Booleans become "1" or "0" and numbers their shortest text (502 gives "502"), so
    // EthRecords::set parses them like typed-in values.
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.isDouble())
        return QString::number(v.toDouble());
    return v.toString();
}

} // namespace

bool EthProfile::IsEthernet(const QJsonObject &o) { return o.contains(EthernetKey); }

std::optional<EthProfile> EthProfile::Parse(const QJsonObject &o, QString *error)
{
    const QJsonObject e = o.value(EthernetKey).toObject();
    EthProfile p;
    p.name = o.value(QLatin1String("name")).toString();
    p.summary = o.value(QLatin1String("summary")).toString();
    p.family = e.value(QLatin1String("family")).toInt();
    p.release = e.value(QLatin1String("release")).toString();
    // The firmware defaults to the release, and commandSet defaults to 1, when the keys are
    // missing.
    p.firmware = e.value(QLatin1String("firmware")).toString(p.release);
    p.typeCode = e.value(QLatin1String("typeCode")).toInt();
    p.identification = QByteArray::fromHex(e.value(QLatin1String("identification")).toString().toLatin1());
    // Dashes are removed before decoding, so six pairs joined by "-" give six bytes.
    p.mac = QByteArray::fromHex(e.value(QLatin1String("mac")).toString().remove(QLatin1Char('-')).toLatin1());
    p.commandSet = e.value(QLatin1String("commandSet")).toInt(1);
    const QJsonObject fields = e.value(QLatin1String("fields")).toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        p.fields.append({it.key(), FieldText(it.value())});
    for (const QJsonValue &v : e.value(QLatin1String("channels")).toArray())
        p.channels.append(v.toDouble());
    for (const QJsonValue &v : e.value(QLatin1String("probes")).toArray()) {
        // The first bad probe ends parsing, with its error prefixed by the profile name. The
        // profile checks below run only after every probe has parsed.
        const std::optional<EthProbes::Probe> probe = EthProbes::Parse(v.toObject(), error);
        if (!probe) {
            *error = QStringLiteral("profile %1: %2").arg(p.name, *error);
            return std::nullopt;
        }
        p.probes.append(*probe);
    }
    if (p.name.isEmpty() || (p.family != 1 && p.family != 2) || !EthLayouts::Find(p.release) ||
        p.identification.size() != IdentificationBytes || p.mac.size() != MacBytes) {
        *error = QStringLiteral("profile %1 has a malformed ethernet part (family 1 or 2, a known release, "
                                "two identification bytes, six MAC bytes)")
                     .arg(p.name);
        return std::nullopt;
    }
    return p;
}

std::optional<EthRecords> EthProfile::factoryRecords(const QString &host, QString *error) const
{
    // Parse made sure the release has a layout, so Find does not return null here.
    EthRecords records(*EthLayouts::Find(release));
    QList<QPair<QString, QString>> all{{QStringLiteral("firmware"), firmware},
                                       {QStringLiteral("type"), QString::number(typeCode)},
                                       {QStringLiteral("ip"), host}};
    // The profile's fields come after firmware, type and ip, so a profile's own "ip" wins over
    // host. The first field that does not fit stops the build with its error.
    all += fields;
    for (const auto &[key, value] : all) {
        if (const QString problem = records.set(key, value); !problem.isEmpty()) {
            *error = QStringLiteral("profile %1: %2").arg(name, problem);
            return std::nullopt;
        }
    }
    return records;
}

QString EthProfile::listing() const
{
    // %1 is the name left-aligned in 15 columns, and the two-argument arg fills %3 and %4 with
    // release and firmware.
    return QStringLiteral("%1 ethernet family=%2 release=%3 firmware=%4 type=%5 commandset=%6  %7")
        .arg(name, -15)
        .arg(family)
        .arg(release, firmware)
        .arg(typeCode)
        .arg(commandSet)
        .arg(summary);
}
