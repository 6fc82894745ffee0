/*
 * Tests the frames that relate altitude to pressure compensation. The barometric helpers are
 * checked against fixed values and a round trip. TAlt2PreFrame writes an altitude into register
 * 0x2037 of the second image only after a user edit, and whether the frame is shown or automatic
 * depends on the firmware and on status bits 12 and 13. TPressAltFrame enters the same register
 * either in kPa or in metres. Every check reads the register from the images that
 * PrepareModbusSave would send.
 */
#include "serialconfig/uAlt2Pre.h"
#include "serialconfig/uPressAlt.h"

#include "TransmitterFixture.h"
#include "serialconfig/uSaveChanges.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

constexpr quint16 AltitudeAddress = 0x2037;
constexpr quint16 StatusBit12 = 0x1000;
constexpr quint16 StatusBit13 = 0x2000;

// The word comes from the images prepared for saving, not from the fixture's images, so it shows
// what a save would write.
quint16 SavedAltitude(TTransmitter &device)
{
    return ImageWord(AltitudeAddress, PrepareModbusSave(*device.pages).Image2);
}

} // namespace

class TestAltitudeFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barometricFunctions();
    void altitudeStored_data();
    void altitudeStored();
    void untouchedAltitudeKeepsTheRegister();
    void calibrationKind_data();
    void calibrationKind();
    void compensationInKilopascal();
    void compensationInMetres();
};

void TestAltitudeFrames::barometricFunctions()
{
    // 1000 m gives an offset of 114.54 and -100 m one of -12.08; both are compared ×100 and
    // rounded to avoid float noise.
    QCOMPARE(std::nearbyint(double(PressureOffsetOfAltitude(1000)) * 100), 11454.0);
    QCOMPARE(std::nearbyint(double(PressureOffsetOfAltitude(-100)) * 100), -1208.0);
    QCOMPARE(std::nearbyint(double(AltitudeOfPressureOffset(114.54L))), 1000.0);
    QVERIFY(qAbs(double(AltitudeAtPressure(PressureAtAltitude(2500.0L))) - 2500.0) < 1e-9);
}

void TestAltitudeFrames::altitudeStored_data()
{
    QTest::addColumn<double>("metres");
    QTest::addColumn<quint16>("word");
    QTest::newRow("1000 m") << 1000.0 << quint16(11454);
    // The stored word is the offset ×100 as signed 16 bits: -1208 wraps to 65536 - 1208 = 64328 =
    // 0xFB48.
    QTest::newRow("-100 m") << -100.0 << quint16(0xFB48);
    QTest::newRow("0 m") << 0.0 << quint16(0);
}

void TestAltitudeFrames::altitudeStored()
{
    QFETCH(double, metres);
    QFETCH(quint16, word);
    TTransmitter device("Q0159", 420);
    device.Connect();
    TAlt2PreFrame &frame = device.pages->Alt2Pre();
    QVERIFY(frame.IsShown());
    QVERIFY(!frame.Automatic());

    // A user edit both enables saving and puts the new word into the image.
    const TPageResponse response = frame.pbneAltitudeChange(metres);

    QCOMPARE(response.SaveEnabled, std::optional<bool>(true));
    QCOMPARE(SavedAltitude(device), word);
}

void TestAltitudeFrames::untouchedAltitudeKeepsTheRegister()
{
    // 11450 reads as 1000 m, which stores 11454: only a user edit writes.
    TTransmitter device("Q0159", 420);
    device.images.Word(AltitudeAddress, 11450);
    device.Connect();
    // 11450 reads as an offset of 114.50, which rounds to 1000 m.
    QCOMPARE(device.pages->Alt2Pre().GetAltitude(), 1000);
    QCOMPARE(SavedAltitude(device), quint16(11450));
}

