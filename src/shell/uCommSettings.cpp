/*
 * Implements the rules of the connection fields and their storage: checking device addresses, IP
 * addresses and bit rates, reading and writing the "DEVICE" group of the user settings, and
 * clearing an ARP entry before an Ethernet connect. ReadStored reads each value through
 * TStoredReader, which falls back to a default and records a TStoredProblem for anything stored
 * but unusable. Load writes those problems to the log, and Save writes back only the values of the
 * chosen interface. CanonicalIPAddress is the IP check that reading, saving and the ARP command
 * all use.
 */
#include "shell/uCommSettings.h"

#include "ethernet/uXPortIPChange.h"
#include "shell/uAppSettings.h"
#include "shell/uClock.h"
#include "shell/uErrors.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <limits>
#include <optional>

namespace CommSettings {

namespace {

// The unit's texts, translated under the context "CommSettings".
struct TTexts {
    // Gives tr() the context "CommSettings", so these texts are translated apart from those of any
    // class.
    Q_DECLARE_TR_FUNCTIONS(CommSettings)
};

constexpr int MaxAddress = 255;
constexpr int MaxComPort = 255;
constexpr int MinIPTextLength = 7;
constexpr int MaxIPTextLength = 15;
constexpr int MaxOctet = 255;

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// An empty text fails, so a lone "$" or sign is no number.
bool AllOf(QStringView text, bool (*test)(QChar))
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!test(c))
            return false;
    return true;
}

bool IsAsciiHexDigit(QChar c)
{
    // Lower-cased first, so "A".."F" pass as well as "a".."f".
    const char16_t u = c.toLower().unicode();
    return IsAsciiDigit(c) || (u >= u'a' && u <= u'f');
}

// A number as the address edit takes it: decimal with an optional sign, or
// hexadecimal after "$". Too long to be an int counts as no number.
std::optional<qint64> ParseNumber(const QString &text)
{
    // At most nine digits, so every value parsed fits qint64 with room to spare; e.g. "1234567890"
    // is no number, and ParseDeviceAddress then rejects it as a letter because it is longer than
    // one character.
    constexpr int MaxDigits = 9;
    bool ok = false;
    qint64 value = 0;
    if (text.startsWith(QLatin1Char('$'))) {
        const QStringView digits = QStringView(text).mid(1);
        if (!AllOf(digits, IsAsciiHexDigit) || digits.size() > MaxDigits)
            return std::nullopt;
        // digits leaves out the "$", so "$FF" parses as 255.
        value = digits.toLongLong(&ok, 16);
    } else {
        const bool signed_ = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'));
        const QStringView digits = QStringView(text).mid(signed_ ? 1 : 0);
        if (!AllOf(digits, IsAsciiDigit) || digits.size() > MaxDigits)
            return std::nullopt;
        // The whole text is parsed so that the sign counts: "-5" gives -5, which
        // ParseDeviceAddress rejects as below 0.
        value = text.toLongLong(&ok, 10);
    }
    if (!ok)
        return std::nullopt;
    return value;
}

bool IsAsciiLetter(int code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

// The end of the alphabet [first, last] that is nearer to code; ties go to
// the last letter.
QChar NearerEnd(int code, char first, char last)
{
    // The comparison is strict, so ties go to last; e.g. "[" (91) lies 26 from "A" and 1 from "Z",
    // giving "Z".
    return QLatin1Char(qAbs(code - first) < qAbs(code - last) ? first : last);
}

} // namespace

QString AddressRequiredText() { return TTexts::tr("Device address is required!"); }

QString InvalidAddressText() { return TTexts::tr("Invalid device address!"); }

QString IPRequiredText() { return TTexts::tr("IP address is required!"); }

QString InvalidIPText() { return TTexts::tr("Invalid IP address!"); }

QString InvalidBaudRateText() { return TTexts::tr("Invalid baud rate!"); }

const QList<int> &BaudRates()
{
    static const QList<int> rates = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
    return rates;
}

bool IsBaudRate(int bitsPerSecond) { return BaudRates().contains(bitsPerSecond); }

bool IsAddressLetter(int code) { return IsAsciiLetter(code) && code != 'T' && code != 't'; }

TDeviceAddress ParseDeviceAddress(const QString &text)
{
    // Checked first, because ParseNumber and the letter test would both reject an empty text as an
    // invalid address rather than a missing one.
    if (text.isEmpty())
        throw EConvertError(AddressRequiredText());
    // A number is tried before a letter, so "1" is always address 1 and never a letter.
    if (const std::optional<qint64> number = ParseNumber(text)) {
        if (*number < 0 || *number > MaxAddress)
            throw EConvertError(InvalidAddressText());
        return {static_cast<quint8>(*number), false};
    }
    // Otherwise the text must be exactly one address letter: "B" gives 66 with the letter flag,
    // while "T" and "AB" are invalid.
    if (text.size() != 1 || !IsAddressLetter(text.at(0).unicode()))
        throw EConvertError(InvalidAddressText());
    return {static_cast<quint8>(text.at(0).unicode()), true};
}

