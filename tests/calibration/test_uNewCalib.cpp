/*
 * Tests the calibration arithmetic without a device. It covers the Pt1000 resistance curve and its
 * inverse, the humidity characteristic with its two-point and one-point constants, and the linear
 * pressure and HYT humidity constants. It also covers the packing of one-point offsets into
 * register words, the firmware gates for one-point calibration, error readings, averaging and
 * rounding to tenths. Most cases are data-driven: each _data slot adds rows, and its partner
 * fetches them and compares within a tolerance.
 */
#include "calibration/uNewCalib.h"
#include "support/TestEnvironment.h"
#include "transport/uSensorMemory.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestNewCalib : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pt1000Forward_data();
    void pt1000Forward();
    void pt1000Inverse_data();
    void pt1000Inverse();
    void humidityCharacteristic_data();
    void humidityCharacteristic();
    void humidityConstants();
    void humidityConstantsRefused_data();
    void humidityConstantsRefused();
    void humidityOnePointQ();
    void pressureConstants();
    void offsetBytes_data();
    void offsetBytes();
    void onePointGates_data();
    void onePointGates();
    void errorReadings_data();
    void errorReadings();
    void averages();
    void hytReadings();
    void hytHumidityConstants_data();
    void hytHumidityConstants();
};

void TestNewCalib::pt1000Forward_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("ohms");
    QTest::newRow("0 °C") << 0.0 << 1000.0;
    // From the -200 °C terms below, A = 3.9083e-3 and B = -5.775e-7, so at 100 °C the resistance
    // is 1000 (1 + 0.39083 - 0.005775) = 1385.055; the C term counts only below 0 °C.
    QTest::newRow("100 °C") << 100.0 << 1385.055;
    QTest::newRow("-50 °C") << -50.0 << 803.063;
    // Below 0 °C the C term counts: 1000 (1 - 0.78166 - 0.0231 - 0.0100392) at -200 °C.
    QTest::newRow("-200 °C") << -200.0 << 185.201;
}

void TestNewCalib::pt1000Forward()
{
    QFETCH(double, t);
    QFETCH(double, ohms);
    // The tolerance is a thousandth of an ohm, and the failure message prints the computed value.
    QVERIFY2(std::fabs(Pt1000Resistance(t) - ohms) < 0.001, qPrintable(QString::number(Pt1000Resistance(t), 'f', 4)));
}

void TestNewCalib::pt1000Inverse_data()
{
    QTest::addColumn<double>("ohms");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("tolerance");
    // The forward rows run backwards: the same pairs must come back.
    QTest::newRow("1385.055 ohms") << 1385.055 << 100.0 << 0.001;
    QTest::newRow("1000 ohms") << 1000.0 << 0.0 << 0.001;
    // The fit below 0 °C is good to a few hundredths.
    QTest::newRow("803.063 ohms") << 803.063 << -50.0 << 0.02;
    // A zero tolerance makes these rows demand the Pt1000Invalid value exactly.
    QTest::newRow("10 ohms") << 10.0 << Pt1000Invalid << 0.0;
    QTest::newRow("beyond 650 °C") << 3500.0 << Pt1000Invalid << 0.0;
    QTest::newRow("no root") << 8000.0 << Pt1000Invalid << 0.0;
}

void TestNewCalib::pt1000Inverse()
{
    QFETCH(double, ohms);
    QFETCH(double, t);
    QFETCH(double, tolerance);
    const double got = Pt1000Temperature(ohms);
    // The <= lets a zero tolerance pass on an exact match.
    QVERIFY2(std::fabs(got - t) <= tolerance, qPrintable(QString::number(got, 'f', 5)));
}

void TestNewCalib::humidityCharacteristic_data()
{
    QTest::addColumn<double>("rh");
    QTest::addColumn<double>("f");
    QTest::newRow("0 %") << 0.0 << 119.526;
    QTest::newRow("50 %") << 50.0 << 130.236;
    QTest::newRow("100 %") << 100.0 << 140.310;
}

