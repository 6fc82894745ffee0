/*
 * Drives the main window's Ethernet settings pages against a simulated Ethernet sensor reached at
 * a loopback address. Each test uses its own address. TWindow builds the window, stubs the
 * settings dialog and the address pinger, connects and types into named controls. Save goes
 * through WriteToSensor. Operations reduces the simulator's log to record writes and reboots, so a
 * test can prove that a refused save wrote nothing or that a save wrote one record and restarted
 * the module. Tests that act over the module's commands check the simulator's log lines and the
 * recorded messages.
 */
#include "shell/uTMain.h"

#include "ethernet/uXPortBase.h"
#include "support/MockClock.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// The Ethernet settings pages of the main window against the virtual
// Ethernet sensor: what they show, and what Save Changes writes.
namespace {

// Finds a descendant by object name; returns null when none matches or it is not of type T.
template <typename T = QWidget>
T *Child(QObject *root, const QString &name)
{
    return root->findChild<T *>(name);
}

// Nobody else answers at a new address.
class TSilentPinger final : public IPinger {
public:
    // Every host the window pinged, in order.
    QStringList asked;
    // The result every ping returns; false means no other device answers at the address.
    bool answer = false;
    // The second argument is ignored.
    bool Ping(const QString &host, int) override
    {
        asked << host;
        return answer;
    }
};

// Test window holding the recorded messages and the stub pinger. The members are declared before
// w, so w is destroyed first while both are still alive.
struct TWindow {
    TScriptedMessages messages;
    TSilentPinger pinger;
    std::unique_ptr<TfTMain> w = std::make_unique<TfTMain>(QStringList{QStringLiteral("pelinor")});

    TWindow()
    {
        // Any request to show the connection settings is answered as cancelled.
        w->CommSettingsDialog = [](TCommSettings &, bool) { return TCommSettingsOutcome::Cancelled; };
        w->Session.Pinger = &pinger;
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("the window was not exposed");
    }

