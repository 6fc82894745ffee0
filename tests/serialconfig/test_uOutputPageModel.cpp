/*
 * Exercises the Output page model without widgets: which channel groups, limit edits and labels
 * show for each device type, which quantities each channel combo offers, the ranges and units of
 * the limit edits, and how stored limits convert between units. A TTransmitter fixture is seeded
 * through its images before Connect. The tests then drive the model with the calls the page would
 * make (combo selections, Enter, Change and Exit on a limit edit, unit choices on the Config
 * model) and read the views back from its control registry. Questions the model asks go to
 * TScriptedMessages, which records them and returns the answers queued on it.
 */
#include "serialconfig/uOutputPageModel.h"

#include "TransmitterFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

// Address of the unit word the fixture seeds; with FahrenheitBit set, temperatures load as °F, as
// the rows of storedLimitUnits show.
constexpr quint16 UnitWordAddress = 0x203F;
constexpr quint16 FahrenheitBit = 0x0001;
// Marks a row that queues no answer; every such row expects no question.
constexpr int NoAnswer = -1;

QStringList ItemTexts(const TComboBoxView &combo)
{
    QStringList texts;
    for (const TComboItem &item : combo.Items)
        texts.append(item.Text);
    return texts;
}

// Reads the view, not a widget: Value is the model's exact value, which may carry more digits than
// ShownValue, e.g. 70.34 behind a shown 70.3.
const TNumEditView &Edit(TTransmitter &device, const char *name)
{
    return device.Output().Controls().NumEdit(QLatin1String(name));
}

// The user picks the item with this text from a channel's quantity combo.
void SelectQuantity(TTransmitter &device, int channel, const QString &text)
{
    // The item is looked up by text because the item list differs by device type and by setup
    // permission.
    const TComboBoxView &combo = device.Output().Controls().Combo(QStringLiteral("cbMeasQuan%1").arg(channel));
    const int index = combo.IndexOfText(text);
    // A failed check here returns from this helper only; QTest still marks the test as failed.
    QVERIFY2(index >= 0, qPrintable(text));
    device.Output().cbMeasQuanSelect(channel, index);
}

// The user types a value into a limit edit and leaves it for another control.
TPageResponse TypeLimit(TTransmitter &device, const QString &name, double value,
                        TFocusTarget focus = TFocusTarget::Other)
{
    // The calls come in the order a widget gives them: Enter on focus in, Change for the typed
    // value, Exit on focus out with the kind of control that takes the focus; the returned
    // response carries the focus request, StartSave and the save-enable state.
    TOutputPageModel &output = device.Output();
    output.pbssOutputEnter(name);
    output.pbssOutputChange(name, value);
    return output.pbssOutputExit(name, focus);
}

void SelectUnit(TTransmitter &device, const char *comboName, int index)
{
    // Units belong to the Config page model; choosing one re-lays out the Output page's limits,
    // which is what these tests observe.
    device.Config().cbUnitSelect(QLatin1String(comboName), index);
}

} // namespace

class TestOutputPageModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void channelLayout_data();
    void channelLayout();
    void quantityItems_data();
    void quantityItems();
    void storedChannelQuantity_data();
    void storedChannelQuantity();
    void limitRanges_data();
    void limitRanges();
    void storedLimitUnits_data();
    void storedLimitUnits();
    void unitSwitchRoundTrip();
    void tooSmallQuestion_data();
    void tooSmallQuestion();
    void twinFollowsTheEdit();
    void leavingUnchangedKeepsTheExactValue();
    void focusAfterLeaving_data();
    void focusAfterLeaving();
};

