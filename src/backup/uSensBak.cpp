#include "backup/uSensBak.h"

#include "backup/uBackupFile.h"
#include "backup/uBackupMSPBlocks.h"
#include "backup/uBackupXportBlocks.h"
#include "backup/uTFlashBackup.h"
#include "ethernet/uXPortChanges.h"
#include "ethernet/uXPortCommandSet.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uWriteAudit.h"
#include "shell/uAppFolders.h"
#include "shell/uConnection.h"
#include "shell/uMessages.h"

#include <QBuffer>
#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcBackup, "pelinor.backup")

namespace {

constexpr int DosEpochYear = 1980;

// The images a block yields, when it is a good block of version 1.
bool TakeBlock(const TBackupBlock &block, TSensBackup &backup)
{
    if (block.IsHeaderBad() || block.Version() != 1)
        return false;
    if (dynamic_cast<const TMSPFlashBlock *>(&block) != nullptr) {
        const QByteArray data = block.GetData();
        backup.Flash1 = SegmentImageFrom(data, 0);
        backup.Flash2 = SegmentImageFrom(data, SegmentImageBytes);
        return true;
    }
    if (dynamic_cast<const TXPortFlashBlock *>(&block) != nullptr) {
        backup.XPortImage = block.GetData();
        return true;
    }
    return false;
}

QString NoteOf(const TBackupFile &file)
{
    for (int i = 0; i < file.Count(); ++i)
        if (const auto *note = dynamic_cast<const TBackupUsrNoteBlock *>(&file.Blocks(i)))
            return note->Note();
    return QString();
}

} // namespace

quint32 DosDateTime(const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    if (!d.isValid() || d.year() < DosEpochYear)
        return 0;
    const quint32 date = (quint32(d.year() - DosEpochYear) << 9) | (quint32(d.month()) << 5) | quint32(d.day());
    const quint32 clock = (quint32(t.hour()) << 11) | (quint32(t.minute()) << 5) | quint32(t.second() / 2);
    return (date << 16) | clock;
}

