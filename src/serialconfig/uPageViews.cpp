/*
 * Implements the window-free page views: combo selection helpers, rounding to an edit's decimals,
 * merging of page responses, the Save rule of numeric edits, and the registry that maps
 * objectNames to views and handlers. Every user action of the registry goes through Run, which
 * finds the handler set by name and calls the requested member. An unknown name or an empty
 * handler raises ERangeError. NumEditRule builds numeric-edit handlers over EnterEdit, ChangeEdit
 * and LeaveEdit, which cycle an edit's Tag through 0, 1 and 2.
 */
#include "serialconfig/uPageViews.h"

#include "shell/uErrors.h"

#include <cmath>

int TComboBoxView::IndexOfText(const QString &text) const
{
    for (int i = 0; i < Items.size(); ++i) {
        if (Items[i].Text == text)
            return i;
    }
    return -1;
}

int TComboBoxView::IndexOfObject(int object) const
{
    for (int i = 0; i < Items.size(); ++i) {
        if (Items[i].Object == object)
            return i;
    }
    return -1;
}

void TComboBoxView::SelectTextOrFirst(const QString &text)
{
    const int index = IndexOfText(text);
    // An unknown text falls back to index 0, or to -1 when there are no items, so HasSelection
    // agrees with the list.
    ItemIndex = index >= 0 ? index : (Items.isEmpty() ? -1 : 0);
}

void TComboBoxView::SetItemsKeepingText(const QList<TComboItem> &items)
{
    // The text is read before the items are replaced; afterwards the same index may point at a
    // different item, so the selection is looked up again by text.
    const QString previous = SelectedText();
    Items = items;
    SelectTextOrFirst(previous);
}

bool TComboBoxView::Select(int index)
{
    if (index < 0 || index >= Items.size())
        return false;
    ItemIndex = index;
    return true;
}

double RoundToDecimals(double value, int decimals)
{
    // Example: 12.345 with 1 decimal scales to 123.45, rounds to 123 and returns 12.3; halves
    // round away from zero, as std::round does.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

void TPageResponse::Merge(const TPageResponse &later)
{
    // An unset SaveEnabled or a None focus in the later response keeps the earlier value, while a
    // StartSave from either side stays set.
    if (later.SaveEnabled)
        SaveEnabled = later.SaveEnabled;
    if (later.Focus != TFocusRequest::None)
        Focus = later.Focus;
    StartSave = StartSave || later.StartSave;
}

TPageResponse UserChange(bool setupAllowed)
{
    TPageResponse response;
    response.SaveEnabled = setupAllowed;
    return response;
}

TFocusTarget FocusTargetOf(const QString &objectName)
{
    // Exact, case-sensitive comparison of the objectName; any other name gives Other.
    if (objectName == QLatin1String("btnConnect"))
        return TFocusTarget::Connect;
    if (objectName == QLatin1String("btnFactDefs"))
        return TFocusTarget::FactDefs;
    if (objectName == QLatin1String("btnForFocus"))
        return TFocusTarget::ForFocus;
    if (objectName == QLatin1String("btnSave"))
        return TFocusTarget::Save;
    return TFocusTarget::Other;
}

void EnterEdit(TNumEditView &edit)
{
    // Only an idle edit becomes entered; an edit already changed (2) stays changed until
    // LeaveEdit.
    if (edit.Tag == 0)
        edit.Tag = 1;
}

bool ChangeEdit(TNumEditView &edit, double value)
{
    // A change without a preceding enter (a wheel turn on an unfocused spin)
    // is still the user's.
    EnterEdit(edit);
    // Trace: idle 0, enter gives 1, the first change returns true and sets 2, a second change
    // returns false, and leave resets to 0.
    const bool first = edit.Tag == 1;
    edit.Tag = 2;
    edit.Value = value;
    return first;
}

void LeaveEdit(TNumEditView &edit) { edit.Tag = 0; }

void TControlRegistry::Add(const QString &name, TEntry view, TControlHandlers handlers)
{
    // A repeated name replaces view and handlers but keeps its first place in Names().
    if (!views_.contains(name))
        order_.append(name);
    views_.insert(name, view);
    handlers_.insert(name, std::move(handlers));
}

const TControlHandlers &TControlRegistry::Handlers(const QString &name) const
{
    const auto it = handlers_.constFind(name);
    if (it == handlers_.constEnd())
        throw ERangeError(QStringLiteral("unknown control %1").arg(name));
    return *it;
}

void TControlRegistry::RaiseNoHandler(const QString &name)
{
    throw ERangeError(QStringLiteral("no handler for control %1").arg(name));
}

TPageResponse TControlRegistry::Select(const QString &name, int index) const
{
    return Run(name, &TControlHandlers::Selected, index);
}

TPageResponse TControlRegistry::Click(const QString &name, bool checked) const
{
    return Run(name, &TControlHandlers::Clicked, checked);
}

TPageResponse TControlRegistry::Edit(const QString &name, const QString &text) const
{
    return Run(name, &TControlHandlers::Edited, text);
}

TPageResponse TControlRegistry::Enter(const QString &name) const { return Run(name, &TControlHandlers::Entered); }

TPageResponse TControlRegistry::Change(const QString &name, double value) const
{
    return Run(name, &TControlHandlers::Changed, value);
}

TPageResponse TControlRegistry::Leave(const QString &name, TFocusTarget focus) const
{
    return Run(name, &TControlHandlers::Left, focus);
}

TControlHandlers TPageModel::NumEditRule(TNumEditView &edit) const
{
    TControlHandlers rule;
    // The lambdas hold references to edit and to this, so both must outlive the handlers;
    // setupAllowed_ is read when Changed runs, not when the rule is built.
    rule.Entered = [&edit] {
        EnterEdit(edit);
        return TPageResponse{};
    };
    rule.Changed = [this, &edit](double value) {
        return ChangeEdit(edit, value) ? UserChange(setupAllowed_) : TPageResponse{};
    };
    rule.Left = [&edit](TFocusTarget) {
        LeaveEdit(edit);
        return TPageResponse{};
    };
    return rule;
}

TControlRegistry::TEntry TControlRegistry::Find(const QString &name) const
{
    const auto it = views_.constFind(name);
    if (it == views_.constEnd())
        throw ERangeError(QStringLiteral("unknown control %1").arg(name));
    return *it;
}

const TControlView &TControlRegistry::Control(const QString &name) const
{
    // Every variant alternative derives from TControlView, so one generic lambda turns whichever
    // pointer is held into the base pointer.
    return *std::visit([](auto *view) -> const TControlView * { return view; }, Find(name));
}

void TControlRegistry::RaiseWrongKind(const QString &name)
{
    throw ERangeError(QStringLiteral("control %1 is of another kind").arg(name));
}

std::optional<QString> ValueText(const TControlRegistry::TEntry &entry)
{
    if (const auto *c = std::get_if<TCheckBoxView *>(&entry))
        return (*c)->Checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (const auto *e = std::get_if<TTextEditView *>(&entry))
        return (*e)->Text;
    if (const auto *c = std::get_if<TComboBoxView *>(&entry))
        return (*c)->SelectedText();
    // Uses ShownValue, so Value 12.345 with 1 decimal gives "12.3", the text the edit shows.
    if (const auto *n = std::get_if<TNumEditView *>(&entry))
        return QString::number((*n)->ShownValue(), 'f', (*n)->Decimals);
    return std::nullopt;
}
