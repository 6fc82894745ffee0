/*
 * Checks which calibration groups the service page shows for each transmitter type, firmware
 * level, probe bit, CO2 option and layout flag. Each data row sets up a TTransmitter fixture,
 * connects it, lays out the service page taken from the fixture's pages, and compares the visible
 * group boxes, in registry order, with the row's list. The tabService control is checked on its
 * own against the menu flag and is kept out of that list.
 */
#include "serialconfig/uServicePageModel.h"

#include "TransmitterFixture.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

constexpr quint16 RelayInputAddress = 0x2007;
constexpr quint16 DigitalProbeBit = 0x0020;
constexpr quint16 VarloStatusBit = 0x4000;

// Names are collected in the order Names() yields them, so each row's expected list must follow
// that order too; tabService is skipped because groups() compares its visibility separately.
QStringList VisibleGroups(const TControlRegistry &controls)
{
    QStringList names;
    for (const QString &name : controls.Names()) {
        if (name != QLatin1String("tabService") && controls.Control(name).Visible)
            names.append(name);
    }
    return names;
}

} // namespace

class TestServicePageModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groups_data();
    void groups();
};

void TestServicePageModel::groups_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<quint16>("relayInput");
    QTest::addColumn<quint16>("status");
    QTest::addColumn<bool>("co2Option");
    QTest::addColumn<bool>("calibrateOnly");
    QTest::addColumn<bool>("menuShown");
    QTest::addColumn<QStringList>("groups");
    // Zero relay input and status expect the standard probe groups; the next two rows set
    // DigitalProbeBit in the relay input word, and only the added VarloStatusBit in the status
    // turns the HYT groups into the Varlo ones.
    QTest::newRow("standard probe") << "Q0003" << 240 << quint16(0) << quint16(0) << false << false << true
                                    << QStringList{"gbTempCalib", "gbRHCalib"};
    QTest::newRow("Varlo probe") << "Q0003" << 240 << DigitalProbeBit << VarloStatusBit << false << false << true
                                 << QStringList{"gbVarloTempCalib", "gbVarloRHCalib"};
    QTest::newRow("HYT probe") << "Q0003" << 240 << DigitalProbeBit << quint16(0) << false << false << true
                               << QStringList{"gbHYTTempCalib", "gbHYTRHCalib"};
    QTest::newRow("no Service menu") << "Q0003" << 240 << quint16(0) << quint16(0) << false << false << false
                                     << QStringList{};
    QTest::newRow("pressure") << "Q0017" << 240 << quint16(0) << quint16(0) << false << false << true
                              << QStringList{"gbTempCalib", "gbAPCalib"};
    // The CO2 rows mark firmware steps: at 265 no CO2 group shows, at 266 with the CO2 option both
    // calibration and range show, and calibrateOnly drops only gbCO2Range; for Q0159 the step lies
    // between 422 and 423, without the CO2 option.
    QTest::newRow("CO2 at 265") << "Q0073" << 265 << quint16(0) << quint16(0) << false << false << true
                                << QStringList{"gbTempCalib"};
    QTest::newRow("CO2 at 266 with /CO2") << "Q0073" << 266 << quint16(0) << quint16(0) << true << false << true
                                          << QStringList{"gbTempCalib", "gbCO2Calib", "gbCO2Range"};
    QTest::newRow("CO2 range not when calibrating only") << "Q0073" << 266 << quint16(0) << quint16(0) << true << true
                                                         << true << QStringList{"gbTempCalib", "gbCO2Calib"};
    QTest::newRow("keypad CO2 at 422") << "Q0159" << 422 << quint16(0) << quint16(0) << false << false << true
                                       << QStringList{"gbTempCalib"};
    QTest::newRow("keypad CO2 at 423") << "Q0159" << 423 << quint16(0) << quint16(0) << false << false << true
                                       << QStringList{"gbTempCalib", "gbCO2Calib"};
}

void TestServicePageModel::groups()
{
    QFETCH(QString, type);
    QFETCH(int, firmware);
    QFETCH(quint16, relayInput);
    QFETCH(quint16, status);
    QFETCH(bool, co2Option);
    QFETCH(bool, calibrateOnly);
    QFETCH(bool, menuShown);
    QFETCH(QStringList, groups);
    // Image word, status and CO2 option are all set before Connect, and the service page is taken
    // from device.pages only after it.
    TTransmitter device(qPrintable(type), firmware);
    device.images.Word(RelayInputAddress, relayInput);
    device.status = status;
    device.co2Option = co2Option;
    device.Connect();

    TServicePageModel &page = device.pages->Service();
    page.LayoutServicePage(true, calibrateOnly, menuShown);

    QCOMPARE(page.Controls().Control(QStringLiteral("tabService")).Visible, menuShown);
    QCOMPARE(VisibleGroups(page.Controls()), groups);
}

PELINOR_TEST_MAIN(TestServicePageModel)
#include "test_uServicePageModel.moc"
