/*
 * Drives TMSPAdam over a pseudo-terminal linked as serial port 5, where a TPtyResponder hands each
 * CR-terminated request to TFakeModule and writes back its answer. Each test starts from init's
 * fresh pty pair and usually initializes the driver at address 1 through StartInitialized. It then
 * checks both the driver's results and the exact frames the responder logged. The fake module
 * appends two-digit hex sums when its checksum flag is set and stays silent on frames it rejects,
 * so a test can watch the driver probe without a sum and then retry with one. Timing, channel
 * range, reply faults and the sum helper are covered too.
 */
#include "transport/uMSPAdam.h"

#include "support/PtyPair.h"
#include "support/PtyResponder.h"
#include "support/RaisedText.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int Port = 5;
// A noisy line must give up within the reply budget (1 s) and the port's
// own read time-outs.
constexpr qint64 NoiseBoundMs = 2500;

// Appends the low byte of the byte sum as two upper-case hex digits plus CR; for "$012" the bytes
// add to 36+48+49+50 = 183 = 0xB7, giving "$012B7\r".
QByteArray WithSum(const QByteArray &frame)
{
    int sum = 0;
    for (const char c : frame)
        sum += static_cast<quint8>(c);
    return frame + QByteArray::number(sum % 256, 16).rightJustified(2, '0').toUpper() + '\r';
}

// A module at address 01 answering its configuration and value reads;
// commands without a valid checksum are ignored while checksum is on.
struct TFakeModule {
    // When set, a request must carry a valid sum or it gets no answer, and every reply is sealed
    // with a sum.
    bool checksum = false;
    QByteArray value = "+023.50";
    QByteArray writeReply = "!01";
    // Flips the low sum digit of a sealed reply so that its checksum no longer matches.
    bool corruptSum = false;

    QByteArray Answer(QByteArray request)
    {
        // Drops the trailing CR that the responder framed the request with.
        request.chop(1);
        if (checksum) {
            // The last two characters are the sum. Recomputing it over the rest and comparing
            // whole frames rejects both a wrong sum and a missing one.
            const QByteArray body = request.left(request.size() - 2);
            if (WithSum(body) != request + '\r')
                return {};
            request = body;
        }
        QByteArray reply;
        // The configuration reply's last two characters differ by mode ("40" against "00"), and
        // the initialize test expects UseChecksum to follow the mode.
        if (request == "$012")
            reply = QByteArray("!010006") + (checksum ? "40" : "00");
        else if (request.startsWith("#01"))
            reply = '>' + value;
        else if (request.startsWith("%01"))
            reply = writeReply;
        else
            return {};
        if (!checksum)
            return reply + '\r';
        QByteArray sealed = WithSum(reply);
        if (corruptSum)
            sealed[sealed.size() - 2] = sealed[sealed.size() - 2] == '0' ? '1' : '0';
        return sealed;
    }
};

} // namespace

class TestMSPAdam : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void initializeFindsTheChecksumMode_data();
    void initializeFindsTheChecksumMode();
    void valueTexts_data();
    void valueTexts();
    void configurationWriteAcknowledgement_data();
    void configurationWriteAcknowledgement();
    void replyFaults_data();
    void replyFaults();
    void noisyLineEndsAsNoReply();
    void failedInitAtAddressZeroIsNotInitialized();
    void channelOutsideRangeSendsNothing();
    void checksumOfTheConfigurationRead();

private:
    void Start(TFakeModule &module);
    // Starts the module and initializes adam at address 1 of the RS-485 line.
    void StartInitialized(TFakeModule &module, TMSPAdam &adam);

    std::unique_ptr<TPtyPair> pair_;
    std::unique_ptr<TPtyResponder> responder_;
};

void TestMSPAdam::init()
{
    // Keeps the machine's real serial ports out of the way, then links the pty pair as port 5, the
    // number the driver opens through SetPort.
    TestEnvironment::MaskSystemPorts();
    pair_ = std::make_unique<TPtyPair>();
    QVERIFY2(pair_->IsValid(), qPrintable(pair_->Error()));
    QVERIFY(pair_->LinkAs(Port));
}

void TestMSPAdam::cleanup()
{
    // The responder is built on *pair_, so it is destroyed first.
    responder_.reset();
    pair_.reset();
}

