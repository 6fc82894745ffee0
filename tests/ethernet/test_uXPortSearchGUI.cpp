/*
 * Drives the Find Device and Change IP address dialogs, and the two windows that open Find Device,
 * through their real widgets with scripted answers. initTestCase runs once before every test: it
 * takes a free UDP port, writes an INI file naming it, and starts three simulated sensors that
 * every later search is expected to list exactly. Modal dialogs are answered by handlers
 * registered with WhenModalOpens before the click that opens them. Message boxes are caught by a
 * TScriptedMessages object in scope. The settings and upgrade windows reach the INI file through
 * SetAppFolders rather than SetIniFile.
 */
#include "ethernet/uTUpFirm.h"
#include "ethernet/uXPortBase.h"
#include "ethernet/uXPortIPChangeGUI.h"
#include "ethernet/uXPortSearchGUI.h"
#include "shell/uAppFolders.h"
#include "shell/uTComSet.h"
#include "support/MockClock.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>

// The Find Device and Change IP address dialogs against virtual sensors that
// share the broadcast address of loopback on a module port of this test's
// own; the INI file points the search there.
namespace {

// Stands in for the dialogs' pinger: every Ping returns false, whatever host and number it gets.
class SilentPinger final : public IPinger {
public:
    bool Ping(const QString &, int) override { return false; }
};

// Collects one column's text from each top-level row, in the order the view shows them now, so a
// sort order can be compared as a list.
QStringList Column(QTreeWidget *list, int column)
{
    QStringList texts;
    for (int n = 0; n < list->topLevelItemCount(); ++n)
        texts.append(list->topLevelItem(n)->text(column));
    return texts;
}

} // namespace

class TestXPortSearchGUI : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listsSortsAndSelects();
    void changeIPSearchesAgain();
    void ipChangeDialog();
    void findDeviceFillsTheCommunicationSettings();
    void findDeviceFillsTheUpgradeAddress();

private:
    // The INI file lives in the temporary folder, where the later window tests also find it
    // through SetAppFolders.
    QString iniFile() const { return dir_.filePath(QStringLiteral("Pelinor.ini")); }

    // Holds the INI file for the whole test case and is removed with the test object.
    QTemporaryDir dir_;
    QString port_;
    std::vector<std::unique_ptr<SimProcess>> sims_;
};

void TestXPortSearchGUI::initTestCase()
{
    // Binding port 0 on the loopback broadcast address lets the system pick a free port. The
    // socket is closed again so the simulators can bind that same port.
    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.255.255.255")), 0));
    port_ = QString::number(probe.localPort());
    probe.close();
    QFile ini(iniFile());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Broadcast and UdpPort send the search to the simulators. The GlobalTypes entry supplies the
    // text "Four channels" that listsSortsAndSelects looks for in the type column.
    ini.write(QStringLiteral("[Connection]\nReadTimeout=200\nAdapters=127.0.0.1\nBroadcast=127.255.255.255\n"
                             "UdpPort=%1\n[GlobalTypes]\nSensor129=Four channels\n")
                  .arg(port_)
                  .toLatin1());
    ini.close();
    // Hosts 9, 10 and 50 sort differently as text (10, 50, 9) and as numbers (9, 10, 50), which
    // the sorting check needs.
    const QList<QPair<QString, QString>> sensors = {
        {"Q0110-4-5-8.00", "127.0.17.50"}, {"Q0011-1-3-0.00", "127.0.17.9"}, {"Q0117-9-5-0.00", "127.0.17.10"}};
    for (const auto &[profile, host] : sensors) {
        sims_.push_back(std::make_unique<SimProcess>());
        QVERIFY2(sims_.back()->start({"--profile", profile, "--host", host, "--udp-port", port_, "--modbus-port", "0",
                                      "--snmp-port", "0"}),
                 qPrintable(sims_.back()->errorString()));
    }
}

void TestXPortSearchGUI::listsSortsAndSelects()
{
    TfXPortSearchGUI dialog;
    dialog.SetIniFile(iniFile());
    dialog.show();
    auto *list = Child<QTreeWidget>(&dialog, "lvDevices");
    // Search answers arrive asynchronously, so QTRY polls until all three simulators are listed.
    QTRY_COMPARE(list->topLevelItemCount(), 3);
    QTRY_VERIFY(Child<QPushButton>(&dialog, "btnSelect")->isEnabled());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Find device"));
    QVERIFY(list->isColumnHidden(XPortSearchRows::ColAdapter));
    QVERIFY(Child<QPushButton>(&dialog, "btnChangeIP")->isEnabled());
    QCOMPARE(Child<QPushButton>(&dialog, "btnHelp")->text(), QStringLiteral("Help! My device wasn't found!"));
    // The first row is selected at once.
    QCOMPARE(dialog.SelectedIP(), list->topLevelItem(0)->text(0));
    QVERIFY(Column(list, XPortSearchRows::ColType).contains(QStringLiteral("Four channels")));
    QVERIFY(Column(list, XPortSearchRows::ColDescription).contains(QStringLiteral("Server room")));

    if (qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR")).filePath("find-device.png"));

    // Addresses in numeric order, not as text.
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(0) + 5, list->header()->height() / 2));
    QCOMPARE(Column(list, XPortSearchRows::ColIP), (QStringList{"127.0.17.9", "127.0.17.10", "127.0.17.50"}));
    // A new search keeps the order chosen.
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnSearch"), Qt::LeftButton);
    // The search button is disabled while a search runs; once it is enabled again, the new search
    // has filled the list.
    QTRY_VERIFY(Child<QPushButton>(&dialog, "btnSearch")->isEnabled());
    QCOMPARE(Column(list, XPortSearchRows::ColIP), (QStringList{"127.0.17.9", "127.0.17.10", "127.0.17.50"}));

    // A double click selects.
    QTreeWidgetItem *third = list->topLevelItem(2);
    list->setCurrentItem(third);
    QCOMPARE(dialog.SelectedMAC(), QStringLiteral("00-20-4A-45-80-12"));
    const QRect cell = list->visualItemRect(third);
    // The view takes a double click after the press of a first click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    // A double click on a row accepts the dialog with that row's address.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.SelectedIP(), QStringLiteral("127.0.17.50"));
}

