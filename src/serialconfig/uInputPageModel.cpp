/*
 * Models the Input page, where each binary input has an LED state combo, a name, warning boxes for
 * opening and closing, and a delay. RegisterControls binds each input's views under objectNames
 * built from the input number, and each handler stores the user's change in its view before it
 * reports UserChange. LayoutInputPage with fill loads every input from the record items and from
 * block 2's relay and input word, and hides the tab when no input shows anything. StoreInputBits
 * and StoreRecordItems then write the views back for saving.
 */
#include "serialconfig/uInputPageModel.h"

#include "serialconfig/uRecordItemViews.h"

#include <QCoreApplication>

namespace {

// Record items of input n: on opening, on closing, delay, name.
struct TInputItems {
    int WarnOpen;
    int WarnClose;
    int Delay;
    int Name;
};
// Item numbers are indexed by n-1: input 1 uses 123 to 126, and each following input uses the next
// four.
constexpr std::array<TInputItems, TInputPageModel::InputCount> InputItems = {{
    {123, 124, 125, 126},
    {127, 128, 129, 130},
    {131, 132, 133, 134},
}};
// The delay in seconds is limited to the unsigned 16-bit range.
constexpr TNumRange DelayRangeS{0, 65535};
// These are the objects carried by the LED combo items; LedClosed goes with a set input LED bit.
constexpr int LedOpened = 0;
constexpr int LedClosed = 1;

// The unit's texts, translated under the context "TInputPageModel".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TInputPageModel)
};

} // namespace

TInputPageModel::TInputPageModel(const TSerialPageContext &context) : TPageModel(context.SetupAllowed), ctx_(context)
{
    // Every input gets the same two LED choices, captions and delay range before any control is
    // registered.
    for (TInput &input : inputs_) {
        input.Led.Items = {{TTexts::tr("opened"), LedOpened}, {TTexts::tr("closed"), LedClosed}};
        input.WarnClose.Caption = TTexts::tr("on input closing");
        input.WarnOpen.Caption = TTexts::tr("on input opening");
        input.Delay.Range = DelayRangeS;
    }
    RegisterControls();
}

void TInputPageModel::RegisterControls()
{
    controls_.Add(QStringLiteral("tabInput"), &tab_);
    for (int n = 1; n <= InputCount; ++n) {
        TInput &in = Input(n);
        // For input 2, name("cbIn", "Led") gives "cbIn2Led".
        const auto name = [n](const char *prefix, const char *suffix) {
            return QLatin1String(prefix) + QString::number(n) + QLatin1String(suffix);
        };
        TControlHandlers ledSelected;
        // The selection goes into the view first, so Save reads the new value, and only then is
        // the change reported.
        ledSelected.Selected = [this, &in](int index) {
            in.Led.Select(index);
            return UserChange(ctx_.SetupAllowed);
        };
        TControlHandlers nameEdited;
        nameEdited.Edited = [this, &in](const QString &text) {
            in.Name.Text = text;
            return UserChange(ctx_.SetupAllowed);
        };
        // Builds one click handler per box, which copies the checked state into that box.
        const auto clicked = [this](TCheckBoxView &box) {
            TControlHandlers handlers;
            handlers.Clicked = [this, &box](bool checked) {
                box.Checked = checked;
                return UserChange(ctx_.SetupAllowed);
            };
            return handlers;
        };
        controls_.Add(name("gbInput", ""), &in.Group);
        controls_.Add(name("pIn", "Led"), &in.LedRow);
        controls_.Add(name("cbIn", "Led"), &in.Led, ledSelected);
        controls_.Add(name("eIn", "Name"), &in.Name, nameEdited);
        controls_.Add(name("chIn", "WarnClose"), &in.WarnClose, clicked(in.WarnClose));
        controls_.Add(name("chIn", "WarnOpen"), &in.WarnOpen, clicked(in.WarnOpen));
        // NumEditRule gives the delay the shared numeric-edit handling used for Save.
        controls_.Add(name("pbneIn", "Delay"), &in.Delay, NumEditRule(in.Delay));
    }
}

void TInputPageModel::LayoutInputPage(bool fill)
{
    // Without setup rights, or with neither connection, the tab is hidden and nothing else is
    // touched, even with fill.
    if (!ctx_.SetupAllowed || !(ctx_.NetConnected || ctx_.MspConnected)) {
        tab_.Visible = false;
        return;
    }
    // A re-layout without fill keeps the values and visibility already loaded.
    if (!fill)
        return;
    bool any = false;
    // Every input is filled, and the tab is shown if at least one input group is shown.
    for (int n = InputCount; n >= 1; --n) {
        FillInput(n, Input(n));
        any = any || Input(n).Group.Visible;
    }
    tab_.Visible = any;
}

void TInputPageModel::FillInput(int n, TInput &in)
{
    const TInputItems &items = InputItems[n - 1];
    ShowItem(ctx_.Record, items.Name, in.Name);
    ShowItem(ctx_.Record, items.WarnClose, in.WarnClose);
    ShowItem(ctx_.Record, items.WarnOpen, in.WarnOpen);
    ShowItem(ctx_.Record, items.Delay, in.Delay);
    // The record items need binary inputs and a Net connection; ShowItem's visibility is ANDed
    // with that, so a shown item can be hidden here but never the other way round.
    const bool onRecord = ctx_.SensType.GetBinaryInputs() && ctx_.NetConnected;
    for (TControlView *view : {static_cast<TControlView *>(&in.Name), static_cast<TControlView *>(&in.WarnClose),
                               static_cast<TControlView *>(&in.WarnOpen), static_cast<TControlView *>(&in.Delay)})
        view->Visible = view->Visible && onRecord;

    const TRelayInputWord bits(ImageWord(Reg::RelayInputWord, ctx_.Image2));
    // The LED row needs binary inputs, an MSP connection and the InputLeds bit in block 2's relay
    // and input word.
    in.LedRow.Visible = ctx_.SensType.GetBinaryInputs() && ctx_.MspConnected && bits.Test(TRelayInputBit::InputLeds);
    // The window shows the combo inside its row.
    in.Led.Visible = in.LedRow.Visible;
    // Input n's bit, when set, selects "closed", and otherwise "opened".
    in.Led.ItemIndex = in.Led.IndexOfObject(bits.Test(InputLedClosedBit(n)) ? LedClosed : LedOpened);
    // The group is hidden unless at least one of its controls is shown.
    in.Group.Visible =
        in.LedRow.Visible || in.Name.Visible || in.WarnClose.Visible || in.WarnOpen.Visible || in.Delay.Visible;
}

void TInputPageModel::StoreInputBits(TRelayInputWord &word) const
{
    for (int n = 1; n <= InputCount; ++n) {
        const TInput &in = Input(n);
        // Only a shown row that has a selection writes its bit; any other input's bit keeps the
        // value the word already held.
        if (in.LedRow.Visible && in.Led.HasSelection())
            word.Set(InputLedClosedBit(n), in.Led.SelectedObject(LedOpened) == LedClosed);
    }
}

void TInputPageModel::StoreRecordItems(TXPortSens &record) const
{
    for (int n = 1; n <= InputCount; ++n) {
        const TInput &in = Input(n);
        const TInputItems &items = InputItems[n - 1];
        // All four items of each input go back to the record under the same item numbers used for
        // loading.
        StoreItem(record, items.WarnOpen, in.WarnOpen);
        StoreItem(record, items.WarnClose, in.WarnClose);
        StoreItem(record, items.Delay, in.Delay);
        StoreItem(record, items.Name, in.Name);
    }
}
