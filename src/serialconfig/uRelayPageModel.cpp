/*
 * Models the Relay page: for each relay, a quantity combo picks a measured quantity, a binary
 * input or far relay control, and that choice decides which rows are shown. The constructor fills
 * the fixed combo items and registers every control with its handler. LayoutRelayPage(true) builds
 * the quantity items and loads the block 2 image, the unit word, the relay and input word and the
 * value, hysteresis and delay registers. LayoutRelayPage(false) only relays out after a change.
 * The Store methods write back just what visible controls hold, so layout must have run before
 * Save calls them.
 */
#include "serialconfig/uRelayPageModel.h"

#include "serialconfig/uRecordItemViews.h"
#include "shell/uErrors.h"
#include "shell/uMessages.h"

#include <QCoreApplication>

#include <initializer_list>

namespace {

// The last firmware of the keypad transmitters without far relay control.
constexpr int LastFirmwareWithoutFarControl = 405;

constexpr TNumRange CO2ValueRange{0, 10000};
// The value register holds tenths as a signed word, so -32768 to 32767 tenths give -3276.8 to
// 3276.7; the hysteresis is an unsigned word, 0 to 65535 tenths.
constexpr TNumRange ValueRange{-3276.8, 3276.7};
constexpr TNumRange HysteresisRange{0, 6553.5};
constexpr int ValueDecimals = 1;
constexpr int CO2ValueDecimals = 0;
// Delays are stored in half-seconds, so 19999 s becomes 39998 and the binary limit of 32767 s
// becomes 65534, both within a word.
constexpr TNumRange DelayRangeS{0, 19999};
constexpr TNumRange BinaryDelayRangeS{0, 32767};

// Record items of the warning messages: relay 1 closing, opening; relay 2.
constexpr std::array<std::array<int, 2>, TRelayPageModel::RelayCount> WarningItems = {{{160, 161}, {162, 163}}};

// The colours of the binary inputs' LEDs, input 1 to 3.
constexpr std::array<const char *, 3> LedColours = {"#00a000", "#e0c000", "#d00000"};

// The unit's texts, translated under the context "TRelayPageModel".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TRelayPageModel)
};

// Binary input codes 5 to 7 are contiguous, so a range test covers all three.
bool IsBinaryInputCode(int code)
{
    return code >= RelayQuantityCode::BinaryInput1 && code <= RelayQuantityCode::BinaryInput3;
}

bool IsFarControlCode(int code)
{
    return code == RelayQuantityCode::FarRelayOpen || code == RelayQuantityCode::FarRelayClosed;
}

// A quantity outside the table falls back to row 0, so None and an unknown type look up the same
// default unit.
QString DefaultUnitText(int quantity)
{
    const int row = quantity >= 0 && quantity < QuantityRowCount ? quantity : 0;
    return UnitText(quint8(quantity), QuantityTable[row].DefaultUnit);
}

// Builds the far relay control explanation; code 8 (FarRelayOpen) says the relay opens after
// power-up, and any other code says it closes.
QString FarControlText(int code)
{
    const QString state = code == RelayQuantityCode::FarRelayOpen ? TTexts::tr("open") : TTexts::tr("close");
    return TTexts::tr("There is possible to control output relay status with using of Modbus communication protocol") +
           QStringLiteral(". ") + TTexts::tr("After power up output relay will be") + QLatin1Char(' ') + state +
           QStringLiteral(". ") +
           TTexts::tr("Then there is possible to change relay status by Modbus communication protocol command only") +
           QStringLiteral(". ") +
           TTexts::tr("Eventually after saving changes, use Information page to test this function") + QLatin1Char('.');
}

} // namespace

// The condition items carry 0 and 1, matching a clear or set "greater" bit, and the error items
// carry TRelayErrorAction values, so SelectedObject converts straight back to register bits.
// Controls are registered last because their handlers capture references into relays_.
TRelayPageModel::TRelayPageModel(const TSerialPageContext &context, const TConfigPageModel &config)
    : TPageModel(context.SetupAllowed), ctx_(context), config_(config)
{
    escDeactivate_.Caption = TTexts::tr("Allow to deactivate by using ESC button");
    for (TRelay &relay : relays_) {
        relay.Condition.Items = {{TTexts::tr("less"), 0}, {TTexts::tr("greater"), 1}};
        relay.BinCondition.Items = {{TTexts::tr("closed"), 0}, {TTexts::tr("opened"), 1}};
        relay.Error.Items = {{TTexts::tr("Keep relay status"), int(TRelayErrorAction::KeepStatus)},
                             {TTexts::tr("Open relay"), int(TRelayErrorAction::Open)},
                             {TTexts::tr("Close relay"), int(TRelayErrorAction::Close)}};
        relay.Acoustic.Caption = TTexts::tr("start internal acoustic indication");
        relay.WarnClose.Caption = TTexts::tr("send warning messages by Ethernet");
        relay.WarnOpen.Caption = TTexts::tr("send warning messages by Ethernet");
        relay.Delay.Range = DelayRangeS;
        relay.BinDelay.Range = BinaryDelayRangeS;
    }
    RegisterControls();
}

