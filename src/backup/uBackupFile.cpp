/*
 * Reads and writes backup files made of header-and-data blocks. Loading walks the file with a
 * bounds-checked cursor, checks each header's marker bytes and lets CreateBlock pick a block class
 * from type, version and data size. Saving writes all blocks into a hidden temporary file beside
 * the target, syncs it, and renames it onto the final name only when that name is still free, then
 * syncs the folder. SaveAuto repeats MakeFileName and Commit so a name taken by another writer in
 * between moves it to the next free suffix.
 */
#include "backup/uBackupFile.h"

#include "backup/uBackupMSPBlocks.h"
#include "backup/uBackupXportBlocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString ExistsText(const QString &fileName) { return QStringLiteral("Soubor \"%1\" již existuje.").arg(fileName); }

// Reads a backup file within its bounds: every request is checked against
// the bytes left before anything is allocated for it.
class TFileCursor {
public:
    explicit TFileCursor(QFile &file) : file_(file) {}

    qint64 Remaining() const { return file_.size() - file_.pos(); }
    // count bytes, or a short read error when fewer are left.
    QByteArray Take(qint64 count)
    {
        // Checked before reading, so a corrupt length field of up to 4 GiB never makes QFile
        // allocate more than the file holds.
        if (count > Remaining())
            throw EBackupFile(QStringLiteral("Čtení nedokončeno !"));
        QByteArray bytes = file_.read(count);
        // A short read despite the size check, such as a file shrinking meanwhile, gives the same
        // error.
        if (bytes.size() != count)
            throw EBackupFile(QStringLiteral("Čtení nedokončeno !"));
        return bytes;
    }

private:
    QFile &file_;
};

// Moves from onto to only when to does not exist; false when it does.
// Raises EInOutError on any other failure.
bool RenameNoReplace(const QString &from, const QString &to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    // With RENAME_NOREPLACE the existence check and the move are one atomic step.
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // EINVAL or ENOSYS means the kernel or file system lacks the flag, so control falls through to
    // the link path; any other errno is a real failure.
    if (errno != EINVAL && errno != ENOSYS)
        throw EInOutError(QString::fromLocal8Bit(strerror(errno)));
#endif
    // A file system without the flag: a hard link fails just as well when
    // the name is taken.
    if (::link(src.constData(), dst.constData()) != 0) {
        if (errno == EEXIST)
            return false;
        throw EInOutError(QString::fromLocal8Bit(strerror(errno)));
    }
    ::unlink(src.constData());
    return true;
}

// The new name in the folder survives a power loss.
void SyncFolder(const QString &folder)
{
    // O_DIRECTORY makes open fail on anything but a folder; a folder that cannot be opened is
    // skipped, the file itself having been synced already.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::unique_ptr<TBackupBlock> NewBlockOf(quint16 blockType, quint8 version, qsizetype dataSize)
{
    // A note block of version 0 or 1 is a TBackupUsrNoteBlock; each other typed class requires
    // version 1.
    if (blockType == BlockType::UserNote && version <= 1)
        return std::make_unique<TBackupUsrNoteBlock>();
    if (version != 1)
        return std::make_unique<TBackupBlock>();
    switch (blockType) {
    case BlockType::MspRam:
        // A size mismatch breaks out to the generic block, so a 255-byte flash block keeps its
        // bytes as they are instead of being split into segments.
        if (dataSize == SegmentImageBytes)
            return std::make_unique<TMSPRamBlock>();
        break;
    case BlockType::MspFlash:
        if (dataSize == TMSPFlashBlock::DataBytes)
            return std::make_unique<TMSPFlashBlock>();
        break;
    case BlockType::MspEeprom:
        if (dataSize == TMSPEEPROMBlock::DataBytes)
            return std::make_unique<TMSPEEPROMBlock>();
        break;
    case BlockType::XPortFlash:
        if (dataSize == TXPortFlashBlock::DataBytes)
            return std::make_unique<TXPortFlashBlock>();
        break;
    default: break;
    }
    return std::make_unique<TBackupBlock>();
}

} // namespace

EBackupFile::EBackupFile(const QString &text) : Exception(QStringLiteral("Komunikace se zálohovacím soborem: ") + text)
{
}