void TestNewCalib::humidityCharacteristic()
{
    QFETCH(double, rh);
    QFETCH(double, f);
    // F at 25 °C must match to a thousandth.
    QVERIFY(std::fabs(HumidityCharacteristic(rh, 25) - f) < 0.001);
}

void TestNewCalib::humidityConstants()
{
    // F(20, 25) = 124.262053, F(80, 30) = 135.904152; K = (F2 - F1) / (1/20000 - 1/30000).
    const auto c = HumidityConstants(30000, 20000, 20, 80, 25, 30);
    QVERIFY(c.has_value());
    QVERIFY(std::fabs(c->K - 698525.98863) < 0.01);
    QVERIFY(std::fabs(c->Q - 100.977853) < 1e-5);
    // Both points lie on the line.
    QVERIFY(std::fabs(c->K / 30000 + c->Q - HumidityCharacteristic(20, 25)) < 1e-9);
}

void TestNewCalib::humidityConstantsRefused_data()
{
    QTest::addColumn<double>("n1");
    QTest::addColumn<double>("n2");
    QTest::addColumn<double>("rh2");
    // Equal counts make 1/N1 - 1/N2 zero, and a zero count has no reciprocal.
    QTest::newRow("N1 = N2") << 25000.0 << 25000.0 << 80.0;
    QTest::newRow("N1 = 0") << 0.0 << 25000.0 << 80.0;
    QTest::newRow("N2 = 0") << 25000.0 << 0.0 << 80.0;
    // Humidity 20 at 25 °C for both points gives F1 = F2, so K would be 0; that case is refused as
    // well.
    QTest::newRow("F1 = F2") << 30000.0 << 20000.0 << 20.0;
    // 1/N1 and 1/N2 nearly coincide: K leaves the range of a float.
    QTest::newRow("beyond a float") << 1e40 << 2e40 << 80.0;
}

void TestNewCalib::humidityConstantsRefused()
{
    QFETCH(double, n1);
    QFETCH(double, n2);
    QFETCH(double, rh2);
    // Both points are at 25 °C with rh1 = 20; only the fetched values change from row to row.
    QVERIFY(!HumidityConstants(n1, n2, 20, rh2, 25, 25).has_value());
}

void TestNewCalib::humidityOnePointQ()
{
    // The element read 48 % where the etalon says 50 % at 25 °C: Q moves by F(50) - F(48).
    const float q = HumidityOnePointQ(50, 48, 25, 100.0F);
    const double expected = 100.0 + HumidityCharacteristic(50, 25) - HumidityCharacteristic(48, 25);
    QVERIFY(std::fabs(q - expected) < 1e-4);
    // An etalon equal to the reading returns Q exactly as given.
    QCOMPARE(HumidityOnePointQ(50, 50, 25, 100.0F), 100.0F);
}

void TestNewCalib::pressureConstants()
{
    // Measured 990 and 1010 where the etalon reads 1000 and 1022: N = 1.1 P - 89.
    const auto c = PressureConstants(990, 1010, 1000, 1022);
    QVERIFY(c.has_value());
    QVERIFY(std::fabs(c->K - 1.1) < 1e-12);
    QVERIFY(std::fabs(c->Q + 89) < 1e-9);
    // Equal measured values leave no slope and are refused.
    QVERIFY(!PressureConstants(1000, 1000, 990, 1010).has_value());
}

