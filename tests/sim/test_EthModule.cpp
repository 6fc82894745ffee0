/*
 * Checks the simulated Ethernet module's configuration port. EthModule::handle takes one request
 * datagram and returns an Outcome: zero or more replies, each with its bytes and delay, plus an
 * answer tag saying how the request was taken, a detail text, and flags for changed records, a
 * reboot and a foreign reply. The module is built from a simulator profile and the factory records
 * it makes. EthRecords keeps the numbered records and maps named fields to bytes by firmware
 * layout, EthProbes keeps the probes on the bus, and faults and scripted statuses change the
 * replies. The last test has the state file keep the records text beside the core's memory.
 */
#include "EthCommands.h"
#include "EthModule.h"
#include "SimMemory.h"
#include "SimProfile.h"
#include "SimStateFile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The module's configuration port, datagram by datagram, with the replies
// written out byte by byte; and the records' fields as the firmware lays
// them out.
class TestEthModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void identityIsThirtyBytes();
    void recordsAreReadAndWritten_data();
    void recordsAreReadAndWritten();
    void oddRequestsGoUnanswered_data();
    void oddRequestsGoUnanswered();
    void rebootNeedsTheIdentification();
    void commandsFollowTheCommandSet_data();
    void commandsFollowTheCommandSet();
    void progressThenFinalStatus();
    void probeParametersAreReadAndWritten();
    void probeSpecsAreChecked_data();
    void probeSpecsAreChecked();
    void factoryDefaultsRestoreTheRecords();
    void faultsSpoilTheReplies_data();
    void faultsSpoilTheReplies();
    void fieldsLandWhereTheFirmwareKeepsThem_data();
    void fieldsLandWhereTheFirmwareKeepsThem();
    void aFieldRunsOnIntoTheNextRecord();
    void everyProfileBuildsItsRecords();
    void stateFileKeepsRecordsBesideTheCoresMemory();
};

namespace {

// The host handed to factoryRecords when the module's records are built.
const QString Host = QStringLiteral("127.0.0.5");

// Reads the named profile's JSON and parses it. A failure at either step ends the test program
// through qFatal with the error text.
EthProfile Profile(const QString &name)
{
    QString error;
    const std::optional<QByteArray> json = SimProfile::Read(name, &error);
    const std::optional<EthProfile> p =
        json ? EthProfile::Parse(QJsonDocument::fromJson(*json).object(), &error) : std::nullopt;
    if (!p)
        qFatal("%s", qPrintable(error));
    return *p;
}

// Builds the module from the profile and the records factoryRecords makes for Host. Without a
// name, the default profile is used.
EthModule Module(const QString &name = QStringLiteral("Q0110-4-5-8.00"))
{
    const EthProfile p = Profile(name);
    QString error;
    return EthModule(p, *p.factoryRecords(Host, &error));
}

// Turns hex text into bytes, so "000100F6" is four bytes.
QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

// Returns the first reply's bytes, or empty when there are none, so a silent outcome compares as
// empty.
QByteArray Reply(const EthModule::Outcome &o) { return o.replies.isEmpty() ? QByteArray() : o.replies.first().bytes; }

} // namespace

void TestEthModule::identityIsThirtyBytes()
{
    EthModule m = Module();
    const QByteArray expected = Hex("000000F7"
                                    "00000000"
                                    "0B29"
                                    "0000000000000000000000000000"
                                    "00204A458012");
    QCOMPARE(expected.size(), 30);
    // Both request forms differ only in their second byte, and both get the same 30-byte reply.
    QCOMPARE(Reply(m.handle(Hex("000100F6"))).toHex(), expected.toHex());
    // The discovery broadcast asks the same way with 00 00 00 F6.
    QCOMPARE(Reply(m.handle(Hex("000000F6"))).toHex(), expected.toHex());
}

void TestEthModule::recordsAreReadAndWritten_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("size");
    // Record 0 is 120 bytes, while records 5 and 7 are 126.
    QTest::newRow("record 0") << 0 << 120;
    QTest::newRow("record 5") << 5 << 126;
    QTest::newRow("record 7") << 7 << 126;
}

