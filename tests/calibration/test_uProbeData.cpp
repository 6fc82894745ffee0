/*
 * Checks the functions around 1-Wire probe records: building a record from the one read off the
 * probe and the entered parameters, the frame state that decides when Save is offered, the texts
 * for status codes, loading a probe list through a read callback, and saving through a write
 * callback that also feeds the audit trail and the calibration journal. Every record starts from
 * ReadRecord, whose bytes encode their own offsets, so each test can see which bytes a build
 * changed. The audit trail is read from a temporary data folder set in initTestCase.
 */
#include "calibration/uProbeData.h"

#include "shell/uAppFolders.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

// The 1-Wire probe records: what a save writes into them, the offset byte,
// the limits and the refusals.

namespace {

// A record read from a probe, every byte telling its own offset.
TProbeRecord ReadRecord()
{
    // Byte i holds 0xA0 + i, so any byte a build copies unchanged still shows its offset; only the
    // flags byte starts at 0.
    TProbeRecord r{};
    for (int i = 0; i < ProbeRecordBytes; ++i)
        r[i] = static_cast<quint8>(0xA0 + i);
    r[ProbeRecordAt::Flags] = 0x00;
    return r;
}

// Enabled with two-point values entered; OnePoint and Offset keep their defaults.
TProbeParams TwoPoints(double le, double lp, double he, double hp)
{
    TProbeParams p;
    p.Enabled = true;
    p.ValuesEntered = true;
    p.LowerEtalon = le;
    p.LowerReading = lp;
    p.HigherEtalon = he;
    p.HigherReading = hp;
    return p;
}

} // namespace

class TestProbeData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The audit trail lives in the data folder.
    void initTestCase() { SetAppFolders(program_.path()); }
    void twoPointLine();
    void linesNotDetermined_data();
    void linesNotDetermined();
    void offsetByte_data();
    void offsetByte();
    void disablingKeepsTheConstants();
    void frameSaveRule();
    void reasons();
    void loadingSkipsEmptySlotsAndUnreadableProbes();
    void framesAndRowsOfAProbe_data();
    void framesAndRowsOfAProbe();
    void saveWritesAuditsAndNotes();

private:
    QTemporaryDir program_;
};

void TestProbeData::twoPointLine()
{
    const TProbeRecord read = ReadRecord();
    // Etalons 0 and 25 against readings 0.4 and 25.2 give K = 25 / 24.8 and Q = 0 - K * 0.4 = -10
    // / 24.8, both stored as floats.
    const std::optional<TProbeRecord> r = BuildProbeRecord(read, ProbeType::HumidityTemperature,
                                                           TProbeQuantity::Temperature, TwoPoints(0, 0.4, 25, 25.2));
    QVERIFY(r);
    QCOMPARE(ProbeFloat(*r, ProbeRecordAt::TemperatureK), static_cast<float>(25.0 / 24.8));
    QCOMPARE(ProbeFloat(*r, ProbeRecordAt::TemperatureQ), static_cast<float>(-10.0 / 24.8));
    // The flags byte goes from 0 to 0x02; apart from it only the bytes from K through the end of Q
    // may differ from the read record.
    QCOMPARE((*r)[ProbeRecordAt::Flags], quint8(0x02));
    for (int i = 0; i < ProbeRecordBytes; ++i) {
        const bool line = i >= ProbeRecordAt::TemperatureK && i < ProbeRecordAt::TemperatureQ + 4;
        if (!line && i != ProbeRecordAt::Flags)
            QCOMPARE((*r)[i], read[i]);
    }
}

void TestProbeData::linesNotDetermined_data()
{
    QTest::addColumn<double>("le");
    QTest::addColumn<double>("lp");
    QTest::addColumn<double>("he");
    QTest::addColumn<double>("hp");
    // Equal readings leave no slope to compute and equal etalons give a zero one, so neither row
    // defines a usable line.
    QTest::newRow("equal readings") << 0.0 << 20.0 << 25.0 << 20.0;
    QTest::newRow("equal etalons") << 20.0 << 19.5 << 20.0 << 25.0;
}

