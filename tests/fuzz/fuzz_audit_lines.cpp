// The audit trail: lines as they are read back (torn by a crash, written by
// other programs, hostile JSON), and lines as they are written from any
// texts a sensor or a user can supply, which must read back exactly, so a
// trail never loses a line to its own writer. The input is both the file
// and, split at zero bytes, the texts of one record.
#include "FuzzSupport.h"

#include "shell/uAuditTrail.h"

namespace {

void Read(const QByteArray &bytes)
{
    int skipped = 0;
    const QList<TAuditRecord> records = ParseAuditLines(bytes, &skipped);
    if (skipped < 0 || records.size() + skipped > bytes.size())
        qFatal("%d records and %d skipped lines from %d bytes", int(records.size()), skipped, int(bytes.size()));
    for (const TAuditRecord &record : records) {
        (void)AuditLine(record);
        (void)AuditFieldsLines(record.fields);
        (void)AuditResultText(record.result);
        if (!AuditFileName(record.serial).endsWith(QLatin1String(".jsonl")))
            qFatal("a file name outside the trail");
    }
}

bool SameFields(const TAuditFields &written, const TAuditFields &read)
{
    if (written.size() != read.size())
        return false;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const TAuditField &w = written.at(i);
        const TAuditField &r = read.at(i);
        if (r.name != w.name || r.secret != w.secret)
            return false;
        // A secret's values never reach the file.
        if (w.secret ? (r.oldValue != QLatin1String("***") || r.newValue != QLatin1String("***"))
                     : (r.oldValue != w.oldValue || r.newValue != w.newValue))
            return false;
    }
    return true;
}

void WriteAndRead(const QByteArray &bytes)
{
    const QList<QByteArray> parts = bytes.split('\0');
    const auto text = [&parts](qsizetype i) { return QString::fromUtf8(parts.value(i)); };
    TAuditRecord record;
    record.time = QDateTime(QDate(2026, 12, 13), QTime(20, 15, 3, 250), Qt::OffsetFromUTC, 3600);
    record.serial = text(0);
    record.command = text(1).isEmpty() ? AuditCommand::SaveChanges : text(1);
    record.user = text(2);
    record.host = text(3);
    record.version = text(4);
    const quint8 kind = parts.value(5).isEmpty() ? 0 : quint8(parts.value(5).at(0));
    record.result.kind = TAuditResult::Kind(kind % 3);
    record.result.message = text(6);
    if (record.result.kind == TAuditResult::Kind::Failed)
        record.result.written = {text(7)};
    for (qsizetype i = 8; i + 2 < parts.size(); i += 3)
        record.fields.append({text(i), text(i + 1), text(i + 2), !text(i).isEmpty() && text(i).at(0) == u'*'});
    const QByteArray line = AuditLine(record);
    if (line.contains('\n'))
        qFatal("an audit line holds a line feed");
    const std::optional<TAuditRecord> read = ParseAuditLine(line);
    if (!read)
        qFatal("a written audit line cannot be read back");
    const bool same = read->time == record.time && read->serial == record.serial && read->command == record.command &&
                      read->user == record.user && read->host == record.host && read->version == record.version &&
                      read->result.kind == record.result.kind && read->result.message == record.result.message &&
                      read->result.written == record.result.written && SameFields(record.fields, read->fields);
    if (!same)
        qFatal("an audit line reads back other than it was written: %s", line.constData());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    Read(bytes);
    WriteAndRead(bytes);
    return 0;
}
