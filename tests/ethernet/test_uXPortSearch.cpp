/*
 * Qt Test cases for TXportSearch and the row helpers in XPortSearchRows. Most tests build a
 * FakeNetwork of fake modules keyed by IP address and fill each module's identity and record
 * replies with the byte builders in the anonymous namespace. They then hand the network's factory
 * and an adapter list to a TXportSearch, call Search, and check the rows in Devices and the
 * requests the network counted. The calls always go in this order: SetLinkFactory, then port,
 * broadcast and adapters, then Search. Other cases read settings from a temporary ini file and
 * check the layout, column-order and button helpers from table data. The last case runs simulator
 * processes that answer over real UDP on loopback.
 */
#include "ethernet/uXPortSearch.h"

#include "FakeModules.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

namespace {

// Every datagram starts with three zero bytes and then an operation byte. Replies here use 0xF7
// for identity and 0xD0 plus the record number for records, and the request counts checked later
// use 0xE4 and 0xE6.
QByteArray Header(quint8 op) { return QByteArray(3, '\0') + char(op); }

QByteArray Identity(const QByteArray &mac)
{
    // The reply is 30 bytes in all. The six MAC bytes overwrite offsets 24 to 29, the end of the
    // reply, so Mac(0xCD) reads back as 00-20-4A-12-00-CD.
    QByteArray d = Header(0xF7) + QByteArray(26, '\0');
    d.replace(24, 6, mac);
    return d;
}

// Fields of a record-4 body, which Record4Reply places at fixed offsets. Brace initialisers in the
// tests give name, version, type and tail in that order, and variant stays 'A' unless a fifth
// value is given.
struct Record4 {
    QByteArray name;
    QByteArray version; // four bytes
    quint8 type = 0;
    QByteArray tail; // bytes from offset 83 on
    char variant = 'A';
};

QByteArray RecordReply(int n, const QByteArray &body)
{
    QByteArray r = body;
    // resize pads with zeros or cuts to the fixed 126-byte body, so every well-formed record reply
    // is 130 bytes with its header. faultyReplies trims one byte to reach 129.
    r.resize(126, '\0');
    return Header(quint8(0xD0 + n)) + r;
}

QByteArray Record4Reply(const Record4 &r)
{
    QByteArray body(126, '\0');
    body.replace(0, r.name.size(), r.name);
    // Body layout: the name starts at 0, the variant byte sits at 77, four version bytes fill 78
    // to 81, the type code is at 82 and the tail starts at 83. A tail of 00 34 12 therefore puts
    // 0x34 at 84 and 0x12 at 85.
    body[77] = r.variant;
    body.replace(78, 4, r.version);
    body[82] = char(r.type);
    body.replace(83, r.tail.size(), r.tail);
    return RecordReply(4, body);
}

QByteArray Record6Reply(const QByteArray &name)
{
    // Because the filler is 0x01 rather than zero, the only zero byte after the name is the
    // terminator appended at offset 32 plus the name's length.
    QByteArray body(126, '\x01');
    body.replace(32, name.size() + 1, name + '\0');
    return RecordReply(6, body);
}

// Each part becomes one byte. Rows print firmware from them as a-b-c.dd, so Version(5, 5, 1, 22)
// shows as 5-5-1.22 and Version(1, 4, 4, 3) as 1-4-4.03.
QByteArray Version(int a, int b, int c, int d)
{
    QByteArray v;
    for (const int part : {a, b, c, d})
        v.append(char(part));
    return v;
}

// Five fixed bytes plus one chosen last byte, so modules in one test get distinct MACs.
QByteArray Mac(int last) { return QByteArray::fromHex("00204A1200") + char(last); }

} // namespace

