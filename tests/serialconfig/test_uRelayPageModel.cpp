/*
 * Drives the relay page of a simulated transmitter and checks what it shows and what a save would
 * store. Each test seeds register words in device.images and calls Connect so the pages read them.
 * It then inspects controls through the relay page's registry, or acts on them with
 * cbReQuanSelect, ComponentChange, Click and Select. Saved builds the save from all pages with
 * PrepareModbusSave and reads one word back, so read and saved values can be compared. Relay
 * quantity codes sit in the unit word at 0x203F: relay 1 in bits 8–11 and relay 2 in bits 12–15.
 */
#include "serialconfig/uRelayPageModel.h"

#include "TransmitterFixture.h"
#include "serialconfig/uSaveChanges.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

// Unit word holding each relay's quantity code, relay 1 in bits 8–11 and relay 2 in bits 12–15, as
// farControl reads them back.
constexpr quint16 UnitWordAddress = 0x203F;
constexpr quint16 RelayInputAddress = 0x2007;
// Bit of the relay input word at 0x2007 whose presence makes the acoustic boxes visible in
// acousticIndication.
constexpr quint16 AcousticBit = 0x0400;

const TControlRegistry &Controls(TTransmitter &device) { return device.Relay().Controls(); }

// Tells whether the named relay-page control is visible after the last read or action.
bool Shown(TTransmitter &device, const char *name) { return Controls(device).Control(QLatin1String(name)).Visible; }

QString SelectedQuantity(TTransmitter &device, int relay)
{
    // Text of the current entry of relay N's quantity combo, whose name is built as cbRe1Quan or
    // cbRe2Quan.
    return Controls(device).Combo(QStringLiteral("cbRe%1Quan").arg(relay)).SelectedText();
}

int IndexOf(TTransmitter &device, int relay, const char *text)
{
    // Position of the given text in relay N's quantity combo; tests pass this to cbReQuanSelect
    // because item lists differ by device type.
    return Controls(device).Combo(QStringLiteral("cbRe%1Quan").arg(relay)).IndexOfText(QLatin1String(text));
}

quint16 Saved(TTransmitter &device, quint16 address)
{
    // Builds the whole save from every page, so any page that writes the address affects the
    // result.
    const TModbusSave saved = PrepareModbusSave(*device.pages);
    // The top hex digit picks the image: 0x203F >> 12 is 2, so it is read from Image2, while
    // 0x1xxx addresses come from Image1.
    return ImageWord(address, (address >> 12) == 2 ? saved.Image2 : saved.Image1);
}

} // namespace

// Tests of the relay page model; each slot builds its own TTransmitter, so no state passes between
// tests.
class TestRelayPageModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedQuantity_data();
    void storedQuantity();
    void rowsByKind_data();
    void rowsByKind();
    void switchingValues_data();
    void switchingValues();
    void delayRoundTrip();
    void farControl_data();
    void farControl();
    void computedEntryFollowsTheConfiguration();
    void acousticIndication_data();
    void acousticIndication();
    void saveTakesShownControlsOnly();
    void recordWarnings();
};

void TestRelayPageModel::storedQuantity_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("items");
    // Q0132 has no humidity channel, so its list holds only temperature and the two far-control
    // entries.
    const QStringList temperatureOnly = {"None", "Temperature", "Far relay control 0", "Far relay control 1"};
    QTest::newRow("no humidity: code 4 is None") << "Q0132" << 4 << "None" << temperatureOnly;
    QTest::newRow("temperature") << "Q0132" << 1 << "Temperature" << temperatureOnly;
    // A code with no entry in the list falls back to None.
    QTest::newRow("unknown code 12") << "Q0132" << 12 << "None" << temperatureOnly;
    QTest::newRow("far 1 with binary inputs")
        << "Q0125" << 9 << "Far relay control 1"
        << QStringList{"None",           "Temperature",         "Relative humidity",
                       "Dew point",      "Binary input 1",      "Binary input 2",
                       "Binary input 3", "Far relay control 0", "Far relay control 1"};
    // Q0113 lists no far-control entries, so code 9, which is far 1 on Q0125, shows None here.
    QTest::newRow("service cable: no far control")
        << "Q0113" << 9 << "None" << QStringList{"None", "Temperature", "Relative humidity", "Dew point"};
    // On Q0159 the CO2 entry takes the third list position, and code 3 selects it.
    QTest::newRow("CO2 slot in place 3")
        << "Q0159" << 3 << "CO2 concentration"
        << QStringList{"None",           "Temperature",    "CO2 concentration",   "Binary input 1",
                       "Binary input 2", "Binary input 3", "Far relay control 0", "Far relay control 1"};
}