void TRelayPageModel::RegisterControls()
{
    controls_.Add(QStringLiteral("tabRelay"), &tab_);
    controls_.Add(QStringLiteral("gbAcoustic"), &acousticGroup_);
    TControlHandlers escClicked;
    // Each handler copies the new state into its view first, then reports the change, so the Store
    // methods read what the user clicked.
    escClicked.Clicked = [this](bool checked) {
        escDeactivate_.Checked = checked;
        return UserChange(ctx_.SetupAllowed);
    };
    controls_.Add(QStringLiteral("chEscDeactivate"), &escDeactivate_, escClicked);
    for (int n = 1; n <= RelayCount; ++n)
        RegisterRelay(n);
}

void TRelayPageModel::RegisterRelay(int n)
{
    TRelay &r = Relay(n);
    // Builds the form's control name, e.g. prefix "cbRe" and suffix "Quan" give "cbRe2Quan" for
    // relay 2.
    const auto name = [n](const char *prefix, const char *suffix) {
        return QLatin1String(prefix) + QString::number(n) + QLatin1String(suffix);
    };
    // The handlers capture the view by reference; this holds because the views live in relays_ for
    // the model's lifetime.
    const auto picked = [this](TComboBoxView &combo) {
        TControlHandlers handlers;
        handlers.Selected = [this, &combo](int index) {
            combo.Select(index);
            return UserChange(ctx_.SetupAllowed);
        };
        return handlers;
    };
    const auto clicked = [this](TCheckBoxView &box) {
        TControlHandlers handlers;
        handlers.Clicked = [this, &box](bool checked) {
            box.Checked = checked;
            return UserChange(ctx_.SetupAllowed);
        };
        return handlers;
    };
    TControlHandlers quantitySelected;
    // The quantity combo has its own handler because a selection can be refused, can write a live
    // register and changes the layout.
    quantitySelected.Selected = [this, n](int index) { return cbReQuanSelect(n, index); };

    controls_.Add(name("gbRelay", ""), &r.Group);
    controls_.Add(name("cbRe", "Quan"), &r.Quan, quantitySelected);
    controls_.Add(name("pRe", "Error"), &r.ErrorRow);
    controls_.Add(name("cbRe", "Error"), &r.Error, picked(r.Error));
    controls_.Add(name("pRe", "Measured"), &r.MeasuredRow);
    controls_.Add(name("cbRe", "Cond"), &r.Condition, picked(r.Condition));
    controls_.Add(name("pbneRe", "Value"), &r.Value, NumEditRule(r.Value));
    controls_.Add(name("lRe", "ValueU"), &r.ValueUnit);
    controls_.Add(name("pbneRe", "Delay"), &r.Delay, NumEditRule(r.Delay));
    controls_.Add(name("pbneRe", "Hyst"), &r.Hysteresis, NumEditRule(r.Hysteresis));
    controls_.Add(name("lRe", "HystU"), &r.HystUnit);
    controls_.Add(name("pRe", "Binary"), &r.BinaryRow);
    controls_.Add(name("cbRe", "BinCond"), &r.BinCondition, picked(r.BinCondition));
    controls_.Add(name("pbneRe", "BinDelay"), &r.BinDelay, NumEditRule(r.BinDelay));
    controls_.Add(name("iRe", "Led"), &r.Led);
    controls_.Add(name("lRe", "Far"), &r.FarText);
    controls_.Add(name("chRe", "Acoustic"), &r.Acoustic, clicked(r.Acoustic));
    controls_.Add(name("chRe", "WarnClose"), &r.WarnClose, clicked(r.WarnClose));
    controls_.Add(name("chRe", "WarnOpen"), &r.WarnOpen, clicked(r.WarnOpen));
}

