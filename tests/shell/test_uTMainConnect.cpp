/*
 * Drives the main window against a simulated serial sensor that runs as a separate process on port
 * SimCom, and checks what the window shows and reports. Each test starts a SimProcess with a
 * profile and connects through TTestWindow::ConnectSerial. It then changes the sensor with
 * sim.commandOk commands and waits with the QTRY_ macros for the window's repeated readings to
 * catch up. Messages and reopened settings dialogs are recorded in t.messages and t.dialogs, and
 * the tests compare their texts and counts.
 */
#include "shell/uInfoPage.h"
#include "shell/uTMain.h"
#include "shell/uTrendChart.h"

#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Port number the simulator is started on and every test connects to; failure details name it as
// COM13.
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
    void loggingAppendsEveryReading();
    void trendShowsAnErrorValueAsAGap();
};

// Runs once before all tests.
void TestTMainConnect::initTestCase() { TestEnvironment::MaskSystemPorts(); }

// Connects to a Q0131 profile over RS485 at address 12, then follows the live temperature and
// disconnects by button.
void TestTMainConnect::connectShowsDeviceAndLiveValues()
{
    SimProcess sim;
    // On a failed start the simulator's own error text becomes the failure message.
    QVERIFY2(sim.start({"--profile", "Q0131", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS485, SimCom, 19200, 12);
    // If the connect fails, every message the window showed is joined with '|' into the failure
    // text.
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    QCOMPARE(t.w->StatusText(), QStringLiteral("Sensor is connected"));
    auto *pages = Child<QTabWidget>(t.w.get(), "pcConSensor");
    QVERIFY(pages->isVisible());
    QCOMPARE(pages->currentWidget(), Child(t.w.get(), "tabInfo"));
    QCOMPARE(Child<QPushButton>(t.w.get(), "btnConnect")->text(), QStringLiteral("Disconnect"));

    // The address passed to ConnectSerial comes back from the sensor's information page.
    QCOMPARE(Text(t.w.get(), "stActAddr"), QStringLiteral("12"));
    QCOMPARE(Text(t.w.get(), "lSensNameOrProtocol"), QStringLiteral("Protocol:"));
    QCOMPARE(Text(t.w.get(), "stActSensNameOrProtocol"), QStringLiteral("ModBus"));
    QCOMPARE(Text(t.w.get(), "stActSensType"), QStringLiteral("Q0131"));
    QCOMPARE(Text(t.w.get(), "stActSerNum"), QStringLiteral("15090012"));
    QVERIFY(Text(t.w.get(), "stActFirmVer").startsWith(QLatin1String("05.05  from  ")));
    QCOMPARE(Text(t.w.get(), "lQuan1"), QStringLiteral("Temperature:"));

    // The values follow the sensor.
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 21.5")));
    // QTRY_COMPARE polls because the value only changes on the window's next reading pass. The
    // value is formatted with two decimals and the unit, so 21.5 shows as "21.50 °C".
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("21.50 °C"));
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 22.25")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("22.25 °C"));
    QVERIFY(Child(t.w.get(), "gbRelays")->isVisible());
    QVERIFY(Text(t.w.get(), "stActStateRe1") == QLatin1String("Opened") ||
            Text(t.w.get(), "stActStateRe1") == QLatin1String("Closed"));

    // A click during the reading disconnects at the end of the pass.
    QTest::mouseClick(Child<QPushButton>(t.w.get(), "btnConnect"), Qt::LeftButton);
    // QTRY is needed because the disconnect waits for the running reading pass to end.
    QTRY_VERIFY(!t.w->Session.Connected());
    QVERIFY(!pages->isVisible());
    QCOMPARE(t.w->StatusText(), QStringLiteral("Press 'Connect' button to connect sensor"));
    // A disconnect the user asked for shows no message.
    QVERIFY(t.messages.shown.isEmpty());
}

// Connects to a sensor that speaks the Poseidon protocol at the letter address C and checks how
// that protocol's details and errors show.
void TestTMainConnect::poseidonSensorOnTheInformationPage()
{
    SimProcess sim;
    QVERIFY2(
        sim.start({"--profile", "Q0030", "--com", QString::number(SimCom), "--protocol", "poseidon", "--address", "C"}),
        qPrintable(sim.errorString()));
    // The temperature is set before connecting, so the first reading already has it.
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 21.5")));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS485, SimCom, 38400, 'C', true);
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join(QLatin1Char('|'))));
    QCOMPARE(Text(t.w.get(), "stActAddr"), QStringLiteral("C"));
    QCOMPARE(Text(t.w.get(), "stActSensNameOrProtocol"), QStringLiteral("HWg Poseidon"));
    QCOMPARE(Text(t.w.get(), "stActFirmVer"), QStringLiteral("02.91"));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("21.50 °C"));
    QVERIFY(sim.commandOk(QStringLiteral("set temperature error")));
    // An error reported through this protocol shows as a bare "Error", without the number shown in
    // errorCodesOfTheSensor.
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("Error"));
    QVERIFY(!Child(t.w.get(), "gbRelays")->isVisible());
    // RunCommand runs the disconnect before it returns, so the state is checked at once without
    // QTRY.
    t.w->RunCommand([&t] { t.w->Disconnect(); });
    QVERIFY(!t.w->Session.Connected());
}

