// The old flash-image file ("<serial>.fbb"), plain or scrambled, as the
// backup list reads it: its size and checksum checked, each of its hundred
// snapshots with its time stamp and note.
#include "FuzzSupport.h"

#include "backup/uTFlashBackup.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const bool scramble = (input.Byte() & 1) != 0;
    QByteArray image = input.Rest();
    if (scramble && image.size() == TFlashBackup::FileBytes)
        image = ScrambleFlashImage(image);
    const QString path = Fuzz::WriteFile(QStringLiteral("0012ABCD.fbb"), image);
    TFlashBackup flash;
    flash.SetFolder(Fuzz::FileFolder());
    flash.LoadFromFile(QStringLiteral("0012ABCD"));
    if (flash.Status == TFlashBackup::fbOk) {
        for (int slot = 0; slot <= TFlashBackup::SlotCount + 1; ++slot) {
            const TFlashSlot s = flash.GetSlot(slot);
            (void)TFlashBackup::TimeStampToDateTime(s.TimeStamp);
        }
    }
    QFile::remove(path);
    return 0;
}