QString BackupDateText(const QDateTime &time, bool dayFirst)
{
    return time.toString(dayFirst ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

void TSensBackup::SetFolder(const QString &path)
{
    folder_ = path;
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('/');
}

void TSensBackup::Clear()
{
    Flash1.reset();
    Flash2.reset();
    XPortImage.reset();
}

QList<TNDListItem> TSensBackup::ListBackups(bool dayFirst)
{
    Skipped.clear();
    QList<TNDListItem> items;
    if (SerialText.isEmpty())
        return items;
    ListFlashImage(dayFirst, items);
    ListBlockFiles(dayFirst, items);
    std::stable_sort(items.begin(), items.end(),
                     [](const TNDListItem &a, const TNDListItem &b) { return a.Time > b.Time; });
    return items;
}

void TSensBackup::ListFlashImage(bool dayFirst, QList<TNDListItem> &items)
{
    TFlashBackup image;
    image.SetFolder(folder_);
    image.LoadFromFile(SerialText);
    if (image.Status != TFlashBackup::fbOk) {
        if (image.Status != TFlashBackup::fbNoFile)
            qCWarning(lcBackup) << "flash image left out, status" << image.Status << image.FileNameFor(SerialText);
        return;
    }
    for (int n = 1; n <= TFlashBackup::SlotCount; ++n) {
        const TFlashSlot slot = image.GetSlot(n);
        if (image.Status != TFlashBackup::fbOk)
            continue;
        TNDListItem item;
        item.Time = TFlashBackup::TimeStampToDateTime(slot.TimeStamp);
        item.FileDate = DosDateTime(item.Time);
        item.Note = slot.Note;
        item.DateText = BackupDateText(item.Time, dayFirst);
        item.Slot = n;
        items.append(item);
    }
}

void TSensBackup::ListBlockFiles(bool dayFirst, QList<TNDListItem> &items)
{
    if (folder_.isEmpty())
        return;
    // Regular files only: a pipe or device under a backup's name would
    // block the listing.
    const QDir dir(folder_);
    const QFileInfoList files = dir.entryInfoList({SerialText + QStringLiteral("*.") + TBackupFile::Extension()},
                                                  QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : files) {
        TBackupFile file;
        try {
            file.LoadFromFile(info.filePath());
        } catch (const Exception &e) {
            // One unreadable file must not hide the others.
            Skipped.append(info.filePath());
            qCWarning(lcBackup) << "backup file left out:" << info.filePath() << e.Message();
            continue;
        }
        if (file.Count() == 0)
            continue;
        TNDListItem item;
        item.Time = info.lastModified();
        item.FileDate = DosDateTime(item.Time);
        item.Note = NoteOf(file);
        item.DateText = BackupDateText(item.Time, dayFirst);
        item.FileName = info.filePath();
        items.append(item);
    }
}

bool TSensBackup::LoadBackup(const TNDListItem &item)
{
    if (!item.FileName.isEmpty())
        return LoadBackupFile(item.FileName);
    Clear();
    TFlashBackup image;
    image.SetFolder(folder_);
    image.LoadFromFile(SerialText);
    if (image.Status != TFlashBackup::fbOk)
        return false;
    const TFlashSlot slot = image.GetSlot(item.Slot);
    if (image.Status != TFlashBackup::fbOk)
        return false;
    Flash1 = slot.Image1;
    Flash2 = slot.Image2;
    return true;
}

bool TSensBackup::LoadBackupFile(const QString &fileName)
{
    Clear();
    try {
        TBackupFile file;
        file.LoadFromFile(fileName);
        bool found = false;
        for (int i = 0; i < file.Count(); ++i)
            found = TakeBlock(file.Blocks(i), *this) || found;
        return found;
    } catch (const Exception &e) {
        LastError = e.Message();
        Clear();
        return false;
    }
}

bool TSensBackup::CreateBackup(quint16 deviceId, const QString &note)
{
    LastFileName.clear();
    LastError.clear();
    try {
        TBackupFile file;
        file.SetFolder(folder_);
        auto noteBlock = std::make_unique<TBackupUsrNoteBlock>();
        noteBlock->SetVersion(1);
        noteBlock->SetDeviceType(deviceId);
        noteBlock->SetNote(note);
        file.Add(std::move(noteBlock));
        if (Flash1 && Flash2) {
            auto flash = std::make_unique<TMSPFlashBlock>();
            flash->SetDeviceType(deviceId);
            flash->SetData(SegmentImageBytesOf(*Flash1) + SegmentImageBytesOf(*Flash2));
            file.Add(std::move(flash));
        }
        if (XPortImage) {
            auto xport = std::make_unique<TXPortFlashBlock>();
            xport->SetDeviceType(deviceId);
            xport->SetData(*XPortImage);
            file.Add(std::move(xport));
        }
        LastFileName = file.SaveAuto(SerialText);
        return true;
    } catch (const Exception &e) {
        LastError = e.Message();
        return false;
    }
}

// ---------------------------------------------------------------------------
// The flows of the connected sensor.

namespace {

// The unit's texts, translated under the context "TfTMain".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfTMain)
};

// The item of the Ethernet record that holds the sensor's serial number.
constexpr int SerialNumberItem = 167;
constexpr int SerialTextLength = 8;

bool SerialModbusSensor(const TSession &s)
{
    return s.MspConnected && s.SensType.GetFamily() == DeviceFamily::Transmitter &&
           s.Protocol.GetProtocolType() == ProtocolType::ModBus;
}

bool IsSerialText(const QString &text)
{
    if (text.size() != SerialTextLength)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); });
}

QString WrittenInPartText()
{
    return TTexts::tr("The backup was written into your sensor only in part! Please restore it once more.");
}

// Writes the image the sensor held in segment 1 back; false when that fails
// too.
bool PutBackSegment1(TSession &s, const TSegmentImage &held)
{
    try {
        s.Msp.WriteSegment(1, held);
        s.SavedImage1 = held;
        return true;
    } catch (const Exception &) {
        return false;
    }
}

// Writes the segments of the images that differ from the sensor's, exactly
// as stored: the stored serial words, address and baud-rate divisor go in
// with the identity patching off, which every path switches back on.
void WriteChangedSegments(TSession &s)
{
    struct TPatchOff {
        explicit TPatchOff(TMSPModbus &msp) : msp_(msp) { msp_.PatchIdentity = false; }
        ~TPatchOff() { msp_.PatchIdentity = true; }
        TPatchOff(const TPatchOff &) = delete;
        TPatchOff &operator=(const TPatchOff &) = delete;
        TMSPModbus &msp_;
    } patchOff(s.Msp);
    const TSegmentImage held1 = s.SavedImage1;
    try {
        WriteChangedSegmentImages(s);
    } catch (const Exception &e) {
        // Segment 1 went through and segment 2 did not: the sensor gets its
        // old segment 1 back, or the user learns that it holds half of it.
        const bool inPart = s.SavedImage1 != held1 && !PutBackSegment1(s, held1);
        if (inPart)
            throw ESensorWrite(WrittenInPartText());
        if (e.Message() == WriteProtectedText())
            throw ESensorWrite(ConnectionTexts::WriteProtected());
        throw ESensorWrite(ConnectionTexts::UnexpectedFailure());
    }
}

