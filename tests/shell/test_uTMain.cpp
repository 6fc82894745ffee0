/*
 * Tests the main window TfTMain through its widgets, actions and Session fields: captions and
 * menus at start, command-line switches, connect and disconnect states, buttons that depend on the
 * current page, idle reading, and Service page entry with its backup question and jumper warning.
 * The helpers in the anonymous namespace drive the window the way its own sequence does.
 * ConnectSensor sets the Session flags and then runs pcConSensorChange and ShowConnectedState.
 * ClickPage clicks real tabs so that the page-change handling runs. Hooks such as
 * CommSettingsDialog, PageHooks and UpgradeDialog replace dialogs and sensor reads, and
 * TScriptedMessages records message boxes and answers them.
 */
#include "shell/uAppFolders.h"
#include "shell/uAppSettings.h"
#include "shell/uErrors.h"
#include "shell/uPBNumEdit.h"
#include "shell/uTAbout.h"
#include "shell/uTMain.h"
#include "shell/uTag.h"
#include "support/ScriptedMessages.h"
#include "support/TestActions.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Question the window asks when the Service page is entered; tests compare it with the recorded
// box texts.
const QString BackupQuestion =
    QStringLiteral("It is strongly recommended to do configuration backup before calibration!\n\n"
                   "For more details see 'Manual for Calibration and Adjustment'.\n\n"
                   "Do you wish to backup configuration now?");
// Follows the backup question only in serviceEntry rows where the jumper check applies,
// MspConnected is set and the status register reads 0x0000; a read of 0x0001 or a failed read
// gives no warning.
const QString JumperWarning = QStringLiteral(
    "If you want to calibrate the sensor, please close the jumper before placing this one into the calibration box.");

// A menu's presence in the menu bar is read from its menuAction, so this returns that action, or
// nullptr when no such menu exists.
QAction *MenuOf(QObject *root, const char *name)
{
    QMenu *menu = Child<QMenu>(root, name);
    return menu != nullptr ? menu->menuAction() : nullptr;
}

// Connects through the window's own sequence and marks the sensor as found
// on the given road.
void ConnectSensor(TfTMain &w, quint8 interfaceType, bool setupAllowed = true)
{
    w.CommSettingAccepted = true;
    w.Session.InterfaceType = interfaceType;
    // Ethernet sets NetConnected and every other interface sets MspConnected, so exactly one of
    // the two flags is true.
    w.Session.NetConnected = interfaceType == InterfaceEthernet;
    w.Session.MspConnected = interfaceType != InterfaceEthernet;
    w.Session.SetupAllowed = setupAllowed;
    // Pages are shown and Information is made current before the page-change handler runs; that
    // handler installs idle reading, as idleReadingFollowsInformationPage expects right after
    // connecting.
    Child<QTabWidget>(&w, "pcConSensor")->show();
    w.ActivatePage(Child(&w, "tabInfo"));
    w.pcConSensorChange();
    w.ShowConnectedState();
}

// A page change as the user makes it: a click on the page's tab.
void ClickPage(TfTMain &w, const char *page)
{
    auto *pages = Child<QTabWidget>(&w, "pcConSensor");
    const int index = pages->indexOf(Child(&w, page));
    // Clicking the tab's centre lets the tab bar change the page as a user would. Clicking the tab
    // that is already current changes nothing, which backupQuestionEachTimeServiceIsEntered relies
    // on.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
}

// A group of the Service page as its preparation shows it.
QGroupBox *AddGroup(QWidget *page, const char *name)
{
    // The group is shown explicitly because the window goes by group visibility; for example,
    // hiding gbCO2Range disables Calibrate.
    auto *group = new QGroupBox(page);
    group->setObjectName(QLatin1String(name));
    group->show();
    return group;
}

