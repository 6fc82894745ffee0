/*
 * Checks the text conversions for XPort values: each parse returns a std::optional that is empty
 * on bad input, and each formatter gives canonical text. Data-driven rows pair a text with its
 * canonical form, where an empty canonical means the parse must refuse; otherwise the parsed value
 * is formatted back and compared. Masks, versions, 4-byte hex and 4-byte text fields are checked
 * the same way, with direct values.
 */
#include "ethernet/uXPortConvert.h"
#include "support/TestEnvironment.h"

#include <QTest>

class TestXPortConvert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ipAddresses_data();
    void ipAddresses();
    void masksAndHostBits_data();
    void masksAndHostBits();
    void romCodes_data();
    void romCodes();
    void versionsAndHexAndStr4();
};

void TestXPortConvert::ipAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical"); // empty: refused
    QTest::newRow("plain") << "192.168.1.20"
                           << "192.168.1.20";
    // Spaces around each part are tolerated and dropped, unlike IsValidIPText in the IP-change
    // tests.
    QTest::newRow("spaces around parts") << " 192 . 168.1.20"
                                         << "192.168.1.20";
    QTest::newRow("three parts") << "192.168.1"
                                 << "";
    QTest::newRow("256") << "192.168.1.256"
                         << "";
    // Each part is limited to three digits even when its value (192) is in range.
    QTest::newRow("four digits") << "0192.168.1.1"
                                 << "";
    QTest::newRow("letters") << "a.b.c.d"
                             << "";
}

void TestXPortConvert::ipAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    const std::optional<TIPv4> ip = StrToIP(text);
    QCOMPARE(ip.has_value(), !canonical.isEmpty());
    if (ip)
        QCOMPARE(IPToStr(*ip), canonical);
}

void TestXPortConvert::masksAndHostBits_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("hostBits");
    QTest::newRow("/22") << "255.255.252.0" << 10;
    QTest::newRow("/24") << "255.255.255.0" << 8;
    QTest::newRow("/32") << "255.255.255.255" << 0;
    QTest::newRow("/0") << "0.0.0.0" << 32;
    QTest::newRow("/9") << "255.128.0.0" << 23;
}

void TestXPortConvert::masksAndHostBits()
{
    QFETCH(QString, mask);
    QFETCH(int, hostBits);
    QCOMPARE(MaskToHostBits(*StrToIP(mask)), hostBits);
    QCOMPARE(IPToStr(*HostBitsToMask(hostBits)), mask);
    // 33 host bits are more than an IPv4 address has, so no mask is given.
    QVERIFY(!HostBitsToMask(33));
}

void TestXPortConvert::romCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical");
    QTest::newRow("canonical") << "28 FF 00 11 22 33 44 55"
                               << "28 FF 00 11 22 33 44 55";
    // Extra spaces and lower case are accepted and normalised to upper-case groups with single
    // spaces; each of the eight groups needs two digits, and groups must be separated.
    QTest::newRow("more spaces, lowercase") << "28  ff 00 11 22 33 44 55  "
                                            << "28 FF 00 11 22 33 44 55";
    QTest::newRow("seven groups") << "28 FF 00 11 22 33 44"
                                  << "";
    QTest::newRow("one digit group") << "28 F 00 11 22 33 44 55"
                                     << "";
    QTest::newRow("no spaces") << "28FF001122334455"
                               << "";
}

void TestXPortConvert::romCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    const std::optional<TRomCode> code = StrToRomCode(text);
    QCOMPARE(code.has_value(), !canonical.isEmpty());
    if (code)
        QCOMPARE(RomCodeToStr(*code), canonical);
    QCOMPARE(RomCodeToStr({}), QStringLiteral("00 00 00 00 00 00 00 00"));
}

void TestXPortConvert::versionsAndHexAndStr4()
{
    // The fourth part is printed as two decimal digits after a dot: 0 becomes 00, 20 stays 20.
    QCOMPARE(VersionToStr({4, 5, 8, 0}), QStringLiteral("4-5-8.00"));
    QCOMPARE(VersionToStr({1, 5, 1, 20}), QStringLiteral("1-5-1.20"));
    QCOMPARE(*VersionNumber(QStringLiteral("4.5.8.0")), 0x04050800u);
    QCOMPARE(*VersionNumber(QStringLiteral(" 1-5-1.20")), 0x01050114u);
    QVERIFY(!StrToVersion(QStringLiteral("4-5-8")));
    QCOMPARE(Hex4ToStr({0x0A, 0x1B, 0x2C, 0x3D}), QStringLiteral("0A1B2C3D"));
    QVERIFY(!StrToHex4(QStringLiteral("0A1B2C3")));
    QVERIFY(!StrToHex4(QStringLiteral("0A1B2C3G")));
    // Text stops at the first zero byte, so the 'd' after it is dropped; TextToStr4 pads short
    // text with zeros and refuses more than four characters.
    QCOMPARE(Str4ToText({'a', 'b', 0, 'd'}), QStringLiteral("ab"));
    QVERIFY(!TextToStr4(QStringLiteral("abcde")));
    QCOMPARE(*TextToStr4(QStringLiteral("ab")), (std::array<quint8, 4>{'a', 'b', 0, 0}));
}

PELINOR_TEST_MAIN(TestXPortConvert)
#include "test_uXPortConvert.moc"