// The next connection uses what the sensor now holds.
void TakeRestoredCommSettings(TSession &s)
{
    TBitRate rate;
    try {
        rate.SetCode(ImageWord(Reg::BaudDivisor, s.SegmentImage2));
        s.BaudRate = static_cast<int>(rate.GetValue());
    } catch (const Exception &) {
        // A divisor no baud rate has: the settings keep the rate in use.
    }
    s.CharAddress = false;
    s.DeviceAddress = static_cast<quint8>(ImageWord(Reg::DeviceAddress, s.SegmentImage2));
}

// What a restore writes, found before anything is: the backup's images when
// they are this sensor's, the record as the backup would leave it.
struct TRestorePlan {
    bool serial = false;      // a serial part was asked for
    bool serialMatch = false; // and the backup is this sensor's
    std::optional<TXPortSens> record;
    bool recordTried = false;
    TAuditFields changes;
};

// The stored record through the connected one's own conversions: every item
// the image holds is set as text on a copy of the sensor's record. None when
// the image does not load or is another sensor's.
std::optional<TXPortSens> RestoredRecord(const TSession &s, const QByteArray &image)
{
    TXPortSens stored = s.XPort;
    QBuffer buffer;
    buffer.setData(image);
    buffer.open(QIODevice::ReadOnly);
    if (!stored.LoadFromStream(buffer))
        return std::nullopt;
    if (stored.ItemText(SerialNumberItem) != s.XPort.ItemText(SerialNumberItem))
        return std::nullopt;
    TXPortSens restored = s.XPort;
    for (int item = 0; item < XPortItemCount; ++item) {
        QString text;
        if (stored.GetItem(item, text) > 0)
            restored.SetItem(item, text);
    }
    return restored;
}

TRestorePlan PlanRestore(const TSession &s, TSensorConnection &connection, const TSensBackup &backup, bool found)
{
    TRestorePlan plan;
    if (found && SerialModbusSensor(s) && backup.Flash1 && backup.Flash2) {
        plan.serial = true;
        connection.CheckSensorIdentity();
        // Another sensor's configuration is never written to this one.
        plan.serialMatch = SerialNumber(*backup.Flash1) == SerialNumber(s.SegmentImage1);
        if (plan.serialMatch)
            plan.changes += SegmentChanges(s, *backup.Flash1, *backup.Flash2);
    }
    if (found && (!plan.serial || plan.serialMatch) && s.NetConnected && backup.XPortImage) {
        plan.recordTried = true;
        plan.record = RestoredRecord(s, *backup.XPortImage);
        if (plan.record)
            plan.changes += RecordChanges(s.XPort, *plan.record);
    }
    return plan;
}

void RestoreSerial(TSession &s, const TSensBackup &backup, QStringList &written)
{
    const TSegmentImage saved1 = s.SavedImage1;
    const TSegmentImage saved2 = s.SavedImage2;
    s.SegmentImage1 = *backup.Flash1;
    s.SegmentImage2 = *backup.Flash2;
    try {
        WriteChangedSegments(s);
    } catch (const Exception &) {
        written += WrittenBlocks(s, saved1, saved2);
        throw;
    }
    written += WrittenBlocks(s, saved1, saved2);
    TakeRestoredCommSettings(s);
}

// The record the plan made, written; its changed records go out.
bool RestoreEthernet(TSession &s, TXPortSens record, QStringList &written)
{
    s.XPort = std::move(record);
    bool result = s.XPort.WriteToDevice();
    if (result)
        written.append(QStringLiteral("record"));
    // The keypad generation takes its new record only after a restart; the
    // others when the write left something to take.
    const bool keypad = s.SensType.GetFamily() == DeviceFamily::Transmitter && s.SensType.IsKeypadGeneration();
    if (result && (keypad || s.XPort.Modified()))
        result = RebootDevice(nullptr, s.XPort.Host, s.XPort.Port);
    return result;
}

