/*
 * Tests the main window's configuration pages over a serial link, with the simulator started on
 * the same COM number that the session is given. The helpers act the way a user would: ConnectTo
 * fills the session's interface, port, baud rate and address before calling Connect; ClickPage
 * clicks a tab; EditUpperLimit and ChooseItem edit controls; RegisterWrites and BlockWrites read
 * the simulator's log to tell what reached the device. init gives every test a fresh
 * TScriptedMessages and points the application folders at one temporary directory, and
 * initTestCase masks the system ports once. The tests cover what each page shows after connecting,
 * Save being enabled by edits, the Save/Discard/Cancel question, tab order, layout under resizing,
 * and immediate relay writes that depend on the firmware.
 */
#include "shell/uAppFolders.h"
#include "shell/uErrors.h"
#include "shell/uPBNumEdit.h"
#include "shell/uTMain.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The same number goes to the simulator's --com option and to Session.ComPort, so both ends use
// one port.
constexpr int SimCom = 7;

// Connects the window to the virtual sensor as a user with these settings would.
void ConnectTo(TfTMain &w, int interfaceType, int baud, int address)
{
    // The session stores the interface type and the address as quint8, so the ints from the data
    // rows are narrowed here.
    w.Session.InterfaceType = static_cast<quint8>(interfaceType);
    w.Session.ComPort = SimCom;
    w.Session.BaudRate = baud;
    w.Session.DeviceAddress = static_cast<quint8>(address);
    // Every session field and the accepted flag are filled before Connect, the call that uses
    // them.
    w.CommSettingAccepted = true;
    w.Connect();
}

bool TabShown(const TfTMain &w, const char *tab)
{
    auto *tabs = Child<QTabWidget>(&w, QStringLiteral("pcConSensor"));
    // The page widget is looked up by name and its tab index is asked for visibility, because the
    // window hides tabs and does not remove them.
    return tabs->isTabVisible(tabs->indexOf(Child(&w, QLatin1String(tab))));
}

// A page change as the user makes it: a click on the page's tab.
void ClickPage(TfTMain &w, const char *page)
{
    auto *tabs = Child<QTabWidget>(&w, QStringLiteral("pcConSensor"));
    const int index = tabs->indexOf(Child(&w, QLatin1String(page)));
    // Clicks the centre of the tab's rectangle, so the page change goes through the tab bar as a
    // user's click does, unlike setCurrentWidget.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

bool SaveEnabled(const TfTMain &w)
{
    // Save counts as enabled only when the button and the menu action agree; if either is off, the
    // result is false.
    return Child<QPushButton>(&w, QStringLiteral("btnSave"))->isEnabled() &&
           Child<QAction>(&w, QStringLiteral("mSave"))->isEnabled();
}

QString ComboText(const TfTMain &w, const char *name)
{
    auto *combo = Child<QComboBox>(&w, QLatin1String(name));
    // isHidden is true only for a widget hidden on its own, so a combo on a page that is not
    // current still gives its text, while one the window hid gives an empty string.
    return combo->isHidden() ? QString() : combo->currentText();
}

QString EditText(const TfTMain &w, const QString &name)
{
    auto *edit = Child<TPBNumEdit>(&w, name);
    // Follows the same rule as ComboText: a control the window hid reads as an empty string, and
    // one on an inactive page still gives its text.
    return edit->isHidden() ? QString() : edit->text();
}

// Types a new upper temperature limit on the Output page, as the user does.
void EditUpperLimit(TfTMain &w, const QString &text)
{
    ClickPage(w, "tabOutput");
    auto *upper = Child<TPBNumEdit>(&w, QStringLiteral("pbneTemperHi1"));
    QTest::mouseClick(upper, Qt::LeftButton);
    // Selecting everything first makes the typed text replace the current value rather than extend
    // it.
    upper->selectAll();
    QTest::keyClicks(upper, text);
}

// Chooses an item of a combo as the user does (the combo announces it as
// activated).
void ChooseItem(const TfTMain &w, const char *name, const QString &text)
{
    auto *combo = Child<QComboBox>(&w, QLatin1String(name));
    const int index = combo->findText(text);
    // QVERIFY2 returns only from this helper, so a missing item fails the test with the item's
    // text while the caller keeps running.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is emitted here to run the window's
    // handler for a user's choice.
    Q_EMIT combo->activated(index);
}

// The single-register writes the sensor was asked for ("addr=0x0041 ...").
QStringList RegisterWrites(const SimProcess &sim)
{
    QStringList writes;
    for (const QString &line : sim.logLines())
        if (line.contains(QLatin1String(" fn=6 ")))
            writes.append(line.section(QLatin1String(" fn=6 "), 1).section(QLatin1String(" answer="), 0, 0));
    return writes;
}

// The blocks the sensor was asked to write.
int BlockWrites(const SimProcess &sim)
{
    int writes = 0;
    for (const QString &line : sim.logLines())
        if (line.contains(QLatin1String("fn=16")))
            ++writes;
    return writes;
}

} // namespace

class TestTMainPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void pagesShowTheDevice_data();
    void pagesShowTheDevice();
    void outputChannelsShowTheDevice();
    void userLimitEditEnablesSave();
    void saveChangesWritesAndDisconnects();
    void unsavedEditsAsk_data();
    void unsavedEditsAsk();
    void swappedSensorDisconnects();
    void tabReachesEveryControlOnce_data();
    void tabReachesEveryControlOnce();
    void pagesStayWholeAndBesideTheirLabels();
    void farControlIsWrittenAtOnce_data();
    void farControlIsWrittenAtOnce();

private:
    // One temporary directory lasts for the whole test class, so every test's application folders
    // point at the same path.
    QTemporaryDir dir_;
    std::unique_ptr<TScriptedMessages> messages_;
};

void TestTMainPages::initTestCase() { TestEnvironment::MaskSystemPorts(); }

void TestTMainPages::init()
{
    messages_.reset();
    // The old messages object is destroyed before the new one is built, so two never exist at
    // once.
    messages_ = std::make_unique<TScriptedMessages>();
    SetAppFolders(dir_.path());
}

void TestTMainPages::pagesShowTheDevice_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("interfaceType");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("outputTab");
    QTest::addColumn<QStringList>("protocols"); // empty: communication hidden
    QTest::addColumn<QString>("computed");
    QTest::addColumn<QString>("tempUnit");
    QTest::addColumn<QString>("pressUnit");
    const QStringList adam = {"ModBus", "Adam without CRC", "Adam with CRC"};
    // A row holds the profile, the interface, baud and address, whether Output shows, the protocol
    // items, and the expected computed quantity and units.
    QTest::newRow("Q0029 RS232") << "Q0029" << 1 << 19200 << 1 << false << (adam + QStringList{"Amit Arion"})
                                 << "Dew point"
                                 << "°C"
                                 << "hPa";
    // Without a pressure channel the unit is that of the pressure used for
    // the computed quantities.
    QTest::newRow("Q0131 keypad RS485") << "Q0131" << 2 << 19200 << 12 << false << adam << "Mixing ratio"
                                        << "°C"
                                        << "hPa";
    // Interface 0 at 9600 baud: the communication group is hidden, and only this device shows the
    // Output page.
    QTest::newRow("Q0007 service cable") << "Q0007" << 0 << 9600 << 1 << true << QStringList{} << "Absolute humidity"
                                         << "°F"
                                         << "hPa";
}

void TestTMainPages::pagesShowTheDevice()
{
    QFETCH(QString, profile);
    QFETCH(int, baud);
    QFETCH(int, address);
    QFETCH(QStringList, protocols);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", profile, "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    QFETCH(int, interfaceType);
    ConnectTo(*w, interfaceType, baud, address);
    QVERIFY2(w->IsConnectedState(), qPrintable(messages_->Texts().join(QLatin1Char('|'))));
    // The serial configuration pages exist only while connected; after Disconnect they are null
    // again.
    QVERIFY(w->SerialConfigPages() != nullptr);

    QTEST(TabShown(*w, "tabOutput"), "outputTab");
    QVERIFY(TabShown(*w, "tabConfig"));
    auto *protocol = Child<QComboBox>(w.get(), QStringLiteral("cbCProtocol"));
    // The communication group is hidden exactly when the row lists no protocols.
    QCOMPARE(Child(w.get(), QStringLiteral("gbCComm"))->isHidden(), protocols.isEmpty());
    if (!protocols.isEmpty()) {
        QStringList items;
        for (int i = 0; i < protocol->count(); ++i)
            items.append(protocol->itemText(i));
        QCOMPARE(items, protocols);
        QCOMPARE(protocol->currentText(), QStringLiteral("ModBus"));
        // The baud rate and address shown are the ones ConnectTo used, so the pages read them from
        // the device.
        QCOMPARE(ComboText(*w, "cbCBaudRate"), QString::number(baud));
        QCOMPARE(EditText(*w, QStringLiteral("pbssCAddr")), QString::number(address));
    }
    QTEST(ComboText(*w, "cbCCompQuan"), "computed");
    QTEST(ComboText(*w, "cbCTempUnit"), "tempUnit");
    QTEST(ComboText(*w, "cbCPressUnit"), "pressUnit");
    QVERIFY(Child(w.get(), QStringLiteral("lNoModBus"))->isHidden());
    // Connecting filled every page: nothing to save yet.
    QVERIFY(!SaveEnabled(*w));

    w->Disconnect();
    QVERIFY(w->SerialConfigPages() == nullptr);
}

