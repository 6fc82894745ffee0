/*
 * Checks the explosive-atmosphere warning dialog: its title, icon, message, checkbox, button and
 * unchecked start are covered, and Execute is shown to return the checkbox state. Each data row
 * ticks the box or not and closes the dialog with OK or Escape from a callback that TestActions
 * runs once the dialog is modal.
 */
#include "shell/uExWrnDlg.h"
#include "support/TestActions.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestExWrnDlg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheWarningUnchecked();
    void returnsTheCheckBox_data();
    void returnsTheCheckBox();
};

void TestExWrnDlg::showsTheWarningUnchecked()
{
    TfExWrnDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Warning"));
    QVERIFY(!Child<QLabel>(&dialog, "lIcon")->pixmap().isNull());
    QCOMPARE(Child<QLabel>(&dialog, "lMessage")->text(),
             QStringLiteral("A service cable MAY NOT be connected in places with potentially explosive atmospheres."));
    auto *check = Child<QCheckBox>(&dialog, "chbDontShow");
    QCOMPARE(check->text(), QStringLiteral("Do not show this message again"));
    QVERIFY(!check->isChecked());
    QCOMPARE(Child<QPushButton>(&dialog, "btnOK")->text(), QStringLiteral("OK"));
}

void TestExWrnDlg::returnsTheCheckBox_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("escape"); // closed with Escape instead of OK
    QTest::newRow("OK, unchecked") << false << false;
    QTest::newRow("OK, checked") << true << false;
    // Escape with the box ticked still returns true, so the result follows the checkbox and not
    // the way the dialog was closed.
    QTest::newRow("Escape, checked") << true << true;
}

void TestExWrnDlg::returnsTheCheckBox()
{
    QFETCH(bool, check);
    QFETCH(bool, escape);
    // Registered before Execute because Execute blocks until the dialog closes, so the clicks must
    // come from the callback.
    TestActions::WhenModal<TfExWrnDlg>([&](TfExWrnDlg *dialog) {
        if (check)
            QTest::mouseClick(Child<QCheckBox>(dialog, "chbDontShow"), Qt::LeftButton);
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    QCOMPARE(TfExWrnDlg::Execute(nullptr), check);
}

PELINOR_TEST_GUI_MAIN(TestExWrnDlg)
#include "test_uExWrnDlg.moc"
