#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The audit trail: every write to a sensor leaves one JSON line in
// "Audit/<serial>.jsonl" under the data folder, naming when, who, from which
// computer and program version, what command, which fields changed from what
// to what, and how the write ended. Lines are appended, flushed and synced
// one at a time, so a crash loses at most the line being written; a torn line
// is skipped when the trail is read.

// One changed field as the pages name it ("Baud rate", "Upper limit [ppm]").
// A secret's values never reach the file: they are written as "***".
struct TAuditField {
    QString name;
    QString oldValue;
    QString newValue;
    bool secret = false;

    bool operator==(const TAuditField &) const = default;
};
using TAuditFields = QList<TAuditField>;

// How a write ended: all written, refused by the sensor before anything was
// written, or failed part-way (written names what reached the sensor).
struct TAuditResult {
    enum class Kind { Written, Refused, Failed };
    Kind kind = Kind::Written;
    QString message;     // the sensor's or the line's error text
    QStringList written; // what was written before the failure

    static TAuditResult Success() { return {}; }
    static TAuditResult Refusal(const QString &message) { return {Kind::Refused, message, {}}; }
    static TAuditResult Failure(const QString &message, const QStringList &written = {})
    {
        return {Kind::Failed, message, written};
    }
    // "written", "refused" or "failed".
    QString KindText() const;
};

struct TAuditRecord {
    QDateTime time;
    QString user;
    QString host;
    QString version;
    QString serial;
    QString command;
    TAuditFields fields;
    TAuditResult result;
};

// The words of the commands, one each, so the history reads alike whoever
// wrote the line.
namespace AuditCommand {
inline const QString SaveChanges = QStringLiteral("Save Changes");
inline const QString Restore = QStringLiteral("Restore");
inline const QString FactoryDefaults = QStringLiteral("Factory Defaults");
inline const QString Calibration = QStringLiteral("Calibration");
inline const QString IpChange = QStringLiteral("IP change");
inline const QString FirmwareUpgrade = QStringLiteral("Firmware upgrade");
inline const QString ProtocolChange = QStringLiteral("Protocol change");
} // namespace AuditCommand

// The record of a write made now by this user on this computer.
TAuditRecord MakeAuditRecord(const QString &serial, const QString &command, const TAuditFields &fields,
                             const TAuditResult &result);
// One line of JSON without its line feed; secrets masked.
QByteArray AuditLine(const TAuditRecord &record);
// The record of a line; none when the line is torn or not a record.
std::optional<TAuditRecord> ParseAuditLine(const QByteArray &line);

// The audit folder of the data folder ("<data>/Audit"); empty without one.
QString AuditFolder();
// The file name of a serial number: lower-case, every character that is not
// a letter, digit, dot, dash or underscore replaced by "_", "unknown" when
// nothing is left, so no serial text can reach outside the folder.
QString AuditFileName(const QString &serial);

// Appends one record to folder/AuditFileName(record.serial), creating the
// folder; a file whose last line was torn gets a line feed first, so the new
// line stays whole. Returns the error text, empty on success.
QString AppendAuditTo(const QString &folder, const TAuditRecord &record);
// Appends one line for a write made now to the data folder's trail. Never
// raises: a trail that cannot be written is logged and false returned, the
// write itself has happened either way.
bool AppendAudit(const QString &serial, const QString &command, const TAuditFields &fields, const TAuditResult &result);

// The records of a trail's bytes in the order written; lines that are not
// whole records (torn by a crash, or not ours) are skipped and counted in
// *skipped.
QList<TAuditRecord> ParseAuditLines(const QByteArray &text, int *skipped = nullptr);
// The records of one serial number's file, as ParseAuditLines reads them.
QList<TAuditRecord> ReadAuditFile(const QString &path, int *skipped = nullptr);
// The records of a serial number in the data folder's trail.
QList<TAuditRecord> ReadAudit(const QString &serial);
// The records of every serial number in the folder, oldest first.
QList<TAuditRecord> ReadAllAudit(const QString &folder);

// One line a field: "Baud rate: 9600 → 19200", a secret as "Password: changed".
QStringList AuditFieldsLines(const TAuditFields &fields);
// A one-line summary of the fields and result ("Baud rate: 9600 -> 19200;
// ..."), as the history list shows it.
QString AuditFieldsText(const TAuditFields &fields);
QString AuditResultText(const TAuditResult &result);
