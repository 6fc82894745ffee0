/*
 * Tests the communication settings dialog TfComSet and the modal RunCommSettings around it. Two
 * pseudo-terminal pairs are linked as COM3 and COM4, with COM4 held open by a TSyncRS, and system
 * ports are masked so only these two are listed. TScriptedMessages records the boxes the dialog
 * raises instead of showing them. init and cleanup rebuild this setup for every test. The tests
 * cover labels and defaults, which controls each interface shows, OK validation, the port list
 * when ports vanish or appear, presetters that raise, key filters, and settings stored through
 * CommSettings and read back.
 */
#include "shell/uTComSet.h"

#include "shell/uAppSettings.h"
#include "support/PtyPair.h"
#include "support/RaisedText.h"
#include "support/ScriptedMessages.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"
#include "transport/uPortNames.h"
#include "transport/uSyncRS.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

// TCommSettings is used as a QTest data column and with QFETCH, which both need it declared as a
// metatype.
Q_DECLARE_METATYPE(TCommSettings)

namespace {

// The numbers the pty pairs are linked as; the port list is expected to hold FreePort at index 0
// and BusyPort at index 1.
constexpr int FreePort = 3;
constexpr int BusyPort = 4;

const QString InvalidAddress = QStringLiteral("Invalid device address!");

// Keeps the combo box order, so comparisons check the order of the entries as well as their texts.
QStringList Items(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// The controls a choice shows, by name.
QStringList ShownControls(QWidget &dialog)
{
    QStringList shown;
    // isHidden is used rather than isVisible, so the check also works on a dialog that was never
    // shown; the order of names fixes the order the data rows build their expected lists in.
    for (const char *name : {"lComPort", "cbComPort", "lBaudRate", "cbBaudRate", "lDevAddr", "eDevAddr", "chbDevAddr",
                             "lIP", "eIP", "btnFind"})
        if (!Child<QWidget>(&dialog, name)->isHidden())
            shown.append(QLatin1String(name));
    return shown;
}

void ChooseInterface(QWidget &dialog, int type)
{
    // The index is the interface type, and callers also pass ic constants here, so those constants
    // must match these positions.
    const char *names[] = {"rbServiceCable", "rbRS232", "rbRS485", "rbEthernet"};
    QRadioButton *button = Child<QRadioButton>(&dialog, names[type]);
    // On the indicator: only it and the caption take the click.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// A real click, so the dialog's own click handling and validation run.
void PressOK(QWidget &dialog) { QTest::mouseClick(Child<QPushButton>(&dialog, "btnOK"), Qt::LeftButton); }

QString FocusName(QWidget &dialog)
{
    // Yields an empty name when nothing in the dialog has focus.
    return dialog.focusWidget() != nullptr ? dialog.focusWidget()->objectName() : QString();
}

// Runs action on the communication dialog once it is the modal window.
void OnModalDialog(const std::function<void(TfComSet &)> &action)
{
    // RunCommSettings blocks in its own event loop, so the action must come from a timer. This one
    // polls every 10 ms until the active modal widget is a TfComSet.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        // qobject_cast yields null for any other modal widget, and polling goes on.
        auto *dialog = qobject_cast<TfComSet *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // The timer is stopped before the action runs, so the action fires once even if it starts
        // another event loop.
        poll->stop();
        poll->deleteLater();
        action(*dialog);
    });
    poll->start(10);
}

} // namespace

class TestComSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void controlsAndDefaults();
    void visibilityFollowsInterface_data();
    void visibilityFollowsInterface();
    void okValidation_data();
    void okValidation();
    void portListShowsExistingPorts();
    void vanishedPortBlocksOk();
    void absentPresetPortStaysChosen();
    void noComPortsWarnsOncePerDialog();
    void dropDownRefreshesTheList();
    void presettersRaise_data();
    void presettersRaise();
    void keyFilters_data();
    void keyFilters();
    void runCommSettings_data();
    void runCommSettings();
    void settingsSurviveAndComeBack();

private:
    std::unique_ptr<TScriptedMessages> messages_;
    std::unique_ptr<TPtyPair> free_;
    std::unique_ptr<TPtyPair> busy_;
    // Keeps BusyPort open for the whole test, so it exists but is in use.
    std::unique_ptr<TSyncRS> holder_;
};

