/*
 * Starts the sensor simulator as a separate process through SimProcess and checks it from outside.
 * A libmodbus master talks to it on its serial device, its link or a loopback TCP port, and text
 * commands go over its control channel. Each test builds its own SimProcess and starts it with
 * command-line options through START. It then drives requests through a Master and checks the
 * errno results, the per-request log lines and the control answers. Masters and processes are
 * bound to their scope, so a sensor and its ports close when the test function returns.
 */
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <memory>
#include <modbus/modbus.h>

// The virtual sensor as a process, seen through an independent Modbus
// master (libmodbus) and through its control channel, via the SimProcess
// fixture the other tests use.
class TestSimProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rtuServesIdentityToItsAddressOnly();
    void newAddressAndBaudApplyFromTheNextRequest();
    void faultsThroughTheControlChannel();
    void statusBitsAsTheSensorSetsThem();
    void vanishRemovesTheLinkAndClosesTheLine();
    void vanishAfterZeroVanishesAtOnce();
    void vanishAfterKeepsTheLastAnswer();
    void requestsTooEarlyAreFlagged();
    void tcpAnswersAnyUnitOnLoopbackOnly();
    void stateSurvivesARestart();
    void startFailsFastWithTheSensorsComplaint();
    void pacedRepliesTakeWireTime();
};

namespace {

// Generous: the sensor answers within milliseconds, but a machine busy with
// builds may hold it back much longer.
constexpr int ResponseTimeoutUs = 2000000;

// A Modbus master; each call returns 0 or the errno libmodbus set.
class Master {
public:
    // Opens a serial line at the given baud with no parity, 8 data bits and 1 stop bit, and
    // addresses every request to slave; a null context or a failed connect leaves connected()
    // false.
    static Master Rtu(const QString &path, int baud, int slave)
    {
        return Master(modbus_new_rtu(QFile::encodeName(path).constData(), baud, 'N', 8, 1), slave);
    }
    // The unit goes into each TCP request the way the slave id does for RTU; the host passes
    // through Latin-1, so it is expected as a plain address.
    static Master Tcp(const QString &host, quint16 port, int unit)
    {
        return Master(modbus_new_tcp(host.toLatin1().constData(), port), unit);
    }

    bool connected() const { return m_connected; }
    // Splits microseconds into the seconds and microseconds libmodbus takes: 2000000 becomes 2 s
    // and 0 µs, 2500000 would be 2 s and 500000 µs.
    void setTimeoutUs(int us) { modbus_set_response_timeout(m_ctx.get(), us / 1000000, us % 1000000); }

    // Sizes values to count before libmodbus fills it, so callers may pass an empty list.
    int read(int address, int count, QList<quint16> &values)
    {
        values.resize(count);
        return Result(modbus_read_registers(m_ctx.get(), address, count, values.data()));
    }
    // Sends every word of values from address on in one multiple-register request.
    int write(int address, const QList<quint16> &values)
    {
        return Result(modbus_write_registers(m_ctx.get(), address, int(values.size()), values.constData()));
    }
    // A single-register write, which the simulator logs as function 6.
    int writeOne(int address, quint16 value) { return Result(modbus_write_register(m_ctx.get(), address, value)); }

private:
    // The deleter is attached at once, so even a context whose connect fails is closed and freed;
    // slave and timeout are set before connecting.
    Master(modbus_t *ctx, int slave) : m_ctx(ctx, &Free)
    {
        if (!ctx)
            return;
        modbus_set_slave(ctx, slave);
        setTimeoutUs(ResponseTimeoutUs);
        m_connected = modbus_connect(ctx) == 0;
    }
    static void Free(modbus_t *ctx)
    {
        if (ctx) {
            modbus_close(ctx);
            modbus_free(ctx);
        }
    }
    // libmodbus returns -1 and sets errno on failure, so tests compare against ETIMEDOUT or the
    // library's own EMB codes; any non-negative count becomes 0.
    static int Result(int rc) { return rc < 0 ? errno : 0; }

