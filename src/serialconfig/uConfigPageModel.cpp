/*
 * Implements the Configuration page model. The constructor captions the display boxes from
 * DisplayBoxRows and registers every control by object name, the alarm grid included.
 * LayoutConfigPage is the central pass: with fill it rebuilds the protocol list and loads values
 * from the context and register images, without fill it re-lays out after a user action, then
 * decides visibility, runs the alarm hook and the quantity-change callback, and finally stores
 * tags and container visibility. Each combo's Tag keeps the previous pass's selection, so a pass
 * can tell a new choice from the old and convert values between units. Handlers update one control
 * and return a UserChange response, merged with a relayout where other controls depend on it.
 */
#include "serialconfig/uConfigPageModel.h"

#include "shell/uErrors.h"
#include "shell/uMessages.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// Firmware that brought each choice of the page.
constexpr int FirstArionFirmware = 220;
constexpr int FirstPoseidonFirmware = 233;
constexpr int LastDewPointOnlyFirmware = 214; // and no pressure for the computed quantities
constexpr int LastFixedDisplayFirmware = 220; // temperature and pressure always on the display
constexpr int FirstUnitChoiceFirmware = 230;
constexpr int FirstCO2ValueFirmware = 250;

constexpr TNumRange ArionAddressRange{1, 63};
constexpr TNumRange AddressRange{1, 255};
constexpr int CharAddressLength = 1;
// The pressure the device assumes for the computed quantities, in hPa.
constexpr double ComputedPressureMinHPa = 800.0;
constexpr double ComputedPressureMaxHPa = 30000.0;

// The unit's texts, translated under the context "TConfigPageModel".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TConfigPageModel)
};

// Each line is translated on its own under the TConfigPageModel context, then the lines are joined
// with newlines.
QString Lines(std::initializer_list<const char *> lines)
{
    QStringList texts;
    for (const char *line : lines)
        texts.append(TTexts::tr(line));
    return texts.join(QLatin1Char('\n'));
}

// The protocol's display name; RebuildProtocolList builds the combo from these names and selects
// the connected protocol by its name.
QString ProtocolName(quint8 protocolType)
{
    TProtocol protocol;
    protocol.SetProtocolType(protocolType);
    return protocol.GetName();
}

bool IsSerialBusInterface(quint8 interface)
{
    return interface == DeviceInterface::RS232 || interface == DeviceInterface::RS485;
}

QList<TComboItem> QuantityItems(std::initializer_list<quint8> types)
{
    QList<TComboItem> items;
    for (const quint8 type : types)
        items.append({QuantityName(type), type});
    return items;
}

// Every unit number from firstUnit to lastUnit inclusive, each tagged with its number; counting in
// int keeps a lastUnit of 255 from wrapping the loop.
QList<TComboItem> UnitItems(quint8 quantityType, quint8 firstUnit, quint8 lastUnit)
{
    QList<TComboItem> items;
    for (int unit = firstUnit; unit <= lastUnit; ++unit)
        items.append({UnitText(quantityType, quint8(unit)), unit});
    return items;
}

QList<TComboItem> ComputedQuantityItems(int firmware, quint8 protocolType)
{
    using namespace QuantityType;
    // The firmware test comes first, so firmware 214 or lower offers dew point alone whatever the
    // protocol.
    if (firmware <= LastDewPointOnlyFirmware)
        return QuantityItems({DewPoint});
    if (protocolType == ProtocolType::Poseidon)
        return QuantityItems({DewPoint, AbsoluteHumidity});
    return QuantityItems({DewPoint, AbsoluteHumidity, SpecificHumidity, MixingRatio, SpecificEnthalpy});
}

QList<TComboItem> TempUnitItems(int firmware, quint8 protocolType)
{
    // Firmware below 230 or Poseidon gets Celsius alone; otherwise every unit number from Celsius
    // to Fahrenheit.
    const bool celsiusOnly = firmware < FirstUnitChoiceFirmware || protocolType == ProtocolType::Poseidon;
    return UnitItems(QuantityType::Temperature, UnitType::Celsius,
                     celsiusOnly ? UnitType::Celsius : UnitType::Fahrenheit);
}

