/*
 * Checks the reading of backups without a sensor. It covers TFlashBackup decoding of flash images
 * built by the support code, with its slot and fault statuses, and TSensBackup listing, loading
 * and creating backup files in a temporary folder. Flash images and hand-built block files get
 * chosen modification times, so the listing order can be checked across both sources. Each
 * TFlashBackup call sets Status, which is read right after the call it reports on.
 */
#include "backup/uBackupFile.h"
#include "backup/uSensBak.h"
#include "backup/uTFlashBackup.h"
#include "support/FlashImages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <sys/stat.h>

namespace {

// The serial as backup file names carry it, with lowercase hexadecimal letters; the last test
// changes its final letter to get another sensor.
const QString Serial = QStringLiteral("0a1b2c3d");

using FlashImages::Image;
using TImageSlot = FlashImages::TSlot;

QByteArray FlashImage(const QList<TImageSlot> &used, bool scrambled, int noteLength = -1)
{
    return FlashImages::Build(used, scrambled, noteLength);
}

// Flushing before setting the time writes the bytes first, so closing the file later does not move
// the modification time the listing sorts by. An invalid time keeps the time of the write.
void WriteFile(const QString &path, const QByteArray &bytes, const QDateTime &time = {})
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    QVERIFY(f.flush());
    if (time.isValid())
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

// Builds a block file holding a note and, when withFlash is set, a second block header followed by
// 256 bytes. The header literal is cut to BlockHeaderSize, and byte 10 gets the note length.
QByteArray NoteFile(const QByteArray &note, bool withFlash)
{
    QByteArray bytes = QByteArray::fromHex("00ff010042f00000000000000000000000");
    bytes.truncate(BlockHeaderSize);
    bytes[10] = char(note.size());
    bytes += note;
    if (withFlash) {
        QByteArray h = QByteArray::fromHex("00ff0100420002000001000000000000");
        bytes += h + QByteArray(256, 'f');
    }
    return bytes;
}

} // namespace

class TestSensBak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flashImageDecodes_data();
    void flashImageDecodes();
    void flashImageFaults();
    void listNewestFirstSkippingCorruptFiles();
    void loadBackupTakesTheListedSource();
    void backupFilesAreNamedByTheDisplayedSerial();
};

void TestSensBak::flashImageDecodes_data()
{
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("scrambled") << true;
    QTest::newRow("plain") << false;
}

void TestSensBak::flashImageDecodes()
{
    QFETCH(bool, scrambled);
    const QDateTime when(QDate(2019, 5, 17), QTime(13, 45, 30));
    TFlashBackup reader;
    reader.Decode(FlashImage({{3, when, "calibrated"}, {100, when.addDays(1), "last"}}, scrambled));
    QCOMPARE(reader.Status, int(TFlashBackup::fbOk));
    const TFlashSlot slot = reader.GetSlot(3);
    QCOMPARE(reader.Status, int(TFlashBackup::fbOk));
    QCOMPARE(slot.Used, quint16(0xFFFF));
    QCOMPARE(slot.Note, QStringLiteral("calibrated"));
    QCOMPARE(slot.Image1, Image(3));
    // The builder's second image for slot n equals Image(n + 500), so slot 3 pairs Image(3) with
    // Image(503).
    QCOMPARE(slot.Image2, Image(503));
    QCOMPARE(TFlashBackup::TimeStampToDateTime(slot.TimeStamp), when);
    QCOMPARE(reader.GetSlot(100).Note, QStringLiteral("last"));
    reader.GetSlot(4);
    QCOMPARE(reader.Status, int(TFlashBackup::fbSlotEmpty));
    reader.GetSlot(0);
    // Slots run from 1 to 100: 0 and 101 report fbBadSlot, while an unused slot in that range
    // reports fbSlotEmpty.
    QCOMPARE(reader.Status, int(TFlashBackup::fbBadSlot));
    reader.GetSlot(101);
    QCOMPARE(reader.Status, int(TFlashBackup::fbBadSlot));
}