    // The function-pointer deleter makes Master move-only; Rtu and Tcp hand it back by value.
    std::unique_ptr<modbus_t, void (*)(modbus_t *)> m_ctx;
    bool m_connected = false;
};

// Sums words 0 to 62 with 16-bit wraparound; a segment is consistent when word 63 equals that sum,
// so after editing a word the caller must recompute word 63. Needs at least 63 entries.
quint16 Checksum(const QList<quint16> &words)
{
    quint16 sum = 0;
    for (int i = 0; i < 63; ++i)
        sum = quint16(sum + words[i]);
    return sum;
}

// Fails the current test with the simulator's own error text when start returns false; as a
// QVERIFY2 it returns from the enclosing void test function.
#define START(sim, ...) QVERIFY2((sim).start(__VA_ARGS__), qPrintable((sim).errorString()))

} // namespace

void TestSimProcess::rtuServesIdentityToItsAddressOnly()
{
    SimProcess sim;
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0029"), QStringLiteral("--com"), QStringLiteral("7")});
    // --com 7 numbers the link, which must be a symlink to the real device so a master can open
    // either path.
    QCOMPARE(sim.comNumber(), 7);
    QCOMPARE(QFileInfo(sim.linkPath()).symLinkTarget(), sim.devicePath());
    Master master = Master::Rtu(sim.linkPath(), 19200, 1);
    QVERIFY(master.connected());
    QList<quint16> segment1, rom;
    QCOMPARE(master.read(0x1000, 64, segment1), 0);
    // Memory words are numbered one above the register offsets: index 0x36 of a read from 0x1000
    // is register 0x1036, which the control channel and SimMemory call word 0x1037.
    QCOMPARE(segment1[0x36], quint16(0x101D)); // device id 0x1037
    // The serial is held as its 32-bit value, low word at the lower register: 0x1103 above 0x0021
    // reads as 11030021.
    QCOMPARE(segment1[0x35], quint16(0x1103)); // serial 11030021
    QCOMPARE(segment1[0x34], quint16(0x0021));
    // Word 63 is the checksum of the 63 words before it.
    QCOMPARE(segment1[63], Checksum(segment1));
    QCOMPARE(master.read(0x3000, 2, rom), 0);
    QCOMPARE(rom[1], quint16(0x0250));
    Master other = Master::Rtu(sim.linkPath(), 19200, 2);
    // A request to another slave gets no reply at all, so libmodbus waits out the full timeout,
    // yet the simulator still logs it.
    QCOMPARE(other.read(0x3000, 2, rom), ETIMEDOUT);
    QVERIFY(sim.waitForLogLines(3));
    const QStringList log = sim.logLines();
    QVERIFY2(log[0].contains(QLatin1String("rtu slave=1 fn=3 addr=0x1000 count=64")), qPrintable(log[0]));
    QVERIFY2(log[2].contains(QLatin1String("slave=2 fn=3 addr=0x3000 count=2 values=- answer=not-addressed")),
             qPrintable(log[2]));
}

