/*
 * Tests the audit texts produced for configuration changes. ImageChanges compares before and after
 * copies of two register images, and RecordChanges compares two Ethernet device records. TImages
 * seeds known values so each text has a starting value to report. Each row edits only the after
 * copy, renders each change on its own, and compares sorted texts by prefix.
 */
#include "ethernet/uXPortChanges.h"
#include "serialconfig/uImageChanges.h"
#include "serialconfig/uRegisterMap.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <functional>

namespace {

using TEdit = std::function<void(TSegmentImage &image1, TSegmentImage &image2)>;

// Seeds a temperature end of 60.0, the 9600 baud divisor and a 1000 ppm yellow threshold. These
// are the "before" values in the expected texts.
struct TImages {
    TSegmentImage image1{};
    TSegmentImage image2{};
    TImages()
    {
        SetImageFloat(Reg::TemperatureUpperEndC, image1, 60.0);
        SetImageWord(Reg::BaudDivisor, image2, BaudDivisorOf(9600));
        SetImageWord(Reg::CO2YellowLedPpm, image2, 1000);
    }
};

} // namespace

class TestImageChanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each edit of the images lists exactly the settings whose registers
    // differ, by the pages' names, with units; checksums are not settings.
    void listsTheDifferingRegisters_data()
    {
        QTest::addColumn<TEdit>("edit");
        QTest::addColumn<bool>("hasCO2");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing") << TEdit([](TSegmentImage &, TSegmentImage &) {}) << false << QStringList();
        QTest::newRow("checksums only") << TEdit([](TSegmentImage &a, TSegmentImage &b) {
            a[SegmentWords - 1] ^= 1;
            b[SegmentWords - 1] ^= 1;
        }) << false << QStringList();
        QTest::newRow("float with unit") << TEdit([](TSegmentImage &a, TSegmentImage &) {
            SetImageFloat(Reg::TemperatureUpperEndC, a, 80.5);
        }) << false << QStringList{QStringLiteral("Temperature output upper end: 60 \u00b0C \u2192 80.5 \u00b0C")};
        QTest::newRow("baud rate in bit/s")
            << TEdit([](TSegmentImage &, TSegmentImage &b) { SetImageWord(Reg::BaudDivisor, b, BaudDivisorOf(19200)); })
            << false << QStringList{QStringLiteral("Baud rate: 9600 Bd \u2192 19200 Bd")};
        QTest::newRow("CO2 threshold") << TEdit([](TSegmentImage &, TSegmentImage &b) {
            SetImageWord(Reg::CO2YellowLedPpm, b, 1200);
        }) << true << QStringList{QStringLiteral("Yellow light signal threshold: 1000 ppm \u2192 1200 ppm")};
        // Without hasCO2 the same register is named as a pressure calibration constant. Only the
        // prefix is expected because the values follow.
        QTest::newRow("same register on a pressure device")
            << TEdit([](TSegmentImage &, TSegmentImage &b) { SetImageWord(Reg::CO2YellowLedPpm, b, 1200); }) << false
            << QStringList{QStringLiteral("Pressure calibration constant 1: ")};
        // A register no page names is reported by its address with raw words. The relay delay
        // counts half seconds, so 9 becomes 4.5 s.
        QTest::newRow("a register no page names") << TEdit([](TSegmentImage &a, TSegmentImage &b) {
            a[0x1D] = 7;
            SetImageWord(Reg::Relay1DelayHalfS, b, 9);
        }) << false
                                                  << QStringList{QStringLiteral("Relay 1 delay: 0 s \u2192 4.5 s"),
                                                                 QStringLiteral("Register 0x101e: 0 \u2192 7")};
    }
    void listsTheDifferingRegisters()
    {
        QFETCH(TEdit, edit);
        QFETCH(bool, hasCO2);
        QFETCH(QStringList, expected);
        const TImages before;
        TImages after;
        // The edit applies to the after copy only, so every difference comes from the row.
        edit(after.image1, after.image2);
        // hasCO2 decides how a register shared by CO2 and pressure devices is named.
        const TAuditFields changes = ImageChanges({before.image1, after.image1, before.image2, after.image2}, hasCO2);
        QStringList texts;
        for (const TAuditField &change : changes)
            texts.append(AuditFieldsText({change}));
        QCOMPARE(texts.size(), expected.size());
        // Both lists are sorted so the test does not depend on the order ImageChanges returns.
        std::sort(texts.begin(), texts.end());
        std::sort(expected.begin(), expected.end());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(texts[i].startsWith(expected[i]), qPrintable(texts[i]));
    }

    // An Ethernet record's changes are its items by name; passwords and
    // communities never show their texts.
    void recordChangesNameItemsAndHideSecrets()
    {
        TXPortSens before;
        for (int i = 0; i < 4; ++i)
            before.Records[4].SetByte(78 + i, std::array<quint8, 4>{4, 5, 8, 0}[static_cast<size_t>(i)]);
        // The bytes are set before SelectItemTable, and after is copied once that has run, so both
        // records share the same selection.
        before.Records[4].SetByte(82, 41);
        before.SelectItemTable();
        TXPortSens after = before;
        QVERIFY(after.SetItem(XItem::DeviceName, QStringLiteral("Hall 2")));
        QVERIFY(after.SetItem(XItem::AdminPassword, QStringLiteral("s3cret")));
        const TAuditFields changes = RecordChanges(before, after);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes[0].name, QStringLiteral("xiDeviceName"));
        QCOMPARE(changes[0].newValue, QStringLiteral("Hall 2"));
        QCOMPARE(changes[1].name, QStringLiteral("xiAdminPassword"));
        QVERIFY(changes[1].secret);
        // A secret change reports only "changed", never the new text.
        QCOMPARE(AuditFieldsText({changes[1]}), QStringLiteral("xiAdminPassword: changed"));
        // Identical records yield no changes.
        QVERIFY(RecordChanges(before, before).isEmpty());
    }
};

PELINOR_TEST_MAIN(TestImageChanges)
#include "test_uImageChanges.moc"
