/*
 * Checks TXPortSens, which holds a module's configuration as numbered records and picks an item
 * table from the release and type code stored in record 4. Each test writes those bytes through
 * Describe, which then calls SelectItemTable, before it reads or writes items. Items are read as
 * text through GetItem and ItemText and written through SetItem. SetItem converts the text to
 * bytes at the item's record and offset and marks that record modified. The last tests cover the
 * 1024-byte image and reading the records the table uses from a peer that answers like a module.
 */
#include "ethernet/uXPortSens.h"
#include "support/TestEnvironment.h"

#include "support/XPortTestPeer.h"

#include <QBuffer>
#include <QTest>

namespace {

// A configuration object whose records name a version and a type code, with
// the table selected for them.
void Describe(TXPortSens &s, std::array<quint8, 4> version, quint8 typeCode)
{
    // Bytes 78 to 81 of record 4 hold the release, one byte per part, and byte 82 holds the type
    // code. SelectItemTable reads them, so it must come after the writes.
    for (int i = 0; i < 4; ++i)
        s.Records[4].SetByte(78 + i, version[static_cast<size_t>(i)]);
    s.Records[4].SetByte(82, typeCode);
    s.SelectItemTable();
}

// Returns length bytes of one record from offset, so stored bytes can be compared directly.
QByteArray RecordBytes(const TXPortSens &s, int record, int offset, int length)
{
    return s.Records[static_cast<size_t>(record)].Data().mid(offset, length);
}

// Release 4-5-8.00. With type code 41 (Q0110 in the rows below), its table uses record 1.
constexpr std::array<quint8, 4> V4_5_8{4, 5, 8, 0};

} // namespace

class TestXPortSens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemPresencePerReleaseAndModel_data();
    void itemPresencePerReleaseAndModel();
    void aVersionBetweenTablesUsesTheEarlierOne();
    void anUnsupportedVersionClearsAnEarlierTable();
    void itemsRoundTripAsText_data();
    void itemsRoundTripAsText();
    void bitItemsKeepTheOtherBits();
    void invalidTextChangesNothing();
    void textItemsWriteOnlyUpToTheirZero();
    void anItemRunsOnIntoTheNextRecord();
    void decimalsScaleTheMultiplier();
    void imageRoundTripsByteForByte();
    void aShortImageChangesNothing();
    void recordIndexAndPositionsAreChecked();
    void readFromDeviceReadsTheRecordsItsTableUses();
};

void TestXPortSens::itemPresencePerReleaseAndModel_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<QList<int>>("absent");
    // Builds the four release bytes, shown in row names as 4-5-8.00 for 4, 5, 8, 0.
    auto v = [](char a, char b, char c, char d) {
        const char bytes[] = {a, b, c, d};
        return QByteArray(bytes, 4);
    };
    // Present items must give a positive length from GetItem and absent ones zero. The type code
    // picks the model within one release, so the same release lists different inputs for Q0110 and
    // Q0103.
    QTest::newRow("4-5-8.00 Q0110: inputs 1-3 only")
        << v(4, 5, 8, 0) << 41 << QList<int>{1, 2, 8, 16, 22, 75, 76} << QList<int>{23, 29, 30, 36};
    QTest::newRow("4-5-8.00 Q0103: no inputs")
        << v(4, 5, 8, 0) << 5 << QList<int>{39, 48} << QList<int>{1, 2, 8, 9, 36};
    QTest::newRow("4-5-1.01 Q0112: channel 2 from channel 1")
        << v(4, 5, 1, 1) << 39 << QList<int>{39, 40, 46, 48, 49, 53, 55} << QList<int>{45, 54, 57, 64};
    QTest::newRow("4-4-2.00 Q0104: the extra item") << v(4, 4, 2, 0) << 6 << QList<int>{90, 66, 73} << QList<int>{};
    QTest::newRow("4-4-2.00 Q0103: no extra item") << v(4, 4, 2, 0) << 5 << QList<int>{39} << QList<int>{90, 48};
    QTest::newRow("1-3-0.00 Q0011") << v(1, 3, 0, 0) << 1 << QList<int>{89, 145, 117} << QList<int>{0, 167};
    QTest::newRow("9-5-0.00 Q0117") << v(9, 5, 0, 0) << 11 << QList<int>{0, 101, 148, 189, 190}
                                    << QList<int>{104, 164, 188};
    QTest::newRow("10-0-0.05 Q0171") << v(10, 0, 0, 5) << 3 << QList<int>{114, 166} << QList<int>{0, 146, 115};
    // With a type code the release's table does not cover, only the release (114) and model name
    // (166) remain.
    QTest::newRow("4-5-8.00 with a group A type: unsupported")
        << v(4, 5, 8, 0) << 1 << QList<int>{114, 166} << QList<int>{0, 146};
}