std::unique_ptr<TBackupBlock> CreateBlock(const QByteArray &header, const QByteArray &data, quint16 blockType,
                                          quint8 version)
{
    // The class is chosen first and the raw header assigned afterwards, so the file's version and
    // device type override what the constructor set; SetData then rewrites the length, which
    // equals the size just read.
    std::unique_ptr<TBackupBlock> block = NewBlockOf(blockType, version, data.size());
    block->AssignHeader(header);
    block->SetData(data);
    return block;
}

void TBackupFile::SetFolder(const QString &path)
{
    folder_ = path;
    // "/data/FlashBackup" becomes "/data/FlashBackup/", which MakeFileName joins directly to the
    // stem.
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('/');
}

void TBackupFile::LoadFromFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        throw EBackupFile(QStringLiteral("Soubor \"%1\"neexistuje.").arg(fileName));
    // Cleared only after the existence check, so a missing file leaves the old blocks in place.
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(file.errorString());
    TFileCursor cursor(file);
    // One generic block reused to decode each header; its own data is never used.
    TBackupBlock parser;
    // A tail of 1 to 15 bytes ends the loop without an error.
    while (cursor.Remaining() >= BlockHeaderSize) {
        const QByteArray header = cursor.Take(BlockHeaderSize);
        parser.AssignHeader(header);
        if (parser.IsHeaderBad())
            throw EBackupFile(QStringLiteral("Data v souboru jsou porušena !"));
        // Take compares the declared length with the bytes left before reading any of them.
        const QByteArray data = cursor.Take(parser.HeaderLength());
        Add(CreateBlock(header, data, parser.BlockType(), parser.Version()));
    }
}

void TBackupFile::SaveToFile(const QString &fileName) const
{
    if (!Commit(fileName))
        throw EBackupFile(ExistsText(fileName));
}

bool TBackupFile::Commit(const QString &fileName) const
{
    if (FBlocks.empty())
        throw EBackupFile(QStringLiteral("Není co ukládat - pole FBlocks je prázdné."));
    // A cheap early false; the no-replace rename still catches a name taken after this check.
    if (QFileInfo::exists(fileName))
        return false;
    const QFileInfo target(fileName);
    // Created in the target's folder so the rename stays on one file system; the leading dot hides
    // it and QTemporaryFile fills XXXXXX with a unique suffix, so folder/x.msz is written as
    // folder/.x.msz.AbC123.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        throw EInOutError(temp.errorString());
    for (const std::unique_ptr<TBackupBlock> &block : FBlocks)
        if (temp.write(block->RawBytes()) != block->RawSize())
            throw EBackupFile(QStringLiteral("Zápis nedokončen !"));
    // fsync after flush puts the data on disk before the final name appears, so a power loss
    // cannot leave that name with missing content.
    if (!temp.flush() || ::fsync(temp.handle()) != 0)
        throw EBackupFile(QStringLiteral("Zápis nedokončen !"));
    // On false the temporary file is still removed when temp goes out of scope.
    if (!RenameNoReplace(temp.fileName(), target.absoluteFilePath()))
        return false;
    // After the rename the temporary name no longer exists; auto-remove is switched off so the
    // destructor leaves the renamed file alone.
    temp.setAutoRemove(false);
    SyncFolder(target.absolutePath());
    return true;
}

QString TBackupFile::MakeFileName(const QString &serialText, const QDate &today) const
{
    const QString stem = QStringLiteral("%1_%2_%3_%4_")
                             .arg(serialText)
                             .arg(today.year(), 4, 10, QLatin1Char('0'))
                             .arg(today.month(), 2, 10, QLatin1Char('0'))
                             .arg(today.day(), 2, 10, QLatin1Char('0'));
    // Suffixes 00 to 99; for serial 1a2b3c4d on a day whose _00 and _01 files exist, this yields
    // 1a2b3c4d_yyyy_mm_dd_02.msz.
    for (int suffix = 0; suffix < MaxFilesPerDay; ++suffix) {
        const QString name = folder_ + stem + QStringLiteral("%1.").arg(suffix, 2, 10, QLatin1Char('0')) + Extension();
        if (!QFileInfo::exists(name))
            return name;
    }
    throw EBackupFile(QStringLiteral("V adresaři je již 99 souboru pro SN:") + serialText);
}

QString TBackupFile::SaveAuto(const QString &serialText, const QDate &today) const
{
    // Loops until Commit succeeds; MakeFileName throws once all 100 names are taken, which ends
    // the loop.
    for (;;) {
        const QString name = MakeFileName(serialText, today);
        if (Commit(name))
            return name;
    }
}
