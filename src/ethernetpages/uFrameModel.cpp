/*
 * Implements the window-less frame model. Each row holds one record item in four views, and only
 * the view of the row's kind is used. The constructor registers the group, each row's view with
 * its handlers, and each button under its control name. Each value handler stores the user's
 * value, drops any kept unread text, calls UserChanged and Relayout, and returns Changed. Record
 * traffic goes through the item size and text methods, which convert between item texts and views
 * with ItemTextOf and TakeItemText. Relayout derives visibility, enabling and text length from
 * sizes and enable rules, then lets a subclass finish in AfterLayout.
 */
#include "ethernetpages/uFrameModel.h"

#include "ethernet/uXPortConvert.h"
#include "ethernetpages/uSetRoutines.h"
#include "shell/uErrors.h"

#include <algorithm>
#include <cmath>

// IP rows share the text edit's view with Text rows.
TControlView &TFrameModel::TRowState::View()
{
    switch (Row.Kind) {
    case TFrameKind::Check: return Check;
    case TFrameKind::Text:
    case TFrameKind::IP: return Text;
    case TFrameKind::Number: return Number;
    case TFrameKind::List: return List;
    }
    return Check;
}

TFrameModel::TFrameModel(const bool &setupAllowed, QString name, std::vector<TFrameRow> rows,
                         std::vector<TFrameButton> buttons)
    : TPageModel(setupAllowed), setupAllowed_(setupAllowed), name_(std::move(name))
{
    controls_.Add(QStringLiteral("gbSettings"), &group_);
    // The views are registered by address: the rows never move again.
    rows_.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        rows_[i].Row = std::move(rows[i]);
        RegisterRow(rows_[i]);
    }
    // Reserved for the same reason: emplace_back must not move the views already registered.
    buttons_.reserve(buttons.size());
    for (TFrameButton &button : buttons) {
        buttons_.emplace_back(std::move(button), TControlView{});
        controls_.Add(buttons_.back().first.Control, &buttons_.back().second);
    }
}

void TFrameModel::RegisterRow(TRowState &state)
{
    const TFrameRow &row = state.Row;
    // The handlers capture this state's address and the model itself.
    TRowState *s = &state;
    TControlHandlers handlers;
    switch (row.Kind) {
    case TFrameKind::Check:
        state.Check.Caption = row.Caption;
        handlers.Clicked = [this, s](bool checked) {
            s->Check.Checked = checked;
            s->Unread.reset();
            UserChanged(*s);
            Relayout();
            return Changed();
        };
        controls_.Add(row.Control, &state.Check, handlers);
        break;
    case TFrameKind::Text:
    case TFrameKind::IP:
        state.Text.Text = row.Kind == TFrameKind::IP ? QStringLiteral("0.0.0.0") : QString();
        handlers.Edited = [this, s](const QString &text) {
            s->Text.Text = text;
            s->Unread.reset();
            UserChanged(*s);
            Relayout();
            return Changed();
        };
        controls_.Add(row.Control, &state.Text, handlers);
        break;
    case TFrameKind::Number:
        state.Number.Range = {double(row.Min), double(row.Max)};
        state.Number.Value = row.Default;
        state.Number.Decimals = row.Decimals;
        // Pressing Enter in a number edit has no effect of its own.
        handlers.Entered = [] { return TPageResponse{}; };
        handlers.Changed = [this, s](double value) {
            s->Number.Value = RoundToDecimals(value, s->Row.Decimals);
            s->Unread.reset();
            UserChanged(*s);
            Relayout();
            return Changed();
        };
        handlers.Left = [this, s](TFocusTarget) {
            if (OnEditExit)
                OnEditExit(s->Row.Control);
            return TPageResponse{};
        };
        controls_.Add(row.Control, &state.Number, handlers);
        break;
    case TFrameKind::List:
        state.List.Items = row.Entries;
        // Default is both the value sought and the fallback, so a Default missing from the entries
        // leaves whatever index IndexOfObject reports.
        SelectListValue(state.List, row.Default, row.Default);
        handlers.Selected = [this, s](int index) {
            s->List.Select(index);
            s->Unread.reset();
            UserChanged(*s);
            Relayout();
            return Changed();
        };
        controls_.Add(row.Control, &state.List, handlers);
        break;
    }
}

TPageResponse TFrameModel::Changed() const { return UserChange(setupAllowed_); }

// A linear search that returns the first row of the item, or null when the frame does not own it.
const TFrameModel::TRowState *TFrameModel::StateOf(int item) const
{
    for (const TRowState &state : rows_) {
        if (state.Row.Item == item)
            return &state;
    }
    return nullptr;
}

TFrameModel::TRowState *TFrameModel::StateOf(int item)
{
    return const_cast<TRowState *>(static_cast<const TFrameModel *>(this)->StateOf(item));
}

TFrameModel::TRowState *TFrameModel::StateOfControl(const QString &control)
{
    for (TRowState &state : rows_) {
        if (state.Row.Control == control)
            return &state;
    }
    return nullptr;
}

const TFrameRow *TFrameModel::RowOf(int item) const
{
    const TRowState *state = StateOf(item);
    return state != nullptr ? &state->Row : nullptr;
}

int TFrameModel::ItemSize(int item) const
{
    const TRowState *state = StateOf(item);
    return state != nullptr ? state->Size : 0;
}

// An unchanged size skips the relayout.
void TFrameModel::SetItemSize(int item, int size)
{
    TRowState *state = StateOf(item);
    if (state == nullptr || state->Size == size)
        return;
    state->Size = size;
    Relayout();
}

// An absent item (size 0) reads false, whatever its box holds.
bool TFrameModel::Checked(int item) const
{
    const TRowState *state = StateOf(item);
    return state != nullptr && state->Size > 0 && state->Check.Checked;
}

