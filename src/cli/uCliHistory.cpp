// pelinor-cli history: the audit trail of the data folder, one line a write
// or the JSON lines as the trail keeps them.
#include "cli/uCliCommands.h"

#include "shell/uAuditTrail.h"

#include <QDir>

namespace {

void PrintRecord(const TAuditRecord &r, QTextStream &out)
{
    out << r.time.toString(Qt::ISODate) << "  " << r.serial << "  " << r.command << "  " << r.user << '@' << r.host
        << "  " << r.version << "  " << AuditResultText(r.result) << '\n';
    for (const QString &line : AuditFieldsLines(r.fields))
        out << "    " << line << '\n';
}

} // namespace

int RunHistory(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    const QString folder = AuditFolder();
    if (folder.isEmpty()) {
        err << "pelinor-cli: there is no data folder\n";
        return ceUsage;
    }
    const QList<TAuditRecord> records =
        o.serial.isEmpty() ? ReadAllAudit(folder) : ReadAuditFile(QDir(folder).filePath(AuditFileName(o.serial)));
    for (const TAuditRecord &record : records) {
        if (o.json)
            out << AuditLine(record) << '\n';
        else
            PrintRecord(record, out);
    }
    return ceAccepted;
}
