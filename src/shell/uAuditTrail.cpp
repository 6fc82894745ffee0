/*
 * Writes and reads the audit trail of sensor writes, one compact JSON line per record in a
 * ".jsonl" file per serial number under the data folder's Audit folder. MakeAuditRecord stamps a
 * record with the current time, account, host and product version. AuditLine turns it into JSON
 * with secret values replaced by "***", and AppendAuditTo creates the folder, closes a torn last
 * line and syncs each append. Reading splits the bytes at line feeds and drops every line that is
 * not JSON or lacks a valid time or command. ReadAllAudit merges all files of a folder by time,
 * and the text helpers give the history list's wording.
 */
#include "shell/uAuditTrail.h"

#include "shell/uAppFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSysInfo>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcAudit, "pelinor.audit")

const QString SecretMask = QStringLiteral("***");
const QString AuditSuffix = QStringLiteral(".jsonl");

// Looks up the real user ID's password entry; the USER environment variable is used only when
// there is no entry or no name in it.
QString UserName()
{
    // The account the program runs under, not what the environment claims.
    if (const passwd *pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// Any kind text other than "refused" or "failed", a missing one included, reads as Written, so a
// line without a result counts as a full write; KindText gives the inverse.
TAuditResult::Kind KindOf(const QString &text)
{
    if (text == QLatin1String("refused"))
        return TAuditResult::Kind::Refused;
    if (text == QLatin1String("failed"))
        return TAuditResult::Kind::Failed;
    return TAuditResult::Kind::Written;
}

// A secret field stores "***" for both values and gets "secret": true; a plain field carries only
// its three keys, and FieldOf reads a missing "secret" as false.
QJsonObject FieldObject(const TAuditField &field)
{
    QJsonObject object{{QStringLiteral("field"), field.name},
                       {QStringLiteral("old"), field.secret ? SecretMask : field.oldValue},
                       {QStringLiteral("new"), field.secret ? SecretMask : field.newValue}};
    if (field.secret)
        object.insert(QStringLiteral("secret"), true);
    return object;
}

TAuditField FieldOf(const QJsonObject &object)
{
    return {object.value(QStringLiteral("field")).toString(), object.value(QStringLiteral("old")).toString(),
            object.value(QStringLiteral("new")).toString(), object.value(QStringLiteral("secret")).toBool()};
}

// Whether the file ends inside a line, as it does after a crash mid-append.
bool EndsTorn(QFile &file)
{
    // A second, read-only handle reads the last byte, since the file passed in is open for
    // appending only. An empty or unreadable file counts as whole, so no extra line feed is added.
    // A file ending in `...}` with no line feed is torn.
    const qint64 size = file.size();
    if (size == 0)
        return false;
    QFile reader(file.fileName());
    if (!reader.open(QIODevice::ReadOnly) || !reader.seek(size - 1))
        return false;
    char last = '\n';
    return reader.getChar(&last) && last != '\n';
}

} // namespace

QString TAuditResult::KindText() const
{
    switch (kind) {
    case Kind::Refused: return QStringLiteral("refused");
    case Kind::Failed: return QStringLiteral("failed");
    default: return QStringLiteral("written");
    }
}

TAuditRecord MakeAuditRecord(const QString &serial, const QString &command, const TAuditFields &fields,
                             const TAuditResult &result)
{
    // Gives the local time a fixed offset from UTC, so the time text written by AuditLine carries
    // that offset, such as "+02:00".
    const QDateTime now = QDateTime::currentDateTime();
    return {now.toOffsetFromUtc(now.offsetFromUtc()),
            UserName(),
            QSysInfo::machineHostName(),
            ProductVersion(),
            serial,
            command,
            fields,
            result};
}

QByteArray AuditLine(const TAuditRecord &record)
{
    QJsonArray fields;
    for (const TAuditField &field : record.fields)
        fields.append(FieldObject(field));
    // "message" is added only when non-empty and "written" only for Failed, even when its list is
    // empty, so a plain success writes just {"kind":"written"}.
    QJsonObject result{{QStringLiteral("kind"), record.result.KindText()}};
    if (!record.result.message.isEmpty())
        result.insert(QStringLiteral("message"), record.result.message);
    if (record.result.kind == TAuditResult::Kind::Failed)
        result.insert(QStringLiteral("written"), QJsonArray::fromStringList(record.result.written));
    const QJsonObject object{{QStringLiteral("time"), record.time.toString(Qt::ISODateWithMs)},
                             {QStringLiteral("user"), record.user},
                             {QStringLiteral("host"), record.host},
                             {QStringLiteral("version"), record.version},
                             {QStringLiteral("serial"), record.serial},
                             {QStringLiteral("command"), record.command},
                             {QStringLiteral("fields"), fields},
                             {QStringLiteral("result"), result}};
    // Compact JSON holds the whole record on one line, because JSON escapes line feeds inside
    // strings; ParseAuditLines depends on this when it splits at '\n'.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<TAuditRecord> ParseAuditLine(const QByteArray &line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    // A torn line such as `{"time":"20` fails to parse and yields no record.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    TAuditRecord record;
    record.time = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    record.command = object.value(QStringLiteral("command")).toString();
    // The time and the command are the only required keys; every other value falls back to empty,
    // and a missing result reads as Written.
    if (!record.time.isValid() || record.command.isEmpty())
        return std::nullopt;
    record.user = object.value(QStringLiteral("user")).toString();
    record.host = object.value(QStringLiteral("host")).toString();
    record.version = object.value(QStringLiteral("version")).toString();
    record.serial = object.value(QStringLiteral("serial")).toString();
    // An element that is not an object becomes a field with an empty name and empty values.
    for (const QJsonValue &field : object.value(QStringLiteral("fields")).toArray())
        record.fields.append(FieldOf(field.toObject()));
    const QJsonObject result = object.value(QStringLiteral("result")).toObject();
    record.result.kind = KindOf(result.value(QStringLiteral("kind")).toString());
    record.result.message = result.value(QStringLiteral("message")).toString();
    for (const QJsonValue &written : result.value(QStringLiteral("written")).toArray())
        record.result.written.append(written.toString());
    return record;
}

QString AuditFolder()
{
    const QString data = AppValues().DataFolder;
    // DataFolder ends in "/", so this gives "<data>/Audit" with no trailing separator; callers
    // join file names with QDir::filePath.
    return data.isEmpty() ? QString() : data + QStringLiteral("Audit");
}

QString AuditFileName(const QString &serial)
{
    // " AB/12 " becomes "ab_12.jsonl". Letters outside a to z, even after toLower, become "_".
    // Serials that map to the same name, such as "AB 1" and "ab_1", share one file.
    QString name = serial.trimmed().toLower();
    for (QChar &c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                           c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!plain)
            c = QLatin1Char('_');
    }
    // Dots alone would name the folder or its parent.
    if (name.isEmpty() || std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == QLatin1Char('.'); }))
        name = QStringLiteral("unknown");
    return name + AuditSuffix;
}

