/*
 * Drives a module over the ASCII ADAM protocol. Each operation puts a command template with the
 * placeholders AA, TT and ch into Command, and Transact builds the frame, waits for a quiet line,
 * writes it, then receives and checks the reply into Reply. The accepted replies are given as
 * forms in the same placeholder notation. Their lengths bound how many characters are read and
 * accepted, and their first and last characters and address place pick out a valid reply.
 * Initialize must run first: it opens the port, learns the module's address, type, format, baud
 * code and checksum setting from its configuration, and sets Initialized, without which Transact
 * refuses. Errors are thrown as Exception with a fixed message built by Text.
 */
#include "transport/uMSPAdam.h"

#include "shell/uClock.h"
#include "shell/uErrors.h"

#include <QDeadlineTimer>
#include <QLocale>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Reply forms: "AA" stands for the address, "ch" for the checksum, "[n]" for
// up to n characters of text.
const QByteArray ConfigReply = QByteArrayLiteral("!AATTCCFFch\r");
const QByteArray AckReply = QByteArrayLiteral("!AAch\r");
const QByteArray RefusalReply = QByteArrayLiteral("?AAch\r");
const QByteArray FourthValueReply = QByteArrayLiteral(">snnnn.nch\r");
const QByteArray ValueReply = QByteArrayLiteral(">snnn.n0ch\r");
const QByteArray CountReply = QByteArrayLiteral(">snnnnch\r");
const QByteArray FirmwareReply = QByteArrayLiteral("!AA[10]ch\r");
const QByteArray NameReply = QByteArrayLiteral("!AA[8]ch\r");

constexpr int ChecksumLength = 2;
constexpr int ChecksumFlagBit = 6;
// Bit 6 of the data format (FF) tells whether the module uses checksums.
constexpr quint8 ChecksumFlag = 1u << ChecksumFlagBit;
// A configuration write keeps every format bit except the checksum flag and the two lowest bits.
constexpr quint8 FormatKeptBits = static_cast<quint8>(~(ChecksumFlag | 0x03));
// An RS232 module needs this long after the port opened before it listens.
constexpr int RS232SettleMs = 1000;
// Nothing that starts a reply within this long counts as no reply, however
// much noise the line carries.
constexpr qint64 ReplyStartBudgetMs = 1000;
constexpr int ModuleInfoFirmware = 1;
constexpr int LastChannel = 3;
constexpr quint8 InitAddress = 0;

// ADAM baud codes (CC) and the port's baud codes.
struct TAdamBaud {
    quint8 adam;
    quint8 port;
};
// Searched both ways: by ADAM code when reading a configuration and by port code when writing one.
// A code missing from the table is an error either way.
constexpr std::array<TAdamBaud, 8> AdamBauds{{
    {0x03, br1200},
    {0x04, br2400},
    {0x05, br4800},
    {0x06, br9600},
    {0x07, br19200},
    {0x08, br38400},
    {0x09, br57600},
    {0x0A, br115200},
}};

QString Text(const char *what)
{
    return QStringLiteral("Chyba při komunikaci se snímačem pomocí protokolu ADAM - %1 !").arg(QString::fromUtf8(what));
}

[[noreturn]] void Fail(const QString &text) { throw Exception(text); }

// Two uppercase hex digits, zero-padded: 5 gives "05" and 0xab gives "AB".
QByteArray Hex2(quint8 value) { return QByteArray::number(value, 16).rightJustified(2, '0').toUpper(); }

// The form's length without the text place, and the text's most characters.
struct TFormLength {
    int base;
    int extra;
};

// For "!AA[10]ch\r" (10 characters), the brackets span 4, so base is 6 and extra is 10. A reply of
// that form then has 6 to 16 characters with checksum.
TFormLength LengthOf(const QByteArray &form)
{
    const int open = static_cast<int>(form.indexOf('['));
    if (open < 0)
        return {static_cast<int>(form.size()), 0};
    const int close = static_cast<int>(form.indexOf(']', open));
    const int extra = form.mid(open + 1, close - open - 1).toInt();
    return {static_cast<int>(form.size()) - (close - open + 1), extra};
}

} // namespace