void TestXPortSens::itemPresencePerReleaseAndModel()
{
    QFETCH(QByteArray, version);
    QFETCH(int, typeCode);
    QFETCH(QList<int>, present);
    QFETCH(QList<int>, absent);
    TXPortSens s;
    Describe(s, {quint8(version[0]), quint8(version[1]), quint8(version[2]), quint8(version[3])},
             static_cast<quint8>(typeCode));
    QString text;
    // The item number is the failure message, so a failing row names the item.
    for (int item : present)
        QVERIFY2(s.GetItem(item, text) > 0, qPrintable(QString::number(item)));
    for (int item : absent)
        QVERIFY2(s.GetItem(item, text) == 0, qPrintable(QString::number(item)));
}

void TestXPortSens::aVersionBetweenTablesUsesTheEarlierOne()
{
    TXPortSens s;
    Describe(s, {1, 5, 6, 10}, 1);
    QVERIFY(s.IsSupported());
    // Table 1-5-5.00: the history interval at record 4 offset 124.
    QCOMPARE(s.Items[117].Record, 4);
    QCOMPARE(s.Items[117].Offset, 124);
    // The release text shows the last byte as two digits: bytes 1, 5, 6, 10 give 1-5-6.10.
    QCOMPARE(s.ItemText(114), QStringLiteral("1-5-6.10"));
    QCOMPARE(s.ItemText(166), QStringLiteral("Q0011"));
    QVERIFY(!s.UsesRecord1);
}

void TestXPortSens::anUnsupportedVersionClearsAnEarlierTable()
{
    TXPortSens s;
    Describe(s, V4_5_8, 41);
    QVERIFY(s.IsSupported());
    QVERIFY(s.UsesRecord1);
    QVERIFY(s.IsNewFirmware());
    QVERIFY(s.SupportsErrorValues());
    // Selecting again with 4-6-0.00 clears the earlier table: the flags drop and only items 114
    // and 166 stay present.
    Describe(s, {4, 6, 0, 0}, 41);
    QVERIFY(!s.IsSupported());
    QVERIFY(!s.UsesRecord1);
    for (int item = 0; item < XPortItemCount; ++item)
        QCOMPARE(bool(s.Items[static_cast<size_t>(item)].Present), item == 114 || item == 166);
}

void TestXPortSens::itemsRoundTripAsText_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");     // what GetItem gives afterwards
    QTest::addColumn<QByteArray>("bytes"); // the item's bytes afterwards
    // Release bytes for the rows: 4-5-8.00, 1-4-5.00, 1-3-0.00 and 1-5-3.00.
    const QByteArray v458("\x04\x05\x08\x00", 4);
    const QByteArray v145("\x01\x04\x05\x00", 4);
    const QByteArray v130("\x01\x03\x00\x00", 4);
    const QByteArray v153("\x01\x05\x03\x00", 4);
    // True is stored as 1 and read back as -1.
    QTest::newRow("bit") << v458 << 41 << 4 << "True"
                         << "-1" << QByteArray("\x01");
    QTest::newRow("byte") << v458 << 41 << 2 << "255"
                          << "255" << QByteArray("\xFF");
    QTest::newRow("word") << v458 << 41 << 0 << "65535"
                          << "65535" << QByteArray("\xFF\xFF");
    // -120 is a signed word stored low byte first: 0xFF88 gives 88 FF.
    QTest::newRow("signed word") << v458 << 41 << 116 << "-120"
                                 << "-120" << QByteArray("\x88\xFF");
    // With one decimal, 21.35 becomes 214, stored as D6 00 and read back as 21.4.
    QTest::newRow("tenths 21.35") << v458 << 41 << 42 << "21.35"
                                  << "21.4" << QByteArray("\xD6\x00", 2);
    // -5.5 becomes -55, which is 0xFFC9, stored as C9 FF.
    QTest::newRow("tenths negative") << v458 << 41 << 43 << "-5.5"
                                     << "-5.5" << QByteArray("\xC9\xFF");
    // One decimal gives a multiplier of 10, so 1013.2 becomes 10132, 0x2794, stored as 94 27.
    QTest::newRow("multiplier") << v145 << 1 << 156 << "1013.2"
                                << "1013.2" << QByteArray("\x94\x27");
    // This item keeps the number as text: 21.35 is rounded to one decimal and stored as "21.4"
    // with a closing zero.
    QTest::newRow("number as text") << v130 << 1 << 182 << "21.35"
                                    << "21.4" << QByteArray("21.4\0", 5);
    QTest::newRow("name of 14") << v458 << 41 << 44 << "ABCDEFGHIJKLMN"
                                << "ABCDEFGHIJKLMN" << QByteArray("ABCDEFGHIJKLMN\0", 15);
    // Four characters fill the item with no closing zero.
    QTest::newRow("four characters") << v153 << 1 << 158 << "pswd"
                                     << "pswd" << QByteArray("pswd");
    // Spaces around the parts are dropped.
    QTest::newRow("IP address") << v458 << 41 << 146 << " 192 . 168.1.20"
                                << "192.168.1.20" << QByteArray("\xC0\xA8\x01\x14");
    // Hex pairs separated by spaces; they are read back in upper case.
    QTest::newRow("ROM code") << v458 << 41 << 46 << "28 ff 00 11 22 33 44 55"
                              << "28 FF 00 11 22 33 44 55" << QByteArray("\x28\xFF\x00\x11\x22\x33\x44\x55", 8);
    QTest::newRow("hex digits") << v458 << 41 << 167 << "0A1B2C3D"
                                << "0A1B2C3D" << QByteArray("\x0A\x1B\x2C\x3D");
    // The model name is stored as its one-byte type code, 0x2A for Q0109.
    QTest::newRow("model name") << v458 << 41 << 166 << "Q0109"
                                << "Q0109" << QByteArray("\x2A");
    // Dotted input is accepted; the text form uses dashes and two digits for the last part.
    QTest::newRow("version") << v458 << 41 << 114 << "4.5.8.1"
                             << "4-5-8.01" << QByteArray("\x04\x05\x08\x01", 4);
}

