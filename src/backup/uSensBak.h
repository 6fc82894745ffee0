#pragma once

#include "shell/uWritePreview.h"
#include "transport/uSensorMemory.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One backup of the list: a block file, or a snapshot of the old
// flash-image file.
struct TNDListItem {
    quint32 FileDate = 0; // DOS date-time, two-second steps
    QDateTime Time;       // local time of the backup
    QString Note;
    QString DateText;
    QString FileName; // the block file; empty for a snapshot
    int Slot = 0;     // 1-100 for a snapshot of the flash-image file
};

// A local time as a DOS date-time: the date in the high word, the time in
// two-second steps in the low word.
quint32 DosDateTime(const QDateTime &time);
// "mm/dd/yyyy hh:nn:ss", or day first.
QString BackupDateText(const QDateTime &time, bool dayFirst);

// The backups of one sensor in one folder: lists, loads and creates them,
// and holds the images being backed up or restored. Files are named by the
// sensor's serial number as it is displayed (eight hexadecimal digits), so
// every serial number has backups of its own.
class TSensBackup {
public:
    const QString &Folder() const { return folder_; }
    // Keeps the path with a trailing "/" unless empty.
    void SetFolder(const QString &path);

    QString SerialText;

    std::optional<TSegmentImage> Flash1;
    std::optional<TSegmentImage> Flash2;
    std::optional<QByteArray> XPortImage; // 1024 bytes, eight 128-byte records

    void Clear();

    // Every backup of SerialText, newest first. A file that cannot be read
    // is left out and named in Skipped.
    QList<TNDListItem> ListBackups(bool dayFirst = false);
    QStringList Skipped;

    // Fills the images from the backup the item names; false when it
    // yields none of them or cannot be read.
    bool LoadBackup(const TNDListItem &item);
    // Loads a block file that need not lie in the folder.
    bool LoadBackupFile(const QString &fileName);

    // Writes a new block file of the present images with the note; false
    // (and LastError) on any failure, LastFileName on success.
    bool CreateBackup(quint16 deviceId, const QString &note);
    QString LastFileName;
    QString LastError;

private:
    void ListBlockFiles(bool dayFirst, QList<TNDListItem> &items);
    void ListFlashImage(bool dayFirst, QList<TNDListItem> &items);

    QString folder_;
};

class TSession;
class TSensorConnection;

// The note of the backup made when a sensor without any backup connects.
QString FirstBackupNote(); // "First backup"

// The backups of the connected sensor as the Service page offers them:
// a serial transmitter on ModBus, or an Ethernet sensor whose record was read.
bool BackupAvailable(const TSession &s);
// The serial number the sensor's backups are named by, as it is displayed;
// empty when the sensor has none (it then gets no automatic backup).
QString BackupSerialText(const TSession &s);
// The data folder's "FlashBackup"; empty while no data folder is known.
QString BackupFolder();
// Points backup at the connected sensor's folder and serial number.
void PrepareBackup(const TSession &s, TSensBackup &backup);

// The Backup button without its boxes: the current images of the connected
// sensor into a new backup file (the folder made when missing). False on any
// failure (backup.LastError says which).
bool BackupSensor(const TSession &s, TSensBackup &backup, const QString &note);
// At the end of a connect: a silent backup noted "First backup" when the
// sensor has a serial number and no backup of either kind yet. True when one
// was written.
bool MakeFirstBackup(const TSession &s, TSensBackup &backup);

// Restore of the connected serial sensor from a loaded backup (backup's
// images): the identity checked, the stored serial number compared with the
// sensor's, only the segments that differ written, and the stored address
// and baud rate taken into the session's communication settings. The
// sensor is disconnected in every case; the result is told through the
// message seam. True when the backup was written (or equal already).
// confirm is asked with the changes once they are known and before anything
// is written; false leaves the sensor as it is, connected. Each restore that
// writes leaves a line in the audit trail.
bool RestoreSensor(TSession &s, TSensorConnection &connection, TSensBackup &backup, bool found,
                   const TConfirmChanges &confirm = {});