// True only when both the button and the menu item are enabled; a mismatch is logged but still
// counts as not enabled.
bool SaveEnabled(TfTMain &w)
{
    const bool button = Child<QPushButton>(&w, "btnSave")->isEnabled();
    const bool menu = Child<QAction>(&w, "mSave")->isEnabled();
    if (button != menu)
        qWarning("btnSave and mSave disagree");
    return button && menu;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestTMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void controlsAndCaptions();
    void menus_data();
    void menus();
    void switches_data();
    void switches();
    void firstActivationLeavesWindowDisconnected();
    void factoryDefaultsByPage_data();
    void factoryDefaultsByPage();
    void disconnectRestoresDisconnectedState();
    void idleReadingFollowsInformationPage();
    void connectClickDuringReadingIsDeferred();
    void serviceEntry_data();
    void serviceEntry();
    void backupQuestionEachTimeServiceIsEntered();
    void calibrateAndConfigurationMenusFollowServiceGroups();
    void calibrateMenuFocusesTheFirstCalibrationControl();
    void updateFirmwareShortcutWorksWhileItemHidden();
    void showExWrnIsReadAndWritten();
    void acceptedCommSettingsAreStoredAtOnce();
    void captionAndAboutFromIniLabels();

private:
    // The same directory serves as the app folder for every test, so settings written by one test
    // can still be there for the next.
    QTemporaryDir dir_;
    // Scripted message boxes, rebuilt for each test: it records each request and returns queued
    // answers.
    std::unique_ptr<TScriptedMessages> messages_;
};

void TestTMain::init()
{
    // The old instance is destroyed first, so two scripted instances never exist at the same time.
    messages_.reset();
    messages_ = std::make_unique<TScriptedMessages>();
    // Also restores the folder after captionAndAboutFromIniLabels points it elsewhere.
    SetAppFolders(dir_.path());
}

void TestTMain::controlsAndCaptions()
{
    // The window is never shown here, so only captions and initial states are checked; menu icons
    // come with show.
    TfTMain w({QStringLiteral("pelinor")});
    // The caption is the application name followed by " - v. " and the version.
    QCOMPARE(w.windowTitle(), QStringLiteral("Sensors Setup Utility - v. 0.1.0.0"));
    auto *pages = Child<QTabWidget>(&w, "pcConSensor");
    QVERIFY(pages != nullptr);
    const QList<std::pair<QString, QString>> expected = {
        {"tabInfo", "Information"},
        {"tabOutput", "Output"},
        {"tabConfig", "Configuration"},
        {"tabChannels", "Channels"},
        {"tabBinaryInputs", "Binary Inputs"},
        {"tabSetup1", "Setup I"},
        {"tabSetup2", "Setup II"},
        {"tabSetup3", "Setup III"},
        {"tabRelay", "Relay"},
        {"tabInput", "Input"},
        {"tabCO2Ind", "CO2 Indication"},
        {"tabService", "Service"},
    };
    QCOMPARE(pages->count(), expected.size());
    for (int i = 0; i < pages->count(); ++i) {
        QCOMPARE(pages->widget(i)->objectName(), expected[i].first);
        QCOMPARE(pages->tabText(i), expected[i].second);
    }
    // The page control stays hidden until a sensor is connected.
    QVERIFY(pages->isHidden());
    auto *connect = Child<QPushButton>(&w, "btnConnect");
    QCOMPARE(connect->text(), QStringLiteral("Connect"));
    QVERIFY(!connect->isEnabled());
    auto *factDefs = Child<QPushButton>(&w, "btnFactDefs");
    QCOMPARE(factDefs->text(), QStringLiteral("Factory Defaults"));
    QCOMPARE(factDefs->toolTip(),
             QStringLiteral("Store the factory default settings to the sensor and disconnect it."));
    QVERIFY(factDefs->isHidden());
    auto *save = Child<QPushButton>(&w, "btnSave");
    QCOMPARE(save->text(), QStringLiteral("Save Changes"));
    QCOMPARE(save->toolTip(), QStringLiteral("Store the user defined settings to the sensor and disconnect it."));
    QVERIFY(!save->isEnabled());
    // A zero maximum size means the button never takes room in the layout.
    QCOMPARE(Child(&w, "btnForFocus")->maximumSize(), QSize(0, 0));
    auto *status = Child<QStatusBar>(&w, "sbBottomBar");
    // Only direct QLabel children of the status bar count; there must be exactly one, centred, and
    // it carries StatusText.
    const QList<QLabel *> panels = status->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 1);
    QVERIFY(panels[0]->alignment() & Qt::AlignHCenter);
    w.SetStatusText(QStringLiteral("Sensor connecting in progress, please wait..."));
    QCOMPARE(panels[0]->text(), w.StatusText());
    QCOMPARE(w.StatusText(), QStringLiteral("Sensor connecting in progress, please wait..."));
}