void TestXPortSearchGUI::changeIPSearchesAgain()
{
    // Collects the message boxes shown while it exists, with their titles, instead of showing
    // them.
    TScriptedMessages messages;
    SilentPinger pinger;
    TfXPortSearchGUI dialog;
    dialog.SetIniFile(iniFile());
    dialog.SetPinger(&pinger);
    dialog.show();
    auto *list = Child<QTreeWidget>(&dialog, "lvDevices");
    QTRY_COMPARE(list->topLevelItemCount(), 3);
    QTRY_VERIFY(Child<QPushButton>(&dialog, "btnChangeIP")->isEnabled());
    // Rows come in the order answers arrive, so the module is found by its address in column 0.
    for (int n = 0; n < list->topLevelItemCount(); ++n) {
        if (list->topLevelItem(n)->text(0) == QLatin1String("127.0.17.9"))
            list->setCurrentItem(list->topLevelItem(n));
    }
    QString shownMac;
    // Runs once the change dialog opens modally: it records the MAC the dialog was given, enters a
    // new address and presses Change. The click below therefore returns only after that dialog has
    // closed.
    WhenModalOpens("TfXPortIPChangeGUI", [&shownMac](QDialog *change) {
        shownMac = Child<QLineEdit>(change, "EdtMac")->text();
        Child<QLineEdit>(change, "IPEdtAddress")->setText(QStringLiteral("192.168.7.9"));
        Child<QPushButton>(change, "BBChange")->click();
    });
    // Log lines from before the click are skipped, so the identity request found below belongs to
    // the search after the change.
    const int logBefore = int(sims_[1]->logLines().size());
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnChangeIP"), Qt::LeftButton);

    QCOMPARE(shownMac, QStringLiteral("00-20-4A-71-10-42"));
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Request of IP address change was successfully sent.")});
    QCOMPARE(messages.shown[0].title, QStringLiteral("Information"));
    // The simulator applies the address from the datagram on its own schedule, so QTRY polls its
    // ip field.
    QTRY_COMPARE(sims_[1]->command(QStringLiteral("field ip")), QStringLiteral("ok 192.168.7.9"));
    // The change ended with OK: the list was searched again.
    QVERIFY(sims_[1]->logLines().mid(logBefore).join('\n').contains("op=identity"));
    // The module still answers the new search, so the list again holds three rows.
    QCOMPARE(list->topLevelItemCount(), 3);
}