    // Presets the session to Ethernet at the given host, marks the settings as accepted, and
    // connects through RunCommand.
    void Connect(const QString &host)
    {
        w->CommSettingAccepted = true;
        w->Session.InterfaceType = InterfaceEthernet;
        w->Session.IPAddress = host;
        w->RunCommand([this] { w->Connect(); });
    }
    // True only when the tab page with that object name is a visible tab of pcConSensor.
    bool TabShown(const char *name) const
    {
        auto *tabs = Child<QTabWidget>(w.get(), "pcConSensor");
        return tabs->isTabVisible(tabs->indexOf(Child(w.get(), QLatin1String(name))));
    }
    // Looks for the control only inside the named frame, because frames repeat control names such
    // as eName and gbSettings. Null when either is absent.
    QWidget *FrameControl(const char *frame, const char *control) const
    {
        QWidget *form = Child(w.get(), QLatin1String(frame));
        return form != nullptr ? Child(form, QLatin1String(control)) : nullptr;
    }
    // Types into a line edit inside a frame as a user would: focus, select all, then keystrokes
    // that replace the text. The edit must exist or the test fails. tabSetup1 is made current
    // whatever frame is named.
    void Type(const char *frame, const char *control, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(FrameControl(frame, control));
        QVERIFY(edit != nullptr);
        w->findChild<QTabWidget *>("pcConSensor")->setCurrentWidget(Child(w.get(), "tabSetup1"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void Save()
    {
        // Waits until an edit has enabled Save, then writes through RunCommand.
        QTRY_VERIFY(Child<QPushButton>(w.get(), "btnSave")->isEnabled());
        w->RunCommand([this] { w->WriteToSensor(); });
    }
};

// Keeps only "write-record…" entries and "reboot" from the simulator's operation log. For example,
// a name change leaves ["write-record-4", "reboot"].
QStringList Operations(const SimProcess &sim)
{
    QStringList operations = sim.logOperations();
    operations.removeIf([](const QString &operation) {
        return !operation.startsWith(QLatin1String("write-record")) && operation != QLatin1String("reboot");
    });
    return operations;
}

} // namespace

class TestTMainEthPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePagesShowWhatTheRecordHas();
    void aNewNameIsWrittenToItsRecordAndTheModuleRestarts();
    void aRefusedTextWritesNothing();
    void aTakenAddressWritesNothing();
    void testMessagesReportTheDevicesStatus_data();
    void testMessagesReportTheDevicesStatus();
    void factoryDefaultsOverTheCommandSet();
    void inputNamesOfATransmitterGoToTheRecord();
    void foundProbesGoToTheirChannels();
    void aFailedProbeSearchChangesNothing();
    void channelsSwapByButtonAndByDrag();
    void olderFirmwareActsThroughTheTelnetMenu();
};

// Connects to a Q0110-4-5-8.00 profile and checks that tabs, channel frames, binary-input frames
// and field texts follow what the sensor's records hold.
void TestTMainEthPages::thePagesShowWhatTheRecordHas()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.191");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    TWindow t;
    t.Connect(host);
    QVERIFY2(t.w->Session.NetConnected, qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    for (const char *tab : {"tabChannels", "tabSetup1", "tabSetup2", "tabSetup3", "tabBinaryInputs"})
        QVERIFY2(t.TabShown(tab), tab);
    // Four channels: the humidity probe of channel 2 shows humidity.
    QVERIFY(t.FrameControl("fSetChannel5", "gbSettings")->isHidden());
    QCOMPARE(qobject_cast<QComboBox *>(t.FrameControl("fSetChannel2", "cbQuantity"))->currentText(),
             QString("Relative humidity [%]"));
    QCOMPARE(qobject_cast<QLineEdit *>(t.FrameControl("fSetGeneral", "eDeviceName"))->text(), QString("Data centre"));
    // Three binary inputs on this model.
    QVERIFY(!t.FrameControl("fSetBinaryInput3", "gbSettings")->isHidden());
    QVERIFY(t.FrameControl("fSetBinaryInput4", "gbSettings")->isHidden());
    QCOMPARE(qobject_cast<QLineEdit *>(t.FrameControl("fSetBinaryInput1", "eName"))->text(), QString("Door"));
    // With the directory variable set, saves one screenshot per tab at a fixed window size.
    if (qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR")) {
        t.w->resize(1280, 900);
        for (const char *tab : {"tabChannels", "tabBinaryInputs", "tabSetup1", "tabSetup2", "tabSetup3"}) {
            Child<QTabWidget>(t.w.get(), "pcConSensor")->setCurrentWidget(Child(t.w.get(), tab));
            QTest::qWait(200);
            t.w->grab().save(
                QDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR")).filePath(QLatin1String(tab) + ".png"));
        }
    }
}

// A new device name is written as record 4 alone, then the module reboots and the session ends.
void TestTMainEthPages::aNewNameIsWrittenToItsRecordAndTheModuleRestarts()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.192");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    TWindow t;
    t.Connect(host);
    QVERIFY(t.w->Session.NetConnected);
    t.Type("fSetGeneral", "eDeviceName", "Lab 2");
    t.Save();
    // The write ends the session, so the test waits for the disconnect.
    QTRY_VERIFY(!t.w->Session.Connected());
    QCOMPARE(t.messages.Texts(), QStringList{"New settings were successfully written into your sensor."});
    QVERIFY2(Operations(sim) == (QStringList{"write-record-4", "reboot"}),
             qPrintable(Operations(sim).join(QLatin1Char(' '))));
    QString name;
    QVERIFY(sim.commandOk("field name", &name));
    QVERIFY2(name.contains(QLatin1String("Lab 2")), qPrintable(name));
    // Only the name changed, and no address was pinged.
    QVERIFY(t.pinger.asked.isEmpty());
}

// The sender text with "&" is refused before anything is sent. The session stays connected and
// focus returns to the refused field.
void TestTMainEthPages::aRefusedTextWritesNothing()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.193");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    TWindow t;
    t.Connect(host);
    t.Type("fSetSMTP", "eSender", "Tom & Jerry");
    t.Save();
    QVERIFY(t.w->Session.Connected());
    QVERIFY(Operations(sim).isEmpty());
    QCOMPARE(QApplication::focusWidget(), t.FrameControl("fSetSMTP", "eSender"));
}

// With the pinger answering, a new fixed address counts as taken. Save shows the collision and
// writes nothing.
void TestTMainEthPages::aTakenAddressWritesNothing()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.194");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    TWindow t;
    t.pinger.answer = true;
    t.Connect(host);
    auto *automatic = qobject_cast<QAbstractButton *>(t.FrameControl("fSetNetwork", "chbAutomaticIP"));
    // Automatic addressing is unchecked first so the device IP edit is the address that is saved.
    if (automatic->isChecked())
        automatic->click();
    t.Type("fSetNetwork", "eDeviceIP", "10.1.2.3");
    t.Save();
    // Only the new address was pinged.
    QCOMPARE(t.pinger.asked, QStringList{"10.1.2.3"});
    QCOMPARE(t.messages.Texts(), QStringList{"IP address collision detected!"});
    QVERIFY(t.w->Session.Connected());
    QVERIFY(Operations(sim).isEmpty());
}