// Qt Test runs each private slot as one test, and a slot whose name ends in _data supplies the
// table rows for the slot of the same name without that ending.
class TestXPortSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsFromRecords_data();
    void rowsFromRecords();
    void faultyReplies_data();
    void faultyReplies();
    void foreignDatagramsArePassedOver();
    void duplicatesAcrossAdaptersAndMissingMacs();
    void adaptersThatFailOrAreMissing();
    void typeNamesAndTimeOutFromIni();
    void isNewLayout_data();
    void isNewLayout();
    void columnOrder_data();
    void columnOrder();
    void rowRules();
    void simulatorsOnLoopback();
};

// record6Asked is compared with whether exactly one 0xE6 request reached the module. extraWord and
// serial are decoded from the tail bytes. variant is the row's text for the 'V' byte that every
// case sends.
void TestXPortSearch::rowsFromRecords_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("deviceType");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("record6Asked");
    QTest::addColumn<int>("extraWord");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("serial");

    const QByteArray none;
    QTest::newRow("family 1, new layout") << Version(1, 4, 5, 0) << 1 << none << "1-4-5.00"
                                          << "Q0011"
                                          << "Name in 4" << false << 0 << "" << 0;
    // This is the same family as the row above, but firmware 1-4-4.03 is below the 1-4-5 layout
    // threshold, so the description must come from record 6.
    QTest::newRow("family 1, old layout: name of record 6") << Version(1, 4, 4, 3) << 11 << none << "1-4-4.03"
                                                            << "Q0117"
                                                            << "Name in 6" << true << 0 << "" << 0;
    QTest::newRow("family 1, unknown code") << Version(1, 5, 0, 0) << 99 << none << "1-5-0.00"
                                            << "N/A"
                                            << "Name in 4" << false << 0 << "" << 0;
    QTest::newRow("family 2, old") << Version(2, 5, 1, 0) << 7 << none << "2-5-1.00"
                                   << "LAN Adapter"
                                   << "Name in 6" << true << 0 << "" << 0;
    // Family 3 counts as new layout, yet the row keeps an empty description and no record-6
    // request goes out.
    QTest::newRow("family 3 keeps no name") << Version(3, 1, 0, 0) << 0 << none << "3-1-0.00"
                                            << "QRV"
                                            << "" << false << 0 << "" << 0;
    QTest::newRow("family 4 code 41") << Version(4, 5, 8, 0) << 41 << none << "4-5-8.00"
                                      << "Q0110"
                                      << "Name in 4" << false << 0 << "" << 0;
    // This is a boundary pair: at 5-5-1.22 the description stays empty, and one step later, at
    // .23, it comes from record 4.
    QTest::newRow("family 5 up to 5-1.22 keeps no name") << Version(5, 5, 1, 22) << 0 << none << "5-5-1.22"
                                                         << "QR7"
                                                         << "" << false << 0 << "" << 0;
    QTest::newRow("family 5 after 5-1.22") << Version(5, 5, 1, 23) << 0 << none << "5-5-1.23"
                                           << "QR7"
                                           << "Name in 4" << false << 0 << "" << 0;
    // The tail 00 34 12 starts at offset 83, and the expected 0x1234 takes bytes 84 and 85, low
    // byte first. Family 6 rows are the only ones where the 'V' variant reaches the row.
    QTest::newRow("family 6 code 6") << Version(6, 1, 0, 0) << 6 << QByteArray::fromHex("003412") << "6-1-0.00"
                                     << "QR8"
                                     << "Name in 4" << false << 0x1234 << "V" << 0;
    QTest::newRow("family 6 code 5") << Version(6, 1, 0, 0) << 5 << none << "6-1-0.00"
                                     << "QR90"
                                     << "Name in 4" << false << 0 << "V" << 0;
    // Here the word starts at offset 83 itself: bytes 78 56 give 0x5678, low byte first.
    QTest::newRow("family 8 code 3") << Version(8, 1, 0, 0) << 3 << QByteArray::fromHex("7856") << "8-1-0.00"
                                     << "QM303"
                                     << "Name in 4" << false << 0x5678 << "" << 0;
    // Tail bytes 86 to 89 hold 12 34 56 78, and the expected serial is the decimal number 12345678
    // read from those hex digits.
    QTest::newRow("family 11 with a serial number")
        << Version(11, 1, 0, 0) << 128 << QByteArray::fromHex("00000012345678") << "11-1-0.00"
        << "Q00193"
        << "Name in 4" << false << 0 << "" << 12345678;
    // One nibble, A, is not a decimal digit, so the expected serial is 0 rather than a partly read
    // number.
    QTest::newRow("family 11, serial not decimal")
        << Version(11, 1, 0, 0) << 1 << QByteArray::fromHex("000000123A5678") << "11-1-0.00"
        << "Q00180"
        << "Name in 4" << false << 0 << "" << 0;
    // Family 12 never counts as new layout, so record 6 is read. Its type code 1 has no name here
    // and shows N/A.
    QTest::newRow("family 12") << Version(12, 1, 0, 0) << 1 << none << "12-1-0.00"
                               << "N/A"
                               << "Name in 6" << true << 0 << "" << 0;
}

