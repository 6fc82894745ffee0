/*
 * Checks TXPortUpgrade, which first checks a firmware file's transfer name and version against the
 * module's record 4. It then sends the web pages and the firmware through a TFTP client, waits for
 * the module to restart, and finally writes the new version into record 4. Most tests pair
 * TRecordingTftp, which records each put, with an XPortTestPeer serving module records. That lets
 * the order of puts, the waits on the mock clock and the record 4 writes be compared. A fresh
 * TMockClock is made before each test and dropped after it; the last test drops it at once to run
 * against a simulated module in real time.
 */
#include "ethernet/uXPortUpgrade.h"
#include "support/TestEnvironment.h"

#include "ethernet/uTftpClient.h"
#include "support/MockClock.h"
#include "support/TftpServer.h"
#include "support/UpgradeFixtures.h"
#include "support/XPortTestPeer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestXPortUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts with an empty list of waits.
    void init() { clock_ = std::make_unique<TMockClock>(); }
    void cleanup() { clock_.reset(); }
    void versionText_data();
    void versionText();
    void refusalsComeBeforeAnyTransfer_data();
    void refusalsComeBeforeAnyTransfer();
    void anAddressOrDestinationOutOfRangeIsRefused();
    void webPagesGoToTheirDestinationAlone();
    void firmwareIsSentThenItsVersionWritten();
    void aModuleOfMinor3TakesTheIntermediateFirst();
    void aFailedTransferWritesNoVersion();
    void theWholeUpgradeOverTftp();
    void theVirtualModuleTakesTheUpgrade_data();
    void theVirtualModuleTakesTheUpgrade();

private:
    QString File(const QString &name, const QByteArray &bytes);
    void Prepare(TXPortUpgrade &upgrade, const XPortTestPeer &peer);

    std::unique_ptr<TMockClock> clock_;
    QTemporaryDir dir_;
};

// Writes the bytes to a file in the temporary folder and returns its path; a failed write only
// logs a warning.
QString TestXPortUpgrade::File(const QString &name, const QByteArray &bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// Points the upgrade at loopback and at the peer's configuration port.
void TestXPortUpgrade::Prepare(TXPortUpgrade &upgrade, const XPortTestPeer &peer)
{
    upgrade.SetHost(QStringLiteral("127.0.0.1"));
    upgrade.ConfigPort = peer.Port();
}

void TestXPortUpgrade::versionText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint32>("version");
    // Each part takes one byte, first part lowest: 4 + 5*256 + 8*65536 gives 525572.
    QTest::newRow("4.5.8.0") << QByteArray("4.5.8.0") << quint32(4 + 5 * 256 + 8 * 65536);
    QTest::newRow("1.5.7.255") << QByteArray("1.5.7.255") << quint32(1 + 5 * 256 + 7 * 65536 + 255u * 16777216);
    // Malformed text gives 0: a part above 255, four digits, a two-digit first part, a missing
    // part, trailing characters, or no text at all.
    QTest::newRow("last above 255") << QByteArray("4.5.8.256") << quint32(0);
    QTest::newRow("four digits") << QByteArray("4.5.8.1000") << quint32(0);
    QTest::newRow("two-digit first") << QByteArray("45.8.0.1") << quint32(0);
    QTest::newRow("no last") << QByteArray("4.5.8.") << quint32(0);
    QTest::newRow("text after") << QByteArray("4.5.8.1a") << quint32(0);
    QTest::newRow("empty") << QByteArray() << quint32(0);
}

void TestXPortUpgrade::versionText()
{
    QFETCH(QByteArray, text);
    QFETCH(quint32, version);
    QCOMPARE(XPortRom::Version(File(QStringLiteral("v.rom"), RomBytes("X5", text))), version);
    // A file that ends inside the version text has none.
    QCOMPARE(XPortRom::Version(File(QStringLiteral("short.rom"), RomBytes("X5", text).left(24))), quint32(0));
}

