/*
 * Drives the firmware-upgrade dialog TfTUpFirm through its widgets. File choices come from a queue
 * of paths that stands in for the open-file dialog. The module's configuration port is an
 * XPortTestPeer or a SimProcess, and uploads go to an ITftpSender that either records them or
 * sends them over libcurl TFTP. TScriptedMessages collects the message boxes, and TMockClock lets
 * the program's waits pass. The tests check which controls are enabled, what the status bar and
 * gauge show during a transfer, that the dialog refuses to close mid-upload, and what record is
 * written after an update.
 */
#include "ethernet/uTUpFirm.h"

#include "support/MockClock.h"
#include "support/ScriptedMessages.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"
#include "support/UpgradeFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// libcurl's TFTP, with a look at each progress report after the dialog
// took it.
class TWatchedTftp final : public ITftpSender {
public:
    // Does the real transfers; its Port is set to the virtual module's TFTP port.
    TCurlTftp Curl;
    // Called after the dialog's own progress callback for each report, so it sees the gauge as the
    // dialog left it.
    std::function<void(const QString &name, qint64 done, qint64 total)> Watch;

    bool Put(const QString &host, const QString &localPath, const QString &remoteName,
             const TProgress &progress) override
    {
        // The dialog's callback runs first and Watch second, in that order for every report.
        return Curl.Put(host, localPath, remoteName, [&](qint64 done, qint64 total) {
            progress(done, total);
            Watch(remoteName, done, total);
        });
    }
    QString LastError() const override { return Curl.LastError(); }
};

} // namespace

// The upgrade dialog: its file choices, and an update as the user starts it
// against a module stand-in, with a TFTP sender that keeps what it gets.
class TestTUpFirm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileChoicesEnableTheUpdate();
    void aRefusalShowsItsTextAndGivesTheControlsBack();
    void anUpdateLocksTheDialogThenCloses();
    void anUploadToTheVirtualModuleMovesTheGauge();

private:
    // The dialog, shown, with the files the open dialog will give.
    std::unique_ptr<TfTUpFirm> Dialog(const XPortTestPeer &peer, TRecordingTftp &tftp);
    // Writes the bytes into the temporary directory and returns the path even when writing failed,
    // after a warning.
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
    // Each choice takes the next queued path; an empty queue gives an empty string, which the
    // dialog treats as a cancelled choice.
    auto d = std::make_unique<TfTUpFirm>();
    d->ChooseFile = [this](const QString &, const QString &) {
        return chosen_.isEmpty() ? QString() : chosen_.takeFirst();
    };
    // The dialog keeps only a pointer, so the sender must outlive it; here both live in the
    // calling test.
    d->Tftp = &tftp;
    // The dialog talks to the peer's port instead of the module's usual one.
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
    // Both files start checked but none is chosen, so Update stays disabled until a file is
    // picked.
    QVERIFY(Child<QCheckBox>(d.get(), "chbROMFile")->isChecked());
    QVERIFY(Child<QCheckBox>(d.get(), "chbCOBFile")->isChecked());
    QVERIFY(!update->isEnabled());
    QVERIFY(Child(d.get(), "cbWebDest")->isVisible());
    QVERIFY(!Child(d.get(), "gProgress")->isVisible());

    chosen_ = {File(QStringLiteral("pages.cob"), "pages")};
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnCOBFile"), Qt::LeftButton);
    // The line edit shows only the file name, not the temporary directory path.
    QCOMPARE(Child<QLineEdit>(d.get(), "eCOBFile")->text(), QStringLiteral("pages.cob"));
    // One chosen, checked file is enough to enable Update.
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
    // The peer serves module records built from 4 and 5, which the dialog reads as the module's
    // current version.
    peer.ServeRecords(ModuleRecords(4, 5));
    TRecordingTftp tftp;
    const auto d = Dialog(peer, tftp);
    chosen_ = {File(QStringLiteral("old.rom"), RomBytes("X5", "4.4.0.3"))};
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnROMFile"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnUpdate"), Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{"Upgrading to a lower version is not supported!"});
    QVERIFY(tftp.Puts.isEmpty());
    QVERIFY(d->isVisible());
    // After the refusal every listed control is enabled again, the gauge is hidden and the status
    // bar is empty.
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
    // Runs during each upload: it tries to close the dialog, then records the file name, the
    // status text, the gauge value, any listed control still enabled, and "closed" if the dialog
    // hid.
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
    // Index 2 selects the destination that uploads the pages as WEB3.
    Child<QComboBox>(d.get(), "cbWebDest")->setCurrentIndex(2);
    QTest::mouseClick(Child<QPushButton>(d.get(), "btnUpdate"), Qt::LeftButton);
    // Web pages go first, then firmware, each with the gauge at 100; no control was enabled and
    // the close attempts failed.
    QCOMPARE(during, (QStringList{"WEB3", " Updating web pages...", "100", "X5", " Updating firmware...", "100"}));
    QCOMPARE(messages.Texts(), QStringList{"The update action was successful."});
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!d->isVisible());
    // The first record 4 write holds the new version 04 05 08 00 at offset 78, matching the ROM's
    // 4.5.8.0.
    QCOMPARE(Record4Writes(peer).value(0).mid(78, 4), QByteArray::fromHex("04050800"));
}