void TestEthModule::recordsAreReadAndWritten()
{
    QFETCH(int, record);
    QFETCH(int, size);
    EthModule m = Module();
    // The read command is 0xE0 plus the record number in the fourth byte, so E5 for record 5. The
    // reply begins with 0xD0 plus the number, D5, and then the record's bytes, hence 4 + size.
    const QByteArray read = Reply(m.handle(Hex("000100E0").replace(3, 1, QByteArray(1, char(0xE0 + record)))));
    QCOMPARE(read.size(), 4 + size);
    QCOMPARE(read.left(4), Hex("000000D0").replace(3, 1, QByteArray(1, char(0xD0 + record))));
    // The reply's body is the record exactly as the module keeps it.
    QCOMPARE(read.mid(4), m.records().record(record));

    // A write is 0xC0 plus the number, followed by exactly the record's size in bytes. Its
    // acknowledgement is the four-byte header alone, with 0xB0 plus the number, B5 for record 5.
    const QByteArray data(size, '\x5A');
    const EthModule::Outcome written =
        m.handle(Hex("000100C0").replace(3, 1, QByteArray(1, char(0xC0 + record))) + data);
    QCOMPARE(Reply(written), Hex("000000B0").replace(3, 1, QByteArray(1, char(0xB0 + record))));
    QVERIFY(written.recordsChanged);
    QCOMPARE(m.records().record(record), data);
    // Writing the same bytes again reports no change, because recordsChanged is set only when the
    // contents differ.
    QVERIFY(!m.handle(Hex("000100C0").replace(3, 1, QByteArray(1, char(0xC0 + record))) + data).recordsChanged);
}

void TestEthModule::oddRequestsGoUnanswered_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("answer");
    // Records only go up to 7, so E8 finds none.
    QTest::newRow("record 8 does not exist") << Hex("000100E8") << QStringLiteral("no-record");
    // A write must carry the size of the record it names, so record 0 refuses 126 bytes and record
    // 3 refuses 120.
    QTest::newRow("write of record 0 with 126 bytes")
        << Hex("000100C0") + QByteArray(126, 0) << QStringLiteral("bad-length");
    QTest::newRow("write of record 3 with 120 bytes")
        << Hex("000100C3") + QByteArray(120, 0) << QStringLiteral("bad-length");
    QTest::newRow("first byte not zero") << Hex("010100F6") << QStringLiteral("bad-header");
    // A request needs at least its four-byte header.
    QTest::newRow("three bytes") << Hex("000100") << QStringLiteral("bad-length");
    // A command outside the profile's command set is refused.
    QTest::newRow("1-Wire scan, not in set 3") << Hex("00000066") << QStringLiteral("not-in-set");
    // The syslog test needs its four address bytes after the header, as the set 1 row of the next
    // test sends them.
    QTest::newRow("syslog test without its address") << Hex("00000054") << QStringLiteral("bad-length");
}

void TestEthModule::oddRequestsGoUnanswered()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, answer);
    // Every row uses this one profile, whose command set is the one the scan row names.
    EthModule m = Module(QStringLiteral("Q0011-1-5-7.00"));
    const EthModule::Outcome o = m.handle(request);
    // A refused request gets no reply at all, and only the answer tag says why.
    QVERIFY(o.replies.isEmpty());
    QCOMPARE(o.answer, answer);
}

void TestEthModule::rebootNeedsTheIdentification()
{
    EthModule m = Module();
    // The reboot command is followed by an identification. Here it differs from the 0B29 in the
    // identity reply, so nothing happens.
    const EthModule::Outcome wrong = m.handle(Hex("00000003"
                                                  "0B01"));
    QVERIFY(!wrong.reboot);
    QCOMPARE(wrong.answer, QStringLiteral("wrong-id"));
    const EthModule::Outcome right = m.handle(Hex("00000003"
                                                  "0B29"));
    // With the matching identification the outcome carries the reboot flag and sends no reply.
    QVERIFY(right.reboot);
    QVERIFY(right.replies.isEmpty());
}