// A Q0029 sensor on the wrong interface is refused, and the settings dialog is reopened with the
// sensor's actual interface.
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
    // Exactly one settings dialog is reopened, and it is preset to RS232.
    QCOMPARE(t.dialogs.size(), 1);
    QCOMPARE(t.dialogs[0].InterfaceType, quint8(icRS232));
    QVERIFY(!Child(t.w.get(), "pcConSensor")->isVisible());

    // The next click connects again instead of disconnecting.
    t.messages.Clear();
    t.ConnectSerial(InterfaceRS232, SimCom, 19200);
    QVERIFY(t.Connected());
}

// The Q0030-errors profile reports error codes in place of values; each shows as "Error" plus its
// code.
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

// A Q0075 sensor on RS232 at 57600 that stops answering first shows a reading error, then is
// disconnected with one message and one dialog.
void TestTMainConnect::failingReadingDisconnects()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0075", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS232, SimCom, 57600);
    QVERIFY(t.Connected());
    // The window shows this value from the sensor as "---", not as a number.
    QVERIFY(sim.commandOk(QStringLiteral("set co2 -999.8")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan5"), QStringLiteral("---"));

    QVERIFY(sim.commandOk(QStringLiteral("fault silence on")));
    // Once silenced, the next pass shows "Reading error" before the session gives up.
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("Reading error"));
    // The longer timeout gives the session time to give up on the silent sensor.
    QTRY_VERIFY_WITH_TIMEOUT(!t.w->Session.Connected(), 10000);
    QCOMPARE(t.messages.Texts(), QStringList{QStringLiteral("Reading of values has failed!")});
    // The details start with port, interface, speed and address. The address is 1 because this
    // test passes none to ConnectSerial.
    QCOMPARE(t.messages.shown[0].details, QStringLiteral("COM13, RS232, 57600 bit/s, address 1: No answer from the "
                                                         "sensor. Check the cable and the power, then the address "
                                                         "and the baud rate."));
    QCOMPARE(t.dialogs.size(), 1);
}

// Each row is a fault set on the simulator before connecting. "found" is the text that follows the
// connection prefix in the details, and "hint" is how the details end.
void TestTMainConnect::connectFailureSaysWhatHappened_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("hint");
    const QString checkLine = QStringLiteral("Check the address, the baud rate and the interface chosen.");
    QTest::newRow("nothing answers") << "fault silence on"
                                     << "No answer from the sensor."
                                     << "Check the cable and the power, then the address and the baud rate.";
    // Here "found" is only the start of the text; the rest of the answer follows it.
    QTest::newRow("exception") << "fault exception 2"
                               << "The sensor answered: " << checkLine;
    QTest::newRow("bad checksum") << "fault badcrc on"
                                  << "The sensor answered with a damaged frame" << checkLine;
    // An empty fault means no simulator is started, so the port is absent.
    QTest::newRow("no port") << ""
                             << "The port does not exist."
                             << "Check that the adapter is plugged in and the COM port chosen.";
}