void TestProbeData::linesNotDetermined()
{
    QFETCH(double, le);
    QFETCH(double, lp);
    QFETCH(double, he);
    QFETCH(double, hp);
    // K = 0 would make the probe report a constant: refused.
    QVERIFY(!BuildProbeRecord(ReadRecord(), ProbeType::HumidityTemperature, TProbeQuantity::Humidity,
                              TwoPoints(le, lp, he, hp)));
}

void TestProbeData::offsetByte_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<quint8>("byte");
    // The rows show the byte holding the offset in tenths as a signed value: -0.35 gives 0xFC (-4)
    // in double and in single precision alike, 0.35 gives 4, 12.71 gives 127 and -12.81 gives 0x80
    // (-128).
    QTest::newRow("-0.35 on its tie") << -0.35 << quint8(0xFC);
    QTest::newRow("-0.35 in single precision") << double(-0.35F) << quint8(0xFC);
    QTest::newRow("0.35") << 0.35 << quint8(0x04);
    QTest::newRow("20 clipped to 12.71") << ClipProbeValue(TProbeQuantity::Temperature, TProbeValue::Offset, 20.0)
                                         << quint8(127);
    QTest::newRow("-12.81") << -12.81 << quint8(0x80);
}

void TestProbeData::offsetByte()
{
    QFETCH(double, offset);
    QFETCH(quint8, byte);
    // A one-point temperature probe: the offset goes into the flags byte, and byte 0 becomes 1
    // because the probe is enabled.
    TProbeParams p;
    p.Enabled = true;
    p.OnePoint = true;
    p.ValuesEntered = true;
    p.Offset = offset;
    const std::optional<TProbeRecord> r =
        BuildProbeRecord(ReadRecord(), ProbeType::Temperature, TProbeQuantity::Temperature, p);
    QVERIFY(r);
    QCOMPARE((*r)[ProbeRecordAt::Flags], byte);
    QCOMPARE((*r)[ProbeRecordAt::Enabled], quint8(1));
}

void TestProbeData::disablingKeepsTheConstants()
{
    TProbeRecord read = ReadRecord();
    // Flags 0x03 with the two-point temperature calibration switched off: clearing the temperature
    // bit 0x02 leaves 0x01, while every byte from HumidityK onward stays as read.
    read[ProbeRecordAt::Flags] = 0x03;
    TProbeParamsState state(TProbeQuantity::Temperature, true);
    state.Load(true, 0);
    state.SetOnePoint(false);
    state.SetEnabled(false);
    // Switching off alone counts as a change, so Save is offered.
    QVERIFY(state.SaveEnabled());
    const std::optional<TProbeRecord> r =
        BuildProbeRecord(read, ProbeType::HumidityTemperature, TProbeQuantity::Temperature, state.Params());
    QVERIFY(r);
    QCOMPARE((*r)[ProbeRecordAt::Flags], quint8(0x01));
    for (int i = ProbeRecordAt::HumidityK; i < ProbeRecordBytes; ++i)
        QCOMPARE((*r)[i], read[i]);
    // A temperature probe: byte 0 := 0, the offset stays.
    TProbeParamsState offset(TProbeQuantity::Temperature, false);
    offset.Load(true, 0.5);
    offset.SetEnabled(false);
    read[ProbeRecordAt::Enabled] = 1;
    read[ProbeRecordAt::Flags] = 5;
    const std::optional<TProbeRecord> t =
        BuildProbeRecord(read, ProbeType::Temperature, TProbeQuantity::Temperature, offset.Params());
    QCOMPARE((*t)[ProbeRecordAt::Enabled], quint8(0));
    QCOMPARE((*t)[ProbeRecordAt::Flags], quint8(5));
}

void TestProbeData::frameSaveRule()
{
    TProbeParamsState s(TProbeQuantity::Humidity, true);
    s.Load(true, 0);
    // A humidity frame loads with a higher etalon of 100; changing only the lower etalon does not
    // offer Save, but once the higher reading changes too it does, and 120 is clipped to 100.01.
    QCOMPARE(s.Value(TProbeValue::HigherEtalon), 100.0);
    QVERIFY(!s.SaveEnabled());
    s.SetValue(TProbeValue::LowerEtalon, 11.0);
    QVERIFY(!s.SaveEnabled());
    s.SetValue(TProbeValue::HigherReading, 120.0);
    QCOMPARE(s.Value(TProbeValue::HigherReading), 100.01);
    QVERIFY(s.SaveEnabled());
    // Saved makes the current values the new baseline, so Save is withdrawn until the next change,
    // here switching to one point and entering an offset.
    s.Saved();
    QVERIFY(!s.SaveEnabled());
    s.SetOnePoint(true);
    s.SetValue(TProbeValue::Offset, -1.5);
    QVERIFY(s.SaveEnabled());
}