void TestEthModule::commandsFollowTheCommandSet_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    // The set-ID reply ends with the command set number, so 21 is 0x15 and 1 is 0x01.
    QTest::newRow("set ID of set 21") << "Q0110-4-5-8.00" << Hex("00000050") << Hex("0000005115");
    QTest::newRow("set ID of set 1") << "Q0112-4-5-1.16" << Hex("00000050") << Hex("0000005101");
    // The request length after the header depends on the command and the set: 12 bytes of
    // recipients for the trap test, 4 for syslog in set 1, and 251 for the first e-mail layout.
    QTest::newRow("trap test, 12 bytes of recipients")
        << "Q0110-4-5-8.00" << Hex("00000056") + QByteArray(12, 0) << Hex("0000005700");
    QTest::newRow("syslog test of set 1, 4 bytes") << "Q0112-4-5-1.16" << Hex("00000054C0A8011E") << Hex("0000005500");
    QTest::newRow("first e-mail layout, 251 bytes")
        << "Q0112-4-5-1.16" << Hex("00000052") + QByteArray(251, 0) << Hex("0000005300");
    // A ROM code that is not on the bus is answered with status 3 and 30 zero bytes where the
    // parameters go.
    QTest::newRow("probe parameters of a ROM code not on the bus: status 3 and 30 bytes")
        << "Q0110-4-5-8.00" << Hex("00000068") + QByteArray(8, 0) << Hex("0000006903") + QByteArray(30, 0);
    // After the header come the count, then for each probe its type byte and eight-byte ROM code,
    // in the order the probe specs write them. That is 1 + 2 × 9 = 19 bytes, padded with zeros to
    // 46.
    QTest::newRow("probe scan: two probes") << "Q0110-4-5-8.00" << Hex("00000066")
                                            << Hex("0000006702"
                                                   "012810203040506001"
                                                   "022611213141516102") +
                                                   QByteArray(46 - 19, 0);
}

void TestEthModule::commandsFollowTheCommandSet()
{
    QFETCH(QString, profile);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    EthModule m = Module(profile);
    const EthModule::Outcome o = m.handle(request);
    // Each of these commands gets exactly one reply.
    QCOMPARE(o.replies.size(), 1);
    QCOMPARE(o.replies.first().bytes.toHex(), reply.toHex());
}

void TestEthModule::progressThenFinalStatus()
{
    EthModule m = Module();
    // Scripts the e-mail test to send two 0x80 progress replies and then final status 3.
    m.setStatuses(EthCommands::TestEmail3, {0x80, 0x80, 0x03});
    m.setProgressMs(200);
    m.faults().set(QStringLiteral("delay"), QStringLiteral("50"));
    const EthModule::Outcome o = m.handle(Hex("00000074") + QByteArray(273, 0));
    QCOMPARE(o.replies.size(), 3);
    QCOMPARE(o.replies[0].bytes, Hex("0000007580"));
    QCOMPARE(o.replies[1].bytes, Hex("0000007580"));
    QCOMPARE(o.replies[2].bytes, Hex("0000007503"));
    // The delay fault gives the first reply 50 ms. The third at 450 = 50 + 2 × 200 matches each
    // later reply coming the progress time of 200 ms after the one before.
    QCOMPARE(o.replies[0].delayMs, 50);
    QCOMPARE(o.replies[2].delayMs, 450);
    // Commands that never report progress answer the final status alone.
    m.setStatuses(EthCommands::TestTrap, {0x80, 0x01});
    const EthModule::Outcome trap = m.handle(Hex("00000056") + QByteArray(12, 0));
    QCOMPARE(trap.replies.size(), 1);
    QCOMPARE(trap.replies[0].bytes, Hex("0000005701"));
}

