/*
 * Implements the Output page model for the analog output channels. The constructor registers every
 * view under its objectName, and each limit edit gets enter, change and leave handlers.
 * LayoutOutputChannel with fill builds a channel from the device type and the register images.
 * Without fill it compares the Configuration page's choices with their Tag values and redoes only
 * what changed: ranges, the computed entry and unit conversion. A limit edit and its twin on the
 * other channel are written together. Save reads channel 1 through Limit, with the edit's Tag
 * tracking entering (0 to 1) and a pending check on leaving (2).
 */
#include "serialconfig/uOutputPageModel.h"

#include "shell/uErrors.h"
#include "shell/uMessages.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// One row per TLimitKind in enum order, indexed by int(kind): the objectName part of its edits and
// the register pair its limits load from. Pressure and CO2 share one pair.
struct TLimitKindRow {
    const char *NamePart;
    TOutputRangeRegisters Registers;
};
constexpr std::array<TLimitKindRow, LimitKindCount> LimitKindRows = {{
    {"Temper", TemperatureRange},
    {"RelHum", HumidityRange},
    {"AtmPre", PressureOrCO2Range},
    {"CO2", PressureOrCO2Range},
    {"CompQuan", ComputedRange},
}};
// Indexed by EndIndex: Lo is 0 and Hi is 1.
constexpr std::array<const char *, 2> LimitEndNames = {"Lo", "Hi"};

// Decimals of the limit edits; CO2 limits show whole numbers.
constexpr int LimitDecimals = 1;
constexpr int CO2LimitDecimals = 0;

// The outputs' ends must lie this far apart, in the unit shown.
constexpr double MinimumOutputSpan = 30.0;
// While the user types, an edit and its twin accept anything; the range is
// checked when the edit is left.
constexpr TNumRange LiftedRange{-1.0e9, 1.0e9};

// The upper-voltage spin runs from 1.0 to the device type's output maximum in steps of 0.1.
constexpr double LowestUpperVoltage = 1.0; // the highest is the device type's
constexpr int UpperVoltageDecimals = 1;
constexpr double UpperVoltageStep = 0.1;

// The unit's texts, translated under the context "TOutputPageModel".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TOutputPageModel)
};

int EndIndex(TLimitEnd end) { return end == TLimitEnd::Lo ? 0 : 1; }

// Channel 1's edit pairs with channel 2's and the reverse: 2 + 1 - 1 = 2 and 2 + 1 - 2 = 1, with
// kind and end kept.
TLimitEditId Twin(const TLimitEditId &id) { return {TOutputPageModel::ChannelCount + 1 - id.Channel, id.Kind, id.End}; }

// The other end of the same pair on the same channel, used for the minimum-span check.
TLimitEditId Partner(const TLimitEditId &id)
{
    return {id.Channel, id.Kind, id.End == TLimitEnd::Lo ? TLimitEnd::Hi : TLimitEnd::Lo};
}

// The limit pair a channel shows for the quantity it carries; none for the
// measured quantities that have no output.
std::optional<TLimitKind> ShownLimitKind(quint8 quantity)
{
    // The four measured quantities with outputs each have their own pair.
    switch (quantity) {
    case QuantityType::Temperature: return TLimitKind::Temperature;
    case QuantityType::RelativeHumidity: return TLimitKind::Humidity;
    case QuantityType::Pressure: return TLimitKind::Pressure;
    case QuantityType::CO2: return TLimitKind::CO2;
    default: break;
    }
    // Any other quantity the table marks measured has no output. Everything else, including values
    // past the table, uses the computed pair.
    if (quantity < QuantityRowCount && QuantityTable[quantity].IsMeasured)
        return std::nullopt;
    return TLimitKind::Computed;
}