void TestSimProcess::newAddressAndBaudApplyFromTheNextRequest()
{
    SimProcess sim;
    // With --strict-baud a request at a baud other than the current one goes unanswered and is
    // logged as wrong-baud with the baud it came at.
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0003"), QStringLiteral("--strict-baud")});
    Master at9600 = Master::Rtu(sim.devicePath(), 9600, 1);
    QList<quint16> segment2;
    QCOMPARE(at9600.read(0x2000, 64, segment2), 0);
    // 0x00DA is 218, that is lround(4194304 / 19200), the same form memoryOfEveryProfile expects
    // for the baud word.
    segment2[0] = 9;      // address
    segment2[1] = 0x00DA; // 19200 bit/s
    segment2[63] = Checksum(segment2);
    // The write itself is answered at 9600 and slave 1; the new settings take effect only from the
    // next request.
    QCOMPARE(at9600.write(0x2000, segment2), 0);
    QList<quint16> values;
    Master slave9At9600 = Master::Rtu(sim.devicePath(), 9600, 9);
    // The three masters after the write isolate each setting: new address at the old baud, old
    // address at the new baud, then both new.
    QCOMPARE(slave9At9600.read(0x3000, 1, values), ETIMEDOUT);
    Master slave1At19200 = Master::Rtu(sim.devicePath(), 19200, 1);
    QCOMPARE(slave1At19200.read(0x3000, 1, values), ETIMEDOUT);
    Master slave9At19200 = Master::Rtu(sim.devicePath(), 19200, 9);
    QCOMPARE(slave9At19200.read(0x3000, 1, values), 0);
    // The wrong-baud entry comes from the first of the three; the second simply is not addressed.
    QVERIFY(sim.logLines().join(QLatin1Char('\n')).contains(QLatin1String("answer=wrong-baud-9600")));
    QString state;
    QVERIFY(sim.commandOk(QStringLiteral("state"), &state));
    QVERIFY2(state.contains(QLatin1String("address=9 baud=19200")), qPrintable(state));
}

void TestSimProcess::faultsThroughTheControlChannel()
{
    SimProcess sim;
    // The starting fault makes the read answer with exception code 4, which libmodbus reports as
    // EMBXSFAIL.
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0003"), QStringLiteral("--fault"),
                QStringLiteral("exception=4")});
    Master master = Master::Rtu(sim.devicePath(), 9600, 1);
    QList<quint16> values;
    QCOMPARE(master.read(0x1036, 1, values), EMBXSFAIL);
    QVERIFY(sim.commandOk(QStringLiteral("fault exception off")));
    QVERIFY(sim.commandOk(QStringLiteral("fault silence on")));
    // Silence sends no reply, so the master times out.
    QCOMPARE(master.read(0x1036, 1, values), ETIMEDOUT);
    QVERIFY(sim.commandOk(QStringLiteral("fault silence off")));
    QVERIFY(sim.commandOk(QStringLiteral("fault badcrc on")));
    // badcrc sends a reply whose CRC does not match.
    QCOMPARE(master.read(0x1036, 1, values), EMBBADCRC);
    QVERIFY(sim.commandOk(QStringLiteral("fault badcrc off")));
    // With the jumper open, segment 1 can be read but a write to it is refused as an illegal
    // address; once it is closed, the same words are written back unchanged.
    QVERIFY(sim.commandOk(QStringLiteral("jumper open")));
    QList<quint16> segment1;
    QCOMPARE(master.read(0x1000, 64, segment1), 0);
    QCOMPARE(master.write(0x1000, segment1), EMBXILADD);
    QVERIFY(sim.commandOk(QStringLiteral("jumper closed")));
    QCOMPARE(master.write(0x1000, segment1), 0);
    // serial takes eight hex digits; the words come back low half first, as in
    // rtuServesIdentityToItsAddressOnly.
    QVERIFY(sim.commandOk(QStringLiteral("serial 0A0B0C0D")));
    QCOMPARE(master.read(0x1034, 2, values), 0);
    QCOMPARE(values, (QList<quint16>{0x0C0D, 0x0A0B}));
    // The control read uses memory word numbers and answers in hex without a prefix: word 0x1037
    // holds the Q0003 device id 0x1003.
    QCOMPARE(sim.command(QStringLiteral("read 0x1037")), QStringLiteral("ok 1003"));
    // failafter 1 lets exactly one more request be answered, then the sensor stays silent.
    QVERIFY(sim.commandOk(QStringLiteral("failafter 1")));
    QCOMPARE(master.read(0x1036, 1, values), 0);
    QCOMPARE(master.read(0x1036, 1, values), ETIMEDOUT);
    QString answer;
    // An unknown fault name yields an error answer, and commandOk then returns false.
    QVERIFY(!sim.commandOk(QStringLiteral("fault meltdown on"), &answer));
    QVERIFY2(answer.startsWith(QLatin1String("error ")), qPrintable(answer));
    // quit ends the process; QTRY_VERIFY polls while the exit arrives, and the link must be gone
    // afterwards.
    QCOMPARE(sim.command(QStringLiteral("quit")), QStringLiteral("ok bye"));
    QTRY_VERIFY(!sim.isRunning());
    QVERIFY(!QFileInfo(sim.linkPath()).isSymLink());
}

