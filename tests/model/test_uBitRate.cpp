/*
 * Checks the baud-rate table and the TBitRate object that selects one of its rows. The first test
 * pins every row's index, rate and divisor code. The other tests select a row by code, by baud
 * type or by rate through the local Set helper, then confirm that the other two views follow the
 * same row. TCounted wraps the object with a change counter, so each test also fixes how many
 * changes a call reports, and that a refused argument leaves both the row and the counter as they
 * were.
 */
#include "model/uBitRate.h"

#include "CountedChanges.h"
#include "shell/uErrors.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <iterator>

#include <cmath>

namespace {

// Picks which setter Set calls; the data tables carry these values as plain ints.
enum TSetter { ByCode, ByBaudType, ByValue };

// Narrows the argument to the setter's own width: 16 bits for a code, 8 bits for a baud type.
// ByValue, and any other number, falls through to SetValue.
void Set(TBitRate &rate, int setter, quint32 argument)
{
    switch (setter) {
    case ByCode: rate.SetCode(quint16(argument)); break;
    case ByBaudType: rate.SetBaudType(quint8(argument)); break;
    default: rate.SetValue(argument);
    }
}

} // namespace

class TestBitRate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codeDividesTheTransmitterClock();
    void startsAt9600();
    void setters_data();
    void setters();
    void settersRefuseUnknownArguments_data();
    void settersRefuseUnknownArguments();
};

void TestBitRate::codeDividesTheTransmitterClock()
{
    // The transmitter's serial clock of 4194304 Hz divided by the rate.
    struct TExpected {
        quint32 value;
        quint16 code;
    };
    // Each code is rounded to the nearest integer: 4194304 / 9600 is about 436.9, giving 437 =
    // 0x01B5, while 4194304 / 115200 is about 36.4, giving 36 = 0x0024.
    constexpr TExpected Expected[] = {
        {110, 0x94F2},   {300, 0x369D},   {600, 0x1B4F},    {1200, 0x0DA7},  {2400, 0x06D4},
        {4800, 0x036A},  {9600, 0x01B5},  {14400, 0x0123},  {19200, 0x00DA}, {38400, 0x006D},
        {56000, 0x004B}, {57600, 0x0049}, {115200, 0x0024},
    };
    QCOMPARE(BaudRowCount, int(std::size(Expected)));
    for (int row = 0; row < BaudRowCount; ++row) {
        const TBaudRow &b = BaudTable[row];
        // BaudType equals the row index, which lets the setters test index BaudTable by the
        // expected baud type.
        QCOMPARE(int(b.BaudType), row);
        QCOMPARE(quint32(b.Value), Expected[row].value);
        QCOMPARE(quint32(b.Code), quint32(Expected[row].code));
    }
}

void TestBitRate::startsAt9600()
{
    // Baud type 6 is the 9600 row of the table checked above.
    const TBitRate rate;
    QCOMPARE(rate.GetBaudType(), quint8(6));
    QCOMPARE(rate.GetValue(), quint32(9600));
    QCOMPARE(rate.GetCode(), quint16(0x01B5));
}

void TestBitRate::setters_data()
{
    QTest::addColumn<int>("setter");
    QTest::addColumn<quint32>("argument");
    QTest::addColumn<int>("baudType");
    QTest::addColumn<int>("changes");
    QTest::newRow("value 14400") << int(ByValue) << quint32(14400) << 7 << 1;
    // Selecting the rate that is already in force reports no change.
    QTest::newRow("value 9600 is selected") << int(ByValue) << quint32(9600) << 6 << 0;
    // Code 0x0024 is row 12 (115200) and code 0x94F2 is row 0 (110), the two ends of the table.
    QTest::newRow("code 0x0024") << int(ByCode) << quint32(0x0024) << 12 << 1;
    QTest::newRow("code 0x94F2") << int(ByCode) << quint32(0x94F2) << 0 << 1;
    QTest::newRow("baud type 11") << int(ByBaudType) << quint32(11) << 11 << 1;
}

void TestBitRate::setters()
{
    QFETCH(int, setter);
    QFETCH(quint32, argument);
    QFETCH(int, baudType);
    QFETCH(int, changes);
    TCounted<TBitRate> rate;
    Set(rate.object, setter, argument);
    QCOMPARE(int(rate.object.GetBaudType()), baudType);
    QCOMPARE(rate.object.GetValue(), BaudTable[baudType].Value);
    QCOMPARE(rate.object.GetCode(), BaudTable[baudType].Code);
    QCOMPARE(rate.changes, changes);
}

void TestBitRate::settersRefuseUnknownArguments_data()
{
    QTest::addColumn<int>("setter");
    QTest::addColumn<quint32>("argument");
    QTest::addColumn<QString>("message");
    // 0x01B4 is one below the 9600 code, so only exact table codes are accepted. The message
    // prints the code as '$' followed by four upper-case hex digits.
    QTest::newRow("code 0x01B4") << int(ByCode) << quint32(0x01B4)
                                 << QStringLiteral("TBitRate: invalid baudrate code: $01B4");
    QTest::newRow("code in upper case") << int(ByCode) << quint32(0x00AB)
                                        << QStringLiteral("TBitRate: invalid baudrate code: $00AB");
    QTest::newRow("baud type 13") << int(ByBaudType) << quint32(13)
                                  << QStringLiteral("TBitRate: invalid baudrate type");
    QTest::newRow("value 9601") << int(ByValue) << quint32(9601) << QStringLiteral("TBitRate: invalid baudrate value");
}

void TestBitRate::settersRefuseUnknownArguments()
{
    QFETCH(int, setter);
    QFETCH(quint32, argument);
    QFETCH(QString, message);
    TCounted<TBitRate> rate;
    // Moves off the default row first, so the counter starts at 1. The later checks then show that
    // a refused call keeps 19200 and adds no change.
    rate.object.SetValue(19200);
    try {
        Set(rate.object, setter, argument);
        QFAIL("no error raised");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message);
    }
    QCOMPARE(rate.object.GetValue(), quint32(19200));
    QCOMPARE(rate.changes, 1);
}

PELINOR_TEST_MAIN(TestBitRate)
#include "test_uBitRate.moc"
