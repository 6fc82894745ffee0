/*
 * Models the 1-Wire bus. Probes come from profile JSON or a TYPE:ROM[:STATUS] spec and are kept in
 * a list keyed by ROM code. They answer the scan, read and write commands whose data EthModule
 * sends. A nonzero scripted status overrides a probe's own status, which otherwise decides whether
 * a read returns its record and a write keeps one.
 */
#include "EthProbes.h"

#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace {

// A scan entry is one type byte followed by the eight ROM bytes.
constexpr int EntryBytes = 9;
constexpr int SerialAt = 4;
constexpr int HumidityGainAt = 10;
constexpr int TemperatureGainAt = 20;
constexpr int MaxStatus = 8;

void PutFloat(QByteArray &record, int at, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Writes the raw IEEE bits least significant byte first, so 1.0 becomes 00 00 80 3F.
    qToLittleEndian(bits, record.data() + at);
}

QString Hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

} // namespace

std::optional<QByteArray> EthProbes::ParseRom(const QString &text)
{
    static const QRegularExpression rom(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    // Dashes and spaces are stripped first, so both "28-10-..." and "28 10 ..." must leave exactly
    // 16 hex digits.
    const QString digits = QString(text).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (!rom.match(digits).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

QString EthProbes::RomText(const QByteArray &rom) { return QString::fromLatin1(rom.toHex(' ').toUpper()); }

QByteArray EthProbes::FactoryRecord(int type, const QByteArray &rom)
{
    QByteArray record(RecordBytes, '\0');
    if (type == 2) {
        // Type 2 gets ROM bytes 1..4 as the serial at offset 4, plus gain 1.0 and offset 0.0
        // floats at 10/14 and 20/24. Every other type gets 30 zero bytes.
        record.replace(SerialAt, 4, rom.mid(1, 4));
        for (const int gainAt : {HumidityGainAt, TemperatureGainAt}) {
            PutFloat(record, gainAt, 1.0F);
            PutFloat(record, gainAt + 4, 0.0F);
        }
    }
    return record;
}

std::optional<EthProbes::Probe> EthProbes::Parse(const QJsonObject &o, QString *error)
{
    Probe p;
    p.type = o.value(QLatin1String("type")).toInt(1);
    const std::optional<QByteArray> rom = ParseRom(o.value(QLatin1String("rom")).toString());
    const int status = o.value(QLatin1String("status")).toInt(0);
    const QByteArray record = QByteArray::fromHex(o.value(QLatin1String("record")).toString().toLatin1());
    // Every failure writes to *error, so error must not be null.
    if (!rom || status < 0 || status > MaxStatus || (!record.isEmpty() && record.size() != RecordBytes)) {
        *error = QStringLiteral("a probe needs \"rom\" (eight hex pairs), \"status\" 0..8 and a \"record\" of 30 "
                                "bytes in hex when it has one");
        return std::nullopt;
    }
    p.rom = *rom;
    p.status = static_cast<quint8>(status);
    // A missing or empty record is replaced by the factory one. Missing type and status default to
    // 1 and 0.
    p.record = record.isEmpty() ? FactoryRecord(p.type, p.rom) : record;
    return p;
}

std::optional<EthProbes::Probe> EthProbes::ParseSpec(const QString &text, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool typeOk = false;
    bool statusOk = true;
    // Base 0 accepts "0x02" as well as "2". A missing ROM part reads as empty and fails ParseRom.
    const int type = parts.value(0).toInt(&typeOk, 0);
    const int status = parts.size() > 2 ? parts[2].toInt(&statusOk, 0) : 0;
    const std::optional<QByteArray> rom = ParseRom(parts.value(1));
    if (parts.size() < 2 || parts.size() > 3 || !typeOk || type < 0 || type > 0xFF || !rom || !statusOk || status < 0 ||
        status > MaxStatus) {
        *error = QStringLiteral("TYPE:ROM[:STATUS] expected (ROM: 16 hex digits, STATUS 0..8), not \"%1\"").arg(text);
        return std::nullopt;
    }
    return Probe{type, *rom, static_cast<quint8>(status), FactoryRecord(type, *rom)};
}

void EthProbes::add(const Probe &probe)
{
    // Replacing in place keeps the probe's position, and so its place in a scan.
    if (Probe *same = find(probe.rom))
        *same = probe;
    else
        m_probes.append(probe);
}

bool EthProbes::remove(const QByteArray &rom)
{
    return m_probes.removeIf([&rom](const Probe &p) { return p.rom == rom; }) > 0;
}

// The pointer points into m_probes and holds only until the list changes.
EthProbes::Probe *EthProbes::find(const QByteArray &rom)
{
    for (Probe &p : m_probes) {
        if (p.rom == rom)
            return &p;
    }
    return nullptr;
}

QByteArray EthProbes::scanData(int replyBytes) const
{
    QByteArray data(replyBytes, '\0');
    // The module reports what fits its reply, five at most.
    const int count = std::min<int>({int(m_probes.size()), MaxReported, (replyBytes - 1) / EntryBytes});
    data[0] = static_cast<char>(count);
    for (int n = 0; n < count; ++n) {
        const Probe &p = m_probes[n];
        data.replace(1 + EntryBytes * n, EntryBytes, QByteArray(1, static_cast<char>(p.type)) + p.rom);
    }
    return data;
}

QByteArray EthProbes::readData(const QByteArray &parameters, quint8 scripted, QString *detail)
{
    const QByteArray rom = parameters.left(RomBytes);
    const Probe *p = find(rom);
    // A nonzero scripted status comes first, then the probe's own status, then NotAddressed. So
    // status 0 means the probe was found and p is not null.
    const quint8 status = scripted != 0 ? scripted : (p != nullptr ? p->status : NotAddressed);
    *detail = QStringLiteral("probe=%1 status=%2").arg(Hex(rom)).arg(status);
    const QByteArray record = status == 0 ? p->record : QByteArray(RecordBytes, '\0');
    return QByteArray(1, static_cast<char>(status)) + record;
}

QByteArray EthProbes::writeData(const QByteArray &parameters, quint8 scripted, QString *detail)
{
    const QByteArray rom = parameters.left(RomBytes);
    // The parameters are the 8 ROM bytes followed by the 30-byte record.
    const QByteArray record = parameters.mid(RomBytes, RecordBytes);
    Probe *p = find(rom);
    const quint8 status = scripted != 0 ? scripted : (p != nullptr ? p->status : NotAddressed);
    // As in readData, status 0 implies p is not null. Any other status leaves the stored record as
    // it was.
    if (status == 0)
        p->record = record;
    *detail = QStringLiteral("probe=%1 record=%2 status=%3").arg(Hex(rom), Hex(record)).arg(status);
    return QByteArray(1, static_cast<char>(status));
}