void TestXPortUpgrade::refusalsComeBeforeAnyTransfer_data()
{
    QTest::addColumn<QByteArray>("rom"); // the ROM file's bytes, empty for none
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QString>("shown");
    // The transfer name Y5 is refused with a message about the password.
    QTest::newRow("transfer name") << RomBytes("Y5", "4.5.8.0") << 4 << 5
                                   << "TXPortUpgrade: can't read a password from the firmware file 'new.rom'"
                                   << "Can't read a password from the firmware file!";
    QTest::newRow("no version") << RomBytes("X5", "4.5") << 4 << 5
                                << "TXPortUpgrade: can't read a version from the firmware file 'new.rom'"
                                << "Can't read a version from the firmware file!";
    // Record 4 naming generation 0 is refused with or without a firmware file.
    QTest::newRow("generation 0") << RomBytes("X5", "4.5.8.0") << 0 << 0 << "TXPortUpgrade: unknown device type"
                                  << "Unknown connected device type!";
    QTest::newRow("generation 0, pages only") << QByteArray() << 0 << 0 << "TXPortUpgrade: unknown device type"
                                              << "Unknown connected device type!";
    // Generation 3 firmware offered to a generation 4 module.
    QTest::newRow("other generation") << RomBytes("X5", "3.5.8.0") << 4 << 5
                                      << "TXPortUpgrade: the firmware file is not destined for this device"
                                      << "The firmware file is not destined for the connected device!";
    QTest::newRow("lower version") << RomBytes("X5", "4.4.0.3") << 4 << 5
                                   << "TXPortUpgrade: upgrading to a lower version is not supported"
                                   << "Upgrading to a lower version is not supported!";
    // Minor 6 is above 5, and a module of minor 2 is below 3, so neither is taken.
    QTest::newRow("minor above 5") << RomBytes("X5", "4.6.0.0") << 4 << 5
                                   << "TXPortUpgrade: upgrading to this version is not supported"
                                   << "Upgrading to this version is not supported!";
    QTest::newRow("device below 3") << RomBytes("X5", "4.4.0.0") << 4 << 2
                                    << "TXPortUpgrade: upgrading to this version is not supported"
                                    << "Upgrading to this version is not supported!";
    // A module of minor 3 needs the intermediate file, which the test removes first.
    QTest::newRow("no intermediate") << RomBytes("X5", "4.4.0.0") << 4 << 3
                                     << "TXPortUpgrade: the firmware file 'xpt03upg.rom' doesn't exist"
                                     << "The firmware file doesn't exist!";
}

void TestXPortUpgrade::refusalsComeBeforeAnyTransfer()
{
    QFETCH(QByteArray, rom);
    QFETCH(int, generation);
    QFETCH(int, minor);
    QFETCH(QString, raised);
    QFETCH(QString, shown);
    XPortTestPeer peer;
    peer.ServeRecords(ModuleRecords(generation, minor));
    TRecordingTftp tftp;
    TXPortUpgrade upgrade(&tftp);
    Prepare(upgrade, peer);
    // Removing the intermediate file keeps one left by another test from letting the last row
    // pass.
    QFile::remove(dir_.filePath(QLatin1String(XPortRom::IntermediateFile)));
    if (!rom.isEmpty())
        upgrade.RomFile = File(QStringLiteral("new.rom"), rom);
    // A page file is always given, so a refusal that came after the pages were sent would show in
    // Puts.
    upgrade.CobFile = File(QStringLiteral("pages.cob"), "pages");
    int starts = 0;
    int finishes = 0;
    upgrade.OnStart = [&starts] { ++starts; };
    upgrade.OnFinish = [&finishes] { ++finishes; };
    try {
        upgrade.Execute();
        QFAIL("the upgrade went on");
    } catch (const EXPUBase &e) {
        // Message() holds the raised text; UpgradeFailureText gives the text a dialog shows.
        QCOMPARE(e.Message(), raised);
        QCOMPARE(UpgradeFailureText(e), shown);
    }
    QVERIFY(tftp.Puts.isEmpty());
    QVERIFY(Record4Writes(peer).isEmpty());
    // OnStart and OnFinish each run once, even when the upgrade is refused.
    QCOMPARE(starts, 1);
    QCOMPARE(finishes, 1);
}

