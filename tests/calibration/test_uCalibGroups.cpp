/*
 * Exercises the Service page's TCalibGroups against the simulator, and the TfOnePointCalib and
 * TfCO2Calib2 dialogs on their own. TFixture connects a session on a fixed COM number and calls
 * Prepare so the groups match the device. It also replaces the groups' AskOnePoint and AskValue
 * with lambdas that record each request and return an answer the test set beforehand. Tests find
 * widgets by object name and click them. They then check the session's saved image, the
 * simulator's registers and the collected message texts; StoreSettings is checked on a copy of
 * SegmentImage2. Screenshot grabs a widget only when an environment variable names a file.
 */
#include "calibration/uCO2Calib2.h"
#include "calibration/uCalibGroups.h"
#include "calibration/uTOnePointCalib.h"
#include "shell/uPBNumEdit.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/SimSession.h"
#include "support/TestMainGui.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

// The Service page's calibration groups over the virtual sensor, and the
// one-point dialog's OK rule.

namespace {

// Passed to both the simulator and Connect so they use one port.
constexpr int SimCom = 23;

struct TFixture : TSimSession<> {
    TCalibGroups groups{session, connection};
    QList<TOnePointRequest> onePointRequests;
    std::optional<TOnePointAnswer> onePointAnswer;
    QList<TCalibValueRequest> valueRequests;
    std::optional<double> valueAnswer;

    // The callbacks are set before any click; until a test sets an answer they return an empty
    // optional.
    TFixture()
    {
        groups.AskOnePoint = [this](const TOnePointRequest &r) {
            onePointRequests.append(r);
            return onePointAnswer;
        };
        groups.AskValue = [this](const TCalibValueRequest &r) {
            valueRequests.append(r);
            return valueAnswer;
        };
    }
    bool Connect(quint8 interfaceType, int baud)
    {
        if (!TSimSession::Connect(interfaceType, SimCom, baud))
            return false;
        // Prepare runs only after a successful connect, so the visibility of the groups follows
        // the connected device.
        groups.Prepare();
        return true;
    }
    template <typename T>
    T *Find(const char *name)
    {
        return groups.findChild<T *>(QLatin1String(name));
    }
    // isVisibleTo the groups widget answers even though the page itself is never shown.
    bool Shown(const char *name) { return Find<QWidget>(name)->isVisibleTo(&groups); }
};

void Screenshot(QWidget &widget, const QString &suffix)
{
    const QString shot = qEnvironmentVariable("PELINOR_SCREENSHOT");
    // Without PELINOR_SCREENSHOT nothing is shown or saved.
    if (shot.isEmpty())
        return;
    widget.adjustSize();
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QString path = shot;
    // The suffix goes before the last dot: shot.png with -onepoint gives shot-onepoint.png; an
    // empty suffix keeps the path as it is.
    path.insert(path.lastIndexOf(QLatin1Char('.')), suffix);
    QVERIFY(widget.grab().save(path));
}

} // namespace

class TestCalibGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::MaskSystemPorts(); }
    void okRule_data();
    void okRule();
    void onePointDialogModes();
    void groupsOfAPressureSensor();
    void keypadOnePointAndRevoke();
    void co2GroupsAndRange();
    void co2Calib2Limits();
    void co2CustomerCalibrationFromTheGroup();
};

void TestCalibGroups::okRule_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("initials");
    QTest::addColumn<bool>("enabled");
    // The rows enable OK only when some value differs from its initial value at one decimal and no
    // value sits at 0.0: 0.54 rounds to 0.5, and 0.0 disables OK even though it is a change.
    QTest::newRow("offset as it was") << QList<double>{0.5} << QList<double>{0.5} << false;
    QTest::newRow("offset changed") << QList<double>{0.7} << QList<double>{0.5} << true;
    QTest::newRow("offset back to neutral") << QList<double>{0.0} << QList<double>{0.5} << false;
    QTest::newRow("change below the shown decimals") << QList<double>{0.54} << QList<double>{0.5} << false;
    QTest::newRow("etalon as read") << QList<double>{48.0, 48.0} << QList<double>{48.0, 48.0} << false;
    QTest::newRow("etalon changed") << QList<double>{50.0, 48.0} << QList<double>{48.0, 48.0} << true;
    QTest::newRow("current reads neutral") << QList<double>{50.0, 0.0} << QList<double>{48.0, 48.0} << false;
}

