#include "ethernet/uTUpFirm.h"

#include "support/MockClock.h"
#include "support/ScriptedMessages.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"
#include "support/UpgradeFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// The upgrade dialog: its file choices, and an update as the user starts it
// against a module stand-in, with a TFTP sender that keeps what it gets.
class TestTUpFirm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileChoicesEnableTheUpdate();
    void aRefusalShowsItsTextAndGivesTheControlsBack();
    void anUpdateLocksTheDialogThenCloses();

private:
    // The dialog, shown, with the files the open dialog will give.
    std::unique_ptr<TfTUpFirm> Dialog(const XPortTestPeer &peer, TRecordingTftp &tftp);
    QString File(const QString &name, const QByteArray &bytes);

    QTemporaryDir dir_;
    QStringList chosen_; // answers of the open-file dialog, in turn
};

QString TestTUpFirm::File(const QString &name, const QByteArray &bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

std::unique_ptr<TfTUpFirm> TestTUpFirm::Dialog(const XPortTestPeer &peer, TRecordingTftp &tftp)
{
    auto d = std::make_unique<TfTUpFirm>();
    d->ChooseFile = [this](const QString &, const QString &) {
        return chosen_.isEmpty() ? QString() : chosen_.takeFirst();
    };
    d->Tftp = &tftp;
    d->ConfigPort = peer.Port();
    d->SetIPAddress(QStringLiteral("127.0.0.1"));
    d->show();
    return d;
}

void TestTUpFirm::fileChoicesEnableTheUpdate()
{
    XPortTestPeer peer;
    TRecordingTftp tftp;
    const auto d = Dialog(peer, tftp);
    auto *update = Child<QPushButton>(d.get(), "btnUpdate");
    QVERIFY(Child<QCheckBox>(d.get(), "chbROMFile")->isChecked());
    QVERIFY(Child<QCheckBox>(d.get(), "chbCOBFile")->isChecked());
    QVERIFY(!update->isEnabled());
    QVERIFY(Child(d.get(), "cbWebDest")->isVisible());
    QVERIFY(!Child(d.get(), "gProgress")->isVisible());

    chosen_ = {File(QStringLiteral("pages.cob"), "pages")};
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnCOBFile"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(d.get(), "eCOBFile")->text(), QStringLiteral("pages.cob"));
    QVERIFY(update->isEnabled());
    // Unchecking the box takes the file out of the update.
    Child<QCheckBox>(d.get(), "chbCOBFile")->click();
    QVERIFY(!update->isEnabled());
    QVERIFY(!Child(d.get(), "eCOBFile")->isEnabled());
    QVERIFY(!Child(d.get(), "btnCOBFile")->isEnabled());
    QVERIFY(!Child(d.get(), "cbWebDest")->isVisible());
    // A cancelled choice changes nothing.
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnROMFile"), Qt::LeftButton);
    QVERIFY(!update->isEnabled());
    chosen_ = {File(QStringLiteral("new.rom"), RomBytes("X5", "4.5.8.0"))};
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnROMFile"), Qt::LeftButton);
    QVERIFY(update->isEnabled());
}

void TestTUpFirm::aRefusalShowsItsTextAndGivesTheControlsBack()
{
    TScriptedMessages messages;
    XPortTestPeer peer;
    peer.ServeRecords(ModuleRecords(4, 5));
    TRecordingTftp tftp;
    const auto d = Dialog(peer, tftp);
    chosen_ = {File(QStringLiteral("old.rom"), RomBytes("X5", "4.4.0.3"))};
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnROMFile"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnUpdate"), Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{"Upgrading to a lower version is not supported!"});
    QVERIFY(tftp.Puts.isEmpty());
    QVERIFY(d->isVisible());
    for (const char *name : {"eDevIP", "btnFindDev", "btnROMFile", "btnCOBFile", "btnUpdate", "btnClose"})
        QVERIFY2(Child(d.get(), name)->isEnabled(), name);
    QVERIFY(!Child(d.get(), "gProgress")->isVisible());
    QVERIFY(Child<QStatusBar>(d.get(), "sbBottomBar")->currentMessage().isEmpty());
}

void TestTUpFirm::anUpdateLocksTheDialogThenCloses()
{
    TScriptedMessages messages;
    TMockClock clock;
    XPortTestPeer peer;
    peer.ServeRecords(ModuleRecords(4, 5));
    TRecordingTftp tftp;
    const auto d = Dialog(peer, tftp);
    QStringList during;
    tftp.During = [&d, &during](const QString &name) {
        d->close();
        during << name << Child<QStatusBar>(d.get(), "sbBottomBar")->currentMessage()
               << QString::number(Child<QProgressBar>(d.get(), "gProgress")->value());
        for (const char *control : {"btnClose", "btnUpdate", "eDevIP", "cbWebDest"})
            if (Child(d.get(), control)->isEnabled())
                during << QLatin1String(control);
        if (!d->isVisible())
            during << QStringLiteral("closed");
    };
    chosen_ = {File(QStringLiteral("pages.cob"), "pages"), File(QStringLiteral("new.rom"), RomBytes("X5", "4.5.8.0"))};
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnCOBFile"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnROMFile"), Qt::LeftButton);
    Child<QComboBox>(d.get(), "cbWebDest")->setCurrentIndex(2);
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnUpdate"), Qt::LeftButton);
    QCOMPARE(during, (QStringList{"WEB3", " Updating web pages...", "100", "X5", " Updating firmware...", "100"}));
    QCOMPARE(messages.Texts(), QStringList{"The update action was successful."});
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!d->isVisible());
    QCOMPARE(Record4Writes(peer).value(0).mid(78, 4), QByteArray::fromHex("04050800"));
}

PELINOR_TEST_GUI_MAIN(TestTUpFirm)
#include "test_uTUpFirm.moc"
