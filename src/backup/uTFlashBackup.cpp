/*
 * Reads the old flash-image file. LoadFromFile finds "<serial>.fbb" and passes its first FileBytes
 * bytes to Decode. Decode descrambles them when the word at 31202 is nonzero, cuts bytes 0-31199
 * into 100 slots of 312 bytes, and checks the word after them against a sum of the rest. GetSlot
 * hands out the slots Decode kept, and Status tells the outcome of whichever of these ran last.
 * ScrambleFlashImage runs the same steps backwards.
 */
#include "backup/uTFlashBackup.h"

#include "ethernet/uDeviceComm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>

namespace {

// The scrambled range covers the slots and the checksum word, but not the flag and salt that say
// how to undo it.
constexpr int ScrambledBytes = 31202; // bytes 0-31201 are scrambled
constexpr int ChecksumOffset = 31200;
constexpr int ScrambleFlagOffset = 31202;
constexpr int SaltOffset = 31206;
constexpr char ScrambleKey[] = "Wq3#Lm8!Zr2$Hv7%";
constexpr int ScrambleKeyLength = 16;

constexpr int SlotUsedOffset = 256;
constexpr int SlotTimeOffset = 258;
constexpr int SlotNoteOffset = 266;

quint8 RotateLeft(quint8 value, int bits)
{
    bits &= 7;
    return bits == 0 ? value : static_cast<quint8>((value << bits) | (value >> (8 - bits)));
}

// The partner of byte i in the permutation: its low byte rotated within
// itself, combined with i, cut to 0-255.
int PermutationPartner(int i)
{
    // Example: i = 1 rotates 1 left by 7 to 128, so r = 128 and p = (128 + 31208 - 1) * 1 % 31208
    // = 127; i = 0 gives 0.
    const int low = RotateLeft(static_cast<quint8>(i & 0xFF), 8 - (i % 8));
    const int r = (i & 0xFF00) | low;
    const qint64 p = (static_cast<qint64>(r + TFlashBackup::FileBytes - i) * i) % TFlashBackup::FileBytes;
    return static_cast<int>(p & 0xFF);
}

// The key bytes XORed in turn: their XOR does not depend on the position.
quint8 KeyXor()
{
    quint8 x = 0;
    for (int k = 0; k < ScrambleKeyLength; ++k)
        x ^= static_cast<quint8>(ScrambleKey[k]);
    return x;
}

void Descramble(QByteArray &image, quint8 salt0, quint8 salt1)
{
    auto *b = reinterpret_cast<quint8 *>(image.data());
    // The swaps run from the last byte down, which replays the upward swaps of ScrambleFlashImage
    // in reverse.
    for (int i = ScrambledBytes - 1; i >= 0; --i)
        std::swap(b[PermutationPartner(i)], b[i]);
    const quint8 key = KeyXor();
    for (int j = 0; j < ScrambledBytes; ++j) {
        quint8 v = b[j] ^ (j % 2 == 0 ? salt0 : salt1) ^ static_cast<quint8>(j % 256);
        // Rotating left by 8 - j%8 undoes the scrambler's rotation by j%8; when j%8 is 0,
        // RotateLeft masks 8 to 0 and leaves the byte as it is.
        b[j] = RotateLeft(v, 8 - (j % 8)) ^ key;
    }
}

quint16 ImageChecksum(const QByteArray &image)
{
    quint16 sum = 0;
    for (int i = 0; i < TFlashBackup::FileBytes; ++i)
        if (i < ChecksumOffset || i >= ScrambleFlagOffset)
            sum = static_cast<quint16>(sum + static_cast<quint8>(image[i]));
    return sum;
}

TFlashSlot DecodeSlot(TByteReader &reader)
{
    TFlashSlot slot;
    for (int k = 0; k < SegmentWords; ++k) {
        slot.Image1[static_cast<size_t>(k)] = reader.WordLe();
        slot.Image2[static_cast<size_t>(k)] = reader.WordLe();
    }
    slot.Used = reader.WordLe() != 0 ? 0xFFFF : 0;
    slot.TimeStamp = qFromLittleEndian<double>(reader.Take(8).data());
    // All 45 note bytes are taken whatever the length byte says, and the length is cut to 45 so
    // first(length) stays inside them.
    const int length = std::min<int>(reader.Byte(), TFlashBackup::NoteMaxChars);
    const QByteArrayView note = reader.Take(TFlashBackup::NoteMaxChars);
    slot.Note = QString::fromLatin1(note.first(length));
    // A snapshot without a date it can have is no snapshot.
    if (slot.Used != 0 && !TFlashBackup::TimeStampToDateTime(slot.TimeStamp).isValid())
        slot.Used = 0;
    return slot;
}

} // namespace

