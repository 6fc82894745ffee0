/*
 * Talks to a sensor over the binary Arion protocol on a serial line and caches what it reports as
 * texts. Each entry of the Rows table fixes a request's type byte, optional sub byte and data
 * length, and the reply's type byte and data length. BuildRequest frames a request from a row,
 * Transact sends it and reads up to the stop byte, CheckReply validates the reply against the same
 * row, and Fill decodes its data into the items that row carries. GetItemValue serves texts from
 * the cache and calls ReadItems, which connects first, only for items not yet valid. Every failure
 * is thrown as an Exception prefixed with the class name.
 */
#include "transport/uArionSens.h"

#include "shell/uClock.h"
#include "shell/uErrors.h"
#include "transport/uStopReply.h"

namespace {

constexpr const char *ClassName = "TArionSensor";
constexpr int MinAddress = 1;
constexpr int MaxAddress = 63;
constexpr quint8 FrameStart = 0xC0;
constexpr quint8 StartBit = 0x80;
// Total time Connect keeps pinging, measured from just after the port opened.
constexpr qint64 ConnectBudgetMs = 3000;
// Bytes of a reply besides its data: start, type, checksum, stop.
constexpr int FrameOverhead = 4;

// requestData is the exact count of data bytes a request carries. replyData is the exact count of
// data bytes between the reply's type byte and its checksum.
struct TArionRow {
    quint8 requestType;
    int subByte; // -1: none
    int requestData;
    quint8 replyType;
    int replyData;
};
constexpr std::array<TArionRow, 5> Rows{{
    {0x22, -1, 0, 0x23, 3},
    {0x24, -1, 2, 0x20, 0},
    {0x26, -1, 0, 0x27, 4},
    {0x28, -1, 0, 0x29, 8},
    {0x30, 0x56, 0, 0x56, 48},
}};
constexpr int PingRow = 1;
constexpr int VersionRow = 2;
constexpr int NameRow = 3;
constexpr int ValuesRow = 4;
const QByteArray PingData("\x02\x00", 2);

// The request row of each item.
constexpr std::array<int, TArionSensor::ItemCount> ItemRows{VersionRow, VersionRow, NameRow,   ValuesRow,  ValuesRow,
                                                            ValuesRow,  ValuesRow,  ValuesRow, VersionRow, ValuesRow};
constexpr int FirstValueItem = 3;
constexpr int PressureItem = 6;
constexpr int CO2Item = 7;
// Slot values at or above this read as over range. Only exactly the lowest value, -8192, reads as
// under range.
constexpr int SlotOverRange = 8191;
constexpr int SlotUnderRange = -8192;
// Added to the pressure slot before scaling by ten. For example, a slot of 7132 gives (7132 +
// 3000) / 10 = "1013.2".
constexpr int PressureOffset = 3000;

[[noreturn]] void Fail(const QString &text) { throw Exception(ClassMessage(ClassName, text)); }

quint8 Byte(const QByteArray &bytes, int index) { return static_cast<quint8>(bytes.at(index)); }

} // namespace

TArionSensor::TArionSensor() = default;

void TArionSensor::SetSlaveAddr(int address)
{
    // The range keeps FrameStart + address within one byte: 0xC0 + 63 = 0xFF.
    if (address < MinAddress || address > MaxAddress)
        Fail(QStringLiteral("SetSlaveAddr(%1), '%1' is not a valid value").arg(address));
    address_ = address;
}

quint8 TArionSensor::Checksum(const QByteArray &bytes)
{
    // The sum wraps at 256. The result is its two's complement masked to 7 bits, so a checksum
    // never has the top bit that marks start and stop bytes. For example, the bytes C1 22 sum to
    // 0xE3, and (0x100 - 0xE3) & 0x7F = 0x1D.
    quint8 sum = 0;
    for (const char c : bytes)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    return static_cast<quint8>((0x100 - sum) & 0x7F);
}

QByteArray TArionSensor::BuildRequest(int address, int row, const QByteArray &data)
{
    // at() throws std::out_of_range for a row outside 0..4.
    const TArionRow &r = Rows.at(static_cast<size_t>(row));
    QByteArray frame;
    frame.append(static_cast<char>(FrameStart + address));
    frame.append(static_cast<char>(r.requestType));
    if (r.subByte >= 0)
        frame.append(static_cast<char>(r.subByte));
    // The data is padded with zero bytes or cut to the row's exact length, so an empty argument is
    // valid for rows that carry data.
    frame.append(data.leftJustified(r.requestData, '\0', true));
    // The checksum covers every byte before it, including the address byte.
    frame.append(static_cast<char>(Checksum(frame)));
    frame.append(static_cast<char>(StopByte));
    return frame;
}

void TArionSensor::CheckReply(const QByteArray &reply, int row)
{
    const TArionRow &r = Rows.at(static_cast<size_t>(row));
    const auto invalid = [](const char *what) {
        Fail(QStringLiteral("response frame - invalid %1").arg(QLatin1String(what)));
    };
    // The size is checked first, so the fixed indexes used below are always inside the reply.
    if (reply.size() != r.replyData + FrameOverhead)
        invalid("size");
    if ((Byte(reply, 0) & StartBit) == 0)
        invalid("start char");
    if (Byte(reply, 1) != r.replyType)
        invalid("type");
    if (Byte(reply, static_cast<int>(reply.size()) - 1) != StopByte)
        invalid("stop char");
    const int checksumAt = static_cast<int>(reply.size()) - 2;
    // The checksum sits just before the stop byte and covers everything in front of it, start byte
    // included, as in BuildRequest.
    if (Byte(reply, checksumAt) != Checksum(reply.left(checksumAt)))
        invalid("checksum");
}

