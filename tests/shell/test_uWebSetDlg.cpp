/*
 * Checks the dialog that says a device is set up through its web interface. The request's flags
 * choose the message and which buttons show. Execute returns a result code for each way out, and
 * the link opens the request's URL. Each test puts a recording lambda in place through
 * SetUrlOpener; for Execute this happens in the WhenModal handler, where the test holds the dialog
 * Execute made.
 */
#include "shell/uWebSetDlg.h"
#include "support/TestActions.h"
#include "support/TestMainGui.h"
#include "support/TestWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Uses isHidden rather than isVisible. The dialog in the first test is never shown, so isVisible
// would be false for every button, while isHidden reflects only an explicit hide.
QStringList ShownButtons(QWidget *dialog)
{
    QStringList shown;
    for (const char *name : {"btnAdjustViaWeb", "btnNetworkSettings", "btnCalibrate", "btnClose"})
        if (!Child<QPushButton>(dialog, name)->isHidden())
            shown.append(QLatin1String(name));
    return shown;
}

TWebSetRequest Request(bool webOnly, bool networkSettings, bool calibrate)
{
    TWebSetRequest request;
    request.webOnly = webOnly;
    request.networkSettings = networkSettings;
    request.calibrate = calibrate;
    // The name carries its own trailing space, which separates it from the next word of the
    // message. With an empty name the text reads "The device can be…" without a double space.
    request.deviceName = QStringLiteral("H7530 ");
    request.url = QStringLiteral("http://192.168.1.20:8080");
    return request;
}

} // namespace

class TestWebSetDlg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textsAndButtonsByRequest_data();
    void textsAndButtonsByRequest();
    void eachWayOutGivesItsResult_data();
    void eachWayOutGivesItsResult();
    void linkOpensThePageAndStaysOpen();
};

void TestWebSetDlg::textsAndButtonsByRequest_data()
{
    QTest::addColumn<bool>("webOnly");
    QTest::addColumn<bool>("networkSettings");
    QTest::addColumn<bool>("calibrate");
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("buttons");
    // webOnly picks this longer wording, and without it the shorter one of the last two rows is
    // used.
    const QString newFirmware =
        QStringLiteral("The device H7530 contains new firmware version and it can be adjusted via web interface only.");
    // Adjust via web and Close show in every row, while Network settings and Calibrate follow
    // their flags.
    QTest::newRow("web only, network and calibration")
        << true << true << true << "H7530 " << newFirmware
        << QStringList{"btnAdjustViaWeb", "btnNetworkSettings", "btnCalibrate", "btnClose"};
    QTest::newRow("web only without Service menu") << true << true << false << "H7530 " << newFirmware
                                                   << QStringList{"btnAdjustViaWeb", "btnNetworkSettings", "btnClose"};
    QTest::newRow("web-configured family")
        << false << false << false << "P8652 "
        << "The device P8652 can be adjusted via web interface only." << QStringList{"btnAdjustViaWeb", "btnClose"};
    QTest::newRow("no alternative name") << false << true << false << ""
                                         << "The device can be adjusted via web interface only."
                                         << QStringList{"btnAdjustViaWeb", "btnNetworkSettings", "btnClose"};
}

void TestWebSetDlg::textsAndButtonsByRequest()
{
    QFETCH(bool, webOnly);
    QFETCH(bool, networkSettings);
    QFETCH(bool, calibrate);
    QFETCH(QString, deviceName);
    TWebSetRequest request = Request(webOnly, networkSettings, calibrate);
    request.deviceName = deviceName;
    TfWebSetDlg dialog(request);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Information"));
    // The icon label must hold a pixmap.
    QVERIFY(!Child<QLabel>(&dialog, "lIcon")->pixmap().isNull());
    QTEST(Child<QLabel>(&dialog, "lMessage")->text(), "message");
    QCOMPARE(Child<QLabel>(&dialog, "lAddress")->text(), QStringLiteral("Web interface address: "));
    // The link label is a rich-text anchor with the URL as both its target and its text.
    QCOMPARE(Child<QLabel>(&dialog, "lLink")->text(),
             QStringLiteral("<a href=\"http://192.168.1.20:8080\">http://192.168.1.20:8080</a>"));
    QTEST(ShownButtons(&dialog), "buttons");
}

void TestWebSetDlg::eachWayOutGivesItsResult_data()
{
    QTest::addColumn<QString>("button"); // empty: Escape
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pagesOpened");
    // Only Adjust via web opens the page, and it opens it once. The other buttons just return
    // their code.
    QTest::newRow("Adjust via web") << "btnAdjustViaWeb" << int(wsAdjustViaWeb) << 1;
    QTest::newRow("Network settings") << "btnNetworkSettings" << int(wsNetworkSettings) << 0;
    QTest::newRow("Calibrate") << "btnCalibrate" << int(wsCalibrate) << 0;
    QTest::newRow("Close this window") << "btnClose" << int(wsClose) << 0;
    // Escape gives the same result as Close.
    QTest::newRow("Escape") << "" << int(wsClose) << 0;
}

void TestWebSetDlg::eachWayOutGivesItsResult()
{
    QFETCH(QString, button);
    QList<QUrl> opened;
    // The handler captures by reference and runs during Execute below, while opened and button are
    // still in scope.
    TestActions::WhenModal<TfWebSetDlg>([&](TfWebSetDlg *dialog) {
        dialog->SetUrlOpener([&opened](const QUrl &url) {
            opened.append(url);
            // The opener reports success by returning true.
            return true;
        });
        if (button.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(Child<QPushButton>(dialog, qPrintable(button)), Qt::LeftButton);
    });
    // All three flags are set, so every button exists for the click. The result is compared as an
    // int with the enum value.
    QTEST(TfWebSetDlg::Execute(nullptr, Request(true, true, true)), "result");
    QTEST(int(opened.size()), "pagesOpened");
    // Every page opened must be the request's URL.
    for (const QUrl &url : opened)
        QCOMPARE(url, QUrl(QStringLiteral("http://192.168.1.20:8080")));
}

void TestWebSetDlg::linkOpensThePageAndStaysOpen()
{
    TfWebSetDlg dialog(Request(false, false, false));
    QList<QUrl> opened;
    dialog.SetUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // The dialog is shown and exposed first so that the visibility check afterwards means
    // something, since a never-shown dialog is not visible anyway.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *link = Child<QLabel>(&dialog, "lLink");
    // Emits the signal a click on the anchor would send, without placing the mouse on the text.
    Q_EMIT link->linkActivated(QStringLiteral("http://192.168.1.20:8080"));
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://192.168.1.20:8080"))});
    // Following the link leaves the dialog open.
    QVERIFY(dialog.isVisible());
}

PELINOR_TEST_GUI_MAIN(TestWebSetDlg)
#include "test_uWebSetDlg.moc"
