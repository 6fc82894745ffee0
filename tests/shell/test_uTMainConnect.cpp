#include "shell/uTMain.h"

#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr int SimCom = 13;

} // namespace

class TestTMainConnect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void connectShowsDeviceAndLiveValues();
    void refusedDeviceReopensSettingsOnItsInterface();
    void errorCodesOfTheSensor();
    void failingReadingDisconnects();
    void connectFailureSaysWhatHappened_data();
    void connectFailureSaysWhatHappened();
    void removedPortDisconnects();
    void commandsWaitForTheRunningOne();
    void poseidonSensorOnTheInformationPage();
};

void TestTMainConnect::initTestCase() { TestEnvironment::MaskSystemPorts(); }

void TestTMainConnect::connectShowsDeviceAndLiveValues()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0131", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS485, SimCom, 19200, 12);
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    QCOMPARE(t.w->StatusText(), QStringLiteral("Sensor is connected"));
    auto *pages = Child<QTabWidget>(t.w.get(), "pcConSensor");
    QVERIFY(pages->isVisible());
    QCOMPARE(pages->currentWidget(), Child(t.w.get(), "tabInfo"));
    QCOMPARE(Child<QPushButton>(t.w.get(), "btnConnect")->text(), QStringLiteral("Disconnect"));

    QCOMPARE(Text(t.w.get(), "stActAddr"), QStringLiteral("12"));
    QCOMPARE(Text(t.w.get(), "lSensNameOrProtocol"), QStringLiteral("Protocol:"));
    QCOMPARE(Text(t.w.get(), "stActSensNameOrProtocol"), QStringLiteral("ModBus"));
    QCOMPARE(Text(t.w.get(), "stActSensType"), QStringLiteral("Q0131"));
    QCOMPARE(Text(t.w.get(), "stActSerNum"), QStringLiteral("15090012"));
    QVERIFY(Text(t.w.get(), "stActFirmVer").startsWith(QLatin1String("05.05  from  ")));
    QCOMPARE(Text(t.w.get(), "lQuan1"), QStringLiteral("Temperature:"));

    // The values follow the sensor.
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 21.5")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("21.50 °C"));
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 22.25")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("22.25 °C"));
    QVERIFY(Child(t.w.get(), "gbRelays")->isVisible());
    QVERIFY(Text(t.w.get(), "stActStateRe1") == QLatin1String("Opened") ||
            Text(t.w.get(), "stActStateRe1") == QLatin1String("Closed"));

    // A click during the reading disconnects at the end of the pass.
    QTest::mouseClick(Child<QPushButton>(t.w.get(), "btnConnect"), Qt::LeftButton);
    QTRY_VERIFY(!t.w->Session.Connected());
    QVERIFY(!pages->isVisible());
    QCOMPARE(t.w->StatusText(), QStringLiteral("Press 'Connect' button to connect sensor"));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestTMainConnect::poseidonSensorOnTheInformationPage()
{
    SimProcess sim;
    QVERIFY2(
        sim.start({"--profile", "Q0030", "--com", QString::number(SimCom), "--protocol", "poseidon", "--address", "C"}),
        qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 21.5")));
    TTestWindow t;
    t.w->Session.CharAddress = true;
    t.ConnectSerial(InterfaceRS485, SimCom, 38400, 'C');
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    QCOMPARE(Text(t.w.get(), "stActAddr"), QStringLiteral("C"));
    QCOMPARE(Text(t.w.get(), "stActSensNameOrProtocol"), QStringLiteral("HWg Poseidon"));
    QCOMPARE(Text(t.w.get(), "stActFirmVer"), QStringLiteral("02.91"));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("21.50 °C"));
    QVERIFY(sim.commandOk(QStringLiteral("set temperature error")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("Error"));
    QVERIFY(!Child(t.w.get(), "gbRelays")->isVisible());
    t.w->RunCommand([&t] { t.w->Disconnect(); });
    QVERIFY(!t.w->Session.Connected());
}

void TestTMainConnect::refusedDeviceReopensSettingsOnItsInterface()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS485, SimCom, 19200);
    QVERIFY(!t.Connected());
    QCOMPARE(t.messages.Texts(),
             QStringList{QStringLiteral("Interface for connected sensor Q0029 is different from selected! Select "
                                        "correct communication interface and try to connect again.")});
    QCOMPARE(t.dialogs.size(), 1);
    QCOMPARE(t.dialogs[0].InterfaceType, quint8(icRS232));
    QVERIFY(!Child(t.w.get(), "pcConSensor")->isVisible());

    // The next click connects again instead of disconnecting.
    t.messages.Clear();
    t.ConnectSerial(InterfaceRS232, SimCom, 19200);
    QVERIFY(t.Connected());
}

