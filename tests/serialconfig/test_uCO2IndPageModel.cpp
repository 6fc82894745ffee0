/*
 * Tests the CO2 light-signal page model on simulated transmitters. Each case seeds the yellow and
 * red threshold words in the device image, connects, and then reads the page's controls or the
 * image that PrepareModbusSave would write. The layout table checks several things: the tab
 * appears only on type Q0159 from firmware 250, a zero yellow threshold reads as unchecked, and an
 * untouched page saves both words as read. The other cases click the enable checkbox. A final case
 * checks that a pressure device's calibration float at the same addresses survives a save.
 */
#include "serialconfig/uCO2IndPageModel.h"

#include "TransmitterFixture.h"
#include "serialconfig/uSaveChanges.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

// Yellow and red threshold words in the second image. Tests read them back from saved.Image2.
constexpr quint16 YellowAddress = 0x2023;
constexpr quint16 RedAddress = 0x2024;

} // namespace

class TestCO2IndPageModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void enablingStoresBothThresholds();
    void disablingClearsTheYellowThresholdOnly();
    void pressureDeviceKeepsItsCalibration();
};

// A zero yellow word means the signal is disabled, whatever the red word holds. In that case the
// edits show 800 and 1200 instead of the stored values. At firmware 249 the tab is hidden, but the
// checkbox still reflects the stored thresholds.
void TestCO2IndPageModel::layout_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<quint16>("yellow");
    QTest::addColumn<quint16>("red");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<double>("yellowShown");
    QTest::addColumn<double>("redShown");
    QTest::newRow("enabled 1500/2000") << "Q0159" << 250 << quint16(1500) << quint16(2000) << true << true << 1500.0
                                       << 2000.0;
    QTest::newRow("disabled shows 800/1200")
        << "Q0159" << 250 << quint16(0) << quint16(3000) << true << false << 800.0 << 1200.0;
    QTest::newRow("firmware 249 hides the tab")
        << "Q0159" << 249 << quint16(1500) << quint16(2000) << false << true << 1500.0 << 2000.0;
    QTest::newRow("no CO2 slot") << "Q0125" << 420 << quint16(0) << quint16(0) << false << false << 800.0 << 1200.0;
}

void TestCO2IndPageModel::layout()
{
    QFETCH(QString, type);
    QFETCH(int, firmware);
    QFETCH(quint16, yellow);
    QFETCH(quint16, red);
    QFETCH(bool, shown);
    QFETCH(bool, checked);
    QFETCH(double, yellowShown);
    QFETCH(double, redShown);
    TTransmitter device(qPrintable(type), firmware);
    // The image must be seeded before Connect, which reads it into the page.
    device.images.Word(YellowAddress, yellow).Word(RedAddress, red);
    device.Connect();

    const TControlRegistry &c = device.pages->CO2Ind().Controls();
    QCOMPARE(c.Control(QStringLiteral("tabCO2Ind")).Visible, shown);
    QCOMPARE(c.Control(QStringLiteral("pbneCO2Yellow")).Visible, shown);
    QCOMPARE(c.CheckBox(QStringLiteral("chEnCO2Ind")).Checked, checked);
    QCOMPARE(c.NumEdit(QStringLiteral("pbneCO2Yellow")).ShownValue(), yellowShown);
    QCOMPARE(c.NumEdit(QStringLiteral("pbneCO2Red")).ShownValue(), redShown);
    // Both threshold edits are enabled exactly when the checkbox is checked.
    QCOMPARE(c.Control(QStringLiteral("pbneCO2Yellow")).Enabled, checked);
    QCOMPARE(c.Control(QStringLiteral("pbneCO2Red")).Enabled, checked);
    // Nothing changed: both registers as read.
    const TModbusSave saved = PrepareModbusSave(*device.pages);
    // In the disabled row, red is shown as 1200 but still saved as the 3000 that was read.
    QCOMPARE(ImageWord(YellowAddress, saved.Image2), yellow);
    QCOMPARE(ImageWord(RedAddress, saved.Image2), red);
}

void TestCO2IndPageModel::enablingStoresBothThresholds()
{
    TTransmitter device("Q0159", 250);
    device.images.Word(YellowAddress, 0).Word(RedAddress, 0);
    device.Connect();
    TCO2IndPageModel &page = device.pages->CO2Ind();

    // Starting from two zero words, checking the box enables Save. It also writes the shown
    // defaults, 800 and 1200, into both registers.
    const TPageResponse response = page.chEnCO2IndClick(true);

    QCOMPARE(response.SaveEnabled, std::optional<bool>(true));
    QVERIFY(page.Controls().Control(QStringLiteral("pbneCO2Red")).Enabled);
    const TModbusSave saved = PrepareModbusSave(*device.pages);
    QCOMPARE(ImageWord(YellowAddress, saved.Image2), quint16(800));
    QCOMPARE(ImageWord(RedAddress, saved.Image2), quint16(1200));
}

void TestCO2IndPageModel::disablingClearsTheYellowThresholdOnly()
{
    TTransmitter device("Q0159", 250);
    device.images.Word(YellowAddress, 900).Word(RedAddress, 1400);
    device.Connect();
    // Unchecking writes 0 to yellow only. The red word keeps its 1400.
    device.pages->CO2Ind().chEnCO2IndClick(false);
    const TModbusSave saved = PrepareModbusSave(*device.pages);
    QCOMPARE(ImageWord(YellowAddress, saved.Image2), quint16(0));
    QCOMPARE(ImageWord(RedAddress, saved.Image2), quint16(1400));
}

void TestCO2IndPageModel::pressureDeviceKeepsItsCalibration()
{
    // A pressure device keeps a calibration float in 0x2023/0x2024; the
    // light-signal box is hidden and unchecked-looking, and must not clear it.
    TTransmitter device("Q0017", 250);
    // The float written at 0x2023 occupies both threshold addresses, which is why both words are
    // compared below.
    device.images.Float(0x2023, 1.0125);
    device.Connect();
    QVERIFY(!device.pages->CO2Ind().LightSignalsShown());
    const TModbusSave saved = PrepareModbusSave(*device.pages);
    // Expected words come from the seeded image rather than constants, so the check does not
    // depend on how the float is encoded.
    QCOMPARE(ImageWord(YellowAddress, saved.Image2), device.images.WordAt(YellowAddress));
    QCOMPARE(ImageWord(RedAddress, saved.Image2), device.images.WordAt(RedAddress));
}

PELINOR_TEST_MAIN(TestCO2IndPageModel)
#include "test_uCO2IndPageModel.moc"
