/*
 * Keeps each block as one byte buffer whose first 16 bytes are the header, so header fields are
 * read and written in place and RawBytes is exactly what gets saved. SetData rewrites the length
 * field whenever the data changes, and the note block stores its text as Latin-1 bytes.
 */
#include "backup/uBackupBlocks.h"

#include <QtEndian>

TBackupBlock::TBackupBlock() : data_(BlockHeaderSize, '\0')
{
    // Byte 0 is already zero from the fill; setting byte 1 to 0xFF makes a fresh block pass
    // IsHeaderBad.
    data_[1] = static_cast<char>(0xFF);
    SetVersion(0);
    SetBlockType(BlockType::Generic);
}

QString TBackupBlock::Description() const { return QStringLiteral("Obecný blok pro zálohování"); }

bool TBackupBlock::CheckData(QString &message)
{
    message.clear();
    return true;
}

void TBackupBlock::SetData(const QByteArray &data)
{
    data_.truncate(BlockHeaderSize);
    data_.append(data);
    // The length at bytes 7-10 counts the data only; a 256-byte data area writes 00 00 01 00.
    qToBigEndian(static_cast<quint32>(data.size()), data_.data() + 7);
}

quint32 TBackupBlock::HeaderLength() const { return qFromBigEndian<quint32>(data_.constData() + 7); }

void TBackupBlock::AssignHeader(const QByteArray &header)
{
    Q_ASSERT(header.size() == BlockHeaderSize);
    data_.replace(0, BlockHeaderSize, header.left(BlockHeaderSize));
}

quint16 TBackupBlock::Word(int offset) const { return qFromBigEndian<quint16>(data_.constData() + offset); }

void TBackupBlock::SetWord(int offset, quint16 value) { qToBigEndian(value, data_.data() + offset); }

TBackupUsrNoteBlock::TBackupUsrNoteBlock() { SetBlockType(BlockType::UserNote); }

QString TBackupUsrNoteBlock::Description() const
{
    return QStringLiteral("Pomocný blok pro uživatelem zadanou poznámku (max. délka = 45znaků).");
}

QString TBackupUsrNoteBlock::Note() const { return QString::fromLatin1(GetData()); }

void TBackupUsrNoteBlock::SetNote(const QString &note) { SetData(note.left(NoteMaxChars).toLatin1()); }
