/*
 * Runs the main window against a virtual sensor process on a simulated COM port, to check the
 * write preview shown before Save Changes and the audit record that the write leaves. SensorImages
 * reads blocks 1 and 2 from the simulator before and after the save. Their difference, rendered by
 * ImageChanges and AuditFieldsLines, must equal both the preview's details and the fields of the
 * History record. WritesIn counts write lines in the simulator log, so a cancelled save can be
 * shown to write nothing. init and cleanup keep the preview on only while a test runs.
 */
#include "calibration/uCalibGroups.h"
#include "serialconfig/uImageChanges.h"
#include "shell/uAppFolders.h"
#include "shell/uHistoryDlg.h"
#include "shell/uMessageBoxUi.h"
#include "shell/uPBNumEdit.h"
#include "shell/uWritePreview.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// The write preview before Save Changes and the audit trail behind it, in the
// window against the virtual sensor.

namespace {

// COM number used both to start the simulator and to connect the window.
constexpr int SimCom = 31;

// Blocks 1 and 2 as the virtual sensor holds them now.
std::pair<TSegmentImage, TSegmentImage> SensorImages(SimProcess &sim)
{
    std::pair<TSegmentImage, TSegmentImage> images{};
    for (int block = 1; block <= 2; ++block) {
        // The first three characters of the reply are dropped and the rest is split into hex
        // words. At most SegmentWords are kept, and words the reply lacks stay zero.
        const QStringList words =
            sim.command(block == 1 ? QStringLiteral("read 0x1001 64") : QStringLiteral("read 0x2001 64"))
                .mid(3)
                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        TSegmentImage &image = block == 1 ? images.first : images.second;
        for (int i = 0; i < SegmentWords && i < words.size(); ++i)
            image[static_cast<size_t>(i)] = static_cast<quint16>(words[i].toUInt(nullptr, 16));
    }
    return images;
}

int WritesIn(const QStringList &log)
{
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const QString &line) {
        // Log lines carrying fn=16 or fn=6 are the ones counted as writes.
        return line.contains(QLatin1String(" fn=16 ")) || line.contains(QLatin1String(" fn=6 "));
    }));
}

void Grab(QWidget *widget, const QString &name)
{
    // Screenshots are saved only when PELINOR_SCREENSHOT_DIR is set; otherwise this does nothing.
    if (qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR"))
        widget->grab().save(QDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR")).filePath(name));
}

} // namespace

class TestTMainAudit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestEnvironment::MaskSystemPorts();
        // The window's start-up gives it its data folder; the audit trail
        // lives there.
        SetAppFolders(QCoreApplication::applicationDirPath());
    }
    // The preview is a global switch, so it is turned off after each test to keep it from leaking
    // into others.
    void init() { WritePreview::SetEnabled(true); }
    void cleanup() { WritePreview::SetEnabled(false); }

    // The preview lists what the write then changes in the sensor, no more
    // and no less; the write leaves one audit line that History shows.
    void previewListsWhatIsWritten()
    {
        SimProcess sim;
        QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
        const auto before = SensorImages(sim);
        TTestWindow t;
        t.ConnectSerial(0, SimCom, 9600, 1);
        QVERIFY(t.Connected());
        t.ClickPage("tabOutput");
        auto *upper = Child<TPBNumEdit>(t.w.get(), "pbneTemperHi1");
        QTest::mouseClick(upper, Qt::LeftButton);
        upper->selectAll();
        QTest::keyClicks(upper, QStringLiteral("100"));
        QTest::mouseClick(Child<QPushButton>(t.w.get(), "btnSave"), Qt::LeftButton);
        // Save Changes disconnects the sensor after writing; QTRY waits for that.
        QTRY_VERIFY(!t.w->Session.Connected());

        // The preview confirmation comes first, then one more box.
        QCOMPARE(t.messages.shown.size(), 2);
        const TMessageRequest preview = t.messages.shown[0];
        QCOMPARE(preview.type, TMsgDlgType::mtConfirmation);
        const auto after = SensorImages(sim);
        const QStringList written =
            AuditFieldsLines(ImageChanges({before.first, after.first, before.second, after.second}, false));
        QVERIFY(!written.isEmpty());
        // The preview must list, line by line, exactly what the write changed in the sensor.
        QCOMPARE(preview.details.split(QLatin1Char('\n')), written);
        QVERIFY2(preview.details.contains(QStringLiteral("\u2192 100 \u00b0C")), qPrintable(preview.details));
        if (qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR")) {
            QMessageBox *box = CreateMessageBox(preview, t.w.get());
            box->show();
            QTest::qWait(50);
            Grab(box, QStringLiteral("preview.png"));
            delete box;
        }

        // Reconnects to reach the Service page, whose History button shows the audit trail.
        t.ConnectSerial(0, SimCom, 9600, 1);
        t.ClickPage("tabService");
        auto *groups = t.w->findChild<TCalibGroups *>();
        QVERIFY(groups != nullptr);
        QList<TAuditRecord> shown;
        groups->ShowHistory = [&](const QString &serial, const QList<TAuditRecord> &records) {
            shown = records;
            TfHistory dialog(serial, records, t.w.get());
            dialog.show();
            QTest::qWait(50);
            Grab(&dialog, QStringLiteral("history.png"));
        };
        QTest::mouseClick(Child<QPushButton>(t.w.get(), "btnHistory"), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].command, AuditCommand::SaveChanges);
        QCOMPARE(AuditFieldsLines(shown[0].fields), written);
        QCOMPARE(shown[0].result.kind, TAuditResult::Kind::Written);
    }

    // Cancel at the preview: nothing reaches the sensor, which stays
    // connected with the edit kept; with the preview off no box is asked.
    void cancelWritesNothing()
    {
        SimProcess sim;
        QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
        TTestWindow t;
        t.ConnectSerial(0, SimCom, 9600, 1);
        t.ClickPage("tabOutput");
        auto *upper = Child<TPBNumEdit>(t.w.get(), "pbneTemperHi1");
        QTest::mouseClick(upper, Qt::LeftButton);
        upper->selectAll();
        QTest::keyClicks(upper, QStringLiteral("90"));
        // The log length before saving, so only lines added by this save are counted.
        const int logged = static_cast<int>(sim.logLines().size());
        t.messages.Answer(mrCancel);
        QTest::mouseClick(Child<QPushButton>(t.w.get(), "btnSave"), Qt::LeftButton);
        QVERIFY(t.Connected());
        QCOMPARE(t.messages.shown.size(), 1);
        QCOMPARE(WritesIn(sim.logLines().mid(logged)), 0);

        auto *option = Child<QAction>(t.w.get(), "mShowChanges");
        QVERIFY(option->isChecked());
        // Triggering the checked option turns the preview off, so the next save writes without
        // asking.
        option->trigger();
        QVERIFY(!WritePreview::Enabled());
        QTest::mouseClick(Child<QPushButton>(t.w.get(), "btnSave"), Qt::LeftButton);
        QTRY_VERIFY(!t.w->Session.Connected());
        QCOMPARE(t.messages.Texts().last(), QStringLiteral("New settings were successfully written into your sensor."));
        QVERIFY(WritesIn(sim.logLines().mid(logged)) > 0);
    }
};

PELINOR_TEST_GUI_MAIN(TestTMainAudit)
#include "test_uTMainAudit.moc"