// Checks that each failed connect gives one "Sensor connection failed!" message with detailed
// text. For "nothing answers" the details read "COM13, RS485, 19200 bit/s, address 12: No answer
// from the sensor. " followed by the hint.
void TestTMainConnect::connectFailureSaysWhatHappened()
{
    QFETCH(QString, fault);
    QFETCH(QString, found);
    QFETCH(QString, hint);
    SimProcess sim;
    // The sim is started only when a fault is given, which leaves the port absent for the "no
    // port" row.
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

// "vanish" makes the simulated port disappear while connected; the session ends and shows the
// USB-removal message.
void TestTMainConnect::removedPortDisconnects()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(InterfaceRS232, SimCom, 19200);
    QVERIFY(t.Connected());
    QVERIFY(sim.commandOk(QStringLiteral("vanish")));
    QTRY_VERIFY(!t.w->Session.Connected());
    // contains rather than equality: other messages may come with it.
    QVERIFY(t.messages.Texts().contains(QStringLiteral(
        "USB device was disconnected! Sensor will be disconnected! Press 'Connect' button to connect again.")));
    QCOMPARE(t.dialogs.size(), 1);
}

// A RunCommand issued inside a running command is queued until that command returns; it does not
// nest.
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

// Logging writes a CSV with one header row and one row per reading. It stops on toggle or
// disconnect, and a restart appends without a second header.
void TestTMainConnect::loggingAppendsEveryReading()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0131", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.csv"));
    // Returns no rows while the file does not exist or cannot be opened. Empty lines are dropped,
    // so the count is header plus readings.
    const auto rows = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList{};
    };
    TTestWindow t;
    auto *toggle = Child<QPushButton>(t.w.get(), "btnLogging");
    // A cancelled file choice leaves the logging off.
    t.w->ChooseLogFile = [] { return QString(); };
    t.ConnectSerial(InterfaceRS485, SimCom, 19200, 12);
    QVERIFY(t.Connected());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QStringLiteral("Start logging..."));

    t.w->ChooseLogFile = [&path] { return path; };
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QStringLiteral("Stop logging"));
    QCOMPARE(Text(t.w.get(), "lLogFile"), path);
    // At least three rows means the header and at least two readings.
    QTRY_VERIFY(rows().size() >= 3);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QStringLiteral("Start logging..."));
    const QStringList logged = rows();
    QCOMPARE(logged.first(), QStringLiteral("time,Temperature [°C],Relative humidity [%],Mixing ratio [g/kg]"));
    // After half a second with logging stopped, the file must be unchanged.
    QTest::qWait(500);
    QCOMPARE(rows(), logged);

    // A disconnect ends the logging; the next start continues the file.
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The restart appended rows to the same file.
    QTRY_VERIFY(rows().size() > logged.size());
    t.w->RunCommand([&t] { t.w->Disconnect(); });
    QCOMPARE(toggle->text(), QStringLiteral("Start logging..."));
    // The header occurs exactly once, so the restart continued the file rather than rewriting it.
    QCOMPARE(rows().count(logged.first()), 1);
}

