/*
 * Unit-tests the CO2 calibration helpers with no device attached. The tests cover how firmware
 * flags and a status word give the calibration kind, how the range bits are read and set, the CRC,
 * and what TCO2Calibrator puts into its NewConsts and NewDate buffers. A TCO2Calibrator is built
 * from a kind and a range type, which fix the factory constants and register address. Calibrate
 * then derives new constants from DeviceConsts and a current/etalon pair, or throws ECO2Calib and
 * leaves NewConsts as it was. Each *_data table feeds the slot of the same name through QFETCH.
 */
#include "calibration/uCO2CalibUtils.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

using Words = QList<quint16>;

// The module's kind-1 layout: one byte a register, low byte first.
Words Kind1Words(quint16 offset, quint16 gain, quint16 low, quint16 high)
{
    // Each 16-bit value becomes two words, low byte then high: 31676 (0x7BBC) gives 0xBC, 0x7B.
    Words w;
    for (const quint16 v : {offset, gain, low, high})
        w << static_cast<quint16>(v & 0xFF) << static_cast<quint16>(v >> 8);
    return w;
}

} // namespace

class TestCO2CalibUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kind_data();
    void kind();
    void rangeType();
    void crc();
    void factoryConstants_data();
    void factoryConstants();
    void customerCalibration_data();
    void customerCalibration();
    void refusedConstants_data();
    void refusedConstants();
    void kind2UnsetHighPoint();
    void kind3Offset();
    void verifyComparison();
};

void TestCO2CalibUtils::kind_data()
{
    QTest::addColumn<bool>("family1");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("interfaceCode");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("needsStatus");
    QTest::addColumn<int>("kind");
    // Rows with needsStatus false expect kind 1 whatever the status holds; rows with bits 12 and
    // 13 both set or both clear expect kind 0.
    QTest::newRow("older 272: kind 1") << true << false << 1 << 272 << 0 << false << 1;
    // At firmware 273 and keypad 427, bit 12 alone still gives kind 1; at 276 and 429 it gives
    // kind 3; bit 13 gives kind 2 in every status-reading row.
    QTest::newRow("older 273 A, bit 13 clear") << true << false << 1 << 273 << 0x1000 << true << 1;
    QTest::newRow("older 273 A, bit 13 set") << true << false << 1 << 273 << 0x2000 << true << 2;
    QTest::newRow("older 276 B, bit 12") << true << false << 1 << 276 << 0x1000 << true << 3;
    QTest::newRow("older 276 B, bit 13") << true << false << 1 << 276 << 0x2000 << true << 2;
    QTest::newRow("older 290: neither") << true << false << 1 << 290 << 0x1000 << false << 1;
    QTest::newRow("older 291 A only") << true << false << 1 << 291 << 0x2000 << true << 2;
    QTest::newRow("both bits set: none") << true << false << 1 << 300 << 0x3000 << true << 0;
    QTest::newRow("both bits clear: none") << true << false << 1 << 300 << 0x0000 << true << 0;
    QTest::newRow("keypad 427 A") << true << true << 1 << 427 << 0x1000 << true << 1;
    QTest::newRow("keypad 429 B") << true << true << 1 << 429 << 0x1000 << true << 3;
    // Same firmware 429 as the previous row but interface 5: no status word is needed, so the kind
    // is 1.
    QTest::newRow("keypad interface 5, 429") << true << true << 5 << 429 << 0x1000 << false << 1;
    QTest::newRow("keypad interface 5, 504") << true << true << 5 << 504 << 0x2000 << true << 2;
    // Outside family 1 the status is ignored even with both bits set.
    QTest::newRow("another family") << false << false << 1 << 300 << 0x3000 << false << 1;
}

void TestCO2CalibUtils::kind()
{
    QFETCH(bool, family1);
    QFETCH(bool, keypad);
    QFETCH(int, interfaceCode);
    QFETCH(int, firmware);
    QFETCH(int, status);
    QFETCH(bool, needsStatus);
    QFETCH(int, kind);
    // Both functions take the same flags, so each row checks both whether a status read is needed
    // and which kind the status gives.
    const TCO2FirmwareFlags flags = CO2FirmwareFlags(family1, keypad, interfaceCode, firmware);
    QCOMPARE(CO2KindNeedsStatus(flags), needsStatus);
    QCOMPARE(CO2KindFromStatus(flags, static_cast<quint16>(status)), kind);
}