QString LimitUnitText(quint8 quantity, quint8 tempUnit, quint8 pressUnit)
{
    // Temperature and dew point follow the selected temperature unit, and pressure the selected
    // pressure unit. Other quantities take their table default unit, with values past the table
    // taking row 0's.
    switch (quantity) {
    case QuantityType::Temperature:
    case QuantityType::DewPoint: return UnitText(quantity, tempUnit);
    case QuantityType::Pressure: return UnitText(quantity, pressUnit);
    default: return UnitText(quantity, QuantityTable[quantity < QuantityRowCount ? quantity : 0].DefaultUnit);
    }
}

} // namespace

QString LimitEditName(const TLimitEditId &id)
{
    // Kind part, end part, then channel: {1, Temperature, Lo} gives "pbneTemperLo1" and {2, CO2,
    // Hi} gives "pbneCO2Hi2".
    return QStringLiteral("pbne%1%2%3")
        .arg(QLatin1String(LimitKindRows[int(id.Kind)].NamePart), QLatin1String(LimitEndNames[EndIndex(id.End)]))
        .arg(id.Channel);
}

std::optional<TLimitEditId> ParseLimitEditName(const QString &name)
{
    // Tries all 2 × 5 × 2 = 20 names. An unknown name yields nullopt, which EditId turns into
    // ERangeError.
    for (int channel = 1; channel <= TOutputPageModel::ChannelCount; ++channel) {
        for (int kind = 0; kind < LimitKindCount; ++kind) {
            for (const TLimitEnd end : {TLimitEnd::Lo, TLimitEnd::Hi}) {
                const TLimitEditId id{channel, TLimitKind(kind), end};
                if (LimitEditName(id) == name)
                    return id;
            }
        }
    }
    return std::nullopt;
}

quint8 StoredTemperatureUnit(const TSerialPageContext &context, quint8 shownUnit)
{
    // Only older analog firmware with a unit other than Celsius keeps that unit; every other case
    // stores Celsius.
    return context.OldAnalogFirmware() && shownUnit != UnitType::Celsius ? shownUnit : UnitType::Celsius;
}

quint8 StoredPressureUnit(const TSerialPageContext &context, quint8 shownUnit)
{
    // hPa, mBar and kPa differ by powers of ten, which the older firmware
    // handles; the others it keeps as shown.
    const bool convertible = shownUnit == UnitType::HPa || shownUnit == UnitType::MBar || shownUnit == UnitType::KPa;
    // Older firmware with kPa shown stores hPa; with a unit outside the three it stores that unit
    // itself. Newer firmware always stores hPa.
    return context.OldAnalogFirmware() && !convertible ? shownUnit : UnitType::HPa;
}

TOutputPageModel::TOutputPageModel(const TSerialPageContext &context, const TConfigPageModel &config)
    : TPageModel(context.SetupAllowed), ctx_(context), config_(config)
{
    warning_.Caption = TTexts::tr("Beware !  The current loop of Channel 1 acts as a power supply !");
    RegisterControls();
}