void TestRelayPageModel::storedQuantity()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    QFETCH(QString, selected);
    QFETCH(QStringList, items);
    TTransmitter device(qPrintable(type), 420);
    // The same code goes to both relays: code 4 gives 0x4400, putting 4 in bits 12–15 for relay 2
    // and in bits 8–11 for relay 1.
    device.images.Word(UnitWordAddress, quint16(code << 12 | code << 8));
    device.Connect();

    QStringList texts;
    // Only relay 2's item list is compared; the selections of both relays are checked below.
    for (const TComboItem &item : Controls(device).Combo(QStringLiteral("cbRe2Quan")).Items)
        texts.append(item.Text);
    QCOMPARE(texts, items);
    QCOMPARE(SelectedQuantity(device, 1), selected);
    QCOMPARE(SelectedQuantity(device, 2), selected);
    QVERIFY(Shown(device, "tabRelay"));
}

void TestRelayPageModel::rowsByKind_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("measuredEnabled");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<bool>("far");
    QTest::addColumn<bool>("errorEnabled");
    // A relay set to None keeps its measured row and error row visible but disabled.
    QTest::newRow("none") << 0 << true << false << false << false << false;
    QTest::newRow("temperature") << 1 << true << true << false << false << true;
    // Code 6 is the second binary input: the measured row is hidden, while the binary row and its
    // LED are shown.
    QTest::newRow("binary input 2") << 6 << false << true << true << false << false;
    QTest::newRow("far 0") << 8 << false << true << false << true << false;
}

void TestRelayPageModel::rowsByKind()
{
    QFETCH(int, code);
    QFETCH(bool, measured);
    QFETCH(bool, measuredEnabled);
    QFETCH(bool, binary);
    QFETCH(bool, far);
    QFETCH(bool, errorEnabled);
    TTransmitter device("Q0125", 420);
    // Only relay 1's field is set: code << 8 puts the code in bits 8–11 and leaves relay 2 at 0.
    device.images.Word(UnitWordAddress, quint16(code << 8));
    device.Connect();

    const TControlRegistry &c = Controls(device);
    QCOMPARE(c.Control(QStringLiteral("pRe1Measured")).Visible, measured);
    QCOMPARE(c.Control(QStringLiteral("pRe1Measured")).Enabled, measuredEnabled);
    QCOMPARE(c.Control(QStringLiteral("pRe1Binary")).Visible, binary);
    QCOMPARE(c.Control(QStringLiteral("iRe1Led")).Visible, binary);
    QCOMPARE(c.Control(QStringLiteral("lRe1Far")).Visible, far);
    // The error row is visible for every kind listed; only its enabled state varies.
    QVERIFY(c.Control(QStringLiteral("pRe1Error")).Visible);
    QCOMPARE(c.Control(QStringLiteral("pRe1Error")).Enabled, errorEnabled);
    // The controls inside a row are shown, and take values, with it.
    for (const char *inside : {"cbRe1Cond", "pbneRe1Value", "lRe1ValueU", "pbneRe1Delay", "pbneRe1Hyst"}) {
        QCOMPARE(c.Control(QLatin1String(inside)).Visible, measured);
        QCOMPARE(c.Control(QLatin1String(inside)).Enabled, measuredEnabled);
    }
    for (const char *inside : {"cbRe1BinCond", "pbneRe1BinDelay"})
        QCOMPARE(c.Control(QLatin1String(inside)).Visible, binary);
    QCOMPARE(c.Control(QStringLiteral("cbRe1Error")).Enabled, errorEnabled);
    // Only far-control relays carry the explanatory caption, so the text is checked just for them.
    if (far) {
        QCOMPARE(c.Label(QStringLiteral("lRe1Far")).Caption,
                 QStringLiteral("There is possible to control output relay status with using of Modbus communication "
                                "protocol. After power up output relay will be open. Then there is possible to change "
                                "relay status by Modbus communication protocol command only. Eventually after saving "
                                "changes, use Information page to test this function."));
    }
}

