/*
 * Holds an Ethernet sensor's configuration as eight byte records and maps item numbers onto them
 * through an item table. The table is chosen for the stored firmware release and adjusted to the
 * model. Reading from the device or loading a backup image first fills the records that carry the
 * type code and firmware version. SelectItemTable then picks the model family, checks the firmware
 * range, copies the release's table and lets AdjustToModel switch items on or off by channel and
 * input counts. GetItem and SetItem locate an item's bytes, which may run across record
 * boundaries, and convert them to and from text by storage type and presentation.
 */
#include "ethernet/uXPortSens.h"

#include "ethernet/uXPortConvert.h"

#include <QIODevice>

#include <cmath>

namespace {

// Packs four version parts, most significant first, so versions compare as plain integers; e.g.
// V(4, 5, 5, 0) is below V(4, 5, 7, 0).
constexpr quint32 V(quint32 a, quint32 b, quint32 c, quint32 d) { return (a << 24) | (b << 16) | (c << 8) | d; }

// Entry 0 of every table. Its zero bounds never match, because InRange rejects a zero bound.
constexpr TSensInfo Unknown{"Unknown", 0, 0, 0, 0, 0, false, 0, 0};

// Builders for model entries that share firmware ranges. Fields follow TSensInfo: two version
// ranges, the new-firmware version, the extra-item flag, then channel and input counts.
constexpr TSensInfo A(const char *name)
{
    return {name, V(1, 3, 0, 0), V(1, 5, 7, 99), V(1, 3, 0, 0), V(1, 5, 7, 99), V(1, 5, 2, 0), false, 0, 0};
}
constexpr TSensInfo B(const char *name)
{
    return {name, V(1, 5, 2, 0), V(1, 5, 3, 99), V(9, 5, 0, 0), V(9, 5, 0, 99), V(1, 5, 2, 0), false, 0, 0};
}
// The only builder with a per-model channel count, input count and extra-item flag.
constexpr TSensInfo C(const char *name, quint8 channels, quint8 inputs = 0, bool extra = false)
{
    return {name, V(4, 4, 0, 0), V(4, 5, 8, 99), V(4, 4, 0, 0), V(4, 5, 8, 99), V(4, 5, 5, 1), extra, channels, inputs};
}
constexpr TSensInfo D(const char *name)
{
    return {name, V(7, 5, 0, 0), V(7, 5, 1, 99), V(7, 5, 0, 0), V(7, 5, 1, 99), V(7, 5, 0, 0), false, 2, 0};
}
constexpr TSensInfo F10(const char *name)
{
    return {name, V(10, 0, 0, 0), V(10, 0, 0, 99), V(10, 0, 0, 0), V(10, 0, 0, 99), V(10, 0, 0, 0), false, 0, 0};
}
constexpr TSensInfo F11(const char *name)
{
    return {name, V(11, 0, 0, 0), V(11, 0, 0, 99), V(11, 0, 0, 0), V(11, 0, 0, 99), V(11, 0, 0, 0), false, 0, 0};
}

// The main model table, type codes 0..49.
constexpr TSensInfo MainModels[] = {
    Unknown,          A("Q0011"), A("Q0010"), A("Q0033"),  A("Q0028"),    C("Q0103", 1), C("Q0104", 4, 0, true),
    C("Q0105", 1),    A("Q0048"), A("Q0049"), A("Q0050"),  B("Q0117"),    B("Q0118"),    B("Q0119"),
    B("Q0120"),       B("Q0121"), B("Q0122"), B("Q00162"), B("Q00163"),   B("Q00164"),   C("Q0106", 1),
    C("Q0107", 3),    B("Q0147"), B("Q0151"), A("Q0059"),  A("Q0062"),    A("Q0065"),    A("Q0068"),
    B("Q0154"),       B("Q0157"), D("Q0108"), A("Q0077"),  A("Q0078"),    A("Q0079"),    A("Q0080"),
    A("Q0081"),       A("Q0082"), A("Q0083"), A("Q0084"),  C("Q0112", 2), C("Q0111", 4), C("Q0110", 2, 3),
    C("Q0109", 2, 3), A("Q0094"), A("Q0097"), A("Q00098"), A("Q0166"),    A("Q0167"),    C("Q0168", 4, 3),
    B("Q0165"),
};
// The index is the type code, so the length must stay fixed; TypeLast is derived from it.
static_assert(std::size(MainModels) == 50);

constexpr TSensInfo Family10Models[] = {
    Unknown,      F10("Q0169"), F10("Q0170"), F10("Q0171"), F10("Q0172"), F10("Q0173"),
    F10("Q0174"), F10("Q0175"), F10("Q0176"), F10("Q0177"), F10("Q0178"), F10("Q0179"),
};
static_assert(std::size(Family10Models) == 12);

constexpr TSensInfo Family11LowModels[] = {
    Unknown,       F11("Q00180"), F11("Q00181"), F11("Q00182"), F11("Q00183"), F11("Q00184"), F11("Q00185"),
    F11("Q00186"), F11("Q00187"), F11("Q00188"), F11("Q00189"), F11("Q00190"), F11("Q00191"), F11("Q00192"),
};
static_assert(std::size(Family11LowModels) == 14);

// Type codes 127..131.
constexpr TSensInfo Family11HighModels[] = {
    Unknown, F11("Q00193"), F11("Q00194"), F11("Q00195"), F11("Q00196"),
};
// The high table is indexed by type code minus this value, so code 127 is its entry 0.
constexpr int Family11HighFirst = 127;

constexpr quint8 FamilyByte10 = 10;
constexpr quint8 FamilyByte11 = 11;
constexpr int ChannelItemsPerChannel = 8; // delay .. ROM code: the quantity item is not copied
constexpr int FirstInputItem = 2;
constexpr int InputItemCount = 7;
constexpr int InputEnableBitsItem = 1;
constexpr int ExtraItem = 90;

// Storage types 1..16 are single bits, 1..8 in the first byte and 9..16 in the second; e.g. type
// 11 is bit 2 of byte 1.
bool IsBitType(quint8 t) { return t >= 1 && t <= 16; }

// Version and type code are always located through the first release's table, so their place is
// known before a release is chosen.
TItemDesc FirstTableItem(int item) { return XPortItemTables[0][static_cast<size_t>(item)]; }

// A zero bound marks an unused range, which never matches.
bool InRange(quint32 v, quint32 low, quint32 high) { return low != 0 && high != 0 && v >= low && v <= high; }

// Little-endian signed value of the first two bytes, which must exist; e.g. bytes FE FF give -2.
qint16 SignedWord(const QByteArray &b)
{
    return static_cast<qint16>(static_cast<quint8>(b.at(0)) | (static_cast<quint8>(b.at(1)) << 8));
}

// The same bits read unsigned; FE FF give 65534.
quint16 UnsignedWord(const QByteArray &b) { return static_cast<quint16>(SignedWord(b)); }

// Low byte first. A negative value keeps its two's-complement bytes, e.g. -2 becomes FE FF.
void PutWord(QByteArray &b, int value)
{
    b[0] = static_cast<char>(value & 0xFF);
    b[1] = static_cast<char>((value >> 8) & 0xFF);
}

// Copies up to N bytes. Missing bytes stay zero and surplus bytes are ignored.
template <size_t N>
std::array<quint8, N> Fixed(const QByteArray &b)
{
    std::array<quint8, N> a{};
    for (size_t i = 0; i < N && i < static_cast<size_t>(b.size()); ++i)
        a[i] = static_cast<quint8>(b.at(static_cast<qsizetype>(i)));
    return a;
}

template <size_t N>
void PutFixed(QByteArray &b, const std::array<quint8, N> &a)
{
    // Writes only as many bytes as b already holds.
    for (size_t i = 0; i < N && i < static_cast<size_t>(b.size()); ++i)
        b[static_cast<qsizetype>(i)] = static_cast<char>(a[i]);
}

// Rejects text that is not an integer and values outside low..high inclusive.
std::optional<int> ParseInt(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// A decimal number with a point, as a single-precision value scaled and
// rounded half to even.
std::optional<int> ParseScaled(const QString &text, int scale)
{
    bool ok = false;
    const float f = text.toFloat(&ok);
    if (!ok || !std::isfinite(f))
        return std::nullopt;
    // In the default rounding mode nearbyint rounds half to even; e.g. "12.25" with scale 10 gives
    // 122.5, then 122. Results outside the signed 16-bit range are rejected.
    const double scaled = std::nearbyint(static_cast<double>(f) * scale);
    if (scaled < -32768 || scaled > 32767)
        return std::nullopt;
    return static_cast<int>(scaled);
}

QString TextUpToZero(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    // Takes all bytes when there is no zero byte.
    return QString::fromLatin1(end < 0 ? bytes : bytes.first(end));
}

} // namespace

// ---- TXPortRecord

void TXPortRecord::SetIndex(int index)
{
    // The same index keeps the data and flags; a new index discards them.
    if (index == index_)
        return;
    // A negative index is accepted and leaves the record without data.
    if (index > 7)
        throw ERangeError(QStringLiteral("record ID out of range"));
    index_ = index;
    data_ = index < 0 ? QByteArray() : QByteArray(XPortRecordSizeOf(index), '\0');
    Modified = false;
    State = StateEmpty;
}

quint8 TXPortRecord::GetByte(int pos) const
{
    if (pos < 0 || pos >= Size())
        throw ERangeError(QStringLiteral("index out of range"));
    return static_cast<quint8>(data_.at(pos));
}

void TXPortRecord::SetByte(int pos, quint8 value)
{
    if (pos < 0 || pos >= Size())
        throw ERangeError(QStringLiteral("index out of range"));
    // Writing an equal byte leaves Modified as it was.
    if (static_cast<quint8>(data_.at(pos)) != value) {
        data_[pos] = static_cast<char>(value);
        Modified = true;
    }
}

void TXPortRecord::Clear()
{
    data_.fill('\0');
    Modified = false;
    State = StateEmpty;
}

void TXPortRecord::Take(QByteArrayView bytes)
{
    // bytes must hold at least Size() bytes. Any surplus belongs to other records and is ignored.
    const QByteArrayView mine = bytes.first(Size());
    if (mine != QByteArrayView(data_)) {
        data_ = mine.toByteArray();
        Modified = true;
    }
}

bool TXPortRecord::Read(TDeviceSocket *socket, const QString &host, quint16 port)
{
    // A record without an index is never read. On any failure the data, Modified and State stay as
    // they were.
    if (index_ < 0)
        return false;
    TSocketChoice choice(socket, host, port);
    QByteArray data;
    if (!choice.Socket() || !XPortExchange::ReadRecord(*choice.Socket(), index_, data))
        return false;
    data_ = data;
    Modified = false;
    State = StateRead;
    return true;
}

bool TXPortRecord::Write(TDeviceSocket *socket, const QString &host, quint16 port)
{
    if (index_ < 0)
        return false;
    TSocketChoice choice(socket, host, port);
    if (!choice.Socket() || !XPortExchange::WriteRecord(*choice.Socket(), index_, data_))
        return false;
    // A write clears only Modified; State is kept.
    Modified = false;
    return true;
}

bool TXPortRecord::LoadFromStream(QIODevice &stream)
{
    if (index_ < 0)
        return false;
    const QByteArray bytes = stream.read(Size());
    // A short read fails before the record changes.
    if (bytes.size() != Size())
        return false;
    Take(bytes);
    // State becomes loaded even when the bytes matched; Modified tells whether they differed.
    State = StateLoaded;
    return true;
}

// Fails without an index or when fewer than Size() bytes were written.
bool TXPortRecord::SaveToStream(QIODevice &stream) const { return index_ >= 0 && stream.write(data_) == Size(); }

// ---- TXPortInfo

bool TXPortInfo::Query(TDeviceSocket *socket, const QString &host, quint16 port)
{
    // Cleared first, so a failed query leaves both empty.
    DeviceId.clear();
    MacAddress.clear();
    TSocketChoice choice(socket, host, port);
    TXPortIdentity identity;
    if (!choice.Socket() || !XPortExchange::QueryIdentity(*choice.Socket(), identity))
        return false;
    DeviceId = QString::fromLatin1(identity.DeviceId);
    // MAC bytes as upper-case hex joined by dashes.
    MacAddress = QString::fromLatin1(identity.Mac.toHex('-').toUpper());
    return true;
}

// ---- TXPortSens

TXPortSens::TXPortSens()
{
    // Each record gets its own index and a zeroed buffer. SelectFamily(0, 0) then sets the main
    // table's type range.
    for (int i = 0; i < XPortRecordCount; ++i)
        Records[static_cast<size_t>(i)].SetIndex(i);
    SelectFamily(0, 0);
}

void TXPortSens::SetDecimals(quint8 count)
{
    int multiplier = 1;
    quint8 decimals = 0;
    // Stops at count or when another factor of ten would reach 32767; e.g. count 6 stops at 10000
    // with 4 decimals, since 100000 is too large.
    while (decimals < count && multiplier * 10 < 32767) {
        multiplier *= 10;
        ++decimals;
    }
    Multiplier = static_cast<qint16>(multiplier);
    Decimals = decimals;
}

TSensInfo TXPortSens::GetTypeInfo(quint8 typeCode) const
{
    // Codes outside the current family's range fall back to TypeFirst, which is the Unknown entry
    // in each table.
    const int code = typeCode < TypeFirst || typeCode > TypeLast ? TypeFirst : typeCode;
    // SelectFamily sets at most one of the three flags, so the order of these tests does not
    // change the result.
    if (Family10)
        return Family10Models[code];
    if (Family11Low)
        return Family11LowModels[code];
    if (Family11High)
        return Family11HighModels[code - Family11HighFirst];
    return MainModels[code];
}

void TXPortSens::SelectFamily(quint8 versionByte, quint8 typeCode)
{
    Family10 = versionByte == FamilyByte10;
    // Family byte 11 splits by type code: 0..13 is low and anything above is high; e.g. code 128
    // selects the high table with range 127..131.
    Family11Low = versionByte == FamilyByte11 && typeCode <= 13;
    Family11High = versionByte == FamilyByte11 && !Family11Low;
    if (Family10) {
        TypeFirst = 0;
        TypeLast = static_cast<int>(std::size(Family10Models)) - 1;
    } else if (Family11Low) {
        TypeFirst = 0;
        TypeLast = static_cast<int>(std::size(Family11LowModels)) - 1;
    } else if (Family11High) {
        TypeFirst = Family11HighFirst;
        TypeLast = Family11HighFirst + static_cast<int>(std::size(Family11HighModels)) - 1;
    } else {
        TypeFirst = 0;
        TypeLast = static_cast<int>(std::size(MainModels)) - 1;
    }
}

quint32 TXPortSens::StoredVersion() const
{
    // 0 when the version bytes cannot be collected from the records.
    const TItemDesc d = FirstTableItem(XItem::FirmwareVersion);
    QByteArray bytes;
    return ItemBytes(d, bytes) ? VersionNumber(Fixed<4>(bytes)) : 0;
}

quint8 TXPortSens::StoredTypeCode() const
{
    const TItemDesc d = FirstTableItem(XItem::DeviceType);
    // GetByte throws ERangeError when the offset lies outside the record.
    return Records[static_cast<size_t>(d.Record)].GetByte(d.Offset);
}

TSensInfo TXPortSens::ModelOfRecords() const { return GetTypeInfo(StoredTypeCode()); }

bool TXPortSens::IsFirmwareSupported(quint32 version) const
{
    const TSensInfo info = ModelOfRecords();
    // The version must fall inside either of the model's two ranges.
    return InRange(version, info.Range1Low, info.Range1High) || InRange(version, info.Range2Low, info.Range2High);
}

void TXPortSens::SelectItemTable()
{
    // A table of an earlier device must not survive a version that has none.
    Items = {};
    UsesRecord1 = false;
    // Only version and type stay present when the firmware is unsupported, so both can still be
    // shown.
    Items[XItem::FirmwareVersion] = FirstTableItem(XItem::FirmwareVersion);
    Items[XItem::DeviceType] = FirstTableItem(XItem::DeviceType);
    const quint32 version = StoredVersion();
    // The family comes first so that the firmware ranges are those of the
    // model the records name.
    SelectFamily(static_cast<quint8>(version >> 24), StoredTypeCode());
    // For unsupported firmware the reduced table stays and UsesRecord1 stays false.
    if (!IsFirmwareSupported(version))
        return;
    const int release = XPortReleaseOf(version);
    UsesRecord1 = XPortReleases[static_cast<size_t>(release)].UsesRecord1;
    // The release's full table replaces the reduced one before the model adjustments.
    Items = XPortItemTables[static_cast<size_t>(release)];
    AdjustToModel(ModelOfRecords(), version);
}

void TXPortSens::AdjustToModel(const TSensInfo &info, quint32 version)
{
    // The extra item appears only for models flagged with it, from V(4, 4, 2, 0) on.
    if (info.ExtraItem && version >= V(4, 4, 2, 0))
        Items[ExtraItem].Present = 1;
    const QLatin1String name(info.Name);
    int channels = info.Channels;
    // Some models count more channels from a version on; e.g. Q0110 at V(4, 5, 7, 0) or later has
    // 4 instead of 2.
    if ((name == QLatin1String("Q0110") || name == QLatin1String("Q0109")) && version >= V(4, 5, 7, 0))
        channels = 4;
    else if (name == QLatin1String("Q0103") && version >= V(4, 5, 8, 0))
        channels = 2;
    // Channels 2..4 copy the presence of channel 1's eight items, which start at Channel1Enabled -
    // 1. Each channel sits ChannelStride items after the previous one; e.g. channel 3 starts at 39
    // + 18 = 57. Nothing is copied with one channel or none.
    for (int channel = 2; channel <= 4 && channel <= channels; ++channel)
        for (int k = 0; k < ChannelItemsPerChannel; ++k)
            Items[static_cast<size_t>(XItem::Channel1Enabled - 1 + (channel - 1) * XItem::ChannelStride + k)].Present =
                Items[static_cast<size_t>(XItem::Channel1Enabled - 1 + k)].Present;
    // Inputs above the model's count lose their seven items, counting down from input 5; e.g. with
    // 3 inputs, items 30..36 and 23..29 are hidden.
    for (int input = 5; input > info.BinaryInputs && input >= 1; --input)
        for (int k = 0; k < InputItemCount; ++k)
            Items[static_cast<size_t>(FirstInputItem + (input - 1) * InputItemCount + k)].Present = 0;
    if (info.BinaryInputs < 1)
        Items[InputEnableBitsItem].Present = 0;
}

bool TXPortSens::ReadFromDevice()
{
    // Items is cleared first, so a failed read leaves no item present.
    Items = {};
    // Nothing of an earlier device may stay behind in records not read now.
    for (TXPortRecord &r : Records)
        r.Clear();
    try {
        TDeviceSocket socket(Host, Port);
        // One socket serves the identity query and every record read.
        bool ok = Info.Query(&socket, QString());
        const int typeRecord = FirstTableItem(XItem::DeviceType).Record;
        const int versionRecord = FirstTableItem(XItem::FirmwareVersion).Record;
        // The type and version records come first, because SelectItemTable needs both to decide
        // which other records exist.
        ok = ok && Records[static_cast<size_t>(typeRecord)].Read(&socket, QString());
        if (ok && versionRecord != typeRecord)
            ok = Records[static_cast<size_t>(versionRecord)].Read(&socket, QString());
        if (ok) {
            SelectItemTable();
            // Only main-family devices have their other records read. In the other families those
            // records keep the zeroes from Clear.
            if (!Family10 && !Family11Low && !Family11High)
                for (int i = 0; i < XPortRecordCount && ok; ++i) {
                    // Record 1 is skipped unless the release uses it.
                    if (i == typeRecord || i == versionRecord || (i == 1 && !UsesRecord1))
                        continue;
                    ok = Records[static_cast<size_t>(i)].Read(&socket, QString());
                }
        }
        // After a failure no item is present, but records read so far keep their data.
        if (!ok)
            Items = {};
        return ok;
    } catch (const std::exception &) {
        // Any std::exception during the exchange ends with no items and false.
        Items = {};
        return false;
    }
}

bool TXPortSens::WriteToDevice()
{
    try {
        TDeviceSocket socket(Host, Port);
        // Writes from the highest record down and skips unchanged records and an unused record 1.
        // The first failure stops the loop, so lower records are not sent and stay Modified.
        for (int i = XPortRecordCount - 1; i >= 0; --i) {
            TXPortRecord &r = Records[static_cast<size_t>(i)];
            if ((i == 1 && !UsesRecord1) || !r.Modified)
                continue;
            if (!r.Write(&socket, QString()))
                return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TXPortSens::SaveToStream(QIODevice &stream) const
{
    QByteArray image(XPortImageSize, '\0');
    for (int i = 0; i < XPortRecordCount; ++i) {
        const QByteArray &data = Records[static_cast<size_t>(i)].Data();
        // Each record goes to its own XPortImageSlot slot. Bytes past the record's size in its
        // slot stay zero.
        std::copy(data.begin(), data.end(), image.begin() + i * XPortImageSlot);
    }
    return stream.write(image) == XPortImageSize;
}

bool TXPortSens::LoadFromStream(QIODevice &stream)
{
    try {
        // The whole image is checked before any record changes.
        const QByteArray image = stream.read(XPortImageSize);
        if (image.size() != XPortImageSize) {
            Items = {};
            return false;
        }
        for (int i = 0; i < XPortRecordCount; ++i) {
            TXPortRecord &r = Records[static_cast<size_t>(i)];
            // Take marks each record whose bytes differ as modified, so a loaded image can be
            // written back with WriteToDevice.
            r.Take(QByteArrayView(image).sliced(i * XPortImageSlot, r.Size()));
            r.State = TXPortRecord::StateLoaded;
        }
        // Returns true even when the firmware turns out unsupported; IsSupported reports that.
        SelectItemTable();
        return true;
    } catch (const std::exception &) {
        Items = {};
        return false;
    }
}

bool TXPortSens::Modified() const
{
    return std::any_of(Records.begin(), Records.end(), [](const TXPortRecord &r) { return r.Modified; });
}

bool TXPortSens::IsSupported() const
{
    // Both items are present only after SelectItemTable ran; the stored version must also fall
    // within a model range.
    return Items[XItem::FirmwareVersion].Present && Items[XItem::DeviceType].Present &&
           IsFirmwareSupported(StoredVersion());
}

bool TXPortSens::IsNewFirmware() const
{
    return Items[XItem::FirmwareVersion].Present && Items[XItem::DeviceType].Present &&
           StoredVersion() >= ModelOfRecords().NewFirmware;
}

bool TXPortSens::SupportsErrorValues() const
{
    const quint32 v = StoredVersion();
    // True only for family byte 4 at V(4, 5, 5, 0) or later.
    return Items[XItem::FirmwareVersion].Present && Items[XItem::DeviceType].Present && (v >> 24) == 4 &&
           v >= V(4, 5, 5, 0);
}

// Collects d.Length bytes starting at d.Offset in d.Record and continues at offset 0 of the
// following records. E.g. a 4-byte item at offset 118 of a 120-byte record takes 2 bytes there and
// 2 from the next record. Fails past the last record or past a record's end, including an empty
// record.
bool TXPortSens::ItemBytes(const TItemDesc &d, QByteArray &bytes) const
{
    bytes.clear();
    int record = d.Record;
    int offset = d.Offset;
    while (bytes.size() < d.Length) {
        if (record < 0 || record >= XPortRecordCount)
            return false;
        const QByteArray &data = Records[static_cast<size_t>(record)].Data();
        if (offset >= data.size())
            return false;
        const qsizetype take = std::min<qsizetype>(d.Length - bytes.size(), data.size() - offset);
        bytes.append(data.sliced(offset, take));
        ++record;
        offset = 0;
    }
    return true;
}

// Walks the records the way ItemBytes does, moving to the next record at each record's end.
// SetByte marks only the records whose bytes change.
void TXPortSens::PutItemBytes(const TItemDesc &d, QByteArrayView bytes)
{
    int record = d.Record;
    int pos = d.Offset;
    for (char b : bytes) {
        if (pos >= Records[static_cast<size_t>(record)].Size()) {
            ++record;
            pos = 0;
        }
        Records[static_cast<size_t>(record)].SetByte(pos++, static_cast<quint8>(b));
    }
}

QString TXPortSens::FormatItem(const TItemDesc &d, const QByteArray &b) const
{
    // The storage type fixes the byte layout and the presentation fixes the text form. A
    // mismatched pair gives empty text.
    const quint8 t = d.StorageType;
    const quint8 p = d.Presentation;
    if (IsBitType(t)) {
        if (p != 1)
            return QString();
        const quint8 byte = static_cast<quint8>(b.at(t <= 8 ? 0 : 1));
        // A set bit gives "-1" and a clear bit gives "0".
        return (byte >> ((t - 1) % 8)) & 1 ? QStringLiteral("-1") : QStringLiteral("0");
    }
    switch (t) {
    case 17:
        if (p == 2)
            return QString::number(static_cast<quint8>(b.at(0)));
        // Presentation 6 shows the model name from the current family's table; out-of-range codes
        // show its Unknown entry.
        return p == 6 ? QString::fromLatin1(GetTypeInfo(static_cast<quint8>(b.at(0))).Name) : QString();
    case 18: return p == 3 ? QString::number(UnsignedWord(b)) : QString();
    case 19: return p == 4 ? QString::number(SignedWord(b)) : QString();
    // Tenths; e.g. raw -123 gives "-12.3".
    case 20: return p == 5 ? QString::number(SignedWord(b) / 10.0, 'f', 1) : QString();
    case 21:
        // Raw 1234 with multiplier 100 and 2 decimals gives "12.34".
        return p == 5 ? QString::number(static_cast<double>(SignedWord(b)) / Multiplier, 'f', Decimals) : QString();
    case 22: return p == 5 || p == 6 ? TextUpToZero(b) : QString();
    case 23: return p == 6 ? Str4ToText(Fixed<4>(b)) : QString();
    case 25: return p == 6 ? IPToStr(Fixed<4>(b)) : QString();
    case 26: return p == 6 ? RomCodeToStr(Fixed<8>(b)) : QString();
    case 27: return p == 6 ? Hex4ToStr(Fixed<4>(b)) : QString();
    case 28: return p == 6 ? VersionToStr(Fixed<4>(b)) : QString();
    default: return QString();
    }
}

// On success returns the item's length. It returns 0 with empty text for an unknown number, an
// absent item or bytes beyond the records.
int TXPortSens::GetItem(int item, QString &text) const
{
    text.clear();
    if (item < 0 || item >= XPortItemCount)
        return 0;
    const TItemDesc &d = Items[static_cast<size_t>(item)];
    QByteArray bytes;
    if (!d.Present || !ItemBytes(d, bytes))
        return 0;
    text = FormatItem(d, bytes);
    return d.Length;
}

QString TXPortSens::ItemText(int item) const
{
    QString text;
    GetItem(item, text);
    return text;
}

// b arrives holding the item's current bytes, so a bit item changes only its own bit and
// fixed-size values keep the bytes they do not overwrite. Cases are keyed as presentation * 100 +
// storage type; e.g. presentation 3 with type 18 is 318.
bool TXPortSens::ParseItem(const TItemDesc &d, const QString &text, QByteArray &b) const
{
    const quint8 t = d.StorageType;
    if (IsBitType(t) && d.Presentation == 1) {
        const std::optional<bool> on = ParseBool(text);
        if (!on)
            return false;
        const int index = t <= 8 ? 0 : 1;
        const quint8 mask = static_cast<quint8>(1u << ((t - 1) % 8));
        const quint8 byte = static_cast<quint8>(b.at(index));
        b[index] = static_cast<char>(*on ? byte | mask : byte & ~mask);
        return true;
    }
    std::optional<int> n;
    switch (d.Presentation * 100 + t) {
    case 217:
        n = ParseInt(text, 0, 255);
        if (n)
            b[0] = static_cast<char>(*n);
        return n.has_value();
    case 318:
        n = ParseInt(text, 0, 65535);
        if (n)
            PutWord(b, *n);
        return n.has_value();
    case 419:
        n = ParseInt(text, -32768, 32767);
        if (n)
            PutWord(b, *n);
        return n.has_value();
    case 520:
        n = ParseScaled(text, 10);
        if (n)
            PutWord(b, *n);
        return n.has_value();
    case 521:
        n = ParseScaled(text, Multiplier);
        if (n)
            PutWord(b, *n);
        return n.has_value();
    case 522: {
        bool ok = false;
        const float f = text.toFloat(&ok);
        // The value is reformatted with one decimal, e.g. "7" becomes "7.0". It must leave room
        // for the terminating zero within d.Length.
        const QByteArray number = QString::number(static_cast<double>(f), 'f', 1).toLatin1();
        if (!ok || number.size() >= d.Length)
            return false;
        // b is replaced by a shorter array, so PutItemBytes writes only these bytes and leaves the
        // rest of the field unchanged.
        b = number + QByteArray(1, '\0');
        return true;
    }
    case 617:
        // Searched from TypeLast down, so with duplicate names the highest code wins. An unknown
        // name fails.
        for (int code = TypeLast; code >= TypeFirst; --code)
            if (text == QLatin1String(GetTypeInfo(static_cast<quint8>(code)).Name)) {
                b[0] = static_cast<char>(code);
                return true;
            }
        return false;
    case 622: {
        const QByteArray bytes = text.toLatin1();
        // A text that leaves no room for the terminating zero is rejected.
        if (bytes.size() >= d.Length)
            return false;
        b = bytes + QByteArray(1, '\0');
        return true;
    }
    case 623: {
        const auto v = TextToStr4(text);
        if (!v)
            return false;
        // Only the bytes up to the first zero are written.
        const qsizetype used = std::min<qsizetype>(text.toLatin1().size() + 1, 4);
        b = QByteArray(reinterpret_cast<const char *>(v->data()), used);
        return true;
    }
    case 625: {
        const auto v = StrToIP(text);
        if (v)
            PutFixed(b, *v);
        return v.has_value();
    }
    case 626: {
        const auto v = StrToRomCode(text);
        if (v)
            PutFixed(b, *v);
        return v.has_value();
    }
    case 627: {
        const auto v = StrToHex4(text);
        if (v)
            PutFixed(b, *v);
        return v.has_value();
    }
    case 628: {
        const auto v = StrToVersion(text);
        if (v)
            PutFixed(b, *v);
        return v.has_value();
    }
    default: return false;
    }
}

bool TXPortSens::SetItem(int item, const QString &text)
{
    // The bytes are read, changed in a copy and written back only when parsing succeeds, so
    // rejected text leaves the records untouched.
    if (item < 0 || item >= XPortItemCount)
        return false;
    const TItemDesc &d = Items[static_cast<size_t>(item)];
    if (!d.Present)
        return false;
    try {
        QByteArray bytes;
        if (!ItemBytes(d, bytes))
            return false;
        if (!ParseItem(d, text, bytes))
            return false;
        PutItemBytes(d, bytes);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
