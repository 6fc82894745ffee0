/*
 * Runs the upgrade of a module's web pages and firmware. Execute has CheckFiles read the firmware
 * file's transfer name and packed version into a plan, reads record 4 from the module, and lets
 * CheckDevice compare generation and minor version, adding an intermediate firmware when needed.
 * Only after every check passes does Send push each file through the TFTP sender, reporting
 * percent through the callbacks, with Wait covering each module restart and StoreVersion writing
 * the new version into record 4. Failures are raised as EXPU classes, which UpgradeFailureText
 * turns into the user's text and Execute records in the audit trail.
 */
#include "ethernet/uXPortUpgrade.h"

#include "ethernet/uTftpClient.h"
#include "ethernet/uXPortConvert.h"
#include "shell/uAuditTrail.h"
#include "shell/uClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Serves both as the translation context and as the prefix of every raised message; it must match
// the context named in each QT_TRANSLATE_NOOP so that Tr finds the translations.
constexpr const char *Context = "TXPortUpgrade";
// Record 4 holds the module's firmware version at bytes 78-81: generation,
// minor version, then the two lower numbers.
constexpr quint8 VersionRecord = 4;
constexpr int VersionOffset = 78;
// In the firmware file, the two bytes of the transfer name start at offset 4, and the 16 bytes of
// the version text start at offset 16.
constexpr int NameOffset = 4;
constexpr int VersionTextOffset = 16;
constexpr int VersionTextSize = 16;
// Wait sleeps at most this long between clock readings, so its progress is checked about every 50
// ms.
constexpr int WaitStepMs = 50;

// Translates a source text under Context at the moment of the call, so the tables below can hold
// untranslated literals.
QString Tr(const char *text) { return QCoreApplication::translate(Context, text); }

// Fills the text's %1 with the bare file name, not the full path, when a path is given, and throws
// E with the context prefix. Texts without %1 are always raised without a path, so arg is never
// applied to them.
template <typename E>
[[noreturn]] void Raise(const char *text, const QString &path = QString())
{
    QString message = Tr(text);
    if (!path.isEmpty())
        message = message.arg(QFileInfo(path).fileName());
    throw E(ClassMessage(Context, message));
}

// Matches by dynamic type, so an exception of a class derived from E also matches.
template <typename E>
bool Is(const std::exception &e)
{
    return dynamic_cast<const E *>(&e) != nullptr;
}

// One row of the failure table: a type test and the untranslated text shown when it matches. Rows
// are tried in order and the first match wins.
struct TFailureRow {
    bool (*is)(const std::exception &);
    const char *text;
};

// The texts the user is shown, by class; the address and destination
// classes read as the unknown error.
constexpr TFailureRow FailureRows[] = {
    {&Is<EXPUNoROM>, QT_TRANSLATE_NOOP("TXPortUpgrade", "The firmware file doesn't exist!")},
    {&Is<EXPUNoCOB>, QT_TRANSLATE_NOOP("TXPortUpgrade", "The web page file doesn't exist!")},
    {&Is<EXPUGetPswd>, QT_TRANSLATE_NOOP("TXPortUpgrade", "Can't read a password from the firmware file!")},
    {&Is<EXPUGetVer>, QT_TRANSLATE_NOOP("TXPortUpgrade", "Can't read a version from the firmware file!")},
    {&Is<EXPUDevRead>, QT_TRANSLATE_NOOP("TXPortUpgrade", "An error occured while reading from a device!")},
    {&Is<EXPUDevUnkn>, QT_TRANSLATE_NOOP("TXPortUpgrade", "Unknown connected device type!")},
    {&Is<EXPUDevDiff>,
     QT_TRANSLATE_NOOP("TXPortUpgrade", "The firmware file is not destined for the connected device!")},
    {&Is<EXPULowerVer>, QT_TRANSLATE_NOOP("TXPortUpgrade", "Upgrading to a lower version is not supported!")},
    {&Is<EXPUUnsupVer>, QT_TRANSLATE_NOOP("TXPortUpgrade", "Upgrading to this version is not supported!")},
    {&Is<EXPUPutCOB>, QT_TRANSLATE_NOOP("TXPortUpgrade", "Sending of the web page file failed!")},
    {&Is<EXPUPutROM>, QT_TRANSLATE_NOOP("TXPortUpgrade", "Sending of the firmware file failed!")},
    {&Is<EXPUDevWrite>, QT_TRANSLATE_NOOP("TXPortUpgrade", "An error occured while writing to a device!")},
};

