/*
 * Starts the pelinor-sim executable named by PELINOR_SIM as a child process and checks it from
 * outside. Raw datagrams go through a QUdpSocket, values are read with the snmpget and mbpoll
 * tools, and commands are typed on its standard input. EthSim owns one such process. Its start
 * must succeed before command or the port getters mean anything, and its destructor stops the
 * process when the test returns. Exchange and Run are the other two ways a test talks to the sim.
 * Each test method starts its sims on its own 127.0.0.x address.
 */
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

// The virtual Ethernet sensor as a process: its configuration port seen
// through a plain UDP socket, its values through snmpget and mbpoll, its
// control channel, state file and faults.
class TestEthProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readyLineNamesThePorts();
    void refusesAddressesOutsideLoopback_data();
    void refusesAddressesOutsideLoopback();
    void identityAndRecordsOverUdp();
    void foreignSenderAndDelay();
    void rebootSilencesTheModuleForItsDownTime();
    void modbusFollowsTheRecordsAfterAReboot();
    void scriptedStatusesFromTheCommandLine();
    void writtenRecordsSurviveARestart();
    void snmpgetReadsTheValues_data();
    void snmpgetReadsTheValues();
    void mbpollReadsTheValues_data();
    void mbpollReadsTheValues();
};

namespace {

// Limits in milliseconds: waiting for the READY line, for one reply datagram (tripled for the
// reply to a control command), and for an external tool to exit.
constexpr int ReadyTimeoutMs = 5000;
constexpr int ReplyTimeoutMs = 1000;
constexpr int ToolTimeoutMs = 10000;

// Empty when the variable is unset; both start and refusesAddressesOutsideLoopback read it.
QString SimPath() { return qEnvironmentVariable("PELINOR_SIM"); }

// One pelinor-sim with free ports on a loopback address, commands on its
// standard input.
class EthSim {
public:
    ~EthSim()
    {
        // Asks the process to stop and gives it two seconds, then kills it; the last wait lets the
        // kill take effect before the QProcess member is destroyed.
        m_process.terminate();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    // Passes port 0 for UDP, Modbus and SNMP so the sim picks free ports and reports them on its
    // first output line; more is appended after --control, for example a fault or a state file.
    bool start(const QString &profile, const QString &host, const QStringList &more = {})
    {
        if (SimPath().isEmpty()) {
            m_error = QStringLiteral("PELINOR_SIM is not set");
            return false;
        }
        m_host = host;
        m_process.start(SimPath(),
                        QStringList{QStringLiteral("--profile"), profile, QStringLiteral("--host"), host,
                                    QStringLiteral("--udp-port"), QStringLiteral("0"), QStringLiteral("--modbus-port"),
                                    QStringLiteral("0"), QStringLiteral("--snmp-port"), QStringLiteral("0"),
                                    QStringLiteral("--control")} +
                            more);
        const QString line = readLine(ReadyTimeoutMs);
        const QStringList w = line.split(QLatin1Char(' '));
        // The READY line must have exactly seven space-separated words, the first three being
        // READY, ethernet and the requested host. Anything else fails, including the empty line a
        // timeout yields, and m_error then holds the line and the sim's standard error.
        if (w.size() != 7 || w[0] != QLatin1String("READY") || w[1] != QLatin1String("ethernet") || w[2] != host) {
            m_error = QStringLiteral("not ready: \"%1\" %2")
                          .arg(line, QString::fromLocal8Bit(m_process.readAllStandardError()));
            return false;
        }
        // Words 3 to 5 each start with a key; mid drops its 4, 7 or 5 characters, and the number
        // after it becomes the port. A non-numeric rest gives 0.
        m_udp = static_cast<quint16>(w[3].mid(4).toUInt());
        m_modbus = static_cast<quint16>(w[4].mid(7).toUInt());
        m_snmp = static_cast<quint16>(w[5].mid(5).toUInt());
        // Only the UDP and SNMP ports must be nonzero; a Modbus port of 0 still counts as started.
        return m_udp && m_snmp;
    }

    QString command(const QString &line)
    {
        // One command per line; the reply is the next line the sim prints.
        m_process.write(line.toUtf8() + '\n');
        return readLine(ReplyTimeoutMs * 3);
    }

    QString error() const { return m_error; }
    QString host() const { return m_host; }
    quint16 udp() const { return m_udp; }
    quint16 modbus() const { return m_modbus; }
    quint16 snmp() const { return m_snmp; }
    QProcess &process() { return m_process; }

private:
    // Polls in 50 ms steps until a whole line is buffered, the time runs out or the process has
    // stopped, then reads what there is and trims it; after a timeout that can be a partial line
    // or an empty string.
    QString readLine(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (!m_process.canReadLine() && t.elapsed() < timeoutMs && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(50);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    // Started by start; m_udp, m_modbus and m_snmp stay 0 until a READY line has been parsed.
    QProcess m_process;
    QString m_error;
    QString m_host;
    quint16 m_udp = 0;
    quint16 m_modbus = 0;
    quint16 m_snmp = 0;
};

// Sends one datagram (none when the request is empty) and returns the first
// reply.
QNetworkDatagram Exchange(QUdpSocket &socket, const EthSim &sim, const QByteArray &request,
                          int timeoutMs = ReplyTimeoutMs)
{
    // An empty request sends nothing and only waits, which picks up a further reply that the sim
    // sends on its own.
    if (!request.isEmpty())
        socket.writeDatagram(request, QHostAddress(sim.host()), sim.udp());
    // A datagram already queued is returned without waiting. On a timeout the default
    // QNetworkDatagram comes back, and its data is empty; the reboot test relies on this.
    if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(timeoutMs))
        return {};
    return socket.receiveDatagram();
}

QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

void BindLoopback(QUdpSocket &socket) { QVERIFY(socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0)); }

// Runs a tool; its standard output, or a failure.
QString Run(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    // A timeout or nonzero exit gives a string starting with FAILED: followed by the tool's error
    // and normal output, so a row can expect FAILED and a failing check prints why.
    if (!p.waitForFinished(ToolTimeoutMs) || p.exitCode() != 0)
        return QStringLiteral("FAILED: ") +
               QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

void TestEthProcess::readyLineNamesThePorts()
{
    EthSim sim;
    // start already checks the host in the READY line; the state reply must repeat profile and
    // host, and give the tail of the profile name as release.
    QVERIFY2(sim.start(QStringLiteral("Q0110-4-5-8.00"), QStringLiteral("127.0.0.21")), qPrintable(sim.error()));
    // Unlike start, this also requires a nonzero Modbus port for this profile.
    QVERIFY(sim.modbus() > 0);
    const QString state = sim.command(QStringLiteral("state"));
    QVERIFY2(state.startsWith(QLatin1String("ok profile=Q0110-4-5-8.00 host=127.0.0.21 release=4-5-8.00")),
             qPrintable(state));
}

void TestEthProcess::refusesAddressesOutsideLoopback_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("complaint");
    // Each row expects exit code 2 and a reason on standard error: a non-loopback IPv4 address,
    // the IPv6 loopback, a missing host for a networked profile, or a host given to a serial
    // profile.
    QTest::newRow("private address") << QStringList{"--profile", "Q0110-4-5-8.00", "--host", "192.168.1.20"}
                                     << "only addresses of 127.0.0.0/8";
    QTest::newRow("IPv6 loopback") << QStringList{"--profile", "Q0110-4-5-8.00", "--host", "::1"}
                                   << "only addresses of 127.0.0.0/8";
    QTest::newRow("Ethernet profile without host") << QStringList{"--profile", "Q0110-4-5-8.00"} << "--host 127.0.0.N";
    QTest::newRow("serial profile with host")
        << QStringList{"--profile", "Q0029", "--host", "127.0.0.2"} << "serial sensor";
}

void TestEthProcess::refusesAddressesOutsideLoopback()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, complaint);
    QProcess p;
    p.start(SimPath(), arguments);
    // No ports or --control are passed; the sim must quit on its own within the ready timeout.
    QVERIFY(p.waitForFinished(ReadyTimeoutMs));
    QCOMPARE(p.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(error.contains(complaint), qPrintable(error));
}

void TestEthProcess::identityAndRecordsOverUdp()
{
    EthSim sim;
    QVERIFY2(sim.start(QStringLiteral("Q0112-4-5-1.16"), QStringLiteral("127.0.0.22")), qPrintable(sim.error()));
    QUdpSocket socket;
    BindLoopback(socket);
    // The whole reply is compared as upper-case hex against a fixed string.
    const QNetworkDatagram identity = Exchange(socket, sim, Hex("000100F6"));
    QCOMPARE(identity.data().toHex().toUpper(), QByteArray("000000F7000000000B270000000000000000000000000000"
                                                           "00204A411607"));
    // The identity reply must come from the module's configured UDP port.
    QCOMPARE(identity.senderPort(), int(sim.udp()));
    const QByteArray record0 = Exchange(socket, sim, Hex("000100E0")).data();
    // A record read answers with 124 bytes; only the first eight are compared.
    QCOMPARE(record0.size(), 124);
    QCOMPARE(record0.left(8).toHex().toUpper(), QByteArray("000000D07F000016"));
    // The write of 126 bytes of r is acknowledged by a four-byte reply. The control channel's
    // record 6 then shows the same bytes as upper-case hex, and field reads a named value out of
    // the records.
    QCOMPARE(Exchange(socket, sim, Hex("000100C6") + QByteArray(126, 'r')).data(), Hex("000000B6"));
    QCOMPARE(sim.command(QStringLiteral("record 6")), QStringLiteral("ok ") + QByteArray(126, 'r').toHex().toUpper());
    QCOMPARE(sim.command(QStringLiteral("field channel2.name")), QStringLiteral("ok Humidity"));
}

void TestEthProcess::foreignSenderAndDelay()
{
    EthSim sim;
    // With --fault foreign the reply has the expected content but leaves from a port other than
    // the configured one.
    QVERIFY2(sim.start(QStringLiteral("Q0110-4-5-8.00"), QStringLiteral("127.0.0.23"), {"--fault", "foreign"}),
             qPrintable(sim.error()));
    QUdpSocket socket;
    BindLoopback(socket);
    const QNetworkDatagram reply = Exchange(socket, sim, Hex("00000050"));
    QCOMPARE(reply.data(), Hex("0000005115"));
    QVERIFY(reply.senderPort() != int(sim.udp()));
    QVERIFY(sim.command(QStringLiteral("fault foreign off")).startsWith(QLatin1String("ok")));
    // With the foreign fault off and a 400 ms delay, the reply comes from the configured port
    // again and takes at least 380 ms, leaving 20 ms of slack below the set delay.
    QVERIFY(sim.command(QStringLiteral("fault delay 400")).startsWith(QLatin1String("ok")));
    QElapsedTimer t;
    t.start();
    QCOMPARE(Exchange(socket, sim, Hex("00000050")).senderPort(), int(sim.udp()));
    QVERIFY(t.elapsed() >= 380);
}

void TestEthProcess::rebootSilencesTheModuleForItsDownTime()
{
    EthSim sim;
    // --down-ms 600 sets the silent time. The first datagram gets no reply within 200 ms, and an
    // identity request about 300 ms in still gets none.
    QVERIFY2(sim.start(QStringLiteral("Q0110-4-5-8.00"), QStringLiteral("127.0.0.24"), {"--down-ms", "600"}),
             qPrintable(sim.error()));
    QUdpSocket socket;
    BindLoopback(socket);
    socket.writeDatagram(Hex("000000030B29"), QHostAddress(sim.host()), sim.udp());
    QVERIFY(!socket.waitForReadyRead(200));
    QVERIFY(Exchange(socket, sim, Hex("000100F6"), 100).data().isEmpty());
    // Retries the 100 ms exchange until a reply arrives, failing if the module is still silent
    // after 3 s.
    QTRY_VERIFY_WITH_TIMEOUT(!Exchange(socket, sim, Hex("000100F6"), 100).data().isEmpty(), 3000);
}

void TestEthProcess::modbusFollowsTheRecordsAfterAReboot()
{
    EthSim sim;
    QVERIFY2(sim.start(QStringLiteral("Q0112-4-5-1.16"), QStringLiteral("127.0.0.29"), {"--down-ms", "100"}),
             qPrintable(sim.error()));
    // The port the sim reported at start, written the way it appears in the state line.
    const QString modbus = QStringLiteral("modbus=%1 ").arg(sim.modbus());
    // The records name the port the module serves, as a program reads it.
    QCOMPARE(sim.command(QStringLiteral("field modbus.port")), QStringLiteral("ok %1").arg(sim.modbus()));
    // Disabling Modbus takes effect only at the reboot: state still shows the old port right
    // after, and the port is 0 once the module is back.
    QCOMPARE(sim.command(QStringLiteral("field modbus.enabled 0")), QStringLiteral("ok"));
    QVERIFY(sim.command(QStringLiteral("state")).contains(modbus));
    QCOMPARE(sim.command(QStringLiteral("reboot")), QStringLiteral("ok"));
    // QTRY_VERIFY repeats the command until it holds, since the module answers again only after
    // its 100 ms down time.
    QTRY_VERIFY(sim.command(QStringLiteral("state")).contains(QLatin1String("modbus=0 snmp")));
    QCOMPARE(sim.command(QStringLiteral("field modbus.enabled 1")), QStringLiteral("ok"));
    QCOMPARE(sim.command(QStringLiteral("reboot")), QStringLiteral("ok"));
    // A free port picked at the start stays the module's.
    QTRY_VERIFY(sim.command(QStringLiteral("state")).contains(modbus));
}

void TestEthProcess::scriptedStatusesFromTheCommandLine()
{
    EthSim sim;
    QVERIFY2(sim.start(QStringLiteral("Q0110-4-5-8.00"), QStringLiteral("127.0.0.30"), {"--status", "0x74=0x80,2"}),
             qPrintable(sim.error()));
    QUdpSocket socket;
    BindLoopback(socket);
    // --status scripts two replies to this request. The first carries 0x80, and a second datagram
    // with 0x02 follows without another request; the empty Exchange picks it up within 2 s.
    QCOMPARE(Exchange(socket, sim, Hex("00000074") + QByteArray(273, 0)).data(), Hex("0000007580"));
    QCOMPARE(Exchange(socket, sim, {}, 2000).data(), Hex("0000007502"));
}

void TestEthProcess::writtenRecordsSurviveARestart()
{
    QTemporaryDir dir;
    // The state file lives in a temporary directory that is removed when the test ends.
    const QString state = dir.filePath(QStringLiteral("q0011.json"));
    QByteArray record4;
    {
        EthSim sim;
        QVERIFY2(sim.start(QStringLiteral("Q0011-1-5-7.00"), QStringLiteral("127.0.0.25"), {"--state", state}),
                 qPrintable(sim.error()));
        QUdpSocket socket;
        BindLoopback(socket);
        // mid(4) drops the first four bytes of the reply and keeps the record that the write below
        // sends back.
        record4 = Exchange(socket, sim, Hex("000100E4")).data().mid(4);
        // The nine bytes are Basement and its terminating zero, written over the start of the
        // record.
        record4.replace(0, 9, QByteArray("Basement", 9));
        QCOMPARE(Exchange(socket, sim, Hex("000100C4") + record4).data(), Hex("000000B4"));
    }
    // The first sim was stopped when its block ended; a second one on another address loads the
    // same state file.
    EthSim again;
    QVERIFY2(again.start(QStringLiteral("Q0011-1-5-7.00"), QStringLiteral("127.0.0.26"), {"--state", state}),
             qPrintable(again.error()));
    // The name written over UDP is read back through the control channel.
    QCOMPARE(again.command(QStringLiteral("field name")), QStringLiteral("ok Basement"));
    // The module answers on the address it was started on.
    QCOMPARE(again.command(QStringLiteral("field ip")), QStringLiteral("ok 127.0.0.26"));
}

void TestEthProcess::snmpgetReadsTheValues_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("community");
    QTest::addColumn<QString>("oid");
    QTest::addColumn<QString>("value");
    // Each row pairs a control command with the text snmpget must print. Channel and temperature
    // values come back multiplied by ten, so 45.1 gives 451, -1100 gives -11000 and 19.7 gives
    // 197.
    QTest::newRow("family 2, channel 2") << "Q0110-4-5-8.00"
                                         << "channel 2 45.1"
                                         << "public"
                                         << "1.3.6.1.4.1.51515.1.5.2.2.3.0"
                                         << "INTEGER: 451";
    QTest::newRow("family 2, error value") << "Q0110-4-5-8.00"
                                           << "channel 4 -1100"
                                           << "public"
                                           << "1.3.6.1.4.1.51515.1.5.2.4.3.0"
                                           << "INTEGER: -11000";
    QTest::newRow("family 1, temperature") << "Q0117-1-5-3.00"
                                           << "set temperature 19.7"
                                           << "arvel"
                                           << "1.3.6.1.4.1.51515.1.2.3.1.0"
                                           << "INTEGER: 197";
    // The family 1 profile answers the community arvel, so asking with public must fail, and Run
    // reports that as FAILED.
    QTest::newRow("wrong community") << "Q0117-1-5-3.00"
                                     << "state"
                                     << "public"
                                     << "1.3.6.1.4.1.51515.1.2.3.1.0"
                                     << "FAILED";
}

