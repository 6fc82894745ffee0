/*
 * Tests TfCalibProbes with its bus callbacks replaced by lambdas over a TBus, so every bus
 * operation is scripted by the test. Plug sets OnFindProbes to return the scripted list,
 * OnReadProbe to log each ROM and hand back a record, and OnWriteProbe to keep each record
 * written. The tests click Reload, select grid rows and press the buttons of a parameter frame.
 * They then check the grid, the visible tabs and frames, and the records the write received.
 */
#include "calibration/uCalibProbes.h"

#include "support/ScriptedMessages.h"
#include "support/TestMainGui.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// The 1-Wire probe frame with its bus operations played by the test: what a
// reload lists, which parameter frames a selected probe shows, and what a
// save hands to the write.
namespace {

// ROM strings of three probes; UnknownRom is the one made unreadable in the reload test.
const QString HumidityRom = QStringLiteral("26 11 21 31 41 51 61 02");
const QString TemperatureRom = QStringLiteral("28 AA BB CC DD EE FF 01");
const QString UnknownRom = QStringLiteral("10 01 02 03 04 05 06 07");

struct TBus {
    TProbeList found;
    QStringList reads;
    QStringList unreadable;
    QList<TProbeRecord> writes;
    // Record returned for TemperatureRom; every other ROM gets an empty record.
    TProbeRecord temperatureRecord{};
};

void Plug(TfCalibProbes &frame, TBus &bus)
{
    // Always succeeds; the reload test later replaces it with a failing search.
    frame.OnFindProbes = [&bus](TProbeList &list) {
        list = bus.found;
        return true;
    };
    frame.OnReadProbe = [&bus](const QString &rom, TProbeRecord &record) {
        bus.reads << rom;
        record = rom == TemperatureRom ? bus.temperatureRecord : TProbeRecord{};
        // The read fails only for ROMs listed in unreadable, but every ROM read is logged.
        return !bus.unreadable.contains(rom);
    };
    frame.OnWriteProbe = [&bus](const QString &, const TProbeRecord &record) {
        bus.writes << record;
        return true;
    };
}

bool TabShown(const TfCalibProbes &frame, const char *page)
{
    auto *pages = frame.findChild<QTabWidget *>(QStringLiteral("pcCalibProbesParams"));
    // Looks up the tab by the index of its page widget, since isTabVisible takes an index.
    return pages->isTabVisible(pages->indexOf(frame.findChild<QWidget *>(QLatin1String(page))));
}

} // namespace

class TestCalibProbes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reloadListsTheReadableProbesAndShowsTheirFrames();
    void anOffsetIsSavedIntoTheRecordRead();
};

void TestCalibProbes::reloadListsTheReadableProbesAndShowsTheirFrames()
{
    TScriptedMessages messages;
    TfCalibProbes frame;
    TBus bus;
    // Kinds 2, 1 and 9 for the three probes; PadProbeList adds padding entries, which the reload
    // never reads.
    bus.found = PadProbeList({{HumidityRom, 2}, {TemperatureRom, 1}, {UnknownRom, 9}});
    bus.unreadable << UnknownRom;
    Plug(frame, bus);
    frame.show();
    frame.findChild<QPushButton *>(QStringLiteral("btnReload"))->click();

    // The padding is never read; the unreadable probe leaves the list.
    QCOMPARE(bus.reads, (QStringList{HumidityRom, TemperatureRom, UnknownRom}));
    auto *grid = frame.findChild<QTableWidget *>(QStringLiteral("dgProbes"));
    // Two rows: the unknown probe failed its read and was dropped.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("humidity+temperature"));
    QCOMPARE(grid->item(1, 0)->text(), TemperatureRom);
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("---"));
    QCOMPARE(grid->currentRow(), 0);
    // The humidity probe has two parameter frames, so both tabs show.
    QCOMPARE(frame.FramesOf(0).size(), 2);
    QVERIFY(TabShown(frame, "tsCalibTemp") && TabShown(frame, "tsCalibHum"));
    QVERIFY(frame.FramesOf(0).at(0)->isVisible());

    // Selecting the temperature probe hides the humidity tab and the first probe's frames.
    grid->setCurrentCell(1, 0);
    QVERIFY(TabShown(frame, "tsCalibTemp") && !TabShown(frame, "tsCalibHum"));
    QVERIFY(!frame.FramesOf(0).at(0)->isVisible());
    TfCalibProbeParams *offset = frame.FramesOf(1).value(0);
    QVERIFY(offset != nullptr && offset->isVisible());
    QCOMPARE(offset->objectName(), QStringLiteral("fCalibProbeParams2"));
    // A temperature probe has only its offset.
    QVERIFY(!offset->findChild<QCheckBox *>(QStringLiteral("chbOnePointAllowed"))->isVisible());
    QVERIFY(offset->findChild<QWidget *>(QStringLiteral("pnOnePoint"))->isVisible());

    // A failed search leaves the list empty, with its one empty row.
    frame.OnFindProbes = [](TProbeList &) { return false; };
    frame.findChild<QPushButton *>(QStringLiteral("btnReload"))->click();
    // The grid keeps one empty row with no probes, and the failed search shows no message.
    QCOMPARE(grid->rowCount(), 1);
    QVERIFY(frame.Probes().isEmpty() && frame.FramesOf(1).isEmpty());
    QVERIFY(messages.Texts().isEmpty());
}