// Relays are numbered from 1, and any other number raises ERangeError.
TRelayPageModel::TRelay &TRelayPageModel::Relay(int relay)
{
    if (relay < 1 || relay > RelayCount)
        throw ERangeError(QStringLiteral("invalid relay"));
    return relays_[relay - 1];
}

const TRelayPageModel::TRelay &TRelayPageModel::Relay(int relay) const
{
    return const_cast<TRelayPageModel *>(this)->Relay(relay);
}

// Classifies by the selected code: 0 is None, 5-7 Binary, 8-9 Far, and everything else (1-4)
// Measured. A combo without a selection yields None through the default.
TRelayPageModel::TKind TRelayPageModel::KindOf(const TRelay &relay) const
{
    const int code = relay.Quan.SelectedObject(RelayQuantityCode::None);
    if (code == RelayQuantityCode::None)
        return TKind::None;
    if (IsBinaryInputCode(code))
        return TKind::Binary;
    if (IsFarControlCode(code))
        return TKind::Far;
    return TKind::Measured;
}

// A hidden combo gives QuantityCode::None, so a relay not assigned on this connection gets the
// plain one-decimal format in ShowQuantity. LayoutVisibility must run before this, because it sets
// that visibility.
int TRelayPageModel::RelayQuantity(int relay) const
{
    const TRelay &r = Relay(relay);
    if (!r.Quan.Visible)
        return QuantityCode::None;
    return RelayQuantityType(r.Quan.SelectedObject(RelayQuantityCode::None), ctx_.HasCO2(),
                             config_.SelectedComputedQuantity());
}

// ---------------------------------------------------------------------------
// Layout.

void TRelayPageModel::LayoutRelayPage(bool fill)
{
    // When the page is hidden, nothing else is refreshed, and the relay views keep their last
    // state.
    if (!ctx_.SetupAllowed || !(ctx_.NetConnected || ctx_.MspConnected)) {
        tab_.Visible = false;
        return;
    }
    const quint8 computed = config_.SelectedComputedQuantity();
    // The computed entry is renamed only on a fill or when the computed quantity chosen on the
    // Configuration page differs from the config model's tag.
    const bool computedChanged = computed != config_.ComputedQuantityTag();
    for (int n = 1; n <= RelayCount; ++n) {
        TRelay &r = Relay(n);
        // Rebuilding the items resets the selection to None, so LoadRelay has to follow to select
        // the stored code again.
        if (fill)
            BuildQuantityItems(r);
        if (fill || computedChanged)
            RenameComputedEntry(r, computed);
        if (fill)
            LoadRelay(n, r);
    }
    // The kinds decide what is visible; the quantity needs the combo shown.
    LayoutVisibility();
    for (int n = 1; n <= RelayCount; ++n) {
        TRelay &r = Relay(n);
        const int quantity = RelayQuantity(n);
        // Quan.Tag holds the quantity last shown; comparing against it reformats a relay only when
        // its quantity actually changed.
        if (fill || computedChanged || quantity != r.Quan.Tag)
            ShowQuantity(r, quantity, fill, n);
        r.Quan.Tag = quantity;
    }
}

// The items run in this order: None, each measured quantity the device has, and one
// pressure-or-CO2 entry (pressure wins when both exist). A "?" placeholder for the computed
// quantity follows only when both temperature and humidity exist, then the binary inputs, then far
// control when the device has binary inputs or a keypad and no service cable.
void TRelayPageModel::BuildQuantityItems(TRelay &r) const
{
    const TSensType &type = ctx_.SensType;
    QList<TComboItem> items{{TTexts::tr("None"), RelayQuantityCode::None}};
    if (ctx_.HasTemperature())
        items.append({ctx_.Temperature->GetName(), RelayQuantityCode::Temperature});
    if (ctx_.HasHumidity())
        items.append({ctx_.Humidity->GetName(), RelayQuantityCode::Humidity});
    if (ctx_.HasPressure())
        items.append({ctx_.Pressure->GetName(), RelayQuantityCode::PressureOrCO2});
    else if (ctx_.HasCO2())
        items.append({ctx_.CO2->GetName(), RelayQuantityCode::PressureOrCO2});
    // ComputedEntry remembers the placeholder's index so RenameComputedEntry can find it; -1 means
    // the list has none.
    r.ComputedEntry = -1;
    if (ctx_.HasTemperature() && ctx_.HasHumidity()) {
        r.ComputedEntry = int(items.size());
        items.append({QStringLiteral("?"), RelayQuantityCode::Computed});
    }
    if (type.GetBinaryInputs()) {
        items.append({TTexts::tr("Binary input 1"), RelayQuantityCode::BinaryInput1});
        items.append({TTexts::tr("Binary input 2"), RelayQuantityCode::BinaryInput2});
        items.append({TTexts::tr("Binary input 3"), RelayQuantityCode::BinaryInput3});
    }
    if ((type.GetBinaryInputs() || type.GetKeypadModel()) && !type.GetServiceCable()) {
        items.append({TTexts::tr("Far relay control 0"), RelayQuantityCode::FarRelayOpen});
        items.append({TTexts::tr("Far relay control 1"), RelayQuantityCode::FarRelayClosed});
    }
    r.Quan.Items = items;
    r.Quan.ItemIndex = 0;
}

