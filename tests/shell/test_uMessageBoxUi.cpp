/*
 * Tests the message box that CreateMessageBox builds from a TMessageRequest and that TMessageBoxUi
 * shows, plus the jumper picture window. Buttons are matched to results through their
 * "modalResult" property, so checks on the button set, the default button, focus and help clicks
 * all go through ButtonOfResult. Modal windows are driven from TestActions::WhenModal callbacks
 * registered before the blocking Show call. The jumper tests check the red mark's outline pixel by
 * pixel and the keys and click that close the window.
 */
#include "shell/uJumperPicture.h"
#include "shell/uMessageBoxUi.h"
#include "support/TestActions.h"
#include "support/TestMainGui.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TMsgDlgType)

namespace {

TMessageRequest Request(TMsgDlgType type, TMsgDlgButtons buttons, int defaultResult)
{
    TMessageRequest r;
    r.title = QStringLiteral("Warning");
    r.text = QStringLiteral("Sensor is write-protected! Please close jumper!");
    r.type = type;
    r.buttons = buttons;
    r.defaultResult = defaultResult;
    return r;
}

// Returns the first button whose modalResult equals result, or nullptr, which makes the
// default-button comparison fail plainly if the result was never added.
QAbstractButton *ButtonOfResult(QMessageBox *box, int result)
{
    for (QAbstractButton *b : box->buttons())
        if (b->property("modalResult").toInt() == result)
            return b;
    return nullptr;
}

} // namespace

class TestMessageBoxUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxLooksAsRequested_data();
    void boxLooksAsRequested();
    void detailsLineBeneathTheText();
    void helpRunsAndKeepsTheBoxOpen();
    void jumperMarkIsRedTwoPixels_data();
    void jumperMarkIsRedTwoPixels();
    void jumperWindowClosesOnClickAndKeys_data();
    void jumperWindowClosesOnClickAndKeys();
};

void TestMessageBoxUi::boxLooksAsRequested_data()
{
    QTest::addColumn<TMsgDlgType>("type");
    QTest::addColumn<int>("icon");
    // Held as unsigned so the combined button flags can travel through a QTest column.
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<int>("defaultResult");
    QTest::addColumn<QList<int>>("results");
    QTest::newRow("warning yes/no") << TMsgDlgType::mtWarning << int(QMessageBox::Warning) << unsigned(mbYes | mbNo)
                                    << int(mrYes) << QList<int>{mrYes, mrNo};
    QTest::newRow("error abort/retry") << TMsgDlgType::mtError << int(QMessageBox::Critical)
                                       << unsigned(mbAbort | mbRetry) << int(mrRetry) << QList<int>{mrAbort, mrRetry};
    QTest::newRow("information ok") << TMsgDlgType::mtInformation << int(QMessageBox::Information) << unsigned(mbOK)
                                    << int(mrOk) << QList<int>{mrOk};
    // Seven flags give seven buttons, one per result, whatever their order in the box.
    QTest::newRow("confirmation, all kinds")
        << TMsgDlgType::mtConfirmation << int(QMessageBox::Question)
        << unsigned(mbYes | mbNo | mbCancel | mbAll | mbNoToAll | mbYesToAll | mbIgnore) << int(mrNo)
        << QList<int>{mrYes, mrNo, mrCancel, mrIgnore, mrAll, mrNoToAll, mrYesToAll};
    QTest::newRow("confirmation save/discard/cancel")
        << TMsgDlgType::mtConfirmation << int(QMessageBox::Question) << unsigned(mbSave | mbDiscard | mbCancel)
        << int(mrSave) << QList<int>{mrSave, mrDiscard, mrCancel};
}

void TestMessageBoxUi::boxLooksAsRequested()
{
    QFETCH(TMsgDlgType, type);
    QFETCH(unsigned, buttons);
    QFETCH(int, defaultResult);
    QFETCH(QList<int>, results);
    std::unique_ptr<QMessageBox> box(CreateMessageBox(Request(type, buttons, defaultResult), nullptr));
    QTEST(int(box->icon()), "icon");
    QCOMPARE(box->windowTitle(), QStringLiteral("Warning"));
    QCOMPARE(box->text(), QStringLiteral("Sensor is write-protected! Please close jumper!"));
    // The box has no title-bar close button, so it can only be closed through one of its buttons.
    QVERIFY(!(box->windowFlags() & Qt::WindowCloseButtonHint));
    QList<int> shown;
    for (QAbstractButton *b : box->buttons())
        shown.append(b->property("modalResult").toInt());
    // Both lists are sorted so that only the set of results is compared, not the order of the
    // buttons in the box.
    std::sort(shown.begin(), shown.end());
    std::sort(results.begin(), results.end());
    QCOMPARE(shown, results);
    QCOMPARE(box->defaultButton(), ButtonOfResult(box.get(), defaultResult));
    box->show();
    QVERIFY(QTest::qWaitForWindowActive(box.get()));
    // After the box is shown and active, the keyboard focus is on the default button as well.
    QCOMPARE(QApplication::focusWidget(), ButtonOfResult(box.get(), defaultResult));
}