void TestEthModule::probeParametersAreReadAndWritten()
{
    EthModule m = Module();
    // The humidity probe's ROM code, as the scan lists it.
    const QByteArray humidity = Hex("2611213141516102");
    // A humidity probe leaves the factory with its element's serial number,
    // gains 1.0 and offsets 0.0 (little-endian floats).
    const EthModule::Outcome read = m.handle(Hex("00000068") + humidity);
    QCOMPARE(read.replies.size(), 1);
    // The reply is status byte 0, then the 30 parameter bytes.
    QCOMPARE(read.replies[0].bytes.toHex(), (Hex("0000006900"
                                                 "0000000011213141"
                                                 "00000000803F00000000"
                                                 "00000000803F00000000"
                                                 "0000"))
                                                .toHex());
    // The detail text names the probe and the status.
    QCOMPARE(read.detail, QStringLiteral("probe=2611213141516102 status=0"));

    const QByteArray record = Hex("0102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E");
    // A write sends the ROM code and a 30-byte record. It is acknowledged with status 0, and the
    // next read returns that record.
    const EthModule::Outcome write = m.handle(Hex("00000070") + humidity + record);
    QCOMPARE(write.replies[0].bytes, Hex("0000007100"));
    QVERIFY(write.detail.contains(QStringLiteral("record=0102030405")));
    QCOMPARE(m.handle(Hex("00000068") + humidity).replies[0].bytes, Hex("0000006900") + record);

    // The bus's own trouble with one probe: its status, nothing read or kept.
    m.probes().find(humidity)->status = 2;
    // With bus status 2, a read gets that status and 30 zeros, and a write gets the status back
    // and stores nothing. Once the status is cleared, the earlier record reads back.
    QCOMPARE(m.handle(Hex("00000068") + humidity).replies[0].bytes, Hex("0000006902") + QByteArray(30, 0));
    QCOMPARE(m.handle(Hex("00000070") + humidity + QByteArray(30, 0)).replies[0].bytes, Hex("0000007102"));
    m.probes().find(humidity)->status = 0;
    QCOMPARE(m.handle(Hex("00000068") + humidity).replies[0].bytes, Hex("0000006900") + record);
    // A scripted status is the bus's answer for every probe.
    m.setStatuses(EthCommands::WriteProbe, {8});
    // A scripted write status reaches the host while the probe keeps its record, as the read after
    // it shows.
    QCOMPARE(m.handle(Hex("00000070") + humidity + QByteArray(30, 0)).replies[0].bytes, Hex("0000007108"));
    QCOMPARE(m.handle(Hex("00000068") + humidity).replies[0].bytes, Hex("0000006900") + record);
    // A probe taken off the bus is gone from the scan.
    QVERIFY(m.probes().remove(Hex("2810203040506001")));
    // With one probe left, the scan count is 1 and the humidity probe comes first.
    QCOMPARE(m.handle(Hex("00000066")).replies[0].bytes.left(14), Hex("0000006701022611213141516102"));
}

void TestEthModule::probeSpecsAreChecked_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<bool>("valid");
    // A spec is the type, a colon, the ROM code, and an optional colon and status. The ROM code is
    // 16 hex digits whose pairs may be joined by dashes. The status goes up to 8, and the type may
    // not be left out.
    QTest::newRow("type and ROM") << "1:2810203040506001" << true;
    QTest::newRow("pairs joined, status") << "2:26-11-21-31-41-51-61-02:7" << true;
    QTest::newRow("status beyond 8") << "2:2611213141516102:9" << false;
    QTest::newRow("short ROM") << "1:28102030405060" << false;
    QTest::newRow("no type") << "2810203040506001" << false;
}

void TestEthModule::probeSpecsAreChecked()
{
    QFETCH(QString, spec);
    QFETCH(bool, valid);
    QString error;
    QCOMPARE(EthProbes::ParseSpec(spec, &error).has_value(), valid);
    // The error text is filled exactly when parsing fails.
    QCOMPARE(error.isEmpty(), valid);
}

void TestEthModule::factoryDefaultsRestoreTheRecords()
{
    EthModule m = Module();
    // The factory contents of record 4, kept to compare once defaults are restored.
    const QByteArray factory4 = m.records().record(4);
    // Fills record 4 with 'x', then puts a new address in the first four bytes of record 0, where
    // the ip field lives.
    m.handle(Hex("000100C4") + QByteArray(126, 'x'));
    m.handle(Hex("000100C0") + Hex("7F000009") + QByteArray(116, 0));
    // The second step alone does nothing.
    m.handle(Hex("0000005A"));
    // Sending the second step before the first left record 4 as written.
    QCOMPARE(m.records().record(4), QByteArray(126, 'x'));
    // The first step is answered on its own. The second step then restores the records and reports
    // the change.
    QCOMPARE(Reply(m.handle(Hex("00000058"))), Hex("0000005900"));
    const EthModule::Outcome second = m.handle(Hex("0000005A"));
    QCOMPARE(Reply(second), Hex("0000005B00"));
    QVERIFY(second.recordsChanged);
    // Record 4 is back to its factory bytes.
    QCOMPARE(m.records().record(4), factory4);
    // The module keeps the address it has.
    QCOMPARE(m.records().get(QStringLiteral("ip")), QStringLiteral("127.0.0.9"));
}