// Each row clicks a test button on one frame and expects one command in the simulator's log.
// "statuses" is a simulator command that sets the status the module reports for that command; when
// it is empty, no status is set. "message" is the single expected message, or empty for none.
void TestTMainEthPages::testMessagesReportTheDevicesStatus_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("statuses"); // the sim's status command, empty for none
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message");
    QTest::newRow("e-mail sent") << "fSetSMTP"
                                 << "btnSendMail"
                                 << ""
                                 << "command-0x74"
                                 << "";
    QTest::newRow("e-mail authentication") << "fSetSMTP"
                                           << "btnSendMail"
                                           << "status 0x74 0x80,4"
                                           << "command-0x74"
                                           << "Sending mail has failed! Authentication error!";
    QTest::newRow("e-mail unknown status") << "fSetSMTP"
                                           << "btnSendMail"
                                           << "status 0x74 9"
                                           << "command-0x74"
                                           << "Sending mail has failed! Please try it again.";
    QTest::newRow("trap") << "fSetSNMP"
                          << "btnSendTrap"
                          << ""
                          << "command-0x56"
                          << "";
    QTest::newRow("trap refused") << "fSetSNMP"
                                  << "btnSendTrap"
                                  << "status 0x56 1"
                                  << "command-0x56"
                                  << "Sending trap has failed! Please try it again.";
    QTest::newRow("syslog refused") << "fSetSyslog"
                                    << "btnSendMessage"
                                    << "status 0x54 2"
                                    << "command-0x54"
                                    << "Sending syslog message has failed! Please try it again.";
}

// Clicks the row's button, waits for the command in the simulator's log, then checks the messages
// and that the window returns to a connected, enabled state.
void TestTMainEthPages::testMessagesReportTheDevicesStatus()
{
    QFETCH(QString, frame);
    QFETCH(QString, button);
    QFETCH(QString, statuses);
    QFETCH(QString, operation);
    QFETCH(QString, message);
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.195");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    // The status is set before the window connects.
    if (!statuses.isEmpty())
        QVERIFY(sim.commandOk(statuses));
    TWindow t;
    t.Connect(host);
    QVERIFY(t.w->Session.NetConnected);
    auto *b = qobject_cast<QPushButton *>(t.FrameControl(qPrintable(frame), qPrintable(button)));
    QVERIFY(b != nullptr && b->isEnabled());
    b->click();
    // On failure prints the last 900 characters of the simulator's UDP log lines.
    QTRY_VERIFY2(!sim.logLines().filter(QLatin1String("op=") + operation).isEmpty(),
                 qPrintable(sim.logLines().filter(QLatin1String(" udp ")).join(QLatin1Char('\n')).right(900)));
    // An empty message column means no message at all.
    QTRY_COMPARE(t.messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The window is back as it was, still connected.
    QVERIFY(t.w->Session.Connected());
    QVERIFY(Child(t.w.get(), QLatin1String("pcConSensor"))->isEnabled());
}

// The name is changed on the simulator first, so the restore shows as the name returning to "Data
// centre".
void TestTMainEthPages::factoryDefaultsOverTheCommandSet()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.196");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk("field name Renamed"));
    TWindow t;
    t.Connect(host);
    QVERIFY(t.w->Session.NetConnected);
    // Confirms the "Really store factory defaults?" question.
    t.messages.Answer(mrYes);
    t.w->RunCommand([&t] { t.w->OnMainPressFactoryDefault(); });
    // The long timeout covers the module's restart.
    QTRY_VERIFY_WITH_TIMEOUT(!t.w->Session.Connected(), 20000);
    QCOMPARE(t.messages.Texts(),
             (QStringList{"Really store factory defaults?", "Factory defaults was stored succesfully."}));
    // The restore writes no records, only the reboot is logged.
    QCOMPARE(Operations(sim), QStringList{"reboot"});
    QString name;
    QVERIFY(sim.commandOk("field name", &name));
    QVERIFY2(name.contains(QLatin1String("Data centre")), qPrintable(name));
}