void TestComSet::init()
{
    // Only the pty links made below should be listed as ports.
    TestEnvironment::MaskSystemPorts();
    messages_ = std::make_unique<TScriptedMessages>();
    free_ = std::make_unique<TPtyPair>();
    busy_ = std::make_unique<TPtyPair>();
    QVERIFY(free_->IsValid() && busy_->IsValid());
    QVERIFY(free_->LinkAs(FreePort));
    QVERIFY(busy_->LinkAs(BusyPort));
    // Another program holds this one: it still exists.
    holder_ = std::make_unique<TSyncRS>();
    // The port must be set before Open.
    holder_->SetPort(BusyPort);
    holder_->Open();
}

void TestComSet::cleanup()
{
    // The holder is closed before the pair under its port goes away; masking is redone after the
    // links are removed.
    holder_.reset();
    free_.reset();
    busy_.reset();
    TestEnvironment::MaskSystemPorts();
    messages_.reset();
}

void TestComSet::controlsAndDefaults()
{
    TfComSet dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Communication Settings"));
    QCOMPARE(Child<QGroupBox>(&dialog, "rgCommType")->title(), QStringLiteral("Communication interface"));
    QStringList radios;
    for (const char *name : {"rbServiceCable", "rbRS232", "rbRS485", "rbEthernet"})
        radios.append(Child<QRadioButton>(&dialog, name)->text());
    QCOMPARE(radios, (QStringList{"Service cable KX417", "Serial RS232", "Serial RS485", "Ethernet"}));
    QCOMPARE(Child<QGroupBox>(&dialog, "gbDevSet")->title(), QStringLiteral("Device settings"));
    QCOMPARE(Child<QLabel>(&dialog, "lComPort")->text(), QStringLiteral("COM port:"));
    QCOMPARE(Child<QLabel>(&dialog, "lBaudRate")->text(), QStringLiteral("Baudrate:"));
    QCOMPARE(Items(Child<QComboBox>(&dialog, "cbBaudRate")),
             (QStringList{"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000",
                          "57600", "115200", "Unknown"}));
    QCOMPARE(Child<QLabel>(&dialog, "lDevAddr")->text(), QStringLiteral("Address:"));
    QCOMPARE(Child<QLineEdit>(&dialog, "eDevAddr")->maxLength(), 3);
    QCOMPARE(Child<QCheckBox>(&dialog, "chbDevAddr")->text(), QStringLiteral("Unknown"));
    QCOMPARE(Child<QLabel>(&dialog, "lIP")->text(), QStringLiteral("IP address:"));
    QCOMPARE(Child<QLineEdit>(&dialog, "eIP")->maxLength(), 15);
    QCOMPARE(Child<QPushButton>(&dialog, "btnFind")->text(), QStringLiteral("Find &Device..."));
    QCOMPARE(Child<QPushButton>(&dialog, "btnOK")->text(), QStringLiteral("OK"));
    QVERIFY(Child<QPushButton>(&dialog, "btnOK")->isDefault());
    QCOMPARE(Child<QPushButton>(&dialog, "btnCancel")->text(), QStringLiteral("Cancel"));

    // The dialog's own defaults.
    QVERIFY(Child<QRadioButton>(&dialog, "rbServiceCable")->isChecked());
    // The defaults expected when nothing has been preset: service cable, 9600, address 1 and a
    // fixed IP.
    QCOMPARE(Child<QComboBox>(&dialog, "cbBaudRate")->currentText(), QStringLiteral("9600"));
    QCOMPARE(Child<QLineEdit>(&dialog, "eDevAddr")->text(), QStringLiteral("1"));
    QCOMPARE(Child<QLineEdit>(&dialog, "eIP")->text(), QStringLiteral("192.168.1.213"));
    QCOMPARE(dialog.InterfaceType(), quint8(icServiceCable));
}

void TestComSet::visibilityFollowsInterface_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("production");
    QTest::addColumn<QStringList>("shown");
    // Each group follows the name order ShownControls uses, so concatenation gives its exact
    // result.
    const QStringList com{"lComPort", "cbComPort"};
    const QStringList baud{"lBaudRate", "cbBaudRate"};
    const QStringList address{"lDevAddr", "eDevAddr"};
    const QStringList ip{"lIP", "eIP", "btnFind"};
    // Only the service cable changes with the production option, which adds the baud rate.
    // chbDevAddr is in no row, so it is expected hidden in every case.
    QTest::newRow("service cable") << 0 << false << com;
    QTest::newRow("service cable, production") << 0 << true << com + baud;
    QTest::newRow("RS232") << 1 << false << com + baud + address;
    QTest::newRow("RS485") << 2 << false << com + baud + address;
    QTest::newRow("RS485, production") << 2 << true << com + baud + address;
    QTest::newRow("Ethernet") << 3 << false << ip;
    QTest::newRow("Ethernet, production") << 3 << true << ip;
}