void TestEthModule::faultsSpoilTheReplies_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("answer");
    // Each fault alters the set-ID reply in its own way. badlength adds a byte, badheader changes
    // the reply's command byte, foreign sends the normal bytes but marks them foreign, and silence
    // sends nothing. The answer tag is "ok+" plus the fault, or "silent".
    QTest::newRow("badlength") << "badlength"
                               << Hex("0000005115"
                                      "00")
                               << QStringLiteral("ok+bad-length");
    QTest::newRow("badheader") << "badheader" << Hex("0000005215") << QStringLiteral("ok+bad-header");
    QTest::newRow("foreign") << "foreign" << Hex("0000005115") << QStringLiteral("ok+foreign");
    QTest::newRow("silence") << "silence" << QByteArray() << QStringLiteral("silent");
}

void TestEthModule::faultsSpoilTheReplies()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, reply);
    QFETCH(QString, answer);
    EthModule m = Module();
    // set returns an empty string when the fault is taken.
    QCOMPARE(m.faults().set(fault, {}), QString());
    const EthModule::Outcome o = m.handle(Hex("00000050"));
    QCOMPARE(Reply(o).toHex(), reply.toHex());
    QCOMPARE(o.answer, answer);
    QCOMPARE(o.foreign, fault == QLatin1String("foreign"));
}

void TestEthModule::fieldsLandWhereTheFirmwareKeepsThem_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    // Each row sets a field by key in a release's layout and finds its bytes at the record and
    // offset the firmware uses. readBack is the text that get gives back, which may be normalized.
    QTest::newRow("release bytes") << "4-5-8.00"
                                   << "firmware"
                                   << "4-5-8.00" << 4 << 78 << Hex("04050800") << "4-5-8.00";
    // 21.35 is kept as whole tenths. 213.5 rounds to even, giving 214, which is stored low byte
    // first as D6 00 and read back as 21.4.
    QTest::newRow("tenths, ties to even") << "4-5-8.00"
                                          << "channel2.high"
                                          << "21.35" << 4 << 86 << Hex("D600") << "21.4";
    // −2.5 is −25 tenths, FFE7 in two's complement, stored as E7 FF.
    QTest::newRow("negative tenths") << "4-5-1.16"
                                     << "channel1.low"
                                     << "-2.5" << 4 << 86 << Hex("E7FF") << "-2.5";
    QTest::newRow("address") << "1-5-7.00"
                             << "ip"
                             << "127.0.0.5" << 0 << 0 << Hex("7F000005") << "127.0.0.5";
    QTest::newRow("switch in the option word") << "1-5-3.00"
                                               << "smtp.auth"
                                               << "1" << 4 << 68 << Hex("0004") << "1";
    // "on" is stored as 01 and read back as 1.
    QTest::newRow("switch in record 3") << "1-5-7.00"
                                        << "web.security"
                                        << "on" << 3 << 0 << Hex("01") << "1";
    // This release keeps the limit as text with its terminating zero, so 27 comes back as 27.0.
    QTest::newRow("text limit as text") << "1-3-0.00"
                                        << "temperature.high"
                                        << "27" << 4 << 0 << Hex("32372E3000") << "27.0";
    // The password fills its four bytes with no terminating zero.
    QTest::newRow("four characters, no zero") << "1-5-3.00"
                                              << "setup-password"
                                              << "4321" << 0 << 8 << Hex("34333231") << "4321";
    QTest::newRow("ROM code") << "4-5-8.00"
                              << "channel1.rom"
                              << "28 10 20 30 40 50 60 01" << 1 << 86 << Hex("2810203040506001")
                              << "28 10 20 30 40 50 60 01";
    QTest::newRow("serial number") << "4-5-8.00"
                                   << "serial"
                                   << "45800012" << 2 << 85 << Hex("45800012") << "45800012";
    // −120 as a signed word is FF88, stored low byte first.
    QTest::newRow("signed word") << "1-5-7.00"
                                 << "gmt-offset"
                                 << "-120" << 3 << 97 << Hex("88FF") << "-120";
}

