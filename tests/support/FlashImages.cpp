/*
 * Builds flash-image files in the layout the backup reader expects. Each used slot holds two
 * interleaved segment images, a count word, a day-count timestamp and a length-prefixed note.
 * After the slots come two fixed bytes and a 16-bit byte-sum checksum, and the file may be
 * scrambled at the end. Slot n's content is derived from n alone, so tests can predict every word.
 */
#include "support/FlashImages.h"

#include "backup/uTFlashBackup.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace FlashImages {

namespace {

double Days(const QDateTime &t)
{
    // Days since the base date plus the fraction of a day; noon one day after the base date gives
    // 1.5.
    const qint64 days = QDate(1899, 12, 30).daysTo(t.date());
    return double(days) + t.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

TSegmentImage Image(int seed)
{
    TSegmentImage image{};
    for (int i = 0; i < SegmentWords; ++i)
        image[size_t(i)] = quint16(seed * 1000 + i);
    return image;
}

void RefreshChecksum(QByteArray &image)
{
    auto *b = reinterpret_cast<uchar *>(image.data());
    quint16 sum = 0;
    // Sums every byte except the two at 31200-31201, where the sum itself is stored little-endian.
    for (int i = 0; i < TFlashBackup::FileBytes; ++i)
        if (i < 31200 || i >= 31202)
            sum = quint16(sum + b[i]);
    qToLittleEndian(sum, b + 31200);
}

QByteArray Build(const QList<TSlot> &used, bool scrambled, int noteLength)
{
    QByteArray image(TFlashBackup::FileBytes, '\0');
    auto *b = reinterpret_cast<uchar *>(image.data());
    for (const TSlot &s : used) {
        // Slots are numbered from 1, and each takes SlotBytes bytes.
        uchar *slot = b + (s.number - 1) * TFlashBackup::SlotBytes;
        const TSegmentImage one = Image(s.number);
        const TSegmentImage two = Image(s.number + 500);
        for (int k = 0; k < SegmentWords; ++k) {
            // The two segments' words alternate: segment 1 at offset 4k, segment 2 at 4k+2.
            qToLittleEndian(one[size_t(k)], slot + 4 * k);
            qToLittleEndian(two[size_t(k)], slot + 4 * k + 2);
        }
        qToLittleEndian<quint16>(1, slot + 256);
        qToLittleEndian(Days(s.time), slot + 258);
        // The length byte may differ from the note when noteLength is given; at most 45 note bytes
        // are copied.
        slot[266] = uchar(noteLength >= 0 ? noteLength : s.note.size());
        std::memcpy(slot + 267, s.note.constData(), size_t(std::min<qsizetype>(s.note.size(), 45)));
    }
    b[31206] = 0x5C;
    b[31207] = 0xA3;
    if (scrambled)
        qToLittleEndian<quint16>(1, b + 31202);
    RefreshChecksum(image);
    return scrambled ? ScrambleFlashImage(image) : image;
}

} // namespace FlashImages