QString TFlashBackup::FileNameFor(const QString &serialText) const
{
    QString folder = folder_;
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/FlashBackup");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + serialText + QStringLiteral(".fbb");
}

void TFlashBackup::LoadFromFile(const QString &serialText)
{
    Status = fbOk;
    slots_ = {};
    QFile file(FileNameFor(serialText));
    // A missing file gives fbNoFile; a file that exists but cannot be opened gives fbShortFile, as
    // a short one does.
    if (!file.exists()) {
        Status = fbNoFile;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Status = fbShortFile;
        return;
    }
    const QByteArray image = file.read(FileBytes);
    if (image.size() != FileBytes) {
        Status = fbShortFile;
        return;
    }
    Decode(image);
}

void TFlashBackup::Decode(QByteArray image)
{
    Status = fbOk;
    slots_ = {};
    if (image.size() != FileBytes) {
        Status = fbShortFile;
        return;
    }
    const quint16 scrambled = qFromLittleEndian<quint16>(image.constData() + ScrambleFlagOffset);
    if (scrambled != 0)
        Descramble(image, static_cast<quint8>(image[SaltOffset]), static_cast<quint8>(image[SaltOffset + 1]));
    TByteReader reader(image);
    for (TFlashSlot &slot : slots_) {
        TByteReader slotReader(reader.Take(SlotBytes));
        slot = DecodeSlot(slotReader);
    }
    // The sum is taken over the descrambled image, and a mismatch drops every slot.
    if (reader.WordLe() != ImageChecksum(image)) {
        Status = fbChecksum;
        slots_ = {};
    }
}

TFlashSlot TFlashBackup::GetSlot(int number)
{
    if (number < 1 || number > SlotCount) {
        Status = fbBadSlot;
        return {};
    }
    const TFlashSlot &slot = slots_[static_cast<size_t>(number - 1)];
    if (slot.Used == 0) {
        Status = fbSlotEmpty;
        return {};
    }
    Status = fbOk;
    return slot;
}

QDateTime TFlashBackup::TimeStampToDateTime(double days)
{
    // Dates from the year 100 to 9999.
    constexpr double FirstDay = -657434.0;
    constexpr double LastDay = 2958466.0;
    if (!std::isfinite(days) || days < FirstDay || days >= LastDay)
        return {};
    // The whole days count from the epoch, the fraction is the time of day
    // also before it.
    const qint64 ms = std::llround(std::fabs(days - std::trunc(days)) * 86400000.0);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(days)));
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

QByteArray ScrambleFlashImage(QByteArray image)
{
    auto *b = reinterpret_cast<quint8 *>(image.data());
    // The salt bytes lie past the scrambled range, so Decode reads them back unchanged.
    const quint8 salt0 = b[SaltOffset];
    const quint8 salt1 = b[SaltOffset + 1];
    const quint8 key = KeyXor();
    for (int j = 0; j < ScrambledBytes; ++j) {
        const quint8 v = RotateLeft(b[j] ^ key, j % 8);
        b[j] = v ^ (j % 2 == 0 ? salt0 : salt1) ^ static_cast<quint8>(j % 256);
    }
    for (int i = 0; i < ScrambledBytes; ++i)
        std::swap(b[PermutationPartner(i)], b[i]);
    return image;
}
