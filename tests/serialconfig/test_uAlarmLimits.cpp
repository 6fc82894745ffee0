/*
 * Tests the alarm limit columns of the configuration page for a Q0003 at firmware 240 that sits
 * behind an Ethernet module record. Limits are placed in the record as text items before Connect,
 * and the tests read back the numeric edits, their ranges and their visibility. Further cases
 * convert the limits when the temperature unit changes and store edited limits into a copy of the
 * record through Alarms().Store. A limit whose text is empty must stay empty until the user enters
 * a value.
 */
#include "serialconfig/uAlarmLimits.h"

#include "TransmitterFixture.h"
#include "ethernet/uXPortSens.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

// A module record of a family-1 release, its table selected.
void Describe(TXPortSens &x, std::array<quint8, 4> version)
{
    // Bytes 78 to 81 of record 4 take the four version bytes, and byte 82 is set to 1;
    // SelectItemTable runs after them so it sees them.
    for (int i = 0; i < 4; ++i)
        x.Records[4].SetByte(78 + i, version[std::size_t(i)]);
    x.Records[4].SetByte(82, 1);
    x.SelectItemTable();
}

// Temperature, humidity and dew point behind a module.
struct TNetTransmitter {
    // xport is declared before device, so it exists when device.xport points to it.
    TXPortSens xport;
    TTransmitter device{"Q0003", 240};

    // Without a network connection the alarm group stays hidden although the record is described.
    TNetTransmitter(std::array<quint8, 4> version, bool netConnected = true)
    {
        Describe(xport, version);
        device.netConnected = netConnected;
        device.xport = &xport;
    }
    const TNumEditView &Edit(int column, int field)
    {
        return device.Config().Controls().NumEdit(TAlarmLimits::EditName(column, field));
    }
};

using A = TAlarmLimits;
constexpr std::array<quint8, 4> V1_5_7{1, 5, 7, 0};
constexpr std::array<quint8, 4> V1_3_0{1, 3, 0, 0};

} // namespace

class TestAlarmLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsFollowSlotsAndRelease_data();
    void columnsFollowSlotsAndRelease();
    void unitChangeConvertsLimitsAndHysteresis();
    void editsFollowTheSaveRuleAndStoreIntoTheRecord();
    void aTextNoNumberStaysUntilTheUserEntersAValue();
};

void TestAlarmLimits::columnsFollowSlotsAndRelease_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("netConnected");
    QTest::addColumn<bool>("groupShown");
    // Each version is built with an explicit length of 4 because its zero bytes would end a plain
    // C string.
    QTest::newRow("1-5-7.00") << QByteArray("\x01\x05\x07\x00", 4) << true << true;
    QTest::newRow("1-3-0.00 texts") << QByteArray("\x01\x03\x00\x00", 4) << true << true;
    QTest::newRow("serial only") << QByteArray("\x01\x05\x07\x00", 4) << false << false;
}

void TestAlarmLimits::columnsFollowSlotsAndRelease()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, netConnected);
    QFETCH(bool, groupShown);
    std::array<quint8, 4> v{};
    for (int i = 0; i < 4; ++i)
        v[std::size_t(i)] = quint8(version[i]);
    TNetTransmitter t(v, netConnected);
    // High, low, hysteresis, delay of temperature, humidity and dew point.
    const QList<std::pair<int, QString>> items = {{183, "30.5"}, {184, "-10.0"}, {182, "2.0"}, {181, "60"},
                                                  {120, "80.0"}, {121, "20.0"},  {119, "5.0"}, {118, "30"},
                                                  {93, "15.0"},  {94, "-5.0"},   {92, "1.0"},  {91, "10"}};
    // QVERIFY2 names the item that SetItem rejected.
    for (const auto &[item, text] : items)
        QVERIFY2(t.xport.SetItem(item, text), qPrintable(QString::number(item)));
    t.device.Connect();

    // The alarm group follows the network connection; when it is hidden, no edits are checked.
    QCOMPARE(t.device.Config().Controls().Control("gbCAlarms").Visible, groupShown);
    if (!groupShown)
        return;
    QCOMPARE(t.Edit(A::Temperature, A::High).Value, 30.5);
    QCOMPARE(t.Edit(A::Temperature, A::Low).Value, -10.0);
    QCOMPARE(t.Edit(A::Temperature, A::Delay).Value, 60.0);
    QCOMPARE(t.Edit(A::Humidity, A::Hysteresis).Value, 5.0);
    QCOMPARE(t.Edit(A::Computed, A::Low).Value, -5.0);
    // The delay edit takes the record's 60 as 60.0 and allows up to 4500.
    QCOMPARE(t.Edit(A::Temperature, A::Delay).Range.Max, 4500.0);
    // Every field is visible in the three columns whose quantity the transmitter has.
    for (int f = 0; f < A::FieldCount; ++f) {
        QVERIFY(t.Edit(A::Temperature, f).Visible);
        QVERIFY(t.Edit(A::Humidity, f).Visible);
        QVERIFY(t.Edit(A::Computed, f).Visible);
        // The transmitter has neither quantity, whatever the release carries.
        QVERIFY(!t.Edit(A::Pressure, f).Visible);
        QVERIFY(!t.Edit(A::CO2, f).Visible);
    }
    // The caption of the computed column names the computed quantity, here dew point.
    QCOMPARE(t.device.Config().Controls().Label(A::CaptionName(A::Computed)).Caption, QStringLiteral("Dew point"));
}

