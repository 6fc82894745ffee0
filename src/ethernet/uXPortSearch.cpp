/*
 * Discovers the modules on the local networks over UDP and turns each answer into a row of the
 * search list. Search calls SearchAdapter for each adapter; it binds a fresh link, broadcasts the
 * identity request, lets Collect gather the answers into Devices without duplicates, then has
 * ReadDetails read record 4 (and record 6 for the old layout) of each row added in that pass.
 * TXPortTypeNames maps a family byte and type code to a display name that the INI file can rename.
 * XPortSearchRows holds the list's rules for buttons, cell text and sorting.
 */
#include "ethernet/uXPortSearch.h"

#include "ethernet/uDeviceComm.h"
#include "ethernet/uXPortConvert.h"
#include "shell/uClock.h"
#include "shell/uIniFile.h"

#include <QNetworkInterface>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Matches the "N/A" defaults of TXportPar; IsKnown relies on this to recognise rows whose answer
// gave no MAC address.
const QString NotAvailable = QStringLiteral("N/A");

// The type names in the order of their keys: "Lan", "QR201".."QR204", then
// "Sensor100".."Sensor158" (hexadecimal numbering).
constexpr std::array<std::string_view, TXPortTypeNames::Count> DefaultNames = {
    "LAN Adapter", "QRV",    "QR7",    "QR8",    "QR90",   "Qx9xx",  "Q0048",     "Q0028",  "Q0049",  "Q0011",
    "Q0010",       "Q0050",  "Q0033",  "Q0105",  "Q0103",  "Q0104",  "Q0117",     "Q0118",  "Q0119",  "Q0120",
    "Q0121",       "Q0122",  "Q00162", "Q00163", "Q00164", "Q0147",  "Q0151",     "Q0059",  "Q0062",  "Q0065",
    "Q0068",       "Q0154",  "Q0157",  "Q0108",  "Q0077",  "Q0078",  "Q0079",     "Q0106",  "Q0107",  "Q0080",
    "Q0081",       "Q0082",  "Q0083",  "Q0084",  "Q0112",  "Q0111",  "Q0110",     "Q0109",  "QM301",  "QM302",
    "QM303",       "QM304",  "QM305",  "QM306",  "QM307",  "QM308",  "QM309",     "Q0094",  "Q0097",  "Q00098",
    "Q0166",       "Q0167",  "Qy8xx",  "Q0169",  "Q0170",  "Q0171",  "Q0172",     "Q0173",  "Q0174",  "Q0175",
    "Q0176",       "Q0177",  "Q0178",  "Q0179",  "Q0168",  "Q0165",  "Qj/Qkxxxx", "Q00193", "Q00194", "Q00195",
    "Q00196",      "Q00180", "Q00181", "Q00182", "Q00183", "Q00184", "Q00185",    "Q00186", "Q00187", "Q00188",
    "Q00189",      "Q00190", "Q00191", "Q00192",
};
// Indices into DefaultNames for the families that TypeName names without a table lookup; the
// sensor names begin at FirstSensorName.
constexpr int LanName = 0;
constexpr int QrvName = 1;
constexpr int Qr7Name = 2;
constexpr int Qr8Name = 3;
constexpr int Qr90Name = 4;
constexpr int FirstSensorName = 5;