QChar AddressCharRule(int code)
{
    // "T" and "t" are no address letters, so they move on to the next letter.
    if (code == 'T' || code == 't')
        return QLatin1Char(code == 'T' ? 'U' : 'u');
    if (IsAsciiLetter(code))
        return QLatin1Char(static_cast<char>(code));
    // Nearer the middle of "A".."Z" (77.5) than of "a".."z" (109.5)?
    if (qAbs(2 * code - ('A' + 'Z')) < qAbs(2 * code - ('a' + 'z')))
        return NearerEnd(code, 'A', 'Z');
    // Code 95 ("_"): |190-155| = 35 is not below |190-219| = 29, so the lower alphabet is taken,
    // and 95 lies 2 from "a" against 27 from "z", giving "a"; code 1 takes the upper branch and
    // gives "A".
    return NearerEnd(code, 'a', 'z');
}

QString CanonicalIPAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Checked on the whole trimmed text before splitting, so blanks inside the text count toward
    // the 15 characters.
    if (trimmed.size() < MinIPTextLength || trimmed.size() > MaxIPTextLength)
        return {};
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    QStringList octets;
    for (const QString &part : parts) {
        const QString digits = part.trimmed();
        bool ok = false;
        // toInt alone would take a sign such as "+1", hence the digit test; an empty part, as in
        // "1..2.3", fails AllOf.
        const int value = digits.toInt(&ok, 10);
        if (!AllOf(digits, IsAsciiDigit) || !ok || value > MaxOctet)
            return {};
        // QString::number drops leading zeros, so "001" becomes "1".
        octets.append(QString::number(value));
    }
    return octets.join(QLatin1Char('.'));
}

bool IsValidIPAddress(const QString &text) { return !CanonicalIPAddress(text).isEmpty(); }

namespace {

constexpr const char *DeviceGroup = "DEVICE";
constexpr const char *TypeKey = "Type";
constexpr const char *PortKey = "Port";
constexpr const char *BaudrateKey = "Baudrate";
constexpr const char *CharacterKey = "Character";
constexpr const char *AddressKey = "Address";
constexpr const char *IPKey = "IP";

Q_LOGGING_CATEGORY(lcSettings, "pelinor.settings")

// Reads the stored values one by one, noting each that is there but out of
// its range.
class TStoredReader {
public:
    // The reader holds a reference, so the settings object must outlive it; ReadStored keeps both
    // in one scope.
    explicit TStoredReader(const QSettings &settings) : settings_(settings) {}

    // The stored integer when it lies in [minimum, maximum], else fallback;
    // a value that is there but unreadable or out of range is a problem.
    int Int(const char *key, int fallback, int minimum, int maximum)
    {
        // Read as text and trimmed, so " 3 " reads as 3, and a blank value counts as missing
        // rather than as a problem.
        const QString text = settings_.value(QLatin1String(key)).toString().trimmed();
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const int value = text.toInt(&ok);
        // E.g. Port "300" lies outside 1..255, so it is recorded as ("Port", "300", "1..255") and
        // the fallback 1 is returned.
        if (ok && value >= minimum && value <= maximum)
            return value;
        Problem(key, text, QStringLiteral("%1..%2").arg(minimum).arg(maximum));
        return fallback;
    }

    void Problem(const char *key, const QString &value, const QString &range)
    {
        problems.append({QLatin1String(key), value, range});
    }

    QList<TStoredProblem> problems;

private:
    const QSettings &settings_;
};

// -1 is both the fallback and the lower bound of "Type", so a stored -1 (how Save writes none) and
// a missing "Type" both read as icNone.
constexpr int NoInterfaceStored = -1;

void WriteText(QSettings &settings, const char *key, const QString &text)
{
    settings.setValue(QLatin1String(key), text);
}

} // namespace