void TOutputPageModel::RegisterControls()
{
    // The registry is keyed by objectName, which is how the binder finds each widget.
    controls_.Add(QStringLiteral("tabOutput"), &tab_);
    controls_.Add(QStringLiteral("lBeware"), &warning_);
    for (int n = 1; n <= ChannelCount; ++n) {
        TChannel &ch = Channel(n);
        // Appends the channel number, so "gbChannel" becomes "gbChannel2" on channel 2.
        const auto add = [&](const char *name, TControlRegistry::TEntry view) {
            controls_.Add(QLatin1String(name) + QString::number(n), view);
        };
        add("gbChannel", &ch.Group);
        TControlHandlers quantitySelected;
        // Picking a quantity relays out only this channel.
        quantitySelected.Selected = [this, n](int index) { return cbMeasQuanSelect(n, index); };
        controls_.Add(QStringLiteral("cbMeasQuan%1").arg(n), &ch.MeasQuan, quantitySelected);
        add("lQuanUnitLo", &ch.LimitUnitLo);
        add("lQuanUnitHi", &ch.LimitUnitHi);
        add("lOutMin", &ch.OutMin);
        add("lOut", &ch.Out);
        // The upper-voltage spin gets the generic numeric-edit rule, not the limit handlers.
        controls_.Add(QStringLiteral("pbssOut%1").arg(n), &ch.UpperV, NumEditRule(ch.UpperV));
        add("lOutUnitLo", &ch.OutUnitLo);
        add("lOutUnitHi", &ch.OutUnitHi);
        for (int kind = 0; kind < LimitKindCount; ++kind) {
            for (const TLimitEnd end : {TLimitEnd::Lo, TLimitEnd::Hi}) {
                const QString name = LimitEditName({n, TLimitKind(kind), end});
                TControlHandlers limitRule;
                // Each handler captures its edit's name and resolves it back to an id on every
                // call through EditId.
                limitRule.Entered = [this, name] { return pbssOutputEnter(name); };
                limitRule.Changed = [this, name](double value) { return pbssOutputChange(name, value); };
                limitRule.Left = [this, name](TFocusTarget focus) { return pbssOutputExit(name, focus); };
                controls_.Add(name, &Edit({n, TLimitKind(kind), end}).View, limitRule);
            }
        }
    }
}

TOutputPageModel::TChannel &TOutputPageModel::Channel(int channel)
{
    // Channels outside 1..2 throw instead of indexing past channels_.
    if (channel < 1 || channel > ChannelCount)
        throw ERangeError(QStringLiteral("invalid output channel"));
    return channels_[channel - 1];
}

const TOutputPageModel::TChannel &TOutputPageModel::Channel(int channel) const
{
    // Reuses the non-const overload so the range check exists once.
    return const_cast<TOutputPageModel *>(this)->Channel(channel);
}

TOutputPageModel::TLimitPair &TOutputPageModel::Pair(TChannel &channel, TLimitKind kind)
{
    return channel.Limits[int(kind)];
}

TOutputPageModel::TLimitEdit &TOutputPageModel::Edit(const TLimitEditId &id)
{
    // Goes through Channel, so an id with a bad channel throws.
    return Pair(Channel(id.Channel), id.Kind)[EndIndex(id.End)];
}

TLimitEditId TOutputPageModel::EditId(const QString &editName) const
{
    const auto id = ParseLimitEditName(editName);
    if (!id)
        throw ERangeError(QStringLiteral("unknown limit edit %1").arg(editName));
    return *id;
}

// ---------------------------------------------------------------------------
// Layout.