void TestProbeData::reasons()
{
    // Status 9 gets the generic unknown-error text; the failure text joins the heading, the ROM
    // code and the reason with blank lines in CRLF form.
    QCOMPARE(ProbeStatusReason(3), QStringLiteral("a probe cannot be addressed"));
    QCOMPARE(ProbeStatusReason(8), QStringLiteral("another command is being executed"));
    QCOMPARE(ProbeStatusReason(9), QStringLiteral("an unknown error"));
    QCOMPARE(ProbeFailureText(false, QStringLiteral("28 10 20 30 40 50 60 01"), ProbeStatusReason(3)),
             QStringLiteral("Reading probe parameters has failed!\r\n\r\nROM code: 28 10 20 30 40 50 60 01\r\n\r\n"
                            "Reason: a probe cannot be addressed"));
}

void TestProbeData::loadingSkipsEmptySlotsAndUnreadableProbes()
{
    const TProbeList found = PadProbeList({{QStringLiteral("26 11 21 31 41 51 61 02"), 2},
                                           {QStringLiteral("28 AA BB CC DD EE FF 01"), 1},
                                           {QStringLiteral("10 01 02 03 04 05 06 07"), 7}});
    QStringList asked;
    // The reader is called for every ROM in order and fills each record with its call number;
    // returning false for the second drops that probe and its record, so the first and third
    // remain.
    const TLoadedProbes loaded = LoadProbes(found, [&](const QString &rom, TProbeRecord &record) {
        asked << rom;
        record.fill(static_cast<quint8>(asked.size()));
        // The second probe cannot be addressed.
        return asked.size() != 2;
    });
    QCOMPARE(asked, (QStringList{"26 11 21 31 41 51 61 02", "28 AA BB CC DD EE FF 01", "10 01 02 03 04 05 06 07"}));
    QCOMPARE(loaded.Probes, (TProbeList{found[0], found[2]}));
    QCOMPARE(loaded.Records.Count(), 2);
    // Record 1 is the third probe's, filled with 3, since the second probe left no record.
    QCOMPARE(loaded.Records.GetRecord(1)[0], quint8(3));
}

void TestProbeData::framesAndRowsOfAProbe_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint8>("byte0");
    QTest::addColumn<quint8>("byte1");
    QTest::addColumn<QList<TProbeFrameSpec>>("frames");
    QTest::addColumn<QStringList>("row");
    using Q = TProbeQuantity;
    const QString rom = QStringLiteral("28 10 20 30 40 50 60 01");
    // Type 1 has one temperature frame whose offset comes from byte 1 in tenths, 0xFB being -5 and
    // so -0.5, switched off when byte 0 is 0. Type 2 gives two frames with humidity on at byte 1 =
    // 0x01, and its row shows the record bytes at offsets 4 to 7 in hex; type 7 gives no frame and
    // an unknown row.
    QTest::newRow("temperature probe: its offset")
        << 1 << quint8(1) << quint8(0xFB) << QList<TProbeFrameSpec>{{Q::Temperature, false, true, -0.5}}
        << QStringList{rom, "temperature", "---"};
    QTest::newRow("temperature probe switched off")
        << 1 << quint8(0) << quint8(3) << QList<TProbeFrameSpec>{{Q::Temperature, false, false, 0.3}}
        << QStringList{rom, "temperature", "---"};
    QTest::newRow("humidity probe: humidity on")
        << 2 << quint8(0) << quint8(0x01)
        << QList<TProbeFrameSpec>{{Q::Temperature, true, false, 0.0}, {Q::Humidity, true, true, 0.0}}
        << QStringList{rom, "humidity+temperature", "A4A5A6A7"};
    QTest::newRow("another kind: no frame")
        << 7 << quint8(1) << quint8(3) << QList<TProbeFrameSpec>{} << QStringList{rom, "unknown", "---"};
}