void TestComSet::visibilityFollowsInterface()
{
    QFETCH(int, type);
    QFETCH(bool, production);
    QFETCH(QStringList, shown);
    TfComSet dialog;
    dialog.SetProductionOption(production);
    dialog.show();
    // Starting from another choice makes the second click an actual change: type 3 starts from 1,
    // every other type from 3.
    ChooseInterface(dialog, type == 3 ? 1 : 3); // start from a different choice
    ChooseInterface(dialog, type);
    QCOMPARE(ShownControls(dialog), shown);
    const QSize size = dialog.size();
    // Moving on to the next type, e.g. 3 wraps to 0, must not resize the dialog.
    ChooseInterface(dialog, (type + 1) % 4);
    QCOMPARE(dialog.size(), size); // no jumping between choices
}

void TestComSet::okValidation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<TCommSettings>("results");
    // Placeholder for refused rows; results are compared only when no message is expected.
    const TCommSettings none;
    // With RS485 the letter t is refused while u is accepted as a letter address.
    QTest::newRow("letter t") << 2 << "9600"
                              << "t"
                              << "" << InvalidAddress << "eDevAddr" << none;
    QTest::newRow("letter u") << 2 << "19200"
                              << "u"
                              << ""
                              << ""
                              << "" << TCommSettings{icRS485, FreePort, 19200, true, 'u', "192.168.1.213"};
    // "$FF" is read as hexadecimal and becomes number address 255.
    QTest::newRow("$FF") << 1 << "9600"
                         << "$FF"
                         << ""
                         << ""
                         << "" << TCommSettings{icRS232, FreePort, 9600, false, 255, "192.168.1.213"};
    // 256 is refused as an address, since an address must fit one byte.
    QTest::newRow("256") << 1 << "9600"
                         << "256"
                         << "" << InvalidAddress << "eDevAddr" << none;
    QTest::newRow("empty address") << 2 << "9600"
                                   << ""
                                   << ""
                                   << "Device address is required!"
                                   << "eDevAddr" << none;
    // "Unknown" baud rate gives -1 in the results.
    QTest::newRow("unknown baud rate") << 1 << "Unknown"
                                       << "7"
                                       << ""
                                       << ""
                                       << "" << TCommSettings{icRS232, FreePort, -1, false, 7, "192.168.1.213"};
    // Service cable ignores the hidden address and, without production, the chosen baud rate: t
    // and 115200 give address 1 and 9600.
    QTest::newRow("hidden address unchecked")
        << 0 << "115200"
        << "t"
        << ""
        << ""
        << "" << TCommSettings{icServiceCable, FreePort, 9600, false, 1, "192.168.1.213"};
    QTest::newRow("IP 192.168.1.300") << 3 << ""
                                      << ""
                                      << "192.168.1.300"
                                      << "Invalid IP address!"
                                      << "eIP" << none;
    // An address made only of spaces counts as empty.
    QTest::newRow("IP empty") << 3 << ""
                              << ""
                              << "  "
                              << "IP address is required!"
                              << "eIP" << none;
    QTest::newRow("IP valid, kept canonical")
        << 3 << ""
        << "t"
        << "192.168.001.010"
        << ""
        << "" << TCommSettings{icEthernet, FreePort, 9600, false, 1, "192.168.1.10"};
}