// Checks the trend chart and the log when a temperature reading turns into an error. The chart
// splits the series into runs at the error and the log leaves that cell empty. Pausing freezes the
// drawing while logging goes on.
void TestTMainConnect::trendShowsAnErrorValueAsAGap()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0131", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.csv"));
    TTestWindow t;
    t.w->resize(900, 860);
    t.ConnectSerial(InterfaceRS485, SimCom, 19200, 12);
    QVERIFY(t.Connected());
    auto *chart = Child(t.w.get(), "wTrendChart")->findChild<TTrendChart *>();
    QVERIFY(chart);
    // The span starts at "10 min".
    QCOMPARE(Child<QComboBox>(t.w.get(), "cbTrendSpan")->currentText(), QStringLiteral("10 min"));
    t.w->ChooseLogFile = [&path] { return path; };
    // Logging is started so the error can be checked in the CSV later.
    QTest::mouseClick(Child<QPushButton>(t.w.get(), "btnLogging"), Qt::LeftButton);

    QVERIFY(sim.commandOk(QStringLiteral("set temperature 21.5")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("21.50 °C"));
    // Each state is held for a while so more than one reading can see it before the next change.
    QTest::qWait(1200);
    QVERIFY(sim.commandOk(QStringLiteral("set temperature error")));
    QTRY_VERIFY(Text(t.w.get(), "pActQuan1").startsWith(QLatin1String("Error")));
    QTest::qWait(1200);
    QVERIFY(sim.commandOk(QStringLiteral("set temperature 23.0")));
    QTRY_COMPARE(Text(t.w.get(), "pActQuan1"), QStringLiteral("23.00 °C"));
    QTest::qWait(1200);

    // The temperature's line breaks at the error and never plots it; the
    // humidity's runs on.
    QTRY_COMPARE_WITH_TIMEOUT(chart->DrawnRuns(0).size(), 2, 3000);
    // No plotted point falls outside 20–24, so the error never becomes a point.
    for (const QList<QPointF> &run : chart->DrawnRuns(0))
        for (const QPointF &point : run)
            QVERIFY2(point.y() > 20.0 && point.y() < 24.0, qPrintable(QString::number(point.y())));
    // Series 1, humidity, had no error and stays one run.
    QCOMPARE(chart->DrawnRuns(1).size(), 1);
    // The log has the error as an empty cell between numbers.
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    // Column 1 of a CSV row is the temperature cell.
    const auto temperatureCell = [](const QString &row) { return row.section(QLatin1Char(','), 1, 1); };
    QVERIFY(
        std::any_of(rows.cbegin() + 1, rows.cend(), [&](const QString &r) { return temperatureCell(r).isEmpty(); }));
    // The log writes values with six decimals.
    QCOMPARE(temperatureCell(rows.last()), QStringLiteral("23.000000"));

    // Paused, the chart stands still while the readings go on.
    auto *pause = Child<QPushButton>(t.w.get(), "btnTrendPause");
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(pause->text(), QStringLiteral("Resume"));
    // Snapshot of the humidity runs taken right after pausing.
    const QList<QList<QPointF>> held = chart->DrawnRuns(1);
    // Row count at the pause, header included.
    const qsizetype logged = rows.size();
    QTRY_VERIFY([&] {
        QFile f(path);
        // Counts newlines in the file; more than logged + 1 means at least two more rows were
        // written while paused.
        return f.open(QIODevice::ReadOnly) && f.readAll().count('\n') > logged + 1;
    }());
    // Waits past one redraw interval, so a redraw not held back by the pause would have changed
    // the runs.
    QTest::qWait(TfInfoPage::TrendRedrawMs + 100);
    QCOMPARE(chart->DrawnRuns(1), held);
    QTest::mouseClick(pause, Qt::LeftButton);
    // Checked without waiting, so resuming redraws at once with the readings taken while paused.
    QVERIFY(chart->DrawnRuns(1).first().size() > held.first().size());
    // The shortest span still holds the whole run.
    Child<QComboBox>(t.w.get(), "cbTrendSpan")->setCurrentIndex(0);
    QCOMPARE(chart->DrawnRuns(0).size(), 2);

    // Saves a screenshot only when the directory variable is set.
    if (qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR"))
        t.w->grab().save(QDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR")).filePath("trend.png"));
}

PELINOR_TEST_GUI_MAIN(TestTMainConnect)
#include "test_uTMainConnect.moc"