void TRelayPageModel::RenameComputedEntry(TRelay &r, quint8 computed) const
{
    // With no computed quantity chosen, the placeholder keeps "?"; the bounds check covers an
    // index from a stale item list.
    if (computed != QuantityType::None && r.ComputedEntry >= 0 && r.ComputedEntry < r.Quan.Items.size())
        r.Quan.Items[r.ComputedEntry].Text = QuantityName(computed);
}

void TRelayPageModel::LoadRelay(int n, TRelay &r)
{
    const TUnitWord units(ImageWord(Reg::UnitWord, ctx_.Image2));
    const TRelayInputWord bits(ImageWord(Reg::RelayInputWord, ctx_.Image2));
    const int code = units.RelayQuantityCode(n);
    // Item 0 "None" when no other item carries the code.
    r.Quan.ItemIndex = 0;
    // Searching down to index 1 makes item 0 the fallback, so a stored code this device lists no
    // item for, such as far control without a keypad or binary inputs, shows as None.
    for (int i = int(r.Quan.Items.size()) - 1; i >= 1; --i) {
        if (r.Quan.Items[i].Object == code) {
            r.Quan.ItemIndex = i;
            break;
        }
    }
    // Both condition combos share the one "greater" bit, and both delay editors share the one
    // delay register; Save writes back from whichever row is visible.
    const int greater = bits.Test(RelayGreaterBit(n)) ? 1 : 0;
    r.Condition.ItemIndex = greater;
    r.BinCondition.ItemIndex = greater;
    const double delay = RelayDelayFromRegister(ImageWord(RelayRegisters(n).delayHalfS, ctx_.Image2));
    r.Delay.Value = delay;
    r.BinDelay.Value = delay;
    // IndexOfObject maps the stored action, 0 keep, 1 open or 2 close, to its combo row.
    r.Error.ItemIndex = r.Error.IndexOfObject(int(units.RelayErrorAction(n)));
    ShowItem(ctx_.Record, WarningItems[n - 1][0], r.WarnClose);
    ShowItem(ctx_.Record, WarningItems[n - 1][1], r.WarnOpen);
    r.Acoustic.Checked = bits.Test(RelayAcousticBit(n));
    // The ESC bit is global, so each relay iteration loads the same value.
    escDeactivate_.Checked = bits.Test(TRelayInputBit::EscStopsAcoustic);
}

void TRelayPageModel::ShowQuantity(TRelay &r, int quantity, bool fill, int n) const
{
    const bool co2 = quantity == QuantityCode::CO2;
    r.Value.Decimals = co2 ? CO2ValueDecimals : ValueDecimals;
    r.Hysteresis.Decimals = r.Value.Decimals;
    r.Value.Range = co2 ? CO2ValueRange : ValueRange;
    r.Hysteresis.Range = co2 ? CO2ValueRange : HysteresisRange;
    if (fill) {
        const TRelayRegisters &regs = RelayRegisters(n);
        r.Value.Value = RelayValueFromRegister(ImageWord(regs.value, ctx_.Image2), quantity);
        r.Hysteresis.Value = RelayHysteresisFromRegister(ImageWord(regs.hysteresis, ctx_.Image2), quantity);
    }
    const QString unit = DefaultUnitText(quantity);
    r.ValueUnit.Caption = unit;
    r.HystUnit.Caption = unit;
}

bool TRelayPageModel::HasAcousticIndication() const
{
    const TRelayInputWord bits(ImageWord(Reg::RelayInputWord, ctx_.Image2));
    // Acoustic indication needs a keypad-generation device on an MSP connection with bit 0x0400
    // set in the image.
    return ctx_.SensType.IsKeypadGeneration() && ctx_.MspConnected && bits.Test(TRelayInputBit::AcousticIndication);
}