// Which type a family byte and a type code name.
struct TTypeRow {
    quint8 family;
    quint8 code;
    std::string_view name;
};
// The same code can name one type under two families, e.g. code 11 gives "Q0117" under both family
// 1 and family 9. TypeName takes the first matching row.
constexpr TTypeRow TypeRows[] = {
    {1, 0, "Qx9xx"},     {1, 1, "Q0011"},     {1, 2, "Q0010"},    {1, 3, "Q0033"},     {1, 4, "Q0028"},
    {1, 8, "Q0048"},     {1, 9, "Q0049"},     {1, 10, "Q0050"},   {1, 11, "Q0117"},    {1, 12, "Q0118"},
    {1, 13, "Q0119"},    {1, 14, "Q0120"},    {1, 15, "Q0121"},   {1, 16, "Q0122"},    {1, 17, "Q00162"},
    {1, 18, "Q00163"},   {1, 19, "Q00164"},   {1, 22, "Q0147"},   {1, 23, "Q0151"},    {1, 24, "Q0059"},
    {1, 25, "Q0062"},    {1, 26, "Q0065"},    {1, 27, "Q0068"},   {1, 28, "Q0154"},    {1, 29, "Q0157"},
    {1, 31, "Q0077"},    {1, 32, "Q0078"},    {1, 33, "Q0079"},   {1, 34, "Q0080"},    {1, 35, "Q0081"},
    {1, 36, "Q0082"},    {1, 37, "Q0083"},    {1, 38, "Q0084"},   {1, 43, "Q0094"},    {1, 44, "Q0097"},
    {1, 45, "Q00098"},   {1, 46, "Q0166"},    {1, 47, "Q0167"},   {4, 5, "Q0103"},     {4, 6, "Q0104"},
    {4, 7, "Q0105"},     {4, 20, "Q0106"},    {4, 21, "Q0107"},   {4, 39, "Q0112"},    {4, 40, "Q0111"},
    {4, 41, "Q0110"},    {4, 42, "Q0109"},    {4, 48, "Q0168"},   {7, 30, "Q0108"},    {8, 1, "QM301"},
    {8, 2, "QM302"},     {8, 3, "QM303"},     {8, 4, "QM304"},    {8, 5, "QM305"},     {8, 6, "QM306"},
    {8, 7, "QM307"},     {8, 8, "QM308"},     {8, 9, "QM309"},    {9, 11, "Q0117"},    {9, 12, "Q0118"},
    {9, 13, "Q0119"},    {9, 14, "Q0120"},    {9, 15, "Q0121"},   {9, 16, "Q0122"},    {9, 17, "Q00162"},
    {9, 18, "Q00163"},   {9, 19, "Q00164"},   {9, 22, "Q0147"},   {9, 23, "Q0151"},    {9, 28, "Q0154"},
    {9, 29, "Q0157"},    {9, 49, "Q0165"},    {10, 0, "Qy8xx"},   {10, 1, "Q0169"},    {10, 2, "Q0170"},
    {10, 3, "Q0171"},    {10, 4, "Q0172"},    {10, 5, "Q0173"},   {10, 6, "Q0174"},    {10, 7, "Q0175"},
    {10, 8, "Q0176"},    {10, 9, "Q0177"},    {10, 10, "Q0178"},  {10, 11, "Q0179"},   {11, 0, "Qj/Qkxxxx"},
    {11, 1, "Q00180"},   {11, 2, "Q00181"},   {11, 3, "Q00182"},  {11, 4, "Q00183"},   {11, 5, "Q00184"},
    {11, 6, "Q00185"},   {11, 7, "Q00186"},   {11, 8, "Q00187"},  {11, 9, "Q00188"},   {11, 10, "Q00189"},
    {11, 11, "Q00190"},  {11, 12, "Q00191"},  {11, 13, "Q00192"}, {11, 128, "Q00193"}, {11, 129, "Q00194"},
    {11, 130, "Q00195"}, {11, 131, "Q00196"},
};

// Linear search over DefaultNames. It is constexpr so the static_asserts below can use it; a name
// that is not in DefaultNames gives -1.
constexpr int IndexOfName(std::string_view name)
{
    for (std::size_t n = 0; n < DefaultNames.size(); ++n) {
        if (DefaultNames[n] == name)
            return static_cast<int>(n);
    }
    return -1;
}

constexpr bool EveryRowNamesAType()
{
    for (const TTypeRow &row : TypeRows) {
        if (IndexOfName(row.name) < FirstSensorName)
            return false;
    }
    return true;
}
// Because -1 is below FirstSensorName, this also proves that every row's name exists. TypeName can
// therefore index names_ with IndexOfName without a check, and it never lands on a fixed family
// name.
static_assert(EveryRowNamesAType(), "each row of the family table names one of the sensor types");
// Ties the table order to the keys: index 5 + 0x29 = 46, and Key(46) yields 0x100 + 41 = 0x129, so
// "Sensor129".
static_assert(IndexOfName("Q0110") == FirstSensorName + 0x29, "Sensor129 is the Q0110");

// The module's replies and records.
constexpr int HeaderBytes = 4;
constexpr int IdentityBytes = 30;
constexpr int MacAt = 24;
constexpr int MacBytes = 6;
// A record reply is the 4-byte header followed by 126 bytes of record.
constexpr int RecordReplyBytes = HeaderBytes + 126;
// The reply to reading record r carries RecordReplyBase + r in its fourth byte, e.g. 0xD4 for
// record 4. The request uses 0xE0 + r.
constexpr quint8 RecordReplyBase = 0xD0;
constexpr int NameRecord = 4;
constexpr int OldNameRecord = 6;
constexpr int OldNameAt = 32;
constexpr int NameChars = 65;
// Offsets into record 4 after the header is stripped: variant, four version bytes (the first is
// the family), type code, and four BCD serial bytes.
constexpr int VariantAt = 77;
constexpr int VersionAt = 78;
constexpr int TypeCodeAt = 82;
constexpr int SerialAt = 86;
// A record read waits for this many receive times in all.
constexpr int RecordReceives = 3;
// A peer that never stops sending cannot hold the search: after this many
// datagrams on one adapter the collection ends.
constexpr int MaxAnswersPerAdapter = 4096;

