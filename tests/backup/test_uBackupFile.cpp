/*
 * Tests the backup file format and its file handling. The tests check the exact bytes saved for
 * written blocks, and loading of known, unknown, broken and oversized blocks. They cover choosing
 * a block class by type, version and size, automatic names per serial number and day, refusal to
 * overwrite, and cleanup after a failed write. They also check trimming of the note and the XPort
 * e-mail. Raw files are built by hand with Header and RawBlock so single bytes can be checked, and
 * each test uses its own temporary folder.
 */
#include "backup/uBackupFile.h"
#include "backup/uBackupMSPBlocks.h"
#include "backup/uBackupXportBlocks.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Every error text of the backup file begins with this prefix.
const QString Prefix = QStringLiteral("Komunikace se zálohovacím soborem: ");
// A fixed day keeps the expected file names the same on every run.
const QDate Today(2024, 3, 7);

QByteArray Header(quint8 version, quint16 deviceType, quint16 blockType, quint32 length)
{
    // The layout written here: byte 0 is zero and byte 1 the 0xFF marker. Byte 2 is the version,
    // bytes 3-4 the device type and bytes 5-6 the block type, high byte first. Bytes 7-10 are the
    // data length, high byte first, and the rest stay zero.
    QByteArray h(BlockHeaderSize, '\0');
    h[1] = char(0xFF);
    h[2] = char(version);
    h[3] = char(deviceType >> 8);
    h[4] = char(deviceType);
    h[5] = char(blockType >> 8);
    h[6] = char(blockType);
    h[7] = char(length >> 24);
    h[8] = char(length >> 16);
    h[9] = char(length >> 8);
    h[10] = char(length);
    return h;
}

QByteArray RawBlock(quint8 version, quint16 blockType, const QByteArray &data, quint16 deviceType = 0x0042)
{
    // A whole block is the header with the data length filled in, then the data.
    return Header(version, deviceType, blockType, quint32(data.size())) + data;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    // Bytes depend on position and seed, so a shifted or mixed-up copy fails the comparison. Seed
    // 3 gives 03, 0a, 11.
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

// This returns an empty string when loading succeeds, otherwise the Exception's message.
QString LoadError(const QString &path)
{
    try {
        TBackupFile file;
        file.LoadFromFile(path);
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes and never shrinks, so the difference of two readings is
    // the growth of the peak.
    return usage.ru_maxrss;
}

} // namespace

class TestBackupFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savedFileLayout();
    void unknownBlockKeptByteForByte();
    void blockClassesByTypeVersionAndSize_data();
    void blockClassesByTypeVersionAndSize();
    void loadErrors_data();
    void loadErrors();
    void hugeLengthFieldAllocatesNothing();
    void noteKeepsFortyFiveCharacters();
    void automaticNames();
    void hundredFilesADayRefused();
    void saveNeverOverwrites();
    void failedWriteLeavesNoFinalName();
    void xportEmailCutToFortyCharacters();
};

void TestBackupFile::savedFileLayout()
{
    QTemporaryDir dir;
    TBackupFile file;
    file.SetFolder(dir.path());
    auto note = std::make_unique<TBackupUsrNoteBlock>();
    note->SetVersion(1);
    note->SetDeviceType(0x0123);
    note->SetNote(QStringLiteral("abc"));
    auto flash = std::make_unique<TMSPFlashBlock>();
    flash->SetDeviceType(0x0123);
    const QByteArray images = Pattern(TMSPFlashBlock::DataBytes, 3);
    flash->SetData(images);
    file.Add(std::move(note));
    file.Add(std::move(flash));
    // In an empty folder the first free suffix is 00.
    const QString path = file.SaveAuto(QStringLiteral("0a1b2c3d"), Today);
    QCOMPARE(path, dir.path() + QStringLiteral("/0a1b2c3d_2024_03_07_00.msz"));

    // There are two sixteen-byte headers. The note's header has version 1, device 0x0123, type
    // 0xF000 and length 3; the flash block's has version 1, type 2 and length 0x100 = 256.
    const QByteArray expected = QByteArray::fromHex("00ff010123f000000000030000000000") + "abc" +
                                QByteArray::fromHex("00ff0101230002000001000000000000") + images;
    QCOMPARE(ReadFile(path).toHex(), expected.toHex());
    // Nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"0a1b2c3d_2024_03_07_00.msz"});

    // Images go in as words in register order, low byte first.
    TSegmentImage image{};
    // Word 0 becomes the first two bytes and word 63 the last two, each low byte first. Converting
    // back gives the same image.
    image[0] = 0x1234;
    image[63] = 0xABCD;
    const QByteArray bytes = SegmentImageBytesOf(image);
    QCOMPARE(bytes.left(2).toHex(), QByteArray("3412"));
    QCOMPARE(bytes.right(2).toHex(), QByteArray("cdab"));
    QCOMPARE(SegmentImageFrom(bytes), image);
}

