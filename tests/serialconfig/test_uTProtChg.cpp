/*
 * Drives the protocol-change dialog TfProtChg through its tabbed steps, both on its own and inside
 * a test window connected to a simulated sensor. Small helpers read the pcSteps tab widget to
 * report the current and the visible step pages by object name, and click a button only after
 * checking that it exists, is visible and is enabled. The last test hooks the modal dialog as the
 * window's save opens it, walks its steps while the simulator's menu is on, and then reconnects to
 * see the sensor answer in the protocol chosen on the config page.
 */
#include "serialconfig/uTProtChg.h"

#include "model/uProtocol.h"
#include "support/SimProcess.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int SimCom = 16;
constexpr int Rs232 = 1;

QTabWidget *Steps(QWidget *dialog) { return Child<QTabWidget>(dialog, "pcSteps"); }

QString ActiveStep(QWidget *dialog) { return Steps(dialog)->currentWidget()->objectName(); }

// Hidden tabs are skipped, so the list shows, in tab order, which steps the dialog's current
// options leave reachable.
QStringList VisibleSteps(QWidget *dialog)
{
    QStringList steps;
    for (int i = 0; i < Steps(dialog)->count(); ++i)
        if (Steps(dialog)->isTabVisible(i))
            steps << Steps(dialog)->widget(i)->objectName();
    return steps;
}

// A failing QVERIFY2 only returns from this helper, so the calling test keeps running; the button
// name is the failure message.
void Click(QWidget *dialog, const char *button)
{
    auto *b = Child<QPushButton>(dialog, button);
    QVERIFY2(b != nullptr && b->isVisible() && b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class TestTProtChg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonOnlyChangeIsLeftThroughOkOnly();
    void closingBeforeTheChangeAppliesNothing();
    void saveChangesWalksTheMenuAndTheSensorAnswersInItsNewProtocol();
};

void TestTProtChg::buttonOnlyChangeIsLeftThroughOkOnly()
{
    TfProtChg dialog;
    dialog.SetButtonOnly(true);
    dialog.SetPicture(2);
    dialog.open();
    // With SetButtonOnly the walk starts on tsStep3, with Prev disabled and OK hidden until the
    // last step.
    QCOMPARE(VisibleSteps(&dialog), (QStringList{"tsError", "tsStep3", "tsStep6", "tsStep9"}));
    QCOMPARE(ActiveStep(&dialog), QString("tsStep3"));
    QVERIFY(!Child<QLabel>(&dialog, "iBtnJump1")->pixmap().isNull());
    QVERIFY(!Child<QPushButton>(&dialog, "btnPrev")->isEnabled());
    QVERIFY(Child<QPushButton>(&dialog, "btnOK")->isHidden());
    Click(&dialog, "btnNext");
    QCOMPARE(ActiveStep(&dialog), QString("tsStep6"));
    QVERIFY(!Child<QPushButton>(&dialog, "btnNext")->isEnabled());
    Click(&dialog, "btnConfirm");
    QCOMPARE(ActiveStep(&dialog), QString("tsStep9"));
    QVERIFY(Child<QPushButton>(&dialog, "btnPrev")->isHidden());
    // Done: the dialog stays until OK is pressed.
    dialog.close();
    dialog.reject();
    QVERIFY(dialog.isVisible());
    Click(&dialog, "btnOK");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 1);
}

void TestTProtChg::closingBeforeTheChangeAppliesNothing()
{
    TfProtChg dialog;
    dialog.SetNewProtocol(ProtocolType::Arion);
    dialog.open();
    QCOMPARE(VisibleSteps(&dialog), (QStringList{"tsError", "tsStep1", "tsStep4", "tsStep8", "tsStep9"}));
    // Choosing rbExternal swaps tsStep8 for tsStep2, tsStep5 and tsStep7 in the visible walk.
    QTest::mouseClick(Child<QRadioButton>(&dialog, "rbExternal"), Qt::LeftButton);
    QCOMPARE(VisibleSteps(&dialog),
             (QStringList{"tsError", "tsStep1", "tsStep2", "tsStep4", "tsStep5", "tsStep7", "tsStep9"}));
    // On a first step close() succeeds and the result must not be accepted.
    QVERIFY(dialog.close());
    QVERIFY(dialog.result() != 1);
}

void TestTProtChg::saveChangesWalksTheMenuAndTheSensorAnswersInItsNewProtocol()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom), "--protocol", "arion"}),
             qPrintable(sim.errorString()));
    TTestWindow t;
    t.ConnectSerial(Rs232, SimCom, 19200);
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join('|')));
    QCOMPARE(t.w->Session.Protocol.GetProtocolType(), ProtocolType::Arion);
    t.ClickPage("tabConfig");
    auto *protocol = Child<QComboBox>(t.w.get(), "cbCProtocol");
    QVERIFY(protocol != nullptr && protocol->isVisible());
    // Key_Home moves the combo to its first entry, which must read ModBus, so the save sees a
    // change away from Arion.
    QTest::keyClick(protocol, Qt::Key_Home);
    QCOMPARE(protocol->currentText(), QString("ModBus"));

    QStringList walked;
    // Runs once the save opens TfProtChg as a modal dialog; each step name is recorded before the
    // click that leaves it, so walked reads tsStep1, tsStep4, tsStep8, tsStep9.
    WhenModalOpens("TfProtChg", [&sim, &walked](QDialog *dialog) {
        // The user opened the sensor and started it with its button held.
        QVERIFY(sim.commandOk("menu on"));
        walked << ActiveStep(dialog);
        // Screenshots are saved only when PELINOR_SCREENSHOT_DIR is set; the directory object is
        // built either way.
        const bool pictures = qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR");
        const QDir pictureDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR"));
        if (pictures)
            dialog->grab().save(pictureDir.filePath("protchg-step1.png"));
        Click(dialog, "btnNext");
        walked << ActiveStep(dialog);
        if (pictures)
            dialog->grab().save(pictureDir.filePath("protchg-step4.png"));
        Click(dialog, "btnNext");
        walked << ActiveStep(dialog);
        Click(dialog, "btnChgProt2");
        walked << ActiveStep(dialog);
        Click(dialog, "btnOK");
    });
    t.w->RunCommand([&t] { t.w->WriteToSensor(); });
    QCOMPARE(walked, (QStringList{"tsStep1", "tsStep4", "tsStep8", "tsStep9"}));
    // After the change the session is disconnected and the simulator's menu is off again; the
    // second space-separated word of the menu state reply is compared.
    QVERIFY(!t.w->Session.Connected());
    QCOMPARE(t.messages.Texts(), QStringList{"New settings were successfully written into your sensor."});
    QCOMPARE(sim.command("menu state").section(' ', 1, 1), QString("menu=off"));

    // Reconnecting at the same port and rate must find the sensor answering in ModBus.
    t.ConnectSerial(Rs232, SimCom, 19200);
    QVERIFY2(t.Connected(), qPrintable(t.messages.Texts().join('|')));
    QCOMPARE(t.w->Session.Protocol.GetProtocolType(), ProtocolType::ModBus);
}

PELINOR_TEST_GUI_MAIN(TestTProtChg)
#include "test_uTProtChg.moc"