void TestRelayPageModel::switchingValues_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<quint16>("valueWord");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rangeMin");
    QTest::addColumn<QString>("unit");
    QTest::newRow("CO2 1500 ppm") << "Q0159" << 3 << quint16(1500) << 1500.0 << 0 << 0.0 << "ppm";
    // 0xFFE7 is −25 as a signed 16-bit word; temperature is kept in tenths, so it shows −2.5 with
    // one decimal, and the range floor −3276.8 is −32768 tenths.
    QTest::newRow("temperature -2.5") << "Q0159" << 1 << quint16(0xFFE7) << -2.5 << 1 << -3276.8 << "°C";
}

void TestRelayPageModel::switchingValues()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    QFETCH(quint16, valueWord);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rangeMin);
    QFETCH(QString, unit);
    TTransmitter device(qPrintable(type), 420);
    // 0x2039 holds relay 1's switching value; Word returns the images, so the calls chain.
    device.images.Word(UnitWordAddress, quint16(code << 8)).Word(0x2039, valueWord);
    device.Connect();

    const TNumEditView &edit = Controls(device).NumEdit(QStringLiteral("pbneRe1Value"));
    QCOMPARE(edit.ShownValue(), value);
    QCOMPARE(edit.Decimals, decimals);
    QCOMPARE(edit.Range.Min, rangeMin);
    QCOMPARE(Controls(device).Label(QStringLiteral("lRe1ValueU")).Caption, unit);
    QCOMPARE(Controls(device).Label(QStringLiteral("lRe1HystU")).Caption, unit);
    // Saving without edits returns the word exactly as read.
    QCOMPARE(Saved(device, 0x2039), valueWord);
}

void TestRelayPageModel::delayRoundTrip()
{
    TTransmitter device("Q0132", 420);
    // 0x0100 selects temperature for relay 1; 0x203D holds its delay in half units, so 7 means
    // 3.5.
    device.images.Word(UnitWordAddress, 0x0100).Word(0x203D, 7);
    device.Connect();
    const TNumEditView &delay = Controls(device).NumEdit(QStringLiteral("pbneRe1Delay"));
    QCOMPARE(delay.Value, 3.5);
    // The edit shows the delay rounded to 4 while its value stays 3.5, which is why the saved word
    // is still 7 and not 8.
    QCOMPARE(delay.ShownValue(), 4.0);
    QCOMPARE(Saved(device, 0x203D), quint16(7));

    // Typing 12 stores 24, the same halving in reverse.
    device.Relay().ComponentChange(QStringLiteral("pbneRe1Delay"), 12.0);
    QCOMPARE(Saved(device, 0x203D), quint16(24));
}

void TestRelayPageModel::farControl_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("relay");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("writtenAddress"); // -1: refused, nothing written
    QTest::addColumn<int>("writtenValue");
    // In these rows the write goes to 0x41 plus the relay number, with the far-control index as
    // the value: relay 1 far 0 writes 0 to 0x42, and relay 2 far 1 writes 1 to 0x43.
    QTest::newRow("406 relay 1 far 0") << 406 << 1 << "Far relay control 0" << 0x42 << 0;
    QTest::newRow("406 relay 2 far 1") << 406 << 2 << "Far relay control 1" << 0x43 << 1;
    // Firmware 405 turns the far-control choice down.
    QTest::newRow("405 refused") << 405 << 1 << "Far relay control 0" << -1 << 0;
}

