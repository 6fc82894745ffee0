/*
 * Drives the main window's 1-Wire probe calibration frame against a simulated Ethernet module that
 * starts with one humidity probe and one temperature probe on its bus. Each test starts its own
 * SimProcess, connects a TProbeWindow, opens the Service page and presses Reload. It then checks
 * the grid, the module's operation log and the window's message list. The first test also edits
 * parameters through injected AskPoint and AskOffset callbacks, saves an offset and reads it back
 * from the simulator and the audit trail. The second test sets a probe's status in the simulator
 * beforehand, so that reading that probe fails.
 */
#include "calibration/uCalibProbes.h"

#include "serialconfig/uWriteAudit.h"
#include "shell/uAppFolders.h"
#include "shell/uAuditTrail.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

// The 1-Wire probe calibration frame of the main window against the virtual
// Ethernet module and the probes on its bus: the search and the reads go
// through the module's command set, with the window disabled meanwhile.
namespace {

// The ROM codes as the grid shows them: the hex digits of the --probe arguments in StartModule,
// split into bytes by spaces.
const QString HumidityRom = QStringLiteral("26 11 21 31 41 51 61 02");
const QString TemperatureRom = QStringLiteral("28 AA BB CC DD EE FF 01");

// A module of the probe families with a humidity probe and a temperature
// probe on its bus.
bool StartModule(SimProcess &sim, const QString &host)
{
    // The ROM code after each colon must match HumidityRom and TemperatureRom for the grid checks
    // to hold.
    return sim.start({"--profile", "Q0110-4-5-8.00", "--host", host, "--probe", "2:2611213141516102", "--probe",
                      "1:28AABBCCDDEEFF01"});
}

// The window with the Service menu, connected to the module, on its
// Service page.
struct TProbeWindow : TTestWindow {
    TProbeWindow() : TTestWindow({QStringLiteral("/service")}) {}

    // Returns null when connecting fails or the Service tab is not shown, so callers can print the
    // collected messages instead of using a null frame.
    TfCalibProbes *Open(const QString &host)
    {
        ConnectEthernet(host);
        if (!Connected() || !TabShown("tabService"))
            return nullptr;
        ClickPage("tabService");
        return w->findChild<TfCalibProbes *>(QStringLiteral("fCalibProbes"));
    }
    // The tests read the grid straight after this click, so they rely on the reload finishing
    // inside it.
    void Reload(TfCalibProbes *frame) const { frame->findChild<QPushButton *>(QStringLiteral("btnReload"))->click(); }
    QTableWidget *Grid(TfCalibProbes *frame) const
    {
        return frame->findChild<QTableWidget *>(QStringLiteral("dgProbes"));
    }
};

// Counts exact matches in the operation log, not substrings.
int Count(const QStringList &operations, const char *operation)
{
    return static_cast<int>(operations.count(QLatin1String(operation)));
}

} // namespace

class TestCalibProbesSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The audit trail lives in the data folder.
    void initTestCase() { SetAppFolders(program_.path()); }
    void twoProbesAreListedAndAnOffsetReachesTheProbe();
    void aProbeThatCannotBeAddressedLeavesTheList();

private:
    // Handed to SetAppFolders, so the audit trail is written under a folder that QTemporaryDir
    // removes with the test object.
    QTemporaryDir program_;
};

