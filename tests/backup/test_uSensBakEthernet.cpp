/*
 * Backs up and restores the network module's configuration records over Ethernet, with
 * XPortTestPeer answering as the module and serving eight records. A backup taken from one set of
 * records is restored into a fixture whose records differ. The requests the peer received then
 * show which records were written. Each first fixture sits in its own scope, so its peer and
 * connection end before the second fixture starts.
 */
#include "backup/uSensBak.h"
#include "shell/uAppFolders.h"
#include "shell/uConnection.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"
#include "support/XPortTestPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

namespace {

const QString Success = QStringLiteral("New settings were successfully written into your sensor.");
const QString Failure = QStringLiteral("Unexpected backup read/write failure occured!");

// Release 4-5-8.00, model Q0110, named name, with serial number serial in
// record 2.
std::array<QByteArray, 8> Records(const QByteArray &name, const QByteArray &serial)
{
    // Record 0 is 120 bytes and the other seven are 126, all zero until the fields below are
    // written.
    std::array<QByteArray, 8> r;
    for (int i = 0; i < 8; ++i)
        r[size_t(i)] = QByteArray(i == 0 ? 120 : 126, '\0');
    r[4].replace(78, 5, QByteArray::fromHex("0405080029"));
    r[4].replace(0, name.size(), name);
    r[2].replace(85, 4, QByteArray::fromHex(serial));
    r[1].replace(81, 1, QByteArray(1, 1));
    r[1].replace(5, 1, QByteArray(1, 1));
    return r;
}

// Record writes the module was asked for, by record number.
QList<int> RecordWrites(const XPortTestPeer &peer)
{
    // A request counts as a record write when it is longer than four bytes and its byte 3 lies in
    // 0xC0 to 0xC7. The record number is that byte minus 0xC0, so 0xC4 gives 4.
    QList<int> writes;
    for (const QByteArray &request : peer.Requests())
        if (request.size() > 4 && quint8(request[3]) >= 0xC0 && quint8(request[3]) <= 0xC7)
            writes.append(quint8(request[3]) - 0xC0);
    return writes;
}

struct TFixture {
    XPortTestPeer peer;
    TSession session;
    TQuietConnectionUi ui;
    TScriptedMessages messages;
    TSensorConnection connection{session, ui};
    TSensBackup backup;

    explicit TFixture(const std::array<QByteArray, 8> &records)
    {
        peer.ServeRecords(records);
        session.InterfaceType = InterfaceEthernet;
        session.IPAddress = QStringLiteral("127.0.0.1");
        session.XPortPort = peer.Port();
    }
    // PrepareBackup runs first, then the load result goes to RestoreSensor as its found flag.
    bool Restore(const QString &file)
    {
        PrepareBackup(session, backup);
        return RestoreSensor(session, connection, backup, backup.LoadBackupFile(file));
    }
};

} // namespace

class TestSensBakEthernet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void recordBackedUpAndRestored();
    void otherSensorsRecordRefused();
};

void TestSensBakEthernet::initTestCase() { SetAppFolders(QCoreApplication::applicationDirPath()); }

void TestSensBakEthernet::recordBackedUpAndRestored()
{
    QString file;
    {
        TFixture f(Records("Lab", "41160007"));
        QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
        QCOMPARE(BackupSerialText(f.session), QStringLiteral("41160007"));
        QVERIFY(BackupSensor(f.session, f.backup, QStringLiteral("network")));
        file = f.backup.LastFileName;
        QVERIFY(QFileInfo(file).fileName().startsWith("41160007_"));
        QVERIFY(f.backup.LoadBackupFile(file));
        QVERIFY(f.backup.XPortImage && !f.backup.Flash1);
    }
    // The module was renamed since; the restore writes the name back.
    TFixture f(Records("Hall", "41160007"));
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    QVERIFY(f.Restore(file));
    QCOMPARE(f.messages.Texts(), QStringList{Success});
    // Only record 4, which holds the name, differs between the two modules, so it is the only
    // record written.
    QCOMPARE(RecordWrites(f.peer), QList<int>{4});
    QByteArray written;
    for (const QByteArray &request : f.peer.Requests())
        if (request.size() > 4 && quint8(request[3]) == 0xC4)
            written = request.mid(4);
    // The payload of the last 0xC4 request, from byte 4 on, starts with the backed-up name padded
    // with zeros.
    QCOMPARE(written.left(5), QByteArray("Lab\0\0", 5));
    QVERIFY(!f.session.Connected());
}

void TestSensBakEthernet::otherSensorsRecordRefused()
{
    QString file;
    {
        TFixture f(Records("Lab", "41160007"));
        QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
        QVERIFY(BackupSensor(f.session, f.backup, QStringLiteral("network")));
        file = f.backup.LastFileName;
    }
    TFixture f(Records("Hall", "41160008"));
    QCOMPARE(f.connection.Connect(), TConnectOutcome::Accepted);
    QVERIFY(!f.Restore(file));
    QCOMPARE(f.messages.Texts(), QStringList{Failure});
    // A serial mismatch between the backup and the module stops the restore before any record is
    // written.
    QCOMPARE(RecordWrites(f.peer), QList<int>{});
}

PELINOR_TEST_MAIN(TestSensBakEthernet)
#include "test_uSensBakEthernet.moc"
