/*
 * Checks the Ethernet setup frames against device records built in memory. Pure text helpers (time
 * names, address edits, masks, broadcasts, URL schemes, plain-text checks) are compared against
 * fixed rows. Describe() fills a TXPortSens record set for one release and model. TEthFrameSet
 * then runs FillFrames to load the frames from those records, edits to change them, and
 * StoreFrames to write them back, and the tests inspect each record's Modified flag and item
 * texts. Other tests drive a single frame model on its own through SetItemSize, then SetItemText,
 * then its control registry, so each item's size has to be set before its text.
 */
#include "ethernet/uXPortSens.h"
#include "ethernetpages/uEthFrames.h"
#include "ethernetpages/uSetAlarms.h"
#include "ethernetpages/uSetBinaryInputs.h"
#include "ethernetpages/uSetChannels.h"
#include "ethernetpages/uSetFrames.h"
#include "ethernetpages/uSetModbus.h"
#include "ethernetpages/uSetNetwork.h"
#include "ethernetpages/uSetRoutines.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {

// Passed to every frame constructor in this file; no test exercises the false case.
const bool SetupAllowed = true;

// A record set of one release and model whose every shown item holds a value
// the frames can show exactly.
void Describe(TXPortSens &s, std::array<quint8, 4> version, quint8 typeCode)
{
    for (int i = 0; i < 4; ++i)
        s.Records[4].SetByte(78 + i, version[static_cast<size_t>(i)]);
    s.Records[4].SetByte(82, typeCode);
    // Must follow the byte writes above; selecting first would build the table from whatever
    // release bytes the records held before.
    s.SelectItemTable();
    const std::pair<int, const char *> values[] = {
        {0, "12"},    {89, "23"},   {117, "60"}, {192, "10"},           {138, "60"},   {139, "60"},
        {175, "10"},  {169, "25"},  {176, "80"}, {153, "1400"},         {116, "-720"}, {148, "502"},
        {149, "503"}, {150, "504"}, {189, "80"}, {146, "192.168.1.60"}, {147, "8"},    {135, "Lab 1"},
    };
    // Each item is set as text through the selected table, so an item the release lacks goes
    // through SetItem like the rest and its result is not checked here.
    for (const auto &[item, text] : values)
        s.SetItem(item, QString::fromLatin1(text));
    // Clears the flags SetItem raised, so a later Modified flag can only come from StoreFrames.
    for (TXPortRecord &record : s.Records)
        record.Modified = false;
}

// Packs four small ints into the 4-byte QByteArray that the data columns carry; for example V(4,
// 5, 8, 0) gives bytes 04 05 08 00.
QByteArray V(int a, int b, int c, int d)
{
    const char bytes[] = {char(a), char(b), char(c), char(d)};
    return QByteArray(bytes, 4);
}

// Reverses V, reading each char back as an unsigned byte so values above 127 do not turn negative.
std::array<quint8, 4> Version(const QByteArray &v) { return {quint8(v[0]), quint8(v[1]), quint8(v[2]), quint8(v[3])}; }

} // namespace

// Each slot ending in _data fills the rows that the slot of the same name reads with QFETCH, and
// QTest runs that slot once per row.
class TestEthFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeTexts_data();
    void timeTexts();
    void ipEditTexts_data();
    void ipEditTexts();
    void maskArithmetic();
    void urlHelpers();
    void plainText();
    void releasesRoundTripUnchanged_data();
    void releasesRoundTripUnchanged();
    void framesFollowTheirItems_data();
    void framesFollowTheirItems();
    void onlyTheDeviceNameChangesOneRecord();
    void unlistedTimesFallBackToTheirDefault();
    void networkAddressAndMask();
    void modbusServersAndPortClash();
    void smtpRepeatListsFollowTheFirmware();
    void soapAddressLosesOnlyALeadingScheme();
    void refusedTextsAreFoundBeforeSaving();
    void enablingFollowsTheEnabledItem();
    void binaryInputDelaysKeepTheFirmwareRange_data();
    void binaryInputDelaysKeepTheFirmwareRange();
    void floodDetectorKeepsItsType();
    void inputTypeChangesTheAlarmList();
    void alarmRangesFollowTheFirmware_data();
    void alarmRangesFollowTheFirmware();
    void alarmRowsFollowTheChannels();
    void unreadableLimitsGoBackAsTheyCame();
    void channelQuantitiesFollowTheirProbe();
    void oneUnitItemSwitchesEveryChannel();
};

