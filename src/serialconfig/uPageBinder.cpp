/*
 * Connects a Qt form to a page model's TControlRegistry. The constructor looks up each registered
 * name as a child widget of the matching class. Matches get a binding and connections for user
 * actions only; the rest go to unbound_. Refresh mirrors every view into its widget with signals
 * blocked and shows or enables buddy labels along with their controls. Every user action runs
 * through Act: the host runs it, all pages refresh, and then the model's response sets save state,
 * focus or a save start. Numeric edits also get focus events through the event filter, which turns
 * them into Enter and Leave calls.
 */
#include "serialconfig/uPageBinder.h"

#include "shell/uFocusRules.h"
#include "shell/uPBNumEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>

namespace {

// A line edit without a limit of its own.
constexpr int LineEditNoLimit = 32767;

// Joins several lambdas into one visitor for std::visit over the view variant.
template <typename... F>
struct TOverloaded : F... {
    using F::operator()...;
};
template <typename... F>
TOverloaded(F...) -> TOverloaded<F...>;

// The widget class each kind of view is shown in.
bool FitsView(QWidget *widget, const TControlRegistry::TEntry &view)
{
    // A plain TControlView fits any widget; each other view needs its widget class, so a mismatch
    // leaves the name unbound instead of casting wrongly later.
    return std::visit(TOverloaded{
                          [](TControlView *) { return true; },
                          [widget](TLabelView *) { return qobject_cast<QLabel *>(widget) != nullptr; },
                          [widget](TCheckBoxView *) { return qobject_cast<QCheckBox *>(widget) != nullptr; },
                          [widget](TTextEditView *) { return qobject_cast<QLineEdit *>(widget) != nullptr; },
                          [widget](TComboBoxView *) { return qobject_cast<QComboBox *>(widget) != nullptr; },
                          [widget](TNumEditView *) { return qobject_cast<TPBNumEdit *>(widget) != nullptr; },
                      },
                      view);
}

void MirrorControl(QWidget *widget, const TControlView &view)
{
    // Visibility and enabled state come first, for every view kind.
    widget->setVisible(view.Visible);
    widget->setEnabled(view.Enabled);
}

void MirrorLabel(QLabel *label, const TLabelView &view)
{
    // Text is set only when it differs, avoiding needless repaints.
    if (label->text() != view.Caption)
        label->setText(view.Caption);
}

void MirrorCheckBox(QCheckBox *box, const TCheckBoxView &view)
{
    if (box->text() != view.Caption)
        box->setText(view.Caption);
    box->setChecked(view.Checked);
}

void MirrorTextEdit(QLineEdit *edit, const TTextEditView &view)
{
    // A MaxLength of 0 or less means no limit of its own, so the edit gets 32767.
    edit->setMaxLength(view.MaxLength > 0 ? view.MaxLength : LineEditNoLimit);
    if (edit->text() != view.Text)
        edit->setText(view.Text);
}

// Lists match only with equal count and equal text and object at each position.
bool SameItems(const QComboBox *combo, const QList<TComboItem> &items)
{
    if (combo->count() != items.size())
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) != items[i].Text || combo->itemData(i).toInt() != items[i].Object)
            return false;
    }
    return true;
}

void MirrorCombo(QComboBox *combo, const TComboBoxView &view)
{
    // Rebuilding an unchanged list would close its popup under the user.
    if (!SameItems(combo, view.Items)) {
        combo->clear();
        for (const TComboItem &item : view.Items)
            combo->addItem(item.Text, item.Object);
    }
    // The index is set only when it differs; -1 clears the selection.
    if (combo->currentIndex() != view.ItemIndex)
        combo->setCurrentIndex(view.ItemIndex);
}

void MirrorNumEdit(TPBNumEdit *edit, const TNumEditView &view)
{
    // Decimals, range and increment go in before the value, so the value is rounded and clamped
    // under the new settings, not the old ones.
    if (edit->Decimals() != view.Decimals)
        edit->SetDecimals(view.Decimals);
    if (edit->MinValue() != view.Range.Min || edit->MaxValue() != view.Range.Max)
        edit->setRange(view.Range.Min, view.Range.Max);
    if (edit->Increment() != view.Increment)
        edit->SetIncrement(view.Increment);
    // Setting the value the edit already shows would retype the text under
    // the user's cursor ("2" becomes "2.0" while "25" is being typed).
    if (RoundToDecimals(edit->Value(), view.Decimals) != view.ShownValue())
        edit->SetValueSilent(view.ShownValue());
}