void TestCalibProbes::anOffsetIsSavedIntoTheRecordRead()
{
    TScriptedMessages messages;
    TfCalibProbes frame;
    TBus bus;
    bus.found = PadProbeList({{TemperatureRom, 1}});
    // Distinct bytes 0x40, 0x41 and so on make any byte changed by mistake show up in the record
    // comparison.
    for (int i = 0; i < ProbeRecordBytes; ++i)
        bus.temperatureRecord[i] = static_cast<quint8>(0x40 + i);
    // Starting disabled keeps Save and Sample off until the checkbox is ticked.
    bus.temperatureRecord[ProbeRecordAt::Enabled] = 0;
    Plug(frame, bus);
    frame.show();
    frame.btnReloadClick();
    TfCalibProbeParams *params = frame.FramesOf(0).value(0);
    QVERIFY(params != nullptr);
    auto *save = params->findChild<QPushButton *>(QStringLiteral("btnSave"));
    auto *sample = params->findChild<QPushButton *>(QStringLiteral("btnSampleOffset"));
    QVERIFY(!save->isEnabled() && !sample->isEnabled());

    params->findChild<QCheckBox *>(QStringLiteral("chbAllowed"))->click();
    QVERIFY(sample->isEnabled() && sample->isVisible());
    QVERIFY(!save->isEnabled());
    // The lambda returns -0.35 only for the expected caption and a Max of 12.71, and no value for
    // any other box.
    params->AskOffset = [](const QString &caption, const TProbeInputBox &box) -> std::optional<double> {
        if (caption != QLatin1String("Temperature calibration") || box.Max != 12.71)
            return std::nullopt;
        return -0.35;
    };
    sample->click();
    QVERIFY(!sample->isVisible());
    QVERIFY(save->isEnabled());
    save->click();

    QCOMPARE(bus.writes.size(), 1);
    TProbeRecord expected = bus.temperatureRecord;
    expected[ProbeRecordAt::Enabled] = 1;
    expected[ProbeRecordAt::Flags] = 0xFC;
    // Only Enabled and Flags differ from the record read; every other byte is written back as it
    // came.
    QCOMPARE(bus.writes[0], expected);
    // The frame's own copy of the record is updated to what was written.
    QCOMPARE(frame.Records().GetRecord(0), expected);
    QVERIFY(!save->isEnabled());
    // Switching off is saved at once: the flag alone.
    params->findChild<QCheckBox *>(QStringLiteral("chbAllowed"))->click();
    QVERIFY(save->isEnabled());
    save->click();
    QCOMPARE(bus.writes.size(), 2);
    expected[ProbeRecordAt::Enabled] = 0;
    // The second write changes only Enabled back to 0; the offset flags stay.
    QCOMPARE(bus.writes[1], expected);
    QVERIFY(messages.Texts().isEmpty());
}

PELINOR_TEST_GUI_MAIN(TestCalibProbes)
#include "test_uCalibProbes.moc"