void TestTMainPages::outputChannelsShowTheDevice()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    ConnectTo(*w, 0, 9600, 1);
    QVERIFY(w->IsConnectedState());
    ClickPage(*w, "tabOutput");

    // Channel 1 carries the temperature in the unit the device shows,
    // channel 2 the humidity; both are voltage outputs up to 10 V.
    QCOMPARE(ComboText(*w, "cbMeasQuan1"), QStringLiteral("Temperature"));
    // The limits are shown in °F, the unit the device uses, with one decimal.
    QCOMPARE(EditText(*w, QStringLiteral("pbneTemperLo1")), QStringLiteral("32.0"));
    QCOMPARE(EditText(*w, QStringLiteral("pbneTemperHi1")), QStringLiteral("122.0"));
    QCOMPARE(Child<QLabel>(w.get(), QStringLiteral("lQuanUnitLo1"))->text(), QStringLiteral("°F"));
    QCOMPARE(ComboText(*w, "cbMeasQuan2"), QStringLiteral("Relative humidity"));
    // The temperature edit on channel 2 is hidden there, so EditText gives an empty string.
    QCOMPARE(EditText(*w, QStringLiteral("pbneTemperLo2")), QString());
    QCOMPARE(EditText(*w, QStringLiteral("pbneRelHumHi2")), QStringLiteral("100.0"));
    QCOMPARE(Child<QLabel>(w.get(), QStringLiteral("lQuanUnitHi2"))->text(), QStringLiteral("%"));
    // Both channels share the same output range from 0 to 10.0 V, and their lOut labels are
    // hidden.
    for (const char *channel : {"1", "2"}) {
        const QString n = QLatin1String(channel);
        QCOMPARE(Child<QLabel>(w.get(), "lOutMin" + n)->text(), QStringLiteral("0"));
        QCOMPARE(EditText(*w, "pbssOut" + n), QStringLiteral("10.0"));
        QVERIFY(Child(w.get(), "lOut" + n)->isHidden());
        QCOMPARE(Child<QLabel>(w.get(), "lOutUnitHi" + n)->text(), QStringLiteral("V"));
    }
    QVERIFY(Child(w.get(), QStringLiteral("lBeware"))->isHidden());
}

void TestTMainPages::userLimitEditEnablesSave()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    ConnectTo(*w, 0, 9600, 1);
    ClickPage(*w, "tabOutput");
    // Connecting alone leaves Save off; typing in one edit turns it on.
    QVERIFY(!SaveEnabled(*w));
    auto *lower = Child<TPBNumEdit>(w.get(), QStringLiteral("pbneTemperLo1"));
    QTest::mouseClick(lower, Qt::LeftButton);
    lower->selectAll();
    QTest::keyClicks(lower, QStringLiteral("-10"));
    QVERIFY(SaveEnabled(*w));
    // Leaving for the hidden focus button hands the focus on to Connect.
    Child(w.get(), QStringLiteral("btnForFocus"))->setFocus(Qt::TabFocusReason);
    // The hand-off may happen after setFocus returns, so the focus widget is polled.
    QTRY_COMPARE(QApplication::focusWidget(), Child(w.get(), QStringLiteral("btnConnect")));

    const TSerialConfigPages *pages = w->SerialConfigPages();
    QVERIFY(pages != nullptr);
    // The value typed in the edit also reaches the pages' Output model as the lower temperature
    // limit.
    QCOMPARE(pages->Output().Limit(TLimitKind::Temperature, TLimitEnd::Lo), -10.0);
    // The twin on channel 2, hidden there, holds the same value.
    QCOMPARE(Child<TPBNumEdit>(w.get(), QStringLiteral("pbneTemperLo2"))->Value(), -10.0);
    QVERIFY(messages_->shown.isEmpty());

    w->Disconnect();
    // Disconnecting turns Save off and removes the pages object, even with the edit unsaved.
    QVERIFY(!SaveEnabled(*w));
    QVERIFY(w->SerialConfigPages() == nullptr);
}