void TestSimProcess::statusBitsAsTheSensorSetsThem()
{
    SimProcess sim;
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0130-406")});
    Master master = Master::Rtu(sim.devicePath(), 19200, 3);
    QList<quint16> status;
    // Register 0x0006 is the status word, memory word 0x0007.
    QCOMPARE(master.read(0x0006, 1, status), 0);
    QCOMPARE(status, QList<quint16>{0x0000}); // 720 ppm: relay 1 (above 1500 ppm) open
    // Each statusbit command answers with the whole status word in hex after the change: bit 14
    // gives 4000, adding bit 12 gives 5000, clearing 14 leaves 1000.
    QCOMPARE(sim.command(QStringLiteral("statusbit 14 on")), QStringLiteral("ok 4000"));
    QCOMPARE(sim.command(QStringLiteral("statusbit 12 on")), QStringLiteral("ok 5000"));
    QCOMPARE(sim.command(QStringLiteral("statusbit 14 off")), QStringLiteral("ok 1000"));
    QCOMPARE(master.read(0x0006, 1, status), 0);
    QCOMPARE(status, QList<quint16>{0x1000});
    // The relays own bits 3 and 4; a refresh would undo them anyway.
    for (const char *bad : {"statusbit 3 on", "statusbit 4 off", "statusbit 16 on", "statusbit 2 maybe"})
        QVERIFY2(sim.command(QLatin1String(bad)).startsWith(QLatin1String("error ")), bad);
    // The word still reads 1000, so none of the rejected commands changed it; 16 lies past a
    // 16-bit word and maybe is neither on nor off.
    QCOMPARE(sim.command(QStringLiteral("read 0x0007")), QStringLiteral("ok 1000"));
}

void TestSimProcess::vanishRemovesTheLinkAndClosesTheLine()
{
    SimProcess sim;
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0001"), QStringLiteral("--com"), QStringLiteral("3")});
    Master master = Master::Rtu(sim.linkPath(), 9600, 1);
    QList<quint16> values;
    QCOMPARE(master.read(0x0008, 2, values), 0);
    // After vanish the link and the device node are both gone and the open master's next read
    // fails, while the process keeps running and reports the vanished state.
    QCOMPARE(sim.command(QStringLiteral("vanish")), QStringLiteral("ok vanished"));
    QVERIFY(!QFileInfo(sim.linkPath()).isSymLink());
    QVERIFY(master.read(0x0008, 2, values) != 0);
    QVERIFY(!QFileInfo::exists(sim.devicePath()));
    QString state;
    QVERIFY(sim.commandOk(QStringLiteral("state"), &state));
    QVERIFY(state.endsWith(QLatin1String(" vanished")));
}

void TestSimProcess::vanishAfterZeroVanishesAtOnce()
{
    SimProcess sim;
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0001"), QStringLiteral("--com"), QStringLiteral("3")});
    // A count of 0 vanishes at once, before any request, and the command still succeeds.
    QVERIFY(sim.commandOk(QStringLiteral("fault vanishafter 0")));
    QVERIFY(!QFileInfo(sim.linkPath()).isSymLink());
    QString state;
    QVERIFY(sim.commandOk(QStringLiteral("state"), &state));
    QVERIFY2(state.endsWith(QLatin1String(" vanished")), qPrintable(state));
}

