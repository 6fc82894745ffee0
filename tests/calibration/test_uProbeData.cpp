#include "calibration/uProbeData.h"

#include <QTest>

// The 1-Wire probe records: what a save writes into them, the offset byte,
// the limits and the refusals.

namespace {

// A record read from a probe, every byte telling its own offset.
TProbeRecord ReadRecord()
{
    TProbeRecord r{};
    for (int i = 0; i < ProbeRecordBytes; ++i)
        r[i] = static_cast<quint8>(0xA0 + i);
    r[ProbeRecordAt::Flags] = 0x00;
    return r;
}

TProbeParams TwoPoints(double le, double lp, double he, double hp)
{
    TProbeParams p;
    p.Enabled = true;
    p.ValuesEntered = true;
    p.LowerEtalon = le;
    p.LowerReading = lp;
    p.HigherEtalon = he;
    p.HigherReading = hp;
    return p;
}

} // namespace

class TestProbeData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoPointLine();
    void linesNotDetermined_data();
    void linesNotDetermined();
    void offsetByte_data();
    void offsetByte();
    void disablingKeepsTheConstants();
    void frameSaveRule();
    void reasons();
};

void TestProbeData::twoPointLine()
{
    const TProbeRecord read = ReadRecord();
    const std::optional<TProbeRecord> r = BuildProbeRecord(read, ProbeType::HumidityTemperature,
                                                           TProbeQuantity::Temperature, TwoPoints(0, 0.4, 25, 25.2));
    QVERIFY(r);
    QCOMPARE(ProbeFloat(*r, ProbeRecordAt::TemperatureK), static_cast<float>(25.0 / 24.8));
    QCOMPARE(ProbeFloat(*r, ProbeRecordAt::TemperatureQ), static_cast<float>(-10.0 / 24.8));
    QCOMPARE((*r)[ProbeRecordAt::Flags], quint8(0x02));
    for (int i = 0; i < ProbeRecordBytes; ++i) {
        const bool line = i >= ProbeRecordAt::TemperatureK && i < ProbeRecordAt::TemperatureQ + 4;
        if (!line && i != ProbeRecordAt::Flags)
            QCOMPARE((*r)[i], read[i]);
    }
}

void TestProbeData::linesNotDetermined_data()
{
    QTest::addColumn<double>("le");
    QTest::addColumn<double>("lp");
    QTest::addColumn<double>("he");
    QTest::addColumn<double>("hp");
    QTest::newRow("equal readings") << 0.0 << 20.0 << 25.0 << 20.0;
    QTest::newRow("equal etalons") << 20.0 << 19.5 << 20.0 << 25.0;
}

void TestProbeData::linesNotDetermined()
{
    QFETCH(double, le);
    QFETCH(double, lp);
    QFETCH(double, he);
    QFETCH(double, hp);
    // K = 0 would make the probe report a constant: refused.
    QVERIFY(!BuildProbeRecord(ReadRecord(), ProbeType::HumidityTemperature, TProbeQuantity::Humidity,
                              TwoPoints(le, lp, he, hp)));
}

void TestProbeData::offsetByte_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<quint8>("byte");
    QTest::newRow("-0.35 on its tie") << -0.35 << quint8(0xFC);
    QTest::newRow("-0.35 in single precision") << double(-0.35F) << quint8(0xFC);
    QTest::newRow("0.35") << 0.35 << quint8(0x04);
    QTest::newRow("20 clipped to 12.71") << ClipProbeValue(TProbeQuantity::Temperature, TProbeValue::Offset, 20.0)
                                         << quint8(127);
    QTest::newRow("-12.81") << -12.81 << quint8(0x80);
}

void TestProbeData::offsetByte()
{
    QFETCH(double, offset);
    QFETCH(quint8, byte);
    TProbeParams p;
    p.Enabled = true;
    p.OnePoint = true;
    p.ValuesEntered = true;
    p.Offset = offset;
    const std::optional<TProbeRecord> r =
        BuildProbeRecord(ReadRecord(), ProbeType::Temperature, TProbeQuantity::Temperature, p);
    QVERIFY(r);
    QCOMPARE((*r)[ProbeRecordAt::Flags], byte);
    QCOMPARE((*r)[ProbeRecordAt::Enabled], quint8(1));
}

void TestProbeData::disablingKeepsTheConstants()
{
    TProbeRecord read = ReadRecord();
    read[ProbeRecordAt::Flags] = 0x03;
    TProbeParamsState state(TProbeQuantity::Temperature, true);
    state.Load(true, 0);
    state.SetOnePoint(false);
    state.SetEnabled(false);
    QVERIFY(state.SaveEnabled());
    const std::optional<TProbeRecord> r =
        BuildProbeRecord(read, ProbeType::HumidityTemperature, TProbeQuantity::Temperature, state.Params());
    QVERIFY(r);
    QCOMPARE((*r)[ProbeRecordAt::Flags], quint8(0x01));
    for (int i = ProbeRecordAt::HumidityK; i < ProbeRecordBytes; ++i)
        QCOMPARE((*r)[i], read[i]);
    // A temperature probe: byte 0 := 0, the offset stays.
    TProbeParamsState offset(TProbeQuantity::Temperature, false);
    offset.Load(true, 0.5);
    offset.SetEnabled(false);
    read[ProbeRecordAt::Enabled] = 1;
    read[ProbeRecordAt::Flags] = 5;
    const std::optional<TProbeRecord> t =
        BuildProbeRecord(read, ProbeType::Temperature, TProbeQuantity::Temperature, offset.Params());
    QCOMPARE((*t)[ProbeRecordAt::Enabled], quint8(0));
    QCOMPARE((*t)[ProbeRecordAt::Flags], quint8(5));
}

void TestProbeData::frameSaveRule()
{
    TProbeParamsState s(TProbeQuantity::Humidity, true);
    s.Load(true, 0);
    QCOMPARE(s.Value(TProbeValue::HigherEtalon), 100.0);
    QVERIFY(!s.SaveEnabled());
    s.SetValue(TProbeValue::LowerEtalon, 11.0);
    QVERIFY(!s.SaveEnabled());
    s.SetValue(TProbeValue::HigherReading, 120.0);
    QCOMPARE(s.Value(TProbeValue::HigherReading), 100.01);
    QVERIFY(s.SaveEnabled());
    s.Saved();
    QVERIFY(!s.SaveEnabled());
    s.SetOnePoint(true);
    s.SetValue(TProbeValue::Offset, -1.5);
    QVERIFY(s.SaveEnabled());
}

void TestProbeData::reasons()
{
    QCOMPARE(ProbeStatusReason(3), QStringLiteral("a probe cannot be addressed"));
    QCOMPARE(ProbeStatusReason(8), QStringLiteral("another command is being executed"));
    QCOMPARE(ProbeStatusReason(9), QStringLiteral("an unknown error"));
    QCOMPARE(ProbeFailureText(false, QStringLiteral("28 10 20 30 40 50 60 01"), ProbeStatusReason(3)),
             QStringLiteral("Reading probe parameters has failed!\r\n\r\nROM code: 28 10 20 30 40 50 60 01\r\n\r\n"
                            "Reason: a probe cannot be addressed"));
}

QTEST_GUILESS_MAIN(TestProbeData)
#include "test_uProbeData.moc"