void TestCalibGroups::okRule()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, initials);
    QFETCH(bool, enabled);
    // 0.0 and 1 are the neutral value and the number of shown decimals that the row names refer
    // to.
    QCOMPARE(TfOnePointCalib::OkEnabled(values, initials, 0.0, 1), enabled);
}

void TestCalibGroups::onePointDialogModes()
{
    TOnePointRequest r;
    r.Caption = QStringLiteral("Relative humidity calibration");
    r.Unit = QStringLiteral("%");
    r.Max = 100;
    r.EtalonMode = true;
    r.Current = r.Etalon = 48.0;
    int refreshes = 0;
    r.Refresh = [&refreshes]() -> std::optional<double> {
        ++refreshes;
        return 47.0;
    };
    TfOnePointCalib dialog(r);
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    auto *etalon = dialog.findChild<TPBNumEdit *>(QStringLiteral("pbneEtalon"));
    QVERIFY(ok && etalon);
    QCOMPARE(ok->text(), QStringLiteral("Compute and Save Calibration Constants"));
    // OK starts disabled because the etalon equals the current reading.
    QVERIFY(!ok->isEnabled());
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("pbssOffset"))->isVisibleTo(&dialog));
    QCOMPARE(etalon->MaxLength(), 5); // "100.0"
    etalon->setValue(50.0);
    QVERIFY(ok->isEnabled());
    // Read calls Refresh once; the returned 47 replaces the current reading while the edited
    // etalon 50 stays.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnRead")), Qt::LeftButton);
    QCOMPARE(refreshes, 1);
    QCOMPARE(dialog.Answer().Current, 47.0);
    QCOMPARE(dialog.Answer().Etalon, 50.0);
    Screenshot(dialog, QStringLiteral("-onepoint"));
}

void TestCalibGroups::groupsOfAPressureSensor()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 19200));
    QVERIFY(f.Shown("gbTempCalib"));
    QVERIFY(f.Shown("gbRHCalib"));
    QVERIFY(f.Shown("gbAPCalib"));
    // The pressure-sensor profile shows the temperature, humidity and pressure groups and hides
    // both CO2 groups.
    QVERIFY(!f.Shown("gbCO2Calib"));
    QVERIFY(!f.Shown("gbCO2Range"));
    QCOMPARE(f.Find<QGroupBox>("gbAPCalib")->title(), QStringLiteral("Atmospheric pressure calibration"));
    QCOMPARE(f.Find<QLabel>("lAPNUnit1")->text(), f.session.Pressure.GetUnitText());
    QVERIFY(!f.Shown("lOnePointTemp"));
    QVERIFY(f.Shown("bSaveRH"));

    // The older generation at firmware 250 has no one-point temperature calibration.
    f.Find<QPushButton>("bOnePointTemp")->click();
    // The click stops at the message, and AskOnePoint is never called.
    QCOMPARE(f.messages.Texts(), QStringList{"One point calibration is not supported by this device."});
    QVERIFY(f.onePointRequests.isEmpty());

    // A temperature point: the dialog starts from the page's box; the page then shows the result.
    QVERIFY(sim.commandOk(QStringLiteral("samples 3 word 2000 2000 2000 2000")));
    f.messages.Clear();
    // 25 is the reference value the AskValue lambda returns.
    f.valueAnswer = 25.0;
    f.Find<QPushButton>("bSampleTemp1")->click();
    QCOMPARE(f.valueRequests.size(), 1);
    QCOMPARE(f.valueRequests[0].Caption, QStringLiteral("Temperature calibration"));
    QCOMPARE(f.valueRequests[0].Min, -200.0);
    QCOMPARE(f.messages.Texts(), QStringList{"Calibration value(s) saved."});
    QCOMPARE(f.Find<TPBNumEdit>("eTempADC1")->Value(), 2000.0);
    QVERIFY(std::fabs(f.Find<TPBNumEdit>("eTemp1")->Value() - 25.0) < 0.05);

    // The filter goes into the low byte of 0x2038 with Save Changes.
    f.Find<TPBNumEdit>("pbneCPFilter")->setValue(0.35);
    TSegmentImage image2 = f.session.SegmentImage2;
    // 0x1264 is set first, so the check shows the high byte 0x12 kept while the low byte becomes
    // 0x23, which is 35 from the filter 0.35.
    SetImageWord(0x2038, image2, 0x1264);
    f.groups.StoreSettings(image2);
    QCOMPARE(ImageWord(0x2038, image2), quint16(0x1223));
    Screenshot(f.groups, QString());
}