// A transmitter (Q0117 profile) that asks for a setup password: the input name edited on tabInput
// is written to its record.
void TestTMainEthPages::inputNamesOfATransmitterGoToTheRecord()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.189");
    QVERIFY2(sim.start({"--profile", "Q0117-1-5-3.00", "--host", host}), qPrintable(sim.errorString()));
    TWindow t;
    // The module's setup password.
    QTimer password;
    QObject::connect(&password, &QTimer::timeout, [&password] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Ignores any other modal window or none at all.
        if (dialog == nullptr || dialog->objectName() != QLatin1String("TfTTelnetPswd"))
            return;
        password.stop();
        dialog->findChild<QLineEdit *>("ePassword")->setText("4321");
        dialog->accept();
    });
    password.start(20);
    t.Connect(host);
    // SetupAllowed shows the password was accepted.
    QVERIFY2(t.w->Session.NetConnected && t.w->Session.SetupAllowed,
             qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    QVERIFY(t.TabShown("tabInput"));
    t.w->findChild<QTabWidget *>("pcConSensor")->setCurrentWidget(Child(t.w.get(), "tabInput"));
    auto *name = Child<QLineEdit>(t.w.get(), "eIn1Name");
    QVERIFY(name != nullptr && name->isVisible());
    QCOMPARE(name->text(), QString("Door"));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Gate");
    t.Save();
    QTRY_VERIFY(!t.w->Session.Connected());
    QCOMPARE(t.messages.Texts(), QStringList{"New settings were successfully written into your sensor."});
    QString stored;
    QVERIFY(sim.commandOk("field bin1.name", &stored));
    QVERIFY2(stored.contains(QLatin1String("Gate")), qPrintable(stored));
}

// Probes found by the search fill each channel's ROM-code label and enable Save. Save writes the
// found code to the channel's record.
void TestTMainEthPages::foundProbesGoToTheirChannels()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.197");
    // Channel 1's temperature probe has been replaced; the humidity probe of
    // channel 2 is still there.
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host, "--probe", "2:2611213141516102", "--probe",
                        "1:28AABBCCDDEEFF01"}),
             qPrintable(sim.errorString()));
    TWindow t;
    t.Connect(host);
    QVERIFY(t.w->Session.NetConnected);
    auto *find = qobject_cast<QPushButton *>(t.FrameControl("fSetChannels", "btnFindProbes"));
    QVERIFY(find != nullptr && find->isEnabled());
    // Save is disabled before the search.
    QVERIFY(!Child<QPushButton>(t.w.get(), "btnSave")->isEnabled());
    find->click();
    // The label shows the ROM code as space-separated byte pairs.
    QTRY_COMPARE(qobject_cast<QLabel *>(t.FrameControl("fSetChannel1", "lROMCodeValue"))->text(),
                 QString("28 AA BB CC DD EE FF 01"));
    QCOMPARE(qobject_cast<QLabel *>(t.FrameControl("fSetChannel2", "lROMCodeValue"))->text(),
             QString("26 11 21 31 41 51 61 02"));
    QVERIFY(t.messages.Texts().isEmpty());
    // The search sent exactly one command.
    QCOMPARE(sim.logLines().filter(QLatin1String("op=command-0x66")).size(), 1);
    if (qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR")) {
        t.w->resize(1280, 900);
        Child<QTabWidget>(t.w.get(), "pcConSensor")->setCurrentWidget(Child(t.w.get(), "tabChannels"));
        QTest::qWait(200);
        t.w->grab().save(QDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR")).filePath("channels-probes.png"));
    }
    // Save is enabled by the search result.
    t.Save();
    QTRY_VERIFY(!t.w->Session.Connected());
    QString rom;
    QVERIFY(sim.commandOk("field channel1.rom", &rom));
    QVERIFY2(rom.contains(QLatin1String("28 AA BB CC DD EE FF 01")), qPrintable(rom));
}

