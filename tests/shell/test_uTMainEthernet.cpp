/*
 * Runs the main window against a separately started simulator process, with each test on its own
 * loopback host, so that connecting, identifying, reading, password handling and saving are
 * checked end to end. Each test starts a SimProcess with a profile and a host, builds a
 * TTestWindow, calls ConnectEthernet, and then checks widgets found by object name, the
 * simulator's log lines and its control-line answers. Control commands such as "channel", "set"
 * and "field" change what the device reports while the window is connected, so a check that
 * follows such a command waits with QTRY_ for the window's next read. Modal dialogs are answered
 * in advance through WhenModalOpens, which is registered before ConnectEthernet because the dialog
 * opens during the connection.
 */
#include "shell/uTMain.h"

#include "shell/uPBNumEdit.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// The main window with virtual Ethernet sensors, each on its own loopback
// address with the module's own ports.
namespace {

// A field of the virtual module's records, as its control line reports it.
QString Field(SimProcess &sim, const char *key)
{
    // On failure the reply is wrapped in angle brackets, so it cannot equal any expected value and
    // still shows in the failed comparison.
    QString answer;
    if (!sim.commandOk(QStringLiteral("field ") + QLatin1String(key), &answer))
        return QStringLiteral("<%1>").arg(answer);
    // Drops the reply's first three characters, which leaves the bare field value that the
    // comparisons at the end of the save test expect.
    return answer.mid(3);
}

} // namespace

class TestTMainEthernet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSensorWithChannelsShowsItsValuesOverModbusAndSnmp_data();
    void aSensorWithChannelsShowsItsValuesOverModbusAndSnmp();
    void aTransmitterBehindAModuleIsIdentifiedThroughItsMemory();
    void aWrongPasswordLeavesSetupNotAllowed();
    void aWebOnlyDeviceOpensTheWebDialogInstead();
    void anUnsupportedReleaseIsRefused();
    void saveWritesTheAlarmLimitsIntoTheModulesRecord();
};

// Two releases of the same kind of sensor, which differ only in how the -1100 marker is shown.
void TestTMainEthernet::aSensorWithChannelsShowsItsValuesOverModbusAndSnmp_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("noValue"); // how the channel's no-value marker -1100 reads
    QTest::newRow("Q0112-4-5-1.16") << "Q0112-4-5-1.16"
                                    << "127.0.0.181"
                                    << "Cold store"
                                    << "41160007"
                                    << "4-5-1.16"
                                    << "Error 2";
    QTest::newRow("Q0110-4-5-8.00") << "Q0110-4-5-8.00"
                                    << "127.0.0.182"
                                    << "Data centre"
                                    << "45800012"
                                    << "4-5-8.00"
                                    << "---";
}

