/*
 * Puts the real Output and Configuration forms in a shown window, binds them to a connected
 * TTransmitter's page models through TPageBinder, and drives them with Qt Test keyboard, mouse and
 * focus events. TRecordingHost stands in for the window: the binders report save enabling, focus
 * requests and save starts to it, and it runs page actions, catching exceptions into a list the
 * tests check. VerifyMirrored compares every bound widget with its control view without going
 * through the binder, so each test can check both that a user action reached the model and that
 * the widgets followed.
 */
#include "serialconfig/uConfigPage.h"
#include "serialconfig/uOutputPage.h"
#include "serialconfig/uPageBinder.h"

#include "TransmitterFixture.h"
#include "shell/uPBNumEdit.h"
#include "support/ScriptedMessages.h"
#include "support/TestMainGui.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Marks a row that queues no answer to the question.
constexpr int NoAnswer = -1;

// The window's side of the binding, recording what the pages ask for.
class TRecordingHost final : public IPageHost {
public:
    // Exceptions from an action are recorded, not passed on, so a throwing handler shows up as a
    // non-empty failures list instead of escaping into the Qt event loop.
    void RunPageAction(const std::function<void()> &action) override
    {
        try {
            action();
        } catch (const std::exception &e) {
            failures.append(QString::fromUtf8(e.what()));
        }
    }
    // Refreshes every bound page, since a change on one page can re-lay out the other.
    void RefreshPages() override
    {
        for (TPageBinder *binder : binders)
            binder->Refresh();
    }
    // Each call is recorded so the tests can count how often Save was enabled, e.g. once per typed
    // limit.
    void SetPageSaveEnabled(bool enabled) override { saveEnabled.append(enabled); }
    void MovePageFocus(TFocusRequest target) override { focus.append(target); }
    void StartPageSave() override { ++saves; }

    // Filled by TBoundPages once both binders exist.
    QList<TPageBinder *> binders;
    QList<bool> saveEnabled;
    QList<TFocusRequest> focus;
    int saves = 0;
    QStringList failures;
};

QPushButton *AddButton(QWidget *parent, QLayout *layout, const char *name)
{
    auto *button = new QPushButton(QLatin1String(name), parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

// Both forms of a connected transmitter, bound to its models, in a shown
// window that also holds the window's focus targets and one other control.
struct TBoundPages {
    explicit TBoundPages(TTransmitter &device)
    {
        auto *layout = new QHBoxLayout(&window);
        output = new TfOutputPage(&window);
        config = new TfConfigPage(&window);
        layout->addWidget(output);
        layout->addWidget(config);
        // The names matter: leavingALimit expects a different focus request and save count for
        // leaving toward each of these buttons.
        for (const char *name : {"btnConnect", "btnFactDefs", "btnSave", "btnForFocus"})
            AddButton(&window, layout, name);
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("eOther"));
        layout->addWidget(other);
        // Binding mirrors the models into the widgets at once; everyViewIsMirrored checks the
        // result without any refresh.
        outputBinder = output->Bind(device.Output(), host);
        configBinder = config->Bind(device.Config(), host);
        host.binders = {outputBinder.get(), configBinder.get()};
        window.show();
        // Focus changes and key clicks in the tests need the window to be the active one.
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
    }

    template <typename T = QWidget>
    T *Child(const QString &name) const
    {
        // An absent control only warns and yields null.
        T *child = window.findChild<T *>(name);
        if (child == nullptr)
            qWarning("no control %s", qPrintable(name));
        return child;
    }

    // Members are destroyed in reverse order, so both binders go before the host and the window
    // they were bound to.
    QWidget window;
    TfOutputPage *output = nullptr;
    TfConfigPage *config = nullptr;
    QLineEdit *other = nullptr;
    TRecordingHost host;
    std::unique_ptr<TPageBinder> outputBinder;
    std::unique_ptr<TPageBinder> configBinder;
};

QStringList ComboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

QStringList ItemTexts(const TComboBoxView &view)
{
    QStringList texts;
    for (const TComboItem &item : view.Items)
        texts.append(item.Text);
    return texts;
}

// Compares a widget with its view, kind by kind, independently of the binder.
void VerifyWidget(QWidget *widget, const TControlRegistry &controls, const QString &name)
{
    const TControlView &control = controls.Control(name);
    // isHidden reads the widget's own hidden flag, which matches the view's Visible even for a
    // widget inside a hidden group.
    QVERIFY2(widget->isHidden() == !control.Visible, qPrintable(name));
    QVERIFY2(widget->isEnabled() == control.Enabled, qPrintable(name));
    // A widget is compared only in the first branch whose cast succeeds.
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QCOMPARE(ComboTexts(combo), ItemTexts(controls.Combo(name)));
        QCOMPARE(combo->currentIndex(), controls.Combo(name).ItemIndex);
    } else if (auto *edit = qobject_cast<TPBNumEdit *>(widget)) {
        const TNumEditView &view = controls.NumEdit(name);
        // An edit holds no value outside its range (hidden edits of absent
        // quantities keep such values in their views).
        const double max = std::max(view.Range.Min, view.Range.Max);
        QCOMPARE(edit->Decimals(), view.Decimals);
        QCOMPARE(edit->MinValue(), view.Range.Min);
        QCOMPARE(edit->MaxValue(), max);
        QCOMPARE(edit->Value(), std::clamp(view.ShownValue(), view.Range.Min, max));
    } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        QCOMPARE(box->isChecked(), controls.CheckBox(name).Checked);
        QCOMPARE(box->text(), controls.CheckBox(name).Caption);
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(line->text(), controls.TextEdit(name).Text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), controls.Label(name).Caption);
    }
}