// The probe search fails on a silent module. It shows one message, and the labels, Save and the
// tabs stay as they were.
void TestTMainEthPages::aFailedProbeSearchChangesNothing()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.198");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host, "--probe", "none"}),
             qPrintable(sim.errorString()));
    TWindow t;
    t.Connect(host);
    QVERIFY(t.w->Session.NetConnected);
    QVERIFY(sim.commandOk("fault silence on"));
    qobject_cast<QPushButton *>(t.FrameControl("fSetChannels", "btnFindProbes"))->click();
    // The long timeout covers the search's retries against the silent module.
    QTRY_COMPARE_WITH_TIMEOUT(t.messages.Texts(), QStringList{"Finding probes has failed! Please try it again."},
                              20000);
    // The label keeps the ROM code the record already had.
    QCOMPARE(qobject_cast<QLabel *>(t.FrameControl("fSetChannel1", "lROMCodeValue"))->text(),
             QString("28 10 20 30 40 50 60 01"));
    QVERIFY(!Child<QPushButton>(t.w.get(), "btnSave")->isEnabled());
    QVERIFY(Child(t.w.get(), QLatin1String("pcConSensor"))->isEnabled());
}

// Channels swap both by the next button and by dragging one channel's handle onto another's. The
// alarm rows follow the moved channels.
void TestTMainEthPages::channelsSwapByButtonAndByDrag()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.199");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    TWindow t;
    t.Connect(host);
    QVERIFY(t.w->Session.NetConnected);
    Child<QTabWidget>(t.w.get(), "pcConSensor")->setCurrentWidget(Child(t.w.get(), "tabChannels"));
    // Reads the channel name edit inside a channel frame.
    const auto name = [&t](const char *channel) {
        return qobject_cast<QLineEdit *>(t.FrameControl(channel, "eName"))->text();
    };
    // Reads the unit label of an alarm row.
    const auto unit = [&t](const char *row) { return qobject_cast<QLabel *>(t.FrameControl(row, "lHighU"))->text(); };
    QCOMPARE(name("fSetChannel1"), QString("Inlet"));
    // The first channel has no previous to swap with, and the fifth's next button is hidden.
    QVERIFY(!t.FrameControl("fMoveChannel1", "btnPrev")->isEnabled());
    QVERIFY(t.FrameControl("fMoveChannel5", "btnNext")->isHidden());
    qobject_cast<QAbstractButton *>(t.FrameControl("fMoveChannel1", "btnNext"))->click();
    QTRY_COMPARE(name("fSetChannel1"), QString("Humidity"));
    QCOMPARE(name("fSetChannel2"), QString("Inlet"));
    // The alarm rows follow their channels' quantities.
    QCOMPARE(unit("fSetAlarm1"), QString("%"));
    QCOMPARE(unit("fSetAlarm2"), QString("°C"));
    // A swap counts as an edit and enables Save.
    QVERIFY(Child<QPushButton>(t.w.get(), "btnSave")->isEnabled());
    // Channel 1's panel dragged onto channel 3's.
    QWidget *from = t.FrameControl("fMoveChannel1", "pDrag");
    QWidget *to = t.FrameControl("fMoveChannel3", "pDrag");
    QVERIFY(from->isVisible() && to->isVisible());
    // The drop point is the target handle's centre in screen coordinates.
    const QPoint target = to->mapToGlobal(to->rect().center());
    QTest::mousePress(from, Qt::LeftButton, {}, from->rect().center());
    // The move and the release are sent to the pressed handle with the target's global position.
    // The left button stays held during the move, so the handle sees a drag over the target.
    QMouseEvent move(QEvent::MouseMove, from->mapFromGlobal(target), target, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(from, &move);
    // During the drag the target handle shows "↓".
    QCOMPARE(qobject_cast<QLabel *>(to)->text(), QString("↓"));
    QMouseEvent release(QEvent::MouseButtonRelease, from->mapFromGlobal(target), target, Qt::LeftButton, Qt::NoButton,
                        {});
    QApplication::sendEvent(from, &release);
    QTRY_COMPARE(name("fSetChannel1"), QString("Outlet"));
    QCOMPARE(name("fSetChannel3"), QString("Humidity"));
    // After the drop the handle shows "↕" again.
    QCOMPARE(qobject_cast<QLabel *>(to)->text(), QString("↕"));
}