QList<TComboItem> PressUnitItems(int firmware, quint8 protocolType)
{
    // Below 230, and for Arion or Poseidon, only hPa; otherwise every unit number from hPa to kPa.
    const bool hPaOnly = firmware < FirstUnitChoiceFirmware || protocolType == ProtocolType::Arion ||
                         protocolType == ProtocolType::Poseidon;
    return UnitItems(QuantityType::Pressure, UnitType::HPa, hPaOnly ? UnitType::HPa : UnitType::KPa);
}

QList<TComboItem> BaudItems(quint8 protocolType)
{
    QList<TComboItem> items;
    // Each rate is tagged as int, which SelectedBaudRate casts back to quint32.
    for (const quint32 rate : OfferedBaudRates(protocolType))
        items.append({QString::number(rate), int(rate)});
    return items;
}

// Pressure units whose readings the older firmware's info mode shows wrongly.
bool IsMisreportedPressureUnit(int unit)
{
    using namespace UnitType;
    return unit == Psi || unit == InHg || unit == OzIn || unit == MmHg || unit == InH2O;
}

struct TDisplayBoxRow {
    const char *Name;
    const char *Caption; // empty: the computed quantity's name
    TConfigBit Bit;
};
// Index i here describes display_[i], matching the Disp indices. The pressure and CO2 boxes write
// the same configuration bit.
constexpr std::array<TDisplayBoxRow, 6> DisplayBoxRows = {{
    {"chDispOn", "Displaying enabled", TConfigBit::DisplayEnabled},
    {"chDispTemp", "Temperature", TConfigBit::TemperatureOnDisplay},
    {"chDispPress", "Atmospheric pressure", TConfigBit::PressureOrCO2OnDisplay},
    {"chDispCO2", "CO2 concentration", TConfigBit::PressureOrCO2OnDisplay},
    {"chDispRelHum", "Relative humidity", TConfigBit::HumidityOnDisplay},
    {"chDispCompQuan", "", TConfigBit::ComputedOnDisplay},
}};

} // namespace

TConfigPageModel::TConfigPageModel(const TSerialPageContext &context)
    : TPageModel(context.SetupAllowed), ctx_(context), alarms_(context)
{
    for (std::size_t i = 0; i < display_.size(); ++i) {
        display_[i].Bit = DisplayBoxRows[i].Bit;
        const char *caption = DisplayBoxRows[i].Caption;
        // An empty caption leaves the box untitled here; LayoutDisplayGroup sets it to the
        // computed quantity's name.
        display_[i].View.Caption = *caption != '\0' ? TTexts::tr(caption) : QString();
    }
    numAddr_.Range = AddressRange;
    charAddr_.MaxLength = CharAddressLength;
    RegisterControls();
    RegisterAlarmControls();
    // LayoutConfigPage calls this hook only when it is set; the constructor points it at the
    // model's own LayoutAlarms.
    Extensions.LayoutAlarms = [this](bool fill) { return LayoutAlarms(fill); };
}