// Three zero bytes and then the operation, e.g. Request(0xE4) gives 00 00 00 E4 to read record 4.
QByteArray Request(quint8 operation) { return QByteArray(3, '\0') + static_cast<char>(operation); }

QString MacText(QByteArrayView mac)
{
    QStringList parts;
    for (const char byte : mac)
        parts.append(QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char('-'));
}

// A name field: up to the first zero byte, at most NameChars characters.
QString NameText(QByteArrayView field)
{
    const QByteArrayView text = field.first(std::min<qsizetype>(field.size(), NameChars));
    const qsizetype end = text.indexOf('\0');
    // Without a zero byte, the whole capped field is kept.
    return QString::fromLatin1(end < 0 ? text : text.first(end));
}

// The version's four numbers; nothing when the text is not four numbers.
std::optional<std::array<int, 4>> VersionParts(const QString &version)
{
    QString text = version;
    // Turning dots into dashes lets "a-b-c.dd" split into four parts, e.g. "1-5-2.03" gives 1, 5,
    // 2, 3.
    text.replace(QLatin1Char('.'), QLatin1Char('-'));
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> numbers{};
    for (int n = 0; n < 4; ++n) {
        bool ok = false;
        numbers[n] = parts[n].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

// The three numbers after the family as one comparable number.
int ReleaseNumber(int b, int c, int d) { return (b * 1000 + c) * 1000 + d; }

// The number before the first "-"; nothing when it is none.
std::optional<int> FirstNumber(const QString &firmware)
{
    bool ok = false;
    // The text before the first '-', so "6-1-0.00" gives 6. A text without '-' is parsed whole,
    // and "N/A" gives nothing.
    const int n = firmware.section(QLatin1Char('-'), 0, 0).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool HasNoName(const std::array<int, 4> &v)
{
    // Family 3 never has a name; family 5 has none up to 5.1.22 inclusive (ReleaseNumber 5001022).
    // Rows of these versions keep an empty Description.
    return v[0] == 3 || (v[0] == 5 && ReleaseNumber(v[1], v[2], v[3]) <= ReleaseNumber(5, 1, 22));
}

// Two BCD digits in a byte; nothing when a nibble is above 9.
std::optional<quint32> Bcd(quint8 byte)
{
    const int high = byte >> 4, low = byte & 0x0F;
    // For example, 0x42 gives 42 and 0x4A gives nothing.
    return high < 10 && low < 10 ? std::optional<quint32>(high * 10 + low) : std::nullopt;
}

} // namespace

TXPortTypeNames::TXPortTypeNames()
{
    // Built in DefaultNames order, so name n and Key(n) belong together.
    for (const std::string_view name : DefaultNames)
        names_.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

// Index 0 is "Lan", 1 to 4 are "QR201" to "QR204", and the rest count up in hex from 0x100. For
// example, n = 15 gives 0x100 + 10 = "Sensor10A".
QString TXPortTypeNames::Key(int n)
{
    if (n == LanName)
        return QStringLiteral("Lan");
    if (n < FirstSensorName)
        return QStringLiteral("QR20%1").arg(n);
    return QStringLiteral("Sensor") + QString::number(0x100 + n - FirstSensorName, 16).toUpper();
}

void TXPortTypeNames::SetName(int n, const QString &name)
{
    // An index out of range is ignored.
    if (n >= 0 && n < names_.size())
        names_[n] = name;
}

QString TXPortTypeNames::TypeName(quint8 family, quint8 typeCode) const
{
    // Families 2, 3 and 5 have one type each, whatever the code. Family 6 is QR8 for code 6 and
    // QR90 for any other code.
    switch (family) {
    case 2: return names_[LanName];
    case 3: return names_[QrvName];
    case 5: return names_[Qr7Name];
    case 6: return names_[typeCode == 6 ? Qr8Name : Qr90Name];
    default: break;
    }
    for (const TTypeRow &row : TypeRows) {
        if (row.family == family && row.code == typeCode)
            return names_[IndexOfName(row.name)];
    }
    return NotAvailable;
}

bool IsNewLayout(const QString &version)
{
    // A version that does not parse counts as new, so record 6 is not read.
    const std::optional<std::array<int, 4>> v = VersionParts(version);
    if (!v)
        return true;
    const int release = ReleaseNumber((*v)[1], (*v)[2], (*v)[3]);
    switch ((*v)[0]) {
    case 1: return release >= ReleaseNumber(4, 5, 0);
    case 2: return release >= ReleaseNumber(5, 2, 0);
    case 4: return release >= ReleaseNumber(4, 2, 0);
    default: return (*v)[0] >= 3 && (*v)[0] <= 11;
    }
}

QList<QHostAddress> LocalAdapterAddresses()
{
    QList<QHostAddress> addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &adapter : interfaces) {
        const auto flags = adapter.flags();
        // Adapters that are down, and loopback, are skipped; an adapter without an IPv4 entry adds
        // nothing.
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = adapter.addressEntries();
        const auto first = std::find_if(entries.begin(), entries.end(), [](const QNetworkAddressEntry &e) {
            return e.ip().protocol() == QAbstractSocket::IPv4Protocol;
        });
        if (first != entries.end())
            addresses.append(first->ip());
    }
    return addresses;
}

QList<QHostAddress> TDiscoveryNetwork::AdaptersInUse() const
{
    // An empty list is resolved on every call, so the current local adapters are used.
    return Adapters.isEmpty() ? LocalAdapterAddresses() : Adapters;
}

void TDiscoveryNetwork::ReadIni(const QString &fileName)
{
    const TIniFile ini(fileName);
    const QString section = QStringLiteral("Connection");
    // Anything that is not an IPv4 address becomes a null address and is dropped. If no listed
    // address is valid, Adapters stays as it was.
    const auto ipv4 = [](const QString &text) {
        const QHostAddress a(text.trimmed());
        return a.protocol() == QAbstractSocket::IPv4Protocol ? a : QHostAddress();
    };
    QList<QHostAddress> adapters;
    const QString list = ini.ReadString(section, QStringLiteral("Adapters"), QString());
    for (const QString &text : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!ipv4(text).isNull())
            adapters.append(ipv4(text));
    }
    if (!adapters.isEmpty())
        Adapters = adapters;
    const QHostAddress broadcast = ipv4(ini.ReadString(section, QStringLiteral("Broadcast"), QString()));
    if (!broadcast.isNull())
        Broadcast = broadcast;
    const int port = ini.ReadInteger(section, QStringLiteral("UdpPort"), 0);
    // Only 1 to 65535 is accepted; a missing key reads as 0 and keeps Port.
    if (port > 0 && port <= 0xFFFF)
        Port = quint16(port);
}

TXportSearch::TXportSearch() : makeLink_(&MakeUdpLink) {}

void TXportSearch::SetConfigFile(const QString &fileName)
{
    const TIniFile ini(fileName);
    const QString types = QStringLiteral("GlobalTypes");
    // Each key defaults to the current name, so absent keys leave the name unchanged.
    if (ini.SectionExists(types)) {
        for (int n = 0; n < TXPortTypeNames::Count; ++n)
            names_.SetName(n, ini.ReadString(types, TXPortTypeNames::Key(n), names_.Name(n)));
    }
    const QString connection = QStringLiteral("Connection");
    if (ini.SectionExists(connection)) {
        const int ms = ini.ReadInteger(connection, QStringLiteral("ReadTimeout"), DefaultReadTimeoutMs);
        // For example, 10 becomes 50 and 60000 becomes 30000. Without the section, ReadTimeout is
        // unchanged.
        ReadTimeout = std::clamp(ms, MinReadTimeoutMs, MaxReadTimeoutMs);
    }
    network_.ReadIni(fileName);
}

bool TXportSearch::Search()
{
    bool sent = false;
    for (const QHostAddress &adapter : network_.AdaptersInUse())
        sent = SearchAdapter(adapter) || sent;
    return sent;
}

bool TXportSearch::SearchAdapter(const QHostAddress &adapter)
{
    // Each adapter gets its own link. If it cannot be made, bound or used to send, Devices is
    // unchanged and the adapter counts as failed.
    const std::unique_ptr<IDatagramLink> link = makeLink_();
    if (!link || !link->Bind(adapter) || !link->Send(Request(0xF6), network_.Broadcast, network_.Port))
        return false;
    // Only rows that this adapter added get their records read. A module already found from an
    // earlier adapter is not read again.
    const qsizetype firstNew = Devices.size();
    Collect(*link, adapter);
    for (qsizetype n = firstNew; n < Devices.size(); ++n)
        ReadDetails(*link, Devices[n]);
    return true;
}

void TXportSearch::Collect(IDatagramLink &link, const QHostAddress &adapter)
{
    // Ends at the first wait of ReadTimeout without a datagram, or after MaxAnswersPerAdapter
    // datagrams.
    for (int answers = 0; answers < MaxAnswersPerAdapter; ++answers) {
        const std::optional<TDatagram> reply = link.Receive(ReadTimeout, XPortMaxDatagram);
        if (!reply)
            return;
        TXportPar row;
        row.IPAddress = QHostAddress(reply->Sender.toIPv4Address()).toString();
        // Only a 30-byte answer carries a MAC address (bytes 24 to 29); other sizes keep "N/A".
        if (reply->Data.size() == IdentityBytes)
            row.MacAddress = MacText(QByteArrayView(reply->Data).sliced(MacAt, MacBytes));
        row.Adapter = adapter.toString();
        // A repeated module keeps the row, and so the adapter, of its first answer.
        if (!IsKnown(row))
            Devices.append(row);
    }
}

// A module answering on two adapters is one module. Modules whose answer
// gave no MAC address are told apart by their address.
bool TXportSearch::IsKnown(const TXportPar &row) const
{
    return std::any_of(Devices.begin(), Devices.end(), [&row](const TXportPar &known) {
        // A row with a MAC address matches only on the MAC, whatever its address, and never
        // matches a row without one.
        if (row.MacAddress == NotAvailable)
            return known.MacAddress == NotAvailable && known.IPAddress == row.IPAddress;
        return known.MacAddress == row.MacAddress;
    });
}

std::optional<QByteArray> TXportSearch::ReadRecord(IDatagramLink &link, const QHostAddress &host, int record) const
{
    // Clears datagrams queued before the request so none of them is taken as the reply.
    link.DropPending();
    if (!link.Send(Request(quint8(0xE0 + record)), host, network_.Port))
        return std::nullopt;
    // Datagrams of other senders (a late answer to the broadcast) are passed
    // over; the module's own reply must still come within the budget.
    const qint64 deadline = Clock().NowMs() + qint64(RecordReceives) * ReadTimeout;
    for (;;) {
        // Each wait gets only what is left of the whole budget, e.g. 3000 ms in all for a
        // ReadTimeout of 1000. Skipped datagrams do not extend it.
        const qint64 left = deadline - Clock().NowMs();
        if (left <= 0)
            return std::nullopt;
        std::optional<TDatagram> reply = link.Receive(int(left), XPortMaxDatagram);
        if (!reply)
            return std::nullopt;
        if (reply->Sender.toIPv4Address() != host.toIPv4Address())
            continue;
        const QByteArray &d = reply->Data;
        // The module's own reply must be exactly 130 bytes, with three zero bytes and the matching
        // record byte. A wrong reply from the module ends the read at once instead of waiting
        // further.
        const bool whole = d.size() == RecordReplyBytes && d.startsWith(QByteArray(3, '\0')) &&
                           quint8(d[3]) == RecordReplyBase + record;
        if (!whole)
            return std::nullopt;
        // Strips the header, so the offsets above count from the record's first byte.
        return d.mid(HeaderBytes);
    }
}

void TXportSearch::ReadDetails(IDatagramLink &link, TXportPar &row) const
{
    const QHostAddress host(row.IPAddress);
    const std::optional<QByteArray> record4 = ReadRecord(link, host, NameRecord);
    // Without record 4, the row keeps "N/A" firmware and type and an empty Description.
    if (!record4)
        return;
    TByteReader reader(*record4);
    // The reader moves forward byte by byte: variant at 77, version at 78 to 81, type code at 82.
    reader.Skip(VariantAt);
    const QChar variant = QLatin1Char(char(reader.Byte()));
    std::array<quint8, 4> version{};
    for (quint8 &part : version)
        part = reader.Byte();
    const quint8 family = version[0];
    const quint8 typeCode = reader.Byte();
    row.Firmware = VersionToStr(version);
    row.DeviceType = names_.TypeName(family, typeCode);
    // Low byte first: family 6 reads bytes 84 and 85, family 8 bytes 83 and 84. For example, 0x34
    // then 0x12 give 0x1234.
    if (family == 6)
        row.ExtraWord = quint16(quint8((*record4)[84]) | quint8((*record4)[85]) << 8);
    if (family == 8)
        row.ExtraWord = quint16(quint8((*record4)[83]) | quint8((*record4)[84]) << 8);
    if (family == 11) {
        quint32 serial = 0;
        bool digits = true;
        // Four BCD bytes give eight digits, e.g. 12 34 56 78 gives 12345678. One nibble above 9
        // leaves SerialNumber at 0.
        for (int n = 0; n < 4; ++n) {
            const std::optional<quint32> pair = Bcd(quint8((*record4)[SerialAt + n]));
            digits = digits && pair;
            serial = serial * 100 + pair.value_or(0);
        }
        if (digits)
            row.SerialNumber = serial;
    }
    QString name = NameText(QByteArrayView(*record4));
    if (!IsNewLayout(row.Firmware)) {
        const std::optional<QByteArray> record6 = ReadRecord(link, host, OldNameRecord);
        // A failed read of record 6 returns with Firmware and DeviceType already set, but
        // Description and Variant unset.
        if (!record6)
            return;
        name = NameText(QByteArrayView(*record6).sliced(OldNameAt));
    }
    // HasNoName works on the version bytes themselves, not on the firmware text.
    const std::array<int, 4> numbers = {version[0], version[1], version[2], version[3]};
    if (!HasNoName(numbers))
        row.Description = name;
    if (family == 6)
        row.Variant = variant;
}

namespace XPortSearchRows {

bool IsSelectable(const QString &firmware)
{
    const std::optional<int> family = FirstNumber(firmware);
    // "N/A" or any text without a leading number is not selectable.
    return family && (*family == 1 || *family == 4 || *family == 7 || *family == 9);
}

// An empty optional is unequal to 6, so firmware that does not parse still allows the IP change.
bool CanChangeIP(const QString &firmware) { return FirstNumber(firmware) != 6; }

TButtons Buttons(bool searching, int rowCount, const QString &selectedFirmware)
{
    // While searching, all four are false; otherwise Search and Help are always true.
    if (searching)
        return {};
    const bool changeIP = selectedFirmware.isEmpty() || CanChangeIP(selectedFirmware);
    return {true, true, changeIP, rowCount > 0};
}

QString Text(const TXportPar &row, int column)
{
    switch (column) {
    case ColIP: return row.IPAddress;
    case ColMac: return row.MacAddress;
    case ColFirmware: return row.Firmware;
    case ColType: return row.DeviceType;
    case ColDescription: return row.Description;
    case ColAdapter: return row.Adapter;
    default: return {};
    }
}

namespace {

int CompareText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive); }

// Number by number; nothing when either text is not count numbers in base.
std::optional<int> CompareNumbers(const QStringList &a, const QStringList &b, int count, int base)
{
    // A wrong part count or a part that is not a number in base gives nothing, and Compare then
    // falls back to text. Otherwise the first differing part decides.
    if (a.size() != count || b.size() != count)
        return std::nullopt;
    for (int n = 0; n < count; ++n) {
        bool okA = false, okB = false;
        const qint64 x = a[n].toLongLong(&okA, base), y = b[n].toLongLong(&okB, base);
        if (!okA || !okB)
            return std::nullopt;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// "a-b-c.dd" as a, b, c, dd.
QStringList FirmwareParts(const QString &text)
{
    QString parts = text;
    return parts.replace(QLatin1Char('.'), QLatin1Char('-')).split(QLatin1Char('-'));
}

} // namespace

int Compare(int column, const QString &a, const QString &b)
{
    std::optional<int> order;
    switch (column) {
    case ColIP: order = CompareNumbers(a.split(QLatin1Char('.')), b.split(QLatin1Char('.')), 4, 10); break;
    case ColMac: order = CompareNumbers(a.split(QLatin1Char('-')), b.split(QLatin1Char('-')), 6, 16); break;
    case ColFirmware: {
        const QStringList x = FirmwareParts(a), y = FirmwareParts(b);
        // The count is x's size, so two versions are compared by number only when both have the
        // same number of parts.
        order = CompareNumbers(x, y, int(x.size()), 10);
        break;
    }
    case ColAdapter: return 0;
    default: break;
    }
    // Type, description, and any text without a numeric order are compared as text, ignoring case.
    return order.value_or(CompareText(a, b));
}

} // namespace XPortSearchRows