void TestNewCalib::offsetBytes_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<quint16>("before");
    QTest::addColumn<quint16>("temperatureWord");
    QTest::addColumn<quint16>("humidityWord");
    // An offset is kept as signed tenths in one byte: temperature in the low byte and humidity in
    // the high byte, with the other byte kept. For example, -0.5 is -5, or 0xFB, so 0x1234 becomes
    // 0x12FB and 0xFB34.
    QTest::newRow("-0.5") << -0.5 << quint16(0x1234) << quint16(0x12FB) << quint16(0xFB34);
    QTest::newRow("+1.2") << 1.2 << quint16(0xAB00) << quint16(0xAB0C) << quint16(0x0C00);
    // These are the ends of the range: -12.8 is -128 (0x80), and +12.7 is 127 (0x7F).
    QTest::newRow("-12.8") << -12.8 << quint16(0) << quint16(0x0080) << quint16(0x8000);
    QTest::newRow("+12.7") << 12.7 << quint16(0x00FF) << quint16(0x007F) << quint16(0x7FFF);
    QTest::newRow("0 revokes") << 0.0 << quint16(0x05FB) << quint16(0x0500) << quint16(0x00FB);
    // -20 is clamped to OnePointOffsetMin and gives the same 0x80 as -12.8.
    QTest::newRow("beyond is held") << -20.0 << quint16(0) << quint16(0x0080) << quint16(0x8000);
}

void TestNewCalib::offsetBytes()
{
    QFETCH(double, offset);
    QFETCH(quint16, before);
    QFETCH(quint16, temperatureWord);
    QFETCH(quint16, humidityWord);
    QCOMPARE(WithTemperatureOffset(before, offset), temperatureWord);
    QCOMPARE(WithHumidityOffset(before, offset), humidityWord);
    // Decoding returns the input clamped to the range, so the clamped row reads back as the
    // minimum.
    const double held = qBound(OnePointOffsetMin, offset, OnePointOffsetMax);
    QVERIFY(std::fabs(TemperatureOffsetOf(temperatureWord) - held) < 1e-9);
    QVERIFY(std::fabs(HumidityOffsetOf(humidityWord) - held) < 1e-9);
}

void TestNewCalib::onePointGates_data()
{
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<int>("humidity");
    const int no = int(THumidityOnePoint::Unsupported);
    const int off = int(THumidityOnePoint::Offset);
    const int etalon = int(THumidityOnePoint::Etalon);
    // The rows sit on both sides of each firmware boundary. With a keypad, 403 supports nothing,
    // 404 to 412 and 425 use offsets, and 413 to 424 use etalons. Without a keypad, 271 to 289 use
    // offsets with a temperature point, while 270 and 290 use etalons without one.
    QTest::newRow("keypad 403") << true << 403 << false << no;
    QTest::newRow("keypad 404") << true << 404 << true << off;
    QTest::newRow("keypad 412") << true << 412 << true << off;
    QTest::newRow("keypad 413") << true << 413 << true << etalon;
    QTest::newRow("keypad 424") << true << 424 << true << etalon;
    QTest::newRow("keypad 425") << true << 425 << true << off;
    QTest::newRow("older 270") << false << 270 << false << etalon;
    QTest::newRow("older 271") << false << 271 << true << off;
    QTest::newRow("older 289") << false << 289 << true << off;
    QTest::newRow("older 290") << false << 290 << false << etalon;
}

void TestNewCalib::onePointGates()
{
    QFETCH(bool, keypad);
    QFETCH(int, firmware);
    QFETCH(bool, temperature);
    QFETCH(int, humidity);
    const TCalibDevice device{true, keypad, firmware};
    QCOMPARE(TemperatureOnePointSupported(device), temperature);
    QCOMPARE(int(HumidityOnePointMode(device)), humidity);
    // In these rows the humidity marker register depends only on the keypad flag.
    QCOMPARE(HumidityMarkerRegister(device),
             keypad ? CalibRegister::HumidityMarkerKeypad : CalibRegister::OnePointOffsets);
}

