#pragma once

#include "ethernet/uDeviceComm.h"
#include "ethernet/uXPortItemTables.h"

#include <QByteArray>
#include <QString>

#include <array>

class QIODevice;

// Items that the connection and the pages address by number.
namespace XItem {
constexpr int ChannelMode = 38;
constexpr int Channel1Enabled = 40;
constexpr int Channel1Name = 44;
constexpr int Channel1ProbeType = 45;
constexpr int Channel1Quantity = 47;
constexpr int ChannelStride = 9;
constexpr int Modbus1Enabled = 101;
constexpr int Celsius = 110;
constexpr int WebSecurity = 112;
constexpr int FirmwareVersion = 114;
constexpr int DeviceName = 135;
constexpr int SmtpPassword = 137;
constexpr int IPAddress = 146;
constexpr int Modbus1Port = 148;
constexpr int SetupPassword = 158;
constexpr int ReadCommunity = 164;
constexpr int DeviceType = 166;
constexpr int SerialNumber = 167;
constexpr int SoapAddress = 174;
constexpr int SoapServerIP = 177;
constexpr int SoapSourcePort = 179;
constexpr int WriteCommunity = 188;
constexpr int WebPort = 189;
constexpr int AdminPassword = 190;
constexpr int UserPassword = 191;
} // namespace XItem

// One configuration record of the module.
class TXPortRecord {
public:
    enum : quint8 { StateEmpty = 0, StateRead = 1, StateLoaded = 2 };

    TXPortRecord() = default;
    explicit TXPortRecord(int index) { SetIndex(index); }

    // A new index gets a zeroed buffer of its size; ERangeError above 7.
    void SetIndex(int index);
    int Index() const { return index_; }
    // 120 for record 0, 126 for the others, 0 without an index.
    int Size() const { return static_cast<int>(data_.size()); }
    const QByteArray &Data() const { return data_; }

    // ERangeError outside the record.
    quint8 GetByte(int pos) const;
    // Marks the record modified when the byte changes.
    void SetByte(int pos, quint8 value);
    // Zero bytes, not modified, empty.
    void Clear();

    bool Read(TDeviceSocket *socket, const QString &host, quint16 port = XPortUdpPort);
    bool Write(TDeviceSocket *socket, const QString &host, quint16 port = XPortUdpPort);
    bool LoadFromStream(QIODevice &stream);
    bool SaveToStream(QIODevice &stream) const;
    // Takes Size() bytes; marks the record modified when they differ.
    void Take(QByteArrayView bytes);

    bool Modified = false;
    quint8 State = StateEmpty;

private:
    int index_ = -1;
    QByteArray data_;
};

// Identity of the module.
class TXPortInfo {
public:
    QString DeviceId;   // the two identification bytes
    QString MacAddress; // "00-20-4A-01-02-03"
    bool Query(TDeviceSocket *socket, const QString &host, quint16 port = XPortUdpPort);
};

// A model of the module's families: its firmware ranges and what it has.
struct TSensInfo {
    const char *Name;
    quint32 Range1Low, Range1High;
    quint32 Range2Low, Range2High;
    quint32 NewFirmware;
    bool ExtraItem;
    quint8 Channels;
    quint8 BinaryInputs;
};

// The image of the eight records in backups: record n at 128 x n.
constexpr int XPortImageSize = 1024;
constexpr int XPortImageSlot = 128;

// The whole configuration of an Ethernet sensor: its eight records and the
// item table of its firmware release, adjusted to its model. Everything
// else reads and writes it as text per item number.
class TXPortSens {
public:
    TXPortSens();

    QString Host;
    quint16 Port = XPortUdpPort;
    qint16 Multiplier = 10;
    quint8 Decimals = 1;
    TItemTable Items{};
    TXPortInfo Info;
    std::array<TXPortRecord, XPortRecordCount> Records;
    bool UsesRecord1 = false;
    bool Family10 = false;     // family byte 10
    bool Family11Low = false;  // family byte 11, type codes 0..13
    bool Family11High = false; // family byte 11, type codes 127..131
    int TypeFirst = 0;
    int TypeLast = 0;

    // Multiplier := 10^count, below 32767 (at most 4 decimals).
    void SetDecimals(quint8 count);
    // The model entry of a type code in the current family's table.
    TSensInfo GetTypeInfo(quint8 typeCode) const;
    // Whether the model named by the records' type code supports version.
    bool IsFirmwareSupported(quint32 version) const;
    void SelectItemTable();
    bool ReadFromDevice();
    bool WriteToDevice();
    bool LoadFromStream(QIODevice &stream);
    bool SaveToStream(QIODevice &stream) const;
    bool Modified() const;
    bool IsSupported() const;
    bool IsNewFirmware() const;
    bool SupportsErrorValues() const;

    // The item's text; the item's length, 0 when absent.
    int GetItem(int item, QString &text) const;
    // False when the item is absent or the text is not valid for it; then
    // nothing changes.
    bool SetItem(int item, const QString &text);
    // The item's text, empty when absent.
    QString ItemText(int item) const;

    // Version and type code at their fixed place in the records.
    quint32 StoredVersion() const;
    quint8 StoredTypeCode() const;

private:
    void SelectFamily(quint8 versionByte, quint8 typeCode);
    TSensInfo ModelOfRecords() const;
    void AdjustToModel(const TSensInfo &info, quint32 version);
    bool ItemBytes(const TItemDesc &d, QByteArray &bytes) const;
    void PutItemBytes(const TItemDesc &d, QByteArrayView bytes);
    QString FormatItem(const TItemDesc &d, const QByteArray &bytes) const;
    bool ParseItem(const TItemDesc &d, const QString &text, QByteArray &bytes) const;
};
