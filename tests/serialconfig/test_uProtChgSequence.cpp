/*
 * Checks the pure helpers behind the protocol-change wizard without a device. BaudIndex maps a
 * protocol and a bit rate to a position in that protocol's rate choices. MenuSequence turns a
 * protocol, rate and address into the keystrokes typed into the sensor's menu, each with its own
 * answer timeout. ProtChgPageVisible decides which numbered pages the wizard shows for each
 * combination of the button-only and external-supply flags.
 */
#include "serialconfig/uProtChgSequence.h"

#include "model/uProtocol.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

// Reduces steps to their texts so a whole sequence is checked in one QCOMPARE that prints both
// lists on a mismatch.
QList<QByteArray> Texts(const QList<TMenuStep> &steps)
{
    QList<QByteArray> texts;
    for (const TMenuStep &step : steps)
        texts.append(step.Text);
    return texts;
}

// Lists the visible pages in order; the loop starts at 1, so page value 0 is never asked about,
// and it stops before ProtChgPageCount.
QList<int> Walk(bool buttonOnly, bool externalSupply)
{
    QList<int> pages;
    for (int page = 1; page < ProtChgPageCount; ++page) {
        if (ProtChgPageVisible(TProtChgPage(page), buttonOnly, externalSupply))
            pages.append(page);
    }
    return pages;
}

} // namespace

class TestProtChgSequence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void baudIndex_data();
    void baudIndex();
    void sequence_data();
    void sequence();
    void walks();
};

void TestProtChgSequence::baudIndex_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<int>("index");
    QTest::newRow("ModBus 115200") << int(ProtocolType::ModBus) << quint32(115200) << 12;
    QTest::newRow("Adam 115200") << int(ProtocolType::AdamWithCrc) << quint32(115200) << 10;
    QTest::newRow("Adam 300 falls back to 9600") << int(ProtocolType::AdamWithoutCrc) << quint32(300) << 6;
    QTest::newRow("Arion 57600") << int(ProtocolType::Arion) << quint32(57600) << 3;
    // A rate of 0 gives index 0 rather than the "no rates" answer of -1.
    QTest::newRow("rate 0 is 9600") << int(ProtocolType::Arion) << quint32(0) << 0;
    // -1 means the protocol offers no rate choice; the Poseidon sequence row below has no rate
    // keystroke to match.
    QTest::newRow("Poseidon has no rates") << int(ProtocolType::Poseidon) << quint32(9600) << -1;
}

void TestProtChgSequence::baudIndex()
{
    QFETCH(int, protocol);
    QFETCH(quint32, rate);
    QFETCH(int, index);
    QCOMPARE(BaudIndex(quint8(protocol), rate), index);
}

void TestProtChgSequence::sequence_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<int>("address");
    QTest::addColumn<QList<QByteArray>>("texts");
    // The address goes out as two hex digits (5 as "05") and the rate as one key; only the Adam
    // row has the extra "Y" step.
    QTest::newRow("Adam with CRC, 38400, 5") << int(ProtocolType::AdamWithCrc) << quint32(38400) << 5
                                             << QList<QByteArray>{"\r", "1", "1", "05", "8", "Y", "\r", "9"};
    // Address 200 is sent as "C8", and the rate key "C" is index 12 in hex, the index the ModBus
    // 115200 row of baudIndex expects.
    QTest::newRow("ModBus 115200, 200") << int(ProtocolType::ModBus) << quint32(115200) << 200
                                        << QList<QByteArray>{"\r", "1", "0", "C8", "C", "\r", "9"};
    // Poseidon's address is sent as the character itself, and no rate key follows.
    QTest::newRow("Poseidon B") << int(ProtocolType::Poseidon) << quint32(9600) << int('B')
                                << QList<QByteArray>{"\r", "1", "3", "B", "\r", "9"};
}

void TestProtChgSequence::sequence()
{
    QFETCH(int, protocol);
    QFETCH(quint32, rate);
    QFETCH(int, address);
    QFETCH(QList<QByteArray>, texts);
    const QList<TMenuStep> steps = MenuSequence(quint8(protocol), rate, address);
    QCOMPARE(Texts(steps), texts);
    // The device wakes up slower than it answers.
    QCOMPARE(steps.first().TimeoutMs, 3000);
    // The last step waits only 1000 ms for an answer.
    QCOMPARE(steps.last().TimeoutMs, 1000);
}

void TestProtChgSequence::walks()
{
    // Page 9 is visible in all three walks; button-only mode shows none of the pages the other two
    // walks share.
    QCOMPARE(Walk(true, false), (QList<int>{3, 6, 9}));
    QCOMPARE(Walk(false, false), (QList<int>{1, 4, 8, 9}));
    QCOMPARE(Walk(false, true), (QList<int>{1, 2, 4, 5, 7, 9}));
}

PELINOR_TEST_MAIN(TestProtChgSequence)
#include "test_uProtChgSequence.moc"
