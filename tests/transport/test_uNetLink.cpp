/*
 * Exercises the UDP and TCP links that MakeUdpLink and MakeTcpLink create, with both ends on
 * loopback. The UDP tests bind two links and check that a received datagram carries its data,
 * sender address and port, that it is cut to the size the reader asks for, that nothing comes back
 * once the wait is over, and that DropPending discards what arrived earlier. The TCP tests connect
 * to a QTcpServer peer, exchange text both ways, and check that a peer close or a connect to a
 * closed port leaves the link not open.
 */
#include "transport/uNetLink.h"

#include "support/TestEnvironment.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// The system's network links on loopback only.
class TestNetLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void datagramsCarryTheirSender();
    void lateDatagramsAreDropped();
    void streamExchangesBothWays();
    void streamToAClosedPortFails();
};

void TestNetLink::datagramsCarryTheirSender()
{
    const QHostAddress loopback(QHostAddress::LocalHost);
    auto module = MakeUdpLink();
    auto program = MakeUdpLink();
    QVERIFY(module->Bind(loopback));
    QVERIFY(program->Bind(loopback));
    const QByteArray identify("\x00\x00\x00\xF6", 4);
    QVERIFY(program->Send(identify, loopback, module->LocalPort()));
    // Waits up to 1000 ms and takes at most 320 bytes, as the cut 400-byte datagram below shows.
    const std::optional<TDatagram> request = module->Receive(1000, 320);
    QVERIFY(request.has_value());
    QCOMPARE(request->Data, identify);
    QCOMPARE(request->Sender, loopback);
    QCOMPARE(request->SenderPort, program->LocalPort());
    // A datagram longer than the reader takes is cut.
    QVERIFY(module->Send(QByteArray(400, 'x'), request->Sender, request->SenderPort));
    QCOMPARE(program->Receive(1000, 320)->Data.size(), 320);
    // Nothing came: nothing within the time.
    QVERIFY(!program->Receive(50, 320).has_value());
}

void TestNetLink::lateDatagramsAreDropped()
{
    const QHostAddress loopback(QHostAddress::LocalHost);
    auto module = MakeUdpLink();
    auto program = MakeUdpLink();
    QVERIFY(module->Bind(loopback));
    QVERIFY(program->Bind(loopback));
    QVERIFY(module->Send("late", loopback, program->LocalPort()));
    // The wait lets "late" arrive before DropPending, so it is the datagram that gets discarded.
    QTest::qWait(50);
    program->DropPending();
    QVERIFY(module->Send("fresh", loopback, program->LocalPort()));
    QCOMPARE(program->Receive(1000, 320)->Data, QByteArray("fresh"));
}

void TestNetLink::streamExchangesBothWays()
{
    QTcpServer menu;
    QVERIFY(menu.listen(QHostAddress::LocalHost, 0));
    auto link = MakeTcpLink();
    QVERIFY(link->Connect(QStringLiteral("127.0.0.1"), menu.serverPort(), 2000));
    QVERIFY(menu.waitForNewConnection(2000));
    QTcpSocket *peer = menu.nextPendingConnection();
    peer->write("Press Enter for Setup Mode\r\n");
    QVERIFY(peer->waitForBytesWritten(1000));
    QCOMPARE(link->Read(2000), QByteArray("Press Enter for Setup Mode\r\n"));
    QVERIFY(link->Write("\r"));
    QVERIFY(peer->waitForReadyRead(2000));
    QCOMPARE(peer->readAll(), QByteArray("\r"));
    // The peer closes: reads end empty and the link is closed.
    peer->disconnectFromHost();
    // An empty read is how the link reports that the peer has closed.
    QVERIFY(link->Read(2000).isEmpty());
    QVERIFY(!link->IsOpen());
}

void TestNetLink::streamToAClosedPortFails()
{
    // Listening on port 0 gets a free port; closing the server then leaves nothing listening on
    // it.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    auto link = MakeTcpLink();
    QVERIFY(!link->Connect(QStringLiteral("127.0.0.1"), port, 1000));
    QVERIFY(!link->IsOpen());
}

PELINOR_TEST_MAIN(TestNetLink)
#include "test_uNetLink.moc"