void TestTMainPages::saveChangesWritesAndDisconnects()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    ConnectTo(*w, 0, 9600, 1);
    ClickPage(*w, "tabOutput");
    auto *upper = Child<TPBNumEdit>(w.get(), QStringLiteral("pbneTemperHi1"));
    QTest::mouseClick(upper, Qt::LeftButton);
    upper->selectAll();
    QTest::keyClicks(upper, QStringLiteral("100"));
    QTest::mouseClick(Child<QPushButton>(w.get(), QStringLiteral("btnSave")), Qt::LeftButton);
    // Save writes the settings and then ends the session, so the test waits for the disconnect.
    QTRY_VERIFY(!w->Session.Connected());
    QCOMPARE(messages_->Texts(),
             QStringList{QStringLiteral("New settings were successfully written into your sensor.")});
    QCOMPARE(w->StatusText(), QStringLiteral("Press 'Connect' button to connect sensor"));

    // The sensor keeps the new limit.
    ConnectTo(*w, 0, 9600, 1);
    QVERIFY(w->IsConnectedState());
    ClickPage(*w, "tabOutput");
    QCOMPARE(EditText(*w, QStringLiteral("pbneTemperHi1")), QStringLiteral("100.0"));
}

void TestTMainPages::unsavedEditsAsk_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    // Three actions times three answers give nine rows; the answers are stored as int to fit the
    // column.
    for (const char *action : {"btnConnect", "mExit", "close"}) {
        QTest::addRow("%s, Save", action) << action << int(mrSave);
        QTest::addRow("%s, Discard", action) << action << int(mrDiscard);
        QTest::addRow("%s, Cancel", action) << action << int(mrCancel);
    }
}

void TestTMainPages::unsavedEditsAsk()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    ConnectTo(*w, 0, 9600, 1);
    EditUpperLimit(*w, QStringLiteral("110"));
    QVERIFY(SaveEnabled(*w));

    // The answer is queued before the action, because the question opens modally while the action
    // runs.
    messages_->Answer(answer);
    if (action == QLatin1String("btnConnect"))
        QTest::mouseClick(Child<QPushButton>(w.get(), action), Qt::LeftButton);
    else if (action == QLatin1String("mExit"))
        Child<QAction>(w.get(), action)->trigger();
    else
        w->close();

    QVERIFY(!messages_->shown.isEmpty());
    const TMessageRequest &question = messages_->shown.first();
    QCOMPARE(question.text, QStringLiteral("Save the changed settings to the sensor?"));
    QCOMPARE(question.buttons, TMsgDlgButtons(mbSave | mbDiscard | mbCancel));
    // Exit and closing the window leave the window; Connect only ends the session, so the window
    // stays visible.
    const bool leaves = action != QLatin1String("btnConnect");
    switch (answer) {
    case mrSave:
        QVERIFY(!w->Session.Connected());
        // With Save, at least one block reaches the sensor, and the success message is the last
        // one shown.
        QVERIFY(BlockWrites(sim) > 0);
        QCOMPARE(w->isVisible(), !leaves);
        QCOMPARE(messages_->Texts().last(), QStringLiteral("New settings were successfully written into your sensor."));
        break;
    case mrDiscard:
        QCOMPARE(w->isVisible(), !leaves);
        QCOMPARE(BlockWrites(sim), 0);
        // With Discard, nothing is written and the question is the only message; after Connect the
        // session is ended.
        QCOMPARE(messages_->shown.size(), 1);
        if (!leaves)
            QVERIFY(!w->Session.Connected());
        break;
    default:
        // The sensor stays, and so do the edits.
        QVERIFY(w->isVisible());
        QVERIFY(w->IsConnectedState());
        QVERIFY(SaveEnabled(*w));
        QVERIFY(EditText(*w, QStringLiteral("pbneTemperHi1")).startsWith(QLatin1String("110")));
        QCOMPARE(BlockWrites(sim), 0);
        QCOMPARE(messages_->shown.size(), 1);
        break;
    }
}