void TestOutputPageModel::channelLayout_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("tabShown");
    QTest::addColumn<bool>("channel1Shown");
    QTest::addColumn<bool>("channel2Shown");
    QTest::addColumn<bool>("warningShown");
    QTest::addColumn<bool>("fixedUpperEnd"); // lOut instead of pbssOut
    QTest::addColumn<QString>("outputUnit");
    // Q0001 has one channel, so gbChannel2 and the lBeware warning stay hidden while the tab
    // shows.
    QTest::newRow("Q0001 current output") << "Q0001" << true << true << false << false << true << "mA";
    QTest::newRow("Q0003 two current outputs") << "Q0003" << true << true << true << true << true << "mA";
    QTest::newRow("Q0007 voltage outputs") << "Q0007" << true << true << true << false << false << "V";
    QTest::newRow("Q0073 CO2 current outputs") << "Q0073" << true << true << true << true << true << "mA";
    QTest::newRow("Q00089 fixed configuration") << "Q00089" << true << true << false << false << true << "mA";
    // Types without an output tab skip the layout checks below.
    QTest::newRow("Q0029 RS232") << "Q0029" << false << false << false << false << true << "mA";
    QTest::newRow("Q0113 keypad service cable") << "Q0113" << false << false << false << false << true << "mA";
}

void TestOutputPageModel::channelLayout()
{
    QFETCH(QString, type);
    QFETCH(bool, tabShown);
    QFETCH(bool, channel1Shown);
    QFETCH(bool, channel2Shown);
    QFETCH(bool, warningShown);
    QFETCH(bool, fixedUpperEnd);
    QFETCH(QString, outputUnit);
    TTransmitter device(qPrintable(type), 240);
    device.Connect();
    const TControlRegistry &c = device.Output().Controls();

    QCOMPARE(c.Control(QStringLiteral("tabOutput")).Visible, tabShown);
    QCOMPARE(c.Control(QStringLiteral("gbChannel1")).Visible, channel1Shown);
    QCOMPARE(c.Control(QStringLiteral("gbChannel2")).Visible, channel2Shown);
    // ChannelShown(2) is true only when both the tab and channel 2's group show.
    QCOMPARE(device.Output().ChannelShown(2), tabShown && channel2Shown);
    QCOMPARE(c.Label(QStringLiteral("lBeware")).Visible, warningShown);
    // The remaining views belong to a hidden tab and are not checked.
    if (!tabShown)
        return;
    QVERIFY(c.Combo(QStringLiteral("cbMeasQuan1")).Visible);
    QCOMPARE(c.Label(QStringLiteral("lOutMin1")).Caption, QString::number(device.type.GetOutputMin()));
    // The caption always holds the output maximum, but only a fixed upper end shows it as a label;
    // otherwise the editable pbssOut1 spin takes its place.
    QCOMPARE(c.Label(QStringLiteral("lOut1")).Visible, fixedUpperEnd);
    QCOMPARE(c.Label(QStringLiteral("lOut1")).Caption, QString::number(device.type.GetOutputMax()));
    QCOMPARE(c.Label(QStringLiteral("lOutUnitLo1")).Caption, outputUnit);
    QCOMPARE(c.Label(QStringLiteral("lOutUnitHi1")).Caption, outputUnit);
    const TNumEditView &upperV = c.NumEdit(QStringLiteral("pbssOut1"));
    QCOMPARE(upperV.Visible, !fixedUpperEnd);
    // The editable upper end runs from 1 to the type's output maximum, in steps of 0.1 with one
    // decimal.
    QCOMPARE(upperV.Range.Min, 1.0);
    QCOMPARE(upperV.Range.Max, double(device.type.GetOutputMax()));
    QCOMPARE(upperV.Decimals, 1);
    QCOMPARE(upperV.Increment, 0.1);
    if (!fixedUpperEnd)
        QCOMPARE(upperV.Value, 10.0); // float 0x200B as read
}