// TimeText names a number of seconds by its largest whole unit and drops the rest: 90 s is 1
// minute, not 1.5; zero reads Off.
void TestEthFrames::timeTexts_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("off") << 0 << "Off";
    QTest::newRow("remainder dropped") << 90 << "1 minute";
    QTest::newRow("plural") << 120 << "2 minutes";
    QTest::newRow("hour") << 3600 << "1 hour";
    QTest::newRow("twelve hours") << 43200 << "12 hours";
    QTest::newRow("week") << 604800 << "1 week";
    QTest::newRow("four weeks") << 2419200 << "4 weeks";
    QTest::newRow("seconds") << 10 << "10 seconds";
}

void TestEthFrames::timeTexts()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(TimeText(seconds), text);
}

// IPEditText rebuilds a dotted address: a missing trailing part is filled with 0, blanks are
// dropped, and a part above 255 or not a number becomes 0.
void TestEthFrames::ipEditTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three parts") << "192.168.1"
                                 << "192.168.1.0";
    QTest::newRow("out of range") << "300.1.1.1"
                                  << "0.1.1.1";
    QTest::newRow("blanks") << " 10 . 0 .0 . 1 "
                            << "10.0.0.1";
    QTest::newRow("junk") << "a.b"
                          << "0.0.0.0";
    QTest::newRow("four digits") << "1000.1.1.1"
                                 << "0.1.1.1";
}

void TestEthFrames::ipEditTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(IPEditText(text), shown);
}

void TestEthFrames::maskArithmetic()
{
    QCOMPARE(MaskTextOf(0, "10.0.0.5"), QString("255.0.0.0"));
    QCOMPARE(MaskTextOf(0, "172.16.0.9"), QString("255.255.0.0"));
    QCOMPARE(MaskTextOf(0, "192.168.1.50"), QString("255.255.255.0"));
    QCOMPARE(MaskTextOf(0, "230.1.1.1"), QString("255.255.255.255"));
    QCOMPARE(MaskTextOf(8, "10.0.0.5"), QString("255.255.255.0"));
    // A mask with a hole keeps its number of host bits.
    QCOMPARE(HostBitsOf("255.255.0.255"), 8);
    // With 4 host bits the low four bits of the last octet are set: 50 is 110010, OR 1111 gives
    // 111111, which is 63.
    QCOMPARE(BroadcastOf("192.168.1.50", 0), QString("192.168.1.255"));
    QCOMPARE(BroadcastOf("192.168.1.50", 4), QString("192.168.1.63"));
}

void TestEthFrames::urlHelpers()
{
    // Leading and trailing blanks are trimmed and the scheme is matched without regard to case.
    QCOMPARE(StripHttp("  HtTp://host/page "), QString("host/page"));
    // Only a leading scheme is removed.
    QCOMPARE(StripHttp("proxy/http://host"), QString("proxy/http://host"));
    QCOMPARE(HostOfUrl("http://example.test/soap/in"), QString("example.test"));
    QCOMPARE(HostOfUrl("plainhost"), QString("plainhost"));
}

void TestEthFrames::plainText()
{
    // Blanks, tilde and exclamation mark pass; a double quote, ampersand, apostrophe, angle
    // brackets, a tab and any non-Latin letter are refused.
    QVERIFY(IsPlainText("Lab 2 ~!"));
    for (const char *bad : {"a\"b", "a&b", "it's", "<x>", "tab\t"})
        QVERIFY2(!IsPlainText(QString::fromLatin1(bad)), bad);
    QVERIFY(!IsPlainText(QString::fromUtf8("Čidlo")));
}

// Rows cover several release families; the two Q0110 rows use model code 41 and the others use 0.
void TestEthFrames::releasesRoundTripUnchanged_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("typeCode");
    QTest::newRow("1-3-0.00") << V(1, 3, 0, 0) << 0;
    QTest::newRow("1-5-7.00") << V(1, 5, 7, 0) << 0;
    QTest::newRow("4-5-1.16 Q0110") << V(4, 5, 1, 16) << 41;
    QTest::newRow("4-5-8.00 Q0110") << V(4, 5, 8, 0) << 41;
    QTest::newRow("9-5-0.00") << V(9, 5, 0, 0) << 0;
}