void TestCO2CalibUtils::rangeType()
{
    // The range type is bits 3-4 (mask 0x18): 0xFFE7 has both clear, 0x08 is 1, 0x10 is 2, and
    // both set falls back to 0.
    QCOMPARE(CO2RangeTypeOf(0xFFE7), 0);
    QCOMPARE(CO2RangeTypeOf(0x0008), 1);
    QCOMPARE(CO2RangeTypeOf(0x0010), 2);
    QCOMPARE(CO2RangeTypeOf(0x0018), 0);
    QCOMPARE(CO2RangePpm(1), 5000);
    // Only bits 3-4 change: 0xFFFF with type 2 clears bit 3 and keeps every other bit, giving
    // 0xFFF7.
    QCOMPARE(WithCO2RangeType(0xFFFF, 2), quint16(0xFFF7));
    QCOMPARE(WithCO2RangeType(0x0000, 1), quint16(0x0008));
}

void TestCO2CalibUtils::crc()
{
    QCOMPARE(CO2Crc8("123456789"), quint8(0xF7));
    // The bytes are a leading 4 followed by the words 0, 32768, 0 and 2000, each high byte first,
    // which is the factory kind-2 block; its CRC 0xA5 is the fifth word in factoryConstants_data.
    QCOMPARE(CO2Crc8(QByteArray::fromHex("04000080000000 07D0")), quint8(0xA5));
}

void TestCO2CalibUtils::factoryConstants_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rangeType");
    QTest::addColumn<quint16>("address");
    QTest::addColumn<Words>("words");
    QTest::addColumn<Words>("date");
    // Kind 1 sits at 0x4559 split into bytes, with date words 0, 1, 1; kind 2 at 0x4505 carries
    // its CRC and has no date; kind 3 is filter 4 and offset 0 even with range type 2.
    QTest::newRow("kind 1, 2000 ppm") << 1 << 0 << quint16(0x4559) << Kind1Words(0, 32768, 0, 2000) << Words{0, 1, 1};
    QTest::newRow("kind 2, 2000 ppm") << 2 << 0 << quint16(0x4505) << Words{0, 32768, 0, 2000, 0xA5} << Words{};
    QTest::newRow("kind 3") << 3 << 2 << quint16(0x4503) << Words{4, 0} << Words{};
}

void TestCO2CalibUtils::factoryConstants()
{
    QFETCH(int, kind);
    QFETCH(int, rangeType);
    QFETCH(quint16, address);
    QFETCH(Words, words);
    QFETCH(Words, date);
    const TCO2Calibrator calibrator(kind, rangeType);
    QCOMPARE(calibrator.NewConsts.Address, address);
    QCOMPARE(calibrator.NewConsts.Words, words);
    QCOMPARE(calibrator.NewDate.Words, date);
    // Only the kind-1 calibrator carries date data.
    QCOMPARE(calibrator.NewDate.HasData(), kind == 1);
}

void TestCO2CalibUtils::customerCalibration_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("etalon");
    QTest::addColumn<Words>("words");
    // Upper anchor kept: Gain' = 1450 / 1500 = 0.96667 (G 31676), Offset' = 2000 - 2000 Gain' = 66.7.
    QTest::newRow("kind 1, 500 -> 550") << 1 << 500.0 << 550.0 << Kind1Words(67, 31676, 500, 2000);
    // Same constants as kind 1 but as whole words; the trailing 0 matches the CRC word the test
    // zeroes after checking it.
    QTest::newRow("kind 2, 500 -> 550") << 2 << 500.0 << 550.0 << Words{67, 31676, 500, 2000, 0};
    // 999 ppm still moves the lower part: Gain' = 901 / 1001 (G 29494), Offset' = 199.8;
    // 1000 ppm (half the range) the upper: Gain' = (0 - 1100) / (0 - 1000) = 1.1, Offset' = 0.
    QTest::newRow("999 keeps the upper anchor") << 2 << 999.0 << 1099.0 << Words{200, 29494, 999, 2000, 0};
    // G 36045 is 1.1 x 32768 rounded, and the current 1000 becomes the high point.
    QTest::newRow("1000 keeps the lower anchor") << 2 << 1000.0 << 1100.0 << Words{0, 36045, 0, 1000, 0};
}

void TestCO2CalibUtils::customerCalibration()
{
    QFETCH(int, kind);
    QFETCH(double, current);
    QFETCH(double, etalon);
    QFETCH(Words, words);
    TCO2Calibrator calibrator(kind, 0);
    calibrator.Calibrate(current, etalon, QDate(2026, 12, 13));
    Words got = calibrator.NewConsts.Words;
    if (kind == 2) {
        // The fifth word is the block's CRC; the test compares the four constants.
        QByteArray bytes(1, 4);
        for (int i = 0; i < 4; ++i)
            bytes.append(char(got[i] >> 8)).append(char(got[i] & 0xFF));
        QCOMPARE(got[4], quint16(CO2Crc8(bytes)));
        // Zeroed once checked so the table row can give a fixed fifth word.
        got[4] = 0;
    }
    QCOMPARE(got, words);
    if (kind == 1)
        QCOMPARE(calibrator.NewDate.Date(), QDate(2026, 12, 13));
    // GetConsts on a kind-1 or kind-2 block reports filter 0.
    const TCO2Consts c = calibrator.NewConsts.GetConsts();
    QCOMPARE(c.Filter, quint16(0));
}

