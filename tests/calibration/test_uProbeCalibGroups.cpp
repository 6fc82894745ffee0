/*
 * Drives the calibration group widgets and the new-calibration dialog against a simulator process
 * carrying a probe. Each test starts SimProcess on the fixed port with a probe kind. TFixture then
 * points the session at that port over RS232, connects and calls Prepare, and finds controls by
 * object name to check their visibility and enablement. The fixture replaces the probes'
 * AskNewCalib hook, so a custom calibration click opens no dialog: it records the request and
 * returns whatever the test scripted. The last test builds the dialog directly and feeds it
 * readings from a list.
 */
#include "calibration/uCalibGroups.h"
#include "calibration/uNewCalibDlg.h"
#include "shell/uPBNumEdit.h"
#include "support/ScriptedMessages.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"
#include "support/TestMainGui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The groups of a sensor with a digital probe over the virtual sensor, and
// the Varlo customer calibration dialog.

namespace {

constexpr int SimCom = 25;

const QString Failure = QStringLiteral("Unexpected sensor read/write failure occured!");

// Members are built in declaration order, so session and ui exist before connection, and
// connection before groups, which are constructed from them.
struct TFixture {
    TSession session;
    TQuietConnectionUi ui;
    TScriptedMessages messages;
    TSensorConnection connection{session, ui};
    TCalibGroups groups{session, connection};
    QList<TNewCalibRequest> newCalibRequests;
    // Empty until a test sets it, so until then the hook answers with no value.
    std::optional<TVarloCalibAnswer> newCalibAnswer;

    TFixture()
    {
        // Every request is appended before the scripted answer goes back, so a test can check both
        // the caption and limits it was asked with and the effect of the answer.
        groups.Probes().AskNewCalib = [this](const TNewCalibRequest &r) {
            newCalibRequests.append(r);
            return newCalibAnswer;
        };
    }
    bool Connect()
    {
        session.InterfaceType = InterfaceRS232;
        session.ComPort = SimCom;
        session.BaudRate = 19200;
        session.DeviceAddress = 1;
        // Prepare runs only once the sensor accepted the connection; a refused one returns false
        // before the groups are touched.
        if (connection.Connect() != TConnectOutcome::Accepted)
            return false;
        groups.Prepare();
        return true;
    }
    template <typename T>
    T *Find(const char *name)
    {
        // A missing control ends the whole run through qFatal rather than failing one test, so a
        // renamed object shows up at once.
        T *found = groups.findChild<T *>(QLatin1String(name));
        if (found == nullptr)
            qFatal("no control %s", name);
        return found;
    }
    // Visibility is taken relative to groups, which is never shown itself, so this reports what
    // the groups would show.
    bool Shown(const char *name) { return Find<QWidget>(name)->isVisibleTo(&groups); }
    bool Enabled(const char *name) { return Find<QWidget>(name)->isEnabled(); }
};

bool Start(SimProcess &sim, const QString &probe)
{
    // The probe command is sent only if the simulator started; either failure makes the caller's
    // QVERIFY2 print the simulator's error string.
    return sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}) &&
           sim.commandOk(QStringLiteral("probe ") + probe);
}

} // namespace

class TestProbeCalibGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::MaskSystemPorts(); }
    void hytGroupsReplaceTheStandardOnes();
    void varloCustomCalibration();
    void varloInvalidCustomerBlock();
    void newCalibDialogWaitsForAChange();
};