void TestXPortUpgrade::anAddressOrDestinationOutOfRangeIsRefused()
{
    TRecordingTftp tftp;
    TXPortUpgrade upgrade(&tftp);
    try {
        // 300 is past a byte, so the address is refused.
        upgrade.SetHost(QStringLiteral("300.1.1.1"));
        QFAIL("the address was taken");
    } catch (const EXPUIPAddr &e) {
        QCOMPARE(e.Message(), QStringLiteral("TXPortUpgrade: invalid format of IP address"));
        QCOMPARE(UpgradeFailureText(e), QStringLiteral("An unknown error occured during the update action!"));
    }
    // Web destinations run from 1 to 6.
    QVERIFY_THROWS_EXCEPTION(EXPUDestWeb, upgrade.SetDestWeb(7));
    QVERIFY_THROWS_EXCEPTION(EXPUDestWeb, upgrade.SetDestWeb(0));
    upgrade.SetDestWeb(6);
    QCOMPARE(upgrade.DestWeb, 6);
    // Missing files are named without their folder.
    upgrade.SetHost(QStringLiteral("127.0.0.1"));
    upgrade.CobFile = dir_.filePath(QStringLiteral("gone.cob"));
    try {
        upgrade.Execute();
        QFAIL("a missing file was sent");
    } catch (const EXPUNoCOB &e) {
        QCOMPARE(e.Message(), QStringLiteral("TXPortUpgrade: the web page file 'gone.cob' doesn't exist"));
        QCOMPARE(UpgradeFailureText(e), QStringLiteral("The web page file doesn't exist!"));
    }
    // Exceptions not of the upgrade's own kinds get the general text.
    QCOMPARE(UpgradeFailureText(std::runtime_error("other")),
             QStringLiteral("An unknown error occured during the update action!"));
}

void TestXPortUpgrade::webPagesGoToTheirDestinationAlone()
{
    XPortTestPeer peer;
    peer.ServeRecords(ModuleRecords(4, 5));
    TRecordingTftp tftp;
    TXPortUpgrade upgrade(&tftp);
    Prepare(upgrade, peer);
    // Destination 3 gives the transfer name WEB3.
    upgrade.SetDestWeb(3);
    upgrade.CobFile = File(QStringLiteral("pages.cob"), QByteArray(5000, 'p'));
    QList<int> work;
    // Stage and percent are packed as stage*1000+percent, so 0, 50, 100 means stage 0 at three
    // points.
    upgrade.OnWork = [&work](int stage, int percent) { work.append(stage * 1000 + percent); };
    upgrade.Execute();
    QCOMPARE(tftp.Puts.size(), 1);
    QCOMPARE(tftp.Puts[0].Name, QStringLiteral("WEB3"));
    QCOMPARE(tftp.Puts[0].Host, QStringLiteral("127.0.0.1"));
    QCOMPARE(tftp.Puts[0].Bytes, QByteArray(5000, 'p'));
    QCOMPARE(work, (QList<int>{0, 50, 100}));
    // Pages alone need no restart wait and no version write.
    QVERIFY(clock_->Waits().isEmpty());
    QVERIFY(Record4Writes(peer).isEmpty());
}

void TestXPortUpgrade::firmwareIsSentThenItsVersionWritten()
{
    XPortTestPeer peer;
    std::array<QByteArray, 8> records = ModuleRecords(4, 5);
    peer.ServeRecords(records);
    TRecordingTftp tftp;
    // The new firmware changes its record as it starts.
    records[4][10] = 'N';
    // The hook runs during each put and serves the changed records. The record 4 the upgrade
    // writes must therefore be read after the transfer.
    tftp.During = [&peer, &records](const QString &) { peer.ServeRecords(records); };
    TXPortUpgrade upgrade(&tftp);
    Prepare(upgrade, peer);
    const QByteArray rom = RomBytes("X5", "4.5.8.0");
    upgrade.RomFile = File(QStringLiteral("new.rom"), rom);
    QStringList events;
    upgrade.OnWorkBegin = [&events](int stage) { events << QStringLiteral("work %1").arg(stage); };
    upgrade.OnWaitBegin = [&events] { events << QStringLiteral("wait"); };
    int waitedTo = -1;
    upgrade.OnWaitProgress = [&waitedTo](int percent) { waitedTo = percent; };
    upgrade.Execute();
    QCOMPARE(tftp.Puts.size(), 1);
    QCOMPARE(tftp.Puts[0].Name, QStringLiteral("X5"));
    QCOMPARE(tftp.Puts[0].Bytes, rom);
    // Stage 1 carries the firmware, followed by one restart wait.
    QCOMPARE(events, (QStringList{"work 1", "wait"}));
    QCOMPARE(waitedTo, 100);
    qint64 waited = 0;
    for (int ms : clock_->Waits())
        waited += ms;
    // The waits on the mock clock add up to the default restart wait.
    QCOMPARE(waited, qint64(TXPortUpgrade::DefaultRestartWaitMs));
    const QList<QByteArray> writes = Record4Writes(peer);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].mid(78, 4), QByteArray::fromHex("04050800"));
    // Only the version changed; what the new firmware wrote stays.
    QByteArray expected = records[4];
    // The expected record is the changed one with only bytes 78 to 81 replaced by the version.
    expected.replace(78, 4, QByteArray::fromHex("04050800"));
    QCOMPARE(writes[0], expected);
}