void TestBackupFile::unknownBlockKeptByteForByte()
{
    QTemporaryDir dir;
    // Type 5 is no known block, so it loads as a generic block of 37 data bytes.
    const QByteArray unknown = Header(1, 0x0042, 5, 37) + Pattern(37, 1);
    // A header with odd reserved bytes stays as it was read.
    QByteArray odd = unknown;
    // Byte 12 lies in the header's tail, which Header leaves zero.
    odd[12] = char(0x5A);
    const QByteArray blocks =
        RawBlock(1, BlockType::UserNote, "note") + odd + RawBlock(1, BlockType::MspFlash, Pattern(256, 9));
    const QString source = dir.filePath("source.msz");
    // The seven trailing 0xEE bytes are fewer than a header and are dropped on load, so the copy
    // holds only the three blocks.
    WriteFile(source, blocks + QByteArray(7, char(0xEE)));

    TBackupFile file;
    file.LoadFromFile(source);
    QCOMPARE(file.Count(), 3);
    QCOMPARE(file.Blocks(1).Description(), QStringLiteral("Obecný blok pro zálohování"));
    QCOMPARE(file.Blocks(1).RawBytes(), odd);
    QVERIFY(dynamic_cast<TMSPFlashBlock *>(&file.Blocks(2)) != nullptr);

    const QString copy = dir.filePath("copy.msz");
    file.SaveToFile(copy);
    QCOMPARE(ReadFile(copy), blocks);
}

void TestBackupFile::blockClassesByTypeVersionAndSize_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("description");
    const QString generic = QStringLiteral("Obecný blok pro zálohování");
    const QString note = QStringLiteral("Pomocný blok pro uživatelem zadanou poznámku (max. délka = 45znaků).");
    // Each row gives version, block type, data size and the description the created block must
    // report. A known class needs its version and exact size.
    QTest::newRow("RAM") << 1 << 1 << 128 << "MSP RAM";
    QTest::newRow("flash") << 1 << 2 << 256 << "MSP Flash";
    QTest::newRow("EEPROM") << 1 << 3 << 256 << "MSP EEPROM";
    QTest::newRow("XPort") << 1 << 16 << 1024 << "XPort Flash";
    QTest::newRow("note v1") << 1 << 0xF000 << 10 << note;
    QTest::newRow("note v0") << 0 << 0xF000 << 10 << note;
    // The note is recognised at versions 0 and 1 only, and the flash block at version 1 only.
    QTest::newRow("note v2") << 2 << 0xF000 << 10 << generic;
    QTest::newRow("flash v0") << 0 << 2 << 256 << generic;
    QTest::newRow("type 5") << 1 << 5 << 12 << generic;
    // A memory block of another size is never read as one.
    QTest::newRow("short flash") << 1 << 2 << 200 << generic;
    QTest::newRow("long flash") << 1 << 2 << 300 << generic;
    QTest::newRow("short XPort") << 1 << 16 << 1000 << generic;
    QTest::newRow("short RAM") << 1 << 1 << 64 << generic;
}

