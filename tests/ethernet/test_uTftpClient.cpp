#include "ethernet/uTftpClient.h"
#include "support/TestEnvironment.h"

#include "support/TftpServer.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// libcurl's TFTP put against Debian's tftpd-hpa on a loopback address.
class TestTftpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void aFileArrivesWholeUnderItsName_data();
    void aFileArrivesWholeUnderItsName();
    void aRefusalOrASilentPeerIsAFailure();

private:
    QString Write(const QString &name, const QByteArray &bytes);
    QTemporaryDir dir_;
};

void TestTftpClient::init()
{
    if (!TftpServer::Available())
        QSKIP("tftpd-hpa (/usr/sbin/in.tftpd) is not installed");
}

QString TestTftpClient::Write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void TestTftpClient::aFileArrivesWholeUnderItsName_data()
{
    QTest::addColumn<int>("size");
    // Empty, one short block, an exact number of 512-byte blocks (the last
    // block is then an empty one), and many blocks.
    QTest::newRow("empty") << 0;
    QTest::newRow("short") << 100;
    QTest::newRow("whole blocks") << 512 * 4;
    QTest::newRow("200 KiB") << 200 * 1024 + 7;
}

void TestTftpClient::aFileArrivesWholeUnderItsName()
{
    QFETCH(int, size);
    TftpServer server;
    QVERIFY2(server.Start(), qPrintable(server.ErrorString()));
    QByteArray bytes(size, '\0');
    for (char &b : bytes)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const QString path = Write(QStringLiteral("pages.cob"), bytes);

    TCurlTftp tftp;
    tftp.Port = server.Port();
    qint64 last = -1;
    bool forward = true;
    // Every report names the file's size, also those before the first
    // block, when libcurl itself knows none yet.
    bool sized = true;
    QVERIFY2(tftp.Put(server.Host(), path, QStringLiteral("WEB3"),
                      [&](qint64 done, qint64 all) {
                          forward = forward && done >= last;
                          last = done;
                          sized = sized && all == size;
                      }),
             qPrintable(tftp.LastError()));
    QVERIFY(server.Holds(QStringLiteral("WEB3")));
    QCOMPARE(server.Received(QStringLiteral("WEB3")), bytes);
    QVERIFY(forward);
    QVERIFY(sized);
    QCOMPARE(last, qint64(size));
}

void TestTftpClient::aRefusalOrASilentPeerIsAFailure()
{
    TftpServer server;
    QVERIFY2(server.Start(), qPrintable(server.ErrorString()));
    const QString path = Write(QStringLiteral("new.rom"), QByteArray(1000, 'x'));
    TCurlTftp tftp;
    tftp.Port = server.Port();
    tftp.TimeoutMs = 3000;
    // The server sends an ERROR packet for a name outside its folder.
    QVERIFY(!tftp.Put(server.Host(), path, QStringLiteral("../outside/X5"), {}));
    QVERIFY(!tftp.LastError().isEmpty());
    // Nobody listens any more: the transfer ends at its time-out.
    server.Stop();
    QElapsedTimer took;
    took.start();
    QVERIFY(!tftp.Put(server.Host(), path, QStringLiteral("X5"), {}));
    QVERIFY(took.elapsed() < 10000);
    // A file that is not there is refused before any traffic.
    QVERIFY(!tftp.Put(server.Host(), dir_.filePath(QStringLiteral("missing.rom")), QStringLiteral("X5"), {}));
}

PELINOR_TEST_MAIN(TestTftpClient)
#include "test_uTftpClient.moc"