void TestXPortUpgrade::aModuleOfMinor3TakesTheIntermediateFirst()
{
    XPortTestPeer peer;
    peer.ServeRecords(ModuleRecords(4, 3));
    TRecordingTftp tftp;
    TXPortUpgrade upgrade(&tftp);
    Prepare(upgrade, peer);
    // The intermediate file is written into the same folder as new.rom, under the name
    // XPortRom::IntermediateFile.
    File(QLatin1String(XPortRom::IntermediateFile), RomBytes("X3", "4.3.9.0"));
    upgrade.RomFile = File(QStringLiteral("new.rom"), RomBytes("X5", "4.4.0.1"));
    QStringList events;
    upgrade.OnWorkBegin = [&events](int) { events << QStringLiteral("work"); };
    upgrade.OnWaitBegin = [&events] { events << QStringLiteral("wait"); };
    upgrade.Execute();
    QCOMPARE(tftp.Puts.size(), 2);
    QCOMPARE(tftp.Puts[0].Name, QStringLiteral("X3"));
    QCOMPARE(tftp.Puts[1].Name, QStringLiteral("X5"));
    // Each firmware file gets its own transfer and its own wait.
    QCOMPARE(events, (QStringList{"work", "wait", "work", "wait"}));
    QCOMPARE(Record4Writes(peer).value(0).mid(78, 4), QByteArray::fromHex("04040001"));
    // The file is removed so later tests start without it.
    QFile::remove(dir_.filePath(QLatin1String(XPortRom::IntermediateFile)));
}

void TestXPortUpgrade::aFailedTransferWritesNoVersion()
{
    XPortTestPeer peer;
    peer.ServeRecords(ModuleRecords(4, 5));
    TRecordingTftp tftp;
    // Puts named X5 fail in the recording client.
    tftp.Failing = {QStringLiteral("X5")};
    TXPortUpgrade upgrade(&tftp);
    Prepare(upgrade, peer);
    upgrade.RomFile = File(QStringLiteral("new.rom"), RomBytes("X5", "4.5.8.0"));
    upgrade.CobFile = File(QStringLiteral("pages.cob"), "pages");
    bool finished = false;
    // The handler's exception does not replace the transfer error the caller receives.
    upgrade.OnFinish = [&finished] {
        finished = true;
        throw std::runtime_error("a finish handler's own failure is not the caller's");
    };
    try {
        upgrade.Execute();
        QFAIL("the failure went unnoticed");
    } catch (const EXPUPutROM &e) {
        QCOMPARE(e.Message(), QStringLiteral("TXPortUpgrade: sending of the firmware file 'new.rom' failed"));
        QCOMPARE(UpgradeFailureText(e), QStringLiteral("Sending of the firmware file failed!"));
    }
    QVERIFY(finished);
    // The pages went first and stay; no version was written.
    QCOMPARE(tftp.Puts.size(), 1);
    // With no destination set, the pages go to WEB1.
    QCOMPARE(tftp.Puts[0].Name, QStringLiteral("WEB1"));
    QVERIFY(Record4Writes(peer).isEmpty());
    // No restart wait follows a failed firmware put.
    QVERIFY(clock_->Waits().isEmpty());
}

