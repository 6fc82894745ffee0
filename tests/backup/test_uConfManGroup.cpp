/*
 * Drives the configuration-management group against a simulated sensor: it connects over the
 * service cable, lets the group make the first backup, adds a second backup through its button
 * with a typed note, then restores from it. Scripted message capture checks the dialogs each step
 * raises. The widgets are reached by object name, so renaming them in the group breaks this test.
 * Prepare runs before FirstBackup, and the restore comes last because it ends the session.
 */
#include "backup/uConfManGroup.h"
#include "shell/uAppFolders.h"
#include "shell/uConnection.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int SimCom = 14;

} // namespace

class TestConfManGroup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstBackupBackupAndRestore();
};

void TestConfManGroup::initTestCase()
{
    TestEnvironment::MaskSystemPorts();
    SetAppFolders(QCoreApplication::applicationDirPath());
}

void TestConfManGroup::firstBackupBackupAndRestore()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0003", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TSession session;
    TQuietConnectionUi ui;
    TScriptedMessages messages;
    TSensorConnection connection(session, ui);
    session.InterfaceType = InterfaceServiceCable;
    session.ComPort = SimCom;
    QCOMPARE(connection.Connect(), TConnectOutcome::Accepted);

    TConfManGroup group(session, connection);
    auto *dates = Child<QComboBox>(&group, "cbDateStamp");
    auto *restore = Child<QPushButton>(&group, "btnFileToFlash");
    auto *selectedNote = Child<QLabel>(&group, "lRestoreNotVal");
    // Before any backup the group is shown with an empty date list and the restore button
    // disabled.
    group.Prepare();
    QVERIFY(!group.isHidden());
    QCOMPARE(dates->count(), 0);
    QVERIFY(!restore->isEnabled());

    group.FirstBackup();
    QCOMPARE(messages.Texts(), QStringList{});
    QCOMPARE(dates->count(), 1);
    QCOMPARE(selectedNote->text(), QStringLiteral("First backup"));
    QVERIFY(restore->isEnabled());

    Child<QLineEdit>(&group, "eBackupNot")->setText(QStringLiteral("before calibration"));
    QTest::mouseClick(Child<QPushButton>(&group, "btnFlashToFile"), Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Configuration was successfully written into backup file.")});
    QCOMPARE(dates->count(), 2);
    // A successful backup clears the note field, so each typed note belongs to one backup only.
    QVERIFY(Child<QLineEdit>(&group, "eBackupNot")->text().isEmpty());
    QStringList notes;
    for (int i = 0; i < dates->count(); ++i) {
        group.cbDateStampSelect(i);
        notes.append(selectedNote->text());
    }
    // Sorting makes the check independent of the order in which the group lists its two backups.
    notes.sort();
    QCOMPARE(notes, (QStringList{"First backup", "before calibration"}));

    const QString shot = qEnvironmentVariable("PELINOR_SCREENSHOT");
    // A screenshot is taken only when the environment variable names a file; otherwise the group
    // is never shown on screen.
    if (!shot.isEmpty()) {
        group.resize(520, group.sizeHint().height());
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        QVERIFY(group.grab().save(shot));
    }

    messages.Clear();
    QTest::mouseClick(restore, Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("New settings were successfully written into your sensor.")});
    // A finished restore leaves the sensor disconnected.
    QVERIFY(!session.Connected());
}

PELINOR_TEST_GUI_MAIN(TestConfManGroup)
#include "test_uConfManGroup.moc"