void TestTMainConnect::errorCodesOfTheSensor()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0030-errors", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS485, SimCom, 9600);
    QVERIFY(t.Connected());
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("Error 1"));
    QCOMPARE(Text(t.w.get(), "pActQuan2"), QStringLiteral("Error 2"));
    QCOMPARE(Text(t.w.get(), "pActQuan4"), QStringLiteral("Error 2"));
}

void TestTMainConnect::failingReadingDisconnects()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0075", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS232, SimCom, 57600);
    QVERIFY(t.Connected());
    QVERIFY(sim.commandOk(QStringLiteral("set co2 -999.8")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan5"), QStringLiteral("---"));

    QVERIFY(sim.commandOk(QStringLiteral("fault silence on")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("Reading error"));
    QTRY_VERIFY_WITH_TIMEOUT(!t.w->Session.Connected(), 10000);
    QCOMPARE(t.messages.Texts(), QStringList{QStringLiteral("Reading of values has failed!")});
    QCOMPARE(t.messages.shown[0].details, QStringLiteral("COM13, RS232, 57600 bit/s, address 1: No answer from the "
                                                         "sensor. Check the cable and the power, then the address "
                                                         "and the baud rate."));
    QCOMPARE(t.dialogs.size(), 1);
}

void TestTMainConnect::connectFailureSaysWhatHappened_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("hint");
    const QString checkLine = QStringLiteral("Check the address, the baud rate and the interface chosen.");
    QTest::newRow("nothing answers") << "fault silence on"
                                     << "No answer from the sensor."
                                     << "Check the cable and the power, then the address and the baud rate.";
    QTest::newRow("exception") << "fault exception 2"
                               << "The sensor answered: " << checkLine;
    QTest::newRow("bad checksum") << "fault badcrc on"
                                  << "The sensor answered with a damaged frame" << checkLine;
    QTest::newRow("no port") << ""
                             << "The port does not exist."
                             << "Check that the adapter is plugged in and the COM port chosen.";
}

void TestTMainConnect::connectFailureSaysWhatHappened()
{
    QFETCH(QString, fault);
    QFETCH(QString, found);
    QFETCH(QString, hint);
    SimProcess sim;
    if (!fault.isEmpty()) {
        QVERIFY2(sim.start({"--profile", "Q0131", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
        QVERIFY(sim.commandOk(fault));
    }
    TTestWindow t;
    t.ConnectSerial(InterfaceRS485, SimCom, 19200, 12);
    QVERIFY(!t.Connected());
    QCOMPARE(t.messages.Texts(), QStringList{QStringLiteral("Sensor connection failed!")});
    const QString details = t.messages.shown[0].details;
    QVERIFY2(details.startsWith(QLatin1String("COM13, RS485, 19200 bit/s, address 12: ") + found), qPrintable(details));
    QVERIFY2(details.endsWith(hint), qPrintable(details));
}

void TestTMainConnect::removedPortDisconnects()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS232, SimCom, 19200);
    QVERIFY(t.Connected());
    QVERIFY(sim.commandOk(QStringLiteral("vanish")));
    QTRY_VERIFY(!t.w->Session.Connected());
    QVERIFY(t.messages.Texts().contains(QStringLiteral(
        "USB device was disconnected! Sensor will be disconnected! Press 'Connect' button to connect again.")));
    QCOMPARE(t.dialogs.size(), 1);
}

void TestTMainConnect::commandsWaitForTheRunningOne()
{
    TTestWindow t;
    QStringList order;
    t.w->RunCommand([&] {
        order.append(QStringLiteral("first begins"));
        // A command that arrives while this one waits runs after it.
        t.w->RunCommand([&] { order.append(QStringLiteral("second")); });
        order.append(QStringLiteral("first ends"));
    });
    QCOMPARE(order, (QStringList{"first begins", "first ends", "second"}));
}

PELINOR_TEST_GUI_MAIN(TestTMainConnect)
#include "test_uTMainConnect.moc"
