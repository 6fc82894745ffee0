/*
 * Runs backup and restore of a serial sensor against a simulator process. The simulator's memory
 * and request log, read through its control channel, show what the restore actually wrote.
 * TFixture pairs a simulated session with a TSensBackup and calls BackupSensor, PrepareBackup,
 * LoadBackupFile and RestoreSensor, with PrepareBackup always before a file load. Backup files go
 * to the shared backup folder, which cleanup removes after each test so every test starts with no
 * backups. A restore ends with the session disconnected, so a test reconnects before the next one.
 */
#include "backup/uBackupFile.h"
#include "backup/uSensBak.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uWriteSettings.h"
#include "shell/uAppFolders.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/SimSession.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

constexpr int SimCom = 13;

const QString Success = QStringLiteral("New settings were successfully written into your sensor.");
const QString Failure = QStringLiteral("Unexpected backup read/write failure occured!");

// A connected sensor, as the window holds it.
struct TFixture : TSimSession<> {
    TSensBackup backup;

    bool Connect(quint8 interfaceType, int baud, int address = 1)
    {
        return TSimSession::Connect(interfaceType, SimCom, baud, address);
    }
    // The backup file made now.
    QString Backup(const QString &note)
    {
        // An empty string means BackupSensor failed.
        if (!BackupSensor(session, backup, note))
            return QString();
        return backup.LastFileName;
    }
    bool Restore(const QString &file)
    {
        PrepareBackup(session, backup);
        const bool found = backup.LoadBackupFile(file);
        return RestoreSensor(session, connection, backup, found);
    }
};

QStringList BlockWrites(const SimProcess &sim)
{
    QStringList blocks;
    // Log lines with fn=16 count as block writes, and the text after addr= up to the next space is
    // kept; an empty list means none were made.
    for (const QString &line : sim.logLines())
        if (line.contains(QLatin1String("fn=16")))
            blocks.append(line.section(QLatin1String("addr="), 1).section(QLatin1Char(' '), 0, 0));
    return blocks;
}

// Segments 1 and 2 of the sensor, as its control channel reads them.
QString Memory(SimProcess &sim)
{
    // The two reads are joined with '|' so one comparison covers both segments.
    return sim.command(QStringLiteral("read 0x1001 64")) + QLatin1Char('|') +
           sim.command(QStringLiteral("read 0x2001 64"));
}

QStringList BackupFiles() { return QDir(BackupFolder()).entryList({QStringLiteral("*.msz")}, QDir::Files); }

void RemoveBackups() { QDir(BackupFolder()).removeRecursively(); }

} // namespace

class TestSensBakSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup() { RemoveBackups(); }
    void firstBackupAtConnect();
    void corruptFileKeepsListingAndConnect();
    void restoreBringsSegmentsAndLineSettingsBack();
    void equalImagesWriteNothing();
    void otherSensorsBackupRefused();
    void backupWithoutFlashImagesFails();
    void writeProtectedRestore();
};

void TestSensBakSim::initTestCase()
{
    TestEnvironment::MaskSystemPorts();
    SetAppFolders(QCoreApplication::applicationDirPath());
    QVERIFY(!AppValues().DataFolder.isEmpty());
}