void TestBackupFile::blockClassesByTypeVersionAndSize()
{
    QFETCH(int, version);
    QFETCH(int, blockType);
    QFETCH(int, size);
    QFETCH(QString, description);
    const QByteArray data = Pattern(size, 5);
    const QByteArray header = Header(quint8(version), 0x0042, quint16(blockType), quint32(size));
    const std::unique_ptr<TBackupBlock> block = CreateBlock(header, data, quint16(blockType), quint8(version));
    QCOMPARE(block->Description(), description);
    // Whatever class is chosen, the block keeps header and data byte for byte.
    QCOMPARE(block->RawBytes(), header + data);
}

void TestBackupFile::loadErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("blocksLeft");
    // A one-byte note block is the good block placed before each fault.
    const QByteArray good = RawBlock(1, BlockType::UserNote, "x");
    QByteArray badMarker = good;
    badMarker[1] = char(0xFE);
    QTest::newRow("bad marker after a good block")
        << good + badMarker << Prefix + QStringLiteral("Data v souboru jsou porušena !") << 1;
    QTest::newRow("length one past the end")
        << good + Header(1, 1, 5, 11) + QByteArray(10, 'a') << Prefix + QStringLiteral("Čtení nedokončeno !") << 1;
    // An empty file loads with no error and no blocks.
    QTest::newRow("empty file") << QByteArray() << QString() << 0;
    // Fifteen bytes are too few for another header and are ignored without error.
    QTest::newRow("fifteen stray bytes") << good + QByteArray(15, char(0xFF)) << QString() << 1;
}

void TestBackupFile::loadErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, blocksLeft);
    QTemporaryDir dir;
    const QString path = dir.filePath("f.msz");
    WriteFile(path, bytes);
    TBackupFile file;
    QString raised;
    try {
        file.LoadFromFile(path);
    } catch (const EBackupFile &e) {
        raised = e.Message();
    }
    QCOMPARE(raised, error);
    QCOMPARE(file.Count(), blocksLeft);

    const QString missing = dir.filePath("missing.msz");
    // A missing file's message carries its full path in quotes.
    QCOMPARE(LoadError(missing), Prefix + QStringLiteral("Soubor \"%1\"neexistuje.").arg(missing));
}

void TestBackupFile::hugeLengthFieldAllocatesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.msz");
    // The length field claims almost 4 GiB, while only 64 bytes follow.
    WriteFile(path, Header(1, 1, BlockType::MspFlash, 0xFFFFFFF0u) + QByteArray(64, 'a'));
    const long before = PeakRssKb();
    QCOMPARE(LoadError(path), Prefix + QStringLiteral("Čtení nedokončeno !"));
    // The peak resident size may grow by less than 16 MiB, so the loader has to see the file is
    // too short before allocating for the claimed length.
    QVERIFY2(PeakRssKb() - before < 16 * 1024, "reading a huge length field allocated memory");
}

void TestBackupFile::noteKeepsFortyFiveCharacters()
{
    TBackupUsrNoteBlock note;
    // A new note block has version 0, which also loads as a note.
    QCOMPARE(note.Version(), quint8(0));
    // Sixty characters are cut to the first 45, and the header length follows the kept text.
    note.SetNote(QString(60, QLatin1Char('n')));
    QCOMPARE(note.Note(), QString(45, QLatin1Char('n')));
    QCOMPARE(note.HeaderLength(), 45u);
    QCOMPARE(note.DataSize(), 45);
}

void TestBackupFile::automaticNames()
{
    QTemporaryDir dir;
    TBackupFile file;
    file.SetFolder(dir.path());
    const QString stem = dir.path() + QStringLiteral("/0000abcd_2024_03_07_");
    // 01 taken, 00 free: the first free suffix wins.
    WriteFile(stem + "01.msz", "x");
    QCOMPARE(file.MakeFileName("0000abcd", Today), stem + "00.msz");
    for (int i = 0; i < 5; ++i)
        WriteFile(stem + QStringLiteral("%1.msz").arg(i, 2, 10, QLatin1Char('0')), "x");
    // With 00 to 04 taken, 05 is next.
    QCOMPARE(file.MakeFileName("0000abcd", Today), stem + "05.msz");
    // Another serial number and another day are counted apart; a longer
    // serial text is kept whole.
    QCOMPARE(file.MakeFileName("123456789", Today), dir.path() + "/123456789_2024_03_07_00.msz");
    QCOMPARE(file.MakeFileName("0000abcd", QDate(2024, 12, 31)), dir.path() + "/0000abcd_2024_12_31_00.msz");
}