void TestXPortSens::itemsRoundTripAsText()
{
    QFETCH(QByteArray, version);
    QFETCH(int, typeCode);
    QFETCH(int, item);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    TXPortSens s;
    // Decimals are set before the table, since the tenths and multiplier rows depend on them.
    s.SetDecimals(1);
    Describe(s, {quint8(version[0]), quint8(version[1]), quint8(version[2]), quint8(version[3])},
             static_cast<quint8>(typeCode));
    QVERIFY(s.SetItem(item, input));
    QCOMPARE(s.ItemText(item), text);
    const TItemDesc &d = s.Items[static_cast<size_t>(item)];
    QCOMPARE(RecordBytes(s, d.Record, d.Offset, static_cast<int>(bytes.size())), bytes);
    // A successful write marks the record that holds the item.
    QVERIFY(s.Records[static_cast<size_t>(d.Record)].Modified);
}

void TestXPortSens::bitItemsKeepTheOtherBits()
{
    TXPortSens s;
    Describe(s, V4_5_8, 41);
    // 0xF0 leaves the low four bits clear, so item 4 reads 0.
    s.Records[2].SetByte(99, 0xF0);
    QCOMPARE(s.ItemText(4), QStringLiteral("0"));
    QVERIFY(s.SetItem(11, QStringLiteral("1"))); // input 2: bit 1
    QCOMPARE(int(s.Records[2].GetByte(99)), 0xF2);
    QVERIFY(!s.SetItem(32, QStringLiteral("0"))); // input 5: absent for this model
    QCOMPARE(int(s.Records[2].GetByte(99)), 0xF2);
    // Item 1 writes the whole byte. The value 3 sets bits 0 and 1, which items 4 and 11 both read
    // back as -1.
    QVERIFY(s.SetItem(1, QStringLiteral("3"))); // the whole byte
    QCOMPARE(s.ItemText(11), QStringLiteral("-1"));
    QCOMPARE(s.ItemText(4), QStringLiteral("-1"));
}

void TestXPortSens::invalidTextChangesNothing()
{
    TXPortSens s;
    Describe(s, V4_5_8, 41);
    // Clearing every Modified flag first lets the final check prove that none of the refused texts
    // wrote a byte.
    for (TXPortRecord &r : s.Records)
        r.Modified = false;
    // Each entry pairs an item with text it must refuse: letters for a number, values past the
    // item's range, a name one character too long, an address of three parts, an unknown model, a
    // ROM code without spaces, seven hex digits for eight, and items 200 and 23.
    const struct {
        int item;
        const char *text;
    } refused[] = {{42, "abc"},        {42, "3276.8"}, {2, "256"},
                   {0, "-1"},          {4, "maybe"},   {44, "ABCDEFGHIJKLMNO"},
                   {146, "192.168.1"}, {166, "Nope"},  {46, "28FF001122334455"},
                   {167, "0A1B2C3"},   {200, "1"},     {23, "1"}};
    for (const auto &r : refused)
        QVERIFY2(!s.SetItem(r.item, QString::fromLatin1(r.text)), r.text);
    QVERIFY(!s.Modified());
}