void TestCO2CalibUtils::refusedConstants_data()
{
    QTest::addColumn<Words>("device");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("etalon");
    // Each row breaks one limit: a device gain of 0; etalon -3000, giving Gain' 5000 / 1500 above
    // 2; etalon 2500, giving a negative Gain'; a current equal to the device low point 1500; and a
    // device offset of 500, which drives the raw value below 0.
    QTest::newRow("gain 0") << Words{0, 0, 0, 2000} << 500.0 << 550.0;
    QTest::newRow("gain beyond 2") << Words{0, 32768, 0, 2000} << 500.0 << -3000.0;
    QTest::newRow("negative gain") << Words{0, 32768, 0, 2000} << 500.0 << 2500.0;
    QTest::newRow("current at the anchor") << Words{0, 32768, 1500, 2000} << 1500.0 << 1400.0;
    QTest::newRow("raw below 0") << Words{500, 32768, 500, 2000} << 100.0 << 120.0;
}

void TestCO2CalibUtils::refusedConstants()
{
    QFETCH(Words, device);
    QFETCH(double, current);
    QFETCH(double, etalon);
    TCO2Calibrator calibrator(2, 0);
    calibrator.DeviceConsts.Words = device;
    // Copied before Calibrate so the test can show that the refused call leaves NewConsts
    // unchanged.
    const Words before = calibrator.NewConsts.Words;
    try {
        calibrator.Calibrate(current, etalon, QDate(2026, 12, 13));
        QFAIL("constants were accepted");
    } catch (const ECO2Calib &e) {
        QCOMPARE(e.Message(), QStringLiteral("Computed value(s) out of range!"));
    }
    QCOMPARE(calibrator.NewConsts.Words, before);
}

void TestCO2CalibUtils::kind2UnsetHighPoint()
{
    // A high point of 0xFFFF stands for the range.
    TCO2Calibrator calibrator(2, 0);
    // A high point of 0xFFFF is taken as the 2000-ppm range of type 0, so the result matches the
    // row with high 2000.
    calibrator.DeviceConsts.Words = {0, 32768, 0, 0xFFFF};
    calibrator.Calibrate(500, 550, QDate(2026, 1, 1));
    // first(4) drops the CRC word.
    QCOMPARE(calibrator.NewConsts.Words.first(4), (Words{67, 31676, 500, 2000}));
}

void TestCO2CalibUtils::kind3Offset()
{
    TCO2Calibrator calibrator(3, 0);
    // The offset is etalon minus current, 580 - 612 = -32, stored as 0xFFE0 after the filter word
    // 7.
    calibrator.CalibrateOffset(612, 580, 7);
    QCOMPARE(calibrator.NewConsts.Words, (Words{7, quint16(-32)}));
    QCOMPARE(calibrator.NewConsts.GetConsts().Offset, qint16(-32));
}

void TestCO2CalibUtils::verifyComparison()
{
    // The device block of kind 2 has no CRC word: the verify compares four words.
    TCO2Calibrator calibrator(2, 0);
    QVERIFY(calibrator.NewConsts.IsEqual(&calibrator.DeviceConsts));
    calibrator.DeviceConsts.Words[3] = 1999;
    QVERIFY(!calibrator.NewConsts.IsEqual(&calibrator.DeviceConsts));
    // A constants buffer never equals a date buffer.
    QVERIFY(!calibrator.NewConsts.IsEqual(&calibrator.NewDate));
    QVERIFY(calibrator.NewDate.IsEqual(&calibrator.NewDate));
    // Kind 2 has no date, so both empty date buffers compare equal.
    QVERIFY(calibrator.NewDate.IsEqual(&calibrator.DeviceDate));
    try {
        // CheckData throws EInvalidOperation on a buffer with no words.
        calibrator.NewDate.CheckData();
        QFAIL("an empty buffer passed");
    } catch (const EInvalidOperation &e) {
        QCOMPARE(e.Message(), QStringLiteral("The buffer does not contain any data."));
    }
}

PELINOR_TEST_MAIN(TestCO2CalibUtils)
#include "test_uCO2CalibUtils.moc"