// Every control of the page shows its view, and every caption label follows
// the control it names as its buddy.
void VerifyMirrored(const QWidget *form, const TControlRegistry &controls, const QString &tab)
{
    for (const QString &name : controls.Names()) {
        // The tab belongs to the window and has no widget on the form.
        if (name == tab)
            continue;
        QWidget *widget = form->findChild<QWidget *>(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        VerifyWidget(widget, controls, name);
        // A failed QVERIFY inside VerifyWidget returns only from that call, so the loop stops here
        // on the first mismatch.
        if (QTest::currentTestFailed())
            return;
    }
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        // The form also hosts frames that other models lay out.
        if (label->buddy() == nullptr || !controls.Contains(label->buddy()->objectName()))
            continue;
        const TControlView &control = controls.Control(label->buddy()->objectName());
        QVERIFY2(label->isHidden() == !control.Visible, qPrintable(label->objectName()));
    }
}

// A click as the user makes it with the keyboard: a mouse click in the
// middle of a wide check box misses its indicator and text.
void Press(QAbstractButton *button)
{
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}

// The user clicks into a numeric edit, replaces its text and leaves it for
// another control.
void TypeInto(TPBNumEdit *edit, const QString &text, QWidget *leaveTo)
{
    // The click gives the edit focus, which starts the edit in the model before any text arrives.
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // With no target the focus stays in the edit, so the edit is not left.
    if (leaveTo != nullptr)
        leaveTo->setFocus(Qt::TabFocusReason);
}

} // namespace

class TestPageBinder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyViewIsMirrored_data();
    void everyViewIsMirrored();
    void userChoicesReachTheModels();
    void addressFollowsProtocol();
    void typedLimitReachesModelAndTwin();
    void leavingALimit_data();
    void leavingALimit();
    void programChangesNeverEnableSave();
};

void TestPageBinder::everyViewIsMirrored_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("setupAllowed");
    QTest::newRow("Q0003 two current outputs") << "Q0003" << 240 << true;
    QTest::newRow("Q0007 voltage outputs") << "Q0007" << 230 << true;
    QTest::newRow("Q0029 RS232 with display") << "Q0029" << 250 << true;
    QTest::newRow("Q0073 CO2") << "Q0073" << 250 << true;
    QTest::newRow("Q0131 keypad RS485") << "Q0131" << 505 << true;
    QTest::newRow("Q0003 without setup") << "Q0003" << 240 << false;
}

void TestPageBinder::everyViewIsMirrored()
{
    QFETCH(QString, type);
    QFETCH(int, firmware);
    QFETCH(bool, setupAllowed);
    TTransmitter device(qPrintable(type), firmware);
    device.setupAllowed = setupAllowed;
    device.Connect();
    TBoundPages pages(device);

    // Only the tabs themselves are the window's.
    QCOMPARE(pages.outputBinder->Unbound(), QStringList{QStringLiteral("tabOutput")});
    QCOMPARE(pages.configBinder->Unbound(), QStringList{QStringLiteral("tabConfig")});
    VerifyMirrored(pages.output, device.Output().Controls(), QStringLiteral("tabOutput"));
    VerifyMirrored(pages.config, device.Config().Controls(), QStringLiteral("tabConfig"));
    // Binding and the first mirroring are program changes and must not enable Save.
    QVERIFY(pages.host.saveEnabled.isEmpty());
}

