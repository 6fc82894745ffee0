/*
 * Three commands on a sensor's backups: take one, list them, and put one back. Each opens a
 * session from the options and returns the connect code unchanged when the connection is not
 * accepted. Listing and restoring first call PrepareBackup on the session before they touch any
 * backup files. Every failure prints its message on standard error and ends with ceBackupFailed.
 */
#include "backup/uSensBak.h"
#include "cli/uCliCommands.h"
#include "cli/uCliSession.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

int RunBackup(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, false, out, err);
    if (code != ceAccepted)
        return code;
    TSensBackup backup;
    // A sensor without backups gets the same generic failure text as a failed backup, but without
    // a LastError detail.
    if (!BackupAvailable(cli.session)) {
        err << QCoreApplication::translate("TfTMain", "Unexpected backup read/write failure occured!") << '\n';
        return ceBackupFailed;
    }
    if (!BackupSensor(cli.session, backup, o.note)) {
        err << QCoreApplication::translate("TfTMain", "Unexpected backup read/write failure occured!") << ' '
            << backup.LastError << '\n';
        return ceBackupFailed;
    }
    // On success the only thing printed is the name of the new backup file, so a script can
    // capture it.
    out << backup.LastFileName << '\n';
    return ceAccepted;
}

int RunBackups(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, o.json, out, err);
    if (code != ceAccepted)
        return code;
    TSensBackup backup;
    PrepareBackup(cli.session, backup);
    const QList<TNDListItem> items = backup.ListBackups();
    // Backups that cannot be read are named on standard error and left out of the list; the
    // command still succeeds.
    for (const QString &skipped : backup.Skipped)
        err << "left out, cannot be read: " << skipped << '\n';
    if (o.json) {
        QJsonArray list;
        for (const TNDListItem &item : items) {
            QJsonObject entry{{QStringLiteral("date"), item.Time.toString(Qt::ISODate)},
                              {QStringLiteral("dateText"), item.DateText},
                              {QStringLiteral("note"), item.Note}};
            // An entry carries either its file name or, when it has none, its slot number, never
            // both.
            if (item.FileName.isEmpty())
                entry.insert(QStringLiteral("slot"), item.Slot);
            else
                entry.insert(QStringLiteral("file"), item.FileName);
            list.append(entry);
        }
        out << QJsonDocument(
                   QJsonObject{{QStringLiteral("serialNumber"), backup.SerialText}, {QStringLiteral("backups"), list}})
                   .toJson(QJsonDocument::Compact)
            << '\n';
        return ceAccepted;
    }
    for (const TNDListItem &item : items)
        out << item.DateText << '\t' << item.Note << '\t'
            << (item.FileName.isEmpty() ? QStringLiteral("slot %1").arg(item.Slot) : item.FileName) << '\n';
    return ceAccepted;
}

int RunRestore(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, false, out, err);
    if (code != ceAccepted)
        return code;
    TSensBackup backup;
    PrepareBackup(cli.session, backup);
    // A file that fails to load does not stop the command here; found goes on to RestoreSensor.
    const bool found = backup.LoadBackupFile(o.file);
    if (o.dryRun) {
        // The changes the restore found, and nothing written.
        bool listed = false;
        RestoreSensor(cli.session, cli.Connection(), backup, found, [&](const TAuditFields &changes) {
            for (const QString &line : AuditFieldsLines(changes))
                out << line << '\n';
            // Reaching the callback is what proves the restore got as far as its list of changes;
            // when it was never reached, the session's message explains why.
            listed = true;
            return false;
        });
        if (!listed)
            err << cli.Message() << '\n';
        return listed ? ceAccepted : ceBackupFailed;
    }
    const bool restored = RestoreSensor(cli.session, cli.Connection(), backup, found);
    (restored ? out : err) << cli.Message() << '\n';
    return restored ? ceAccepted : ceBackupFailed;
}