void TestOutputPageModel::quantityItems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("setupAllowed");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("channel2");
    const QString t = QStringLiteral("Temperature");
    const QString rh = QStringLiteral("Relative humidity");
    const QString dp = QStringLiteral("Dew point");
    // Each row lists the items both channel combos offer and the item channel 2 starts with;
    // channel 1 starts at Temperature in every row.
    QTest::newRow("Q0001") << "Q0001" << 240 << true << QStringList{t} << t;
    QTest::newRow("Q0003") << "Q0003" << 240 << true << QStringList{t, rh, dp} << rh;
    QTest::newRow("Q0003 at 209") << "Q0003" << 209 << true << QStringList{t, rh, dp} << rh;
    // Without setup the computed quantity is not offered.
    QTest::newRow("Q0003 without setup") << "Q0003" << 240 << false << QStringList{t, rh} << rh;
    // CO2 and pressure types offer their own quantity in place of humidity and dew point.
    QTest::newRow("Q0073") << "Q0073" << 240 << true << QStringList{t, "CO2 concentration"} << "CO2 concentration";
    QTest::newRow("Q0015 pressure") << "Q0015" << 240 << true << QStringList{t, "Atmospheric pressure"}
                                    << "Atmospheric pressure";
    QTest::newRow("Q00089 fixed configuration") << "Q00089" << 240 << true << QStringList{t, rh} << rh;
}

void TestOutputPageModel::quantityItems()
{
    QFETCH(QString, type);
    QFETCH(int, firmware);
    QFETCH(bool, setupAllowed);
    QFETCH(QStringList, items);
    QFETCH(QString, channel2);
    TTransmitter device(qPrintable(type), firmware);
    device.setupAllowed = setupAllowed;
    device.Connect();
    const TControlRegistry &c = device.Output().Controls();

    for (int n = 1; n <= 2; ++n)
        QCOMPARE(ItemTexts(c.Combo(QStringLiteral("cbMeasQuan%1").arg(n))), items);
    QCOMPARE(c.Combo(QStringLiteral("cbMeasQuan1")).SelectedText(), QStringLiteral("Temperature"));
    QCOMPARE(c.Combo(QStringLiteral("cbMeasQuan2")).SelectedText(), channel2);
}

void TestOutputPageModel::storedChannelQuantity_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("setupAllowed");
    QTest::addColumn<quint16>("channelWord");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("shownPair");
    // Code 15 means CO2 on a CO2 type and pressure on a pressure type; the quantity column holds
    // the int value of SelectedChannelQuantity.
    QTest::newRow("15 on a CO2 device") << "Q0073" << true << quint16(15) << "CO2 concentration" << 9 << "CO2";
    QTest::newRow("15 on a pressure device")
        << "Q0015" << true << quint16(15) << "Atmospheric pressure" << 8 << "AtmPre";
    QTest::newRow("13 offered") << "Q0003" << true << quint16(13) << "Dew point" << 10 << "CompQuan";
    // A code the type cannot offer, like an unknown one, selects no item, reads as quantity 0 and
    // falls back to showing the CompQuan pair.
    QTest::newRow("13 without humidity") << "Q0001" << true << quint16(13) << "" << 0 << "CompQuan";
    QTest::newRow("13 without setup") << "Q0003" << false << quint16(13) << "" << 0 << "CompQuan";
    QTest::newRow("11") << "Q0003" << true << quint16(11) << "Relative humidity" << 7 << "RelHum";
    QTest::newRow("11 without humidity") << "Q0001" << true << quint16(11) << "" << 0 << "CompQuan";
    QTest::newRow("9") << "Q0003" << true << quint16(9) << "Temperature" << 6 << "Temper";
    QTest::newRow("unknown code") << "Q0003" << true << quint16(7) << "" << 0 << "CompQuan";
}