void TConfigPageModel::RegisterControls()
{
    // Wraps a member handler taking the selected index; the lambdas capture this, so the handlers
    // must not outlive the model.
    const auto selected = [this](TPageResponse (TConfigPageModel::*handler)(int)) {
        TControlHandlers h;
        h.Selected = [this, handler](int index) { return (this->*handler)(index); };
        return h;
    };
    // Both unit combos share cbUnitSelect, told apart by the captured name that UnitCombo maps
    // back to the combo.
    const auto unitSelected = [this](const QString &name) {
        TControlHandlers h;
        h.Selected = [this, name](int index) { return cbUnitSelect(name, index); };
        return h;
    };
    TControlHandlers addressEdited;
    addressEdited.Edited = [this](const QString &text) { return eCAddrChange(text); };

    controls_.Add(QStringLiteral("tabConfig"), &tab_);
    controls_.Add(QStringLiteral("gbCComm"), &commGroup_);
    controls_.Add(QStringLiteral("gbCQuantities"), &quantitiesGroup_);
    controls_.Add(QStringLiteral("gbCDisplay"), &displayGroup_);
    controls_.Add(QStringLiteral("gbCAlarms"), &alarmsGroup_);
    controls_.Add(QStringLiteral("fPressAlt"), &pressAltFrame_);
    controls_.Add(QStringLiteral("fAlt2Pre"), &alt2PreFrame_);
    controls_.Add(QStringLiteral("cbCProtocol"), &protocol_, selected(&TConfigPageModel::cbCProtocolSelect));
    controls_.Add(QStringLiteral("cbCBaudRate"), &baudRate_, selected(&TConfigPageModel::cbCBaudRateSelect));
    controls_.Add(QStringLiteral("pbssCAddr"), &numAddr_, NumEditRule(numAddr_));
    controls_.Add(QStringLiteral("eCAddr"), &charAddr_, addressEdited);
    controls_.Add(QStringLiteral("cbCCompQuan"), &compQuan_, selected(&TConfigPageModel::cbCCompQuanSelect));
    controls_.Add(QStringLiteral("cbCTempUnit"), &tempUnit_, unitSelected(QStringLiteral("cbCTempUnit")));
    controls_.Add(QStringLiteral("cbCPressUnit"), &pressUnit_, unitSelected(QStringLiteral("cbCPressUnit")));
    controls_.Add(QStringLiteral("cbCCO2Value"), &co2Value_, selected(&TConfigPageModel::cbCCO2ValueSelect));
    controls_.Add(QStringLiteral("pbssAtmPress"), &atmPress_, NumEditRule(atmPress_));
    controls_.Add(QStringLiteral("lAtmPressUnit"), &atmPressUnit_);
    for (std::size_t i = 0; i < display_.size(); ++i) {
        const QString name = QLatin1String(DisplayBoxRows[i].Name);
        TControlHandlers clicked;
        // The enable box relays out the display group, since it enables the other boxes; the rest
        // only record their check.
        if (i == DispOn)
            clicked.Clicked = [this](bool checked) { return chDispOnClick(checked); };
        else
            clicked.Clicked = [this, name](bool checked) { return chDispClick(name, checked); };
        controls_.Add(name, &display_[i].View, clicked);
    }
}

void TConfigPageModel::RegisterAlarmControls()
{
    for (int c = 0; c < TAlarmLimits::ColumnCount; ++c) {
        TAlarmLimits::TColumn &column = alarms_.Column(c);
        controls_.Add(TAlarmLimits::CaptionName(c), &column.Caption);
        for (int f = 0; f < TAlarmLimits::FieldCount; ++f) {
            TNumEditView &edit = column.Edits[std::size_t(f)];
            controls_.Add(TAlarmLimits::EditName(c, f), &edit, NumEditRule(edit));
        }
    }
}

// ---------------------------------------------------------------------------
// Layout.

TPageResponse TConfigPageModel::LayoutConfigPage(bool fill)
{
    TPageResponse response;
    if (fill)
        RebuildProtocolList();
    const quint8 protocolType = SelectedProtocolType();
    // protocol_.Tag still holds the previous pass's protocol, so the per-protocol lists change
    // only on fill or a new protocol; a fill disables Save, a user's protocol change enables it
    // when setup is allowed.
    if (fill || protocolType != protocol_.Tag) {
        response.SaveEnabled = fill ? false : ctx_.SetupAllowed;
        LayoutForProtocol(protocolType);
    }
    if (fill)
        LoadValues();
    else
        numAddr_.Value = std::clamp(numAddr_.Value, numAddr_.Range.Min, numAddr_.Range.Max);

    const bool commShown = ctx_.Configurable() && IsSerialBusInterface(ctx_.SensType.GetInterface());
    protocol_.Visible = commShown;
    baudRate_.Visible = commShown;
    // Poseidon takes a letter address, so the character edit replaces the numeric one.
    numAddr_.Visible = commShown && protocolType != ProtocolType::Poseidon;
    charAddr_.Visible = commShown && protocolType == ProtocolType::Poseidon;

    LayoutQuantitiesGroup(fill);
    LayoutDisplayGroup();
    const bool alarmsAllowed =
        ctx_.SetupAllowed && ctx_.NetConnected && ctx_.SensType.GetFamily() == DeviceFamily::Transmitter;
    // The hook runs only when the group may be shown at all; otherwise the short-circuit skips it.
    alarmsGroup_.Visible = alarmsAllowed && Extensions.LayoutAlarms && Extensions.LayoutAlarms(fill);

    // Taking the new choice over must wait until the pages that convert
    // their values from the previous one have done so.
    if (!fill && QuantityChoiceChanged() && OnQuantityChoiceChanged)
        OnQuantityChoiceChanged();
    // Tags are stored after the alarm hook and the quantity-change callback, which both compare
    // selections with the old tags; storing earlier would make every choice look unchanged.
    StoreTags();
    // Last, because container visibility is computed from the children set above.
    LayoutContainers();
    return response;
}

