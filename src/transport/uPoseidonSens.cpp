/*
 * Drives one sensor over a serial port with three-character ASCII requests, each answered by a
 * line ending in a carriage return. Connect opens the port and learns the model from the
 * identification reply; the model row then decides, through QuantityAddress, at which letter each
 * quantity is asked. GetItemValue serves items from a per-item text cache and fetches through
 * Fetch, Query and Exchange only when an item is not yet valid; Disconnect clears that cache. The
 * parsing helpers are static, so replies can be checked without a port.
 */
#include "transport/uPoseidonSens.h"

#include "shell/uClock.h"
#include "shell/uErrors.h"
#include "transport/uStopReply.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr const char *ClassName = "TPoseidonSensor";
constexpr qint64 ConnectBudgetMs = 3000;
constexpr char IdentificationQuery = 'I';
constexpr char ValueQuery = '?';
constexpr int None = -1;

struct TPoseidonModel {
    const char *name;
    std::array<int, TPoseidonSensor::QuantityCount> offsets; // temperature, humidity, computed, pressure, CO2
};

// Each row holds, per quantity, the letter offset from the sensor's base letter, or None when the
// model lacks that quantity; row 0 stands for an unknown type.
constexpr std::array<TPoseidonModel, 29> Models{{
    {"none", {None, None, None, None, None}},
    {"Q0012", {0, None, None, None, None}},
    {"Q0013", {0, 1, 2, None, None}},
    {"Q0014", {0, None, None, None, None}},
    {"Q0015", {0, 1, 2, None, None}},
    {"Q0016", {0, None, None, None, None}},
    {"Q0017", {0, None, None, None, None}},
    {"Q0021", {0, 1, 2, None, None}},
    {"Q0022", {0, 1, 2, None, None}},
    {"Q0023", {0, 1, 2, None, None}},
    {"Q0026", {None, None, None, 0, None}},
    {"Q0027", {None, None, None, 0, None}},
    {"Q0029", {0, 1, 2, 3, None}},
    {"Q0030", {0, 1, 2, 3, None}},
    {"Q0031", {0, 1, 2, 3, None}},
    {"Q0032", {0, 1, 2, 3, None}},
    {"Q0036", {0, None, None, None, None}},
    {"Q0037", {0, None, None, None, None}},
    {"Q0042", {0, 1, 2, None, None}},
    {"Q0043", {0, 1, 2, None, None}},
    {"Q0044", {0, 1, 2, 3, None}},
    {"Q0045", {0, 1, 2, 3, None}},
    {"Q0046", {0, None, None, 1, None}},
    {"Q0054", {0, 1, 2, None, None}},
    {"Q0055", {0, 1, 2, None, None}},
    {"Q0057", {None, None, None, None, 0}},
    {"Q0058", {None, None, None, None, 0}},
    {"Q0060", {0, 1, 2, None, 3}},
    {"Q0061", {0, 1, 2, None, 3}},
}};

constexpr int FirmwareItem = 0;
constexpr int NameItem = 1;
constexpr int FirstValueItem = 2;
// Item 6 is the CO2 value, whose reading is scaled before display.
constexpr int CO2ValueItem = 6;
constexpr int FirstUnitItem = 7;
constexpr int FirmwareDigits = 4;
constexpr int NameLength = 5;
// CO2 readings that round below -99 give this fixed value instead of being scaled.
constexpr double CO2NotMeasured = -999.8;
constexpr double CO2Threshold = -99;
constexpr double CO2Scale = 100;

[[noreturn]] void Fail(const QString &text) { throw Exception(ClassMessage(ClassName, text)); }

bool ValidLetter(QChar c)
{
    const char16_t u = QChar::toUpper(c.unicode());
    // T is excluded because every request begins with it, so only A..S and U..Z in either case
    // pass.
    return u >= u'A' && u <= u'Z' && u != u'T';
}

bool IsError(const QString &text) { return text.compare(QLatin1String("ERR"), Qt::CaseInsensitive) == 0; }

QString ErrorText() { return QStringLiteral("Error"); }

} // namespace

TPoseidonSensor::TPoseidonSensor() = default;