void TestBackupFile::hundredFilesADayRefused()
{
    QTemporaryDir dir;
    TBackupFile file;
    file.SetFolder(dir.path());
    file.Add(std::make_unique<TBackupUsrNoteBlock>());
    // Suffixes 00 to 99 fill every two-digit name for the day.
    for (int i = 0; i < 100; ++i)
        WriteFile(dir.path() + QStringLiteral("/00012345_2024_03_07_%1.msz").arg(i, 2, 10, QLatin1Char('0')), "x");
    QString raised;
    try {
        file.SaveAuto("00012345", Today);
    } catch (const EBackupFile &e) {
        raised = e.Message();
    }
    // The refusal is raised as EBackupFile, with the serial number in its text.
    QCOMPARE(raised, Prefix + QStringLiteral("V adresaři je již 99 souboru pro SN:00012345"));
}

void TestBackupFile::saveNeverOverwrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("taken.msz");
    WriteFile(path, "old");
    TBackupFile file;
    QString raised;
    try {
        // With no blocks, saving fails before any file is written.
        file.SaveToFile(dir.filePath("new.msz"));
    } catch (const EBackupFile &e) {
        raised = e.Message();
    }
    QCOMPARE(raised, Prefix + QStringLiteral("Není co ukládat - pole FBlocks je prázdné."));
    file.Add(std::make_unique<TBackupUsrNoteBlock>());
    try {
        // Saving onto an existing name raises an error, and the old content stays.
        file.SaveToFile(path);
    } catch (const EBackupFile &e) {
        raised = e.Message();
    }
    QCOMPARE(raised, Prefix + QStringLiteral("Soubor \"%1\" již existuje.").arg(path));
    QCOMPARE(ReadFile(path), QByteArray("old"));
}

void TestBackupFile::failedWriteLeavesNoFinalName()
{
    QTemporaryDir dir;
    TBackupFile file;
    file.SetFolder(dir.path());
    auto flash = std::make_unique<TMSPFlashBlock>();
    file.Add(std::make_unique<TBackupUsrNoteBlock>());
    file.Add(std::move(flash));
    // The file system refuses to grow a file past 100 bytes: the write
    // fails in the middle of the flash block.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored above, so the write past the limit fails with an error instead of ending
    // the test process. The old limit is kept here for restoring.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString raised;
    try {
        file.SaveAuto("00012345", Today);
    } catch (const EBackupFile &e) {
        raised = e.Message();
    }
    // The limit is restored before any comparison, so a failing check cannot leave it in force.
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(raised, Prefix + QStringLiteral("Zápis nedokončen !"));
    // Neither the final name nor any hidden leftover remains in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The same blocks save whole afterwards.
    const QString path = file.SaveAuto("00012345", Today);
    // The default note block has no text, so the file is two headers plus the 256 bytes of flash
    // data.
    QCOMPARE(ReadFile(path).size(), 2 * BlockHeaderSize + TMSPFlashBlock::DataBytes);
}

void TestBackupFile::xportEmailCutToFortyCharacters()
{
    TXPortFlashBlock block;
    QString message;
    QVERIFY(block.CheckData(message));
    QByteArray data = block.GetData();
    // Bytes 597 to 637 are 41 characters, one more than the 40 the field may hold.
    for (int i = 597; i <= 637; ++i)
        data[i] = 'e';
    block.SetData(data);
    QVERIFY(!block.CheckData(message));
    QCOMPARE(message, QStringLiteral("EMAIL1 byl oříznut na 40 znaků, aby nepřetékal do další oblasti."));
    // Byte 637 is zeroed and byte 636 kept, so the e-mail ends after 40 characters, and a second
    // check then passes.
    QCOMPARE(block.GetData().at(637), '\0');
    QCOMPARE(block.GetData().at(636), 'e');
    QVERIFY(block.CheckData(message));
}

PELINOR_TEST_MAIN(TestBackupFile)
#include "test_uBackupFile.moc"