void TestSensBak::flashImageFaults()
{
    const QDateTime when(QDate(2019, 5, 17), QTime(13, 45, 30));
    TFlashBackup reader;
    // One flipped byte: the checksum tells, and no slot is handed out.
    QByteArray image = FlashImage({{1, when, "a"}, {2, when, "b"}}, true);
    image[1234] = char(image[1234] ^ 0x10);
    reader.Decode(image);
    QCOMPARE(reader.Status, int(TFlashBackup::fbChecksum));
    reader.GetSlot(1);
    // After a checksum failure every slot reads as empty, even slot 1, which the image filled.
    QCOMPARE(reader.Status, int(TFlashBackup::fbSlotEmpty));

    // A note length past 45 is cut to 45.
    reader.Decode(FlashImage({{1, when, QByteArray(45, 'n')}}, true, 200));
    QCOMPARE(reader.GetSlot(1).Note, QString(45, QLatin1Char('n')));

    // A time stamp no date has makes the slot an empty one.
    QByteArray bad = FlashImage({{1, when, "x"}, {2, when, "y"}}, false);
    qToLittleEndian(std::nan(""), reinterpret_cast<uchar *>(bad.data()) + 258);
    qToLittleEndian(1e300, reinterpret_cast<uchar *>(bad.data()) + 312 + 258);
    // Recomputing the checksum after the edits keeps Decode at fbOk, so the empty slots come from
    // the bad time stamps alone.
    FlashImages::RefreshChecksum(bad);
    reader.Decode(bad);
    QCOMPARE(reader.Status, int(TFlashBackup::fbOk));
    reader.GetSlot(1);
    QCOMPARE(reader.Status, int(TFlashBackup::fbSlotEmpty));
    reader.GetSlot(2);
    QCOMPARE(reader.Status, int(TFlashBackup::fbSlotEmpty));

    // Missing and short files.
    QTemporaryDir dir;
    reader.SetFolder(dir.path());
    reader.LoadFromFile(Serial);
    QCOMPARE(reader.Status, int(TFlashBackup::fbNoFile));
    WriteFile(reader.FileNameFor(Serial), QByteArray(TFlashBackup::FileBytes - 1, '\0'));
    reader.LoadFromFile(Serial);
    QCOMPARE(reader.Status, int(TFlashBackup::fbShortFile));
}

void TestSensBak::listNewestFirstSkippingCorruptFiles()
{
    QTemporaryDir dir;
    const QDateTime base(QDate(2024, 3, 7), QTime(10, 0, 0));
    // Five snapshots and three block files, interleaved in time.
    QList<TImageSlot> slots;
    for (int i = 0; i < 5; ++i)
        slots.append({i + 1, base.addSecs(i * 600), QByteArray("slot ") + QByteArray::number(i + 1)});
    WriteFile(dir.filePath(Serial + ".fbb"), FlashImage(slots, true));
    WriteFile(dir.filePath(Serial + "_2024_03_07_00.msz"), NoteFile("file A", true), base.addSecs(300));
    WriteFile(dir.filePath(Serial + "_2024_03_07_01.msz"), NoteFile("file B", false), base.addSecs(900));
    WriteFile(dir.filePath(Serial + "_2024_03_07_02.msz"), NoteFile("file C", true), base.addSecs(3600));
    // A corrupt file, an empty one and another sensor's file.
    WriteFile(dir.filePath(Serial + "_2024_03_07_03.msz"), QByteArray::fromHex("0011223344556677889900aabbccddeeff"));
    WriteFile(dir.filePath(Serial + "_2024_03_07_04.msz"), QByteArray());
    WriteFile(dir.filePath("0a1b2c3e_2024_03_07_00.msz"), NoteFile("other", true), base);
    // A pipe under a backup's name must not block the listing.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(Serial + "_pipe.msz")).constData(), 0600), 0);

    TSensBackup backup;
    backup.SetFolder(dir.path());
    backup.SerialText = Serial;
    const QList<TNDListItem> items = backup.ListBackups();
    QStringList notes;
    for (const TNDListItem &item : items)
        notes.append(item.Note);
    // Newest first: file C at 11:00; slots 5, 4 and 3 at 10:40, 10:30 and 10:20; file B at 10:15;
    // slot 2 at 10:10; file A at 10:05; slot 1 at 10:00. File B, with a note and no flash block,
    // is still listed.
    QCOMPARE(notes, (QStringList{"file C", "slot 5", "slot 4", "slot 3", "file B", "slot 2", "file A", "slot 1"}));
    QCOMPARE(items.first().DateText, QStringLiteral("03/07/2024 11:00:00"));
    // FileDate packs the newest item's time into bit fields: year field 44 at bit 25, month 3 at
    // bit 21, day 7 at bit 16 and hour 11 at bit 11, with minutes and seconds zero.
    QCOMPARE(items.first().FileDate, (quint32(44) << 25) | (3u << 21) | (7u << 16) | (11u << 11));
    // Passing true swaps day and month in DateText.
    QCOMPARE(backup.ListBackups(true).first().DateText, QStringLiteral("07/03/2024 11:00:00"));
    // Only the corrupt file is reported. The empty file, the pipe and the other sensor's file are
    // left out without an entry in Skipped.
    QCOMPARE(backup.Skipped, QStringList{dir.filePath(Serial + "_2024_03_07_03.msz")});
}

