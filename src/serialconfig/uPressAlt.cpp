/*
 * Models the altitude compensation frame. The offset from sea-level pressure is kept in value_ in
 * the page's pressure unit, while the edit shows either that offset or the altitude in metres it
 * corresponds to. Layout sets the unit caption, decimals and range for the selected input mode,
 * and ShowValue derives the shown value from value_. Changes the user makes come back through
 * pbneValueChange. Fill loads value_ and clears edited_; Store writes it back only after a user
 * change while the frame is shown.
 */
#include "serialconfig/uPressAlt.h"

#include "model/uQuantity.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uSerialPageContext.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr long double SeaLevelPressureHPa = 1013.25L;
constexpr long double TemperatureGradientKPerM = 0.0065L;
constexpr long double SeaLevelTemperatureK = 288.15L;
constexpr long double Exponent = 5.257691182192666244L;
constexpr long double InverseExponent = 0.19019755351681957187L;
// Equals SeaLevelTemperatureK divided by TemperatureGradientKPerM, and InverseExponent is the
// reciprocal of Exponent, so AltitudeAtPressure inverts PressureAtAltitude.
constexpr long double HeightFactorM = 44330.76923076923077L;

// The offset an edit accepts, in hPa either way.
constexpr double OffsetLimitHPa = 800.0;
constexpr int MetersDecimals = 1;
constexpr double TenthsPerHPa = 10.0;

// The unit's texts, translated under the context "TPressAltFrame".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TPressAltFrame)
};

// Truncates toward zero: a negative lower bound moves up and a positive upper bound moves down, so
// the metre range stays within the ±800 hPa limit.
double TruncatedToTenths(long double value) { return double(std::trunc(value * 10.0L) / 10.0L); }

} // namespace

long double PressureAtAltitude(long double h)
{
    return SeaLevelPressureHPa * std::pow(1.0L - TemperatureGradientKPerM * h / SeaLevelTemperatureK, Exponent);
}

long double AltitudeAtPressure(long double p)
{
    return (1.0L - std::pow(p / SeaLevelPressureHPa, InverseExponent)) * HeightFactorM;
}

long double PressureOffsetOfAltitude(long double h) { return SeaLevelPressureHPa - PressureAtAltitude(h); }

long double AltitudeOfPressureOffset(long double d) { return AltitudeAtPressure(SeaLevelPressureHPa - d); }

TPressAltFrame::TPressAltFrame(const bool &setupAllowed)
    : TPageModel(setupAllowed), setupAllowed_(setupAllowed), unit_(UnitType::HPa)
{
    valueIn_.Items = {{TTexts::tr("meters above sea level"), Meters},
                      {TTexts::tr("atmospheric pressure offset"), PressureOffset}};
    // Index 1 is the pressure offset; Tag matches it, so selecting it again is not a change.
    valueIn_.ItemIndex = 1;
    valueIn_.Tag = 1;
    TControlHandlers selected;
    selected.Selected = [this](int index) { return cbValueInSelect(index); };
    TControlHandlers rule = NumEditRule(edit_);
    // The Save rule's Changed is replaced, but pbneValueChange calls ChangeEdit itself, so Entered
    // and Left still work on the same Tag.
    rule.Changed = [this](double value) { return pbneValueChange(value); };
    controls_.Add(QStringLiteral("cbValueIn"), &valueIn_, selected);
    controls_.Add(QStringLiteral("pbneValue"), &edit_, rule);
    controls_.Add(QStringLiteral("lValueU"), &unitLabel_);
    Layout();
    ShowValue();
}

void TPressAltFrame::SetShown(bool shown)
{
    for (TControlView *view : {static_cast<TControlView *>(&valueIn_), static_cast<TControlView *>(&edit_),
                               static_cast<TControlView *>(&unitLabel_)})
        view->Visible = shown;
}

TPressAltFrame::TInputMode TPressAltFrame::InputMode() const { return TInputMode(valueIn_.SelectedObject(NoMode)); }

void TPressAltFrame::Layout()
{
    if (InputMode() == Meters) {
        unitLabel_.Caption = TTexts::tr("m");
        edit_.Decimals = MetersDecimals;
        edit_.Range = {TruncatedToTenths(AltitudeOfPressureOffset(-OffsetLimitHPa)),
                       TruncatedToTenths(AltitudeOfPressureOffset(OffsetLimitHPa))};
        return;
    }
    unitLabel_.Caption = UnitText(QuantityType::Pressure, unit_);
    edit_.Decimals = UnitDecimals(QuantityType::Pressure, unit_);
    // The ±800 hPa limit converted into the current unit; the metre range does not depend on the
    // unit, which is why SetUnitType re-lays out only in pressure mode.
    edit_.Range = {ConvertUnit(UnitType::HPa, unit_, -OffsetLimitHPa),
                   ConvertUnit(UnitType::HPa, unit_, OffsetLimitHPa)};
}

void TPressAltFrame::ShowValue()
{
    edit_.Value =
        InputMode() == Meters ? double(AltitudeOfPressureOffset(ConvertUnit(unit_, UnitType::HPa, value_))) : value_;
}

void TPressAltFrame::SetUnitType(quint8 unit)
{
    if (unit == unit_)
        return;
    // The offset is converted so it stays the same pressure; in metre mode ShowValue then gives
    // the same altitude again.
    value_ = ConvertUnit(unit_, unit, value_);
    unit_ = unit;
    if (InputMode() != Meters)
        Layout();
    ShowValue();
}

void TPressAltFrame::Fill(quint16 registerWord)
{
    // The word holds signed tenths of hPa, so 123 becomes 12.3 hPa before conversion; clearing
    // edited_ keeps Store from writing back a value just read.
    value_ = ConvertUnit(UnitType::HPa, unit_, SignedFromRegister(registerWord) / TenthsPerHPa);
    edited_ = false;
    ShowValue();
}

TPageResponse TPressAltFrame::cbValueInSelect(int index)
{
    // An invalid index, or the index already in effect, changes nothing and does not enable
    // saving.
    if (!valueIn_.Select(index) || index == valueIn_.Tag)
        return {};
    valueIn_.Tag = index;
    Layout();
    ShowValue();
    return UserChange(setupAllowed_);
}

TPageResponse TPressAltFrame::pbneValueChange(double value)
{
    const bool first = ChangeEdit(edit_, value);
    edited_ = true;
    // The typed text stays as typed; the offset follows it exactly.
    value_ = InputMode() == Meters ? ConvertUnit(UnitType::HPa, unit_, double(PressureOffsetOfAltitude(value))) : value;
    return first ? UserChange(setupAllowed_) : TPageResponse{};
}

void TPressAltFrame::Store(TSegmentImage &image2) const
{
    if (!IsShown() || !edited_)
        return;
    // Example: an offset of 12.3 hPa is stored as 123 tenths.
    SetImageWord(Reg::AltitudeOffset, image2, SignedRegister(ConvertUnit(unit_, UnitType::HPa, value_) * TenthsPerHPa));
}