void TestTMainPages::swappedSensorDisconnects()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0007", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    ConnectTo(*w, 0, 9600, 1);
    EditUpperLimit(*w, QStringLiteral("110"));
    // The device's serial number changes after connecting, so on Save the window finds a different
    // sensor.
    QVERIFY(sim.commandOk(QStringLiteral("serial 0A0B0C0D")));
    QTest::mouseClick(Child<QPushButton>(w.get(), QStringLiteral("btnSave")), Qt::LeftButton);
    QCOMPARE(messages_->Texts(), QStringList{QStringLiteral("Connected sensor was changed! Select correct "
                                                            "communication interface and try to connect again.")});
    // The window refuses to write, shows only the changed-sensor message and writes no block.
    QCOMPARE(BlockWrites(sim), 0);
    // The window no longer shows the sensor that went.
    QVERIFY(!w->Session.Connected());
    QVERIFY(!w->IsConnectedState());
    QVERIFY(!SaveEnabled(*w));
    // The window returns fully to the disconnected state, and the button reads "Connect" again.
    QCOMPARE(Child<QPushButton>(w.get(), QStringLiteral("btnConnect"))->text(), QStringLiteral("Connect"));
}

void TestTMainPages::tabReachesEveryControlOnce_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("interfaceType");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("address");
    // Three devices, each showing a different set of pages (relays or outputs).
    QTest::newRow("Q0029 RS232") << "Q0029" << 1 << 19200 << 1;
    QTest::newRow("Q0131 keypad RS485, relays") << "Q0131" << 2 << 19200 << 12;
    QTest::newRow("Q0007 service cable, outputs") << "Q0007" << 0 << 9600 << 1;
}

void TestTMainPages::tabReachesEveryControlOnce()
{
    QFETCH(QString, profile);
    QFETCH(int, interfaceType);
    QFETCH(int, baud);
    QFETCH(int, address);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", profile, "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    ConnectTo(*w, interfaceType, baud, address);
    QVERIFY(w->IsConnectedState());
    // A disabled button is skipped by Tab, and the chain below must end with btnSave.
    Child(w.get(), "btnSave")->setEnabled(true); // as after an edit
    auto *tabs = Child<QTabWidget>(w.get(), QStringLiteral("pcConSensor"));
    QWidget *tabBar = tabs->findChild<QTabBar *>();
    // Only tabs the window shows are visited; each is reached by a click and then awaited.
    for (int page = 0; page < tabs->count(); ++page) {
        if (!tabs->isTabVisible(page))
            continue;
        const QString name = tabs->widget(page)->objectName();
        ClickPage(*w, qPrintable(name));
        QTRY_COMPARE(tabs->currentIndex(), page);
        // Every visible control that takes Tab, as the page shows it.
        QStringList expected;
        // Hidden pages' controls fail isVisible; a widget with a focus proxy is left out because
        // its proxy takes the focus; zero-sized ones cannot be reached.
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                c->focusProxy() == nullptr && c->width() > 0 && c->height() > 0)
                expected.append(c == tabBar ? QStringLiteral("tabs") : c->objectName());
        tabBar->setFocus(Qt::TabFocusReason);
        QStringList reached{QStringLiteral("tabs")};
        for (int press = 0; press < 200; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            if (f == tabBar)
                break;
            reached.append(f != nullptr ? f->objectName() : QStringLiteral("<none>"));
        }
        // In reading order: the page's controls, then the buttons beneath.
        QVERIFY2(reached.size() >= 3, qPrintable(name));
        QCOMPARE(reached.mid(reached.size() - 2), (QStringList{"btnConnect", "btnSave"}));
        QStringList once = reached;
        once.removeDuplicates();
        // Removing duplicates must change nothing, so no control is reached twice in one round.
        QCOMPARE(once, reached);
        std::sort(reached.begin(), reached.end());
        std::sort(expected.begin(), expected.end());
        // Sorted, the two lists must match, so every control that takes Tab is reached and nothing
        // else.
        QCOMPARE(reached, expected);
    }
}