void TOutputPageModel::LayoutOutputChannel(int n, bool fill)
{
    TChannel &ch = Channel(n);
    if (fill)
        FillChannel(n, ch);

    // The Configuration page's selections are compared with its Tag values. A difference counts as
    // a change, so without fill only the affected parts are redone.
    const quint8 computed = config_.SelectedComputedQuantity();
    const quint8 tempUnit = config_.SelectedTempUnit();
    const quint8 pressUnit = config_.SelectedPressUnit();
    const bool tempUnitChanged = tempUnit != config_.TempUnitTag();
    const bool pressUnitChanged = pressUnit != config_.PressUnitTag();
    // On fill or a changed computed quantity, the computed entry is rebuilt before any quantity is
    // read from the combo.
    if (fill || computed != config_.ComputedQuantityTag())
        RebuildComputedEntry(ch, computed, tempUnit);
    if (fill || tempUnitChanged) {
        SetPairRange(ch, TLimitKind::Temperature, InUnit(TemperatureLimits, tempUnit), LimitDecimals);
        // Dew point limits are temperatures, so they follow the temperature unit too.
        if (computed == QuantityType::DewPoint)
            SetPairRange(ch, TLimitKind::Computed, InUnit(DewPointLimits, tempUnit), LimitDecimals);
    }
    if (fill || pressUnitChanged) {
        SetPairRange(ch, TLimitKind::Pressure, InUnit(PressureLimits, pressUnit),
                     UnitDecimals(QuantityType::Pressure, pressUnit));
    }
    // Limits load after their ranges are set. The stored quantity is selected after the computed
    // entry exists, so a channel stored as computed finds its entry.
    if (fill) {
        LoadLimits(n, ch, computed, tempUnit, pressUnit);
        SelectStoredQuantity(n, ch);
    }

    const quint8 quantity = SelectedChannelQuantity(n);
    // MeasQuan.Tag holds the quantity of the previous layout and is updated only at the end, so
    // the comparison sees the old one.
    const bool quantityChanged = quantity != ch.MeasQuan.Tag;
    if (fill || quantityChanged || tempUnitChanged || pressUnitChanged) {
        ShowQuantity(ch, quantity, tempUnit, pressUnit);
        // Without fill, the shown values are converted from the previous unit to the new one. With
        // fill, LoadLimits has already converted the stored values into the shown unit.
        if (!fill) {
            const quint8 previousTempUnit = config_.TempUnitTag();
            if (tempUnitChanged)
                ConvertPair(ch, TLimitKind::Temperature, previousTempUnit, tempUnit);
            if (pressUnitChanged)
                ConvertPair(ch, TLimitKind::Pressure, config_.PressUnitTag(), pressUnit);
            // The dew point pair is converted also when the quantity changed.
            if (computed == QuantityType::DewPoint && (tempUnitChanged || quantityChanged))
                ConvertPair(ch, TLimitKind::Computed, previousTempUnit, tempUnit);
        }
    }
    ch.MeasQuan.Tag = quantity;
}

void TOutputPageModel::FillChannel(int n, TChannel &ch)
{
    const TSensType &type = ctx_.SensType;
    const bool currentLoop = type.GetInterface() == DeviceInterface::CurrentOutput;
    // The tab shows only for an analog output interface. The warning shows only when both outputs
    // exist and the interface is a current loop.
    tab_.Visible = ctx_.IsAnalogOutputInterface();
    warning_.Visible = type.GetAnalogOutput() && type.GetSecondOutput() && currentLoop;
    // Channel 1 follows the first analog output, channel 2 the second.
    ch.Group.Visible = n == 1 ? type.GetAnalogOutput() : type.GetSecondOutput();

    ch.MeasQuan.Items.clear();
    const std::array<std::pair<const TQuantity *, TOutputSlot>, 4> measured = {{
        {ctx_.Temperature, TOutputSlot::Temperature},
        {ctx_.Humidity, TOutputSlot::Humidity},
        {ctx_.Pressure, TOutputSlot::Pressure},
        {ctx_.CO2, TOutputSlot::CO2},
    }};
    // Only present slots are listed, each with its slot as item object, so entries are found by
    // object, not by position.
    for (const auto &[slot, kind] : measured) {
        if (TSerialPageContext::Present(slot))
            ch.MeasQuan.Items.append({slot->GetName(), int(kind)});
    }
    // The computed entry goes right after the measured ones. With temperature and humidity
    // present, ComputedEntry is 2.
    ch.ComputedEntry = int(ch.MeasQuan.Items.size());
    ch.MeasQuan.ItemIndex = ch.MeasQuan.Items.isEmpty() ? -1 : 0;
    ch.MeasQuan.Visible = true;

    // A current loop ends at a fixed current; a voltage output's upper end
    // is the user's.
    ch.OutMin.Caption = QString::number(type.GetOutputMin());
    ch.Out.Caption = QString::number(type.GetOutputMax());
    ch.UpperV.Range = {LowestUpperVoltage, double(type.GetOutputMax())};
    ch.UpperV.Decimals = UpperVoltageDecimals;
    ch.UpperV.Increment = UpperVoltageStep;
    // The upper voltage is read per channel from Image2.
    ch.UpperV.Value = ImageFloat(OutputChannel(n).upperV, ctx_.Image2);
    ch.OutMin.Visible = true;
    ch.Out.Visible = currentLoop;
    ch.UpperV.Visible = !currentLoop;
    for (TLabelView *label : {&ch.OutUnitLo, &ch.OutUnitHi}) {
        label->Caption = currentLoop ? TTexts::tr("mA") : TTexts::tr("V");
        label->Visible = true;
    }
    ch.LimitUnitLo.Visible = true;
    ch.LimitUnitHi.Visible = true;
    // Humidity and CO2 ranges never depend on units. The others are set by LayoutOutputChannel
    // from the selected units.
    SetPairRange(ch, TLimitKind::Humidity, HumidityLimits.Range, LimitDecimals);
    SetPairRange(ch, TLimitKind::CO2, CO2Limits.Range, CO2LimitDecimals);
}