void TestMSPAdam::Start(TFakeModule &module)
{
    // An empty answer from the module leaves the request unanswered, which the driver meets as
    // silence.
    responder_ = std::make_unique<TPtyResponder>(*pair_, TPtyResponder::EndsWith('\r'),
                                                 [&module](const QByteArray &r) { return module.Answer(r); });
}

void TestMSPAdam::StartInitialized(TFakeModule &module, TMSPAdam &adam)
{
    Start(module);
    adam.SetPort(Port);
    adam.IsRS485 = true;
    adam.Initialize(1);
}

void TestMSPAdam::initializeFindsTheChecksumMode_data()
{
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::newRow("plain module") << false << QList<QByteArray>{"$012\r"};
    // A checksum module ignores the plain probe, so the driver must send the same read again with
    // its sum B7 (see WithSum).
    QTest::newRow("checksum module") << true << QList<QByteArray>{"$012\r", "$012B7\r"};
}

void TestMSPAdam::initializeFindsTheChecksumMode()
{
    QFETCH(bool, checksum);
    QFETCH(QList<QByteArray>, requests);
    TFakeModule module;
    module.checksum = checksum;
    TMSPAdam adam;
    StartInitialized(module, adam);
    QCOMPARE(responder_->Requests(), requests);
    QVERIFY(adam.Initialized);
    QCOMPARE(adam.UseChecksum, checksum);
    QCOMPARE(adam.ModuleBaud, quint8(br9600));
    // Later frames follow the mode found.
    QCOMPARE(adam.ReadValue(0), 23.5);
    // In checksum mode "#010" gets the sum 35+48+49+48 = 180 = 0xB4.
    QCOMPARE(responder_->Requests().last(), checksum ? QByteArray("#010B4\r") : QByteArray("#010\r"));
}

void TestMSPAdam::valueTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("value") << QByteArray("+023.50") << 23.5;
    QTest::newRow("negative") << QByteArray("-012.30") << -12.3;
    // These rows pin the driver's mapping: "-0000" reads as minus infinity, "+9999" as plus
    // infinity, "+0450" as the count 450, and an unparseable text as NaN.
    QTest::newRow("under range") << QByteArray("-0000") << -inf;
    QTest::newRow("over range") << QByteArray("+9999") << inf;
    QTest::newRow("count") << QByteArray("+0450") << 450.0;
    QTest::newRow("not a number") << QByteArray("+0x2.50") << std::numeric_limits<double>::quiet_NaN();
}

void TestMSPAdam::valueTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    TFakeModule module;
    module.value = text;
    TMSPAdam adam;
    StartInitialized(module, adam);
    const double value = adam.ReadValue(3);
    // NaN never compares equal, so it is checked with isnan.
    if (std::isnan(expected))
        QVERIFY(std::isnan(value));
    else
        QCOMPARE(value, expected);
    // Channel 3 at address 01 goes out as "#013" without a sum, because the module is plain.
    QCOMPARE(responder_->Requests().last(), QByteArray("#013\r"));
}

void TestMSPAdam::configurationWriteAcknowledgement_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("acknowledged");
    QTest::newRow("taken") << QByteArray("!01") << true;
    QTest::newRow("refused") << QByteArray("?01") << false;
}

void TestMSPAdam::configurationWriteAcknowledgement()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, acknowledged);
    TFakeModule module;
    module.writeReply = reply;
    TMSPAdam adam;
    StartInitialized(module, adam);
    // Asks for 19200 with checksum on. The request checked below is the frame the driver builds
    // from this config, sent without a sum because the module is still plain.
    TAdamConfig config{1, 0, 0, br19200, true};
    QCOMPARE(adam.WriteConfiguration(config), acknowledged);
    QCOMPARE(responder_->Requests().last(), QByteArray("%0101000740\r"));
    // The checksum mode changes only when the module acknowledges the write.
    QCOMPARE(adam.UseChecksum, acknowledged);
    QVERIFY(!adam.ConfigWrite);
}

void TestMSPAdam::replyFaults_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("corruptSum");
    QTest::addColumn<QString>("text");
    QTest::newRow("bad checksum") << QByteArray("+023.50") << true << AdamTexts::BadChecksum();
    // ">+02" is too short for a value reply, even though its sum is right.
    QTest::newRow("too short") << QByteArray("+02") << false << AdamTexts::BadLength();
}