// Bytes of a file's header; fewer when the file is shorter or unreadable.
QByteArray ReadHeader(const QString &path, int offset, int size)
{
    // A failed open or seek gives an empty array. A file shorter than offset plus size gives fewer
    // bytes, and callers reject that by checking the size.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.read(size);
}

// A total of zero or less counts as finished and gives 100, as does done at or beyond total.
// Otherwise, for example, 512 of 2048 bytes gives 25.
int Percent(qint64 done, qint64 total)
{
    if (total <= 0 || done >= total)
        return 100;
    return static_cast<int>(done * 100 / total);
}

} // namespace

// Looks up the row for the exception's class. Translation happens here rather than in the table,
// which holds only the marked source texts.
QString UpgradeFailureText(const std::exception &e)
{
    for (const TFailureRow &row : FailureRows)
        if (row.is(e))
            return Tr(row.text);
    return Tr(QT_TRANSLATE_NOOP("TXPortUpgrade", "An unknown error occured during the update action!"));
}

QString UpgradeSucceededText() { return Tr(QT_TRANSLATE_NOOP("TXPortUpgrade", "The update action was successful.")); }

namespace XPortRom {

// Accepts exactly 'X' followed by one decimal digit, for example "X5". A file shorter than 6
// bytes, or any other pair of bytes, gives nothing, which CheckFiles raises as EXPUGetPswd.
std::optional<QString> TransferName(const QString &path)
{
    const QByteArray name = ReadHeader(path, NameOffset, 2);
    if (name.size() != 2 || name[0] != 'X' || name[1] < '0' || name[1] > '9')
        return std::nullopt;
    return QString::fromLatin1(name);
}

quint32 ParseVersion(QByteArrayView text)
{
    // Anything other than exactly 16 bytes is rejected, including a short read from ReadHeader.
    if (text.size() != VersionTextSize)
        return 0;
    const auto digit = [&text](qsizetype i) { return text[i] >= '0' && text[i] <= '9'; };
    quint32 version = 0;
    qsizetype pos = 0;
    // Runs three passes, with shift 0, 8, 16 and pos 0, 2, 4. Each field is a single digit at pos
    // followed by a dot at pos+1, so a two-digit field such as "10." fails.
    for (int shift = 0; shift < 24; shift += 8, pos += 2) {
        if (!digit(pos) || text[pos + 1] != '.')
            return 0;
        version |= static_cast<quint32>(text[pos] - '0') << shift;
    }
    quint32 last = 0;
    const qsizetype start = pos;
    // Takes at most three digits, stopping at the end of the text or at the first non-digit.
    while (pos < text.size() && pos - start < 3 && digit(pos))
        last = last * 10 + static_cast<quint32>(text[pos++] - '0');
    // Rejects a last field with no digits, a byte after the digits that is not NUL (a fourth digit
    // or a letter), and a value above 255 such as 999.
    if (pos == start || (pos < text.size() && text[pos] != '\0') || last > 255)
        return 0;
    // The shift binds tighter than |, so the fourth number lands in the top byte.
    return version | last << 24;
}

quint32 Version(const QString &path) { return ParseVersion(ReadHeader(path, VersionTextOffset, VersionTextSize)); }

} // namespace XPortRom

// Holds what the checks find and Execute needs for the transfers: the firmware's remote name and
// packed version, and the intermediate file's path and remote name when CheckDevice requires one.
struct TXPortUpgrade::TPlan {
    QString RomName;
    quint32 Version = 0;
    QString IntermediatePath; // empty when none is needed
    QString IntermediateName;
};