void TRelayPageModel::LayoutVisibility()
{
    const bool acoustic = HasAcousticIndication();
    bool any = false;
    for (TRelay &r : relays_) {
        LayoutRelayVisibility(r, acoustic);
        any = any || r.Group.Visible;
    }
    escDeactivate_.Visible = acoustic;
    acousticGroup_.Visible = acoustic;
    // The tab stays visible for the ESC option alone, even when every relay group is hidden.
    tab_.Visible = any || acoustic;
}

void TRelayPageModel::LayoutRelayVisibility(TRelay &r, bool acoustic)
{
    // Relay assignment is offered only for keypad models on an MSP connection.
    const bool assigned = ctx_.SensType.GetKeypadModel() && ctx_.MspConnected;
    const TKind kind = KindOf(r);
    const bool chosen = kind != TKind::None;
    r.Quan.Visible = assigned;
    r.ErrorRow.Visible = assigned;
    r.ErrorRow.Enabled = kind == TKind::Measured;
    // The measured row is also shown for None, disabled, so an unassigned relay shows its greyed
    // settings rather than an empty group.
    r.MeasuredRow.Visible = assigned && (kind == TKind::Measured || kind == TKind::None);
    r.MeasuredRow.Enabled = chosen;
    r.BinaryRow.Visible = assigned && kind == TKind::Binary;
    // The controls of a row are shown and enabled with it: the window shows
    // them inside it, and a control the row hides takes no value.
    const auto follow = [](const TControlView &row, std::initializer_list<TControlView *> views) {
        for (TControlView *view : views) {
            view->Visible = row.Visible;
            view->Enabled = row.Enabled;
        }
    };
    // The rows' states are set above before they are copied, so children match their row's final
    // state.
    follow(r.ErrorRow, {&r.Error});
    follow(r.MeasuredRow, {&r.Condition, &r.Value, &r.ValueUnit, &r.Delay, &r.Hysteresis, &r.HystUnit});
    follow(r.BinaryRow, {&r.BinCondition, &r.BinDelay});
    const int code = r.Quan.SelectedObject(RelayQuantityCode::None);
    r.Led.Visible = r.BinaryRow.Visible;
    // Binary kind guarantees a code from 5 to 7, so the index runs from 0 to 2 and picks input 1
    // to 3's colour.
    if (kind == TKind::Binary)
        r.Led.Caption = QStringLiteral("<span style=\"color:%1\">&#9679;</span>")
                            .arg(QLatin1String(LedColours[code - RelayQuantityCode::BinaryInput1]));
    r.FarText.Visible = assigned && kind == TKind::Far;
    if (kind == TKind::Far)
        r.FarText.Caption = FarControlText(code);
    const bool warnings = ctx_.SensType.GetKeypadModel() && ctx_.NetConnected;
    for (TCheckBoxView *box : {&r.WarnClose, &r.WarnOpen}) {
        // Visible as far as the record has the item.
        box->Visible = box->Visible && warnings;
        box->Enabled = chosen;
    }
    r.Acoustic.Visible = assigned && acoustic;
    r.Acoustic.Enabled = chosen;
    // A group is shown when any of its controls is visible.
    r.Group.Visible = r.Quan.Visible || r.WarnClose.Visible || r.WarnOpen.Visible || r.Acoustic.Visible;
}

// ---------------------------------------------------------------------------
// User actions.

bool TRelayPageModel::FarControlRefused() const
{
    const TSensType &type = ctx_.SensType;
    // For example, firmware number 405 (word 0x0405) is refused and 406 is accepted; devices with
    // a service cable are never refused here.
    return type.GetKeypadModel() && !type.GetServiceCable() && ctx_.FirmwareNumber <= LastFirmwareWithoutFarControl;
}

void TRelayPageModel::ShowRefusal() const
{
    const QStringList lines = {
        TTexts::tr("This device contains an older firmware version, selected setting is not supported there."),
        TTexts::tr("To set up the device as follows, firmware updating will be needed."),
        TTexts::tr("Please contact your distributor or manufacturer to repair this issue."),
        QString(),
        TTexts::tr("Serial number") + QStringLiteral(": ") + SerialNumberText(ctx_.Image1),
        TTexts::tr("Firmware version") + QStringLiteral(": ") + FirmwareVersionText(ctx_.FirmwareVersion),
    };
    ShowMessageOK(lines.join(QLatin1Char('\n')), TMsgDlgType::mtInformation);
}