void TestSimProcess::vanishAfterKeepsTheLastAnswer()
{
    SimProcess sim;
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0001"), QStringLiteral("--com"), QStringLiteral("3")});
    Master master = Master::Rtu(sim.linkPath(), 9600, 1);
    QVERIFY(sim.commandOk(QStringLiteral("fault vanishafter 1")));
    // The port goes only after the program has read the answer that was due.
    QList<quint16> values;
    QCOMPARE(master.read(0x3000, 2, values), 0);
    QCOMPARE(values[1], quint16(0x0209));
    // Removal follows the reply asynchronously, so QTRY_VERIFY polls until the link is gone; reads
    // after that fail.
    QTRY_VERIFY(!QFileInfo(sim.linkPath()).isSymLink());
    QVERIFY(master.read(0x3000, 2, values) != 0);
}

void TestSimProcess::requestsTooEarlyAreFlagged()
{
    SimProcess sim;
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0001"), QStringLiteral("--com"), QStringLiteral("3")});
    Master master = Master::Rtu(sim.linkPath(), 9600, 1);
    QList<quint16> values;
    // The first request has no earlier frame to measure from, so its log line ends at answer=ok
    // with no gap.
    QCOMPARE(master.read(0x0008, 2, values), 0);
    QVERIFY(sim.waitForLogLines(1));
    QVERIFY2(sim.logLines()[0].endsWith(QLatin1String("answer=ok")), qPrintable(sim.logLines()[0]));
    // libmodbus sends its next request as soon as the reply is in; a busy
    // machine may hold the test back between the two, so the pair is tried
    // until one comes early.
    bool early = false;
    // After pair k the log holds 1 + 2k lines; the last is the pair's second read, whose gap to
    // the frame before is what may be flagged. Twenty pairs bound the loop, and one early pair
    // ends it.
    for (int pair = 1; pair <= 20 && !early; ++pair) {
        QCOMPARE(master.read(0x0008, 2, values), 0);
        QCOMPARE(master.read(0x0008, 2, values), 0);
        QVERIFY(sim.waitForLogLines(1 + 2 * pair));
        const QString last = sim.logLines().last();
        QVERIFY2(last.contains(QLatin1String("answer=ok gap=")), qPrintable(last));
        early = last.endsWith(QLatin1String(" early"));
    }
    QVERIFY(early);
    // 3.5 characters at 9600 bit/s are 3.65 ms.
    QTest::qWait(10);
    const qsizetype before = sim.logLines().size();
    QCOMPARE(master.read(0x0008, 2, values), 0);
    QVERIFY(sim.waitForLogLines(int(before) + 1));
    const QString late = sim.logLines().last();
    QVERIFY2(late.contains(QLatin1String("answer=ok gap=")) && !late.endsWith(QLatin1String(" early")),
             qPrintable(late));
}

void TestSimProcess::tcpAnswersAnyUnitOnLoopbackOnly()
{
    SimProcess sim;
    // Port 0 leaves the choice of a free port to the simulator, which tcpPort then reports.
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0131"), QStringLiteral("--tcp"),
                QStringLiteral("127.0.0.1:0")});
    QVERIFY(!sim.isSerial());
    QCOMPARE(sim.tcpHost(), QStringLiteral("127.0.0.1"));
    // Unit 77 is arbitrary: over TCP the sensor answers any unit, whereas over RTU only its own
    // address gets a reply.
    Master master = Master::Tcp(sim.tcpHost(), sim.tcpPort(), 77);
    QVERIFY(master.connected());
    QList<quint16> values;
    QCOMPARE(master.read(0x1036, 1, values), 0);
    // 0x123E is the Q0131 device id from the table in test_SimProfiles.
    QCOMPARE(values[0], quint16(0x123E));
    // Twenty words from 0x5000 can be read only with the long last segment; otherwise 15 words are
    // accessible, as memoryOfEveryProfile checks.
    QCOMPARE(master.read(0x5000, 20, values), 0); // a long last segment
    // The 0x3000 segment refuses writes as an illegal address, and the log still records function
    // 6 with the unit given.
    QCOMPARE(master.writeOne(0x3000, 1), EMBXILADD);
    QVERIFY(sim.logLines().last().contains(QLatin1String("tcp slave=77 fn=6 addr=0x3000")));

    SimProcess foreign;
    // A listen address off loopback makes start fail, and the error names loopback.
    QVERIFY(!foreign.start({QStringLiteral("--profile"), QStringLiteral("Q0131"), QStringLiteral("--tcp"),
                            QStringLiteral("192.0.2.1:1502")}));
    QVERIFY2(foreign.errorString().contains(QLatin1String("loopback")), qPrintable(foreign.errorString()));
}