void TestEthModule::fieldsLandWhereTheFirmwareKeepsThem()
{
    QFETCH(QString, release);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, record);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    // The records are built from the layout alone, not from a profile's factory records.
    EthRecords records(*EthLayouts::Find(release));
    // set returns an empty string on success.
    QCOMPARE(records.set(key, value), QString());
    QCOMPARE(records.record(record).mid(offset, bytes.size()).toHex(), bytes.toHex());
    QCOMPARE(records.get(key), readBack);
}

void TestEthModule::aFieldRunsOnIntoTheNextRecord()
{
    // This is a 55-byte text field at offset 85 of record 4. With 126-byte records only 41 bytes
    // fit there, so the rest runs on at the start of record 5. The 47-character address puts 41
    // bytes in record 4 and 6 in record 5.
    EthLayouts::Layout layout{QStringLiteral("test"),
                              {{QStringLiteral("recipient"), 4, 85, 55, EthLayouts::Encoding::Text, 0}}};
    EthRecords records(layout);
    const QString address = QStringLiteral("a.long.recipient.address@example.com.invalid.x");
    QCOMPARE(records.set(QStringLiteral("recipient"), address), QString());
    QCOMPARE(records.record(4).mid(85), address.toLatin1().left(41));
    QCOMPARE(records.record(5).left(address.size() - 41), address.toLatin1().mid(41));
    // get joins both parts back into the whole address.
    QCOMPARE(records.get(QStringLiteral("recipient")), address);
    // A text must leave room for its terminating zero.
    QVERIFY(!records.set(QStringLiteral("recipient"), QString(55, QLatin1Char('x'))).isEmpty());
}

void TestEthModule::everyProfileBuildsItsRecords()
{
    int ethernet = 0;
    // Every profile is read, and those that aren't Ethernet are skipped. Each Ethernet one must
    // parse, build factory records and name a known command set, and at least six must be found.
    for (const QString &name : SimProfile::Names()) {
        QString error;
        const QJsonObject o = QJsonDocument::fromJson(*SimProfile::Read(name, &error)).object();
        if (!EthProfile::IsEthernet(o))
            continue;
        ++ethernet;
        const std::optional<EthProfile> p = EthProfile::Parse(o, &error);
        QVERIFY2(p, qPrintable(error));
        QVERIFY2(p->factoryRecords(Host, &error), qPrintable(error));
        QVERIFY2(EthCommands::KnownSet(p->commandSet), qPrintable(name));
    }
    QVERIFY(ethernet >= 6);
}

void TestEthModule::stateFileKeepsRecordsBesideTheCoresMemory()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.json"));
    const QString profile = QStringLiteral("Q0011-1-5-7.00");
    EthModule m = Module(profile);
    // A changed name gives the records something to recognise after the round trip.
    m.records().set(QStringLiteral("name"), QStringLiteral("Attic"));
    QString error;
    // Records first: the core's memory is not in the file yet and stays as
    // the factory made it.
    QVERIFY(SimStateFile::SaveText(path, profile, QStringLiteral("records"), m.records().imageHex(), &error));
    SimMemory memory;
    // A word set before Load must survive it, since the file holds no memory yet.
    memory.setWord(0x1001, 0x1234);
    QVERIFY(SimStateFile::Load(path, profile, memory, &error));
    QCOMPARE(memory.word(0x1001), quint16(0x1234));
    // Then the memory: each save keeps the other's key.
    QVERIFY(SimStateFile::Save(path, profile, memory, &error));
    std::optional<QString> hex;
    QVERIFY(SimStateFile::LoadText(path, profile, QStringLiteral("records"), hex, &error));
    EthModule again = Module(profile);
    // setImageHex restores the records into a fresh module, and the name comes back.
    QVERIFY(hex && again.records().setImageHex(*hex));
    QCOMPARE(again.records().get(QStringLiteral("name")), QStringLiteral("Attic"));
    SimMemory loaded;
    // Loading into a fresh memory gives back the word that was saved.
    QVERIFY(SimStateFile::Load(path, profile, loaded, &error));
    QCOMPARE(loaded.word(0x1001), quint16(0x1234));
    // Another profile's file is refused.
    QVERIFY(!SimStateFile::LoadText(path, QStringLiteral("Q0110-4-5-8.00"), QStringLiteral("records"), hex, &error));
}

// Runs without a GUI application.
QTEST_GUILESS_MAIN(TestEthModule)
#include "test_EthModule.moc"