void TestComSet::okValidation()
{
    QFETCH(int, type);
    QFETCH(QString, baud);
    QFETCH(QString, address);
    QFETCH(QString, ip);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(TCommSettings, results);
    TfComSet dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ChooseInterface(dialog, type);
    // Index 0 is FreePort, which every accepted row expects.
    Child<QComboBox>(&dialog, "cbComPort")->setCurrentIndex(0);
    if (!baud.isEmpty())
        Child<QComboBox>(&dialog, "cbBaudRate")->setCurrentText(baud);
    Child<QLineEdit>(&dialog, "eDevAddr")->setText(address);
    if (!ip.isEmpty())
        Child<QLineEdit>(&dialog, "eIP")->setText(ip);
    // Focus starts on Cancel, so the focus check proves the dialog moves it to the refused field.
    Child<QPushButton>(&dialog, "btnCancel")->setFocus();

    PressOK(dialog);
    if (message.isEmpty()) {
        QCOMPARE(messages_->Texts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Results(), results);
    } else {
        QCOMPARE(messages_->Texts(), QStringList{message});
        // Refusals are expected as error boxes, and the dialog stays open.
        QCOMPARE(messages_->shown[0].type, TMsgDlgType::mtError);
        QVERIFY(dialog.isVisible());
        QCOMPARE(FocusName(dialog), focus);
    }
}

void TestComSet::portListShowsExistingPorts()
{
    TfComSet dialog;
    QComboBox *list = Child<QComboBox>(&dialog, "cbComPort");
    // Free and busy ports are listed; numbers without a device are not.
    QCOMPARE(Items(list), (QStringList{PortNames::DisplayName(FreePort), PortNames::DisplayName(BusyPort)}));
    // A pty link shows its pts name after the COM name.
    QVERIFY(list->itemText(0).startsWith(QStringLiteral("COM3 (pts/")));
    // COM1 is not there: the first port is selected.
    QCOMPARE(list->currentIndex(), 0);

    // Presetting the held port selects it, and OK accepts it.
    dialog.PresetComPort(BusyPort);
    QCOMPARE(list->currentIndex(), 1);
    ChooseInterface(dialog, 1);
    PressOK(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ComPort(), quint8(BusyPort));
}

void TestComSet::vanishedPortBlocksOk()
{
    const QString vanished = QStringLiteral("Selected COM port was disconnected! Please select new COM port.");
    TfComSet dialog;
    dialog.show();
    ChooseInterface(dialog, 1);
    dialog.PresetComPort(BusyPort);
    // The holder and the pair are removed and the ports masked again, which is what an unplugged
    // adapter looks like to the open dialog.
    holder_.reset();
    busy_.reset(); // the adapter is pulled out
    TestEnvironment::MaskSystemPorts();

    // The port stays chosen, shown as not there, however often OK is pressed.
    QComboBox *list = Child<QComboBox>(&dialog, "cbComPort");
    for (int press = 1; press <= 2; ++press) {
        PressOK(dialog);
        // Each press adds one more copy of the message: QStringList(press, vanished) is press
        // copies.
        QCOMPARE(messages_->Texts(), QStringList(press, vanished));
        QVERIFY(dialog.isVisible());
        QCOMPARE(FocusName(dialog), QStringLiteral("cbComPort"));
        QCOMPARE(list->currentText(), QStringLiteral("COM4 (not present)"));
    }

    // Plugged in again: OK takes it.
    busy_ = std::make_unique<TPtyPair>();
    QVERIFY(busy_->LinkAs(BusyPort));
    PressOK(dialog);
    QCOMPARE(messages_->Texts().size(), 2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ComPort(), quint8(BusyPort));
}

void TestComSet::absentPresetPortStaysChosen()
{
    // As after an unplug: the window presets the port it was connected to.
    constexpr int GonePort = 9;
    TfComSet dialog;
    dialog.show();
    TCommSettings settings;
    settings.InterfaceType = icRS232;
    settings.ComPort = GonePort;
    // Preset with an absent port 9 appends a "not present" entry after the real ports and selects
    // it.
    dialog.Preset(settings);
    QComboBox *list = Child<QComboBox>(&dialog, "cbComPort");
    QCOMPARE(Items(list), (QStringList{PortNames::DisplayName(FreePort), PortNames::DisplayName(BusyPort),
                                       QStringLiteral("COM9 (not present)")}));
    QCOMPARE(list->currentText(), QStringLiteral("COM9 (not present)"));
    PressOK(dialog);
    QCOMPARE(messages_->Texts(),
             QStringList{QStringLiteral("Selected COM port was disconnected! Please select new COM port.")});
    QVERIFY(dialog.isVisible());

    // The user picks a port that is there.
    list->setCurrentIndex(0);
    PressOK(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ComPort(), quint8(FreePort));
    QVERIFY(!Items(list).contains(QStringLiteral("COM9 (not present)")));
}

