// A backup file as the Service page finds it in the backup folder: listed
// with its date and note, then loaded into the images a restore writes.
#include "FuzzSupport.h"

#include "backup/uBackupFile.h"
#include "backup/uSensBak.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::WriteFile(QStringLiteral("0012ABCD_2026_01_02_00.msz"), Fuzz::Bytes(data, size));
    TSensBackup backup;
    backup.SetFolder(Fuzz::FileFolder());
    backup.SerialText = QStringLiteral("0012ABCD");
    try {
        const QList<TNDListItem> items = backup.ListBackups();
        for (const TNDListItem &item : items)
            (void)backup.LoadBackup(item);
        (void)backup.LoadBackupFile(path);
        TBackupFile file;
        file.LoadFromFile(path);
    } catch (const std::exception &) {
        // A broken file is refused with a message; only a crash, a hang or
        // a sanitizer report is a finding.
    }
    QFile::remove(path);
    return 0;
}