void TestOutputPageModel::storedChannelQuantity()
{
    QFETCH(QString, type);
    QFETCH(bool, setupAllowed);
    QFETCH(quint16, channelWord);
    QFETCH(QString, selected);
    QFETCH(int, quantity);
    QFETCH(QString, shownPair);
    TTransmitter device(qPrintable(type), 240);
    device.setupAllowed = setupAllowed;
    // The fixture writes channel 1's quantity code here before Connect reads it.
    device.images.Word(0x1039, channelWord);
    device.Connect();
    const TControlRegistry &c = device.Output().Controls();

    QCOMPARE(c.Combo(QStringLiteral("cbMeasQuan1")).SelectedText(), selected);
    QCOMPARE(int(device.Output().SelectedChannelQuantity(1)), quantity);
    // Only the pair of the channel's quantity shows, on this channel only.
    for (const char *pair : {"Temper", "RelHum", "AtmPre", "CO2", "CompQuan"}) {
        // Every other pair on channel 1 must stay hidden, so a wrong pair that shows fails as
        // surely as a hidden right one.
        const bool shown = shownPair == QLatin1String(pair);
        QCOMPARE(c.NumEdit(QStringLiteral("pbne%1Lo1").arg(QLatin1String(pair))).Visible, shown);
        QCOMPARE(c.NumEdit(QStringLiteral("pbne%1Hi1").arg(QLatin1String(pair))).Visible, shown);
    }
}

void TestOutputPageModel::limitRanges_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("unitCombo");
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<int>("computedIndex"); // of cbCCompQuan, -1 to keep
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("unit");
    // °F rows are the °C ranges times 1.8 plus 32: -200 gives -328 and 600 gives 1112.
    QTest::newRow("temperature °C") << "Q0003"
                                    << "" << 0 << -1 << "Temperature"
                                    << "Temper" << -200.0 << 600.0 << 1 << "°C";
    QTest::newRow("temperature °F") << "Q0003"
                                    << "cbCTempUnit" << 1 << -1 << "Temperature"
                                    << "Temper" << -328.0 << 1112.0 << 1 << "°F";
    QTest::newRow("humidity") << "Q0003"
                              << "" << 0 << -1 << "Relative humidity"
                              << "RelHum" << 0.0 << 100.0 << 1 << "%";
    QTest::newRow("dew point °C") << "Q0003"
                                  << "" << 0 << -1 << "Dew point"
                                  << "CompQuan" << -200.0 << 200.0 << 1 << "°C";
    // Dew point tops out at 200 °C, so at 392 °F.
    QTest::newRow("dew point °F") << "Q0003"
                                  << "cbCTempUnit" << 1 << -1 << "Dew point"
                                  << "CompQuan" << -328.0 << 392.0 << 1 << "°F";
    // Indexes 1 and 4 switch cbCCompQuan to absolute humidity and specific enthalpy before channel
    // 2 picks the computed quantity.
    QTest::newRow("absolute humidity") << "Q0003"
                                       << "" << 0 << 1 << "Absolute humidity"
                                       << "CompQuan" << 0.0 << 400.0 << 1 << "g/m³";
    QTest::newRow("specific enthalpy") << "Q0003"
                                       << "" << 0 << 4 << "Specific enthalpy"
                                       << "CompQuan" << 0.0 << 995.0 << 1 << "kJ/kg";
    QTest::newRow("CO2") << "Q0073"
                         << "" << 0 << -1 << "CO2 concentration"
                         << "CO2" << 0.0 << 10000.0 << 0 << "ppm";
    QTest::newRow("pressure hPa") << "Q0015"
                                  << "" << 0 << -1 << "Atmospheric pressure"
                                  << "AtmPre" << 600.0 << 1998.0 << 1 << "hPa";
    // PSI and kPa come from the 600 to 1998 hPa range: kPa divides by 10, giving 60 to 199.8, and
    // PSI multiplies by about 0.0145, giving 8.702262 at the low end; the larger the unit, the
    // more decimals.
    QTest::newRow("pressure PSI") << "Q0015"
                                  << "cbCPressUnit" << 1 << -1 << "Atmospheric pressure"
                                  << "AtmPre" << 8.702262 << 28.97853246 << 3 << "PSI";
    QTest::newRow("pressure kPa") << "Q0015"
                                  << "cbCPressUnit" << 7 << -1 << "Atmospheric pressure"
                                  << "AtmPre" << 60.0 << 199.8 << 2 << "kPa";
}