TStoredSettings ReadStored()
{
    const auto settings = AppSettings::Open();
    settings->beginGroup(QLatin1String(DeviceGroup));
    TStoredReader read(*settings);
    TStoredSettings stored;
    TCommSettings &r = stored.settings;
    // The upper bound is icEthernet (3), so only -1 and 0..3 are accepted.
    const int type = read.Int(TypeKey, NoInterfaceStored, NoInterfaceStored, icEthernet);
    r.InterfaceType = type == NoInterfaceStored ? quint8(icNone) : static_cast<quint8>(type);
    r.ComPort = static_cast<quint8>(read.Int(PortKey, DefaultComPort, 1, MaxComPort));
    // First any non-negative int is taken, then the list is checked: "1000" is recorded as not a
    // serial bit rate, while "-5" is recorded as out of 0..2147483647; both then use 9600.
    r.BaudRate = read.Int(BaudrateKey, DefaultBaudRate, 0, std::numeric_limits<int>::max());
    if (!IsBaudRate(r.BaudRate)) {
        read.Problem(BaudrateKey, QString::number(r.BaudRate), QStringLiteral("a serial bit rate"));
        r.BaudRate = DefaultBaudRate;
    }
    // Any non-zero integer sets the flag; a non-number such as "yes" is recorded as a problem and
    // reads as false.
    r.CharAddress = read.Int(CharacterKey, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) != 0;
    r.DeviceAddress = static_cast<quint8>(read.Int(AddressKey, DefaultDeviceAddress, 0, MaxAddress));
    // A letter flag with a non-letter would make every later preset of the
    // address fail, so connecting would be impossible: take the default pair.
    if (r.CharAddress && !IsAddressLetter(r.DeviceAddress)) {
        read.Problem(AddressKey, QString::number(r.DeviceAddress), QStringLiteral("an address letter"));
        r.CharAddress = false;
        r.DeviceAddress = DefaultDeviceAddress;
    }
    // Read directly rather than through Int, since an IP address is no integer.
    const QString storedIp = settings->value(QLatin1String(IPKey)).toString();
    const QString ip = CanonicalIPAddress(storedIp);
    // A blank stored IP is not a problem, only a missing one; ipStored then stays false.
    if (ip.isEmpty() && !storedIp.trimmed().isEmpty())
        read.Problem(IPKey, storedIp, QStringLiteral("an IP address"));
    stored.ipStored = !ip.isEmpty();
    r.IPAddress = ip.isEmpty() ? QString::fromLatin1(DefaultIPAddress) : ip;
    stored.problems = read.problems;
    return stored;
}

TCommSettings Load()
{
    const TStoredSettings stored = ReadStored();
    for (const TStoredProblem &p : stored.problems)
        qCWarning(lcSettings).noquote() << QStringLiteral("Stored setting %1 = \"%2\" is not %3; the default is used.")
                                               .arg(p.key, p.value, p.range);
    return stored.settings;
}

void Save(const TCommSettings &s)
{
    const auto settings = AppSettings::Open();
    settings->beginGroup(QLatin1String(DeviceGroup));
    // Stored as a signed byte: "none" (255) reads back as -1.
    WriteText(*settings, TypeKey, QString::number(static_cast<qint8>(s.InterfaceType)));
    // An IP address that is not valid is still written as it was typed; ReadStored later reports
    // it as a problem and uses the default.
    if (s.InterfaceType == icEthernet) {
        const QString ip = CanonicalIPAddress(s.IPAddress);
        WriteText(*settings, IPKey, ip.isEmpty() ? s.IPAddress : ip);
    } else {
        WriteText(*settings, PortKey, QString::number(s.ComPort));
        WriteText(*settings, BaudrateKey, QString::number(s.BaudRate));
        WriteText(*settings, CharacterKey, QLatin1String(s.CharAddress ? "1" : "0"));
        WriteText(*settings, AddressKey, QString::number(s.DeviceAddress));
    }
    settings->endGroup();
    // sync writes to storage now rather than when the settings object is destroyed.
    settings->sync();
}

namespace {

// The time limit, in milliseconds, passed to the process runner for the command.
constexpr int ArpRunLimitMs = 3000;

QString FindTool(const QString &name, bool searchPath)
{
    // With searchPath the executable is looked up on the PATH with QStandardPaths::findExecutable;
    // otherwise FindSystemTool is asked.
    return searchPath ? QStandardPaths::findExecutable(name) : FindSystemTool(name);
}

} // namespace

QStringList ArpClearCommand(const QString &ipAddress)
{
    // Only the canonical form is passed on, so the command never receives blanks or leading zeros.
    const QString ip = CanonicalIPAddress(ipAddress);
    if (ip.isEmpty())
        return {};
#ifdef Q_OS_WIN
    return {QStringLiteral("arp"), QStringLiteral("-d"), ip};
#else
    // The PATH is searched first for "ip" and then "arp", and only then the system lookup for
    // both; so "arp" on the PATH is used before an "ip" that only the system lookup finds.
    for (const bool searchPath : {true, false}) {
        const QString ipTool = FindTool(QStringLiteral("ip"), searchPath);
        if (!ipTool.isEmpty())
            return {ipTool, QStringLiteral("neigh"), QStringLiteral("flush"), QStringLiteral("to"), ip};
        const QString arpTool = FindTool(QStringLiteral("arp"), searchPath);
        if (!arpTool.isEmpty())
            return {arpTool, QStringLiteral("-d"), ip};
    }
    return {};
#endif
}

void ClearArpEntry(const QString &ipAddress)
{
    const QStringList command = ArpClearCommand(ipAddress);
    // Nothing is run for an invalid address or when no tool is found, and the runner's result is
    // not looked at.
    if (!command.isEmpty())
        TSystemProcessRunner().Run(command.first(), command.mid(1), ArpRunLimitMs);
}

} // namespace CommSettings