void TestXPortSearch::rowsFromRecords()
{
    QFETCH(QByteArray, version);
    QFETCH(int, type);
    QFETCH(QByteArray, tail);
    FakeNetwork net;
    FakeModule &m = net.modules[QStringLiteral("192.168.1.20")];
    m.identity = Identity(Mac(0xCD));
    // Every case holds both records and the same 'V' variant byte. The request count then shows
    // which record supplied the description.
    m.records[4] = Record4Reply({"Name in 4", version, quint8(type), tail, 'V'});
    m.records[6] = Record6Reply("Name in 6");
    TXportSearch search;
    search.SetLinkFactory(net.Factory());
    search.SetAdapters({QHostAddress(QStringLiteral("192.168.1.2"))});
    QVERIFY(search.Search());

    QCOMPARE(search.Devices.size(), 1);
    const TXportPar &row = search.Devices[0];
    QCOMPARE(row.IPAddress, QStringLiteral("192.168.1.20"));
    QCOMPARE(row.MacAddress, QStringLiteral("00-20-4A-12-00-CD"));
    QCOMPARE(row.Adapter, QStringLiteral("192.168.1.2"));
    QTEST(row.Firmware, "firmware");
    QTEST(row.DeviceType, "deviceType");
    QTEST(row.Description, "description");
    // The bool from the request count is compared with the column, so an extra record-6 request on
    // a new-layout row fails just like a missing one.
    QTEST(net.RequestsTo(QStringLiteral("192.168.1.20"), 0xE6) == 1, "record6Asked");
    QTEST(int(row.ExtraWord), "extraWord");
    QTEST(row.Variant, "variant");
    QTEST(int(row.SerialNumber), "serial");
}

void TestXPortSearch::faultyReplies_data()
{
    QTest::addColumn<QByteArray>("record4");
    QTest::addColumn<QByteArray>("record6");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("deviceType");
    QTest::addColumn<QString>("description");

    // old is below the 1-4-5 layout threshold and needs record 6 for its name; fresh takes its
    // name from record 4 alone.
    const QByteArray old = Record4Reply({"Name in 4", Version(1, 4, 4, 3), 1, {}});
    const QByteArray fresh = Record4Reply({"Name in 4", Version(1, 4, 5, 0), 1, {}});
    // One byte short of the 130-byte reply, the record is rejected whole. Firmware and type fall
    // back to N/A even though record 6 is valid.
    QTest::newRow("record 4 of 129 bytes") << fresh.left(129) << Record6Reply("Name in 6") << "N/A"
                                           << "N/A"
                                           << "";
    // The length is right but the op is 0xD5 instead of 0xD4, so the reply is not taken as record
    // 4.
    QTest::newRow("record 4 with another header") << Header(0xD5) + fresh.mid(4) << QByteArray() << "N/A"
                                                  << "N/A"
                                                  << "";
    QTest::newRow("no record 4") << QByteArray() << QByteArray() << "N/A"
                                 << "N/A"
                                 << "";
    // 40 bytes leave 36 body bytes, which reach only the first four letters of the name at body
    // offset 32 and not its terminator. The description stays empty while record 4's fields
    // survive.
    QTest::newRow("record 6 cut short") << old << Record6Reply("Name in 6").left(40) << "1-4-4.03"
                                        << "Q0011"
                                        << "";
    // A bare 4-byte header with no body at all.
    QTest::newRow("record 6 of 4 bytes") << old << Header(0xD6) << "1-4-4.03"
                                         << "Q0011"
                                         << "";
    QTest::newRow("record 6 with another header")
        << old << Header(0xD4) + Record6Reply("Name in 6").mid(4) << "1-4-4.03"
        << "Q0011"
        << "";
}