// A fill followed by a store with no edit in between must write every item back exactly as read.
// Any rounding, clamping or default substitution on the way shows up as a Modified record here.
void TestEthFrames::releasesRoundTripUnchanged()
{
    QFETCH(QByteArray, version);
    QFETCH(int, typeCode);
    TXPortSens xport;
    Describe(xport, Version(version), quint8(typeCode));
    TEthFrameSet frames(SetupAllowed);
    frames.FillFrames(xport, "192.168.1.60", 2);
    frames.StoreFrames(xport);
    for (int r = 0; r < XPortRecordCount; ++r)
        QVERIFY2(!xport.Records[size_t(r)].Modified, qPrintable(QString("record %1").arg(r)));
    // The untouched texts from Describe must also pass every frame's plain-text check.
    QVERIFY(!frames.FirstRefusedEdit());
}

// Reuses the release table so both tests cover the same records.
void TestEthFrames::framesFollowTheirItems_data() { releasesRoundTripUnchanged_data(); }

void TestEthFrames::framesFollowTheirItems()
{
    QFETCH(QByteArray, version);
    QFETCH(int, typeCode);
    TXPortSens xport;
    Describe(xport, Version(version), quint8(typeCode));
    TEthFrameSet frames(SetupAllowed);
    frames.FillFrames(xport, "192.168.1.60", 2);
    QString text;
    for (int item = 0; item < XPortItemCount; ++item) {
        // GetItem returns the item's size in the current table, and zero means the release lacks
        // the item.
        const int size = xport.GetItem(item, text);
        // Only frames that hold a row for the item are compared, so each item's size must reach
        // every frame that shows it.
        for (const TFrameModel *frame : frames.Frames())
            if (frame->RowOf(item) != nullptr)
                QCOMPARE(frame->ItemSize(item), size);
    }
    // A frame is shown exactly when the record has one of its items.
    for (const TFrameModel *frame : frames.Frames()) {
        // FirmwareVersion and DeviceType are left out because they alone do not make a frame
        // visible.
        bool any = false;
        for (int item = 0; item < XPortItemCount; ++item)
            any = any || (frame->ItemSize(item) > 0 && item != XItem::FirmwareVersion && item != XItem::DeviceType);
        QVERIFY2(frame->Visible() == any, qPrintable(frame->Name()));
    }
}

// Uses release 4-5-8.00 with model 41. The device name edit must enable saving and reach the
// record set through StoreFrames.
void TestEthFrames::onlyTheDeviceNameChangesOneRecord()
{
    TXPortSens xport;
    Describe(xport, {4, 5, 8, 0}, 41);
    TEthFrameSet frames(SetupAllowed);
    frames.FillFrames(xport, "192.168.1.60", 2);
    const TPageResponse response = frames.Frame("fSetGeneral").Controls().Edit("eDeviceName", "Lab 2");
    QCOMPARE(response.SaveEnabled, std::optional<bool>(true));
    frames.StoreFrames(xport);
    QCOMPARE(xport.ItemText(XItem::DeviceName), QString("Lab 2"));
    QList<int> modified;
    for (int r = 0; r < XPortRecordCount; ++r)
        if (xport.Records[size_t(r)].Modified)
            modified << r;
    // In this release the device name lives in record 4, and no other record may be rewritten by
    // the store.
    QCOMPARE(modified, QList<int>{4});
}

// The two frames fall back differently. The history interval replaces an unlisted 45 with 10,
// which shows as 10 seconds. The restart interval replaces an unlisted 5 with 0, which shows as
// Off, while the listed 12 reads 12 hours.
void TestEthFrames::unlistedTimesFallBackToTheirDefault()
{
    auto general = MakeGeneralFrame(SetupAllowed);
    general->SetItemSize(117, 2);
    general->SetItemText(117, "45");
    QCOMPARE(general->GetItemText(117), QString("10"));
    QCOMPARE(general->Controls().Combo("cbHistoryInterval").SelectedText(), QString("10 seconds"));
    TSetNetworkModel network(SetupAllowed);
    network.SetItemSize(0, 1);
    network.SetItemText(0, "12");
    QCOMPARE(network.Controls().Combo("cbRestartInterval").SelectedText(), QString("12 hours"));
    QCOMPARE(network.GetItemText(0), QString("12"));
    network.SetItemText(0, "5");
    QCOMPARE(network.GetItemText(0), QString("0"));
    QCOMPARE(network.Controls().Combo("cbRestartInterval").SelectedText(), QString("Off"));
}

