/*
 * Holds the Configuration management state apart from the widgets. Prepare recomputes visibility,
 * the backup list and the selection from the session. Backup, FirstBackup and Restore run
 * BackupSensor and RestoreSensor, then report through message boxes.
 */
#include "backup/uConfManModel.h"

#include "shell/uConnection.h"
#include "shell/uMessages.h"
#include "shell/uWritePreview.h"

#include <QCoreApplication>

namespace {

// The unit's texts, translated under the context "TfTMain".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfTMain)
};

} // namespace

TConfManModel::TConfManModel(TSession &session, TSensorConnection &connection) : s(session), connection_(connection) {}

void TConfManModel::Prepare()
{
    visible_ = BackupAvailable(s);
    items_.clear();
    if (visible_) {
        PrepareBackup(s, backup_);
        items_ = backup_.ListBackups();
    }
    // ListBackups returns the newest first, so index 0 selects the most recent backup; an empty
    // list selects nothing.
    Select(items_.isEmpty() ? -1 : 0);
}

QString TConfManModel::UnavailableText() const
{
    return visible_ && backup_.SerialText.isEmpty()
               ? TTexts::tr("The sensor has no serial number to name its backups by.")
               : QString();
}

QStringList TConfManModel::DateTexts() const
{
    QStringList texts;
    for (const TNDListItem &item : items_)
        texts.append(item.DateText);
    return texts;
}

// An out-of-range index, such as 5 with three items, selects nothing instead of being clamped.
void TConfManModel::Select(int index) { selected_ = index >= 0 && index < items_.size() ? index : -1; }

QString TConfManModel::SelectedNote() const { return selected_ >= 0 ? items_[selected_].Note : QString(); }

bool TConfManModel::Backup(const QString &note, bool showSuccess)
{
    // The note is cut to 45 characters, the length the note block holds.
    const bool ok = BackupSensor(s, backup_, note.left(NoteMaxLength));
    // Re-listing after the attempt, whether it succeeded or not, puts a new file into the list and
    // resets the selection.
    Prepare();
    if (!ok)
        ShowMessageOK(TTexts::tr("Unexpected backup read/write failure occured!"), TMsgDlgType::mtError);
    else if (showSuccess)
        ShowMessageOK(TTexts::tr("Configuration was successfully written into backup file."),
                      TMsgDlgType::mtInformation);
    return ok;
}

bool TConfManModel::FirstBackup()
{
    // A fresh Prepare, so the list as it now stands decides whether any backup exists.
    Prepare();
    // Without a data folder (a run that has none) there is nothing to do.
    if (!visible_ || !items_.isEmpty() || backup_.SerialText.isEmpty() || backup_.Folder().isEmpty())
        return false;
    return Backup(FirstBackupNote(), false);
}

bool TConfManModel::Restore()
{
    // LoadBackup runs only with a selection; found false still goes to RestoreSensor, which audits
    // and reports the failure.
    const bool found = selected_ >= 0 && backup_.LoadBackup(items_[selected_]);
    return RestoreSensor(s, connection_, backup_, found, [](const TAuditFields &changes) {
        return WritePreview::Confirm(QCoreApplication::translate("TfTMain", "Restore"), changes);
    });
}