// Search's return value is not checked; the row must appear with its fallbacks either way.
void TestXPortSearch::faultyReplies()
{
    QFETCH(QByteArray, record4);
    QFETCH(QByteArray, record6);
    FakeNetwork net;
    FakeModule &m = net.modules[QStringLiteral("192.168.1.20")];
    m.identity = Identity(Mac(1));
    // An empty column leaves that record unset in the fake module.
    if (!record4.isEmpty())
        m.records[4] = record4;
    if (!record6.isEmpty())
        m.records[6] = record6;
    TXportSearch search;
    search.SetLinkFactory(net.Factory());
    search.SetAdapters({QHostAddress(QStringLiteral("192.168.1.2"))});
    search.Search();

    QCOMPARE(search.Devices.size(), 1);
    QTEST(search.Devices[0].Firmware, "firmware");
    QTEST(search.Devices[0].DeviceType, "deviceType");
    QTEST(search.Devices[0].Description, "description");
}

void TestXPortSearch::foreignDatagramsArePassedOver()
{
    // A stray datagram ahead of each reply must neither end the row's read
    // nor spoil the next row with a reply meant for this one.
    FakeNetwork net;
    for (int n = 1; n <= 2; ++n) {
        FakeModule &m = net.modules[QStringLiteral("192.168.1.%1").arg(n + 10)];
        m.identity = Identity(Mac(n));
        m.records[4] = Record4Reply({"Module " + QByteArray::number(n), Version(4, 5, 8, 0), 41, {}});
        // Before each reply, the module sends an identity-shaped datagram with a zero MAC and a
        // record-4 reply named Stranger. Devices[1].DeviceType being Q0110 shows that module 2 got
        // its own family-4, code-41 record rather than the stranger's.
        m.foreignBefore = {Header(0xF7) + QByteArray(26, '\0'), Record4Reply({"Stranger", Version(1, 5, 0, 0), 1, {}})};
    }
    TXportSearch search;
    search.SetLinkFactory(net.Factory());
    search.SetAdapters({QHostAddress(QStringLiteral("192.168.1.2"))});
    search.Search();

    QCOMPARE(search.Devices.size(), 2);
    QCOMPARE(search.Devices[0].Description, QStringLiteral("Module 1"));
    QCOMPARE(search.Devices[1].Description, QStringLiteral("Module 2"));
    QCOMPARE(search.Devices[1].DeviceType, QStringLiteral("Q0110"));
}

void TestXPortSearch::duplicatesAcrossAdaptersAndMissingMacs()
{
    FakeNetwork net;
    net.modules[QStringLiteral("10.0.0.5")].identity = Identity(Mac(5));
    // Two modules whose answers are too short to carry a MAC address.
    net.modules[QStringLiteral("10.0.0.6")].identity = Header(0xF7);
    // This is 34 bytes, all zero after the op. Like the bare header above, it must still produce a
    // row, with MAC N/A.
    net.modules[QStringLiteral("10.0.0.7")].identity = Header(0xF7) + QByteArray(30, '\0');
    TXportSearch search;
    search.SetLinkFactory(net.Factory());
    search.SetAdapters({QHostAddress(QStringLiteral("10.0.0.1")), QHostAddress(QStringLiteral("10.0.0.2"))});
    QVERIFY(search.Search());

    QCOMPARE(search.Devices.size(), 3);
    QCOMPARE(search.Devices[0].MacAddress, QStringLiteral("00-20-4A-12-00-05"));
    QCOMPARE(search.Devices[1].IPAddress, QStringLiteral("10.0.0.6"));
    QCOMPARE(search.Devices[1].MacAddress, QStringLiteral("N/A"));
    QCOMPARE(search.Devices[2].IPAddress, QStringLiteral("10.0.0.7"));
    QCOMPARE(search.Devices[2].MacAddress, QStringLiteral("N/A"));
    for (const TXportPar &row : search.Devices)
        QCOMPARE(row.Adapter, QStringLiteral("10.0.0.1"));
    // Each module's record is read once, by the adapter that found it first.
    QCOMPARE(net.RequestsTo(QStringLiteral("10.0.0.5"), 0xE4), 1);
}