void TestProbeCalibGroups::hytGroupsReplaceTheStandardOnes()
{
    SimProcess sim;
    QVERIFY2(Start(sim, QStringLiteral("hyt")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    // With an HYT probe its own temperature and humidity groups show, while the standard and the
    // Varlo groups stay hidden.
    QVERIFY(f.Shown("gbHYTTempCalib"));
    QVERIFY(f.Shown("gbHYTRHCalib"));
    QVERIFY(!f.Shown("gbTempCalib"));
    QVERIFY(!f.Shown("gbRHCalib"));
    QVERIFY(!f.Shown("gbVarloTempCalib"));
    QVERIFY(f.Shown("bHYTOnePointTemp"));
    QVERIFY(f.Shown("bHYTSaveRH"));
    // The revoke writes K 1, Q 0 at 25 °C, shown at once.
    f.Find<QPushButton>("bHYTRevokeOnePointTemp")->click();
    QCOMPARE(f.messages.Texts(), QStringList{QStringLiteral("One point calibration was revoked.")});
    QCOMPARE(f.Find<TPBNumEdit>("eHYTEtalonValue")->Value(), 25.0);
    QCOMPARE(f.Find<TPBNumEdit>("eHYTKValue")->Value(), 1.0);
    // The one-point marker disappears once the revoke has written its constants.
    QVERIFY(!f.Shown("lHYTOnePointTemp"));
}

void TestProbeCalibGroups::varloCustomCalibration()
{
    SimProcess sim;
    QVERIFY2(Start(sim, QStringLiteral("varlo")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    QVERIFY(f.Shown("gbVarloTempCalib"));
    QVERIFY(f.Shown("gbVarloRHCalib"));
    QVERIFY(!f.Shown("gbTempCalib"));
    QVERIFY(f.Shown("eVarloTempK"));
    QVERIFY(!f.Shown("lVarloTempCustom"));
    QVERIFY(!f.Enabled("btnVarloTempFactoryCalib"));
    // One point, etalon 25.0 against a reading of 24.6: the saved Q is 25.0 - 24.6 = 0.4, read
    // back below from eVarloTempQ.
    f.newCalibAnswer = TVarloCalibAnswer{true, 25.0, 24.6, 0, 0};
    f.Find<QPushButton>("btnVarloTempCustomCalib")->click();
    // The click goes through the fixture's hook exactly once, with the temperature caption and a
    // lower limit of -200.
    QCOMPARE(f.newCalibRequests.size(), 1);
    QCOMPARE(f.newCalibRequests[0].Caption, QStringLiteral("Temperature calibration"));
    QCOMPARE(f.newCalibRequests[0].Min, -200.0);
    QCOMPARE(f.messages.Texts(), QStringList{QStringLiteral("Calibration value(s) saved.")});
    // A custom calibration shows the custom label and makes the factory button usable; restoring
    // the factory values reverses both.
    QVERIFY(f.Shown("lVarloTempCustom"));
    QVERIFY(f.Enabled("btnVarloTempFactoryCalib"));
    QCOMPARE(f.Find<TPBNumEdit>("eVarloTempQ")->Value(), 0.4);
    QVERIFY(f.Enabled("gbVarloTempCalib"));
    f.messages.Clear();
    f.Find<QPushButton>("btnVarloTempFactoryCalib")->click();
    QCOMPARE(f.messages.Texts(), QStringList{QStringLiteral("Calibration value(s) saved.")});
    QVERIFY(!f.Shown("lVarloTempCustom"));
    QVERIFY(!f.Enabled("btnVarloTempFactoryCalib"));
}

void TestProbeCalibGroups::varloInvalidCustomerBlock()
{
    SimProcess sim;
    // With flag 2 in the simulated probe, the K and Q edits and the custom label stay hidden while
    // all four buttons remain enabled, and a factory restore ends in the read/write failure
    // message.
    QVERIFY2(Start(sim, QStringLiteral("varlo flag 2")), qPrintable(sim.errorString()));
    TFixture f;
    QVERIFY(f.Connect());
    for (const char *name : {"eVarloTempK", "eVarloTempQ", "eVarloRHK", "eVarloRHQ", "lVarloTempCustom"})
        QVERIFY2(!f.Shown(name), name);
    for (const char *name :
         {"btnVarloTempCustomCalib", "btnVarloTempFactoryCalib", "btnVarloRHCustomCalib", "btnVarloRHFactoryCalib"})
        QVERIFY2(f.Enabled(name), name);
    f.Find<QPushButton>("btnVarloRHFactoryCalib")->click();
    QCOMPARE(f.messages.Texts(), QStringList{Failure});
}

void TestProbeCalibGroups::newCalibDialogWaitsForAChange()
{
    // Exactly three readings for the three reads the dialog makes: on Activate, on the refresh and
    // on the Higher click.
    QList<double> readings{24.6, 24.7, 50.2};
    TNewCalibRequest r;
    r.Caption = QStringLiteral("Temperature calibration");
    r.Unit = QStringLiteral("°C");
    r.Min = -200;
    r.Max = 600;
    r.Read = [&readings]() -> std::optional<double> { return readings.takeFirst(); };
    TfNewCalib dialog(r);
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("btnSave"));
    auto *higher = dialog.findChild<QPushButton *>(QStringLiteral("btnHigher"));
    auto *etalonLower = dialog.findChild<TPBNumEdit *>(QStringLiteral("pbneEtalonLower"));
    dialog.Activate();
    // The lower etalon starts at the first reading, 24.6; nothing has changed yet, so Higher stays
    // disabled and Save hidden.
    QCOMPARE(etalonLower->Value(), 24.6);
    QVERIFY(!save->isVisibleTo(&dialog));
    QVERIFY(!higher->isEnabled());
    // A refresh that brings another reading counts as a change.
    dialog.btnRefreshClick();
    QVERIFY(higher->isEnabled());
    dialog.btnHigherClick();
    QVERIFY(save->isVisibleTo(&dialog));
    // Right after the higher point is read, Save shows but stays disabled and the type can no
    // longer be changed; only editing the higher etalon enables Save.
    QVERIFY(!save->isEnabled());
    QVERIFY(!dialog.findChild<QComboBox *>(QStringLiteral("cbType"))->isEnabled());
    dialog.findChild<TPBNumEdit *>(QStringLiteral("pbneEtalonHigher"))->setValue(50.0);
    QVERIFY(save->isEnabled());
    // The answer keeps the first reading 24.6 as lower etalon, the refreshed 24.7 as lower current
    // value, 50.2 from the Higher click as higher current value and the edited 50.0 as higher
    // etalon.
    const TVarloCalibAnswer a = dialog.Answer();
    QVERIFY(!a.OnePoint);
    QCOMPARE(a.EtalonLower, 24.6);
    QCOMPARE(a.CurrentLower, 24.7);
    QCOMPARE(a.EtalonHigher, 50.0);
    QCOMPARE(a.CurrentHigher, 50.2);
}

PELINOR_TEST_GUI_MAIN(TestProbeCalibGroups)
#include "test_uProbeCalibGroups.moc"