// ownTftp_ is declared before tftp_, so it is initialised first and tftp_ can point into it. A
// sender passed in is not owned.
TXPortUpgrade::TXPortUpgrade(ITftpSender *tftp)
    : ownTftp_(tftp == nullptr ? std::make_unique<TCurlTftp>() : nullptr),
      tftp_(tftp != nullptr ? tftp : ownTftp_.get())
{
}

TXPortUpgrade::~TXPortUpgrade() = default;

// Round-trips the text through StrToIP and IPToStr, so Host always holds the reformatted address.
// Host keeps its old value when the text is rejected.
void TXPortUpgrade::SetHost(const QString &text)
{
    const std::optional<TIPv4> ip = StrToIP(text);
    if (!ip)
        Raise<EXPUIPAddr>(QT_TRANSLATE_NOOP("TXPortUpgrade", "invalid format of IP address"));
    Host = IPToStr(*ip);
}

// DestWeb keeps its old value when n is rejected. Execute turns the number into the remote name
// WEB1 to WEB6.
void TXPortUpgrade::SetDestWeb(int n)
{
    if (n < 1 || n > 6)
        Raise<EXPUDestWeb>(QT_TRANSLATE_NOOP("TXPortUpgrade", "invalid number of a destination web"));
    DestWeb = n;
}