void TestCalibGroups::keypadOnePointAndRevoke()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0113", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect(InterfaceServiceCable, 9600));
    // -0.5 °C: the low byte of 0x2006 becomes 0xFB, the high byte stays.
    const quint16 before = ImageWord(0x2006, f.session.SavedImage2);
    // The third field -0.5 becomes -5 tenths, which is 0xFB as a signed byte.
    f.onePointAnswer = TOnePointAnswer{0, 0, -0.5};
    f.Find<QPushButton>("bOnePointTemp")->click();
    QCOMPARE(f.onePointRequests.size(), 1);
    QVERIFY(!f.onePointRequests[0].EtalonMode);
    // Min -12.8 is -128 tenths, the smallest value a signed byte holds.
    QCOMPARE(f.onePointRequests[0].Min, -12.8);
    QCOMPARE(ImageWord(0x2006, f.session.SavedImage2), quint16((before & 0xFF00) | 0xFB));
    QVERIFY(f.Shown("lOnePointTemp"));
    QVERIFY(f.Shown("bRevokeOnePointTemp"));
    QVERIFY(f.messages.Texts().value(0).startsWith("Calibration value(s) saved.\r\n\r\nThe simplest way"));

    // Sampling is refused while the correction is in use.
    f.messages.Clear();
    f.Find<QPushButton>("bSampleTemp1")->click();
    QCOMPARE(f.messages.Texts(), QStringList{"One point calibration in use! It must be revoked first."});
    QVERIFY(f.valueRequests.isEmpty());

    f.messages.Clear();
    f.Find<QPushButton>("bRevokeOnePointTemp")->click();
    QCOMPARE(f.messages.Texts(), QStringList{"One point calibration was revoked."});
    // Revoking clears the low byte and keeps the high byte.
    QCOMPARE(ImageWord(0x2006, f.session.SavedImage2), quint16(before & 0xFF00));
    QVERIFY(!f.Shown("lOnePointTemp"));
}

void TestCalibGroups::co2GroupsAndRange()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0075", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("co2module 0")));
    TFixture f;
    // Set before Connect so Prepare shows the CO2 groups.
    f.session.CO2Option = true;
    QVERIFY(f.Connect(InterfaceRS232, 57600));
    QVERIFY(f.Shown("gbCO2Calib"));
    QVERIFY(f.Shown("gbCO2Range"));
    QVERIFY(!f.Shown("gbAPCalib"));
    QVERIFY(f.Find<QWidget>("rb5000ppm")->property("checked").toBool());
    // A module of kind 0: the buttons do nothing.
    f.Find<QPushButton>("btnCO2CustomCalib")->click();
    QVERIFY(f.onePointRequests.isEmpty());
    QCOMPARE(f.messages.Texts(), QStringList{});
    // The range goes into bits 3-4 of 0x203F with Save Changes.
    f.Find<QWidget>("rb10000ppm")->setProperty("checked", true);
    TSegmentImage image2 = f.session.SegmentImage2;
    f.groups.StoreSettings(image2);
    // The 10000-ppm button sets bits 3-4 to 0x10, which CO2RangeTypeOf reads as range type 2.
    QCOMPARE(ImageWord(0x203F, image2) & 0x18, 0x10);
}

