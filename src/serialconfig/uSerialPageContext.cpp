/*
 * Shared helpers for the serial configuration pages. Quantity names, unit texts and decimals are
 * read from a temporary TQuantity, and address character rules forward to CommSettings.
 * Computed-quantity limits can be converted into a display unit, and two predicates describe the
 * connected device.
 */
#include "serialconfig/uSerialPageContext.h"

#include "shell/uCommSettings.h"

namespace {

// Firmware up to this number keeps the output limits in the selected unit.
constexpr int LastOldAnalogFirmware = 237;

} // namespace

namespace {

TQuantity QuantityWithUnit(quint8 quantityType, quint8 unit)
{
    TQuantity quantity;
    quantity.SetQuantityType(quantityType);
    quantity.SetUnitType(unit);
    return quantity;
}

} // namespace

QString QuantityName(quint8 quantityType)
{
    TQuantity quantity;
    quantity.SetQuantityType(quantityType);
    return quantity.GetName();
}

QString UnitText(quint8 quantityType, quint8 unit) { return QuantityWithUnit(quantityType, unit).GetUnitText(); }

int UnitDecimals(quint8 quantityType, quint8 unit) { return QuantityWithUnit(quantityType, unit).GetDecimals(); }

// True only for transmitters that are not of the keypad generation, have current or voltage
// output, and run firmware 237 or below; firmware 238 gives false.
bool TSerialPageContext::OldAnalogFirmware() const
{
    return FirmwareNumber <= LastOldAnalogFirmware && SensType.GetFamily() == DeviceFamily::Transmitter &&
           !SensType.IsKeypadGeneration() && IsAnalogOutputInterface();
}

bool TSerialPageContext::IsAnalogOutputInterface() const
{
    const quint8 interface = SensType.GetInterface();
    return interface == DeviceInterface::CurrentOutput || interface == DeviceInterface::VoltageOutput;
}

QChar AddressCharacter(int code) { return CommSettings::AddressCharRule(code); }

bool IsAddressLetter(QChar c) { return CommSettings::IsAddressLetter(c.unicode()); }

// Any other type, including one with no computed quantity, yields nullopt.
std::optional<TLimitRange> ComputedLimits(quint8 computed)
{
    switch (computed) {
    case QuantityType::DewPoint: return DewPointLimits;
    case QuantityType::AbsoluteHumidity: return AbsoluteHumidityLimits;
    case QuantityType::SpecificHumidity: return SpecificHumidityLimits;
    case QuantityType::MixingRatio: return MixingRatioLimits;
    case QuantityType::SpecificEnthalpy: return SpecificEnthalpyLimits;
    default: return std::nullopt;
    }
}

// Both ends are converted from the range's base unit into unit.
TNumRange InUnit(const TLimitRange &limits, quint8 unit)
{
    return {ConvertUnit(limits.BaseUnit, unit, limits.Range.Min), ConvertUnit(limits.BaseUnit, unit, limits.Range.Max)};
}