void TestAltitudeFrames::calibrationKind_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<std::optional<quint16>>("status");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("messages");
    // Firmware 251 has no frame. At 420 the frame is manual and no status is read, so an unset
    // status raises no message. At 427 and 429 status bit 13 makes it automatic and bit 12 hides
    // it, and an unanswered read hides it and shows one error box.
    QTest::newRow("firmware 251: no frame") << 251 << std::optional<quint16>(0) << false << false << 0;
    QTest::newRow("kind 1") << 420 << std::optional<quint16>() << true << false << 0;
    QTest::newRow("kind 2") << 427 << std::optional<quint16>(StatusBit13) << true << true << 0;
    QTest::newRow("kind 3 hides") << 429 << std::optional<quint16>(StatusBit12) << false << false << 0;
    QTest::newRow("failed read") << 429 << std::optional<quint16>() << false << false << 1;
}

void TestAltitudeFrames::calibrationKind()
{
    QFETCH(int, firmware);
    QFETCH(std::optional<quint16>, status);
    QFETCH(bool, shown);
    QFETCH(bool, automatic);
    QFETCH(int, messages);
    // Collects the message boxes raised while the pages fill, so the failed read can be counted.
    TScriptedMessages boxes;
    TTransmitter device("Q0159", firmware);
    device.status = status;
    device.images.Word(AltitudeAddress, 11450);
    device.Connect();

    TAlt2PreFrame &frame = device.pages->Alt2Pre();
    QCOMPARE(frame.IsShown(), shown);
    QCOMPARE(frame.Automatic(), automatic);
    // An automatic frame shows a label in place of the altitude edit.
    QCOMPARE(frame.Controls().Control(QStringLiteral("lAutomatically")).Visible, shown && automatic);
    QCOMPARE(frame.Controls().Control(QStringLiteral("pbneAltitude")).Visible, shown && !automatic);
    QCOMPARE(boxes.shown.size(), messages);
    if (messages > 0)
        QCOMPARE(boxes.Texts().first(), QStringLiteral("Unexpected sensor read/write failure occured!"));
    // An automatic frame leaves the register even after an edit.
    frame.pbneAltitudeChange(500);
    // The register keeps 11450 when the frame is hidden or automatic; only a manual frame writes
    // the edit of 500 m.
    QCOMPARE(SavedAltitude(device) == 11450, !shown || automatic);
}

void TestAltitudeFrames::compensationInKilopascal()
{
    TTransmitter device("Q0017", 240);
    device.Connect();
    const TComboBoxView &units = device.Config().Controls().Combo(QStringLiteral("cbCPressUnit"));
    // With kPa selected for pressure, the frame shows its value in kPa.
    device.Config().cbUnitSelect(QStringLiteral("cbCPressUnit"), units.IndexOfText(QStringLiteral("kPa")));
    TPressAltFrame &frame = device.pages->PressAlt();
    QVERIFY(frame.IsShown());
    QCOMPARE(frame.Controls().Label(QStringLiteral("lValueU")).Caption, QStringLiteral("kPa"));

    frame.pbneValueChange(1.23);

    // 1.23 kPa is stored ×100, as 123.
    QCOMPARE(SavedAltitude(device), quint16(123));
}

void TestAltitudeFrames::compensationInMetres()
{
    TTransmitter device("Q0017", 240);
    device.images.Word(AltitudeAddress, 1145);
    device.Connect();
    TPressAltFrame &frame = device.pages->PressAlt();
    // Index 0 switches the entry to metres, and the edit then shows the stored word as an altitude
    // within the range checked below.
    frame.cbValueInSelect(0);

    const TNumEditView &edit = frame.Controls().NumEdit(QStringLiteral("pbneValue"));
    QCOMPARE(edit.Range.Min, -5188.7);
    QCOMPARE(edit.Range.Max, 11371.7);
    QVERIFY(qAbs(edit.Value - 999.6) < 0.05);
    // A new way of entering the value is no new value.
    QCOMPARE(SavedAltitude(device), quint16(1145));
}

PELINOR_TEST_MAIN(TestAltitudeFrames)
#include "test_uAltitudeFrames.moc"