namespace AdamTexts {
QString NotInitialized() { return Text("komunikace nebyla zinicializována"); }
QString NoReply() { return Text("žádná odpověď"); }
QString BadLength() { return Text("neplatná délka odpovědi"); }
QString BadChecksum() { return Text("chybný kontrolní součet"); }
QString BadReply() { return Text("neplatná odpověď"); }
QString BadBaudCode() { return Text("chybný kód přenosové rychlosti"); }
QString BadParameter() { return Text("chybný vstupní parametr funkce"); }
QString InitFailed() { return Text("inicializace se nezdařila"); }
} // namespace AdamTexts

QByteArray TMSPAdam::Checksum(const QByteArray &frame)
{
    // The sum of all bytes modulo 256 as two hex digits. For example, "$012" sums to 0x24 + 0x30 +
    // 0x31 + 0x32 = 0xB7, so the frame goes out as "$012B7\r".
    quint8 sum = 0;
    for (const char c : frame)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    return Hex2(sum);
}

int TMSPAdam::ReplyWaitMs(int baudCode)
{
    switch (baudCode) {
    case br2400: return 135;
    case br4800: return 90;
    case br9600: return 60;
    case br19200:
    case br38400: return 40;
    case br57600:
    case br115200: return 35;
    // The pause after writing a command before reading. Baud codes not listed here, 1200 among
    // them, wait 250 ms.
    default: return 250;
    }
}

QByteArray TMSPAdam::BuildCommand() const
{
    QByteArray frame = Command;
    // Every "AA" and "TT" in the template is replaced, so the placeholders must appear in Command
    // only where the address and type belong.
    frame.replace("AA", Hex2(Address));
    frame.replace("TT", Hex2(ModuleType));
    const qsizetype place = frame.indexOf("ch");
    // A template without "ch" is sent unchanged.
    if (place < 0)
        return frame;
    frame.remove(place, ChecksumLength);
    // Without checksums the "ch" place is simply removed. With them, the checksum of everything
    // before it is put in its place, ahead of the trailing '\r'.
    if (UseChecksum)
        frame.insert(place, Checksum(frame.left(place)));
    return frame;
}

QByteArray TMSPAdam::ExpectedAddress() const
{
    // While a configuration write to a configured module runs, the reply is expected to carry the
    // new address. Otherwise it carries the current one.
    return ConfigWrite && Address != InitAddress ? NewAddress : Hex2(Address);
}

void TMSPAdam::Transact(const std::vector<QByteArray> &forms)
{
    // Cleared first, so after any failure before reception Reply does not hold an older answer.
    Reply.clear();
    if (!Initialized)
        Fail(AdamTexts::NotInitialized());
    const QByteArray frame = BuildCommand();
    // Whatever is on the line before the request (a stray copy, an answer
    // after its time-out) must not be read as the answer to it.
    if (!AwaitSilence())
        Fail(AdamTexts::NoReply());
    WriteString(frame);
    Delay(ReplyWaitMs(BaudCode()));
    // At most the longest form's length is read, so a reply longer than every form is cut rather
    // than left on the line.
    TakeReply(ReceiveReply(forms, ReplyLengths(forms).max), forms);
}

TMSPAdam::TReplyLengths TMSPAdam::ReplyLengths(const std::vector<QByteArray> &forms) const
{
    TReplyLengths lengths{std::numeric_limits<int>::max(), 0};
    for (const QByteArray &form : forms) {
        const TFormLength length = LengthOf(form);
        lengths.min = std::min(lengths.min, length.base);
        lengths.max = std::max(lengths.max, length.base + length.extra);
    }
    // The forms include the two checksum characters, which are missing when checksums are off. For
    // value replies, for example, 9..11 becomes 7..9.
    if (!UseChecksum) {
        lengths.min -= ChecksumLength;
        lengths.max -= ChecksumLength;
    }
    return lengths;
}

void TMSPAdam::TakeReply(const QByteArray &reply, const std::vector<QByteArray> &forms)
{
    // Kept even when a check below fails, so the rejected reply remains readable in Reply.
    Reply = reply;
    if (Reply.isEmpty())
        Fail(AdamTexts::NoReply());
    const TReplyLengths lengths = ReplyLengths(forms);
    if (Reply.size() < lengths.min || Reply.size() > lengths.max)
        Fail(AdamTexts::BadLength());
    if (UseChecksum) {
        // The checksum is the two characters before the final '\r'. It covers everything in front
        // of it.
        const qsizetype place = Reply.size() - 1 - ChecksumLength;
        if (Reply.mid(place, ChecksumLength) != Checksum(Reply.left(place)))
            Fail(AdamTexts::BadChecksum());
    }
    CheckReply(forms);
}