void TestOutputPageModel::limitRanges()
{
    QFETCH(QString, type);
    QFETCH(QString, unitCombo);
    QFETCH(int, unitIndex);
    QFETCH(int, computedIndex);
    QFETCH(QString, quantity);
    QFETCH(QString, pair);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, decimals);
    QFETCH(QString, unit);
    TTransmitter device(qPrintable(type), 240);
    device.Connect();
    // An empty unitCombo keeps the type's default unit.
    if (!unitCombo.isEmpty())
        device.Config().cbUnitSelect(unitCombo, unitIndex);
    if (computedIndex >= 0)
        device.Config().cbCCompQuanSelect(computedIndex);
    SelectQuantity(device, 2, quantity);

    const TControlRegistry &c = device.Output().Controls();
    for (const char *end : {"Lo", "Hi"}) {
        // The first arg fills %1 and %2 with the pair and the end, the second fills %3 with the
        // channel, e.g. pbneTemperLo2.
        const TNumEditView &edit = c.NumEdit(QStringLiteral("pbne%1%2%3").arg(pair, QLatin1String(end)).arg(2));
        QVERIFY(edit.Visible);
        QCOMPARE(edit.Range.Min, min);
        QCOMPARE(edit.Range.Max, max);
        QCOMPARE(edit.Decimals, decimals);
    }
    QCOMPARE(c.Label(QStringLiteral("lQuanUnitLo2")).Caption, unit);
    QCOMPARE(c.Label(QStringLiteral("lQuanUnitHi2")).Caption, unit);
}

void TestOutputPageModel::storedLimitUnits_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<quint16>("unitWord");
    QTest::addColumn<quint16>("lowerEnd");
    QTest::addColumn<double>("storedLo");
    QTest::addColumn<double>("storedHi");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<double>("shownLo");
    QTest::addColumn<double>("shownHi");
    // Older analog firmware keeps °F limits in °F, newer in °C.
    QTest::newRow("°F at 237") << "Q0001" << 237 << quint16(0x0001) << quint16(0x1001) << 32.0 << 122.0 << "Temper"
                               << 32.0 << 122.0;
    // At 238 the stored 0 and 50 are °C and show as 32 and 122 °F.
    QTest::newRow("°F at 238") << "Q0001" << 238 << quint16(0x0001) << quint16(0x1001) << 0.0 << 50.0 << "Temper"
                               << 32.0 << 122.0;
    QTest::newRow("°C at 237") << "Q0001" << 237 << quint16(0x0000) << quint16(0x1001) << 0.0 << 50.0 << "Temper" << 0.0
                               << 50.0;
    // The keypad type converts at 237 as well.
    QTest::newRow("keypad °F at 237") << "Q0113" << 237 << quint16(0x0001) << quint16(0x1001) << 0.0 << 50.0 << "Temper"
                                      << 32.0 << 122.0;
    // It converts between hPa, mBar and kPa but keeps the others as shown.
    QTest::newRow("PSI at 237") << "Q0015" << 237 << quint16(0x0004) << quint16(0x202F) << 14.5 << 16.0 << "AtmPre"
                                << 14.5 << 16.0;
    // At 237, 800 and 1100 hPa show as 80 and 110 kPa, while the PSI row shows its stored numbers
    // unchanged.
    QTest::newRow("kPa at 237") << "Q0015" << 237 << quint16(0x001C) << quint16(0x202F) << 800.0 << 1100.0 << "AtmPre"
                                << 80.0 << 110.0;
    // From 240 the PSI limits convert too: 1000 and 1100 hPa show as 14.50377 and 15.954147 PSI.
    QTest::newRow("PSI at 240") << "Q0015" << 240 << quint16(0x0004) << quint16(0x202F) << 1000.0 << 1100.0 << "AtmPre"
                                << 14.50377 << 15.954147;
    // The computed quantity's -20 and 50 °C show as -4 and 122 °F.
    QTest::newRow("dew point °F at 240") << "Q0003" << 240 << quint16(0x0001) << quint16(0x1011) << -20.0 << 50.0
                                         << "CompQuan" << -4.0 << 122.0;
}