void TestComSet::noComPortsWarnsOncePerDialog()
{
    // All port links are removed, so no COM port exists at all.
    holder_.reset();
    free_.reset();
    busy_.reset();
    TestEnvironment::MaskSystemPorts();
    const QString noPorts = QStringLiteral("No COM ports have been found! You won't be able to connect any sensors.");

    TfComSet dialog;
    dialog.show();
    // The warning may arrive after show() returns, so this retries until it appears.
    QTRY_COMPARE(messages_->Texts(), QStringList{noPorts});
    // The default service cable needs a port: both OK presses are refused without a second
    // warning.
    PressOK(dialog);
    PressOK(dialog);
    QCOMPARE(messages_->Texts(), QStringList{noPorts});
    QVERIFY(dialog.isVisible());

    // Ethernet needs no COM port, so OK is accepted.
    ChooseInterface(dialog, icEthernet);
    PressOK(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.InterfaceType(), quint8(icEthernet));

    // A new dialog warns again, at OK when it was never shown.
    TfComSet second;
    // The second dialog is never shown, so its single warning must come from the first OK.
    ChooseInterface(second, icRS232);
    PressOK(second);
    PressOK(second);
    QCOMPARE(messages_->Texts(), (QStringList{noPorts, noPorts}));
}

void TestComSet::dropDownRefreshesTheList()
{
    TfComSet dialog;
    dialog.show();
    QComboBox *list = Child<QComboBox>(&dialog, "cbComPort");
    // Index 1 is chosen before the new port 9 appears, so the refresh has to keep the choice.
    list->setCurrentIndex(1);
    TPtyPair added;
    QVERIFY(added.LinkAs(9));
    // Opening the drop-down rescans the ports.
    list->showPopup();
    list->hidePopup();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(2), PortNames::DisplayName(9));
    QCOMPARE(list->currentIndex(), 1); // the choice stays
}

void TestComSet::presettersRaise_data()
{
    using Preset = std::function<void(TfComSet &)>;
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shows");
    // A refused baud rate leaves the combo at 9600, while -1 selects "Unknown" without an error.
    QTest::newRow("baud rate 9601") << Preset([](TfComSet &d) { d.PresetBaudRate(9601); }) << "Invalid baud rate!"
                                    << "cbBaudRate"
                                    << "9600";
    QTest::newRow("baud rate 128000") << Preset([](TfComSet &d) { d.PresetBaudRate(128000); }) << "Invalid baud rate!"
                                      << "cbBaudRate"
                                      << "9600";
    QTest::newRow("baud rate unknown") << Preset([](TfComSet &d) { d.PresetBaudRate(-1); }) << ""
                                       << "cbBaudRate"
                                       << "Unknown";
    QTest::newRow("address 256") << Preset([](TfComSet &d) { d.PresetAddress(256); }) << InvalidAddress << "eDevAddr"
                                 << "1";
    // Negative addresses are refused like those above 255, and the field keeps 1.
    QTest::newRow("address -1") << Preset([](TfComSet &d) { d.PresetAddress(-1); }) << InvalidAddress << "eDevAddr"
                                << "1";
    // With the letter flag set, uppercase T and the number 5 are refused, while u is accepted.
    QTest::newRow("letter T") << Preset([](TfComSet &d) {
        d.PresetCharAddress(true);
        d.PresetAddress('T');
    }) << InvalidAddress << "eDevAddr"
                              << "1";
    QTest::newRow("letter flag, number 5") << Preset([](TfComSet &d) {
        d.PresetCharAddress(true);
        d.PresetAddress(5);
    }) << InvalidAddress << "eDevAddr"
                                           << "1";
    QTest::newRow("letter u") << Preset([](TfComSet &d) {
        d.PresetCharAddress(true);
        d.PresetAddress('u');
    }) << ""
                              << "eDevAddr"
                              << "u";
    QTest::newRow("number 200") << Preset([](TfComSet &d) { d.PresetAddress(200); }) << ""
                                << "eDevAddr"
                                << "200";
    // An IP with three parts is refused and the field keeps the default; an accepted IP is shown
    // without leading zeros.
    QTest::newRow("IP 1.2.3") << Preset([](TfComSet &d) { d.PresetIPAddress(QStringLiteral("1.2.3")); })
                              << "Invalid IP address!"
                              << "eIP"
                              << "192.168.1.213";
    QTest::newRow("IP canonical") << Preset([](TfComSet &d) { d.PresetIPAddress(QStringLiteral("010.0.00.1")); }) << ""
                                  << "eIP"
                                  << "10.0.0.1";
}