void TestTMainPages::pagesStayWholeAndBesideTheirLabels()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0131", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    ConnectTo(*w, 2, 19200, 12);
    QVERIFY(w->IsConnectedState());
    // The smallest the window may be still shows the Information page whole.
    w->resize(1, 1);
    QVERIFY(w->minimumSizeHint().width() <= w->width() && w->minimumSizeHint().height() <= w->height());
    // Checks the minimum size, then 1280×900 and 1920×1080, waiting briefly each time for the
    // layout to settle.
    for (const QSize size : {w->size(), QSize(1280, 900), QSize(1920, 1080)}) {
        w->resize(size);
        QTest::qWait(20);
        // Each value sits right beside its label, however wide the window.
        for (const char *row : {"1", "3"}) {
            const QWidget *label = Child(w.get(), QStringLiteral("lQuan") + QLatin1String(row));
            const QWidget *value = Child(w.get(), QStringLiteral("pActQuan") + QLatin1String(row));
            QVERIFY(value->isVisible());
            // The gap between the label's right edge and the value must stay under 60 px at every
            // width.
            QVERIFY2(value->x() - (label->x() + label->width()) < 60, qPrintable(QString::number(size.width())));
            QVERIFY2(
                value->width() < 300,
                qPrintable(QStringLiteral("value %1 wide in a window %2 wide").arg(value->width()).arg(w->width())));
            const QWidget *page = w->Page(TMainPage::Info);
            // The value's bottom edge, mapped into the Info page, must lie within the page, so the
            // row is not cut off.
            QVERIFY(value->mapTo(page, QPoint(0, value->height())).y() <= page->height());
        }
    }
}

void TestTMainPages::farControlIsWrittenAtOnce_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("refused");
    // The same keypad transmitter with two releases: 406 accepts far relay control, 405 refuses
    // it.
    QTest::newRow("firmware 406: written at once") << "Q0130-406" << false;
    QTest::newRow("firmware 405: refused, nothing written") << "Q0130-405" << true;
}

void TestTMainPages::farControlIsWrittenAtOnce()
{
    QFETCH(QString, profile);
    QFETCH(bool, refused);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", profile, "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const auto w = ShownWindow();
    ConnectTo(*w, 2, 19200, 3);
    QVERIFY2(w->IsConnectedState(), qPrintable(messages_->Texts().join(QLatin1Char('|'))));
    // A keypad transmitter with binary inputs and CO2 lights has all three pages.
    for (const char *tab : {"tabRelay", "tabInput", "tabCO2Ind"})
        QVERIFY2(TabShown(*w, tab), tab);
    auto *tabs = Child<QTabWidget>(w.get(), "pcConSensor");
    // Screenshots are taken only when the environment variable names a folder and only for the
    // accepting release; the ClickPage below sets the page again.
    if (!refused && qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR")) {
        const QDir dir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR"));
        for (const char *tab : {"tabRelay", "tabInput", "tabCO2Ind"}) {
            tabs->setCurrentWidget(Child(w.get(), QLatin1String(tab)));
            QTest::qWait(50);
            w->grab().save(dir.filePath(QLatin1String(tab) + QStringLiteral(".png")));
        }
    }
    ClickPage(*w, "tabRelay");
    QCOMPARE(ComboText(*w, "cbRe1Quan"), QStringLiteral("CO2 concentration"));
    QCOMPARE(EditText(*w, QStringLiteral("pbneRe1Value")), QStringLiteral("1500"));
    // Writes made before the choice are kept, so the check compares only what the choice added.
    const QStringList writesBefore = RegisterWrites(sim);
    messages_->Clear();
    ChooseItem(*w, "cbRe1Quan", QStringLiteral("Far relay control 0"));
    if (refused) {
        QCOMPARE(messages_->Texts().size(), 1);
        QVERIFY2(messages_->Texts().constFirst().startsWith(QLatin1String(
                     "This device contains an older firmware version, selected setting is not supported there.")),
                 qPrintable(messages_->Texts().constFirst()));
        // The refusal quotes the device's serial number, the combo falls back to "None", and no
        // register is written.
        QVERIFY(messages_->Texts().constFirst().contains(QLatin1String("Serial number: 14110405")));
        QCOMPARE(ComboText(*w, "cbRe1Quan"), QStringLiteral("None"));
        QCOMPARE(RegisterWrites(sim), writesBefore);
    } else {
        QCOMPARE(messages_->Texts(), QStringList{});
        // Register 0x42 is protocol address 0x41.
        QCOMPARE(RegisterWrites(sim), writesBefore + QStringList{QStringLiteral("addr=0x0041 count=1 values=0000")});
        QVERIFY(Child(w.get(), QStringLiteral("lRe1Far"))->isVisible());
        // After the write the far-control label is shown and Save turns on.
        QVERIFY(SaveEnabled(*w));
    }
}

PELINOR_TEST_GUI_MAIN(TestTMainPages)
#include "test_uTMainPages.moc"