std::vector<QByteArray> TMSPAdam::ReplyForms(TAdamRequest request)
{
    switch (request) {
    case TAdamRequest::Configuration: return {ConfigReply};
    // A write is answered with either an acknowledgement or a refusal. Both are valid replies, and
    // the caller tells them apart.
    case TAdamRequest::WriteConfiguration: return {AckReply, RefusalReply};
    case TAdamRequest::Value: return {ValueReply, CountReply};
    case TAdamRequest::FourthValue: return {FourthValueReply, CountReply};
    case TAdamRequest::Firmware: return {FirmwareReply};
    case TAdamRequest::Name: return {NameReply};
    }
    return {};
}

QByteArray TMSPAdam::ReceiveReply(const std::vector<QByteArray> &forms, int maxLength)
{
    // Time on the wire, like the port's own read time-outs.
    const QDeadlineTimer deadline(ReplyStartBudgetMs);
    for (;;) {
        // An empty read means the port's own time-out passed with nothing on the line.
        const QByteArray c = ReadString(1);
        if (c.isEmpty())
            return {};
        for (const QByteArray &form : forms) {
            // Characters that cannot start any form are dropped one by one. The first one that can
            // start a form begins the reply, and the rest is read in one go.
            if (c[0] == form[0])
                return c + ReadString(maxLength - 1);
        }
        // A line that never stops carrying other characters is as good as
        // a silent one.
        if (deadline.hasExpired())
            return {};
    }
}

void TMSPAdam::CheckReply(const std::vector<QByteArray> &forms) const
{
    const QByteArray address = ExpectedAddress();
    for (const QByteArray &form : forms) {
        // A reply fits a form when its first and last characters match. Where the form has an
        // address place, the two characters there must also equal the expected address.
        if (Reply.front() != form.front() || Reply.back() != form.back())
            continue;
        const qsizetype place = form.indexOf("AA");
        if (place >= 0 && Reply.mid(place, 2) != address)
            continue;
        return;
    }
    Fail(AdamTexts::BadReply());
}

void TMSPAdam::Initialize(quint8 address)
{
    Address = address;
    // Address 0 is the module's default state, which answers at 9600 bit/s without checksum, so
    // those settings are forced before the first request.
    if (address == InitAddress) {
        UseChecksum = false;
        ModuleBaud = br9600;
    }
    if (!IsOpen()) {
        Open();
        // Only a freshly opened RS232 port waits the settle time. An RS485 port, or one already
        // open, is used at once.
        if (!IsRS485)
            Delay(RS232SettleMs);
    }
    // Set before the first request, because Transact refuses while it is false. It is set back to
    // false on each failing path below.
    Initialized = true;
    TAdamConfig config;
    try {
        ReadConfiguration(config);
    } catch (const Exception &) {
        if (address == InitAddress) {
            Initialized = false;
            throw;
        }
        // For a configured module the checksum setting is unknown, so a failed read is retried
        // once with the opposite setting. If that fails too, the original setting is restored
        // before InitFailed is raised.
        UseChecksum = !UseChecksum;
        try {
            ReadConfiguration(config);
        } catch (const Exception &) {
            Initialized = false;
            UseChecksum = !UseChecksum;
            Fail(AdamTexts::InitFailed());
        }
    }
    // The module's own answer replaces what the caller passed: the address, type, format, baud
    // code and checksum setting all come from the reply.
    Address = config.Address;
    ModuleType = config.TypeCode;
    DataFormat = config.DataFormat;
    ModuleBaud = config.BaudCode;
    UseChecksum = config.Checksum;
    if (address == InitAddress) {
        // The module's default state answers at 9600 bit/s without checksum.
        UseChecksum = false;
        ModuleBaud = br9600;
    }
}

void TMSPAdam::ReadConfiguration(TAdamConfig &config)
{
    Command = QByteArrayLiteral("$AA2ch\r");
    Transact(ReplyForms(TAdamRequest::Configuration));
    config = ConfigurationOfReply();
}