// A module without new firmware (Q0112-4-5-1.16 profile) performs the test trap, the probe search
// and the factory defaults through its telnet menu.
void TestTMainEthPages::olderFirmwareActsThroughTheTelnetMenu()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.216");
    QVERIFY2(
        sim.start({"--profile", "Q0112-4-5-1.16", "--host", host, "--probe", "1:28AABBCCDDEEFF01", "--down-ms", "0"}),
        qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk("field trap.recipient1 10.0.0.1"));
    QVERIFY(sim.commandOk("field trap.enabled 1"));
    TWindow t;
    t.pinger.answer = true;
    t.Connect(host);
    QVERIFY(t.w->Session.NetConnected);
    QVERIFY(!t.w->Session.NewFirmware);
    // From here on the pauses pass at once.
    TMockClock clock;
    // Collects the text after " op=" from the simulator's telnet log lines, in log order.
    const auto telnetOperations = [&sim] {
        QStringList operations;
        for (const QString &line : sim.logLines().filter(QLatin1String(" telnet ")))
            if (line.contains(QLatin1String(" op=")))
                operations << line.section(QLatin1String(" op="), 1);
        return operations;
    };
    auto *trap = qobject_cast<QPushButton *>(t.FrameControl("fSetSNMP", "btnSendTrap"));
    QVERIFY(trap != nullptr && trap->isEnabled());
    trap->click();
    // "leave" in the log means the menu session was closed.
    QTRY_VERIFY(telnetOperations().contains("leave"));
    // Only recipient 1 was set, so the other two are sent as 0.0.0.0.
    QCOMPARE(telnetOperations().first(), QString("test-trap recipients=10.0.0.1,0.0.0.0,0.0.0.0"));
    QVERIFY(t.messages.Texts().isEmpty());
    // The trap sequence asked for a 6000 ms pause.
    QVERIFY(clock.Waits().contains(6000));

    qobject_cast<QPushButton *>(t.FrameControl("fSetChannels", "btnFindProbes"))->click();
    QTRY_COMPARE(qobject_cast<QLabel *>(t.FrameControl("fSetChannel1", "lROMCodeValue"))->text(),
                 QString("28 AA BB CC DD EE FF 01"));
    QVERIFY(t.messages.Texts().isEmpty());

    t.messages.Answer(mrYes);
    t.w->RunCommand([&t] { t.w->OnMainPressFactoryDefault(); });
    QTRY_VERIFY(!t.w->Session.Connected());
    QCOMPARE(t.messages.Texts(),
             (QStringList{"Really store factory defaults?", "Factory defaults was stored succesfully."}));
    // The restore went through the telnet menu as well.
    QVERIFY(telnetOperations().contains("store factory-defaults"));
}

PELINOR_TEST_GUI_MAIN(TestTMainEthPages)
#include "test_uTMainEthPages.moc"
