/*
 * Drives the tool's upgrade command against a TFTP server and an XPortTestPeer on the module's
 * configuration port. init creates both fresh before each test, and Ports() passes their port
 * numbers to the tool. Web pages must reach the server under their destination's name and leave
 * record 4 alone. A firmware file sent to the virtual module must be transferred, restart the
 * module and leave the new version in record 4. Refused files and a bad address must fail with
 * exit code 4, say why and send nothing, and malformed command lines must fail with exit code 2.
 */
#include "support/CliRun.h"
#include "support/TestEnvironment.h"
#include "support/TftpServer.h"
#include "support/UpgradeFixtures.h"

#include <QTemporaryDir>
#include <QTest>

// pelinor-cli upgrade against a module stand-in (its configuration port)
// and Debian's TFTP server on the same loopback address.
class TestCliUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void webPagesGoToTheirDestination();
    void firmwareReachesTheVirtualModule();
    void refusalsSayWhyAndSendNothing_data();
    void refusalsSayWhyAndSendNothing();
    void usageErrors_data();
    void usageErrors();

private:
    QStringList Ports() const;
    QString File(const QString &name, const QByteArray &bytes);

    QTemporaryDir dir_;
    std::unique_ptr<TftpServer> server_;
    std::unique_ptr<XPortTestPeer> peer_;
};

void TestCliUpgrade::init()
{
    // init runs before every test, so without the TFTP daemon each test is skipped.
    if (!TftpServer::Available())
        QSKIP("tftpd-hpa (/usr/sbin/in.tftpd) is not installed");
    server_ = std::make_unique<TftpServer>();
    QVERIFY2(server_->Start(), qPrintable(server_->ErrorString()));
    peer_ = std::make_unique<XPortTestPeer>();
    peer_->ServeRecords(ModuleRecords(4, 5));
}

QStringList TestCliUpgrade::Ports() const
{
    return {QStringLiteral("--udp-port"), QString::number(peer_->Port()), QStringLiteral("--tftp-port"),
            QString::number(server_->Port())};
}

QString TestCliUpgrade::File(const QString &name, const QByteArray &bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    // A failed write only warns and still returns the path, so the tool's own error then shows up
    // in the test's checks.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void TestCliUpgrade::webPagesGoToTheirDestination()
{
    const QByteArray pages(40000, 'w');
    const TCliRun run =
        RunCli(QStringList{"upgrade", "--ip", "127.0.0.1", "--cob", File("pages.cob", pages), "--dest", "3"} + Ports());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("The update action was successful.\n"));
    // Standard error is no terminal here: plain percentage lines.
    QVERIFY2(run.err.contains("web pages 0%\n") && run.err.contains("web pages 100%\n"), run.err.constData());
    // Destination 3 is stored on the server as WEB3, and its content is compared byte for byte
    // with the file's.
    QCOMPARE(server_->Received(QStringLiteral("WEB3")), pages);
    // Web pages must not write record 4, which holds the firmware version.
    QVERIFY(Record4Writes(*peer_).isEmpty());
}

// The whole firmware path against the virtual module alone: the transfer,
// its restart (shortened on both sides) and the version in record 4.
void TestCliUpgrade::firmwareReachesTheVirtualModule()
{
    SimProcess sim;
    // Port 0 for each service lets the simulator pick free ports, which udpPort() and tftpPort()
    // read back. The simulator's --reboot-ms 200 and the tool's --restart-ms 600 shorten the
    // restart on both sides.
    QVERIFY2(sim.start({"--profile", "Q0112-4-5-1.16", "--host", "127.0.19.6", "--udp-port", "0", "--tftp-port", "0",
                        "--snmp-port", "0", "--modbus-port", "0", "--reboot-ms", "200"}),
             qPrintable(sim.errorString()));
    const TCliRun run = RunCli(
        {"upgrade", "--ip", sim.tcpHost(), "--rom", File("new.rom", RomBytes("X5", "4.5.8.0", 50000)), "--udp-port",
         QString::number(sim.udpPort()), "--tftp-port", QString::number(sim.tftpPort()), "--restart-ms", "600"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("The update action was successful.\n"));
    for (const char *line : {"firmware 0%\n", "firmware 50%\n", "firmware 100%\n", "restart 100%\n"})
        QVERIFY2(run.err.contains(line), run.err.constData());
    // The module stores the file as X5, the name given to RomBytes, not as new.rom.
    QCOMPARE(StoredFiles(sim), QStringList{"X5"});
    QCOMPARE(Record4WriteCount(sim), 1);
    QCOMPARE(sim.command(QStringLiteral("record 4")).mid(3 + 2 * 78, 8), QStringLiteral("04050800"));
}

void TestCliUpgrade::refusalsSayWhyAndSendNothing_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("lower version") << "127.0.0.1" << RomBytes("X5", "4.4.0.3")
                                   << QByteArray("Upgrading to a lower version is not supported!");
    QTest::newRow("transfer name") << "127.0.0.1" << RomBytes("Q5", "4.5.8.0")
                                   << QByteArray("Can't read a password from the firmware file!");
    // 300 is not a valid IPv4 octet, so the address cannot be used.
    QTest::newRow("address") << "300.1.1.1" << RomBytes("X5", "4.5.8.0")
                             << QByteArray("An unknown error occured during the update action!");
    // The server answers the put with an ERROR packet.
    QTest::newRow("TFTP error") << "127.0.0.1" << RomBytes("X7", "4.5.8.0")
                                << QByteArray("Sending of the firmware file failed!");
}

void TestCliUpgrade::refusalsSayWhyAndSendNothing()
{
    QFETCH(QString, ip);
    QFETCH(QByteArray, rom);
    QFETCH(QByteArray, message);
    // The server refuses only X7, the name the TFTP error row sends, so every other row must fail
    // before any transfer.
    server_->Refuse(QStringLiteral("X7"));
    const TCliRun run = RunCli(QStringList{"upgrade", "--ip", ip, "--rom", File("new.rom", rom)} + Ports());
    // Every refusal must exit with 4, leave standard output empty, store no X5 on the server and
    // write nothing to record 4.
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("pelinor-cli: " + message), run.err.constData());
    QVERIFY(run.out.isEmpty());
    QVERIFY(!server_->Holds(QStringLiteral("X5")));
    QVERIFY(Record4Writes(*peer_).isEmpty());
}

void TestCliUpgrade::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no file") << QStringList{"upgrade", "--ip", "127.0.0.1"};
    QTest::newRow("no address") << QStringList{"upgrade", "--cob", "pages.cob"};
    // Destination 7 is refused as a usage error, while destination 3 passes in
    // webPagesGoToTheirDestination.
    QTest::newRow("destination 7") << QStringList{"upgrade", "--ip", "127.0.0.1", "--cob", "pages.cob", "--dest", "7"};
}

void TestCliUpgrade::usageErrors()
{
    QFETCH(QStringList, arguments);
    const TCliRun run = RunCli(arguments);
    // Usage errors exit with code 2 and print usage text on standard error.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("usage:"));
}

PELINOR_TEST_MAIN(TestCliUpgrade)
#include "test_CliUpgrade.moc"