void TestSimProcess::stateSurvivesARestart()
{
    // The state file sits under the test environment's root so the second process finds what the
    // first wrote.
    const QString state = TestEnvironment::Root() + QStringLiteral("/Q0030.state");
    const QStringList args{QStringLiteral("--profile"), QStringLiteral("Q0030"), QStringLiteral("--state"), state};
    QString link;
    {
        // The inner scope ends this process before the restart; its destruction must also take the
        // link away.
        SimProcess sim;
        START(sim, args);
        link = sim.linkPath();
        Master master = Master::Rtu(sim.devicePath(), 38400, 5);
        // 0xBEEF goes to register 0x4000 at baud 38400 and address 5, where this profile listens,
        // and must come back after the restart.
        QCOMPARE(master.writeOne(0x4000, 0xBEEF), 0);
    }
    QVERIFY2(!QFileInfo(link).isSymLink(), "the link outlived the sensor");
    SimProcess sim;
    START(sim, args);
    Master master = Master::Rtu(sim.devicePath(), 38400, 5);
    QList<quint16> values;
    QCOMPARE(master.read(0x4000, 1, values), 0);
    QCOMPARE(values[0], quint16(0xBEEF));
}

void TestSimProcess::startFailsFastWithTheSensorsComplaint()
{
    SimProcess sim;
    QElapsedTimer took;
    took.start();
    // The unknown profile makes the sensor exit with a message; start must notice the exit instead
    // of waiting out DefaultReadyTimeoutMs, and pass the message on in errorString.
    QVERIFY(!sim.start({QStringLiteral("--profile"), QStringLiteral("Q9999")}));
    QVERIFY(took.elapsed() < SimProcess::DefaultReadyTimeoutMs);
    QVERIFY2(sim.errorString().contains(QLatin1String("no profile Q9999")), qPrintable(sim.errorString()));
}

void TestSimProcess::pacedRepliesTakeWireTime()
{
    SimProcess sim;
    START(sim, {QStringLiteral("--profile"), QStringLiteral("Q0003"), QStringLiteral("--baud"), QStringLiteral("2400"),
                QStringLiteral("--pace")});
    Master master = Master::Rtu(sim.devicePath(), 2400, 1);
    // More room than the default 2 s, since the paced exchange alone takes about 600 ms at 2400
    // bit/s.
    master.setTimeoutUs(3000000);
    QList<quint16> values;
    QElapsedTimer took;
    took.start();
    // The request is address, function, start, count and CRC; the reply is address, function, byte
    // count, 128 data bytes and CRC. (8 + 3.5 + 133) × 10 bits / 2400 = 602 ms, and the check
    // leaves 12 ms for timer rounding.
    QCOMPARE(master.read(0x1000, 64, values), 0);
    // 8 request bytes, 3.5 characters of silence and 133 reply bytes of 10
    // bits at 2400 bit/s: 602 ms.
    QVERIFY2(took.elapsed() >= 590, qPrintable(QString::number(took.elapsed())));
}

PELINOR_TEST_MAIN(TestSimProcess)
#include "test_SimProcess.moc"