void MirrorView(QWidget *widget, const TControlRegistry::TEntry &entry)
{
    // The program's changes never reach the handlers of the user's.
    const QSignalBlocker blocker(widget);
    // The static_casts rely on FitsView having matched the widget class when the binding was made.
    std::visit(TOverloaded{
                   [widget](const TControlView *view) { MirrorControl(widget, *view); },
                   [widget](const TLabelView *view) {
                       MirrorControl(widget, *view);
                       MirrorLabel(static_cast<QLabel *>(widget), *view);
                   },
                   [widget](const TCheckBoxView *view) {
                       MirrorControl(widget, *view);
                       MirrorCheckBox(static_cast<QCheckBox *>(widget), *view);
                   },
                   [widget](const TTextEditView *view) {
                       MirrorControl(widget, *view);
                       MirrorTextEdit(static_cast<QLineEdit *>(widget), *view);
                   },
                   [widget](const TComboBoxView *view) {
                       MirrorControl(widget, *view);
                       MirrorCombo(static_cast<QComboBox *>(widget), *view);
                   },
                   [widget](const TNumEditView *view) {
                       MirrorControl(widget, *view);
                       MirrorNumEdit(static_cast<TPBNumEdit *>(widget), *view);
                   },
               },
               entry);
}

const TControlView &ControlOf(const TControlRegistry::TEntry &entry)
{
    // Every view kind converts to its TControlView base, which holds the shared visible and
    // enabled state.
    return *std::visit([](auto *view) -> const TControlView * { return view; }, entry);
}

} // namespace

void ApplyPageResponse(IPageHost &host, const TPageResponse &response)
{
    // Save state is applied first, then focus, and the save starts last, after focus has moved.
    if (response.SaveEnabled)
        host.SetPageSaveEnabled(*response.SaveEnabled);
    if (response.Focus != TFocusRequest::None)
        host.MovePageFocus(response.Focus);
    if (response.StartSave)
        host.StartPageSave();
}

TPageBinder::TPageBinder(QWidget *form, const TControlRegistry &controls, IPageHost &host, QObject *parent)
    : QObject(parent), controls_(controls), host_(host)
{
    // A name missing from the form, or found on a widget of the wrong class, is listed in unbound_
    // and never mirrored.
    for (const QString &name : controls_.Names()) {
        QWidget *widget = form->findChild<QWidget *>(name);
        const TControlRegistry::TEntry view = controls_.Entry(name);
        if (widget != nullptr && FitsView(widget, view))
            Bind(name, widget, view);
        else
            unbound_.append(name);
    }
    // Captions need the bindings to exist, and Refresh then shows the model's state at once.
    CollectCaptions(form);
    Refresh();
}

// The connections and the event filters end with the binder.
TPageBinder::~TPageBinder() = default;

void TPageBinder::Bind(const QString &name, QWidget *widget, const TControlRegistry::TEntry &view)
{
    // The caption list starts empty and is filled by CollectCaptions.
    bindings_.push_back({name, widget, view, {}});
    ConnectUserActions(name, widget, view);
}