void TOutputPageModel::RebuildComputedEntry(TChannel &ch, quint8 computed, quint8 tempUnit)
{
    TComboBoxView &combo = ch.MeasQuan;
    const int previous = combo.ItemIndex;
    // Trims the combo back to the measured entries built by FillChannel, dropping any earlier
    // computed entry.
    while (combo.Items.size() > ch.ComputedEntry)
        combo.Items.removeLast();
    // The computed entry is offered only when a computed quantity is selected and both temperature
    // and humidity are present.
    if (computed != QuantityType::None && ctx_.HasTemperature() && ctx_.HasHumidity())
        combo.Items.append({QuantityName(computed), int(TOutputSlot::Computed)});
    // Keeps the previous position when it still exists; otherwise it falls back to the first
    // entry, or -1 for an empty list.
    if (!combo.Select(previous))
        combo.ItemIndex = combo.Items.isEmpty() ? -1 : 0;
    // The computed pair's range changes only for quantities that have computed limits.
    if (const auto limits = ComputedLimits(computed))
        SetPairRange(ch, TLimitKind::Computed, InUnit(*limits, tempUnit), LimitDecimals);
}

void TOutputPageModel::LoadLimits(int n, TChannel &ch, quint8 computed, quint8 tempUnit, quint8 pressUnit)
{
    // Shared by the temperature pair and a dew point computed pair.
    const quint8 storedTemp = StoredTemperatureUnit(ctx_, tempUnit);
    LoadPair(ch, TLimitKind::Temperature, TemperatureRange, storedTemp, tempUnit);
    // Humidity and CO2 are read with both units None.
    LoadPair(ch, TLimitKind::Humidity, HumidityRange, UnitType::None, UnitType::None);
    LoadPair(ch, TLimitKind::Pressure, PressureOrCO2Range, StoredPressureUnit(ctx_, pressUnit), pressUnit);
    LoadPair(ch, TLimitKind::CO2, PressureOrCO2Range, UnitType::None, UnitType::None);
    // Dew point limits are stored like temperatures; other computed quantities use both units
    // None.
    if (computed == QuantityType::DewPoint)
        LoadPair(ch, TLimitKind::Computed, ComputedRange, storedTemp, tempUnit);
    else
        LoadPair(ch, TLimitKind::Computed, ComputedRange, UnitType::None, UnitType::None);
}

void TOutputPageModel::LoadPair(TChannel &ch, TLimitKind kind, const TOutputRangeRegisters &range, quint8 storedUnit,
                                quint8 shownUnit)
{
    const auto stored = [this](quint16 address) {
        // The top four address bits pick the image: 0x2007 >> 12 is 2, so it reads Image2, while
        // any other prefix reads Image1.
        return ImageFloat(address, (address >> 12) == 2 ? ctx_.Image2 : ctx_.Image1);
    };
    TLimitPair &pair = Pair(ch, kind);
    // Index 0 holds the lower end and index 1 the upper end, as EndIndex expects.
    pair[0].View.Value = ConvertUnit(storedUnit, shownUnit, stored(range.lowerEnd));
    pair[1].View.Value = ConvertUnit(storedUnit, shownUnit, stored(range.upperEnd));
}