bool TConfigPageModel::LayoutAlarms(bool fill)
{
    // The computed quantity's combo is hidden on some devices: the slot's
    // own type holds then.
    const quint8 slotComputed = ctx_.HasComputed() ? ctx_.Computed->GetQuantityType() : 0;
    // A hidden combo yields 0 from SelectedComputedQuantity, so the slot's type is used for both
    // now and before, and that column sees no change of quantity.
    const auto computedOr = [slotComputed](quint8 shown) { return shown != 0 ? shown : slotComputed; };
    const TAlarmLimits::TUnits now{SelectedTempUnit(), SelectedPressUnit(), computedOr(SelectedComputedQuantity())};
    // The tags still hold the previous choices here, since StoreTags runs after the alarm hook.
    const TAlarmLimits::TUnits before{TempUnitTag(), PressUnitTag(), computedOr(ComputedQuantityTag())};
    return alarms_.Layout(fill, now, before);
}

void TConfigPageModel::RebuildProtocolList()
{
    using namespace ProtocolType;
    QList<quint8> types = {ModBus, AdamWithoutCrc, AdamWithCrc};
    // Keypad-generation devices get only ModBus and the two ADAM variants.
    if (!ctx_.SensType.IsKeypadGeneration()) {
        if (ctx_.FirmwareNumber >= FirstArionFirmware)
            types.append(Arion);
        if (ctx_.FirmwareNumber >= FirstPoseidonFirmware && ctx_.SensType.GetInterface() == DeviceInterface::RS485)
            types.append(Poseidon);
    }
    protocol_.Items.clear();
    for (const quint8 type : types)
        protocol_.Items.append({ProtocolName(type), type});
    protocol_.ItemIndex = protocol_.IndexOfText(ctx_.Protocol.GetName());
}

void TConfigPageModel::LayoutForProtocol(quint8 protocolType)
{
    baudRate_.SetItemsKeepingText(BaudItems(protocolType));
    numAddr_.Range = protocolType == ProtocolType::Arion ? ArionAddressRange : AddressRange;
    compQuan_.SetItemsKeepingText(ComputedQuantityItems(ctx_.FirmwareNumber, protocolType));
    tempUnit_.SetItemsKeepingText(TempUnitItems(ctx_.FirmwareNumber, protocolType));
    pressUnit_.SetItemsKeepingText(PressUnitItems(ctx_.FirmwareNumber, protocolType));
}

void TConfigPageModel::LoadValues()
{
    // Selected by the rate's decimal text, the same text BaudItems gives its items.
    baudRate_.ItemIndex = baudRate_.IndexOfText(QString::number(ctx_.BitRate.GetValue()));
    LoadAddress();
    compQuan_.SelectTextOrFirst(ctx_.HasComputed() ? ctx_.Computed->GetName() : QString());
    tempUnit_.SelectTextOrFirst(ctx_.HasTemperature() ? ctx_.Temperature->GetUnitText() : QString());
    pressUnit_.SelectTextOrFirst(ctx_.HasPressure() ? ctx_.Pressure->GetUnitText() : QString());

    co2Value_.Items.clear();
    for (const TInterpretationEntry &entry : InterpretationTable)
        co2Value_.Items.append({QCoreApplication::translate("TQuantity", entry.Name), entry.Interpretation});
    // No CO2 quantity, or any interpretation but Average, selects Immediate.
    const bool averaged = ctx_.HasCO2() && ctx_.CO2->GetInterpretation() == ValueInterpretation::Average;
    co2Value_.ItemIndex =
        co2Value_.IndexOfObject(averaged ? ValueInterpretation::Average : ValueInterpretation::Immediate);

    // Each box is checked from its bit of the configuration word in Image1.
    const TConfigWord word(ImageWord(Reg::ConfigWord, ctx_.Image1));
    for (TDisplayBox &box : display_)
        box.View.Checked = word.Test(box.Bit);
}