void TestXPortSens::textItemsWriteOnlyUpToTheirZero()
{
    TXPortSens s;
    Describe(s, V4_5_8, 41);
    // The longer text goes first, leaving bytes that the shorter write must not clear.
    QVERIFY(s.SetItem(44, QStringLiteral("abcdef")));
    QVERIFY(s.SetItem(44, QStringLiteral("ab")));
    // Writing "ab" stores a, b and a zero; "def" and its zero from the first write remain.
    QCOMPARE(RecordBytes(s, 1, 6, 7), QByteArray("ab\0def\0", 7));
    QCOMPARE(s.ItemText(44), QStringLiteral("ab"));
}

void TestXPortSens::anItemRunsOnIntoTheNextRecord()
{
    TXPortSens s;
    Describe(s, {1, 4, 4, 3}, 1);
    const TItemDesc &d = s.Items[142];
    QCOMPARE(d.Record, 4);
    QCOMPARE(d.Offset, 85);
    QCOMPARE(d.Length, 55);
    const QString address = QStringLiteral("first.recipient.with.a.long.address@example.com.xy"); // 50
    // Record 4 holds 126 bytes, so 41 fit from offset 85. The other 9 characters and their zero go
    // to the start of record 5.
    QVERIFY(s.SetItem(142, address));
    QCOMPARE(RecordBytes(s, 4, 85, 41), address.toLatin1().left(41));
    QCOMPARE(RecordBytes(s, 5, 0, 10), address.toLatin1().mid(41) + '\0');
    QVERIFY(s.Records[5].Modified);
    QCOMPARE(s.ItemText(142), address);
}

void TestXPortSens::decimalsScaleTheMultiplier()
{
    TXPortSens s;
    // Five decimals are clamped to four, giving a multiplier of 10000.
    s.SetDecimals(5);
    QCOMPARE(int(s.Multiplier), 10000);
    QCOMPARE(int(s.Decimals), 4);
    s.SetDecimals(0);
    QCOMPARE(int(s.Multiplier), 1);
    s.SetDecimals(2);
    Describe(s, {1, 4, 5, 0}, 1);
    // With two decimals, 10.25 becomes 1025, 0x0401, stored as 01 04.
    QVERIFY(s.SetItem(156, QStringLiteral("10.25")));
    QCOMPARE(RecordBytes(s, 4, 108, 2), QByteArray("\x01\x04", 2));
    QCOMPARE(s.ItemText(156), QStringLiteral("10.25"));
}

void TestXPortSens::imageRoundTripsByteForByte()
{
    TXPortSens a;
    // Every byte gets a value from its record and position, so records differ from one another.
    // Describe afterwards sets record 4's release and type.
    for (int r = 0; r < XPortRecordCount; ++r)
        for (int i = 0; i < a.Records[static_cast<size_t>(r)].Size(); ++i)
            a.Records[static_cast<size_t>(r)].SetByte(i, static_cast<quint8>(r * 31 + i + 1));
    Describe(a, V4_5_8, 41);
    QBuffer image;
    image.open(QIODevice::ReadWrite);
    QVERIFY(a.SaveToStream(image));
    // The image is 1024 bytes: record 0's 120 bytes, eight zero bytes, then record 1 from offset
    // 128.
    QCOMPARE(image.size(), 1024);
    QCOMPARE(image.data().mid(120, 8), QByteArray(8, '\0'));
    QCOMPARE(image.data().mid(128, 126), a.Records[1].Data());

    TXPortSens b;
    image.seek(0);
    QVERIFY(b.LoadFromStream(image));
    // Loading marks the records modified and their state as loaded.
    QVERIFY(b.Modified());
    QCOMPARE(b.Records[3].State, quint8(TXPortRecord::StateLoaded));
    QCOMPARE(b.ItemText(166), QStringLiteral("Q0110"));
    QBuffer again;
    again.open(QIODevice::ReadWrite);
    QVERIFY(b.SaveToStream(again));
    // Saving the loaded copy gives the same bytes, padding included.
    QCOMPARE(again.data(), image.data());
}