void TestSensBak::loadBackupTakesTheListedSource()
{
    QTemporaryDir dir;
    const QDateTime base(QDate(2024, 3, 7), QTime(10, 0, 0));
    WriteFile(dir.filePath(Serial + ".fbb"), FlashImage({{7, base, "slot"}}, true));
    // A block file of the same two seconds is still told apart.
    WriteFile(dir.filePath(Serial + "_2024_03_07_00.msz"), NoteFile("note only", false), base);
    TSensBackup backup;
    backup.SetFolder(dir.path());
    backup.SerialText = Serial;
    const QList<TNDListItem> items = backup.ListBackups();
    QCOMPARE(items.size(), 2);
    for (const TNDListItem &item : items) {
        // LoadBackup picks the source by the item's Slot, so a flash slot and a block file with
        // the same time still load differently.
        const bool found = backup.LoadBackup(item);
        if (item.Slot == 7) {
            QVERIFY(found);
            QCOMPARE(*backup.Flash1, Image(7));
            QCOMPARE(*backup.Flash2, Image(507));
        } else {
            // Only a note: nothing to restore.
            QVERIFY(!found);
            QVERIFY(!backup.Flash1 && !backup.XPortImage);
        }
    }
}

void TestSensBak::backupFilesAreNamedByTheDisplayedSerial()
{
    QTemporaryDir dir;
    TSensBackup backup;
    backup.SetFolder(dir.path());
    backup.SerialText = Serial;
    backup.Flash1 = Image(1);
    backup.Flash2 = Image(2);
    QVERIFY(backup.CreateBackup(0x0042, QString(50, QLatin1Char('x'))));
    QVERIFY(QFileInfo(backup.LastFileName).fileName().startsWith(Serial + "_"));
    const QList<TNDListItem> items = backup.ListBackups();
    QCOMPARE(items.size(), 1);
    // The 50-character note comes back cut to 45 characters, the same limit the flash slots keep.
    QCOMPARE(items[0].Note, QString(45, QLatin1Char('x')));
    QVERIFY(backup.LoadBackup(items[0]));
    QCOMPARE(*backup.Flash1, Image(1));
    QCOMPARE(*backup.Flash2, Image(2));
    // A sensor whose serial differs only in its a-f digits has none.
    backup.SerialText = QStringLiteral("0a1b2c3e");
    QVERIFY(backup.ListBackups().isEmpty());
}

PELINOR_TEST_MAIN(TestSensBak)
#include "test_uSensBak.moc"