void TestCalibProbesSim::twoProbesAreListedAndAnOffsetReachesTheProbe()
{
    SimProcess sim;
    // Each test gives its simulator its own loopback address.
    const QString host = QStringLiteral("127.0.0.231");
    QVERIFY2(StartModule(sim, host), qPrintable(sim.errorString()));
    TProbeWindow t;
    TfCalibProbes *frame = t.Open(host);
    QVERIFY2(frame != nullptr, qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    QVERIFY(frame->isVisible());
    QVERIFY(t.w->findChild<QAction *>(QStringLiteral("mCalibrate"))->isEnabled());
    // Taken before the reload, so the later comparison shows that the reload leaves the Modbus
    // connection as it found it.
    const bool modbusOpen = t.w->Session.NetMbus.IsOpen();

    t.Reload(frame);
    QCOMPARE(t.Grid(frame)->rowCount(), 2);
    QCOMPARE(t.Grid(frame)->item(0, 0)->text(), HumidityRom);
    // Column 2 of the humidity row shows 11213141, the second to fifth bytes of its ROM code.
    QCOMPARE(t.Grid(frame)->item(0, 2)->text(), QStringLiteral("11213141"));
    QCOMPARE(t.Grid(frame)->item(1, 1)->text(), QStringLiteral("temperature"));
    // One search, one read per probe, none of the padding.
    const QStringList operations = sim.logOperations();
    QCOMPARE(Count(operations, "command-0x66"), 1);
    QCOMPARE(Count(operations, "command-0x68"), 2);
    QCOMPARE(sim.logLines().filter(QStringLiteral("probe=00")).size(), 0);
    QVERIFY(t.messages.Texts().isEmpty());
    // The connection sensor control is enabled again once the reload is over.
    QVERIFY(Child(t.w.get(), "pcConSensor")->isEnabled());
    QCOMPARE(t.w->Session.NetMbus.IsOpen(), modbusOpen);
    // The humidity probe's lower temperature point, typed in its dialog.
    auto *first = frame->findChild<TfCalibProbeParams *>(QStringLiteral("fCalibProbeParams1"));
    QVERIFY(first != nullptr && first->isVisible());
    first->findChild<QCheckBox *>(QStringLiteral("chbAllowed"))->click();
    // Replaces the dialog with a callback that answers at once with the etalon's own value and
    // 0.4, so no modal box blocks the test.
    first->AskPoint = [](const QString &, const TProbeInputBox &etalon, const TProbeInputBox &) {
        return std::optional<std::pair<double, double>>({etalon.Value, 0.4});
    };
    first->findChild<QPushButton *>(QStringLiteral("btnSampleLower"))->click();
    QVERIFY(first->findChild<QWidget *>(QStringLiteral("pbneLowerPoint"))->isVisible());
    QVERIFY(first->findChild<QPushButton *>(QStringLiteral("btnSampleHigher"))->isVisible());
    // With only the lower point sampled, Save stays disabled.
    QVERIFY(!first->findChild<QPushButton *>(QStringLiteral("btnSave"))->isEnabled());
    // The screenshot is taken only when the variable is set; the wait lets the resized window lay
    // itself out before the grab.
    if (qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR")) {
        t.w->resize(1280, 900);
        QTest::qWait(200);
        t.w->grab().save(QDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR")).filePath("calib-probes.png"));
    }

    // The temperature probe's offset: -0.35 °C is stored as -4 tenths.
    t.Grid(frame)->setCurrentCell(1, 0);
    // Selecting row 1 brings up the second probe's parameter frame.
    auto *params = frame->findChild<TfCalibProbeParams *>(QStringLiteral("fCalibProbeParams2"));
    QVERIFY(params != nullptr && params->isVisible());
    params->findChild<QCheckBox *>(QStringLiteral("chbAllowed"))->click();
    params->AskOffset = [](const QString &, const TProbeInputBox &) -> std::optional<double> { return -0.35; };
    params->findChild<QPushButton *>(QStringLiteral("btnSampleOffset"))->click();
    params->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
    // QTRY_COMPARE polls the log until the save's write command appears or the timeout passes.
    QTRY_COMPARE(Count(sim.logOperations(), "command-0x70"), 1);
    QString record;
    QVERIFY(sim.commandOk(QStringLiteral("probe record 28AABBCCDDEEFF01"), &record));
    // -4 as a signed byte is FC; mid(3) drops the record's first three characters before the
    // comparison.
    QVERIFY2(record.mid(3).startsWith(QLatin1String("01FC00")), qPrintable(record));
    QVERIFY(t.messages.Texts().isEmpty());
    const QList<TAuditRecord> audit = ReadAudit(AuditSerialOf(t.w->Session));
    QVERIFY(!audit.isEmpty());
    QCOMPARE(audit.last().command, AuditCommand::Calibration);
    // The audit records the rounded offset, -0.4, not the -0.35 that was typed.
    QCOMPARE(audit.last().fields.last().newValue, QStringLiteral("-0.4"));
}

void TestCalibProbesSim::aProbeThatCannotBeAddressedLeavesTheList()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.232");
    QVERIFY2(StartModule(sim, host), qPrintable(sim.errorString()));
    // Set before the window connects, so the temperature probe's parameter read fails during the
    // reload.
    QVERIFY(sim.commandOk(QStringLiteral("probe status 28AABBCCDDEEFF01 3")));
    TProbeWindow t;
    TfCalibProbes *frame = t.Open(host);
    QVERIFY2(frame != nullptr, qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    t.Reload(frame);
    // Exactly one message, with the ROM code and the reason separated by CRLF pairs.
    QCOMPARE(t.messages.Texts(), QStringList{"Reading probe parameters has failed!\r\n\r\nROM code: " + TemperatureRom +
                                             "\r\n\r\nReason: a probe cannot be addressed"});
    // The failing probe is dropped from both the grid and the frame's records, and the humidity
    // probe is kept.
    QCOMPARE(t.Grid(frame)->rowCount(), 1);
    QCOMPARE(t.Grid(frame)->item(0, 0)->text(), HumidityRom);
    QCOMPARE(frame->Records().Count(), 1);
    // The window is re-enabled even though a read failed.
    QVERIFY(Child(t.w.get(), "pcConSensor")->isEnabled());
}

PELINOR_TEST_GUI_MAIN(TestCalibProbesSim)
#include "test_uCalibProbesSim.moc"