void TestTMainEthernet::aSensorWithChannelsShowsItsValuesOverModbusAndSnmp()
{
    QFETCH(QString, profile);
    QFETCH(QString, host);
    QFETCH(QString, name);
    QFETCH(QString, serial);
    QFETCH(QString, firmware);
    QFETCH(QString, noValue);
    SimProcess sim;
    // The process's error string becomes the failure message, so a simulator that fails to launch
    // says why.
    QVERIFY2(sim.start({"--profile", profile, "--host", host}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectEthernet(host);
    // If the connection fails, every message the window showed is joined with '|' into the failure
    // text.
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    QVERIFY(t.TabShown("tabInfo"));
    // This device has no Output page, so its tab stays hidden while Info is shown.
    QVERIFY(!t.TabShown("tabOutput"));
    QCOMPARE(Text(t.w.get(), "lSensNameOrProtocol"), QStringLiteral("Sensor name:"));
    QCOMPARE(Text(t.w.get(), "stActSensNameOrProtocol"), name);
    QCOMPARE(Text(t.w.get(), "stActSerNum"), serial);
    QCOMPARE(Text(t.w.get(), "stActFirmVer"), firmware);
    QVERIFY(Child(t.w.get(), "gbProtocol")->isVisible());
    QVERIFY(Child<QRadioButton>(t.w.get(), "rbModBus")->isChecked());

    QVERIFY(sim.commandOk(QStringLiteral("channel 1 23.5")));
    // The window picks up the new value on its own read cycle, so QTRY_COMPARE polls; 23.5 shows
    // as "23.50 °C", with two decimals and the unit.
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("23.50 °C"));

    // The button answers clicks on its indicator and caption.
    auto *snmp = Child<QRadioButton>(t.w.get(), "rbSNMP");
    // The point 6 px from the left edge, at half the height, falls on the indicator rather than on
    // the widget's centre.
    QTest::mouseClick(snmp, Qt::LeftButton, {}, QPoint(6, snmp->height() / 2));
    QVERIFY(Child<QRadioButton>(t.w.get(), "rbSNMP")->isChecked());
    QVERIFY(sim.commandOk(QStringLiteral("channel 1 -4.2")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("-4.20 °C"));
    // The simulator's "snmp from=" log line shows that the reads really went over SNMP, not just
    // that the radio button changed.
    QTRY_VERIFY(!sim.logLines().filter(QStringLiteral("snmp from=")).isEmpty());
    // Releases from 4-5-5.00 on report error codes below -1100.0.
    QVERIFY(sim.commandOk(QStringLiteral("channel 1 -1100")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), noValue);

    t.w->RunCommand([&t] { t.w->Disconnect(); });
    // The test waits for the session to report disconnected instead of assuming Disconnect
    // finishes inside RunCommand.
    QTRY_VERIFY(!t.w->Session.Connected());
    // No message box was shown at any point, including during the switch of protocol and the
    // disconnect.
    QVERIFY(t.messages.shown.isEmpty());
}

void TestTMainEthernet::aTransmitterBehindAModuleIsIdentifiedThroughItsMemory()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.183");
    QVERIFY2(sim.start({"--profile", "Q0011-1-3-0.00", "--host", host}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectEthernet(host);
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    QVERIFY(t.w->Session.MspConnected);
    // A transmitter behind a module shows two versions joined by " / ".
    QCOMPARE(Text(t.w.get(), "stActFirmVer"), QStringLiteral("02.31 / 1-3-0.00"));
    QCOMPARE(Text(t.w.get(), "lQuan1"), QStringLiteral("Temperature:"));
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 21.5")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("21.50 °C"));
}

void TestTMainEthernet::aWrongPasswordLeavesSetupNotAllowed()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.184");
    QVERIFY2(sim.start({"--profile", "Q0011-1-5-7.00", "--host", host}), qPrintable(sim.errorString()));
    TTestWindow t;
    QString title;
    // Registered before ConnectEthernet, because the password dialog opens modally during the
    // connection; the handler enters a wrong password and confirms.
    WhenModalOpens("TfTTelnetPswd", [&title](QDialog *d) {
        title = d->windowTitle();
        Child<QLineEdit>(d, "ePassword")->setText(QStringLiteral("guess"));
        Child<QPushButton>(d, "btnOK")->click();
    });
    t.ConnectEthernet(host);
    // A wrong password still connects, but setup stays off and exactly one warning is shown.
    QVERIFY(t.Connected());
    QCOMPARE(title, QStringLiteral("Administrator password"));
    QVERIFY(!t.w->Session.SetupAllowed);
    QCOMPARE(t.messages.Texts(), QStringList{"Invalid password! Setup functions will not be available!"});
}

void TestTMainEthernet::aWebOnlyDeviceOpensTheWebDialogInstead()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.185");
    QVERIFY2(sim.start({"--profile", "Q0117-9-5-0.00", "--host", host}), qPrintable(sim.errorString()));
    TTestWindow t;
    QString link;
    WhenModalOpens("TfWebSetDlg", [&link](QDialog *d) {
        link = Text(d, "lLink");
        Child<QPushButton>(d, "btnClose")->click();
    });
    t.ConnectEthernet(host);
    // The dialog's link carries the simulator's host and port 8080; the window does not connect
    // and the Info tab stays hidden.
    QVERIFY(link.contains(QStringLiteral("http://127.0.0.185:8080")));
    QVERIFY(!t.w->Session.Connected());
    QVERIFY(!t.TabShown("tabInfo"));
    // The identification ran first: the module's records were read.
    QVERIFY(!sim.logLines().filter(QStringLiteral("op=read-record-4")).isEmpty());
    QVERIFY(t.messages.shown.isEmpty());
}

void TestTMainEthernet::anUnsupportedReleaseIsRefused()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.186");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    // The release is changed before the window connects, so identification reads the unsupported
    // 4-6-0.00.
    QVERIFY(sim.commandOk(QStringLiteral("field firmware 4-6-0.00")));
    TTestWindow t;
    t.ConnectEthernet(host);
    QVERIFY(!t.w->Session.Connected());
    QCOMPARE(t.messages.Texts(), QStringList{ConnectionTexts::FirmwareNotSupported()});
    // Exactly one dialog, and it carries the firmware-not-supported text.
    QCOMPARE(t.dialogs.size(), 1);
}