// Item 146 feeds eDeviceIP and item 147 holds the mask as host bits, as the checks below show.
void TestEthFrames::networkAddressAndMask()
{
    TSetNetworkModel network(SetupAllowed);
    network.SetDefaultIP("192.168.1.50");
    network.SetItemSize(146, 4);
    network.SetItemSize(147, 1);
    // An all-zero address means automatic addressing: the box is checked, and the locked edit
    // shows the connection's default address while the item keeps 0.0.0.0.
    network.SetItemText(146, "0.0.0.0");
    const TControlRegistry &c = network.Controls();
    QVERIFY(c.CheckBox("chbAutomaticIP").Checked);
    QCOMPARE(c.TextEdit("eDeviceIP").Text, QString("192.168.1.50"));
    QVERIFY(!c.TextEdit("eDeviceIP").Enabled);
    QCOMPARE(network.GetItemText(146), QString("0.0.0.0"));

    network.SetItemText(147, "0");
    QVERIFY(c.CheckBox("chbStandardMask").Checked);
    QCOMPARE(c.TextEdit("eMaskIP").Text, QString("255.255.255.0"));
    QVERIFY(!c.TextEdit("eMaskIP").Enabled);
    network.SetItemText(147, "16");
    QVERIFY(!c.CheckBox("chbStandardMask").Checked);
    QCOMPARE(c.TextEdit("eMaskIP").Text, QString("255.255.0.0"));

    // A fixed address: the broadcast of the connection's network goes back
    // to the connection's address.
    network.Controls().Click("chbAutomaticIP", false);
    // The holed mask is stored by its count of host bits, 8, matching HostBitsOf above.
    network.Controls().Edit("eMaskIP", "255.255.0.255");
    QCOMPARE(network.GetItemText(147), QString("8"));
    // With 8 host bits, last octet 50 has broadcast .255, so that entry is replaced by the
    // connection's address; an ordinary host such as .77 is kept.
    network.Controls().Edit("eDeviceIP", "192.168.1.255");
    QCOMPARE(network.GetItemText(146), QString("192.168.1.50"));
    network.Controls().Edit("eDeviceIP", "192.168.1.77");
    QCOMPARE(network.GetItemText(146), QString("192.168.1.77"));
}

// The server chooser stays hidden while only one server's items (101, 148) have a size. Sizing a
// second pair (103, 150) shows it with two entries, the second reading 3.
void TestEthFrames::modbusServersAndPortClash()
{
    TSetModbusModel modbus(SetupAllowed);
    modbus.SetItemSize(101, 1);
    modbus.SetItemSize(148, 2);
    QVERIFY(!modbus.Controls().Control("cbChannel").Visible);
    modbus.SetItemSize(103, 1);
    modbus.SetItemSize(150, 2);
    const TComboBoxView &channel = modbus.Controls().Combo("cbChannel");
    QVERIFY(channel.Visible);
    QCOMPARE(channel.Items.size(), 2);
    QCOMPARE(channel.Items[1].Text, QString("3"));
    QCOMPARE(modbus.SelectedServer(), 1);
    // Changing the second server's item does not touch the port edit, which shows 502 until that
    // server is chosen.
    modbus.SetItemText(150, "600");
    QCOMPARE(modbus.Controls().NumEdit("pbnePort").Value, 502.0);
    modbus.Controls().Select("cbChannel", 1);
    QCOMPARE(modbus.Controls().NumEdit("pbnePort").Value, 600.0);

    // Describe gives items 176 and 189 the value 80, so moving the Modbus port to 80 makes
    // PortClash report true.
    TXPortSens xport;
    Describe(xport, {4, 5, 8, 0}, 41);
    TEthFrameSet frames(SetupAllowed);
    frames.FillFrames(xport, "192.168.1.60", 2);
    QVERIFY(!frames.PortClash());
    frames.Modbus().Controls().Change("pbnePort", 80);
    QVERIFY(frames.PortClash());
}

// The release text decides which repeat intervals exist. The 4-5-5.100 list has 2880, shown as 2
// days. The 4-5-5.01 list lacks it, so the value falls back to 0 (Off). The release item itself is
// never rewritten.
void TestEthFrames::smtpRepeatListsFollowTheFirmware()
{
    for (const auto &[version, kept] : {std::pair{"4-5-5.100", true}, std::pair{"4-5-5.01", false}}) {
        TSetSmtpModel smtp(SetupAllowed);
        smtp.SetItemSize(114, 4);
        smtp.SetItemSize(138, 2);
        smtp.SetItemText(114, QString::fromLatin1(version));
        smtp.SetItemText(138, "2880");
        QCOMPARE(smtp.GetItemText(138), QString(kept ? "2880" : "0"));
        QCOMPARE(smtp.Controls().Combo("cbAlarmInterval").SelectedText(), QString(kept ? "2 days" : "Off"));
        QCOMPARE(smtp.GetItemText(114), QString::fromLatin1(version));
    }
}