void TestPageBinder::userChoicesReachTheModels()
{
    TTransmitter device("Q0003", 240);
    device.Connect();
    TBoundPages pages(device);
    auto *quantity2 = pages.Child<QComboBox>(QStringLiteral("cbMeasQuan2"));
    QCOMPARE(quantity2->currentText(), QStringLiteral("Relative humidity"));
    // Picking the selected entry again from the list is no change.
    Q_EMIT quantity2->activated(quantity2->currentIndex());
    QVERIFY(pages.host.saveEnabled.isEmpty());

    // Down moves from Relative humidity to the next item, Dew point, which swaps channel 2's limit
    // pair and unit label.
    QTest::keyClick(quantity2, Qt::Key_Down);
    QCOMPARE(int(device.Output().SelectedChannelQuantity(2)), int(QuantityType::DewPoint));
    QVERIFY(!pages.Child(QStringLiteral("pbneCompQuanLo2"))->isHidden());
    QVERIFY(pages.Child(QStringLiteral("pbneRelHumLo2"))->isHidden());
    QCOMPARE(pages.Child<QLabel>(QStringLiteral("lQuanUnitLo2"))->text(), QStringLiteral("°C"));

    // A unit of the Configuration page re-lays out the Output page's widgets.
    QTest::keyClick(pages.Child<QComboBox>(QStringLiteral("cbCTempUnit")), Qt::Key_Down);
    QCOMPARE(int(device.Config().SelectedTempUnit()), int(UnitType::Fahrenheit));
    // Channel 1's upper temperature of 50 °C shows as 122 °F.
    QCOMPARE(pages.Child<TPBNumEdit>(QStringLiteral("pbneTemperHi1"))->Value(), 122.0);
    QCOMPARE(pages.Child<QLabel>(QStringLiteral("lQuanUnitHi2"))->text(), QStringLiteral("°F"));

    auto *displayOn = pages.Child<QCheckBox>(QStringLiteral("chDispOn"));
    QVERIFY(displayOn->isChecked());
    Press(displayOn);
    QVERIFY(!displayOn->isChecked());
    // With the display off its humidity box is disabled, so the display is turned back on before
    // that box is pressed.
    QVERIFY(!pages.Child(QStringLiteral("chDispRelHum"))->isEnabled());
    Press(displayOn);
    Press(pages.Child<QCheckBox>(QStringLiteral("chDispRelHum")));
    // Storing into a zero word reads back just the display bits the model holds.
    TConfigWord word(0);
    device.Config().StoreDisplayBits(word);
    QVERIFY(word.Test(TConfigBit::DisplayEnabled));
    QVERIFY(!word.Test(TConfigBit::HumidityOnDisplay));

    // Five user changes enabled Save once each: the quantity, the unit, the display box twice and
    // the humidity box.
    QCOMPARE(pages.host.saveEnabled, QList<bool>(5, true));
    QVERIFY(pages.host.failures.isEmpty());
    VerifyMirrored(pages.output, device.Output().Controls(), QStringLiteral("tabOutput"));
}