// The combo is selected before the check, so the refusal path must reset it to None and relay out.
TPageResponse TRelayPageModel::cbReQuanSelect(int relay, int index)
{
    TRelay &r = Relay(relay);
    const int before = r.Quan.ItemIndex;
    r.Quan.Select(index);
    const int code = r.Quan.SelectedObject(RelayQuantityCode::None);
    if (IsFarControlCode(code) && FarControlRefused()) {
        ShowRefusal();
        r.Quan.ItemIndex = 0;
        LayoutRelayPage(false);
        // Only a relay that was assigned before has changed.
        return r.Quan.ItemIndex != before ? UserChange(ctx_.SetupAllowed) : TPageResponse{};
    }
    // On keypad models the live far relay register is written immediately, 1 for closed after
    // power-up and 0 for open, so this takes effect before Save. Without a WriteRegister callback,
    // EInvalidOperation is raised.
    if (IsFarControlCode(code) && ctx_.SensType.GetKeypadModel()) {
        if (!WriteRegister)
            throw EInvalidOperation(QStringLiteral("no register access for far relay control"));
        const quint16 address = relay == 1 ? Reg::FarRelay1 : Reg::FarRelay2;
        WriteRegister(address, code == RelayQuantityCode::FarRelayClosed ? 1 : 0);
    }
    LayoutRelayPage(false);
    return UserChange(ctx_.SetupAllowed);
}

// ---------------------------------------------------------------------------
// What Save stores.

void TRelayPageModel::StoreUnitBits(TUnitWord &word) const
{
    // Only visible controls write, so a relay hidden on this connection keeps its quantity and
    // error fields in the word as read.
    for (int n = 1; n <= RelayCount; ++n) {
        const TRelay &r = Relay(n);
        if (r.Quan.Visible)
            word.SetRelayQuantityCode(n, r.Quan.SelectedObject(RelayQuantityCode::None));
        // Keeping the status leaves the close bit as it was, so an unchanged choice leaves the
        // word unchanged.
        if (r.ErrorRow.Visible && r.Error.HasSelection())
            word.SetRelayErrorAction(n, TRelayErrorAction(r.Error.SelectedObject(0)));
    }
}

void TRelayPageModel::StoreRelayBits(TRelayInputWord &word) const
{
    for (int n = 1; n <= RelayCount; ++n) {
        const TRelay &r = Relay(n);
        // The measured row is visible for None too, so an unassigned relay still stores its
        // condition. A far control relay writes neither condition and leaves the "greater" bit as
        // read.
        if (r.MeasuredRow.Visible)
            word.Set(RelayGreaterBit(n), r.Condition.SelectedObject(0) != 0);
        else if (r.BinaryRow.Visible)
            word.Set(RelayGreaterBit(n), r.BinCondition.SelectedObject(0) != 0);
        if (r.Acoustic.Visible)
            word.Set(RelayAcousticBit(n), r.Acoustic.Checked);
    }
    if (escDeactivate_.Visible)
        word.Set(TRelayInputBit::EscStopsAcoustic, escDeactivate_.Checked);
}

// Measured and None relays store the value, hysteresis and delay encoded for the current quantity,
// e.g. 25.0 for temperature becomes 250, 800 ppm CO2 becomes 800, and 2.5 s becomes 5
// half-seconds. Binary relays store only their delay.
void TRelayPageModel::StoreRelayValues(TSegmentImage &image2) const
{
    for (int n = 1; n <= RelayCount; ++n) {
        const TRelay &r = Relay(n);
        const TRelayRegisters &regs = RelayRegisters(n);
        if (r.MeasuredRow.Visible) {
            const int quantity = RelayQuantity(n);
            SetImageWord(regs.value, image2, RelayValueToRegister(r.Value.Value, quantity));
            SetImageWord(regs.hysteresis, image2, RelayHysteresisToRegister(r.Hysteresis.Value, quantity));
            SetImageWord(regs.delayHalfS, image2, RelayDelayToRegister(r.Delay.Value));
        } else if (r.BinaryRow.Visible) {
            SetImageWord(regs.delayHalfS, image2, RelayDelayToRegister(r.BinDelay.Value));
        }
    }
}

void TRelayPageModel::StoreRecordItems(TXPortSens &record) const
{
    for (int n = 1; n <= RelayCount; ++n) {
        // Uses the same pairing of record items as LoadRelay, closing then opening for each relay.
        StoreItem(record, WarningItems[n - 1][0], Relay(n).WarnClose);
        StoreItem(record, WarningItems[n - 1][1], Relay(n).WarnOpen);
    }
}