void TestXPortSearch::adaptersThatFailOrAreMissing()
{
    FakeNetwork net;
    net.modules[QStringLiteral("10.0.0.5")].identity = Identity(Mac(5));
    net.refuseBind = {QHostAddress(QStringLiteral("10.0.0.1"))};
    TXportSearch search;
    search.SetLinkFactory(net.Factory());
    search.SetBroadcast(QHostAddress(QStringLiteral("127.255.255.255")));
    search.SetPort(31999);
    search.SetAdapters({QHostAddress(QStringLiteral("10.0.0.1")), QHostAddress(QStringLiteral("10.0.0.2"))});
    QVERIFY2(search.Search(), "one adapter that cannot bind does not stop the others");
    QCOMPARE(search.Devices.size(), 1);
    QCOMPARE(search.Devices[0].Adapter, QStringLiteral("10.0.0.2"));
    // The first datagram sent is the 4-byte identity request with op 0xF6. It goes to the
    // broadcast address and port set above, from the adapter that did bind.
    QCOMPARE(net.sent.first().data, QByteArray::fromHex("000000F6"));
    QCOMPARE(net.sent.first().to, QHostAddress(QStringLiteral("127.255.255.255")));
    QCOMPARE(net.sent.first().port, quint16(31999));
    QCOMPARE(net.sent.first().from, QHostAddress(QStringLiteral("10.0.0.2")));

    // The same network now refuses both adapters. Search returns false only when no adapter binds,
    // and it leaves Devices empty.
    net.refuseBind.append(QHostAddress(QStringLiteral("10.0.0.2")));
    TXportSearch failing;
    failing.SetLinkFactory(net.Factory());
    failing.SetAdapters({QHostAddress(QStringLiteral("10.0.0.1")), QHostAddress(QStringLiteral("10.0.0.2"))});
    QVERIFY(!failing.Search());
    QVERIFY(failing.Devices.isEmpty());
}

