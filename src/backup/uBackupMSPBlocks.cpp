/*
 * Converts sensor memory segments to and from block bytes and carries out the MSP blocks' device
 * transfers. Each transfer holds a TCloseAfter guard so the transport is closed whether the read
 * or write returns or throws, and Required turns a missing transport into EBackupBlocks. The flash
 * and EEPROM blocks share ReadSegmentPair and WriteSegmentPair, which pack two consecutive
 * segments into one data area, while the RAM block reads segment 0 alone and refuses to write.
 */
#include "backup/uBackupMSPBlocks.h"

#include "transport/uMSPComm.h"

#include <QtEndian>

namespace {

// The DeviceId register of the identification.
constexpr quint16 DeviceIdRegister = 0x1037;

// Closes the transport however the transfer ends.
class TCloseAfter {
public:
    explicit TCloseAfter(TMSPModbus *transport) : transport_(transport) {}
    // The destructor may run while a transfer error unwinds the stack, so any exception from Close
    // is swallowed rather than ending the program.
    ~TCloseAfter()
    {
        try {
            if (transport_ != nullptr)
                transport_->Close();
        } catch (...) {
            // Nothing to do about a failing close on the way out.
        }
    }
    TCloseAfter(const TCloseAfter &) = delete;
    TCloseAfter &operator=(const TCloseAfter &) = delete;

private:
    TMSPModbus *transport_;
};

TMSPModbus &Required(TMSPModbus *transport)
{
    if (transport == nullptr)
        throw EBackupBlocks(QStringLiteral("Není nastaven transport"));
    return *transport;
}

} // namespace

QByteArray SegmentImageBytesOf(const TSegmentImage &image)
{
    QByteArray bytes(SegmentImageBytes, '\0');
    for (int i = 0; i < SegmentWords; ++i)
        qToLittleEndian(image[static_cast<size_t>(i)], bytes.data() + 2 * i);
    return bytes;
}

TSegmentImage SegmentImageFrom(const QByteArray &bytes, int offset)
{
    Q_ASSERT(bytes.size() >= offset + SegmentImageBytes);
    TSegmentImage image{};
    for (int i = 0; i < SegmentWords; ++i)
        image[static_cast<size_t>(i)] = qFromLittleEndian<quint16>(bytes.constData() + offset + 2 * i);
    return image;
}

TBackupMSPBlock::TBackupMSPBlock() { SetVersion(1); }

QString TBackupMSPBlock::Description() const { return QStringLiteral("Obecný blok pro zálohování z MSP."); }

void TBackupMSPBlock::ReadFromDevice()
{
    TCloseAfter close(Transport);
    // The DeviceId register value goes into header bytes 3-4.
    SetDeviceType(Required(Transport).ReadRegister(DeviceIdRegister));
}

void TBackupMSPBlock::ReadSegmentPair(int first)
{
    // The qualified call reads the device type first even though derived classes override
    // ReadFromDevice; that call closes the transport through its own guard, and this guard closes
    // it again after the segments.
    TBackupMSPBlock::ReadFromDevice();
    TCloseAfter close(Transport);
    TSegmentImage a{};
    TSegmentImage b{};
    Required(Transport).ReadSegment(first, a);
    // Transport is non-null here, since Required checked it on the previous line.
    Transport->ReadSegment(first + 1, b);
    // The data is segment first followed by first+1, 2 * SegmentImageBytes bytes in all.
    SetData(SegmentImageBytesOf(a) + SegmentImageBytesOf(b));
}

void TBackupMSPBlock::WriteSegmentPair(int first)
{
    TCloseAfter close(Transport);
    const QByteArray data = GetData();
    // The size is checked before any write, so a block of the wrong length never writes just one
    // segment.
    if (data.size() != 2 * SegmentImageBytes)
        throw EBackupBlocks(QStringLiteral("Chybná délka dat bloku"));
    Required(Transport).WriteSegment(first, SegmentImageFrom(data, 0));
    Transport->WriteSegment(first + 1, SegmentImageFrom(data, SegmentImageBytes));
}

TMSPRamBlock::TMSPRamBlock()
{
    SetBlockType(BlockType::MspRam);
    // One zeroed segment sets the length field to SegmentImageBytes, the size NewBlockOf requires
    // to rebuild a RAM block.
    SetData(QByteArray(SegmentImageBytes, '\0'));
}

QString TMSPRamBlock::Description() const { return QStringLiteral("MSP RAM"); }

void TMSPRamBlock::ReadFromDevice()
{
    TBackupMSPBlock::ReadFromDevice();
    TCloseAfter close(Transport);
    TSegmentImage ram{};
    Required(Transport).ReadSegment(0, ram);
    SetData(SegmentImageBytesOf(ram));
}

void TMSPRamBlock::WriteToDevice() { throw EBackupBlocks(QStringLiteral("Oblast RAM se ze zálohy neobnovuje")); }

TMSPFlashBlock::TMSPFlashBlock()
{
    SetBlockType(BlockType::MspFlash);
    SetData(QByteArray(DataBytes, '\0'));
}

QString TMSPFlashBlock::Description() const { return QStringLiteral("MSP Flash"); }

void TMSPFlashBlock::ReadFromDevice() { ReadSegmentPair(1); }

void TMSPFlashBlock::WriteToDevice() { WriteSegmentPair(1); }

TMSPEEPROMBlock::TMSPEEPROMBlock()
{
    SetBlockType(BlockType::MspEeprom);
    SetData(QByteArray(DataBytes, '\0'));
}

QString TMSPEEPROMBlock::Description() const { return QStringLiteral("MSP EEPROM"); }

void TMSPEEPROMBlock::ReadFromDevice() { ReadSegmentPair(4); }

void TMSPEEPROMBlock::WriteToDevice() { WriteSegmentPair(4); }