void TestXPortUpgrade::theWholeUpgradeOverTftp()
{
    // The test needs a local TFTP server program and is skipped without one.
    if (!TftpServer::Available())
        QSKIP("tftpd-hpa (/usr/sbin/in.tftpd) is not installed");
    TftpServer server;
    QVERIFY2(server.Start(), qPrintable(server.ErrorString()));
    XPortTestPeer peer;
    peer.ServeRecords(ModuleRecords(4, 5));
    TCurlTftp tftp;
    tftp.Port = server.Port();
    TXPortUpgrade upgrade(&tftp);
    Prepare(upgrade, peer);
    upgrade.SetDestWeb(3);
    // RomBytes pads the file to 70000 bytes, so the transfer takes many blocks.
    const QByteArray rom = RomBytes("X5", "4.5.8.0", 70000);
    const QByteArray pages(30000, 'w');
    upgrade.RomFile = File(QStringLiteral("new.rom"), rom);
    upgrade.CobFile = File(QStringLiteral("pages.cob"), pages);
    int lastWork = -1;
    upgrade.OnWork = [&lastWork](int, int percent) { lastWork = percent; };
    upgrade.Execute();
    // The server received both files byte for byte.
    QCOMPARE(server.Received(QStringLiteral("WEB3")), pages);
    QCOMPARE(server.Received(QStringLiteral("X5")), rom);
    QCOMPARE(lastWork, 100);
    QCOMPARE(Record4Writes(peer).value(0).mid(78, 4), QByteArray::fromHex("04050800"));
}

void TestXPortUpgrade::theVirtualModuleTakesTheUpgrade_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QByteArray>("rom");          // transfer name and version text
    QTest::addColumn<QByteArray>("intermediate"); // empty: none in the folder
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("failure"); // the dialog's text, empty on success
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("release"); // record 4 afterwards
    // Each rom entry is a transfer name, a space and the version text. Fault is passed to the
    // simulator, except firmware=, which sets the release the module reports.
    QTest::newRow("pages and firmware") << "Q0112-4-5-1.16" << QByteArray("X5 4.5.8.0") << QByteArray() << ""
                                        << "" << QStringList{"WEB3", "X5"} << "4-5-8.00";
    // A module of 1-3-0.00 gets the intermediate X2 before X1.
    QTest::newRow("intermediate first") << "Q0011-1-3-0.00" << QByteArray("X1 1.5.7.0") << QByteArray("X2 1.4.0.0")
                                        << ""
                                        << "" << QStringList{"WEB3", "X2", "X1"} << "1-5-7.00";
    // The client sends the block again and the transfer goes on.
    QTest::newRow("an ACK lost") << "Q0112-4-5-1.16" << QByteArray("X5 4.5.8.0") << QByteArray() << "lostack=3"
                                 << "" << QStringList{"WEB3", "X5"} << "4-5-8.00";
    // Refusals come before any transfer.
    QTest::newRow("lower version") << "Q0112-4-5-1.16" << QByteArray("X5 4.4.0.3") << QByteArray() << ""
                                   << "Upgrading to a lower version is not supported!" << QStringList{} << "4-5-1.16";
    QTest::newRow("transfer name") << "Q0112-4-5-1.16" << QByteArray("Q5 4.5.8.0") << QByteArray() << ""
                                   << "Can't read a password from the firmware file!" << QStringList{} << "4-5-1.16";
    // A module whose record 4 names generation 0: nothing known to upgrade.
    QTest::newRow("generation 0") << "Q0112-4-5-1.16" << QByteArray("X5 4.5.8.0") << QByteArray() << "firmware=0-5-1.16"
                                  << "Unknown connected device type!" << QStringList{} << "0-5-1.16";
    // As the row names and stored lists show, plain tftperror fails the first request, the pages.
    // With a number, the error comes within the firmware after the pages are stored.
    QTest::newRow("ERROR at the request") << "Q0112-4-5-1.16" << QByteArray("X5 4.5.8.0") << QByteArray() << "tftperror"
                                          << "Sending of the web page file failed!" << QStringList{} << "4-5-1.16";
    QTest::newRow("ERROR within the file")
        << "Q0112-4-5-1.16" << QByteArray("X5 4.5.8.0") << QByteArray() << "tftperror=100"
        << "Sending of the firmware file failed!" << QStringList{"WEB3"} << "4-5-1.16";
}