// A 40-byte address item together with item 177 selects the web-target layout: btnGetIP and
// lTargetWeb are shown and lServAddress is hidden.
void TestEthFrames::soapAddressLosesOnlyALeadingScheme()
{
    TSetSoapModel soap(SetupAllowed);
    soap.SetItemSize(174, 40);
    soap.SetItemSize(177, 4);
    QVERIFY(soap.Controls().Control("btnGetIP").Visible);
    QVERIFY(soap.Controls().Control("lTargetWeb").Visible);
    QVERIFY(!soap.Controls().Control("lServAddress").Visible);
    soap.Controls().Edit("eAddress", "HTTP://host/in");
    QCOMPARE(soap.GetItemText(174), QString("host/in"));
    soap.Controls().Edit("eAddress", "host/redirect/http://x");
    QCOMPARE(soap.GetItemText(174), QString("host/redirect/http://x"));
}

// FirstRefusedEdit scans the frames for an edit whose text IsPlainText refuses and names its frame
// and control, so a bad text is caught before StoreFrames.
void TestEthFrames::refusedTextsAreFoundBeforeSaving()
{
    TXPortSens xport;
    Describe(xport, {4, 5, 8, 0}, 41);
    TEthFrameSet frames(SetupAllowed);
    frames.FillFrames(xport, "192.168.1.60", 2);
    QVERIFY(!frames.FirstRefusedEdit());
    frames.Frame("fSetGeneral").Controls().Edit("eDeviceName", "Tom & Jerry");
    const std::optional<TRefusedEdit> refused = frames.FirstRefusedEdit();
    QVERIFY(refused);
    QCOMPARE(refused->Frame, QString("fSetGeneral"));
    QCOMPARE(refused->Control, QString("eDeviceName"));

    // Items 112, 113, 151, 190 and 191 are sized. The sequence shows which password edits are
    // checked: 112 at -1 flags eAdminPassword until 190 is given a plain text, 113 at -1 then
    // flags eUserPassword, and 112 back at 0 stops any report.
    TSetWebSecureModel secure(SetupAllowed);
    for (int item : {112, 113, 151, 190, 191})
        secure.SetItemSize(item, 17);
    secure.SetItemText(112, "-1");
    QCOMPARE(secure.FirstNonPlainEdit(), QString("eAdminPassword"));
    secure.SetItemText(190, "admin");
    QCOMPARE(secure.FirstNonPlainEdit(), QString());
    secure.SetItemText(113, "-1");
    QCOMPARE(secure.FirstNonPlainEdit(), QString("eUserPassword"));
    secure.SetItemText(112, "0");
    QCOMPARE(secure.FirstNonPlainEdit(), QString());
}

// Item 104 acts as the frame's enabled item. At -1 the sender edit is editable until
// chbDefSenderAllowed locks it, and at 0 the send button goes dark while chbServerAllowed stays
// usable so the frame can be switched back on.
void TestEthFrames::enablingFollowsTheEnabledItem()
{
    TSetSmtpModel smtp(SetupAllowed);
    for (int item : {104, 97, 100, 141, 136})
        smtp.SetItemSize(item, 4);
    const TControlRegistry &c = smtp.Controls();
    smtp.SetItemText(104, "-1");
    QVERIFY(c.TextEdit("eSender").Enabled);
    smtp.Controls().Click("chbDefSenderAllowed", true);
    QVERIFY(!c.TextEdit("eSender").Enabled);
    smtp.SetItemText(100, "-1");
    QVERIFY(!c.Combo("cbAttachment").Enabled);
    smtp.SetItemText(104, "0");
    QVERIFY(!c.Control("btnSendMail").Enabled);
    QVERIFY(c.CheckBox("chbServerAllowed").Enabled);
    // Without the enabled item everything is editable.
    auto syslog = MakeSyslogFrame(SetupAllowed);
    syslog->SetItemSize(180, 4);
    QVERIFY(syslog->Controls().TextEdit("eServerIP").Enabled);
    QVERIFY(syslog->Controls().Control("btnSendMessage").Visible);
}

// Release 4-5-8.00 keeps a delay of 10000, while 4-5-7.00 and 4-5-6.00 store 4500 for it.
void TestEthFrames::binaryInputDelaysKeepTheFirmwareRange_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("stored");
    QTest::newRow("4-5-8.00 keeps 10000") << V(4, 5, 8, 0) << "10000";
    QTest::newRow("4-5-7.00 allows 4500") << V(4, 5, 7, 0) << "4500";
    QTest::newRow("4-5-6.00 allows 4500") << V(4, 5, 6, 0) << "4500";
}