void TestOutputPageModel::storedLimitUnits()
{
    QFETCH(QString, type);
    QFETCH(int, firmware);
    QFETCH(quint16, unitWord);
    QFETCH(quint16, lowerEnd);
    QFETCH(double, storedLo);
    QFETCH(double, storedHi);
    QFETCH(QString, pair);
    QFETCH(double, shownLo);
    QFETCH(double, shownHi);
    TTransmitter device(qPrintable(type), firmware);
    // Seeds the unit word and one stored limit pair before Connect; both channels must show the
    // same pair.
    device.images.Word(UnitWordAddress, unitWord).OutputRange(lowerEnd, storedLo, storedHi);
    device.Connect();

    const TControlRegistry &c = device.Output().Controls();
    for (int n = 1; n <= 2; ++n) {
        // Compared as floats, since converted values carry digits beyond those the rows list.
        QCOMPARE(float(c.NumEdit(QStringLiteral("pbne%1Lo%2").arg(pair).arg(n)).Value), float(shownLo));
        QCOMPARE(float(c.NumEdit(QStringLiteral("pbne%1Hi%2").arg(pair).arg(n)).Value), float(shownHi));
    }
}

void TestOutputPageModel::unitSwitchRoundTrip()
{
    TTransmitter device("Q0003", 240);
    device.Connect();
    // With channel 2 on dew point the CompQuan pair shows, so the unit switch must convert it as
    // well as both temperature pairs.
    SelectQuantity(device, 2, QStringLiteral("Dew point"));

    // 0 and 50 °C become 32 and 122 °F, and dew point's -20 becomes -4.
    SelectUnit(device, "cbCTempUnit", 1);
    for (const char *lo : {"pbneTemperLo1", "pbneTemperLo2"})
        QCOMPARE(Edit(device, lo).Value, 32.0);
    for (const char *hi : {"pbneTemperHi1", "pbneTemperHi2"})
        QCOMPARE(Edit(device, hi).Value, 122.0);
    QCOMPARE(Edit(device, "pbneCompQuanLo2").Value, -4.0);
    QCOMPARE(device.Output().Controls().Label(QStringLiteral("lQuanUnitLo1")).Caption, QStringLiteral("°F"));

    // Back to °C the exact values return, not values rounded to one decimal
    // on the way.
    SelectUnit(device, "cbCTempUnit", 0);
    for (const char *lo : {"pbneTemperLo1", "pbneTemperLo2"})
        QVERIFY(Edit(device, lo).Value == 0.0);
    for (const char *hi : {"pbneTemperHi1", "pbneTemperHi2", "pbneCompQuanHi1", "pbneCompQuanHi2"})
        QVERIFY(Edit(device, hi).Value == 50.0);
    QVERIFY(Edit(device, "pbneCompQuanLo1").Value == -20.0);
}