// Each row gives an action's object name, caption, shortcut text, owning menu object, and whether
// it is visible and enabled in a shown window started with no switches. An empty shortcut means
// none.
void TestTMain::menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("mCommSet") << "mCommSet"
                              << "Communication Settings ..."
                              << "Ctrl+S"
                              << "mProgram" << true << true;
    QTest::newRow("mExit") << "mExit"
                           << "Exit"
                           << "Alt+X"
                           << "mProgram" << true << true;
    QTest::newRow("mConnect") << "mConnect"
                              << "Connect"
                              << "Ctrl+O"
                              << "mSensor" << true << false;
    QTest::newRow("mSave") << "mSave"
                           << "Save Changes"
                           << "Ctrl+W"
                           << "mSensor" << true << false;
    QTest::newRow("mCalibrate") << "mCalibrate"
                                << "Calibrate ..."
                                << ""
                                << "mService" << true << false;
    QTest::newRow("mRestoreConf") << "mRestoreConf"
                                  << "Configuration Management ..."
                                  << ""
                                  << "mService" << true << false;
    // Update Firmware is hidden even though its Ctrl+U shortcut stays defined; see
    // updateFirmwareShortcutWorksWhileItemHidden.
    QTest::newRow("mUpdateFW") << "mUpdateFW"
                               << "Update Firmware ..."
                               << "Ctrl+U"
                               << "mService" << false << false;
    QTest::newRow("mHelp2") << "mHelp2"
                            << "Help"
                            << ""
                            << "mHelp1" << false << true;
    QTest::newRow("mAbout") << "mAbout"
                            << "About ..."
                            << "F1"
                            << "mHelp1" << true << true;
}

void TestTMain::menus()
{
    QFETCH(QString, name);
    // A shown window is needed because the icon check below holds only after show.
    const auto w = ShownWindow();
    auto *action = w->findChild<QAction *>(name);
    QVERIFY(action != nullptr);
    QTEST(action->text(), "caption");
    QTEST(action->shortcut().toString(), "shortcut");
    QFETCH(bool, visible);
    QCOMPARE(action->isVisible(), visible);
    // A hidden action always reports itself disabled.
    if (visible)
        QTEST(action->isEnabled(), "enabled");
    QFETCH(QString, menu);
    // Child looks up by const char*, so the menu name is converted to Latin-1 first.
    QVERIFY(Child<QMenu>(w.get(), menu.toLatin1().constData())->actions().contains(action));
    QVERIFY2(!action->icon().isNull(), "menu images are attached when the window is shown");
}

void TestTMain::switches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("serviceMenu");
    QTest::addColumn<bool>("firmwareCheck");
    QTest::addColumn<bool>("co2");
    QTest::addColumn<bool>("production");
    // Switches are matched with exact case: "/service" and "/prod" work only in lower case, "/CO2"
    // only in upper case, and "/allfirm" in lower case turns the firmware check off. An unknown
    // word such as "x" is ignored.
    QTest::newRow("none") << QStringList{} << false << true << false << false;
    QTest::newRow("/service /prod") << QStringList{"/service", "/prod"} << true << true << false << true;
    QTest::newRow("capitals have no effect")
        << QStringList{"/SERVICE", "/PROD", "/co2", "/ALLFIRM"} << false << true << false << false;
    QTest::newRow("/allfirm /CO2") << QStringList{"/CO2", "x", "/allfirm"} << false << false << true << false;
}

