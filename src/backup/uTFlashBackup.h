#pragma once

#include "transport/uSensorMemory.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>

// One snapshot of the old flash-image file.
struct TFlashSlot {
    quint16 Used = 0;     // 0xFFFF when the slot holds a snapshot
    double TimeStamp = 0; // days since 30 December 1899, local time
    QString Note;
    TSegmentImage Image1{};
    TSegmentImage Image2{};
};

// Reader of the old flash-image file ("<serial>.fbb"): 100 snapshots of the
// two configuration segments, possibly scrambled, closed by a checksum. The
// program never writes it.
class TFlashBackup {
public:
    static constexpr int SlotCount = 100;
    static constexpr int SlotBytes = 312;
    static constexpr int FileBytes = 31208;
    static constexpr int NoteMaxChars = 45;

    // Status of the last operation.
    enum : int {
        fbOk = 0,
        fbBadSlot = 1,
        fbNoFile = 2,
        fbSlotEmpty = 4,
        fbShortFile = 5,
        fbChecksum = 7,
    };

    int Status = fbOk;

    const QString &Folder() const { return folder_; }
    void SetFolder(const QString &folder) { folder_ = folder; }
    // Folder + serialText + ".fbb"; with no folder, the program's own
    // folder's "FlashBackup".
    QString FileNameFor(const QString &serialText) const;
    void LoadFromFile(const QString &serialText);
    // Decodes an image of FileBytes bytes (descrambled here when needed).
    void Decode(QByteArray image);
    // Slot 1-100: Status 1 outside, 4 for an empty slot (zeroed), else 0.
    TFlashSlot GetSlot(int number);

    // Days since 30 December 1899 as a local time; invalid for a value no
    // date can have.
    static QDateTime TimeStampToDateTime(double days);

private:
    QString folder_;
    std::array<TFlashSlot, SlotCount> slots_{};
};

// The inverse of the descrambling (bytes 0-31201, the salt taken from the
// image); only tests make images with it.
QByteArray ScrambleFlashImage(QByteArray image);