void TestEthFrames::binaryInputDelaysKeepTheFirmwareRange()
{
    QFETCH(QByteArray, version);
    QFETCH(QString, stored);
    TXPortSens xport;
    Describe(xport, Version(version), 41);
    // The delay is the item right after the first input's first item.
    const int delayItem = TSetBinaryInputModel::FirstItem(1) + 1;
    QString text;
    // Releases whose table lacks that item are skipped, so the rows only judge releases that have
    // binary inputs.
    if (xport.GetItem(delayItem, text) == 0)
        QSKIP("no binary inputs in this release");
    // SetItem must accept 10000 in the record for every release, so only the frame limits the
    // value.
    QVERIFY(xport.SetItem(delayItem, "10000"));
    TEthFrameSet frames(SetupAllowed);
    frames.FillFrames(xport, "192.168.1.60", 2);
    QVERIFY(frames.PageShown(TEthPage::BinaryInputs));
    frames.StoreFrames(xport);
    QCOMPARE(xport.ItemText(delayItem), stored);
}

// Only 4-5-8.02 with model Q0168 keeps input type 5 as a flood detector. For 4-5-8.01 the type
// falls back to dry contact and the item reads 0. The alarm list and description caption follow
// the type.
void TestEthFrames::floodDetectorKeepsItsType()
{
    for (const auto &[version, flood] : {std::pair{"4-5-8.02", true}, std::pair{"4-5-8.01", false}}) {
        TSetBinaryInputsModel inputs(SetupAllowed);
        for (int item = 2; item <= 36; ++item)
            inputs.SetItemSize(item, 2);
        inputs.SetItemSize(XItem::FirmwareVersion, 4);
        inputs.SetItemSize(XItem::DeviceType, 6);
        // The record's order: the inputs first, then version and model.
        inputs.SetItemText(TSetBinaryInputModel::FirstItem(1) + 3, "5");
        inputs.SetItemText(TSetBinaryInputModel::FirstItem(2) + 3, "0");
        inputs.SetItemText(XItem::FirmwareVersion, QString::fromLatin1(version));
        inputs.SetItemText(XItem::DeviceType, "Q0168");
        const TComboBoxView &type = inputs.Input(1).Controls().Combo("cbInputType");
        QCOMPARE(inputs.Input(1).FloodDetector(), flood);
        QCOMPARE(type.SelectedText(), QString(flood ? "Flood detector FW-26" : "Dry contact"));
        QCOMPARE(inputs.GetItemText(TSetBinaryInputModel::FirstItem(1) + 3), QString(flood ? "5" : "0"));
        const TComboBoxView &alarm = inputs.Input(1).Controls().Combo("cbAlarmOn");
        QCOMPARE(alarm.Items.last().Text, QString(flood ? "Flood state" : "Closed state"));
        QCOMPARE(inputs.Input(1).Controls().Label("lHighDescription").Caption,
                 QString(flood ? "Flood state description:" : "Closed state description:"));
        // Input 2 stays a plain input whatever the release, because its type text is 0.
        QVERIFY(!inputs.Input(2).FloodDetector());
        QCOMPARE(inputs.GetItemText(XItem::DeviceType), QString("Q0168"));
    }
}

void TestEthFrames::inputTypeChangesTheAlarmList()
{
    // Only input 2's seven items are sized, so the page shows while input 1 stays hidden.
    TSetBinaryInputsModel inputs(SetupAllowed);
    const int first = TSetBinaryInputModel::FirstItem(2);
    for (int item = first; item < first + 7; ++item)
        inputs.SetItemSize(item, 2);
    QVERIFY(inputs.Visible());
    QVERIFY(!inputs.Input(1).Visible());
    inputs.SetItemText(first, "2");
    inputs.SetItemText(first + 2, "-1");
    const TControlRegistry &c = inputs.Input(2).Controls();
    // Choosing type index 1 relabels the descriptions and alarm states as voltages and stores 1 in
    // the type item, first + 3.
    c.Select("cbInputType", 1);
    QCOMPARE(c.Label("lHighDescription").Caption, QString("High voltage description:"));
    QCOMPARE(c.Label("lLowDescription").Caption, QString("Low voltage description:"));
    QCOMPARE(c.Combo("cbAlarmOn").SelectedText(), QString("High voltage"));
    QCOMPARE(inputs.GetItemText(first + 3), QString("1"));
    // A name longer than the edit is cut when it arrives.
    inputs.SetItemText(first + 4, "A very long input name");
    // The incoming name is cut to 14 characters.
    QCOMPARE(inputs.GetItemText(first + 4), QString("A very long in"));
    // Clearing chbAllowed disables the input's other controls but leaves the box itself enabled so
    // it can be checked again.
    c.Click("chbAllowed", false);
    QVERIFY(!c.Combo("cbAlarmOn").Enabled);
    QVERIFY(!c.TextEdit("eName").Enabled);
    QVERIFY(c.CheckBox("chbAllowed").Enabled);
}

