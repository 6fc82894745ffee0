/*
 * Checks that the Input page model shows its LED rows only when the word at RelayInputAddress has
 * InputLedsBit set and the type has binary inputs, and that each LED combo reads and writes one
 * input bit of that word. Each case builds a TTransmitter, seeds the word before Connect, then
 * reads the control registry or the image that PrepareModbusSave builds.
 */
#include "serialconfig/uInputPageModel.h"

#include "TransmitterFixture.h"
#include "serialconfig/uSaveChanges.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

constexpr quint16 RelayInputAddress = 0x2007;
constexpr quint16 InputLedsBit = 0x0001;

} // namespace

class TestInputPageModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ledRows_data();
    void ledRows();
    void savingAnLedChoice();
};

void TestInputPageModel::ledRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<quint16>("word");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("states");
    // Bit 0x0004 is input 2's closed state, so only the second combo reads "closed".
    QTest::newRow("LEDs, input 2 closed")
        << "Q0125" << quint16(InputLedsBit | 0x0004) << true << QStringList{"opened", "closed", "opened"};
    // Without InputLedsBit the rows hide, yet the combos still decode the input bits.
    QTest::newRow("no LEDs") << "Q0125" << quint16(0x0004) << false << QStringList{"opened", "closed", "opened"};
    QTest::newRow("no binary inputs") << "Q0132" << quint16(InputLedsBit) << false
                                      << QStringList{"opened", "opened", "opened"};
}

void TestInputPageModel::ledRows()
{
    QFETCH(QString, type);
    QFETCH(quint16, word);
    QFETCH(bool, shown);
    QFETCH(QStringList, states);
    TTransmitter device(qPrintable(type), 420);
    // The word is seeded before Connect so that the model reads it on connecting.
    device.images.Word(RelayInputAddress, word);
    device.Connect();

    const TControlRegistry &c = device.pages->Input().Controls();
    QCOMPARE(c.Control(QStringLiteral("tabInput")).Visible, shown);
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(c.Control(QStringLiteral("pIn%1Led").arg(n)).Visible, shown);
        QCOMPARE(c.Control(QStringLiteral("cbIn%1Led").arg(n)).Visible, shown);
        QCOMPARE(c.Control(QStringLiteral("gbInput%1").arg(n)).Visible, shown);
        QCOMPARE(c.Combo(QStringLiteral("cbIn%1Led").arg(n)).SelectedText(), states[n - 1]);
        // Names, warnings and delays live in an Ethernet module's record.
        QVERIFY(!c.Control(QStringLiteral("eIn%1Name").arg(n)).Visible);
    }
    // Nothing changed: the word as read, even with the rows hidden.
    QCOMPARE(ImageWord(RelayInputAddress, PrepareModbusSave(*device.pages).Image2), word);
}

void TestInputPageModel::savingAnLedChoice()
{
    TTransmitter device("Q0125", 420);
    device.images.Word(RelayInputAddress, InputLedsBit | 0x0004);
    device.Connect();
    TInputPageModel &page = device.pages->Input();
    // Index 1 is "closed" and 0 is "opened", as ledRows shows, and input 1 closed is bit 0x0002;
    // closing input 1 and opening input 2 turns 0x0005 into 0x0003.
    page.Controls().Select(QStringLiteral("cbIn1Led"), 1);
    page.Controls().Select(QStringLiteral("cbIn2Led"), 0);
    QCOMPARE(ImageWord(RelayInputAddress, PrepareModbusSave(*device.pages).Image2), quint16(InputLedsBit | 0x0002));
}

PELINOR_TEST_MAIN(TestInputPageModel)
#include "test_uInputPageModel.moc"