void TestTMain::switches()
{
    QFETCH(QStringList, arguments);
    // Switches follow the first argument, as on a real command line.
    TfTMain w(QStringList{QStringLiteral("pelinor")} + arguments);
    QFETCH(bool, serviceMenu);
    QCOMPARE(MenuOf(&w, "mService")->isVisible(), serviceMenu);
    // UpdateFWEnabled follows the service switch while the menu item itself stays hidden in every
    // row.
    QCOMPARE(w.UpdateFWEnabled(), serviceMenu);
    QVERIFY(!Child<QAction>(&w, "mUpdateFW")->isVisible());
    QTEST(w.Session.FirmwareCheck, "firmwareCheck");
    QTEST(w.Session.CO2Option, "co2");
    QTEST(w.Session.ProductionMode, "production");
}

void TestTMain::firstActivationLeavesWindowDisconnected()
{
    TfTMain w({QStringLiteral("pelinor")});
    int dialogs = 0;
    // Counts how often the settings dialog opens and cancels it each time, so no connection is
    // tried.
    w.CommSettingsDialog = [&dialogs](TCommSettings &, bool) {
        ++dialogs;
        return TCommSettingsOutcome::Cancelled;
    };
    // Tag is 0 until the window is first activated; activation sets it to 1 so the dialog opens
    // only once.
    QCOMPARE(w.Tag, 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // QTRY lets pending events run until the activation work has happened.
    QTRY_COMPARE(w.Tag, 1);
    QTRY_COMPARE(dialogs, 1);
    QVERIFY(!Child<QPushButton>(&w, "btnConnect")->isEnabled());
    QVERIFY(!Child<QAction>(&w, "mConnect")->isEnabled());
    QVERIFY(!MenuOf(&w, "mSensor")->isVisible());
    QVERIFY(!Child(&w, "pcConSensor")->isVisible());
    QCOMPARE(w.StatusText(), QStringLiteral("Press 'Connect' button to connect sensor"));
    // Cancelling the settings leaves no message box behind.
    QVERIFY(messages_->shown.isEmpty());
}

void TestTMain::factoryDefaultsByPage_data()
{
    QTest::addColumn<quint8>("interfaceType");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("shown");
    // Factory Defaults appears only on Ethernet and only on the pages marked true; RS485 rows
    // expect it hidden on every page. Information is left out here and checked at the end of each
    // row.
    const std::pair<const char *, bool> pages[] = {
        {"tabOutput", false}, {"tabConfig", true},  {"tabChannels", true}, {"tabBinaryInputs", false},
        {"tabSetup1", true},  {"tabSetup2", true},  {"tabSetup3", true},   {"tabRelay", true},
        {"tabInput", true},   {"tabCO2Ind", false}, {"tabService", false},
    };
    // Two rows per page, one per interface, give 22 rows.
    for (const auto &[page, shown] : pages) {
        QTest::addRow("Ethernet %s", page) << InterfaceEthernet << QString::fromLatin1(page) << shown;
        QTest::addRow("RS485 %s", page) << InterfaceRS485 << QString::fromLatin1(page) << false;
    }
}

void TestTMain::factoryDefaultsByPage()
{
    QFETCH(quint8, interfaceType);
    QFETCH(QString, page);
    const auto w = ShownWindow();
    ConnectSensor(*w, interfaceType);
    ClickPage(*w, page.toLatin1().constData());
    QCOMPARE(Child<QTabWidget>(w.get(), "pcConSensor")->currentWidget()->objectName(), page);
    QTEST(Child(w.get(), "btnFactDefs")->isVisible(), "shown");
    // Returning to Information hides the button again, whatever the previous page was.
    ClickPage(*w, "tabInfo");
    QVERIFY(!Child(w.get(), "btnFactDefs")->isVisible());
}

void TestTMain::disconnectRestoresDisconnectedState()
{
    // Started with /service so that UpdateFWEnabled can be checked on both sides of the
    // disconnect.
    const auto w = ShownWindow({QStringLiteral("/service")});
    ConnectSensor(*w, InterfaceEthernet);
    auto *connect = Child<QPushButton>(w.get(), "btnConnect");
    QCOMPARE(connect->text(), QStringLiteral("Disconnect"));
    QCOMPARE(connect->toolTip(), QStringLiteral("Disconnect the sensor."));
    QCOMPARE(Child<QAction>(w.get(), "mConnect")->text(), QStringLiteral("Disconnect"));
    QCOMPARE(w->StatusText(), QStringLiteral("Sensor is connected"));
    QVERIFY(Child(w.get(), "pcConSensor")->isVisible());
    QVERIFY(w->UpdateFWEnabled());

    w->Disconnect();
    QVERIFY(!w->Session.NetConnected && !w->Session.SetupAllowed);
    QVERIFY(!Child(w.get(), "pcConSensor")->isVisible());
    QCOMPARE(connect->text(), QStringLiteral("Connect"));
    QCOMPARE(connect->toolTip(), QStringLiteral("Connect the sensor according to communication settings."));
    QVERIFY(connect->isEnabled());
    // After a disconnect the Sensor menu stays visible, unlike after a cancelled first activation.
    QVERIFY(MenuOf(w.get(), "mSensor")->isVisible());
    QVERIFY(!SaveEnabled(*w));
    QVERIFY(!Child(w.get(), "btnFactDefs")->isVisible());
    QVERIFY(!Child<QAction>(w.get(), "mCalibrate")->isEnabled());
    QVERIFY(!Child<QAction>(w.get(), "mRestoreConf")->isEnabled());
    // Update Firmware follows the switch, not the connection, so it stays enabled.
    QVERIFY(w->UpdateFWEnabled());
    QCOMPARE(w->StatusText(), QStringLiteral("Press 'Connect' button to connect sensor"));
    QVERIFY(!w->IdleReadingInstalled());
}

void TestTMain::idleReadingFollowsInformationPage()
{
    const auto w = ShownWindow();
    ConnectSensor(*w, InterfaceRS485);
    QVERIFY(w->IdleReadingInstalled());
    ClickPage(*w, "tabConfig");
    QVERIFY(!w->IdleReadingInstalled());
    // A tag of 1 left on Information is cleared to 0 when the page is entered again, and idle
    // reading is reinstalled.
    SetControlTag(Child(w.get(), "tabInfo"), 1);
    ClickPage(*w, "tabInfo");
    QVERIFY(w->IdleReadingInstalled());
    QCOMPARE(ControlTag(Child(w.get(), "tabInfo")), 0);
    // A short wait lets idle passes run; reading stays installed while Information is current.
    QTest::qWait(5);
    QVERIFY(w->IdleReadingInstalled());
    ClickPage(*w, "tabOutput");
    QVERIFY(!w->IdleReadingInstalled());
}

void TestTMain::connectClickDuringReadingIsDeferred()
{
    const auto w = ShownWindow();
    // Any interface other than Ethernet sets MspConnected, so RS232 goes through the same idle
    // reading as RS485.
    ConnectSensor(*w, InterfaceRS232);
    QVERIFY(w->IdleReadingInstalled());
    auto *connect = Child<QPushButton>(w.get(), "btnConnect");
    QTest::mouseClick(connect, Qt::LeftButton);
    // The click only leaves a note for the reading pass.
    QCOMPARE(ControlTag(connect), 1);
    QVERIFY(w->IsConnectedState());
    QTRY_VERIFY(!w->IsConnectedState());
    QCOMPARE(ControlTag(connect), 0);
    QVERIFY(!w->Session.MspConnected);
    QVERIFY(!w->IdleReadingInstalled());
}

void TestTMain::serviceEntry_data()
{
    // Columns: the answer given to the backup question, the MspConnected value at entry, whether
    // the jumper check applies, the register value (-1 throws EInOutError), the box texts
    // expected, and whether a backup is made.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("mspConnected");
    QTest::addColumn<bool>("jumperDevice");
    QTest::addColumn<int>("statusRegister"); // -1: the read fails
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("backedUp");
    // Yes with an open jumper (0x0000) gives a backup and the warning; No gives no backup; the
    // warning also needs a register read that succeeds, the jumper check applying, and
    // MspConnected set.
    QTest::newRow("yes, jumper open") << int(mrYes) << true << true << 0x0000
                                      << QStringList{BackupQuestion, JumperWarning} << true;
    QTest::newRow("no, jumper closed") << int(mrNo) << true << true << 0x0001 << QStringList{BackupQuestion} << false;
    QTest::newRow("failed read skips the warning")
        << int(mrYes) << true << true << -1 << QStringList{BackupQuestion} << true;
    QTest::newRow("device without jumper")
        << int(mrNo) << true << false << 0x0000 << QStringList{BackupQuestion} << false;
    QTest::newRow("not a serial protocol")
        << int(mrNo) << false << true << 0x0000 << QStringList{BackupQuestion} << false;
}

void TestTMain::serviceEntry()
{
    QFETCH(int, answer);
    QFETCH(bool, mspConnected);
    QFETCH(bool, jumperDevice);
    QFETCH(int, statusRegister);
    const auto w = ShownWindow({QStringLiteral("/service")});
    auto *service = Child(w.get(), "tabService");
    // At least one calibration group must be on the Service page, or no question is asked.
    AddGroup(service, "gbTempCalib");
    // The window's own group, shown as for a sensor with backups.
    auto *confMan = Child(w.get(), "gbConfMan");
    auto *note = Child<QLineEdit>(confMan, "eBackupNot");
    int backups = 0;
    w->PageHooks.MakeAutomaticBackup = [&backups] { ++backups; };
    w->PageHooks.JumperCheckApplies = [jumperDevice] { return jumperDevice; };
    w->PageHooks.ReadStatusRegister = [statusRegister]() -> quint16 {
        if (statusRegister < 0)
            throw EInOutError(QStringLiteral("no answer"));
        return static_cast<quint16>(statusRegister);
    };
    ConnectSensor(*w, InterfaceRS485);
    // gbConfMan must also be visible for the question to be asked.
    confMan->setVisible(true);
    // Overrides the value ConnectSensor set, so the Service entry sees this row's protocol.
    w->Session.MspConnected = mspConnected;
    // Queues the answer for the next box, which is the backup question.
    messages_->Answer(answer);
    ClickPage(*w, "tabService");
    QTEST(messages_->Texts(), "boxes");
    // The first box is always the question: Yes/No, Yes by default, warning type.
    QCOMPARE(messages_->shown[0].buttons, TMsgDlgButtons(mbYes | mbNo));
    QCOMPARE(messages_->shown[0].defaultResult, int(mrYes));
    QCOMPARE(messages_->shown[0].type, TMsgDlgType::mtWarning);
    QFETCH(bool, backedUp);
    QCOMPARE(backups, backedUp ? 1 : 0);
    // The note field gets text only when a backup is made.
    QCOMPARE(note->text(), backedUp ? QStringLiteral("Automatic backup") : QString());
    // Whatever happened, the page change is complete.
    QCOMPARE(Child<QTabWidget>(w.get(), "pcConSensor")->currentWidget(), service);
    // PreviousPage records the page left, here Information, where ConnectSensor put the window.
    QCOMPARE(w->PreviousPage, Child(w.get(), "tabInfo"));
    QVERIFY(!w->IdleReadingInstalled());
}

void TestTMain::backupQuestionEachTimeServiceIsEntered()
{
    const auto w = ShownWindow();
    auto *service = Child(w.get(), "tabService");
    // Only the questions count here; the backups are tested with the group.
    w->PageHooks.MakeAutomaticBackup = [] {};
    ConnectSensor(*w, InterfaceRS485);
    ClickPage(*w, "tabService");
    QVERIFY2(messages_->shown.isEmpty(), "no calibration groups: no question");

    AddGroup(service, "gbRHCalib");
    ClickPage(*w, "tabConfig");
    ClickPage(*w, "tabService");
    QVERIFY2(messages_->shown.isEmpty(), "calibration without configuration management: no question");

    Child(w.get(), "gbConfMan")->setVisible(true);
    ClickPage(*w, "tabConfig");
    ClickPage(*w, "tabService");
    ClickPage(*w, "tabService");
    ClickPage(*w, "tabOutput");
    ClickPage(*w, "tabService");
    // Config→Service asks once, a second click on the already current Service tab does not, and
    // Output→Service asks again, giving two questions.
    QCOMPARE(messages_->Texts(), QStringList({BackupQuestion, BackupQuestion}));
}

void TestTMain::calibrateAndConfigurationMenusFollowServiceGroups()
{
    const auto w = ShownWindow({QStringLiteral("/service")});
    auto *service = Child(w.get(), "tabService");
    // A visible gbCO2Range counts as a calibration group, which enables Calibrate while gbConfMan
    // is still hidden.
    auto *range = AddGroup(service, "gbCO2Range");
    ConnectSensor(*w, InterfaceRS485);
    QVERIFY(Child<QAction>(w.get(), "mCalibrate")->isEnabled());
    QVERIFY(!Child<QAction>(w.get(), "mRestoreConf")->isEnabled());
    range->hide();
    Child(w.get(), "gbConfMan")->setVisible(true);
    // Called directly so the menu states are worked out again after the group changes.
    w->pcConSensorChange();
    QVERIFY(!Child<QAction>(w.get(), "mCalibrate")->isEnabled());
    QVERIFY(Child<QAction>(w.get(), "mRestoreConf")->isEnabled());
    auto *pages = Child<QTabWidget>(w.get(), "pcConSensor");
    // The menu item opens the Service page with its list of backups.
    pages->setCurrentWidget(Child(w.get(), "tabInfo"));
    w->pcConSensorChange();
    TRIGGER_ACTION(w.get(), "mRestoreConf");
    QCOMPARE(pages->currentWidget(), service);
    QVERIFY(!w->IdleReadingInstalled());
    // QTRY because the window moves the focus to the backup list after the page change.
    QTRY_COMPARE(QApplication::focusWidget(), Child(w.get(), "cbDateStamp"));
    // With the Service tab hidden, Configuration Management is disabled even though gbConfMan is
    // visible.
    pages->setTabVisible(pages->indexOf(service), false);
    w->pcConSensorChange();
    QVERIFY(!Child<QAction>(w.get(), "mRestoreConf")->isEnabled());
}

// Calibrate ... opens the Service page on its first calibration control
// shown: here the humidity group's first Sample button, as the temperature
// group is hidden.
void TestTMain::calibrateMenuFocusesTheFirstCalibrationControl()
{
    const auto w = ShownWindow({QStringLiteral("/service")});
    auto *service = Child(w.get(), "tabService");
    w->PageHooks.MakeAutomaticBackup = [] {};
    auto *sampleRH = Child(service, "bSampleRH1");
    // Shows every widget from the RH Sample button up to the page, so that it is visible relative
    // to the page even though the page is not current.
    for (QWidget *up = sampleRH; up != service; up = up->parentWidget())
        up->show();
    QVERIFY(!Child(service, "bSampleTemp1")->isVisibleTo(service));
    ConnectSensor(*w, InterfaceRS485);
    auto *pages = Child<QTabWidget>(w.get(), "pcConSensor");
    QVERIFY(Child<QAction>(w.get(), "mCalibrate")->isEnabled());
    TRIGGER_ACTION(w.get(), "mCalibrate");
    QCOMPARE(pages->currentWidget(), service);
    QTRY_COMPARE(QApplication::focusWidget(), sampleRH);
}

void TestTMain::updateFirmwareShortcutWorksWhileItemHidden()
{
    const auto w = ShownWindow({QStringLiteral("/service")});
    ConnectSensor(*w, InterfaceEthernet);
    QStringList opened;
    // The hook checks that the sensor is disconnected by the time the dialog opens and records the
    // address it gets.
    w->UpgradeDialog = [&opened, &w](const QString &address) {
        // Update Firmware disconnects the sensor before the upgrade.
        QVERIFY(!w->IsConnectedState());
        opened << address;
    };
    auto *update = Child<QAction>(w.get(), "mUpdateFW");
    QVERIFY(!update->isVisible());
    QVERIFY(w->UpdateFWEnabled());
    // Ctrl+U reaches the hidden action because UpdateFWEnabled is true with /service.
    QTest::keyClick(w.get(), Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!w->IsConnectedState());
    QVERIFY(!w->Session.NetConnected);
    QCOMPARE(opened, QStringList{w->Session.IPAddress});

    const auto plain = ShownWindow();
    ConnectSensor(*plain, InterfaceEthernet);
    plain->UpgradeDialog = [&opened](const QString &address) { opened << address; };
    // Without /service the shortcut does nothing: the sensor stays connected and no second address
    // is recorded.
    QVERIFY(!plain->UpdateFWEnabled());
    QTest::keyClick(plain.get(), Qt::Key_U, Qt::ControlModifier);
    QVERIFY(plain->IsConnectedState());
    QCOMPARE(opened.size(), 1);
}

void TestTMain::showExWrnIsReadAndWritten()
{
    // A stored "0" reads as false at construction.
    AppSettings::Open()->setValue(QStringLiteral("OPTIONS/ShowExWrn"), QStringLiteral("0"));
    {
        TfTMain w({QStringLiteral("pelinor")});
        QVERIFY(!w.Session.ShowExWrn);
        // The inner scope destroys the window, which writes the flag back as "1".
        w.Session.ShowExWrn = true;
    }
    QCOMPARE(AppSettings::Open()->value(QStringLiteral("OPTIONS/ShowExWrn")).toString(), QStringLiteral("1"));
}

void TestTMain::acceptedCommSettingsAreStoredAtOnce()
{
    const auto w = ShownWindow();
    int opened = 0;
    w->CommSettingsDialog = [&opened](TCommSettings &s, bool) {
        // Only the first opening accepts; a later opening returns Cancelled so the window stops
        // retrying.
        if (++opened > 1)
            return TCommSettingsOutcome::Cancelled; // reopened after the failed connect
        s.InterfaceType = InterfaceRS485;
        s.ComPort = 250;
        s.BaudRate = 19200;
        s.DeviceAddress = 7;
        return TCommSettingsOutcome::Accepted;
    };
    TRIGGER_ACTION(w.get(), "mCommSet");
    // The settings are read while the window still exists, so they must be written when the dialog
    // is accepted.
    QTRY_VERIFY(opened >= 1);
    // Nothing answers on that port, yet the choice is kept while the window
    // still runs.
    const auto settings = AppSettings::Open();
    QCOMPARE(settings->value(QStringLiteral("DEVICE/Type")).toString(), QStringLiteral("2"));
    QCOMPARE(settings->value(QStringLiteral("DEVICE/Port")).toString(), QStringLiteral("250"));
    QCOMPARE(settings->value(QStringLiteral("DEVICE/Baudrate")).toString(), QStringLiteral("19200"));
    QCOMPARE(settings->value(QStringLiteral("DEVICE/Address")).toString(), QStringLiteral("7"));
}

void TestTMain::captionAndAboutFromIniLabels()
{
    QTemporaryDir program;
    // Pelinor.ini is written to a separate program folder with CRLF lines; its [label] keys set
    // the company and the long application name.
    QFile ini(program.filePath(QStringLiteral("Pelinor.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[label]\r\ncompany=Meteo\r\nappnamelong=Meteo Sensor Setup\r\n");
    ini.close();
    // Points the app folder at the ini's folder; init restores the shared folder for the next
    // test.
    SetAppFolders(program.path());
    const auto w = ShownWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Meteo Sensor Setup - v. 0.1.0.0"));
    QStringList shown;
    // Runs once About opens modally, collects its texts, then clicks OK so TRIGGER_ACTION can
    // return.
    TestActions::WhenModal<TfTAbout>([&shown](TfTAbout *about) {
        shown = about->AppNameLines();
        shown << about->CompanyText() << about->VersionText() << about->windowTitle();
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    TRIGGER_ACTION(w.get(), "mAbout");
    QCOMPARE(shown, QStringList({"Meteo Sensor Setup", "Meteo", "Version 0.1.0.0", "About Application ..."}));
}

PELINOR_TEST_GUI_MAIN(TestTMain)
#include "test_uTMain.moc"