void TestComSet::presettersRaise()
{
    using Preset = std::function<void(TfComSet &)>;
    QFETCH(Preset, preset);
    QFETCH(QString, error);
    QFETCH(QString, control);
    QFETCH(QString, shows);
    TfComSet dialog;
    // Rows that expect no refusal hold an empty string here.
    QCOMPARE(RaisedText([&] { preset(dialog); }), error);
    QWidget *widget = Child<QWidget>(&dialog, control.toLatin1().constData());
    const auto *edit = qobject_cast<QLineEdit *>(widget);
    // The control is either a line edit or a combo box, so the shown text is read from whichever
    // it is.
    QCOMPARE(edit != nullptr ? edit->text() : qobject_cast<QComboBox *>(widget)->currentText(), shows);
}

void TestComSet::keyFilters_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The address filter keeps $ and hexadecimal digits and drops minus and dot; spaces are
    // dropped.
    QTest::newRow("address: $ and hexadecimal") << "eDevAddr"
                                                << "$-F.F"
                                                << "$FF";
    QTest::newRow("address: letters") << "eDevAddr"
                                      << " u"
                                      << "u";
    // The IP filter keeps only digits and dots: "10a.0-0.,1 " gives "10.00.1".
    QTest::newRow("IP: digits and dots") << "eIP"
                                         << "10a.0-0.,1 "
                                         << "10.00.1";
}

void TestComSet::keyFilters()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    TfComSet dialog;
    dialog.show();
    ChooseInterface(dialog, control == QLatin1String("eIP") ? icEthernet : icRS232);
    auto *edit = Child<QLineEdit>(&dialog, control.toLatin1().constData());
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), text);
    // Backspace works, and shortcuts held with Ctrl pass the filter.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), text.chopped(1));
    // Ctrl+V pastes a minus that typing would have dropped, so shortcuts are expected to bypass
    // the filter.
    QGuiApplication::clipboard()->setText(QStringLiteral("-"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), text.chopped(1) + QStringLiteral("-"));
}

void TestComSet::runCommSettings_data()
{
    using Action = std::function<void(TfComSet &)>;
    QTest::addColumn<TCommSettings>("fields");
    QTest::addColumn<bool>("production");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<TCommSettings>("after");
    QTest::addColumn<QStringList>("boxes");
    // RS485 preset with letter K; rows that cancel or accept unchanged must give it back as it
    // was.
    const TCommSettings rs485{icRS485, FreePort, 19200, true, 'K', "10.0.0.5"};
    const TCommSettings none;
    const Action cancel = [](TfComSet &d) { QTest::mouseClick(Child<QPushButton>(&d, "btnCancel"), Qt::LeftButton); };
    const Action ok = [](TfComSet &d) { PressOK(d); };
    const Action unknownBaud = [](TfComSet &d) {
        Child<QComboBox>(&d, "cbBaudRate")->setCurrentText(QStringLiteral("Unknown"));
        PressOK(d);
    };
    const Action ethernet = [](TfComSet &d) {
        ChooseInterface(d, icEthernet);
        PressOK(d);
    };
    QTest::newRow("cancel") << rs485 << false << cancel << int(TCommSettingsOutcome::Cancelled) << rs485
                            << QStringList{};
    QTest::newRow("unknown baud rate") << rs485 << false << unknownBaud
                                       << int(TCommSettingsOutcome::AcceptedUnknownBaud) << rs485 << QStringList{};
    QTest::newRow("presets come back") << rs485 << false << ok << int(TCommSettingsOutcome::Accepted) << rs485
                                       << QStringList{};
    // Accepting Ethernet keeps the preset IP, while port, baud rate and address come back as
    // FreePort, 9600, number 1.
    QTest::newRow("Ethernet") << rs485 << false << ethernet << int(TCommSettingsOutcome::Accepted)
                              << TCommSettings{icEthernet, FreePort, 9600, false, 1, "10.0.0.5"} << QStringList{};
    QTest::newRow("nothing chosen yet: the dialog's defaults")
        << none << false << ok << int(TCommSettingsOutcome::Accepted)
        << TCommSettings{icServiceCable, FreePort, 9600, false, 1, "192.168.1.213"} << QStringList{};
    const TCommSettings cable57600{icServiceCable, FreePort, 57600, false, 1, "192.168.1.213"};
    // With production, the service cable keeps its 57600 baud rate.
    QTest::newRow("production: service cable with baud rate")
        << cable57600 << true << ok << int(TCommSettingsOutcome::Accepted) << cable57600 << QStringList{};
    // The letter flag with number 5 is refused with one box; flag and address fall back to false
    // and 1, the other fields are preset.
    QTest::newRow("a refused preset is shown, the rest preset")
        << TCommSettings{icRS232, BusyPort, 38400, true, 5, "10.0.0.5"} << false << ok
        << int(TCommSettingsOutcome::Accepted) << TCommSettings{icRS232, BusyPort, 38400, false, 1, "10.0.0.5"}
        << QStringList{InvalidAddress};
}