void TOutputPageModel::SelectStoredQuantity(int n, TChannel &ch)
{
    const quint16 word = ImageWord(OutputChannel(n).quantity, ctx_.Image1);
    // The stored quantity word from Image1 maps to a slot, and CO2 presence is passed along to
    // that mapping.
    const TOutputSlot slot = ChannelSlot(word, ctx_.HasCO2());
    // No stored slot leaves the channel with nothing selected.
    ch.MeasQuan.ItemIndex = slot == TOutputSlot::None ? -1 : ch.MeasQuan.IndexOfObject(int(slot));
}

void TOutputPageModel::ShowQuantity(TChannel &ch, quint8 quantity, quint8 tempUnit, quint8 pressUnit)
{
    // Of the ten limit edits, only the pair for the carried quantity is visible. A measured
    // quantity without output hides all ten.
    const std::optional<TLimitKind> shown = ShownLimitKind(quantity);
    for (int kind = 0; kind < LimitKindCount; ++kind) {
        for (TLimitEdit &edit : ch.Limits[kind])
            edit.View.Visible = shown && int(*shown) == kind;
    }
    const QString unit = LimitUnitText(quantity, tempUnit, pressUnit);
    ch.LimitUnitLo.Caption = unit;
    ch.LimitUnitHi.Caption = unit;
}

void TOutputPageModel::ConvertPair(TChannel &ch, TLimitKind kind, quint8 fromUnit, quint8 toUnit)
{
    // Converts both ends in place, keeping their range as it was.
    for (TLimitEdit &edit : Pair(ch, kind))
        edit.View.Value = ConvertUnit(fromUnit, toUnit, edit.View.Value);
}

void TOutputPageModel::SetPairRange(TChannel &ch, TLimitKind kind, TNumRange range, int decimals)
{
    for (TLimitEdit &edit : Pair(ch, kind)) {
        edit.View.Range = range;
        edit.View.Decimals = decimals;
    }
}

quint8 TOutputPageModel::SelectedChannelQuantity(int channel) const
{
    // A slot without a present quantity reports None.
    const auto typeOf = [](const TQuantity *slot) {
        return TSerialPageContext::Present(slot) ? slot->GetQuantityType() : quint8(QuantityType::None);
    };
    // An empty selection reads as the None slot.
    switch (TOutputSlot(Channel(channel).MeasQuan.SelectedObject(int(TOutputSlot::None)))) {
    case TOutputSlot::Temperature: return typeOf(ctx_.Temperature);
    case TOutputSlot::Humidity: return typeOf(ctx_.Humidity);
    case TOutputSlot::Pressure: return typeOf(ctx_.Pressure);
    case TOutputSlot::CO2: return typeOf(ctx_.CO2);
    case TOutputSlot::Computed: return config_.SelectedComputedQuantity();
    case TOutputSlot::None: break;
    }
    return QuantityType::None;
}

// ---------------------------------------------------------------------------
// User actions.

TPageResponse TOutputPageModel::cbMeasQuanSelect(int channel, int index)
{
    // Selects first, so the layout sees a quantity different from MeasQuan.Tag and reshows the
    // edits and unit labels.
    Channel(channel).MeasQuan.Select(index);
    LayoutOutputChannel(channel, false);
    return UserChange(ctx_.SetupAllowed);
}

TPageResponse TOutputPageModel::pbssOutputEnter(const QString &editName)
{
    TLimitEdit &edit = Edit(EditId(editName));
    // Tag 0 means not yet entered. The value is remembered only then, so repeated focus-ins keep
    // the original.
    if (edit.View.Tag == 0) {
        edit.Remembered = edit.View.Value;
        edit.View.Tag = 1;
    }
    return {};
}

