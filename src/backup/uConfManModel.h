#pragma once

#include "backup/uSensBak.h"

#include <QStringList>

class TSession;
class TSensorConnection;

// The Service page's "Configuration management" group without its widgets:
// whether it shows, the backups listed by date, the selected one and its
// note, and the Backup and Restore commands. Boxes go through the message
// seam.
class TConfManModel {
public:
    static constexpr int NoteMaxLength = 45;

    TConfManModel(TSession &session, TSensorConnection &connection);

    // Preparing the group: at connect and after every backup.
    void Prepare();
    bool Visible() const { return visible_; }
    // Why a shown group makes no backups (the sensor has no serial number).
    QString UnavailableText() const;

    const QList<TNDListItem> &Items() const { return items_; }
    QStringList DateTexts() const;
    int Selected() const { return selected_; }
    // cbDateStampSelect: -1 selects nothing.
    void Select(int index);
    bool RestoreEnabled() const { return selected_ >= 0; }
    QString SelectedNote() const;

    // btnFlashToFileClick: a backup of the current images noted note; the
    // success box only when asked by the user (not the first backup).
    bool Backup(const QString &note, bool showSuccess);
    // At the end of a connect: the silent first backup of a sensor without
    // any backup.
    bool FirstBackup();
    // btnFileToFlashClick: the selected backup into the sensor, which is
    // disconnected afterwards.
    bool Restore();

private:
    TSession &s;
    TSensorConnection &connection_;
    TSensBackup backup_;
    QList<TNDListItem> items_;
    int selected_ = -1;
    bool visible_ = false;
};