void TestSensBakSim::firstBackupAtConnect()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // A serial number with hexadecimal letters names its own files.
    QVERIFY(sim.commandOk(QStringLiteral("serial 00A1B2C3")));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    // The serial set with uppercase letters comes back lowercase in the serial text and in file
    // names.
    QCOMPARE(BackupSerialText(f.session), QStringLiteral("00a1b2c3"));
    QVERIFY(MakeFirstBackup(f.session, f.backup));
    // The first backup of the day gets index 00 after the date.
    const QString expected = QStringLiteral("00a1b2c3_%1_00.msz").arg(QDate::currentDate().toString("yyyy_MM_dd"));
    QCOMPARE(BackupFiles(), QStringList{expected});
    QCOMPARE(f.messages.Texts(), QStringList{});
    const QList<TNDListItem> items = f.backup.ListBackups();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].Note, QStringLiteral("First backup"));
    // The flash block holds the images read at connect.
    QVERIFY(f.backup.LoadBackup(items[0]));
    QCOMPARE(*f.backup.Flash1, f.session.SegmentImage1);
    QCOMPARE(*f.backup.Flash2, f.session.SegmentImage2);
    // A sensor with a backup gets no second first backup.
    QVERIFY(!MakeFirstBackup(f.session, f.backup));
    // The refused second call writes no file.
    QCOMPARE(BackupFiles().size(), 1);
}

void TestSensBakSim::corruptFileKeepsListingAndConnect()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    const QString good = f.Backup(QStringLiteral("good"));
    QVERIFY(!good.isEmpty());
    QFile corrupt(BackupFolder() + QLatin1Char('/') + BackupSerialText(f.session) + "_corrupt.msz");
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    // Sixteen bytes that do not form a valid backup, under a name that still matches this sensor's
    // files.
    corrupt.write(QByteArray::fromHex("00ff01000000020000ffff0000000000"));
    corrupt.close();
    f.connection.Disconnect();

    TFixture again;
    QVERIFY(again.Connect(InterfaceServiceCable, 9600));
    // A fresh fixture connects as if after a restart; the corrupt file does not stop the connect,
    // and the good backup still counts as existing.
    QVERIFY(!MakeFirstBackup(again.session, again.backup));
    const QList<TNDListItem> items = again.backup.ListBackups();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].FileName, good);
    // The corrupt file lands in Skipped instead of failing the whole listing.
    QCOMPARE(again.backup.Skipped, QStringList{corrupt.fileName()});
}

void TestSensBakSim::restoreBringsSegmentsAndLineSettingsBack()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0030", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const QString before = Memory(sim);
    QString file;
    {
        TFixture f;
        QVERIFY(f.Connect(InterfaceRS485, 38400, 5));
        file = f.Backup(QStringLiteral("before the change"));
        QVERIFY(!file.isEmpty());
        // The sensor is moved to 9600 bit/s and address 7 by Save Changes.
        TSegmentImage image2 = f.session.SegmentImage2;
        SetImageWord(Reg::DeviceAddress, image2, 7);
        TBitRate rate;
        rate.SetValue(9600);
        SetImageWord(Reg::BaudDivisor, image2, rate.GetCode());
        f.session.SegmentImage2 = image2;
        // WriteToSensor stores address 7 and 9600 bit/s, so the sensor answers only with those
        // settings until the restore.
        TSensorWriter(f.session, f.connection, f.ui).WriteToSensor(nullptr);
    }
    // A direct memory write through the control channel changes segment 1 after the backup, so
    // Memory differs from before.
    QVERIFY(sim.commandOk(QStringLiteral("write 0x1010 0x1234")));
    QVERIFY(Memory(sim) != before);

    TFixture f;
    QVERIFY(f.Connect(InterfaceRS485, 9600, 7));
    QVERIFY(f.Restore(file));
    QCOMPARE(f.messages.Texts(), QStringList{Success});
    QVERIFY(!f.session.Connected());
    QVERIFY(f.session.Msp.PatchIdentity);
    QCOMPARE(Memory(sim), before);
    QCOMPARE(f.session.BaudRate, 38400);
    // The restore also brings back the backed-up line settings, 38400 bit/s and address 5, and the
    // session records them.
    QCOMPARE(int(f.session.DeviceAddress), 5);
    // The next connect uses what the sensor now holds.
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    // A plain reconnect from those session values reaches the sensor at 38400.
    QCOMPARE(f.session.BitRate.GetValue(), quint32(38400));
}