void TXPortUpgrade::Execute()
{
    if (OnStart)
        OnStart();
    // Runs OnFinish on every exit path. An exception from OnFinish is swallowed, so it cannot
    // replace the action's result or its exception.
    const auto finish = [this] {
        try {
            if (OnFinish)
                OnFinish();
        } catch (...) {
            // The action's own outcome is what the caller hears about.
        }
    };
    // The requested changes are gathered before anything runs, so a refused or failed action is
    // still recorded with what was intended.
    TAuditFields changes;
    if (!CobFile.isEmpty())
        changes.append({QStringLiteral("Web pages WEB%1").arg(DestWeb), QString(), QFileInfo(CobFile).fileName()});
    if (!RomFile.isEmpty())
        changes.append({QStringLiteral("Firmware"), QString(), QFileInfo(RomFile).fileName()});
    QStringList written;
    const QString serial = AuditSerial.isEmpty() ? Host : AuditSerial;
    try {
        // With neither file set, nothing is checked, sent or audited; only OnStart and OnFinish
        // run.
        if (!RomFile.isEmpty() || !CobFile.isEmpty()) {
            TPlan plan = CheckFiles();
            // The module is read and every check is done before the first Send, so a refusal
            // leaves the module untouched.
            CheckDevice(plan, ReadVersionRecord());
            // Stage tells Send and its callbacks which file is in flight, and decides whether a
            // failed transfer raises EXPUPutCOB or EXPUPutROM.
            Stage = 0;
            if (!CobFile.isEmpty()) {
                Send(CobFile, QStringLiteral("WEB%1").arg(DestWeb));
                written.append(QStringLiteral("web pages"));
            }
            if (!RomFile.isEmpty()) {
                Stage = 1;
                if (!plan.IntermediatePath.isEmpty()) {
                    Send(plan.IntermediatePath, plan.IntermediateName);
                    written.append(plan.IntermediateName);
                    // The module restarts after the intermediate firmware before it can take the
                    // final one.
                    Wait(RestartWaitMs);
                }
                Send(RomFile, plan.RomName);
                written.append(QStringLiteral("firmware"));
                Wait(RestartWaitMs);
                // The version is written only after the restart wait, once the module can answer
                // record reads again.
                StoreVersion(plan.Version);
                written.append(QStringLiteral("version record"));
            }
            AppendAudit(serial, AuditCommand::FirmwareUpgrade, changes, TAuditResult::Success());
        }
    } catch (const std::exception &e) {
        // The checks refuse before anything is sent.
        const QString text = UpgradeFailureText(e);
        // Records a Refusal when nothing has been written yet. Otherwise it records a Failure
        // listing the steps already done, for example "web pages" and the intermediate name.
        AppendAudit(serial, AuditCommand::FirmwareUpgrade, changes,
                    written.isEmpty() ? TAuditResult::Refusal(text) : TAuditResult::Failure(text, written));
        finish();
        throw;
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Checks that both files exist before reading the firmware header. With no firmware file, the plan
// stays empty.
TXPortUpgrade::TPlan TXPortUpgrade::CheckFiles() const
{
    if (!RomFile.isEmpty() && !QFileInfo(RomFile).isFile())
        Raise<EXPUNoROM>(QT_TRANSLATE_NOOP("TXPortUpgrade", "the firmware file '%1' doesn't exist"), RomFile);
    if (!CobFile.isEmpty() && !QFileInfo(CobFile).isFile())
        Raise<EXPUNoCOB>(QT_TRANSLATE_NOOP("TXPortUpgrade", "the web page file '%1' doesn't exist"), CobFile);
    TPlan plan;
    if (RomFile.isEmpty())
        return plan;
    const std::optional<QString> name = XPortRom::TransferName(RomFile);
    if (!name)
        Raise<EXPUGetPswd>(QT_TRANSLATE_NOOP("TXPortUpgrade", "can't read a password from the firmware file '%1'"),
                           RomFile);
    plan.RomName = *name;
    plan.Version = XPortRom::Version(RomFile);
    if (plan.Version == 0)
        Raise<EXPUGetVer>(QT_TRANSLATE_NOOP("TXPortUpgrade", "can't read a version from the firmware file '%1'"),
                          RomFile);
    return plan;
}

// Converts any Exception from the port into EXPUDevRead, so callers see only the upgrade's own
// classes.
QByteArray TXPortUpgrade::ReadVersionRecord() const
{
    TXPort port;
    port.Host = Host;
    port.Port = ConfigPort;
    QByteArray record;
    try {
        port.ReadRecord(VersionRecord, record);
    } catch (const Exception &) {
        Raise<EXPUDevRead>(QT_TRANSLATE_NOOP("TXPortUpgrade", "an error occured while reading from a device"));
    }
    return record;
}

void TXPortUpgrade::CheckDevice(TPlan &plan, const QByteArray &record) const
{
    // Reads byte 78 as the module's generation and byte 79 as its minor version.
    const int generation = static_cast<quint8>(record.at(VersionOffset));
    const int minor = static_cast<quint8>(record.at(VersionOffset + 1));
    // Applies even when only web pages are sent, so an unknown module is refused before any
    // transfer.
    if (generation < 1 || generation > 4)
        Raise<EXPUDevUnkn>(QT_TRANSLATE_NOOP("TXPortUpgrade", "unknown device type"));
    if (RomFile.isEmpty())
        return;
    // The low byte of the packed version is the file's generation and the next byte is its minor
    // version.
    const int romGeneration = static_cast<int>(plan.Version & 0xFF);
    const int romMinor = static_cast<int>(plan.Version >> 8 & 0xFF);
    if (romGeneration != generation)
        Raise<EXPUDevDiff>(QT_TRANSLATE_NOOP("TXPortUpgrade", "the firmware file is not destined for this device"));
    // For example, a module at minor 3 with a file at minor 5 passes this test and the next one. A
    // module at minor 2 is refused by the next test whatever the file holds, and so is a file at
    // minor 6.
    if (romMinor < minor)
        Raise<EXPULowerVer>(QT_TRANSLATE_NOOP("TXPortUpgrade", "upgrading to a lower version is not supported"));
    if (romMinor > 5 || minor < 3)
        Raise<EXPUUnsupVer>(QT_TRANSLATE_NOOP("TXPortUpgrade", "upgrading to this version is not supported"));
    // Only a module at minor 3 going to minor 4 or 5 needs the intermediate file. Same-minor
    // upgrades, and modules already at 4 or 5, return here.
    if (romMinor <= 3 || minor != 3)
        return;
    // A module of minor version 3 takes the newer firmware only after the
    // intermediate one that lies beside it.
    const QString path = QFileInfo(RomFile).dir().filePath(QLatin1String(XPortRom::IntermediateFile));
    // The intermediate file is checked like the firmware file, but its version is never read or
    // compared.
    if (!QFileInfo(path).isFile())
        Raise<EXPUNoROM>(QT_TRANSLATE_NOOP("TXPortUpgrade", "the firmware file '%1' doesn't exist"), path);
    const std::optional<QString> name = XPortRom::TransferName(path);
    if (!name)
        Raise<EXPUGetPswd>(QT_TRANSLATE_NOOP("TXPortUpgrade", "can't read a password from the firmware file '%1'"),
                           path);
    plan.IntermediatePath = path;
    plan.IntermediateName = *name;
}

// OnWorkBegin and OnWorkEnd bracket the transfer whether or not it succeeds. OnWork fires only
// when the whole percent changes.
void TXPortUpgrade::Send(const QString &path, const QString &remoteName)
{
    if (OnWorkBegin)
        OnWorkBegin(Stage);
    // Starting at -1 ensures the first progress value, even 0, is reported.
    int shown = -1;
    const bool sent = tftp_->Put(Host, path, remoteName, [this, &shown](qint64 done, qint64 total) {
        const int percent = Percent(done, total);
        if (percent == shown || !OnWork)
            return;
        shown = percent;
        OnWork(Stage, percent);
    });
    if (OnWorkEnd)
        OnWorkEnd(Stage);
    if (sent)
        return;
    if (Stage == 0)
        Raise<EXPUPutCOB>(QT_TRANSLATE_NOOP("TXPortUpgrade", "sending of the web page file '%1' failed"), path);
    Raise<EXPUPutROM>(QT_TRANSLATE_NOOP("TXPortUpgrade", "sending of the firmware file '%1' failed"), path);
}

// Ends with 100 reported unless ms is zero or less, in which case only OnWaitBegin and OnWaitEnd
// run. For example, with ms 20000, 5000 ms gone gives 25.
void TXPortUpgrade::Wait(int ms)
{
    if (OnWaitBegin)
        OnWaitBegin();
    if (ms > 0) {
        IClock &clock = Clock();
        const qint64 start = clock.NowMs();
        for (int shown = -1;;) {
            const qint64 elapsed = clock.NowMs() - start;
            const int percent = elapsed >= ms ? 100 : static_cast<int>(elapsed * 100 / ms);
            if (percent != shown && OnWaitProgress)
                OnWaitProgress(percent);
            shown = percent;
            if (percent == 100)
                break;
            // The final sleep is shortened to the remaining time, so the wait ends close to ms
            // rather than up to a full step late.
            clock.Wait(static_cast<int>(std::min<qint64>(WaitStepMs, ms - elapsed)));
        }
    }
    if (OnWaitEnd)
        OnWaitEnd();
}

void TXPortUpgrade::StoreVersion(quint32 version)
{
    // The new firmware may have changed record 4 while it started: the
    // record is read again and only the version bytes are replaced.
    QByteArray record = ReadVersionRecord();
    // Stores the version little-endian: byte 78 gets the generation (the low byte) and byte 81 the
    // fourth number, matching what CheckDevice reads.
    for (int i = 0; i < 4; ++i)
        record[VersionOffset + i] = static_cast<char>(version >> (8 * i) & 0xFF);
    TXPort port;
    port.Host = Host;
    port.Port = ConfigPort;
    // Any Exception from the write becomes EXPUDevWrite.
    try {
        port.WriteRecord(VersionRecord, record);
    } catch (const Exception &) {
        Raise<EXPUDevWrite>(QT_TRANSLATE_NOOP("TXPortUpgrade", "an error occured while writing to a device"));
    }
}