void TConfigPageModel::LoadAddress()
{
    int number = 0;
    switch (ctx_.ConnectedProtocolType()) {
    case ProtocolType::AdamWithoutCrc:
    case ProtocolType::AdamWithCrc:
        // An ADAM module at its default address 0 is configured as 1.
        number = ctx_.ProtocolAddress == 0 ? 1 : ctx_.ProtocolAddress;
        break;
    case ProtocolType::Arion:
    case ProtocolType::Poseidon: number = ctx_.ProtocolAddress; break;
    // Other protocols read the address from Image2's device-address register.
    default: number = ImageWord(Reg::DeviceAddress, ctx_.Image2); break;
    }
    numAddr_.Value = number;
    // Both edits receive the same address, as a number and as its letter, so switching to or from
    // Poseidon shows a matching value.
    charAddr_.Text = AddressCharacter(number);
}

void TConfigPageModel::LayoutQuantitiesGroup(bool fill)
{
    const bool modbusSetup = ctx_.Configurable() && ctx_.Modbus();
    // Unit choices need a configurable ModBus device with firmware 230 or later; the computed
    // quantity combo depends instead on setup being allowed and the MSP connection.
    const bool unitChoice = modbusSetup && ctx_.FirmwareNumber >= FirstUnitChoiceFirmware;
    compQuan_.Visible = ctx_.SetupAllowed && ctx_.MspConnected && ctx_.Modbus() && ctx_.HasComputed();
    tempUnit_.Visible = unitChoice && ctx_.HasTemperature();
    co2Value_.Visible = modbusSetup && ctx_.FirmwareNumber >= FirstCO2ValueFirmware && ctx_.HasCO2();
    LayoutComputedPressure(fill);

    TAltitudeFramesShown frames;
    if (Extensions.LayoutAltitudeFrames)
        frames = Extensions.LayoutAltitudeFrames(fill, SelectedPressUnit(), PressUnitTag());
    pressAltFrame_.Visible = frames.Compensation;
    alt2PreFrame_.Visible = frames.Altitude;
    // Set after the frames and the computed pressure because the unit combo also serves them, even
    // on a device that measures no pressure.
    pressUnit_.Visible = unitChoice && (atmPress_.Visible || pressAltFrame_.Visible || ctx_.HasPressure());
}

void TConfigPageModel::LayoutComputedPressure(bool fill)
{
    // The assumed pressure edit appears only with the computed quantity combo, on a device without
    // its own pressure, and never on dew-point-only firmware.
    atmPress_.Visible = compQuan_.Visible && !ctx_.HasPressure() && ctx_.FirmwareNumber > LastDewPointOnlyFirmware;
    atmPressUnit_.Visible = atmPress_.Visible;
    const quint8 unit = SelectedPressUnit();
    // An unchanged unit outside fill keeps range, decimals and value; the visibility above must
    // come before this return.
    if (!fill && unit == pressUnit_.Tag)
        return;
    atmPress_.Range = {ConvertUnit(UnitType::HPa, unit, ComputedPressureMinHPa),
                       ConvertUnit(UnitType::HPa, unit, ComputedPressureMaxHPa)};
    atmPress_.Decimals = UnitDecimals(QuantityType::Pressure, unit);
    atmPressUnit_.Caption = UnitText(QuantityType::Pressure, unit);
    // On fill the stored hPa value is converted into the shown unit; on a unit change the current
    // value goes from the tag's unit to the new one, so the pressure itself stays the same.
    atmPress_.Value = fill ? ConvertUnit(UnitType::HPa, unit, ImageWord(Reg::ComputedPressureHPa, ctx_.Image1))
                           : ConvertUnit(quint8(pressUnit_.Tag), unit, atmPress_.Value);
}

void TConfigPageModel::LayoutDisplayGroup()
{
    const bool shown = ctx_.Configurable() && ctx_.Modbus() && ctx_.SensType.GetHasDisplay();
    // Firmware up to 220 always displays temperature and pressure, so those two boxes are hidden
    // there; the others do not depend on it.
    const bool choosable = ctx_.FirmwareNumber > LastFixedDisplayFirmware;
    const quint8 computed = SelectedComputedQuantity();
    display_[DispOn].View.Visible = shown;
    display_[DispTemp].View.Visible = shown && ctx_.HasTemperature() && choosable;
    display_[DispPress].View.Visible = shown && ctx_.HasPressure() && choosable;
    display_[DispCO2].View.Visible = shown && ctx_.HasCO2();
    display_[DispRelHum].View.Visible = shown && ctx_.HasHumidity();
    // computed is None while the combo is hidden, which hides this box too.
    display_[DispCompQuan].View.Visible = shown && computed != 0;
    if (computed != 0)
        display_[DispCompQuan].View.Caption = QuantityName(computed);
    // The quantity boxes follow the enable box's check; StoreDisplayBits skips the disabled ones.
    for (int i = DispOn + 1; i < DisplayBoxCount; ++i)
        display_[i].View.Enabled = display_[DispOn].View.Checked;
}