void TestComSet::runCommSettings()
{
    using Action = std::function<void(TfComSet &)>;
    QFETCH(TCommSettings, fields);
    QFETCH(bool, production);
    QFETCH(Action, action);
    QFETCH(int, outcome);
    QFETCH(TCommSettings, after);
    QFETCH(QStringList, boxes);
    // The poll must be armed before RunCommSettings blocks.
    OnModalDialog(action);
    QCOMPARE(int(RunCommSettings(nullptr, fields, production)), outcome);
    // fields is both the preset and the output, so it is compared after the run.
    QCOMPARE(fields, after);
    QCOMPARE(messages_->Texts(), boxes);
}

void TestComSet::settingsSurviveAndComeBack()
{
    // Accepted RS485 settings are stored, read back by a new settings object
    // and preset the next dialog.
    TCommSettings fields{icRS485, BusyPort, 115200, true, 'Z', "192.168.1.213"};
    OnModalDialog([](TfComSet &d) { PressOK(d); });
    QCOMPARE(RunCommSettings(nullptr, fields, false), TCommSettingsOutcome::Accepted);
    CommSettings::Save(fields);
    // Save and Load round-trip the whole accepted RS485 set.
    QCOMPARE(CommSettings::Load(), fields);

    // Ethernet is stored with its IP only; the serial values stay and come
    // back when the next dialog switches to RS485.
    TCommSettings loaded = CommSettings::Load();
    OnModalDialog([](TfComSet &d) {
        ChooseInterface(d, icEthernet);
        Child<QLineEdit>(&d, "eIP")->setText(QStringLiteral("10.1.2.3"));
        PressOK(d);
    });
    QCOMPARE(RunCommSettings(nullptr, loaded, false), TCommSettingsOutcome::Accepted);
    CommSettings::Save(loaded);
    loaded = CommSettings::Load();
    QCOMPARE(loaded.InterfaceType, quint8(icEthernet));
    QCOMPARE(loaded.IPAddress, QStringLiteral("10.1.2.3"));
    OnModalDialog([](TfComSet &d) {
        ChooseInterface(d, icRS485);
        PressOK(d);
    });
    // Switching back to RS485 restores the stored 115200 and Z together with the newly saved IP.
    QCOMPARE(RunCommSettings(nullptr, loaded, false), TCommSettingsOutcome::Accepted);
    QCOMPARE(loaded, (TCommSettings{icRS485, BusyPort, 115200, true, 'Z', "10.1.2.3"}));

    // A stored letter flag with a number address opens the dialog without
    // any refusal.
    {
        // The block ends this settings object's lifetime before CommSettings::Load runs.
        const auto settings = AppSettings::Open();
        settings->setValue(QStringLiteral("DEVICE/Type"), QStringLiteral("2"));
        settings->setValue(QStringLiteral("DEVICE/Character"), QStringLiteral("1"));
        settings->setValue(QStringLiteral("DEVICE/Address"), QStringLiteral("5"));
    }
    TCommSettings badPair = CommSettings::Load();
    OnModalDialog([](TfComSet &d) { PressOK(d); });
    // The stored pair is accepted with no box; the letter flag is cleared and the address falls
    // back to 1.
    QCOMPARE(RunCommSettings(nullptr, badPair, false), TCommSettingsOutcome::Accepted);
    QCOMPARE(messages_->Texts(), QStringList());
    QCOMPARE(badPair.CharAddress, false);
    QCOMPARE(badPair.DeviceAddress, quint8(1));
}

PELINOR_TEST_GUI_MAIN(TestComSet)
#include "test_uTComSet.moc"
