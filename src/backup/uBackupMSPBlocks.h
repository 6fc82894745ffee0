#pragma once

#include "backup/uBackupBlocks.h"
#include "transport/uSensorMemory.h"

class TMSPModbus;

constexpr int SegmentImageBytes = SegmentWords * 2;

// A segment image as a block stores it: the words in register order, each
// low byte first.
QByteArray SegmentImageBytesOf(const TSegmentImage &image);
// The image in bytes[offset .. offset+128); the bytes must hold it.
TSegmentImage SegmentImageFrom(const QByteArray &bytes, int offset = 0);

// Memory of a serial sensor. The block's device operations read and write
// through Transport (not owned), and close it on every path.
class TBackupMSPBlock : public TBackupBlock {
public:
    TBackupMSPBlock();
    QString Description() const override;
    // Reads the device's DeviceId into the header's device type field.
    void ReadFromDevice() override;

    TMSPModbus *Transport = nullptr;

protected:
    // Segments first and first+1 in one 256-byte data area.
    void ReadSegmentPair(int first);
    void WriteSegmentPair(int first);
};

// Segment 0 (RAM). Never written back.
class TMSPRamBlock : public TBackupMSPBlock {
public:
    TMSPRamBlock();
    QString Description() const override;
    void ReadFromDevice() override;
    void WriteToDevice() override;
};

// Segments 1 and 2 (the configuration flash), in that order.
class TMSPFlashBlock : public TBackupMSPBlock {
public:
    static constexpr int DataBytes = 2 * SegmentImageBytes;

    TMSPFlashBlock();
    QString Description() const override;
    void ReadFromDevice() override;
    void WriteToDevice() override;
};

// Segments 4 and 5 (EEPROM), in that order.
class TMSPEEPROMBlock : public TBackupMSPBlock {
public:
    static constexpr int DataBytes = 2 * SegmentImageBytes;

    TMSPEEPROMBlock();
    QString Description() const override;
    void ReadFromDevice() override;
    void WriteToDevice() override;
};