void TestRelayPageModel::farControl()
{
    QFETCH(int, firmware);
    QFETCH(int, relay);
    QFETCH(QString, choice);
    QFETCH(int, writtenAddress);
    QFETCH(int, writtenValue);
    // Captures message boxes instead of showing them, so the refusal text can be compared.
    TScriptedMessages messages;
    TTransmitter device("Q0125", firmware);
    // These two words give the serial number 12345678 that the refusal message quotes; firmware
    // 405 appears there as 04.05.
    device.images.Word(0x1035, 0x5678).Word(0x1036, 0x1234);
    device.Connect();

    // The combo index is looked up by text, because Q0125's list order decides which index means
    // which far entry.
    const TPageResponse response = device.Relay().cbReQuanSelect(relay, IndexOf(device, relay, qPrintable(choice)));

    if (writtenAddress < 0) {
        // A refused choice writes nothing, puts the combo back to None and leaves SaveEnabled
        // unset.
        QVERIFY(device.writes.isEmpty());
        QCOMPARE(SelectedQuantity(device, relay), QStringLiteral("None"));
        QCOMPARE(messages.Texts(),
                 QStringList{QStringLiteral(
                     "This device contains an older firmware version, selected setting is not supported there.\n"
                     "To set up the device as follows, firmware updating will be needed.\n"
                     "Please contact your distributor or manufacturer to repair this issue.\n\n"
                     "Serial number: 12345678\nFirmware version: 04.05")});
        QVERIFY(!response.SaveEnabled.has_value());
        return;
    }
    // Far control is written to the device at once, before any save, as exactly one register
    // write.
    QCOMPARE(device.writes, (QList<QPair<quint16, quint16>>{{quint16(writtenAddress), quint16(writtenValue)}}));
    QCOMPARE(SelectedQuantity(device, relay), choice);
    QVERIFY(Controls(device).Control(QStringLiteral("lRe%1Far").arg(relay)).Visible);
    QVERIFY(messages.Texts().isEmpty());
    QCOMPARE(response.SaveEnabled, std::optional<bool>(true));
    // Save stores the choice in the relay's field of the unit word.
    const int shift = relay == 1 ? 8 : 12;
    // Far 0 is code 8 and far 1 is code 9, so relay 2 far 1 stores 9 in bits 12–15.
    QCOMPARE((Saved(device, UnitWordAddress) >> shift) & 0xF, 8 + writtenValue);
}

void TestRelayPageModel::computedEntryFollowsTheConfiguration()
{
    TTransmitter device("Q0125", 420);
    // 0x0400 gives relay 1 code 4, which on Q0125 is the computed entry, shown as Dew point here.
    device.images.Word(UnitWordAddress, 0x0400);
    device.Connect();
    QCOMPARE(SelectedQuantity(device, 1), QStringLiteral("Dew point"));

    const TComboBoxView &computed = device.Config().Controls().Combo(QStringLiteral("cbCCompQuan"));
    // Changing the computed quantity on the configuration page renames the relay entry and changes
    // the relay's quantity and unit label, with no action on the relay page.
    device.Config().cbCCompQuanSelect(computed.IndexOfText(QStringLiteral("Absolute humidity")));

    QCOMPARE(SelectedQuantity(device, 1), QStringLiteral("Absolute humidity"));
    QCOMPARE(device.Relay().RelayQuantity(1), int(QuantityType::AbsoluteHumidity));
    QCOMPARE(Controls(device).Label(QStringLiteral("lRe1ValueU")).Caption, QStringLiteral("g/m³"));
}

void TestRelayPageModel::acousticIndication_data()
{
    QTest::addColumn<quint16>("relayInputWord");
    QTest::addColumn<bool>("shown");
    // 0x2800 lacks bit 0x0400, so the boxes stay hidden even though bits 0x0800 and 0x2000 are
    // already set.
    QTest::newRow("without the indication") << quint16(0x2800) << false;
    QTest::newRow("with the indication") << quint16(AcousticBit) << true;
}