void TestSensBakSim::equalImagesWriteNothing()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0003", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    const QString file = f.Backup(QString());
    QVERIFY(!file.isEmpty());
    QVERIFY(f.Restore(file));
    // Images equal to the sensor's memory lead to no block write, yet the restore still reports
    // success.
    QCOMPARE(BlockWrites(sim), QStringList{});
    QCOMPARE(f.messages.Texts(), QStringList{Success});
    QVERIFY(!f.session.Connected());
}

void TestSensBakSim::otherSensorsBackupRefused()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0003", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    // Another sensor's backup, with other settings, under this one's name.
    PrepareBackup(f.session, f.backup);
    QVERIFY(QDir().mkpath(BackupFolder()));
    TSegmentImage image1 = f.session.SegmentImage1;
    TSegmentImage image2 = f.session.SegmentImage2;
    // A different serial-number word marks the images as another sensor's, and address 9 would
    // make any write visible.
    SetImageWord(Reg::SerialNumberLow, image1, 0x4321);
    SetImageWord(Reg::DeviceAddress, image2, 9);
    f.backup.Flash1 = image1;
    f.backup.Flash2 = image2;
    QVERIFY(f.backup.CreateBackup(f.session.SensType.GetDeviceId(), QStringLiteral("foreign")));
    const QString before = Memory(sim);
    QVERIFY(!f.Restore(f.backup.LastFileName));
    QCOMPARE(BlockWrites(sim), QStringList{});
    QCOMPARE(Memory(sim), before);
    QCOMPARE(f.messages.Texts(), QStringList{Failure});
    // The address stays 1, the value the fixture connected with.
    QCOMPARE(int(f.session.DeviceAddress), 1);
    QVERIFY(!f.session.Connected());
}

void TestSensBakSim::backupWithoutFlashImagesFails()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0003", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    PrepareBackup(f.session, f.backup);
    QVERIFY(QDir().mkpath(BackupFolder()));
    // A note only, and an Ethernet record only: nothing applies to a
    // serial sensor.
    QVERIFY(f.backup.CreateBackup(f.session.SensType.GetDeviceId(), QStringLiteral("note only")));
    const QString noteOnly = f.backup.LastFileName;
    // A 1024-byte record under the Ethernet device type gives a backup with no flash images for
    // this serial sensor.
    f.backup.XPortImage = QByteArray(1024, '\0');
    QVERIFY(f.backup.CreateBackup(EthernetDeviceType, QStringLiteral("xport only")));
    const QString xportOnly = f.backup.LastFileName;
    for (const QString &file : {noteOnly, xportOnly}) {
        f.messages.Clear();
        // Each failed restore disconnects, so the second file needs a new connect.
        if (!f.session.Connected())
            QVERIFY(f.Connect(InterfaceServiceCable, 9600));
        QVERIFY(!f.Restore(file));
        QCOMPARE(f.messages.Texts(), QStringList{Failure});
        QVERIFY(!f.session.Connected());
    }
    QCOMPARE(BlockWrites(sim), QStringList{});
}

void TestSensBakSim::writeProtectedRestore()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    const QString file = f.Backup(QStringLiteral("x"));
    QVERIFY(sim.commandOk(QStringLiteral("write 0x1010 0x1234")));
    // Opening the jumper after the backup and memory change makes the sensor write-protected for
    // the restore.
    QVERIFY(sim.commandOk(QStringLiteral("jumper open")));
    f.connection.Disconnect();
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    QVERIFY(!f.Restore(file));
    QCOMPARE(f.messages.Texts(), QStringList{QStringLiteral("Sensor is write-protected! Please close jumper!")});
    // The warning offers a Help button.
    QVERIFY((f.messages.shown[0].buttons & mbHelp) != 0);
    QVERIFY(f.session.Msp.PatchIdentity);
    QVERIFY(!f.session.Connected());
}

PELINOR_TEST_MAIN(TestSensBakSim)
#include "test_uSensBakSim.moc"