void TestMSPAdam::replyFaults()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, corruptSum);
    QFETCH(QString, text);
    TFakeModule module;
    module.checksum = true;
    TMSPAdam adam;
    StartInitialized(module, adam);
    // The faults are set only after Initialize, so initialization itself still sees good replies.
    module.value = value;
    module.corruptSum = corruptSum;
    QCOMPARE(RaisedText([&] { adam.ReadValue(1); }), text);
}

void TestMSPAdam::noisyLineEndsAsNoReply()
{
    TFakeModule module;
    TMSPAdam adam;
    StartInitialized(module, adam);
    // With the responder gone nothing answers, and the noise thread writes from the module's side
    // of the pty.
    responder_.reset();
    // Noise that never carries a reply's first character.
    std::atomic<bool> stop{false};
    std::thread noise([&] {
        // 16-byte bursts every 5 ms keep bytes arriving throughout the read, so only the driver's
        // overall budget can end it.
        while (!stop) {
            pair_->WriteMaster(QByteArray(16, 'x'));
            QThread::msleep(5);
        }
    });
    QElapsedTimer timer;
    timer.start();
    const QString text = RaisedText([&] { adam.ReadValue(0); });
    const qint64 elapsed = timer.elapsed();
    // The thread is stopped and joined before any check, so a failing QCOMPARE cannot return and
    // leave a joinable std::thread to be destroyed.
    stop = true;
    noise.join();
    QCOMPARE(text, AdamTexts::NoReply());
    QVERIFY2(elapsed < NoiseBoundMs, qPrintable(QString::number(elapsed)));

    // Silence gives the same text.
    QCOMPARE(RaisedText([&] { adam.ReadValue(0); }), AdamTexts::NoReply());
}

void TestMSPAdam::failedInitAtAddressZeroIsNotInitialized()
{
    TMSPAdam adam;
    adam.SetPort(Port);
    adam.IsRS485 = true;
    // No responder is started, so both initializations meet silence. Address 0 reports this as no
    // reply, while address 1 reports an initialization failure.
    QCOMPARE(RaisedText([&] { adam.Initialize(0); }), AdamTexts::NoReply());
    QVERIFY(!adam.Initialized);
    // A failed Initialize leaves reads refused with the NotInitialized text.
    QCOMPARE(RaisedText([&] { adam.ReadValue(0); }), AdamTexts::NotInitialized());
    // A silent module at a non-zero address keeps its checksum mode.
    QCOMPARE(RaisedText([&] { adam.Initialize(1); }), AdamTexts::InitFailed());
    QVERIFY(!adam.Initialized);
    QVERIFY(!adam.UseChecksum);
}

void TestMSPAdam::channelOutsideRangeSendsNothing()
{
    TFakeModule module;
    TMSPAdam adam;
    StartInitialized(module, adam);
    // Counts the logged requests so the test can show that the bad channels add none.
    const qsizetype before = responder_->Requests().size();
    QCOMPARE(RaisedText([&] { adam.ReadValue(4); }), AdamTexts::BadParameter());
    QCOMPARE(RaisedText([&] { adam.ReadValue(-1); }), AdamTexts::BadParameter());
    // Gives any frame that was sent time to reach the responder before the count is taken.
    QTest::qWait(50);
    QCOMPARE(responder_->Requests().size(), before);
}

void TestMSPAdam::checksumOfTheConfigurationRead()
{
    // 183 = 0xB7, as worked out at WithSum.
    QCOMPARE(TMSPAdam::Checksum("$012"), QByteArray("B7"));
    // These rows pin the reply wait for each line speed: the slower the line, the longer the wait,
    // from 35 at 115200 to 250 at 1200.
    QCOMPARE(TMSPAdam::ReplyWaitMs(br2400), 135);
    QCOMPARE(TMSPAdam::ReplyWaitMs(br115200), 35);
    QCOMPARE(TMSPAdam::ReplyWaitMs(br1200), 250);
}

PELINOR_TEST_MAIN(TestMSPAdam)
#include "test_uMSPAdam.moc"