// Runs the planned writes; true when every step that ran succeeded.
bool RunRestore(TSession &s, const TSensBackup &backup, TRestorePlan &plan, QStringList &written)
{
    if (plan.serial) {
        if (!plan.serialMatch)
            return false;
        RestoreSerial(s, backup, written);
    }
    if (plan.recordTried)
        return plan.record && RestoreEthernet(s, std::move(*plan.record), written);
    return plan.serial;
}

} // namespace

QString FirstBackupNote() { return QStringLiteral("First backup"); }

bool BackupAvailable(const TSession &s)
{
    return SerialModbusSensor(s) || (s.NetConnected && s.SensType.GetFamily() == DeviceFamily::EthernetSensor);
}

QString BackupSerialText(const TSession &s)
{
    if (s.MspConnected)
        return SerialNumberText(s.SegmentImage1);
    QString text;
    if (s.NetConnected && s.XPort.GetItem(SerialNumberItem, text) > 0 && IsSerialText(text.trimmed()))
        return text.trimmed().toLower();
    return QString();
}

QString BackupFolder()
{
    // Without a data folder there is no place for backups (never the
    // current folder).
    const QString data = AppValues().DataFolder;
    return data.isEmpty() ? QString() : data + QStringLiteral("FlashBackup");
}

void PrepareBackup(const TSession &s, TSensBackup &backup)
{
    backup.SetFolder(BackupFolder());
    backup.SerialText = BackupAvailable(s) ? BackupSerialText(s) : QString();
}

bool BackupSensor(const TSession &s, TSensBackup &backup, const QString &note)
{
    PrepareBackup(s, backup);
    backup.Clear();
    backup.LastError.clear();
    if (backup.SerialText.isEmpty()) {
        backup.LastError = TTexts::tr("The sensor has no serial number to name its backups by.");
        return false;
    }
    if (SerialModbusSensor(s)) {
        backup.Flash1 = s.SegmentImage1;
        backup.Flash2 = s.SegmentImage2;
    }
    if (s.NetConnected) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!s.XPort.SaveToStream(buffer))
            return false;
        backup.XPortImage = buffer.data();
    }
    if (backup.Folder().isEmpty() || !QDir().mkpath(backup.Folder())) {
        backup.LastError = QStringLiteral("cannot create %1").arg(backup.Folder());
        return false;
    }
    return backup.CreateBackup(s.SensType.GetDeviceId(), note);
}

bool MakeFirstBackup(const TSession &s, TSensBackup &backup)
{
    PrepareBackup(s, backup);
    if (backup.SerialText.isEmpty() || backup.Folder().isEmpty() || !backup.ListBackups().isEmpty())
        return false;
    return BackupSensor(s, backup, FirstBackupNote());
}

bool RestoreSensor(TSession &s, TSensorConnection &connection, TSensBackup &backup, bool found,
                   const TConfirmChanges &confirm)
{
    const QString serial = AuditSerialOf(s);
    TRestorePlan plan;
    QStringList written;
    bool result = false;
    try {
        plan = PlanRestore(s, connection, backup, found);
        // The user who stops at the list keeps the sensor as it is, connected.
        if (confirm && !confirm(plan.changes))
            return false;
        result = RunRestore(s, backup, plan, written);
    } catch (const ESensorWrite &e) {
        AppendAudit(serial, AuditCommand::Restore, plan.changes, AuditResultOf(e, written));
        connection.Disconnect();
        if (e.Message() == ConnectionTexts::WriteProtected())
            ShowWriteProtected(e.Message(), TMsgDlgType::mtError, WriteProtectDeviceOf(s.SensType));
        else
            ShowMessageOK(e.Message(), TMsgDlgType::mtError);
        return false;
    } catch (const ESensorChanged &e) {
        connection.Disconnect();
        ShowMessageOK(e.Message(), TMsgDlgType::mtWarning);
        return false;
    }
    AppendAudit(serial, AuditCommand::Restore, plan.changes,
                result ? TAuditResult::Success()
                : written.isEmpty()
                    ? TAuditResult::Refusal(TTexts::tr("Unexpected backup read/write failure occured!"))
                    : TAuditResult::Failure(TTexts::tr("Unexpected backup read/write failure occured!"), written));
    connection.Disconnect();
    if (result)
        ShowMessageOK(TTexts::tr("New settings were successfully written into your sensor."),
                      TMsgDlgType::mtInformation);
    else
        ShowMessageOK(TTexts::tr("Unexpected backup read/write failure occured!"), TMsgDlgType::mtError);
    return result;
}