TAdamConfig TMSPAdam::ConfigurationOfReply() const
{
    const auto field = [this](const char *name) {
        // Each field is read at the place its name has in the ConfigReply form: AA at 1, TT at 3,
        // CC at 5 and FF at 7, each parsed as two hex digits.
        return static_cast<quint8>(Reply.mid(ConfigReply.indexOf(name), 2).toUInt(nullptr, 16));
    };
    const quint8 cc = field("CC");
    const auto baud =
        std::find_if(AdamBauds.begin(), AdamBauds.end(), [cc](const TAdamBaud &b) { return b.adam == cc; });
    if (baud == AdamBauds.end())
        Fail(AdamTexts::BadBaudCode());
    TAdamConfig config;
    config.Address = field("AA");
    config.TypeCode = field("TT");
    config.DataFormat = field("FF");
    config.BaudCode = baud->port;
    config.Checksum = (config.DataFormat & ChecksumFlag) != 0;
    return config;
}

bool TMSPAdam::WriteConfiguration(const TAdamConfig &config)
{
    // For example, with DataFormat 0x4A and no checksum wanted, 0x4A & 0xBC = 0x08. With a
    // checksum wanted, the result is 0x48.
    const quint8 format = static_cast<quint8>((DataFormat & FormatKeptBits) | (config.Checksum ? ChecksumFlag : 0));
    const auto baud = std::find_if(AdamBauds.begin(), AdamBauds.end(),
                                   [&config](const TAdamBaud &b) { return b.port == config.BaudCode; });
    if (baud == AdamBauds.end())
        Fail(AdamTexts::BadParameter());
    NewAddress = Hex2(config.Address);
    Command = QByteArrayLiteral("%AA") + NewAddress + Hex2(config.TypeCode) + Hex2(baud->adam) + Hex2(format) +
              QByteArrayLiteral("ch\r");
    // Makes CheckReply expect the new address during this one transaction. It is reset on every
    // exit, including exceptions.
    ConfigWrite = true;
    try {
        Transact(ReplyForms(TAdamRequest::WriteConfiguration));
    } catch (...) {
        ConfigWrite = false;
        throw;
    }
    ConfigWrite = false;
    const QByteArray expected = Address != InitAddress ? NewAddress : Hex2(InitAddress);
    // A refusal starts with '?' and so returns false, as does an acknowledgement carrying another
    // address.
    const bool acknowledged = Reply.startsWith('!' + expected);
    // The local checksum and format settings follow the module only for a configured module that
    // acknowledged. At address 0 they stay at their defaults.
    if (acknowledged && Address != InitAddress) {
        UseChecksum = config.Checksum;
        DataFormat = format;
    }
    return acknowledged;
}

double TMSPAdam::ReadValue(int channel)
{
    if (channel < 0 || channel > LastChannel)
        Fail(AdamTexts::BadParameter());
    // Modules of SingleReadType take no channel digit, so the channel then only selects the reply
    // form.
    Command = ModuleType == SingleReadType ? QByteArrayLiteral("#AAch\r")
                                           : QByteArrayLiteral("#AA") + QByteArray::number(channel) + "ch\r";
    Transact(ReplyForms(channel == LastChannel ? TAdamRequest::FourthValue : TAdamRequest::Value));
    return ValueOfReply();
}

double TMSPAdam::ValueOfReply() const
{
    const int tail = 1 + (UseChecksum ? ChecksumLength : 0);
    // Strips the leading '>' and the trailing '\r' plus checksum. For example, ">+025.30\r"
    // without checksum leaves "+025.30", which is 25.3.
    const QByteArray text = Reply.mid(1, Reply.size() - 1 - tail);
    // These two texts mark the ends of the range, as positive and negative infinity. Any other
    // text that does not parse gives NaN instead of an error.
    if (text == "+9999")
        return std::numeric_limits<double>::infinity();
    if (text == "-0000")
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = QLocale::c().toDouble(QString::fromLatin1(text), &ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

void TMSPAdam::ReadModuleInfo(int which, QString &text)
{
    const bool firmware = which == ModuleInfoFirmware;
    // Only which == 1 asks for the firmware. Any other value asks for the name.
    Command = firmware ? QByteArrayLiteral("$AAFch\r") : QByteArrayLiteral("$AAMch\r");
    Transact(ReplyForms(firmware ? TAdamRequest::Firmware : TAdamRequest::Name));
    text = InfoOfReply();
}

QString TMSPAdam::InfoOfReply() const
{
    const int tail = 1 + (UseChecksum ? ChecksumLength : 0);
    constexpr int TextStart = 3;
    // The text after "!AA", minus the '\r' and any checksum. For example, "!01ABC\r" without
    // checksum gives "ABC".
    return QString::fromLatin1(Reply.mid(TextStart, Reply.size() - TextStart - tail));
}