void TestXPortSearch::typeNamesAndTimeOutFromIni()
{
    // Key maps a type index to its key name in [GlobalTypes], and Count bounds the indices.
    QCOMPARE(TXPortTypeNames::Key(0), QStringLiteral("Lan"));
    QCOMPARE(TXPortTypeNames::Key(4), QStringLiteral("QR204"));
    QCOMPARE(TXPortTypeNames::Key(5), QStringLiteral("Sensor100"));
    QCOMPARE(TXPortTypeNames::Key(15), QStringLiteral("Sensor10A"));
    QCOMPARE(TXPortTypeNames::Key(TXPortTypeNames::Count - 1), QStringLiteral("Sensor158"));

    QTemporaryDir dir;
    // Each call overwrites the same Pelinor.ini path, so each returned search is checked before
    // the next call. The unique_ptr lets checks read straight from the temporary.
    const auto search = [&dir](const QByteArray &ini) {
        const QString path = dir.filePath(QStringLiteral("Pelinor.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(ini);
        file.close();
        auto s = std::make_unique<TXportSearch>();
        s->SetConfigFile(path);
        return s;
    };
    auto s = search("[GlobalTypes]\nSensor129=Foo\nLan=Bridge\n[Connection]\nReadTimeout=300\n");
    // Sensor129 renames family 4, code 41, and Lan renames family 2, code 0. Code 40 keeps its
    // built-in Q0111.
    QCOMPARE(s->TypeNames().TypeName(4, 41), QStringLiteral("Foo"));
    QCOMPARE(s->TypeNames().TypeName(2, 0), QStringLiteral("Bridge"));
    QCOMPARE(s->TypeNames().TypeName(4, 40), QStringLiteral("Q0111"));
    QCOMPARE(s->ReadTimeout, 300);
    // ReadTimeout is clamped to MinReadTimeoutMs and MaxReadTimeoutMs. Text that is not a number,
    // or a key outside [Connection], leaves the default of 1000 ms.
    QCOMPARE(search("[Connection]\nReadTimeout=0\n")->ReadTimeout, TXportSearch::MinReadTimeoutMs);
    QCOMPARE(search("[Connection]\nReadTimeout=-5\n")->ReadTimeout, TXportSearch::MinReadTimeoutMs);
    QCOMPARE(search("[Connection]\nReadTimeout=999999999\n")->ReadTimeout, TXportSearch::MaxReadTimeoutMs);
    QCOMPARE(search("[Connection]\nReadTimeout=soon\n")->ReadTimeout, 1000);
    QCOMPARE(search("[Other]\nReadTimeout=300\n")->ReadTimeout, 1000);

    // Unusual networks name their adapters, broadcast address and port.
    const auto net = search("[Connection]\nAdapters=127.0.0.1, 127.0.0.2,here\nBroadcast=127.255.255.255\n"
                            "UdpPort=31000\n");
    // Spaces after the commas are dropped, and the entry here, which is not an address, is
    // skipped.
    QCOMPARE(net->Network().Adapters, (QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.1")),
                                                           QHostAddress(QStringLiteral("127.0.0.2"))}));
    QCOMPARE(net->Network().Broadcast, QHostAddress(QStringLiteral("127.255.255.255")));
    QCOMPARE(net->Network().Port, quint16(31000));
    const auto bad = search("[Connection]\nBroadcast=everyone\nUdpPort=70000\n");
    // An unparsable broadcast falls back to QHostAddress::Broadcast, and a port of 70000, above
    // 65535, falls back to 30718. With no Adapters key the list is empty.
    QCOMPARE(bad->Network().Broadcast, QHostAddress(QHostAddress::Broadcast));
    QCOMPARE(bad->Network().Port, quint16(30718));
    QVERIFY(bad->Network().Adapters.isEmpty());
}

void TestXPortSearch::isNewLayout_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("isNew");
    // Each family has its own threshold for the new layout: 1 from 4-5, 2 from 5-2 and 4 from 4-2.
    // Families 3 and 11 always count as new, and 12 and 0 never do.
    QTest::newRow("1 before 4-5") << "1-4-4.99" << false;
    QTest::newRow("1 from 4-5") << "1-4-5.00" << true;
    QTest::newRow("2 before 5-2") << "2-5-1.22" << false;
    QTest::newRow("2 from 5-2") << "2-5-2.00" << true;
    QTest::newRow("4 before 4-2") << "4-4-1.99" << false;
    QTest::newRow("4 from 4-2") << "4-4-2.00" << true;
    QTest::newRow("3 always") << "3-0-0.00" << true;
    QTest::newRow("11 always") << "11-0-0.00" << true;
    QTest::newRow("12 never") << "12-9-9.00" << false;
    QTest::newRow("0 never") << "0-9-9.00" << false;
    // Strings outside the dashed a-b-c.dd form give the values listed: N/A and a three-part string
    // count as new, and a dotted string does not.
    QTest::newRow("not a version") << "N/A" << true;
    QTest::newRow("three parts") << "1-4.00" << true;
    QTest::newRow("dots only") << "1.4.4.03" << false;
}

void TestXPortSearch::isNewLayout()
{
    QFETCH(QString, version);
    // IsNewLayout takes the firmware as the text shown in a row, not the raw version bytes.
    QTEST(IsNewLayout(version), "isNew");
}