void TestRelayPageModel::acousticIndication()
{
    QFETCH(quint16, relayInputWord);
    QFETCH(bool, shown);
    TTransmitter device("Q0132", 420);
    // Only the relay input word is seeded; the unit word stays 0.
    device.images.Word(RelayInputAddress, relayInputWord);
    device.Connect();
    QCOMPARE(Shown(device, "chRe1Acoustic"), shown);
    QCOMPARE(Shown(device, "gbAcoustic"), shown);
    QCOMPARE(Shown(device, "chEscDeactivate"), shown);

    // When shown, the two clicks add 0x0800 and 0x2000, so 0x0400 becomes 0x2C00.
    device.Relay().Controls().Click(QStringLiteral("chRe1Acoustic"), true);
    device.Relay().Controls().Click(QStringLiteral("chEscDeactivate"), true);
    // A hidden box leaves its bit as read.
    const quint16 expected = shown ? quint16(relayInputWord | 0x0800 | 0x2000) : relayInputWord;
    QCOMPARE(Saved(device, RelayInputAddress), expected);
}

void TestRelayPageModel::saveTakesShownControlsOnly()
{
    // Not a keypad model: the relay controls are hidden and every relay
    // register stays as read, whatever it holds.
    TTransmitter device("Q0014", 420);
    // A full unit word, two set relay input bits and 0xFFFF at 0x2039 make any write by the hidden
    // page show up in the comparison below.
    device.images.Word(UnitWordAddress, 0x9362).Word(RelayInputAddress, 0xC000).Word(0x2039, 0xFFFF);
    device.Connect();
    QVERIFY(!Shown(device, "tabRelay"));
    const TModbusSave saved = PrepareModbusSave(*device.pages);
    // The whole of Image2 must equal what was read, not just the relay words.
    QCOMPARE(saved.Image2, device.images.Image2);

    // A keypad model stores what its page shows.
    TTransmitter keypad("Q0132", 420);
    keypad.Connect();
    // Relay 1 is set to temperature, condition 1, error choice 2, value −12.5 and hysteresis 1.5.
    keypad.Relay().cbReQuanSelect(1, IndexOf(keypad, 1, "Temperature"));
    keypad.Relay().Controls().Select(QStringLiteral("cbRe1Cond"), 1);
    keypad.Relay().Controls().Select(QStringLiteral("cbRe1Error"), 2);
    keypad.Relay().ComponentChange(QStringLiteral("pbneRe1Value"), -12.5);
    keypad.Relay().ComponentChange(QStringLiteral("pbneRe1Hyst"), 1.5);
    const TModbusSave changed = PrepareModbusSave(*keypad.pages);
    // −12.5 in tenths is −125, stored as 0xFF83; hysteresis 1.5 becomes 15.
    QCOMPARE(ImageWord(0x2039, changed.Image2), quint16(0xFF83));
    QCOMPARE(ImageWord(0x203B, changed.Image2), quint16(15));
    // After these choices, bit 0x4000 of the relay input word is set.
    QVERIFY(ImageWord(RelayInputAddress, changed.Image2) & 0x4000);
    const TUnitWord units(ImageWord(UnitWordAddress, changed.Image2));
    QCOMPARE(units.RelayQuantityCode(1), 1);
    // Error choice index 2 is stored as Close in the unit word.
    QCOMPARE(units.RelayErrorAction(1), TRelayErrorAction::Close);
}

void TestRelayPageModel::recordWarnings()
{
    // Without a record (a serial connection) the warnings are hidden.
    TTransmitter device("Q0125", 420);
    device.Connect();
    // One warning kind is checked on each relay.
    QVERIFY(!Shown(device, "chRe1WarnClose"));
    QVERIFY(!Shown(device, "chRe2WarnOpen"));
}

PELINOR_TEST_MAIN(TestRelayPageModel)
#include "test_uRelayPageModel.moc"