void TestNewCalib::errorReadings_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("error");
    const int t = int(TSampleQuantity::Temperature);
    const int rh = int(TSampleQuantity::Humidity);
    const int p = int(TSampleQuantity::Pressure);
    // The device's error marker counts as an error for any quantity; other values are errors only
    // outside their quantity's range.
    QTest::newRow("marker temperature") << t << DeviceFloatErrorValue << true;
    QTest::newRow("marker pressure") << p << DeviceFloatErrorValue << true;
    QTest::newRow("temperature above range") << t << 1200.0 << true;
    QTest::newRow("temperature below range") << t << -1000.0 << true;
    QTest::newRow("temperature") << t << -40.5 << false;
    QTest::newRow("humidity above range") << rh << 1000.0 << true;
    QTest::newRow("humidity") << rh << 55.0 << false;
    QTest::newRow("pressure below range") << p << -1000.0 << true;
    QTest::newRow("pressure") << p << 1013.2 << false;
    // NaN is also reported as an error.
    QTest::newRow("not a number") << t << std::numeric_limits<double>::quiet_NaN() << true;
}

void TestNewCalib::errorReadings()
{
    QFETCH(int, quantity);
    QFETCH(double, value);
    QFETCH(bool, error);
    QCOMPARE(IsErrorReading(TSampleQuantity(quantity), value), error);
}

void TestNewCalib::averages()
{
    // 7 / 4 truncates; the float sum is single precision.
    QCOMPARE(AverageWords({1, 2, 2, 2}), quint16(1));
    // The sum 262139 does not fit in 16 bits; 262139 / 4 = 65534.75 truncates to 65534, so the sum
    // has to be kept wider.
    QCOMPARE(AverageWords({65535, 65535, 65535, 65534}), quint16(65534));
    // The expected value is built from float literals and compared exactly.
    QCOMPARE(AverageFloats({0.1, 0.2, 0.3, 0.4}), (0.1F + 0.2F + 0.3F + 0.4F) / 4.0F);
}

void TestNewCalib::hytReadings()
{
    // The probe's 44.96 %RH is kept as 450 tenths.
    QCOMPARE(HumidityTenths(44.96F), quint16(450));
    // 43.04 is kept as 430: 43.0 - 33 = 10 is refused, as 43.0 is.
    QVERIFY(HYTReadingRefused(HumidityTenths(43.04) / 10.0, 33.0));
    QVERIFY(HYTReadingRefused(43.0, 33.0));
    QVERIFY(!HYTReadingRefused(42.9, 33.0));
}

void TestNewCalib::hytHumidityConstants_data()
{
    QTest::addColumn<double>("e1");
    QTest::addColumn<double>("c1");
    QTest::addColumn<double>("e2");
    QTest::addColumn<double>("c2");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("q");
    // The etalon/reading pairs are (11, 12) and (75, 74): K = 64 / 62 = 1.032258, and Q = 11 -
    // 1.032258 * 12 = -1.387097.
    QTest::newRow("11/12 and 75/74") << 11.0 << 12.0 << 75.0 << 74.0 << true << 1.032258 << -1.387097;
    // Two identical points are accepted as the identity, K = 1 and Q = 0.
    QTest::newRow("equal readings, equal etalons") << 50.0 << 48.0 << 50.0 << 48.0 << true << 1.0 << 0.0;
    // The same reading, 48, for two different etalons has no finite slope.
    QTest::newRow("equal readings, other etalons") << 50.0 << 48.0 << 52.0 << 48.0 << false << 0.0 << 0.0;
}

void TestNewCalib::hytHumidityConstants()
{
    QFETCH(double, e1);
    QFETCH(double, c1);
    QFETCH(double, e2);
    QFETCH(double, c2);
    QFETCH(bool, accepted);
    const std::optional<TLinearConstants> c = HYTHumidityConstants(e1, c1, e2, c2);
    QCOMPARE(c.has_value(), accepted);
    // Refused rows stop here, so their k and q are never compared.
    if (!c)
        return;
    QFETCH(double, k);
    QFETCH(double, q);
    QVERIFY2(std::fabs(c->K - k) < 1e-6, qPrintable(QString::number(c->K, 'g', 10)));
    QVERIFY2(std::fabs(c->Q - q) < 1e-6, qPrintable(QString::number(c->Q, 'g', 10)));
}

PELINOR_TEST_MAIN(TestNewCalib)
#include "test_uNewCalib.moc"
