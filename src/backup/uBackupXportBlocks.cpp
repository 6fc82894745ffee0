/*
 * Gives the XPort flash block its version, type and zeroed data, and makes sure the EMAIL1 field
 * at data bytes 597-637 ends in a zero byte.
 */
#include "backup/uBackupXportBlocks.h"

namespace {

constexpr int Email1First = 597;
constexpr int Email1Last = 637;

} // namespace

TXPortFlashBlock::TXPortFlashBlock()
{
    SetVersion(1);
    SetBlockType(BlockType::XPortFlash);
    SetData(QByteArray(DataBytes, '\0'));
}

QString TXPortFlashBlock::Description() const { return QStringLiteral("XPort Flash"); }

bool TXPortFlashBlock::CheckData(QString &message)
{
    message.clear();
    QByteArray data = GetData();
    if (data.size() <= Email1Last)
        return true;
    for (int i = Email1First; i <= Email1Last; ++i)
        if (data[i] == '\0')
            return true;
    // Zeroing byte 637 leaves at most 40 characters, in bytes 597-636.
    data[Email1Last] = '\0';
    SetData(data);
    message = QStringLiteral("EMAIL1 byl oříznut na 40 znaků, aby nepřetékal do další oblasti.");
    return false;
}