QString TArionSensor::ValueText(int item, int v)
{
    // CO2 shows a raw 0 as "-999.8" and otherwise prints the integer without scaling. CO2 and
    // pressure skip the over- and under-range checks that the other value items get.
    if (item == CO2Item)
        return v == 0 ? QStringLiteral("-999.8") : QString::number(v);
    if (item == PressureItem)
        return QString::number((v + PressureOffset) / 10.0, 'f', 1);
    if (v >= SlotOverRange)
        return QStringLiteral("999.9");
    if (v == SlotUnderRange)
        return QStringLiteral("-999.9");
    return QString::number(v / 10.0, 'f', 1);
}

QByteArray TArionSensor::Transact(int row, const QByteArray &data)
{
    // After AwaitQuietLine, the whole request is written and the reply is read through the stop
    // byte. The caller checks it against the row.
    AwaitQuietLine(port_, ClassName);
    const QByteArray request = BuildRequest(address_, row, data);
    port_.WriteBytes(request, static_cast<int>(request.size()));
    return ReadUntilStop(port_, static_cast<char>(StopByte), ClassName);
}

void TArionSensor::Connect()
{
    if (connected_)
        return;
    // The parity, data-bit and stop-bit codes give the 8E1 framing the class requires.
    port_.SetParity(2);
    port_.SetDataBits(4);
    port_.SetStopBits(0);
    port_.SetFlowControl(0);
    port_.Open();
    const qint64 start = Clock().NowMs();
    for (;;) {
        // Each failed ping, whatever Exception it raised, is simply retried until the budget is
        // spent. Exceptions of other types pass straight out with the port left open.
        try {
            CheckReply(Transact(PingRow, PingData), PingRow);
            break;
        } catch (const Exception &) {
            if (Clock().NowMs() - start >= ConnectBudgetMs) {
                // The port is closed before the timeout error, so a failed Connect leaves the
                // object disconnected.
                Disconnect();
                Fail(QStringLiteral("connection timeout"));
            }
        }
    }
    connected_ = true;
}

void TArionSensor::Disconnect()
{
    port_.Close();
    connected_ = false;
}

void TArionSensor::Store(int item, const QString &text)
{
    texts_.at(static_cast<size_t>(item)) = text;
    valid_.at(static_cast<size_t>(item)) = true;
}

void TArionSensor::Fill(int row, const QByteArray &reply)
{
    // Skips the start and type bytes and drops the checksum and stop byte, leaving exactly the
    // row's reply data.
    const QByteArray data = reply.mid(2, reply.size() - FrameOverhead);
    if (row == VersionRow) {
        // Item 0 is the first two data bytes as hex, second byte first. For example, 0x34, 0x12
        // gives "1234". Item 1 is the next two bytes as "V<byte 3>.<byte 2>" with two decimal
        // digits, so 3, 5 gives "V3.05".
        Store(0, QStringLiteral("%1%2")
                     .arg(Byte(data, 1), 2, 16, QLatin1Char('0'))
                     .arg(Byte(data, 0), 2, 16, QLatin1Char('0')));
        Store(1, QStringLiteral("V%1.%2").arg(Byte(data, 3)).arg(Byte(data, 2), 2, 10, QLatin1Char('0')));
    } else if (row == NameRow) {
        // The name ends at the first NUL byte, or at the end of the data when there is none.
        const qsizetype end = data.indexOf('\0');
        Store(2, QString::fromLatin1(end < 0 ? data : data.left(end)).trimmed());
    } else if (row == ValuesRow) {
        for (int item = FirstValueItem; item <= CO2Item; ++item) {
            // Items 3..6 read slots 0..3. CO2 (item 7) reads slot 3 again, the same slot as
            // pressure, and only the conversion in ValueText differs.
            const int slot = item == CO2Item ? PressureItem - FirstValueItem : item - FirstValueItem;
            // Each slot is two 7-bit bytes, low byte first. For example, 0x10, 0x01 gives 1 * 128
            // + 16 = 144, shown as "14.4".
            int v = (Byte(data, 2 * slot + 1) & 0x7F) * 128 + (Byte(data, 2 * slot) & 0x7F);
            // The 14-bit value is signed: 0x3FFF becomes -1, and 0x2000 becomes -8192, the
            // under-range mark.
            if (v >= 0x2000)
                v -= 0x4000;
            Store(item, ValueText(item, v));
        }
    }
}

// Accepts the group items 8 and 9 as well, and fetches the whole row of whichever item it is
// given.
void TArionSensor::ReadItems(int item)
{
    if (item < 0 || item >= ItemCount)
        Fail(QStringLiteral("GetItemValue(%1), '%1' is not a supported value").arg(item));
    Connect();
    const int row = ItemRows.at(static_cast<size_t>(item));
    TakeReply(row, Transact(row, QByteArray()));
}

void TArionSensor::TakeReply(int row, const QByteArray &reply)
{
    CheckReply(reply, row);
    Fill(row, reply);
}

QString TArionSensor::GetItemValue(int item)
{
    // Only items 0..7 hold texts. Groups are rejected here, though ReadItems accepts them.
    if (item < 0 || item >= GroupVersion)
        Fail(QStringLiteral("GetItemValue(%1), '%1' is not a supported value").arg(item));
    // Once valid, an item is served from the cache for good: nothing in this class clears valid_,
    // not even Disconnect.
    if (!valid_.at(static_cast<size_t>(item)))
        ReadItems(item);
    return texts_.at(static_cast<size_t>(item));
}