void TestMessageBoxUi::detailsLineBeneathTheText()
{
    TMessageRequest request = Request(TMsgDlgType::mtError, mbOK, mrOk);
    request.details = QStringLiteral("COM3: no answer from the sensor.");
    std::unique_ptr<QMessageBox> box(CreateMessageBox(request, nullptr));
    QCOMPARE(box->informativeText(), request.details);
    request.details.clear();
    box.reset(CreateMessageBox(request, nullptr));
    // An empty details text leaves the informative text empty.
    QCOMPARE(box->informativeText(), QString());
}

void TestMessageBoxUi::helpRunsAndKeepsTheBoxOpen()
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    TMessageRequest request = Request(TMsgDlgType::mtError, mbAbort | mbRetry | mbHelp, mrRetry);
    int helpRuns = 0;
    request.help = [&helpRuns] { ++helpRuns; };
    bool stillOpen = false;
    QPoint boxCentre;
    TestActions::WhenModal<QMessageBox>([&](QMessageBox *box) {
        // The help button runs the callback and the box stays visible; only the Abort click then
        // closes it and gives Show its result.
        QTest::mouseClick(ButtonOfResult(box, mrHelp), Qt::LeftButton);
        stillOpen = box->isVisible();
        boxCentre = box->frameGeometry().center();
        QTest::mouseClick(ButtonOfResult(box, mrAbort), Qt::LeftButton);
    });
    TMessageBoxUi presenter;
    QCOMPARE(presenter.Show(request), int(mrAbort));
    QCOMPARE(helpRuns, 1);
    QVERIFY(stillOpen);
    // The box centre must lie within 40 pixels (Manhattan distance) of the owner's centre, the
    // active window.
    QVERIFY2((boxCentre - owner.frameGeometry().center()).manhattanLength() < 40, "centred over the active window");
}

void TestMessageBoxUi::jumperMarkIsRedTwoPixels_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<QRect>("mark");
    // QRect from two points includes both corners, so picture 1's mark spans x 99 to 114 and y 43
    // to 53.
    QTest::newRow("picture 1") << 1 << QRect(QPoint(99, 43), QPoint(114, 53));
    QTest::newRow("picture 2") << 2 << QRect(QPoint(112, 87), QPoint(127, 97));
}

void TestMessageBoxUi::jumperMarkIsRedTwoPixels()
{
    QFETCH(int, picture);
    QFETCH(QRect, mark);
    QCOMPARE(TfJumperPicture::JumperMark(picture), mark);
    const QImage image = TfJumperPicture::PictureImage(picture);
    const QColor red(Qt::red);
    // Corners, points one pixel inside them and the second row of the top edge must be red; for
    // picture 1 the last one is (106, 44).
    for (const QPoint &p : {mark.topLeft(), mark.bottomRight(), mark.topLeft() + QPoint(1, 1),
                            mark.bottomRight() - QPoint(1, 1), QPoint(mark.center().x(), mark.top() + 1)})
        QCOMPARE(image.pixelColor(p), red);
    // One pixel outside or two pixels inside the corners is not red, so the outline is exactly two
    // pixels thick.
    for (const QPoint &p : {mark.topLeft() - QPoint(1, 1), mark.bottomRight() + QPoint(1, 1),
                            mark.topLeft() + QPoint(2, 2), mark.bottomRight() - QPoint(2, 2)})
        QVERIFY(image.pixelColor(p) != red);
}

void TestMessageBoxUi::jumperWindowClosesOnClickAndKeys_data()
{
    // Key 0 stands for a left click at (20, 20) inside the window instead of a key press.
    QTest::addColumn<int>("key"); // 0: a mouse click
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestMessageBoxUi::jumperWindowClosesOnClickAndKeys()
{
    QFETCH(int, key);
    int picture = 0;
    bool frameless = false;
    TestActions::WhenModal<TfJumperPicture>([&](TfJumperPicture *window) {
        picture = window->Picture();
        frameless = window->windowFlags() & Qt::FramelessWindowHint;
        if (key == 0)
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
        else
            QTest::keyClick(window, Qt::Key(key));
    });
    TMessageBoxUi presenter;
    // ShowJumperPicture returning at all shows that the click or key closed the modal window.
    presenter.ShowJumperPicture(2);
    QCOMPARE(picture, 2);
    QVERIFY(frameless);
}

PELINOR_TEST_GUI_MAIN(TestMessageBoxUi)
#include "test_uMessageBoxUi.moc"