void TPageBinder::ConnectUserActions(const QString &name, QWidget *widget, const TControlRegistry::TEntry &view)
{
    // Only signals of the user's own actions: activated, clicked and
    // textEdited never come from the program, and the mirror blocks the
    // numeric edits' valueChanged.
    if (const auto *combo = std::get_if<TComboBoxView *>(&view)) {
        const TComboBoxView *comboView = *combo;
        // Selecting the entry already shown is ignored, so the model sees only real changes.
        connect(static_cast<QComboBox *>(widget), &QComboBox::activated, this, [this, name, comboView](int index) {
            // Picking the entry already selected changes nothing.
            if (index != comboView->ItemIndex)
                Act([this, name, index] { return controls_.Select(name, index); });
        });
    } else if (std::holds_alternative<TContainerView *>(view) && controls_.Clickable(name) &&
               qobject_cast<QAbstractButton *>(widget) != nullptr) {
        // Only clickable containers shown as buttons report clicks.
        connect(static_cast<QAbstractButton *>(widget), &QAbstractButton::clicked, this,
                [this, name](bool checked) { Act([this, name, checked] { return controls_.Click(name, checked); }); });
    } else if (std::holds_alternative<TCheckBoxView *>(view)) {
        connect(static_cast<QCheckBox *>(widget), &QCheckBox::clicked, this,
                [this, name](bool checked) { Act([this, name, checked] { return controls_.Click(name, checked); }); });
    } else if (std::holds_alternative<TTextEditView *>(view)) {
        connect(static_cast<QLineEdit *>(widget), &QLineEdit::textEdited, this,
                [this, name](const QString &text) { Act([this, name, text] { return controls_.Edit(name, text); }); });
    } else if (std::holds_alternative<TNumEditView *>(view)) {
        auto *edit = static_cast<TPBNumEdit *>(widget);
        // Each typed or stepped value reaches the model as a change.
        connect(edit, &QDoubleSpinBox::valueChanged, this,
                [this, name](double value) { Act([this, name, value] { return controls_.Change(name, value); }); });
        // Maps the widget back to its name for the event filter.
        numEdits_.insert(edit, name);
        edit->installEventFilter(this);
    }
}

void TPageBinder::CollectCaptions(const QWidget *form)
{
    // A label whose buddy is a bound widget follows that widget's visibility and enabled state.
    for (QLabel *label : form->findChildren<QLabel *>()) {
        const QWidget *buddy = label->buddy();
        for (TBinding &binding : bindings_) {
            if (buddy != nullptr && binding.Widget == buddy)
                binding.Captions.append(label);
        }
    }
}

void TPageBinder::Refresh()
{
    // Mirrors the view, then applies the control's state to its captions.
    for (const TBinding &binding : bindings_) {
        MirrorView(binding.Widget, binding.View);
        const TControlView &control = ControlOf(binding.View);
        for (QLabel *caption : binding.Captions) {
            caption->setVisible(control.Visible);
            caption->setEnabled(control.Enabled);
        }
    }
}

bool TPageBinder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only focus events of registered numeric edits become actions; every event still goes on to
    // the base filter, and none is consumed.
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    const auto it = numEdits_.constFind(watched);
    if (it == numEdits_.constEnd())
        return QObject::eventFilter(watched, event);
    // Entering is harmless when repeated, and the edit the window focuses
    // when it is activated is entered as well; only leaving for a popup, a
    // menu or another window does not end the edit.
    if (type == QEvent::FocusIn)
        NumEditFocusIn(*it);
    else if (FocusLeavesControl(static_cast<QFocusEvent *>(event)->reason()))
        NumEditFocusOut(*it, static_cast<TPBNumEdit *>(watched));
    return QObject::eventFilter(watched, event);
}

void TPageBinder::NumEditFocusIn(const QString &name)
{
    Act([this, name] { return controls_.Enter(name); });
}

void TPageBinder::NumEditFocusOut(const QString &name, TPBNumEdit *edit)
{
    // The typed text counts even though the edit takes it over only after
    // this filter: its valueChanged reaches the model first.
    edit->interpretText();
    // Qt has moved the focus before it tells the old owner.
    const QWidget *receiver = QApplication::focusWidget();
    // The new owner's objectName names the focus target; with no focused widget the name is empty.
    const TFocusTarget focus = FocusTargetOf(receiver != nullptr ? receiver->objectName() : QString());
    Act([this, name, focus] { return controls_.Leave(name, focus); });
}

void TPageBinder::Act(const std::function<TPageResponse()> &action)
{
    // Captures the host pointer and a guard, because the action may run after this binder is gone.
    IPageHost *host = &host_;
    const QPointer<TPageBinder> self(this);
    host->RunPageAction([host, self, action] {
        // A command that ran first may have released the pages.
        if (self.isNull())
            return;
        TPageResponse response;
        try {
            // On an exception the pages are still refreshed before it is rethrown, so widgets
            // match whatever the model changed.
            response = action();
        } catch (...) {
            host->RefreshPages();
            throw;
        }
        host->RefreshPages();
        // The response is applied only after the refresh, so focus and save act on widgets that
        // are up to date.
        ApplyPageResponse(*host, response);
    });
}