void TestXPortSens::aShortImageChangesNothing()
{
    TXPortSens s;
    Describe(s, V4_5_8, 41);
    for (TXPortRecord &r : s.Records)
        r.Modified = false;
    QBuffer image;
    // 1023 bytes, one short of an image.
    image.setData(QByteArray(1023, '\x55'));
    image.open(QIODevice::ReadOnly);
    QVERIFY(!s.LoadFromStream(image));
    QVERIFY(!s.Modified());
    // Record 0 keeps its zero rather than the image's 0x55.
    QCOMPARE(int(s.Records[0].GetByte(0)), 0);
    QCOMPARE(s.ItemText(114), QString()); // a failed load leaves no table
}

void TestXPortSens::recordIndexAndPositionsAreChecked()
{
    TXPortRecord r(0);
    QCOMPARE(r.Size(), 120);
    // Index 8, and positions outside 0 to Size() - 1, throw ERangeError.
    QVERIFY_THROWS_EXCEPTION(ERangeError, r.SetIndex(8));
    QVERIFY_THROWS_EXCEPTION(ERangeError, r.GetByte(120));
    QVERIFY_THROWS_EXCEPTION(ERangeError, r.SetByte(-1, 0));
    // Writing the value a byte already holds leaves Modified unset.
    r.SetByte(3, 0);
    QVERIFY(!r.Modified);
    r.SetByte(3, 7);
    QVERIFY(r.Modified);
    // Record 0 is 120 bytes and the others 126. Changing the index resizes the record and clears
    // Modified.
    r.SetIndex(5);
    QCOMPARE(r.Size(), 126);
    QVERIFY(!r.Modified);
    // A record made without an index has no bytes.
    QCOMPARE(TXPortRecord().Size(), 0);
}

void TestXPortSens::readFromDeviceReadsTheRecordsItsTableUses()
{
    // A module of release 4-5-8.00 (record 1 used), type Q0110.
    std::array<QByteArray, XPortRecordCount> records;
    for (int i = 0; i < XPortRecordCount; ++i)
        records[static_cast<size_t>(i)] = QByteArray(i == 0 ? 120 : 126, char('a' + i));
    // Record 4 names release 4-5-8.00 at offset 78 and type code 0x29, that is 41, the Q0110
    // model.
    records[4].replace(78, 5, QByteArray("\x04\x05\x08\x00\x29", 5));
    XPortTestPeer peer;
    peer.SetHandler([&records](const QByteArray &request) -> QList<QByteArray> {
        // The fourth byte of a request is its operation code.
        const quint8 op = static_cast<quint8>(request.at(3));
        // The 0xF6 request gets an identity reply whose last six bytes become the MAC text.
        if (op == 0xF6)
            return {QByteArray::fromHex("000000F7000000001234") + QByteArray(14, '\0') +
                    QByteArray::fromHex("00204A010203")};
        // Requests 0xE0 to 0xE7 read records 0 to 7. The reply carries 0xD0 plus the record
        // number, then that record's bytes: 0xE3 gets 0xD3 and record 3.
        if (op >= 0xE0 && op <= 0xE7)
            return {QByteArray::fromHex("000000") + char(0xD0 + op - 0xE0) + records[op - 0xE0]};
        // Any other request gets no answer.
        return {};
    });
    TXPortSens s;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = peer.Port();
    QVERIFY(s.ReadFromDevice());
    QCOMPARE(s.Info.MacAddress, QStringLiteral("00-20-4A-01-02-03"));
    QCOMPARE(s.Records[7].Data(), records[7]);
    QCOMPARE(s.Records[1].Data(), records[1]);
    QCOMPARE(s.Records[1].State, quint8(TXPortRecord::StateRead));
    QCOMPARE(s.ItemText(166), QStringLiteral("Q0110"));

    // Another module of a family identified only: the other records of the
    // first one do not stay behind.
    records[4].replace(78, 5, QByteArray("\x0A\x00\x00\x01\x02", 5));
    QVERIFY(s.ReadFromDevice());
    QCOMPARE(s.ItemText(166), QStringLiteral("Q0170"));
    // Record 7 from the first read is zeroed and marked empty instead of being kept.
    QCOMPARE(s.Records[7].Data(), QByteArray(126, '\0'));
    QCOMPARE(s.Records[7].State, quint8(TXPortRecord::StateEmpty));
    QVERIFY(s.Family10);
}

PELINOR_TEST_MAIN(TestXPortSens)
#include "test_uXPortSens.moc"