void TestEthProcess::snmpgetReadsTheValues()
{
    QFETCH(QString, profile);
    QFETCH(QString, command);
    QFETCH(QString, community);
    QFETCH(QString, oid);
    QFETCH(QString, value);
    const QString snmpget = QStandardPaths::findExecutable(QStringLiteral("snmpget"));
    // Without the tool the row is skipped rather than failed.
    if (snmpget.isEmpty())
        QSKIP("snmpget (Debian package snmp) is not installed");
    EthSim sim;
    QVERIFY2(sim.start(profile, QStringLiteral("127.0.0.27")), qPrintable(sim.error()));
    QVERIFY(sim.command(command).startsWith(QLatin1String("ok")));
    // SNMP v2c with a one-second timeout, no retries and numeric OIDs in the output, sent to the
    // port the sim reported.
    const QString out = Run(snmpget, {"-v2c", "-c", community, "-t", "1", "-r", "0", "-On",
                                      QStringLiteral("udp:%1:%2").arg(sim.host()).arg(sim.snmp()), oid});
    QVERIFY2(out.contains(value), qPrintable(out));
}

void TestEthProcess::mbpollReadsTheValues_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("value");
    // mbpoll shows a word above 32767 with its signed value in parentheses.
    QTest::newRow("family 2, channel 1 at 40001") << "Q0110-4-5-8.00"
                                                  << "channel 1 -2.5" << 1 << "[1]: \t65511 (-25)";
    QTest::newRow("family 2, channel 3 at 40013") << "Q0110-4-5-8.00"
                                                  << "channel 3 19.8" << 13 << "[13]: \t198";
    // mbpoll references are one-based, and 0x1037 is reference 4151.
    QTest::newRow("family 1, device id in the core's memory") << "Q0011-1-3-0.00"
                                                              << "state" << 0x1037 << "[4151]: \t4107";
}

void TestEthProcess::mbpollReadsTheValues()
{
    QFETCH(QString, profile);
    QFETCH(QString, command);
    QFETCH(int, reference);
    QFETCH(QString, value);
    const QString mbpoll = QStandardPaths::findExecutable(QStringLiteral("mbpoll"));
    if (mbpoll.isEmpty())
        QSKIP("mbpoll is not installed");
    EthSim sim;
    QVERIFY2(sim.start(profile, QStringLiteral("127.0.0.28")), qPrintable(sim.error()));
    QVERIFY(sim.command(command).startsWith(QLatin1String("ok")));
    // Modbus TCP to slave 1, holding registers, one register at the given reference, a single poll
    // with a one-second timeout.
    const QString out = Run(mbpoll, {"-m", "tcp", "-a", "1", "-p", QString::number(sim.modbus()), "-t", "4", "-r",
                                     QString::number(reference), "-c", "1", "-1", "-o", "1", sim.host()});
    QVERIFY2(out.contains(value), qPrintable(out));
}

// Runs the tests without a GUI application; the moc include supplies the meta-object code for the
// class declared in this file.
QTEST_GUILESS_MAIN(TestEthProcess)
#include "test_EthProcess.moc"