void TestAlarmLimits::unitChangeConvertsLimitsAndHysteresis()
{
    TNetTransmitter t(V1_5_7);
    QVERIFY(t.xport.SetItem(183, "50.0"));
    QVERIFY(t.xport.SetItem(184, "0.0"));
    QVERIFY(t.xport.SetItem(182, "2.0"));
    QVERIFY(t.xport.SetItem(93, "10.0"));
    t.device.Connect();
    TConfigPageModel &page = t.device.Config();
    const TComboBoxView &unit = page.Controls().Combo("cbCTempUnit");
    QVERIFY(unit.Visible);

    // Limits convert as 50 °C × 1.8 + 32 = 122 °F and 0 °C to 32 °F; hysteresis is a difference,
    // so 2.0 is only scaled, to 3.6.
    page.cbUnitSelect("cbCTempUnit", unit.IndexOfText(QStringLiteral("°F")));
    QCOMPARE(t.Edit(A::Temperature, A::High).ShownValue(), 122.0);
    QCOMPARE(t.Edit(A::Temperature, A::Low).ShownValue(), 32.0);
    QCOMPARE(t.Edit(A::Temperature, A::Hysteresis).ShownValue(), 3.6);
    // Ranges convert too: 1080 = 600 × 1.8 for the hysteresis, and -328 °F = -200 × 1.8 + 32 for
    // the low limit.
    QCOMPARE(t.Edit(A::Temperature, A::Hysteresis).Range.Max, 1080.0);
    // The dew point column shares the temperature unit, so 10.0 °C shows as 50.0 °F.
    QCOMPARE(t.Edit(A::Computed, A::High).ShownValue(), 50.0);
    QCOMPARE(t.Edit(A::Temperature, A::Low).Range.Min, -328.0);

    // Switching back restores the stored values exactly, which is why Value is checked here rather
    // than ShownValue.
    page.cbUnitSelect("cbCTempUnit", unit.IndexOfText(QStringLiteral("°C")));
    QCOMPARE(t.Edit(A::Temperature, A::High).Value, 50.0);
    QCOMPARE(t.Edit(A::Temperature, A::Hysteresis).Value, 2.0);
    QCOMPARE(t.Edit(A::Computed, A::High).Value, 10.0);
}

void TestAlarmLimits::editsFollowTheSaveRuleAndStoreIntoTheRecord()
{
    TNetTransmitter t(V1_3_0);
    QVERIFY(t.xport.SetItem(183, "30.0"));
    QVERIFY(t.xport.SetItem(184, "-5.5"));
    t.device.Connect();
    TConfigPageModel &page = t.device.Config();
    const QString high = A::EditName(A::Temperature, A::High);
    // Enter, change and exit follow the order of a user edit; the change answers that saving is
    // now allowed.
    page.ComponentEnter(high);
    QCOMPARE(page.ComponentChange(high, 42.24).SaveEnabled, std::optional<bool>(true));
    page.ComponentExit(high);

    // Storing into a copy leaves t.xport as it was read, so later checks still see the original
    // record.
    TXPortSens written = t.xport;
    QVERIFY(page.AlarmsShown());
    QVERIFY(page.Alarms().Store(written));
    // The release keeps seven-character texts with one decimal.
    QCOMPARE(written.ItemText(183).trimmed(), QStringLiteral("42.2"));
    // The low limit was never edited and keeps its text.
    QCOMPARE(written.ItemText(184).trimmed(), QStringLiteral("-5.5"));
}

// Some releases keep a limit as an empty text: the edit starts at 0, and a
// save that does not touch it leaves the text as it was instead of writing
// "0.0" over it.
void TestAlarmLimits::aTextNoNumberStaysUntilTheUserEntersAValue()
{
    TNetTransmitter t(V1_3_0);
    QVERIFY(t.xport.SetItem(184, "-5.5"));
    t.device.Connect();
    TConfigPageModel &page = t.device.Config();
    QVERIFY(page.AlarmsShown());
    // Item 183 was never set, so its empty text shows as 0 in the edit.
    QCOMPARE(t.Edit(A::Temperature, A::High).Value, 0.0);

    TXPortSens untouched = t.xport;
    QVERIFY(page.Alarms().Store(untouched));
    QCOMPARE(untouched.ItemText(183).trimmed(), QString());
    QCOMPARE(untouched.ItemText(184).trimmed(), QStringLiteral("-5.5"));
    // Nor does a change of unit make it a value.
    const TComboBoxView &unit = page.Controls().Combo("cbCTempUnit");
    // A round trip through °F converts the empty limit as well, yet the store below must still
    // leave it empty.
    page.cbUnitSelect("cbCTempUnit", unit.IndexOfText(QStringLiteral("°F")));
    page.cbUnitSelect("cbCTempUnit", unit.IndexOfText(QStringLiteral("°C")));
    QVERIFY(page.Alarms().Store(untouched));
    QCOMPARE(untouched.ItemText(183).trimmed(), QString());

    const QString high = A::EditName(A::Temperature, A::High);
    page.ComponentEnter(high);
    page.ComponentChange(high, 20.0);
    page.ComponentExit(high);
    TXPortSens entered = t.xport;
    QVERIFY(page.Alarms().Store(entered));
    // Only a value the user entered turns the empty text into a number.
    QCOMPARE(entered.ItemText(183).trimmed(), QStringLiteral("20.0"));
}

PELINOR_TEST_MAIN(TestAlarmLimits)
#include "test_uAlarmLimits.moc"