void TPoseidonSensor::SetSlaveAddr(QChar address)
{
    if (!ValidLetter(address))
        Fail(QStringLiteral("SetSlaveAddr(%1), '%1' is not a valid value").arg(address.unicode()));
    address_ = address;
}

int TPoseidonSensor::FindModel(const QString &typeName)
{
    // Row 0 is never compared; a name that matches no later row, including an empty one, gives row
    // 0.
    for (int row = static_cast<int>(Models.size()) - 1; row > 0; --row) {
        if (typeName == QLatin1String(Models.at(static_cast<size_t>(row)).name))
            return row;
    }
    return 0;
}

QString TPoseidonSensor::QuantityAddress(int modelRow, QChar base, int quantity)
{
    const int offset = Models.at(static_cast<size_t>(modelRow)).offsets.at(static_cast<size_t>(quantity));
    if (offset == None)
        return QStringLiteral("Unsupported");
    // Letters of either case: T (t) is the bus's own command letter.
    const bool lower = base.isLower();
    const int b = QChar::toUpper(base.unicode());
    int letter = b + offset;
    // Offsets skip the letter T: base R with offset 2 sums to T, which becomes U; a base of U or
    // above is already past T and is not shifted.
    if (b < 'U' && letter >= 'T')
        ++letter;
    // A sum past Z has no letter, e.g. base X with offset 3.
    if (letter > 'Z')
        return QStringLiteral("Unreachable");
    const QChar c(static_cast<char16_t>(letter));
    // The case of the base letter carries over, so base r with offset 2 gives u.
    return lower ? QString(c.toLower()) : QString(c);
}

QString TPoseidonSensor::ReplyText(const QByteArray &reply)
{
    constexpr int MinReply = 4;
    if (reply.size() < MinReply)
        return QString();
    // Drops the first two bytes and the last, so a 6-byte reply keeps its bytes 2 to 4, read as
    // Latin-1.
    return QString::fromLatin1(reply.mid(2, reply.size() - 3));
}

QString TPoseidonSensor::ParseFirmware(const QString &text)
{
    const QString t = text.trimmed();
    constexpr int MinLength = 8;
    // Trimmed text of 8 characters or fewer is rejected before any split.
    if (t.size() <= MinLength)
        return QString();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    // The firmware is the part after the first blank, or without a blank the last four characters,
    // and counts only as exactly four digits: "Q0013 1234" gives 1234, "Q0013 12a4" gives empty.
    const QString part = blank >= 0 ? t.mid(blank + 1) : t.right(FirmwareDigits);
    const bool digits =
        part.size() == FirmwareDigits && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
    return digits ? part : QString();
}

QString TPoseidonSensor::ParseTypeName(const QString &text)
{
    constexpr int MinLength = 4;
    if (text.size() <= MinLength)
        return QString();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // The type name is the part before the first blank, or the first five characters; any length
    // other than five gives empty, e.g. "Q0013 1234" gives Q0013.
    const QString part = blank >= 0 ? text.left(blank) : text.left(NameLength);
    return part.size() == NameLength ? part : QString();
}

QString TPoseidonSensor::ParseValue(const QString &text, bool co2)
{
    if (IsError(text))
        return ErrorText();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // Without a blank the last character is taken as the unit and cut off, so "23.5C" parses as
    // 23.5.
    const QString part = (blank >= 0 ? text.left(blank) : text.left(text.size() - 1)).trimmed();
    bool ok = false;
    // The C locale fixes the decimal point whatever the system's locale is; text that does not
    // parse gives NaN.
    double value = QLocale::c().toDouble(part, &ok);
    if (!ok || part.isEmpty())
        return QStringLiteral("NaN");
    if (co2)
        value = std::round(value) < CO2Threshold ? CO2NotMeasured : value * CO2Scale;
    return QString::number(value, 'f', 1);
}

QString TPoseidonSensor::ParseUnit(const QString &text)
{
    if (IsError(text))
        return ErrorText();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString part = blank >= 0 ? text.mid(blank + 1) : text.right(1);
    // The unit is the part after the first blank or the last character, and must be one non-digit
    // character: "23.5C" gives C, "23.5" gives empty.
    return part.size() == 1 && !part.at(0).isDigit() ? part : QString();
}