void TestPageBinder::addressFollowsProtocol()
{
    TTransmitter device("Q0030", 240);
    device.Connect();
    TBoundPages pages(device);
    auto *protocol = pages.Child<QComboBox>(QStringLiteral("cbCProtocol"));
    auto *letter = pages.Child<QLineEdit>(QStringLiteral("eCAddr"));
    // The numeric address shows until a protocol with a letter address is chosen.
    QVERIFY(letter->isHidden() && pages.Child(QStringLiteral("lCCharAddr"))->isHidden());
    QVERIFY(!pages.Child(QStringLiteral("lCAddr"))->isHidden());

    // End selects the last protocol, which takes a letter address.
    QTest::keyClick(protocol, Qt::Key_End);
    QCOMPARE(protocol->currentText(), QStringLiteral("HWg Poseidon"));
    QVERIFY(!letter->isHidden() && !pages.Child(QStringLiteral("lCCharAddr"))->isHidden());
    QVERIFY(pages.Child(QStringLiteral("pbssCAddr"))->isHidden() && pages.Child(QStringLiteral("lCAddr"))->isHidden());
    QCOMPARE(letter->text(), QStringLiteral("A"));

    QTest::mouseClick(letter, Qt::LeftButton);
    // Selecting the whole text lets the typed key replace it.
    letter->selectAll();
    // "T" and "t" are no addresses.
    QTest::keyClicks(letter, QStringLiteral("T"));
    QCOMPARE(letter->text(), QString());
    QTest::keyClicks(letter, QStringLiteral("t"));
    QCOMPARE(letter->text(), QString());
    QTest::keyClicks(letter, QStringLiteral("B"));
    QCOMPARE(letter->text(), QStringLiteral("B"));
    // The accepted letter reaches the model as typed.
    QCOMPARE(device.Config().CharAddressText(), QStringLiteral("B"));
    QVERIFY(pages.host.failures.isEmpty());
}

void TestPageBinder::typedLimitReachesModelAndTwin()
{
    TTransmitter device("Q0003", 240);
    device.Connect();
    TBoundPages pages(device);
    auto *lower1 = pages.Child<TPBNumEdit>(QStringLiteral("pbneTemperLo1"));
    auto *lower2 = pages.Child<TPBNumEdit>(QStringLiteral("pbneTemperLo2"));

    // No leave target, so the checks below see the edit still in progress.
    TypeInto(lower1, QStringLiteral("-12.3"), nullptr);
    // While the user types, the text stays as typed and the twin follows.
    QCOMPARE(lower1->text(), QStringLiteral("-12.3"));
    QCOMPARE(lower2->Value(), -12.3);
    // Typing enabled Save once, however many keys it took.
    QCOMPARE(pages.host.saveEnabled, QList<bool>{true});
    // Leaving the edit commits the limit to the model.
    pages.other->setFocus(Qt::TabFocusReason);

    QCOMPARE(device.Output().Limit(TLimitKind::Temperature, TLimitEnd::Lo), -12.3);
    QCOMPARE(device.Output().Controls().NumEdit(QStringLiteral("pbneTemperLo1")).Tag, 0);
    // The range the typing lifted is back on both edits.
    QCOMPARE(lower1->MaxValue(), 600.0);
    QCOMPARE(lower2->MinValue(), -200.0);
    QCOMPARE(pages.host.saveEnabled, QList<bool>{true});

    // The upper-voltage spin of a voltage output follows the plain Save rule.
    TTransmitter voltage("Q0007", 240);
    voltage.Connect();
    TBoundPages voltagePages(voltage);
    // Leaving to the other line edit ends the spin's edit.
    TypeInto(voltagePages.Child<TPBNumEdit>(QStringLiteral("pbssOut2")), QStringLiteral("7.5"), voltagePages.other);
    QCOMPARE(voltage.Output().UpperVoltage(2), 7.5);
    QCOMPARE(voltagePages.host.saveEnabled, QList<bool>{true});
}