void TestProbeData::framesAndRowsOfAProbe()
{
    QFETCH(int, type);
    QFETCH(quint8, byte0);
    QFETCH(quint8, byte1);
    QFETCH(QList<TProbeFrameSpec>, frames);
    QFETCH(QStringList, row);
    TProbeRecord r = ReadRecord();
    r[ProbeRecordAt::Enabled] = byte0;
    r[ProbeRecordAt::Flags] = byte1;
    QCOMPARE(ProbeFramesOf(type, r), frames);
    QCOMPARE(ProbeGridRow({QStringLiteral("28 10 20 30 40 50 60 01"), type}, r), row);
}

void TestProbeData::saveWritesAuditsAndNotes()
{
    const TProbeEntry probe{QStringLiteral("26 11 21 31 41 51 61 02"), ProbeType::HumidityTemperature};
    const QString serial = QStringLiteral("41160099");
    TCalibJournal journal;
    QList<TProbeRecord> written;
    bool accept = true;
    // The callback collects each record written for this probe and returns accept, so a test can
    // make a write fail.
    const TProbeSaveTarget target{serial, &journal, [&](const QString &rom, const TProbeRecord &record) {
                                      if (rom == probe.Rom)
                                          written << record;
                                      return accept;
                                  }};
    const TProbeRecord read = ReadRecord();
    // Points that give no line write nothing and leave no line.
    QVERIFY(!SaveProbeParams(probe, read, TProbeQuantity::Humidity, TwoPoints(10, 50, 90, 50), target).Record);
    QVERIFY(written.isEmpty());
    QVERIFY(ReadAudit(serial).isEmpty());
    QVERIFY(journal.IsEmpty());

    TProbeSaveOutcome saved =
        SaveProbeParams(probe, read, TProbeQuantity::Temperature, TwoPoints(0, 0.4, 25, 25.2), target);
    QVERIFY(saved.Written && saved.Record);
    QCOMPARE(written, QList<TProbeRecord>{*saved.Record});
    // With accept false the disable write fails: the outcome still carries the new record with
    // flags 0, but Written is false.
    accept = false;
    TProbeParams off;
    off.Enabled = false;
    saved = SaveProbeParams(probe, *saved.Record, TProbeQuantity::Temperature, off, target);
    QVERIFY(!saved.Written && saved.Record);
    QCOMPARE((*saved.Record)[ProbeRecordAt::Flags], quint8(0));

    // Two audit lines: the calibration with its switch, K and Q fields, then the failed disable
    // with only the switch, whose old value is on.
    const QList<TAuditRecord> lines = ReadAudit(serial);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].command, AuditCommand::Calibration);
    QCOMPARE(lines[0].result.kind, TAuditResult::Kind::Written);
    QStringList names;
    for (const TAuditField &f : lines[0].fields)
        names << f.name;
    QCOMPARE(names, (QStringList{probe.Rom + " temperature calibration", probe.Rom + " temperature K",
                                 probe.Rom + " temperature Q"}));
    QCOMPARE(lines[0].fields[0].newValue, QStringLiteral("on"));
    QCOMPARE(lines[1].result.kind, TAuditResult::Kind::Failed);
    QCOMPARE(lines[1].fields.size(), 1);
    QCOMPARE(lines[1].fields[0].oldValue, QStringLiteral("on"));

    // The journal gets a step even for the disable that failed to write, and nothing is left
    // pending.
    QCOMPARE(journal.steps.size(), 2);
    QCOMPARE(journal.steps[0].action, QStringLiteral("Probe 26 11 21 31 41 51 61 02 temperature calibration"));
    QCOMPARE(journal.steps[0].references,
             (QStringList{"Lower reference: 0", "Lower reading: 0.4", "Higher reference: 25", "Higher reading: 25.2"}));
    QCOMPARE(journal.steps[1].action, QStringLiteral("Probe 26 11 21 31 41 51 61 02 temperature calibration disabled"));
    QVERIFY(journal.pendingAction.isEmpty());
}

PELINOR_TEST_MAIN(TestProbeData)
#include "test_uProbeData.moc"