void TestXPortSearchGUI::ipChangeDialog()
{
    // The mock clock records each wait instead of sleeping; the last wait is checked after the
    // help-mode send.
    TMockClock clock;
    TScriptedMessages messages;
    SilentPinger pinger;
    QUdpSocket listener;
    // The listener shares the broadcast address and gets its own free port. The dialog is told
    // that port through TDiscoveryNetwork, so every datagram it sends arrives here.
    QVERIFY(listener.bind(QHostAddress(QStringLiteral("127.255.255.255")), 0, QUdpSocket::ShareAddress));
    TDiscoveryNetwork network;
    // Two loopback adapters, so help mode must send once from each.
    network.Adapters = {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2"))};
    network.Broadcast = QHostAddress(QStringLiteral("127.255.255.255"));
    network.Port = listener.localPort();

    {
        TfXPortIPChangeGUI dialog;
        dialog.SetNetwork(network);
        dialog.SetPinger(&pinger);
        dialog.IPText = QStringLiteral("192.168.1.10");
        dialog.MacText = QStringLiteral("00:20:4A:12:AB:CD");
        dialog.show();
        auto *ip = Child<QLineEdit>(&dialog, "IPEdtAddress");
        auto *dhcp = Child<QCheckBox>(&dialog, "ChbDHCP");
        auto *arp = Child<QCheckBox>(&dialog, "ChBARPOnly");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Change IP address"));
        QCOMPARE(ip->text(), QStringLiteral("192.168.1.10"));
        QVERIFY(arp->isVisible());
        QCOMPARE(dialog.focusWidget(), ip);
        // ARP is checked first to show that turning DHCP on unchecks and disables it.
        arp->setChecked(true);
        dhcp->click();
        QCOMPARE(ip->text(), QStringLiteral("0.0.0.0"));
        QVERIFY(!ip->isEnabled());
        QVERIFY(!arp->isChecked());
        QVERIFY(!arp->isEnabled());
        dhcp->click();
        QCOMPARE(ip->text(), QStringLiteral("192.168.1.10"));
        QVERIFY(ip->isEnabled());
        // A MAC with colons is refused and nothing goes out.
        Child<QPushButton>(&dialog, "BBChange")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("MAC address syntax error.")});
        QCOMPARE(messages.shown[0].title, QStringLiteral("Error"));
        // Nothing received within 200 ms shows that the refused MAC sent no datagram.
        QVERIFY(!listener.waitForReadyRead(200));
    }

    // Help mode: no ARP box; DHCP goes out from every adapter.
    messages.Clear();
    TfXPortIPChangeGUI help;
    help.SetNetwork(network);
    help.SetPinger(&pinger);
    help.HelpMode = true;
    help.show();
    QVERIFY(!Child<QCheckBox>(&help, "ChBARPOnly")->isVisible());
    // A MAC in lower case with dashes is accepted, unlike the colon form above.
    Child<QLineEdit>(&help, "EdtMac")->setText(QStringLiteral("00-20-4a-12-ab-cd"));
    Child<QCheckBox>(&help, "ChbDHCP")->click();
    Child<QPushButton>(&help, "BBChange")->click();
    QCOMPARE(help.result(), int(QDialog::Accepted));
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].title, QStringLiteral("Information"));
    // After sending, the dialog waits 1000 ms on the mock clock.
    QCOMPARE(clock.Waits().last(), 1000);
    QList<QHostAddress> senders;
    // Reads until two datagrams are in, waiting up to 2 s for each; every one must carry the same
    // payload.
    while (senders.size() < 2 && (listener.hasPendingDatagrams() || listener.waitForReadyRead(2000))) {
        const QNetworkDatagram d = listener.receiveDatagram();
        QCOMPARE(d.data(), QByteArray::fromHex("000000FC49502D53455455500000ABCD00000000"));
        senders.append(d.senderAddress());
    }
    // The senders match the adapter list in its order, one datagram per adapter.
    QCOMPARE(senders, network.Adapters);
}

namespace {

// Answers the Find Device dialog once it opens: picks the module at the
// address, or cancels when the address is empty.
void WhenFindDeviceOpens(const QString &address)
{
    WhenModalOpens("TfXPortSearchGUI", [address](QDialog *find) {
        auto *list = Child<QTreeWidget>(find, "lvDevices");
        // The handler waits for the search itself, since the dialog starts it when it opens.
        QTRY_COMPARE(list->topLevelItemCount(), 3);
        QTRY_VERIFY(Child<QPushButton>(find, "btnSelect")->isEnabled());
        if (address.isEmpty()) {
            Child<QPushButton>(find, "btnCancel")->click();
            return;
        }
        // If no row has the address, the row already current stays selected.
        for (int n = 0; n < list->topLevelItemCount(); ++n) {
            if (list->topLevelItem(n)->text(0) == address)
                list->setCurrentItem(list->topLevelItem(n));
        }
        Child<QPushButton>(find, "btnSelect")->click();
    });
}

} // namespace

void TestXPortSearchGUI::findDeviceFillsTheCommunicationSettings()
{
    // The program's INI file lies beside the program.
    SetAppFolders(dir_.path());
    // The settings window's Find button opens the same search dialog, which the handler registered
    // below answers.
    TfComSet comSet;
    comSet.show();
    Child<QRadioButton>(&comSet, "rbEthernet")->click();
    WhenFindDeviceOpens(QStringLiteral("127.0.17.10"));
    Child<QPushButton>(&comSet, "btnFind")->click();
    // The address chosen in the dialog is copied into eIP.
    QCOMPARE(Child<QLineEdit>(&comSet, "eIP")->text(), QStringLiteral("127.0.17.10"));
}

void TestXPortSearchGUI::findDeviceFillsTheUpgradeAddress()
{
    SetAppFolders(dir_.path());
    TfTUpFirm upgrade;
    // A preset address shows whether Cancel leaves the field alone.
    upgrade.SetIPAddress(QStringLiteral("10.0.0.7"));
    upgrade.show();
    auto *address = Child<QLineEdit>(&upgrade, "eDevIP");
    // Cancel keeps the address the window gave.
    WhenFindDeviceOpens(QString());
    Child<QPushButton>(&upgrade, "btnFindDev")->click();
    QCOMPARE(address->text(), QStringLiteral("10.0.0.7"));
    WhenFindDeviceOpens(QStringLiteral("127.0.17.50"));
    Child<QPushButton>(&upgrade, "btnFindDev")->click();
    QCOMPARE(address->text(), QStringLiteral("127.0.17.50"));
}

PELINOR_TEST_GUI_MAIN(TestXPortSearchGUI)
#include "test_uXPortSearchGUI.moc"
