#pragma once

#include "backup/uBackupBlocks.h"

// The eight setup records of an Ethernet sensor's XPort module, each in a
// 128-byte slot: 126 record bytes and two zero bytes. The block is only
// stored and restored as a whole record image; it has no device operations
// of its own.
class TXPortFlashBlock : public TBackupBlock {
public:
    static constexpr int RecordCount = 8;
    static constexpr int SlotBytes = 128;
    static constexpr int RecordBytes = 126;
    static constexpr int DataBytes = RecordCount * SlotBytes;

    TXPortFlashBlock();
    QString Description() const override;
    // The EMAIL1 field (data bytes 597-637) must end in a zero byte, or it
    // runs into the next field: cut to 40 characters, false and a message.
    bool CheckData(QString &message) override;

    bool IncludeRecord1 = false;
};