void TestPageBinder::leavingALimit_data()
{
    QTest::addColumn<QString>("leaveTo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<double>("kept");
    QTest::addColumn<QList<TFocusRequest>>("focus");
    QTest::addColumn<int>("saves");
    using F = QList<TFocusRequest>;
    // The factory limits are 0 and 50; 25 lies too close to 50.
    QTest::newRow("too small, No") << "eOther"
                                   << "25" << int(mrNo) << true << 0.0 << F{} << 0;
    QTest::newRow("too small, Yes") << "eOther"
                                    << "25" << int(mrYes) << true << 25.0 << F{} << 0;
    QTest::newRow("far enough") << "eOther"
                                << "-30" << NoAnswer << false << -30.0 << F{} << 0;
    QTest::newRow("out of range") << "eOther"
                                  << "700" << NoAnswer << false << 0.0 << F{} << 0;
    // A valid value left toward the hidden focus button asks the window to move on to Connect.
    QTest::newRow("to the hidden button") << "btnForFocus"
                                          << "-30" << NoAnswer << false << -30.0 << F{TFocusRequest::Connect} << 0;
    // The question swallows the click on Save: the page starts the save.
    QTest::newRow("too small, to Save") << "btnSave"
                                        << "25" << int(mrYes) << true << 25.0 << F{TFocusRequest::ForFocus} << 1;
    // Even after No the save starts, and the value falls back to 0.
    QTest::newRow("too small, to Save, No") << "btnSave"
                                            << "25" << int(mrNo) << true << 0.0 << F{TFocusRequest::ForFocus} << 1;
    // Without a question the click on Save itself arrives, so the page starts nothing.
    QTest::newRow("far enough, to Save") << "btnSave"
                                         << "-30" << NoAnswer << false << -30.0 << F{} << 0;
    // Leaving the page asks nothing and keeps the value.
    QTest::newRow("too small, to Connect") << "btnConnect"
                                           << "25" << NoAnswer << false << 25.0 << F{} << 0;
    QTest::newRow("too small, to Factory Defaults") << "btnFactDefs"
                                                    << "25" << NoAnswer << false << 25.0 << F{} << 0;
}

void TestPageBinder::leavingALimit()
{
    QFETCH(QString, leaveTo);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(double, kept);
    TScriptedMessages messages;
    if (answer != NoAnswer)
        messages.Answer(answer);
    TTransmitter device("Q0003", 240);
    device.Connect();
    TBoundPages pages(device);

    // Each row's target takes the focus right after the typing, as a Tab would.
    TypeInto(pages.Child<TPBNumEdit>(QStringLiteral("pbneTemperLo1")), typed, pages.Child(leaveTo));

    const QString question =
        QStringLiteral("The difference between the output values is too small! Accept the given value?");
    QFETCH(bool, asked);
    QCOMPARE(messages.Texts(), asked ? QStringList{question} : QStringList{});
    QCOMPARE(device.Output().Limit(TLimitKind::Temperature, TLimitEnd::Lo), kept);
    for (const char *name : {"pbneTemperLo1", "pbneTemperLo2"}) {
        QCOMPARE(pages.Child<TPBNumEdit>(QLatin1String(name))->Value(), kept);
        QCOMPARE(pages.Child<TPBNumEdit>(QLatin1String(name))->MaxValue(), 600.0);
    }
    // QTEST compares with the row's column of the same name.
    QTEST(pages.host.focus, "focus");
    QTEST(pages.host.saves, "saves");
    // Every row typed a change, so Save was enabled exactly once, whatever the answer.
    QCOMPARE(pages.host.saveEnabled, QList<bool>{true});
}

void TestPageBinder::programChangesNeverEnableSave()
{
    TTransmitter device("Q0003", 240);
    device.Connect();
    TBoundPages pages(device);
    auto *lower = pages.Child<TPBNumEdit>(QStringLiteral("pbneTemperLo1"));
    // The click starts an edit, which the model marks with Tag 1.
    QTest::mouseClick(lower, Qt::LeftButton);
    QCOMPARE(device.Output().Controls().NumEdit(QStringLiteral("pbneTemperLo1")).Tag, 1);

    // The models change and the pages are mirrored while the user sits in
    // an edit: the shown values change, no edit counts as changed.
    device.Config().cbUnitSelect(QStringLiteral("cbCTempUnit"), 1);
    device.Output().cbMeasQuanSelect(2, 2);
    pages.host.RefreshPages();
    // The stored 0 °C now shows as 32 °F in the edit the user still sits in.
    QCOMPARE(lower->Value(), 32.0);
    QCOMPARE(pages.Child<QComboBox>(QStringLiteral("cbCTempUnit"))->currentText(), QStringLiteral("°F"));
    QCOMPARE(pages.Child<QComboBox>(QStringLiteral("cbMeasQuan2"))->currentText(), QStringLiteral("Dew point"));
    QCOMPARE(device.Output().Controls().NumEdit(QStringLiteral("pbneTemperLo1")).Tag, 1);
    // A menu or a popup taking the focus does not end the edit.
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(lower, &popupOut);
    QCOMPARE(device.Output().Controls().NumEdit(QStringLiteral("pbneTemperLo1")).Tag, 1);

    // Leaving now keeps the limit at 32, but as nothing was typed, neither a Save enable nor a
    // focus request follows.
    pages.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(device.Output().Limit(TLimitKind::Temperature, TLimitEnd::Lo), 32.0);
    QVERIFY(pages.host.saveEnabled.isEmpty());
    QVERIFY(pages.host.focus.isEmpty());
}

PELINOR_TEST_GUI_MAIN(TestPageBinder)
#include "test_uPageBinder.moc"
