#pragma once

#include "shell/uErrors.h"

#include <QByteArray>
#include <QString>

// A backup block: a typed, self-describing chunk of a backup file. The
// buffer holds the 16-byte header followed by the data, exactly as written
// to disk:
//   0 0x00, 1 0xFF, 2 version, 3-4 device type (big-endian),
//   5-6 block type (big-endian), 7-10 data length (big-endian), 11-15 zero.
using TBlockData = QByteArray;

constexpr int BlockHeaderSize = 16;

namespace BlockType {
constexpr quint16 Generic = 0;
constexpr quint16 MspRam = 1;
constexpr quint16 MspFlash = 2;
constexpr quint16 MspEeprom = 3;
constexpr quint16 XPortFlash = 0x0010;
constexpr quint16 UserNote = 0xF000;
} // namespace BlockType

// The device type field of a block made from an Ethernet sensor.
constexpr quint16 EthernetDeviceType = 0xFFFF;

// A block that refuses an operation (no prefix to its text).
PELINOR_EXCEPTION(EBackupBlocks, Exception);

// The generic block: opaque bytes, kept byte for byte. Every typed block
// derives from it.
class TBackupBlock {
public:
    TBackupBlock();
    virtual ~TBackupBlock() = default;
    TBackupBlock(const TBackupBlock &) = delete;
    TBackupBlock &operator=(const TBackupBlock &) = delete;

    virtual QString Description() const;
    // The device-facing operations do nothing for blocks without a device.
    virtual void ReadFromDevice() {}
    virtual void WriteToDevice() {}
    // Validates the data before it goes to a device; may mend it.
    virtual bool CheckData(QString &message);

    QByteArray GetData() const { return data_.mid(BlockHeaderSize); }
    // Replaces the data and rewrites the length field.
    void SetData(const QByteArray &data);
    int DataSize() const { return static_cast<int>(data_.size()) - BlockHeaderSize; }
    int RawSize() const { return static_cast<int>(data_.size()); }
    const TBlockData &RawBytes() const { return data_; }

    quint8 Version() const { return static_cast<quint8>(data_[2]); }
    void SetVersion(quint8 version) { data_[2] = static_cast<char>(version); }
    quint16 DeviceType() const { return Word(3); }
    void SetDeviceType(quint16 type) { SetWord(3, type); }
    quint16 BlockType() const { return Word(5); }
    void SetBlockType(quint16 type) { SetWord(5, type); }
    quint32 HeaderLength() const;
    // Overwrites the header with 16 raw bytes as they are.
    void AssignHeader(const QByteArray &header);
    bool IsHeaderBad() const { return data_[0] != '\0' || static_cast<quint8>(data_[1]) != 0xFF; }

protected:
    quint16 Word(int offset) const;
    void SetWord(int offset, quint16 value);

    TBlockData data_;
};

// The user's note: at most NoteMaxChars single-byte characters, no terminator.
class TBackupUsrNoteBlock : public TBackupBlock {
public:
    static constexpr int NoteMaxChars = 45;

    TBackupUsrNoteBlock();
    QString Description() const override;

    QString Note() const;
    // Keeps the first 45 characters; characters without a single-byte form
    // become '?'.
    void SetNote(const QString &note);
};