// A real upload to the virtual module: the gauge moves through the transfer
// while the dialog stays locked (the module restarts at once; the program's
// waits pass on the mock clock).
void TestTUpFirm::anUploadToTheVirtualModuleMovesTheGauge()
{
    TScriptedMessages messages;
    TMockClock clock;
    SimProcess sim;
    // The module starts with a zero reboot time, so it restarts at once after the upload.
    QVERIFY2(sim.start({"--profile", "Q0112-4-5-1.16", "--host", "127.0.19.7", "--udp-port", "0", "--tftp-port", "0",
                        "--snmp-port", "0", "--modbus-port", "0", "--reboot-ms", "0"}),
             qPrintable(sim.errorString()));
    TWatchedTftp tftp;
    tftp.Curl.Port = sim.tftpPort();
    TfTUpFirm d;
    d.Tftp = &tftp;
    d.ConfigPort = sim.udpPort();
    d.ChooseFile = [this](const QString &, const QString &) {
        return chosen_.isEmpty() ? QString() : chosen_.takeFirst();
    };
    d.SetIPAddress(sim.tcpHost());
    d.show();
    auto *gauge = Child<QProgressBar>(&d, "gProgress");
    QMap<QString, QList<int>> shown; // the gauge at each report, by file
    bool grabbed = false;
    // At every report the dialog must refuse to close, keep the gauge shown and name the file
    // being sent in the status bar.
    tftp.Watch = [&](const QString &name, qint64, qint64) {
        shown[name].append(gauge->value());
        QVERIFY(!d.close());
        QVERIFY(gauge->isVisible());
        QCOMPARE(Child<QStatusBar>(&d, "sbBottomBar")->currentMessage(),
                 name == QLatin1String("X5") ? QStringLiteral(" Updating firmware...")
                                             : QStringLiteral(" Updating web pages..."));
        // A screenshot is saved only when PELINOR_SCREENSHOT_DIR is set, and only once, the first
        // time the firmware gauge reaches 40.
        if (name == QLatin1String("X5") && gauge->value() >= 40 && !grabbed &&
            qEnvironmentVariableIsSet("PELINOR_SCREENSHOT_DIR")) {
            grabbed = true;
            d.grab().save(QDir(qEnvironmentVariable("PELINOR_SCREENSHOT_DIR")).filePath("upgrade-upload.png"));
        }
    };
    // Sizes of 200000 and 600000 bytes make each upload long enough for several progress reports.
    chosen_ = {File(QStringLiteral("pages.cob"), QByteArray(200000, 'w')),
               File(QStringLiteral("new.rom"), RomBytes("X5", "4.5.8.0", 600000))};
    QTest::mouseClick(Child<QPushButton>(&d, "btnCOBFile"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&d, "btnROMFile"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&d, "btnUpdate"), Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{"The update action was successful."});
    // The module stores the pages as WEB1, since the destination is left at its first entry, and
    // the firmware as X5.
    QCOMPARE(StoredFiles(sim), (QStringList{"WEB1", "X5"}));
    for (const QString &name : {QStringLiteral("WEB1"), QStringLiteral("X5")}) {
        const QList<int> &values = shown[name];
        // For each file the gauge values never go down, pass through at least one value strictly
        // between 0 and 100, and end at 100.
        QVERIFY2(std::is_sorted(values.cbegin(), values.cend()), qPrintable(name));
        QVERIFY2(std::any_of(values.cbegin(), values.cend(), [](int v) { return v > 0 && v < 100; }), qPrintable(name));
        QCOMPARE(values.last(), 100);
    }
    // After the upload the module reports the ROM's version as its firmware.
    QCOMPARE(sim.command(QStringLiteral("field firmware")), QStringLiteral("ok 4-5-8.00"));
}

PELINOR_TEST_GUI_MAIN(TestTUpFirm)
#include "test_uTUpFirm.moc"