void TConfigPageModel::LayoutContainers()
{
    const auto any = [](std::initializer_list<const TControlView *> views) {
        return std::any_of(views.begin(), views.end(), [](const TControlView *v) { return v->Visible; });
    };
    commGroup_.Visible = any({&protocol_, &baudRate_, &numAddr_, &charAddr_});
    quantitiesGroup_.Visible = any({&compQuan_, &tempUnit_, &pressUnit_, &co2Value_, &atmPress_});
    displayGroup_.Visible =
        std::any_of(display_.begin(), display_.end(), [](const TDisplayBox &box) { return box.View.Visible; });
    // The tab shows when any group or frame does.
    tab_.Visible =
        any({&commGroup_, &quantitiesGroup_, &displayGroup_, &alarmsGroup_, &pressAltFrame_, &alt2PreFrame_});
}

bool TConfigPageModel::QuantityChoiceChanged() const
{
    // Compares the current selections with the tags of the previous pass.
    return SelectedComputedQuantity() != compQuan_.Tag || SelectedTempUnit() != tempUnit_.Tag ||
           SelectedPressUnit() != pressUnit_.Tag;
}

void TConfigPageModel::StoreTags()
{
    protocol_.Tag = SelectedProtocolType();
    compQuan_.Tag = SelectedComputedQuantity();
    tempUnit_.Tag = SelectedTempUnit();
    pressUnit_.Tag = SelectedPressUnit();
}

// ---------------------------------------------------------------------------
// User actions.

TPageResponse TConfigPageModel::cbCProtocolSelect(int index)
{
    protocol_.Select(index);
    // Only a warning: the selection stays and the page is laid out for it.
    if (ctx_.SensType.IsKeypadGeneration() && SelectedProtocolType() != ProtocolType::ModBus) {
        ShowMessageOK(Lines({"Selected protocol for this device is not supported by this program version.",
                             "After saving changes, Pelinor will not be able to communicate with this device!",
                             "Protocol can be also changed by using a device keyboard. Please see user's manual."}),
                      TMsgDlgType::mtWarning);
    }
    // The relayout carries SaveEnabled, because the protocol tag still holds the previous
    // protocol.
    return LayoutConfigPage(false);
}

TPageResponse TConfigPageModel::cbCBaudRateSelect(int index)
{
    baudRate_.Select(index);
    return UserChange(ctx_.SetupAllowed);
}

TPageResponse TConfigPageModel::eCAddrChange(const QString &text)
{
    // Anything but an address letter leaves the edit empty, which still
    // counts as a change: Save then asks for an address.
    const QString letter = text.left(CharAddressLength);
    // Only the first character counts, e.g. "ab" keeps "a" when IsAddressLetter accepts it, while
    // "1" empties the edit.
    charAddr_.Text = !letter.isEmpty() && IsAddressLetter(letter.at(0)) ? letter : QString();
    return UserChange(ctx_.SetupAllowed);
}

TPageResponse TConfigPageModel::cbCCompQuanSelect(int index)
{
    compQuan_.Select(index);
    TPageResponse response = UserChange(ctx_.SetupAllowed);
    // Merge combines the user-change response with the relayout's.
    response.Merge(LayoutConfigPage(false));
    return response;
}

TPageResponse TConfigPageModel::cbUnitSelect(const QString &comboName, int index)
{
    TComboBoxView *combo = UnitCombo(comboName);
    combo->Select(index);
    // Called before the relayout, with the combo already on the new unit.
    ShowOlderFirmwareInfo(*combo);
    TPageResponse response = UserChange(ctx_.SetupAllowed);
    response.Merge(LayoutConfigPage(false));
    return response;
}