void TestXPortSearch::columnOrder_data()
{
    using namespace XPortSearchRows;
    // Only the sign of Compare is checked. Columns are the XPortSearchRows indices.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    // Addresses compare by number, so .9 comes before .10, where plain text comparison would put
    // it after.
    QTest::newRow("addresses by number") << int(ColIP) << "192.168.1.9"
                                         << "192.168.1.10" << -1;
    QTest::newRow("address and text") << int(ColIP) << "b.c"
                                      << "A.B" << 1;
    // MACs compare as numbers regardless of hex letter case: 0F comes before 10.
    QTest::newRow("MAC by number") << int(ColMac) << "00-20-4A-12-AB-0F"
                                   << "00-20-4a-12-ab-10" << -1;
    // N/A is compared as text against a real MAC and sorts after it; the firmware column does the
    // same below.
    QTest::newRow("MAC N/A as text") << int(ColMac) << "N/A"
                                     << "00-20-4A-12-AB-10" << 1;
    // Firmware compares part by part as numbers: 10 beats 9 in the third part, and in the
    // hundredths .03 is below .10.
    QTest::newRow("firmware by part") << int(ColFirmware) << "1-4-10.00"
                                      << "1-4-9.00" << 1;
    QTest::newRow("firmware hundredths") << int(ColFirmware) << "1-4-9.03"
                                         << "1-4-9.10" << -1;
    QTest::newRow("firmware N/A as text") << int(ColFirmware) << "N/A"
                                          << "1-4-9.10" << 1;
    QTest::newRow("type without case") << int(ColType) << "qm301"
                                       << "QM301" << 0;
    // The adapter column reports different addresses as equal, so a stable sort leaves rows in the
    // order they were found.
    QTest::newRow("adapter keeps order") << int(ColAdapter) << "10.0.0.2"
                                         << "10.0.0.1" << 0;
}

void TestXPortSearch::columnOrder()
{
    QFETCH(int, column);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const int got = XPortSearchRows::Compare(column, a, b);
    // Reduces any magnitude to -1, 0 or 1 before comparing with the expected sign.
    QCOMPARE((got > 0) - (got < 0), order);
}

void TestXPortSearch::rowRules()
{
    using namespace XPortSearchRows;
    // Families 1, 4, 7 and 9 are selectable; 2, 6, 11 and N/A are not.
    for (const char *firmware : {"1-5-0.00", "4-4-2.00", "7-1-0.00", "9-5-0.00"})
        QVERIFY2(IsSelectable(QLatin1String(firmware)), firmware);
    for (const char *firmware : {"2-5-2.00", "6-1-0.00", "11-0-0.00", "N/A"})
        QVERIFY2(!IsSelectable(QLatin1String(firmware)), firmware);
    // Changing the IP is refused for family 6 and allowed for N/A and family 1.
    QVERIFY(!CanChangeIP(QStringLiteral("6-1-0.00")));
    QVERIFY(CanChangeIP(QStringLiteral("N/A")));
    QVERIFY(CanChangeIP(QStringLiteral("1-5-0.00")));

    // Each flag prints as one digit, in the order Search, Help, ChangeIP, Select.
    const auto pressable = [](const TButtons &b) {
        return QString::fromLatin1("%1%2%3%4").arg(b.Search).arg(b.Help).arg(b.ChangeIP).arg(b.Select);
    };
    // With the first argument true, every button is off whatever the row count and firmware.
    QCOMPARE(pressable(Buttons(true, 3, QStringLiteral("1-5-0.00"))), QStringLiteral("0000"));
    // With no rows and no firmware, Search, Help and ChangeIP are on and Select is off.
    QCOMPARE(pressable(Buttons(false, 0, QString())), QStringLiteral("1110"));
    QCOMPARE(pressable(Buttons(false, 2, QStringLiteral("1-5-0.00"))), QStringLiteral("1111"));
    // Family 6 turns ChangeIP off but leaves Select on.
    QCOMPARE(pressable(Buttons(false, 2, QStringLiteral("6-1-0.00"))), QStringLiteral("1101"));
    QCOMPARE(pressable(Buttons(false, 2, QStringLiteral("N/A"))), QStringLiteral("1111"));
}