// The upgrade against the virtual module alone: its configuration port, its
// TFTP loader and its restart after new firmware.
void TestXPortUpgrade::theVirtualModuleTakesTheUpgrade()
{
    QFETCH(QString, profile);
    QFETCH(QByteArray, rom);
    QFETCH(QByteArray, intermediate);
    QFETCH(QString, fault);
    QFETCH(QString, failure);
    QFETCH(QStringList, stored);
    QFETCH(QString, release);
    clock_.reset(); // the module restarts in real time
    SimProcess sim;
    // The module reboots in 200 ms, shorter than the 600 ms restart wait the upgrade is given
    // below.
    QStringList arguments{"--profile",   profile, "--host",      "127.0.19.5", "--udp-port",    "0",
                          "--tftp-port", "0",     "--snmp-port", "0",          "--modbus-port", "0",
                          "--reboot-ms", "200"};
    // "firmware=RELEASE" is not a fault: the module reports that release.
    const QString reported = fault.startsWith(QLatin1String("firmware=")) ? fault.mid(9) : QString();
    // The firmware entry is cleared from fault, so the later checks treat the row as fault-free.
    if (!reported.isEmpty())
        fault.clear();
    if (!fault.isEmpty())
        arguments << "--fault" << fault;
    QVERIFY2(sim.start(arguments), qPrintable(sim.errorString()));
    // The release is set through the simulator's command channel after it starts.
    if (!reported.isEmpty())
        QCOMPARE(sim.command(QStringLiteral("field firmware ") + reported), QStringLiteral("ok"));
    QVERIFY(sim.tftpPort() != 0);

    QTemporaryDir folder;
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    const QByteArray firmware = RomBytes(rom.left(2), rom.mid(3), 70000);
    const QByteArray pages(30000, 'w');
    write(QStringLiteral("new.rom"), firmware);
    write(QStringLiteral("pages.cob"), pages);
    if (!intermediate.isEmpty())
        write(QLatin1String(XPortRom::IntermediateFile), RomBytes(intermediate.left(2), intermediate.mid(3), 40000));

    TCurlTftp tftp;
    tftp.Port = sim.tftpPort();
    tftp.TimeoutMs = 3000; // libcurl then sends a block again after 1 s
    TXPortUpgrade upgrade(&tftp);
    upgrade.SetHost(sim.tcpHost());
    upgrade.ConfigPort = sim.udpPort();
    upgrade.RestartWaitMs = 600;
    upgrade.SetDestWeb(3);
    upgrade.RomFile = folder.filePath(QStringLiteral("new.rom"));
    upgrade.CobFile = folder.filePath(QStringLiteral("pages.cob"));
    QString shown;
    // Any exception becomes the dialog text; on success shown stays empty, matching the empty
    // failure of success rows.
    try {
        upgrade.Execute();
    } catch (const std::exception &e) {
        shown = UpgradeFailureText(e);
    }
    QCOMPARE(shown, failure);
    // The stored file names, in order, show what arrived.
    QCOMPARE(StoredFiles(sim), stored);
    if (stored.isEmpty() && fault.isEmpty()) // a refusal: not one TFTP packet
        QVERIFY(sim.logLines().filter(QStringLiteral(" tftp ")).isEmpty());
    // A failed or refused upgrade leaves the release unchanged.
    QCOMPARE(sim.command(QStringLiteral("field firmware")), QStringLiteral("ok ") + release);
    // The version goes into record 4 only after the firmware arrived.
    QCOMPARE(Record4WriteCount(sim), failure.isEmpty() ? 1 : 0);
    // The firmware file stored last must match in size and MD5; for the intermediate row that is
    // X1, sent after X2.
    if (stored.contains(QStringLiteral("X5")) || stored.contains(QStringLiteral("X1"))) {
        const QByteArray md5 = QCryptographicHash::hash(firmware, QCryptographicHash::Md5).toHex();
        QCOMPARE(sim.command(QStringLiteral("file ") + stored.last()),
                 QStringLiteral("ok %1 %2").arg(firmware.size()).arg(QString::fromLatin1(md5)));
    }
    // The same size and MD5 check for the pages.
    if (stored.contains(QStringLiteral("WEB3")))
        QCOMPARE(sim.command(QStringLiteral("file WEB3")),
                 QStringLiteral("ok %1 %2")
                     .arg(pages.size())
                     .arg(QString::fromLatin1(QCryptographicHash::hash(pages, QCryptographicHash::Md5).toHex())));
    // With lostack, the log must show the dropped acknowledgement.
    if (fault.startsWith(QLatin1String("lostack")))
        QVERIFY(!sim.logLines().filter(QStringLiteral("answer=lost-ack")).isEmpty());
}

PELINOR_TEST_MAIN(TestXPortUpgrade)
#include "test_uXPortUpgrade.moc"