// An unused rule slot (Item below 0) and an absent item both hold. {Item 5, Want false} holds
// while item 5 is absent or unchecked.
bool TFrameModel::Holds(const TEnableRules &rules) const
{
    for (const TEnableRule &rule : rules) {
        if (rule.Item >= 0 && Present(rule.Item) && Checked(rule.Item) != rule.Want)
            return false;
    }
    return true;
}

void TFrameModel::Relayout()
{
    bool any = false;
    for (TRowState &state : rows_) {
        const bool shown = state.Size > 0;
        const bool enabled = Holds(state.Row.EnabledBy);
        state.View().Visible = shown;
        state.View().Enabled = enabled;
        if (state.Row.Kind == TFrameKind::Text && shown) {
            const int rule = state.Row.MaxLength;
            // With Size 16, the rule -1 gives 15 and -2 gives 16, and a positive rule such as 32
            // stays 32. IP rows get no length.
            state.Text.MaxLength =
                rule == LengthSizeLessOne ? state.Size - 1 : (rule == LengthWholeSize ? state.Size : rule);
        }
        any = any || shown;
    }
    group_.Visible = any;
    for (auto &[button, view] : buttons_) {
        // Buttons show with the frame. They are enabled only when allowed and their rules hold.
        view.Visible = any;
        view.Enabled = button.Allowed && Holds(button.EnabledBy);
    }
    AfterLayout();
}

void TFrameModel::SelectListValue(TComboBoxView &list, int value, int fallback)
{
    int index = list.IndexOfObject(value);
    if (index < 0)
        index = list.IndexOfObject(fallback);
    list.ItemIndex = index;
}

// A kept unread text goes back unchanged. Otherwise a check box gives "-1" or "0", and text is cut
// to MaxLength. A number with 2 decimals and value 3.5 gives "3.50"; a number with no decimals is
// rounded. A list gives the entry value divided by Unit with integer division: value 1000 with
// Unit 100 gives "10".
QString TFrameModel::ItemTextOf(const TRowState &state)
{
    if (state.Unread)
        return *state.Unread;
    switch (state.Row.Kind) {
    case TFrameKind::Check: return state.Check.Checked ? QStringLiteral("-1") : QStringLiteral("0");
    case TFrameKind::Text:
        return state.Text.MaxLength > 0 ? state.Text.Text.left(state.Text.MaxLength) : state.Text.Text;
    case TFrameKind::IP: return IPEditText(state.Text.Text);
    case TFrameKind::Number:
        if (state.Row.Decimals > 0)
            return QString::number(state.Number.Value, 'f', state.Row.Decimals);
        return QString::number(qRound64(state.Number.Value));
    case TFrameKind::List: return QString::number(state.List.SelectedObject(state.Row.Default) / state.Row.Unit);
    }
    return {};
}

// A text that fails to parse throws before any view or the kept unread text changes.
void TFrameModel::TakeItemText(TRowState &state, const QString &text)
{
    switch (state.Row.Kind) {
    case TFrameKind::Check: {
        const std::optional<bool> value = ParseBool(text);
        if (!value)
            throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
        state.Check.Checked = *value;
        break;
    }
    case TFrameKind::Text: state.Text.Text = state.Text.MaxLength > 0 ? text.left(state.Text.MaxLength) : text; break;
    case TFrameKind::IP: state.Text.Text = IPEditText(text); break;
    case TFrameKind::Number:
        if (state.Row.Decimals > 0) {
            bool ok = false;
            const double value = text.trimmed().toDouble(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
            // A decimal value is clamped to the range first, then rounded.
            state.Number.Value = RoundToDecimals(
                std::clamp<double>(value, state.Number.Range.Min, state.Number.Range.Max), state.Row.Decimals);
            break;
        }
        [[fallthrough]];
    case TFrameKind::List: {
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        if (state.Row.Kind == TFrameKind::Number)
            // The spin shows what its range allows.
            state.Number.Value =
                double(std::clamp<qint64>(value, qint64(state.Number.Range.Min), qint64(state.Number.Range.Max)));
        else
            SelectListValue(state.List, int(value * state.Row.Unit), state.Row.Default);
        break;
    }
    }
    state.Unread.reset();
}

QString TFrameModel::GetItemText(int item) const
{
    const TRowState *state = StateOf(item);
    return state != nullptr ? ItemTextOf(*state) : QString();
}

// Silent: the user-change path is never called, so loading from the record does not enable saving.
// Equal text skips both the conversion and the relayout.
void TFrameModel::SetItemText(int item, const QString &text)
{
    TRowState *state = StateOf(item);
    if (state == nullptr || ItemTextOf(*state) == text)
        return;
    TakeItemText(*state, text);
    Relayout();
}

// The view keeps its value; GetItemText returns this text until a user handler or TakeItemText
// clears it.
void TFrameModel::KeepItemText(int item, const QString &text)
{
    if (TRowState *state = StateOf(item))
        state->Unread = text;
}

// Only Text rows count, not IP rows, and Enabled reflects the last Relayout.
QString TFrameModel::FirstNonPlainEdit() const
{
    for (const TRowState &state : rows_) {
        if (state.Row.Kind == TFrameKind::Text && state.Size > 0 && state.Text.Enabled && !IsPlainText(state.Text.Text))
            return state.Row.Control;
    }
    return {};
}

// Sets every button with this control name, then Relayout recomputes enabling.
void TFrameModel::AllowButton(const QString &control, bool allowed)
{
    for (auto &[button, view] : buttons_) {
        if (button.Control == control)
            button.Allowed = allowed;
    }
    Relayout();
}