void TestXPortSearch::simulatorsOnLoopback()
{
    // The module port of this test alone, so that sensors of other tests
    // running at the same time stay out of the answers.
    QUdpSocket probe;
    // Binding to port 0 makes the system pick a free port. The socket is then closed so the
    // simulators can bind that port themselves.
    QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.255.255.255")), 0));
    const QString port = QString::number(probe.localPort());
    probe.close();

    // Each profile string names one simulator's type and firmware. Each simulator gets its own
    // host 127.0.17.n and the shared UDP port.
    const QStringList profiles = {"Q0011-1-3-0.00", "Q0110-4-5-8.00", "Q0117-9-5-0.00"};
    std::vector<std::unique_ptr<SimProcess>> sims;
    for (int n = 0; n < profiles.size(); ++n) {
        sims.push_back(std::make_unique<SimProcess>());
        QVERIFY2(sims.back()->start({"--profile", profiles[n], "--host", QStringLiteral("127.0.17.%1").arg(n + 1),
                                     "--udp-port", port, "--modbus-port", "0", "--snmp-port", "0"}),
                 qPrintable(sims.back()->errorString()));
    }
    TXportSearch search;
    // At 300 ms the reply waits stay short; the ini default would be 1000.
    search.ReadTimeout = 300;
    search.SetPort(port.toUShort());
    search.SetBroadcast(QHostAddress(QStringLiteral("127.255.255.255")));
    // Two adapters on loopback: every module answers on both.
    search.SetAdapters({QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.17.100"))});
    QVERIFY(search.Search());

    // Three modules answering on two adapters must still give three rows.
    QCOMPARE(search.Devices.size(), 3);
    // Reply order across processes can vary, so rows are sorted by IP text. Single-digit last
    // octets keep text order equal to numeric order.
    std::sort(search.Devices.begin(), search.Devices.end(),
              [](const TXportPar &a, const TXportPar &b) { return a.IPAddress < b.IPAddress; });
    QCOMPARE(search.Devices[0].IPAddress, QStringLiteral("127.0.17.1"));
    QCOMPARE(search.Devices[0].MacAddress, QStringLiteral("00-20-4A-71-10-42"));
    // Firmware 1-3-0.00 is below the 1-4-5 threshold, so this row's description must come from
    // record 6, which the log check below confirms.
    QCOMPARE(search.Devices[0].Firmware, QStringLiteral("1-3-0.00"));
    QCOMPARE(search.Devices[0].DeviceType, QStringLiteral("Q0011"));
    QCOMPARE(search.Devices[0].Description, QStringLiteral("Server room"));
    QCOMPARE(search.Devices[1].Firmware, QStringLiteral("4-5-8.00"));
    QCOMPARE(search.Devices[1].DeviceType, QStringLiteral("Q0110"));
    QCOMPARE(search.Devices[2].Firmware, QStringLiteral("9-5-0.00"));
    for (const TXportPar &row : search.Devices) {
        QVERIFY2(!row.Description.isEmpty(), qPrintable(row.IPAddress));
        QCOMPARE(row.Adapter, QStringLiteral("127.0.0.1"));
    }
    // The old layout's name comes from record 6; the new layout is asked for
    // record 4 only.
    QVERIFY(sims[0]->logLines().join('\n').contains("op=read-record-6"));
    QVERIFY(!sims[1]->logLines().join('\n').contains("op=read-record-6"));
}

// The moc output included after this line supplies the meta-object for the Q_OBJECT class declared
// in this .cpp file. Without it, Qt Test cannot find the private slots.
PELINOR_TEST_MAIN(TestXPortSearch)
#include "test_uXPortSearch.moc"