void TestCalibGroups::co2Calib2Limits()
{
    TScriptedMessages messages;
    TCO2CalibRequest r;
    r.Caption = QStringLiteral("CO2 concentration calibration");
    r.Unit = QStringLiteral("ppm");
    r.RangePpm = 2000;
    r.Current = 1950;
    r.Filter = 4;
    TfCO2Calib2 dialog(r);
    // The lower limit is 1950 - 150 = 1800, and 1950 + 150 is clipped to the 2000-ppm range above.
    QCOMPARE(dialog.EtalonLimits(), (std::pair<double, double>(1800, 2000)));
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("btnSave"));
    auto *etalon = dialog.findChild<TPBNumEdit *>(QStringLiteral("pbneEtalon"));
    auto *filter = dialog.findChild<TPBNumEdit *>(QStringLiteral("pbneFilter"));
    QVERIFY(save && etalon && filter);
    QVERIFY(!save->isEnabled());
    etalon->setValue(1700);
    QVERIFY(save->isEnabled());
    // done(Accepted) checks the limits: the out-of-range etalon 1700 is pulled to 1800, a message
    // is shown and the dialog stays rejected.
    dialog.done(QDialog::Accepted);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(etalon->Value(), 1800.0);
    QCOMPARE(messages.Texts(),
             QStringList{"The difference between the etalon value and the current value must not be greater than 150 "
                         "ppm!"});
    // The filter is held to 1..20 the same way: 25 becomes 20.
    filter->setValue(25);
    dialog.done(QDialog::Accepted);
    QCOMPARE(filter->Value(), 20.0);
    QCOMPARE(messages.Texts().last(), QStringLiteral("The filter coefficient can take values from 1 to 20!"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnFilterHelp")), Qt::LeftButton);
    auto *help = dialog.findChild<QDialog *>(QStringLiteral("TfCO2Calib2Help"));
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Filter Coefficient"));
    // With both values now inside their limits, the dialog is accepted.
    dialog.done(QDialog::Accepted);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Answer().Filter, 20);
}

void TestCalibGroups::co2CustomerCalibrationFromTheGroup()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0075", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    QVERIFY(sim.commandOk(QStringLiteral("co2module 2 5000")));
    // The simulator answers address 0x55 with word 500, the current reading the request then
    // carries.
    QVERIFY(sim.commandOk(QStringLiteral("samples 0x55 word 500")));
    TFixture f;
    QVERIFY(f.Connect(InterfaceRS232, 57600));
    QList<TCO2CalibRequest> requests;
    f.groups.AskCO2 = [&requests](int kind, const TCO2CalibRequest &r) -> std::optional<TCO2CalibAnswer> {
        if (kind != 2)
            return std::nullopt;
        requests.append(r);
        // Answers with etalon 550; a request of any other kind gets no answer.
        return TCO2CalibAnswer{550, r.Current, 0};
    };
    f.Find<QPushButton>("btnCO2CustomCalib")->click();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].Current, 500.0);
    QCOMPARE(requests[0].RangePpm, 5000.0);
    QCOMPARE(f.messages.Texts(), QStringList{"Calibration value(s) saved."});
    // 0x0038 and 0x7E94 are offset 56 and G 32404: with current 500 below half of 5000 the upper
    // anchor stays, so Gain' = 4450 / 4500 = 0.98889, G = 32768 x 0.98889 ≈ 32404, and Offset' =
    // 5000 - 5000 x Gain' ≈ 55.6.
    QCOMPARE(sim.command(QStringLiteral("read 0x4505 2")), QStringLiteral("ok 0038 7E94"));
}

PELINOR_TEST_GUI_MAIN(TestCalibGroups)
#include "test_uCalibGroups.moc"
