#pragma once

#include "transport/uSensorMemory.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// Flash-image files as the old program wrote them, for tests and benchmarks.
namespace FlashImages {

struct TSlot {
    int number; // 1-100
    QDateTime time;
    QByteArray note;
};

// The images slot n holds: segment 1 Image(n), segment 2 Image(n + 500).
TSegmentImage Image(int seed);
// A whole image file with the used slots; noteLength, when not -1, is
// stored as every slot's length byte whatever the note's length.
QByteArray Build(const QList<TSlot> &used, bool scrambled, int noteLength = -1);
// Stores a new checksum after a test changed bytes.
void RefreshChecksum(QByteArray &plainImage);

} // namespace FlashImages