void TestOutputPageModel::tooSmallQuestion_data()
{
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<double>("kept");
    // The factory lower limit is 0; with the upper at 50, a typed 25 leaves a gap of 25 and raises
    // the question, and No restores 0.
    QTest::newRow("25 answered No") << 50.0 << 25.0 << int(mrNo) << true << 0.0;
    QTest::newRow("25 answered Yes") << 50.0 << 25.0 << int(mrYes) << true << 25.0;
    QTest::newRow("-30 far enough") << 50.0 << -30.0 << NoAnswer << false << -30.0;
    // A gap of 30 raises no question.
    QTest::newRow("20 just far enough") << 50.0 << 20.0 << NoAnswer << false << 20.0;
    // 700 lies above the 600 maximum and is refused without a question, restoring 0.
    QTest::newRow("out of range") << 50.0 << 700.0 << NoAnswer << false << 0.0;
    // Out of range and too close: the range decides, so Yes cannot keep it.
    QTest::newRow("out of range near the partner") << 590.0 << 610.0 << int(mrYes) << false << 0.0;
    // Typing the stored 0 again counts as no change, so the gap of 20 goes unquestioned.
    QTest::newRow("unchanged value") << 20.0 << 0.0 << NoAnswer << false << 0.0;
}

void TestOutputPageModel::tooSmallQuestion()
{
    QFETCH(double, upper);
    QFETCH(double, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(double, kept);
    TScriptedMessages messages;
    // The answer must be queued before the model asks.
    if (answer != NoAnswer)
        messages.Answer(answer);
    TTransmitter device("Q0003", 240);
    device.images.OutputRange(0x1001, 0, upper);
    device.Connect();

    TypeLimit(device, QStringLiteral("pbneTemperLo1"), typed);

    const QString question =
        QStringLiteral("The difference between the output values is too small! Accept the given value?");
    // Rows that expect no question must produce no message at all.
    QCOMPARE(messages.Texts(), asked ? QStringList{question} : QStringList{});
    if (asked) {
        QCOMPARE(messages.shown.first().type, TMsgDlgType::mtWarning);
        QCOMPARE(messages.shown.first().buttons, TMsgDlgButtons(mbYes | mbNo));
        QCOMPARE(messages.shown.first().defaultResult, int(mrYes));
    }
    // Both channels keep the value, and their ranges are back.
    for (const char *name : {"pbneTemperLo1", "pbneTemperLo2"}) {
        QCOMPARE(Edit(device, name).Value, kept);
        QCOMPARE(Edit(device, name).Range.Max, 600.0);
        // Tag is back to 0 once the edit is left; programChangesNeverEnableSave shows it at 1
        // while the user is in the edit.
        QCOMPARE(Edit(device, name).Tag, 0);
    }
}

void TestOutputPageModel::twinFollowsTheEdit()
{
    TTransmitter device("Q0003", 240);
    device.Connect();
    TOutputPageModel &output = device.Output();
    const QString name = QStringLiteral("pbneTemperLo1");

    output.pbssOutputEnter(name);
    // Only the first change of an edit reports SaveEnabled; later changes leave it empty.
    QCOMPARE(output.pbssOutputChange(name, -1.0).SaveEnabled, std::optional<bool>(true));
    QCOMPARE(output.pbssOutputChange(name, -12.3).SaveEnabled, std::optional<bool>());
    // While typing, the edit and its twin take anything.
    QCOMPARE(Edit(device, "pbneTemperLo2").Value, -12.3);
    QVERIFY(Edit(device, "pbneTemperLo2").Range.Min < -200.0);
    QVERIFY(Edit(device, "pbneTemperLo1").Range.Max > 600.0);
    output.pbssOutputExit(name, TFocusTarget::Other);

    // Channel 2 converts its own exact value.
    SelectUnit(device, "cbCTempUnit", 1);
    // -12.3 °C gives -12.3 × 1.8 + 32 = 9.86 °F on both channels.
    QCOMPARE(Edit(device, "pbneTemperLo1").Value, -12.3 * 1.8 + 32);
    QCOMPARE(Edit(device, "pbneTemperLo2").Value, -12.3 * 1.8 + 32);

    // A value typed on channel 2 that goes back takes channel 1 back with it.
    const QString twin = QStringLiteral("pbneTemperHi2");
    output.pbssOutputEnter(twin);
    // 5000 lies above the 1112 °F maximum, so leaving restores the stored 50 °C, 122 °F, on both
    // channels.
    output.pbssOutputChange(twin, 5000.0);
    QCOMPARE(Edit(device, "pbneTemperHi1").Value, 5000.0);
    output.pbssOutputExit(twin, TFocusTarget::Other);
    QCOMPARE(Edit(device, "pbneTemperHi1").Value, 122.0);
    QCOMPARE(Edit(device, "pbneTemperHi2").Value, 122.0);
}

void TestOutputPageModel::leavingUnchangedKeepsTheExactValue()
{
    TTransmitter device("Q0003", 240);
    // A lower limit of 21.3 °C on a °F device: 21.3 × 1.8 + 32 = 70.34, shown with one decimal as
    // 70.3.
    device.images.Word(UnitWordAddress, FahrenheitBit).OutputRange(0x1001, 21.3, 50);
    device.Connect();
    const QString name = QStringLiteral("pbneTemperLo1");
    QCOMPARE(Edit(device, "pbneTemperLo1").ShownValue(), 70.3);

    device.Output().pbssOutputEnter(name);
    // Leaving without a change reports no save state and must not write the rounded 70.3 back.
    QCOMPARE(device.Output().pbssOutputExit(name, TFocusTarget::Other).SaveEnabled, std::optional<bool>());

    // Still 70.34 °F behind the 70.3 shown.
    QCOMPARE(float(Edit(device, "pbneTemperLo1").Value), 70.34f);
    QCOMPARE(float(Edit(device, "pbneTemperLo2").Value), 70.34f);
}

void TestOutputPageModel::focusAfterLeaving_data()
{
    QTest::addColumn<int>("focus");
    QTest::addColumn<double>("typed");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("startSave");
    QTest::addColumn<double>("kept");
    // Leaving to the hidden focus button asks the window to move the focus on to Connect.
    QTest::newRow("to the hidden button")
        << int(TFocusTarget::ForFocus) << -30.0 << false << int(TFocusRequest::Connect) << false << -30.0;
    // The question swallowed the click on Save, so Save must start anyway.
    QTest::newRow("to Save after the question")
        << int(TFocusTarget::Save) << 25.0 << true << int(TFocusRequest::ForFocus) << true << 25.0;
    // Without a question the click on Save itself arrives, so no focus request and no save start
    // are needed.
    QTest::newRow("to Save without question")
        << int(TFocusTarget::Save) << -30.0 << false << int(TFocusRequest::None) << false << -30.0;
    // Leaving toward Disconnect or Factory Defaults asks nothing even for the too-close 25, and
    // keeps it.
    QTest::newRow("to Disconnect") << int(TFocusTarget::Connect) << 25.0 << false << int(TFocusRequest::None) << false
                                   << 25.0;
    QTest::newRow("to Factory Defaults") << int(TFocusTarget::FactDefs) << 25.0 << false << int(TFocusRequest::None)
                                         << false << 25.0;
}

void TestOutputPageModel::focusAfterLeaving()
{
    QFETCH(int, focus);
    QFETCH(double, typed);
    QFETCH(bool, asked);
    QFETCH(int, request);
    QFETCH(bool, startSave);
    QFETCH(double, kept);
    TScriptedMessages messages;
    TTransmitter device("Q0003", 240);
    device.Connect();

    // The focus column names the kind of control that takes the focus, which decides whether the
    // too-close check runs at all.
    const TPageResponse response = TypeLimit(device, QStringLiteral("pbneTemperLo1"), typed, TFocusTarget(focus));

    QCOMPARE(messages.shown.size(), asked ? 1 : 0);
    QCOMPARE(int(response.Focus), request);
    QCOMPARE(response.StartSave, startSave);
    // Channel 2's twin shows whether the value was kept.
    QCOMPARE(Edit(device, "pbneTemperLo2").Value, kept);
}

PELINOR_TEST_MAIN(TestOutputPageModel)
#include "test_uOutputPageModel.moc"