TComboBoxView *TConfigPageModel::UnitCombo(const QString &comboName)
{
    if (comboName == QLatin1String("cbCTempUnit"))
        return &tempUnit_;
    if (comboName == QLatin1String("cbCPressUnit"))
        return &pressUnit_;
    // UnitCombo is reached only through the two names registered in RegisterControls; any other
    // name throws.
    throw ERangeError(QStringLiteral("unknown unit combo %1").arg(comboName));
}

void TConfigPageModel::ShowOlderFirmwareInfo(const TComboBoxView &combo) const
{
    if (!ctx_.OldAnalogFirmware())
        return;
    const int unit = combo.SelectedObject(UnitType::Unspecified);
    const bool misreported =
        &combo == &tempUnit_ ? unit == UnitType::Fahrenheit : IsMisreportedPressureUnit(unit) && ctx_.HasPressure();
    if (!misreported)
        return;
    ShowMessageOK(Lines({"This device contains an older firmware version. During using of 'Info mode' for showing",
                         "of analog output setting on its own LCD display, displayed values will not be correct.",
                         "All other functions (analog output, actual measured value shown on LCD) are correct.",
                         "Please contact your distributor or manufacturer to repair this issue."}),
                  TMsgDlgType::mtInformation);
}

TPageResponse TConfigPageModel::cbCCO2ValueSelect(int index)
{
    co2Value_.Select(index);
    return UserChange(ctx_.SetupAllowed);
}

TPageResponse TConfigPageModel::chDispOnClick(bool checked)
{
    display_[DispOn].View.Checked = checked;
    LayoutDisplayGroup();
    return UserChange(ctx_.SetupAllowed);
}

TPageResponse TConfigPageModel::chDispClick(const QString &boxName, bool checked)
{
    DisplayBox(boxName).View.Checked = checked;
    return UserChange(ctx_.SetupAllowed);
}

TConfigPageModel::TDisplayBox &TConfigPageModel::DisplayBox(const QString &boxName)
{
    for (std::size_t i = 0; i < display_.size(); ++i) {
        if (boxName == QLatin1String(DisplayBoxRows[i].Name))
            return display_[i];
    }
    // Like UnitCombo, an unknown box name throws ERangeError.
    throw ERangeError(QStringLiteral("unknown display box %1").arg(boxName));
}

// ---------------------------------------------------------------------------
// Selections.

quint8 TConfigPageModel::SelectedProtocolType() const
{
    return quint8(protocol_.SelectedObject(ProtocolType::Unknown));
}

quint8 TConfigPageModel::SelectedComputedQuantity() const
{
    // A hidden combo counts as None, so its tag and the alarm hook see no computed quantity.
    if (!compQuan_.Visible)
        return QuantityType::None;
    // DewPoint is passed to SelectedObject as the fallback.
    return quint8(compQuan_.SelectedObject(QuantityType::DewPoint));
}

quint8 TConfigPageModel::SelectedTempUnit() const { return quint8(tempUnit_.SelectedObject(UnitType::Unspecified)); }

quint8 TConfigPageModel::SelectedPressUnit() const { return quint8(pressUnit_.SelectedObject(UnitType::Unspecified)); }

quint8 TConfigPageModel::ChosenProtocolType() const
{
    // With the protocol combo hidden the connected protocol stays in force; otherwise the tag from
    // the last layout counts.
    return protocol_.Visible ? quint8(protocol_.Tag) : ctx_.ConnectedProtocolType();
}

quint32 TConfigPageModel::SelectedBaudRate() const
{
    // The connected bit rate is the fallback.
    return quint32(baudRate_.SelectedObject(int(ctx_.BitRate.GetValue())));
}

quint8 TConfigPageModel::SelectedCO2Interpretation() const
{
    return quint8(co2Value_.SelectedObject(ValueInterpretation::Immediate));
}

void TConfigPageModel::StoreDisplayBits(TConfigWord &word) const
{
    // The enable box counts while shown; the quantity boxes only while it
    // lets them be changed.
    for (int i = 0; i < DisplayBoxCount; ++i) {
        const TCheckBoxView &box = display_[i].View;
        // A hidden box, or a quantity box disabled by the enable box, leaves its bit as it was;
        // pressure and CO2 share a bit, so when both are visible and enabled the CO2 box, written
        // later, decides it.
        if (box.Visible && (i == DispOn || box.Enabled))
            word.Set(display_[i].Bit, box.Checked);
    }
}