void TestTMainEthernet::saveWritesTheAlarmLimitsIntoTheModulesRecord()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.187");
    QVERIFY2(sim.start({"--profile", "Q0011-1-5-7.00", "--host", host}), qPrintable(sim.errorString()));
    TTestWindow t;
    WhenModalOpens("TfTTelnetPswd", [](QDialog *d) {
        Child<QLineEdit>(d, "ePassword")->setText(QStringLiteral("secret"));
        Child<QPushButton>(d, "btnOK")->click();
    });
    t.ConnectEthernet(host);
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    // The correct password allows setup, which makes the Config tab available.
    QVERIFY(t.w->Session.SetupAllowed);
    QVERIFY(t.TabShown("tabConfig"));
    t.ClickPage("tabConfig");
    QTRY_VERIFY(Child(t.w.get(), "gbCAlarms")->isVisible());
    auto *high = Child<TPBNumEdit>(t.w.get(), "pbneAlarmTempHigh");
    QVERIFY(high->isVisible());
    // The high temperature alarm starts at 27.5, as read from the module.
    QCOMPARE(high->Value(), 27.5);
    // The module of this release has no pressure alarm for this transmitter.
    QVERIFY(!Child(t.w.get(), "pbneAlarmPressHigh")->isVisible());

    QTest::mouseClick(high, Qt::LeftButton);
    // Selecting everything first makes the typed "31.5" replace the old value rather than extend
    // it.
    high->selectAll();
    QTest::keyClicks(high, QStringLiteral("31.5"));
    QTest::mouseClick(Child<QPushButton>(t.w.get(), "btnSave"), Qt::LeftButton);
    // Saving ends the session, so the test waits for the disconnect before checking the message
    // and the write of record 4.
    QTRY_VERIFY(!t.w->Session.Connected());
    QCOMPARE(t.messages.Texts(), QStringList{"New settings were successfully written into your sensor."});
    QVERIFY(!sim.logLines().filter(QStringLiteral("op=write-record-4")).isEmpty());
    // The module keeps the new limit beside the others it had.
    QCOMPARE(Field(sim, "temperature.high"), QStringLiteral("31.5"));
    // The low limit 18.0 and the humidity delay 30 are unchanged, so the write kept the rest of
    // the record.
    QCOMPARE(Field(sim, "temperature.low"), QStringLiteral("18.0"));
    QCOMPARE(Field(sim, "humidity.delay"), QStringLiteral("30"));
}

// The macro supplies main() for the GUI test; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
PELINOR_TEST_GUI_MAIN(TestTMainEthernet)
#include "test_uTMainEthernet.moc"
