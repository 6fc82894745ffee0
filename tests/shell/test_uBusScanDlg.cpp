/*
 * GUI tests of the bus-scan dialog TfBusScan, run against a simulated sensor on COM port 21. The
 * first test opens the dialog from TfComSet's btnScanBus and handles it inside the WhenModalOpens
 * callback. It scans, reads the result table, clicks Use, and then checks that the settings dialog
 * took the sensor's rate and letter. The second test runs a full scan of every protocol and rate,
 * and a timer presses Cancel while it runs. TScriptedMessages records any message the code shows,
 * so each test ends by requiring that none appeared.
 */
#include "shell/uBusScanDlg.h"
#include "shell/uTComSet.h"

#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int SimCom = 21;

// Chooses an entry by its visible text. If the text is missing, the helper fails with that text as
// the message and returns at once.
void Choose(QDialog *dialog, const char *combo, const QString &text)
{
    auto *box = Child<QComboBox>(dialog, combo);
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

} // namespace

class TestBusScanDlg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::MaskSystemPorts(); }
    void aChosenRowFillsTheCommunicationSettings();
    void cancelStopsTheScanAtOnce();
};

void TestBusScanDlg::aChosenRowFillsTheCommunicationSettings()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0030", "--protocol", "poseidon", "--address", "B", "--com",
                        QString::number(SimCom), "--baud", "9600", "--strict-baud"}),
             qPrintable(sim.errorString()));
    TScriptedMessages messages;
    TfComSet settings;
    // The settings start at 19200, so after the scan the rate must have changed to the sensor's
    // 9600.
    settings.PresetInterface(icRS485);
    settings.PresetComPort(SimCom);
    settings.PresetBaudRate(19200);
    settings.show();
    QVERIFY(Child(&settings, "btnScanBus")->isVisible());
    QStringList rows;
    WhenModalOpens("TfBusScan", [&rows](QDialog *dialog) {
        Choose(dialog, "cbScanProtocol", QStringLiteral("Poseidon"));
        Choose(dialog, "cbScanBaud", QStringLiteral("9600"));
        // Use is disabled before any scan has produced a row.
        QCOMPARE(Child<QPushButton>(dialog, "btnScanUse")->isEnabled(), false);
        // The table is read right after this click and the label already reads Finished, so the
        // scan completes within the click.
        QTest::mouseClick(Child<QPushButton>(dialog, "btnScanStart"), Qt::LeftButton);
        auto *table = Child<QTreeWidget>(dialog, "tblScan");
        for (int i = 0; i < table->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells.append(table->topLevelItem(i)->text(column));
            rows.append(cells.join(QLatin1Char('|')));
        }
        QVERIFY(Text(dialog, "lScanLeft").startsWith(QLatin1String("Finished")));
        if (qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR"))
            dialog->grab().save(QDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR")).filePath("scan.png"));
        // After Use closes the dialog, the settings dialog is expected to hold the chosen row's
        // rate and letter.
        QTest::mouseClick(Child<QPushButton>(dialog, "btnScanUse"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(&settings, "btnScanBus"), Qt::LeftButton);
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().startsWith(QLatin1String("Q0030|")), qPrintable(rows.first()));
    // The cells are joined with '|', so the type must come first and the rate must be followed
    // directly by the letter.
    QVERIFY2(rows.first().contains(QLatin1String("|9600|B|")), qPrintable(rows.first()));
    // The dialog now holds the sensor's rate and letter.
    QCOMPARE(Child<QComboBox>(&settings, "cbBaudRate")->currentText(), QStringLiteral("9600"));
    QCOMPARE(Child<QLineEdit>(&settings, "eDevAddr")->text(), QStringLiteral("B"));
    QVERIFY(messages.shown.isEmpty());
}

void TestBusScanDlg::cancelStopsTheScanAtOnce()
{
    TScriptedMessages messages;
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0131", "--com", QString::number(SimCom), "--baud", "19200"}),
             qPrintable(sim.errorString()));
    TfBusScan dialog;
    dialog.SetLine(SimCom, 19200);
    Choose(&dialog, "cbScanProtocol", QStringLiteral("All"));
    Choose(&dialog, "cbScanBaud", QStringLiteral("All"));
    dialog.show();
    auto *start = Child<QPushButton>(&dialog, "btnScanStart");
    QElapsedTimer sinceCancel;
    // The timer fires while the scan runs inside the Start click. By then the button reads Cancel,
    // and clicking it again must end the scan.
    QTimer::singleShot(400, &dialog, [&] {
        QVERIFY(dialog.Scanning());
        QCOMPARE(start->text(), QStringLiteral("Cancel"));
        QVERIFY(Text(&dialog, "lScanLeft").endsWith(QLatin1String(" left")));
        sinceCancel.start();
        QTest::mouseClick(start, Qt::LeftButton);
    });
    QTest::mouseClick(start, Qt::LeftButton);
    // A valid timer proves the cancel happened during the scan and not after it.
    QVERIFY(sinceCancel.isValid());
    QVERIFY2(sinceCancel.elapsed() < 500, qPrintable(QString::number(sinceCancel.elapsed())));
    QVERIFY(!dialog.Scanning());
    QCOMPARE(start->text(), QStringLiteral("Start"));
    QVERIFY(Text(&dialog, "lScanLeft").startsWith(QLatin1String("Cancelled")));
    auto *progress = Child<QProgressBar>(&dialog, "pbScan");
    // A partly filled progress bar shows the scan stopped after it had started and before the end.
    QVERIFY(progress->value() > 0 && progress->value() < progress->maximum());
    QVERIFY(messages.shown.isEmpty());
}

PELINOR_TEST_GUI_MAIN(TestBusScanDlg)
#include "test_uBusScanDlg.moc"