QString AppendAuditTo(const QString &folder, const TAuditRecord &record)
{
    if (folder.isEmpty())
        return QStringLiteral("There is no data folder for the audit trail.");
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QStringLiteral("%1: cannot create the folder").arg(folder);
    QFile file(QDir(folder).filePath(AuditFileName(record.serial)));
    // Unbuffered, so the line goes to the system in one write and appends of
    // two programs at once do not interleave.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    // The torn check runs after the open, on the file as it now stands. The prepended line feed
    // ends the torn fragment as a line of its own, which the reader skips, so it does not spoil
    // the new line.
    QByteArray bytes = AuditLine(record) + '\n';
    if (EndsTorn(file))
        bytes.prepend('\n');
    // A short write leaves part of a line in the file; the next append sees it as torn and starts
    // on a fresh line.
    if (file.write(bytes) != bytes.size())
        return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    // The line is forced to disk before success is reported. When the sync fails, the line may
    // still be in the file although an error is returned.
    if (::fsync(file.handle()) != 0)
        return QStringLiteral("%1: cannot be synced").arg(file.fileName());
    return QString();
}

bool AppendAudit(const QString &serial, const QString &command, const TAuditFields &fields, const TAuditResult &result)
{
    // Without a data folder, AppendAuditTo returns its text, which is logged here.
    const QString error = AppendAuditTo(AuditFolder(), MakeAuditRecord(serial, command, fields, result));
    if (!error.isEmpty())
        qCWarning(lcAudit).noquote() << "The audit line of" << command << "was not written:" << error;
    return error.isEmpty();
}

QList<TAuditRecord> ParseAuditLines(const QByteArray &text, int *skipped)
{
    QList<TAuditRecord> records;
    int bad = 0;
    // The empty piece after the final line feed and any blank lines are passed over without being
    // counted as skipped.
    for (const QByteArray &line : text.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (auto record = ParseAuditLine(line))
            records.append(*record);
        else
            ++bad;
    }
    // skipped may be null when the caller does not want the count.
    if (skipped != nullptr)
        *skipped = bad;
    return records;
}

QList<TAuditRecord> ReadAuditFile(const QString &path, int *skipped)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty trail, with nothing skipped.
    return ParseAuditLines(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), skipped);
}

QList<TAuditRecord> ReadAudit(const QString &serial)
{
    const QString folder = AuditFolder();
    if (folder.isEmpty())
        return {};
    // Uses the same AuditFileName as AppendAudit, so a serial reads back the file its writes went
    // to.
    return ReadAuditFile(QDir(folder).filePath(AuditFileName(serial)));
}

QList<TAuditRecord> ReadAllAudit(const QString &folder)
{
    QList<TAuditRecord> records;
    const QDir dir(folder);
    // Only files matching "*.jsonl" are read, in name order. The stable sort keeps that order, and
    // each file's line order, for records with equal times.
    for (const QString &name : dir.entryList({QLatin1Char('*') + AuditSuffix}, QDir::Files, QDir::Name))
        records.append(ReadAuditFile(dir.filePath(name)));
    std::stable_sort(records.begin(), records.end(),
                     [](const TAuditRecord &a, const TAuditRecord &b) { return a.time < b.time; });
    return records;
}

QStringList AuditFieldsLines(const TAuditFields &fields)
{
    QStringList lines;
    for (const TAuditField &field : fields) {
        // A secret shows only that it changed; other fields show old → new, for example "Baud
        // rate: 9600 → 19200".
        lines.append(field.secret ? QStringLiteral("%1: changed").arg(field.name)
                                  : QStringLiteral("%1: %2 \u2192 %3").arg(field.name, field.oldValue, field.newValue));
    }
    return lines;
}

QString AuditFieldsText(const TAuditFields &fields) { return AuditFieldsLines(fields).join(QStringLiteral("; ")); }

QString AuditResultText(const TAuditResult &result)
{
    QString text = result.KindText();
    if (!result.message.isEmpty())
        text += QStringLiteral(": ") + result.message;
    // Failed with "timeout" and written ["Baud rate"] gives "failed: timeout (written: Baud
    // rate)"; an empty written list adds nothing.
    if (result.kind == TAuditResult::Kind::Failed && !result.written.isEmpty())
        text += QStringLiteral(" (written: %1)").arg(result.written.join(QStringLiteral(", ")));
    return text;
}