// The high limit keeps 250.0 from 4-5-5.100 on and is capped at 125.0 before it. The delay keeps
// 30000 only for 4-5-7.100 and drops to 4500 otherwise. Family 1 follows the older limits even
// with a higher minor number.
void TestEthFrames::alarmRangesFollowTheFirmware_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("high");  // of 250.0
    QTest::addColumn<QString>("delay"); // of 30000
    QTest::newRow("4-5-7.100") << "4-5-7.100"
                               << "250.0"
                               << "30000";
    QTest::newRow("4-5-5.100") << "4-5-5.100"
                               << "250.0"
                               << "4500";
    QTest::newRow("4-5-5.99") << "4-5-5.99"
                              << "125.0"
                              << "4500";
    QTest::newRow("family 1") << "1-5-7.100"
                              << "125.0"
                              << "4500";
}

void TestEthFrames::alarmRangesFollowTheFirmware()
{
    QFETCH(QString, version);
    QFETCH(QString, high);
    QFETCH(QString, delay);
    TSetAlarmsModel alarms(SetupAllowed);
    // One channel is enough for row 1 to hold the items sized next.
    alarms.SetChannelCount(1);
    for (int item : {39, 41, 42, 43, int(XItem::FirmwareVersion)})
        alarms.SetItemSize(item, 2);
    alarms.SetItemText(XItem::FirmwareVersion, version);
    alarms.SetItemText(42, "250.0");
    alarms.SetItemText(39, "30000");
    alarms.SetItemText(41, "0.5");
    QCOMPARE(alarms.GetItemText(42), high);
    QCOMPARE(alarms.GetItemText(39), delay);
    QCOMPARE(alarms.GetItemText(41), QString("0.5"));
    // The low limit is stored to one decimal: -12.34 becomes -12.3.
    alarms.Row(1).Controls().Change("pbneLow", -12.34);
    QCOMPARE(alarms.GetItemText(43), QString("-12.3"));
}

// Sizing the high items alone shows nothing: rows appear only up to SetChannelCount, and lLow
// stays hidden because no low item has a size.
void TestEthFrames::alarmRowsFollowTheChannels()
{
    TSetAlarmsModel alarms(SetupAllowed);
    for (int n = 1; n <= 5; ++n)
        alarms.SetItemSize(TSetAlarmModel::HighItem(n), 2);
    QVERIFY(!alarms.Visible());
    alarms.SetChannelCount(2);
    QVERIFY(alarms.Row(2).Visible());
    QVERIFY(!alarms.Row(3).Visible());
    QVERIFY(alarms.Controls().Control("lHigh").Visible);
    QVERIFY(!alarms.Controls().Control("lLow").Visible);
    // With channel mode 238 the fifth row is shown and captioned by its number.
    alarms.SetItemSize(XItem::ChannelMode, 1);
    alarms.SetItemText(XItem::ChannelMode, "238");
    QVERIFY(alarms.Row(5).Visible());
    QCOMPARE(alarms.Row(5).Controls().Label("lChannel").Caption, QString("Channel 5"));
}

// 4-4-0.00 keeps the alarm limits as text, empty until set: an empty one
// neither stops the fill nor changes on a save; a value the user enters
// replaces it.
void TestEthFrames::unreadableLimitsGoBackAsTheyCame()
{
    // Release 4-4-0.00 gives item 42 a size, but its text reads back empty.
    TXPortSens xport;
    Describe(xport, {4, 4, 0, 0}, 41);
    QString high;
    QVERIFY(xport.GetItem(42, high) > 0);
    QCOMPARE(high, QString());
    TEthFrameSet frames(SetupAllowed);
    frames.FillFrames(xport, "192.168.1.60", 2);
    frames.StoreFrames(xport);
    for (int r = 0; r < XPortRecordCount; ++r)
        QVERIFY2(!xport.Records[size_t(r)].Modified, qPrintable(QString("record %1").arg(r)));
    // The frame is reached by name and cast to the alarms type; the cast throws if the name maps
    // to another model.
    auto &alarms = dynamic_cast<TSetAlarmsModel &>(frames.Frame("fSetAlarms"));
    alarms.Row(1).Controls().Change("pbneHigh", 30.0);
    frames.StoreFrames(xport);
    QCOMPARE(xport.ItemText(42).toDouble(), 30.0);
    // Only the limit the user set is written; the low limit, still empty, goes back unchanged.
    QCOMPARE(xport.ItemText(43), QString());
}