TPageResponse TOutputPageModel::pbssOutputChange(const QString &editName, double value)
{
    const TLimitEditId id = EditId(editName);
    TLimitEdit &edit = Edit(id);
    TLimitEdit &twin = Edit(Twin(id));
    // A change that arrives without a prior enter first records the starting value.
    if (edit.View.Tag == 0)
        pbssOutputEnter(editName);
    TPageResponse response;
    // On the first change after entering, the edit's range is saved, then lifted on both the edit
    // and its twin. Typing "5" on the way to "50" under a lower bound of 10 is then not clamped.
    if (edit.View.Tag == 1) {
        response = UserChange(ctx_.SetupAllowed);
        edit.RememberedRange = edit.View.Range;
        edit.View.Range = LiftedRange;
        twin.View.Range = LiftedRange;
    }
    ChangeEdit(edit.View, value);
    // The twin mirrors every keystroke's value.
    twin.View.Value = value;
    return response;
}

TPageResponse TOutputPageModel::pbssOutputExit(const QString &editName, TFocusTarget focus)
{
    const TLimitEditId id = EditId(editName);
    TLimitEdit &edit = Edit(id);
    // Unless Tag is 2, the edit is only left: no range restore and no value check.
    if (edit.View.Tag != 2) {
        LeaveEdit(edit.View);
        return {};
    }
    TLimitEdit &twin = Edit(Twin(id));
    // Both edits get back the range saved on the first change.
    edit.View.Range = edit.RememberedRange;
    twin.View.Range = edit.RememberedRange;

    // An impossible value goes back silently; only a possible one may be
    // kept against the warning.
    const double typed = edit.View.ShownValue();
    const double partner = Edit(Partner(id)).View.Value;
    double value = typed;
    bool marked = false;
    // An unchanged or impossible value reverts to the exact remembered one. With Remembered 20.04
    // and 1 decimal, leaving with 20.0 shown restores 20.04, so an untouched value keeps its
    // precision.
    if (typed == RoundToDecimals(edit.Remembered, edit.View.Decimals) || !edit.RememberedRange.Contains(typed)) {
        value = edit.Remembered;
    } else if (std::abs(typed - partner) < MinimumOutputSpan) {
        marked = true;
        // Leaving for Connect or FactDefs keeps the value without asking; otherwise declining the
        // question reverts it.
        const bool leavingPage = focus == TFocusTarget::Connect || focus == TFocusTarget::FactDefs;
        if (!leavingPage && !TooSmallQuestionAccepted())
            value = edit.Remembered;
    }
    // Writes edit and twin together, so a reverted value also undoes what the twin showed while
    // typing.
    StoreLimit(id, value);
    LeaveEdit(edit.View);

    TPageResponse response;
    // Moving on to ForFocus hands the focus on to Connect.
    if (focus == TFocusTarget::ForFocus)
        response.Focus = TFocusRequest::Connect;
    if (focus == TFocusTarget::Save && marked) {
        // The question box swallowed the click on Save.
        response.Focus = TFocusRequest::ForFocus;
        response.StartSave = true;
    }
    return response;
}

bool TOutputPageModel::TooSmallQuestionAccepted() const
{
    const QString text =
        TTexts::tr("The difference between the output values is too small!") + TTexts::tr(" Accept the given value?");
    // Only Yes accepts; Yes is also the default button.
    return ShowMessageBox(text, TMsgDlgType::mtWarning, mbYes | mbNo, mrYes) == mrYes;
}

void TOutputPageModel::StoreLimit(const TLimitEditId &id, double value)
{
    Edit(id).View.Value = value;
    // Keeps the invariant that twins hold the same value.
    Edit(Twin(id)).View.Value = value;
}

// ---------------------------------------------------------------------------
// What Save stores.

bool TOutputPageModel::ChannelShown(int channel) const { return tab_.Visible && Channel(channel).Group.Visible; }

double TOutputPageModel::Limit(TLimitKind kind, TLimitEnd end) const
{
    // Reads channel 1 only; its twin on channel 2 holds the same value.
    return Channel(1).Limits[int(kind)][EndIndex(end)].View.Value;
}

double TOutputPageModel::UpperVoltage(int channel) const { return Channel(channel).UpperV.Value; }