QString TPoseidonSensor::Exchange(const QByteArray &request)
{
    // The steps run in this order: the line is awaited, the request written, the reply read up to
    // the carriage return and stripped by ReplyText.
    AwaitQuietLine(port_, ClassName);
    port_.WriteString(request);
    return ReplyText(ReadUntilStop(port_, StopByte, ClassName));
}

QString TPoseidonSensor::Query(QChar address, char kind)
{
    return Exchange(QByteArray("T") + address.toLatin1() + kind);
}

void TPoseidonSensor::Connect()
{
    if (connected_)
        return;
    port_.SetParity(0);
    port_.SetDataBits(4);
    port_.SetStopBits(0);
    port_.SetFlowControl(0);
    port_.Open();
    const qint64 start = Clock().NowMs();
    QString reply;
    // Failed queries are retried at once until one succeeds; the 3000 ms budget is checked only
    // after a failure. When it is spent, the port is closed and the cache cleared before the
    // timeout is raised.
    for (;;) {
        try {
            reply = Query(address_, IdentificationQuery);
            break;
        } catch (const Exception &) {
            if (Clock().NowMs() - start >= ConnectBudgetMs) {
                Disconnect();
                Fail(QStringLiteral("connection timeout"));
            }
        }
    }
    // An identification reply naming no known model leaves row 0, where every quantity is
    // Unsupported.
    model_ = FindModel(ParseTypeName(reply));
    connected_ = true;
}

void TPoseidonSensor::Disconnect()
{
    // Clearing the cache makes every item read again after the next Connect.
    texts_.fill(QString());
    valid_.fill(false);
    port_.Close();
    connected_ = false;
}

QString TPoseidonSensor::Fetch(int item)
{
    // The address item comes from memory, with no bus traffic and no connect.
    if (item == AddressItem)
        return QString(address_);
    if (item == FirmwareItem || item == NameItem) {
        Connect();
        const QString text = Query(address_, IdentificationQuery);
        // Both items ask the sensor again; only the cache in GetItemValue spares repeat queries.
        return item == FirmwareItem ? ParseFirmware(text) : ParseTypeName(text);
    }
    const bool unit = item >= FirstUnitItem;
    // Value items 2..6 and unit items 7..11 both map to quantities 0..4, e.g. item 9 is the unit
    // of quantity 2.
    const int quantity = item - (unit ? FirstUnitItem : FirstValueItem);
    // The model is known once connected.
    Connect();
    const QString target = QuantityAddress(model_, address_, quantity);
    // Unsupported or Unreachable becomes the item's text without any query.
    if (target.size() != 1)
        return target;
    const QString text = Query(target.at(0), ValueQuery);
    // The value is asked at the quantity's letter, not at the base address.
    return unit ? ParseUnit(text) : ParseValue(text, item == CO2ValueItem);
}

void TPoseidonSensor::ReadItem(int item)
{
    // When Fetch raises, the item's cached text and flag stay unchanged.
    if (item < 0 || item >= ItemCount)
        Fail(QStringLiteral("GetItemValue(%1), '%1' is not a supported value").arg(item));
    const QString text = Fetch(item);
    texts_.at(static_cast<size_t>(item)) = text;
    valid_.at(static_cast<size_t>(item)) = true;
}

QString TPoseidonSensor::GetItemValue(int item)
{
    if (item < 0 || item >= ItemCount)
        Fail(QStringLiteral("GetItemValue(%1), '%1' is not a supported value").arg(item));
    // Only an invalid item is fetched; a cached text, even Unsupported or an empty parse result,
    // is returned without bus traffic.
    if (!valid_.at(static_cast<size_t>(item)))
        ReadItem(item);
    return texts_.at(static_cast<size_t>(item));
}

bool TPoseidonSensor::ChangeSlaveAddr(QChar address)
{
    if (!ValidLetter(address))
        Fail(QStringLiteral("ChangeSlaveAddr(%1), '%1' is not a valid value").arg(address.unicode()));
    Connect();
    // The request carries only the new letter after "T#", e.g. "T#B".
    const QString reply = Exchange(QByteArray("T#") + address.toLatin1()).trimmed();
    if (reply.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0)
        return false;
    // Only the address item is invalidated; the other cached items stay valid.
    valid_.at(AddressItem) = false;
    address_ = address;
    return true;
}