void TestEthFrames::channelQuantitiesFollowTheirProbe()
{
    // Each channel's items run from EnabledItem to ChoiceItem; the ROM item takes 8 bytes and the
    // others 2.
    TSetChannelsModel channels(SetupAllowed);
    channels.SetChannelCount(2);
    for (int n = 1; n <= 2; ++n)
        for (int item = TSetChannelModel::EnabledItem(n); item <= TSetChannelModel::ChoiceItem(n); ++item)
            channels.SetItemSize(item, item == TSetChannelModel::RomItem(n) ? 8 : 2);
    // Probe 2 with choice 2 and this ROM text makes channel 2 read humidity+temperature with
    // Temperature [°F] selected.
    channels.SetItemText(TSetChannelModel::ProbeItem(2), "2");
    channels.SetItemText(TSetChannelModel::ChoiceItem(2), "2");
    channels.SetItemText(TSetChannelModel::RomItem(2), "26 11 21 31 41 51 61 02");
    const TControlRegistry &c2 = channels.Channel(2).Controls();
    QCOMPARE(c2.Label("lSensorValue").Caption, QString("humidity+temperature"));
    QCOMPARE(c2.Combo("cbQuantity").SelectedText(), QString("Temperature [°F]"));
    // A channel without a probe offers no quantity.
    QVERIFY(!channels.Channel(1).Controls().Control("cbQuantity").Visible);
    QVERIFY(!channels.Channel(3).Visible());
    QList<std::tuple<int, int, int>> picked;
    // OnSelectQuantity receives channel, quantity and unit each time a quantity is chosen or
    // cleared.
    channels.OnSelectQuantity = [&picked](int channel, int quantity, int unit) {
        picked.append({channel, quantity, unit});
    };
    // Index 0 reports (2, 7, 4) for channel 2 and stores 0 as the choice.
    c2.Select("cbQuantity", 0);
    QCOMPARE(picked, (QList<std::tuple<int, int, int>>{{2, 7, 4}}));
    QCOMPARE(channels.GetItemText(TSetChannelModel::ChoiceItem(2)), QString("0"));
    // Clearing zeroes the ROM bytes and the probe and reports quantity 0, unit 0 for the channel.
    channels.Controls().Click("btnClearChannels", true);
    QCOMPARE(channels.GetItemText(TSetChannelModel::RomItem(2)), QString("00 00 00 00 00 00 00 00"));
    QCOMPARE(channels.GetItemText(TSetChannelModel::ProbeItem(2)), QString("0"));
    QCOMPARE(picked.last(), (std::tuple<int, int, int>{2, 0, 0}));
}

void TestEthFrames::oneUnitItemSwitchesEveryChannel()
{
    // Channel mode 238 shows all five channels; the single Celsius item holds one unit for all of
    // them.
    TSetChannelsModel channels(SetupAllowed);
    channels.SetItemSize(XItem::ChannelMode, 1);
    channels.SetItemText(XItem::ChannelMode, "238");
    channels.SetItemSize(XItem::Celsius, 1);
    for (int n = 1; n <= 5; ++n)
        channels.SetItemSize(TSetChannelModel::NameItem(n), 16);
    QVERIFY(channels.Channel(5).Visible());
    QList<int> switched;
    channels.OnSelectQuantity = [&switched](int channel, int quantity, int unit) {
        if (quantity == 6 && unit == 3)
            switched.append(channel);
    };
    // Choosing index 1 on one channel reports quantity 6 with unit 3 for each of the five channels
    // in order, stores 0 in the Celsius item and moves every combo to °F.
    channels.Channel(3).Controls().Select("cbQuantity", 1);
    QCOMPARE(switched, (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(channels.GetItemText(XItem::Celsius), QString("0"));
    QCOMPARE(channels.Channel(1).Controls().Combo("cbQuantity").SelectedText(), QString("Temperature [°F]"));
}

PELINOR_TEST_MAIN(TestEthFrames)
#include "test_uEthFrames.moc"
