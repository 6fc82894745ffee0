/*
 * Drives the alarm page's grid of five quantity columns by four fields (high, low, hysteresis,
 * delay), each field bound to a numbered item of the Ethernet module's configuration record.
 * Layout shows only the items the record has for present slots: with fill it reads their values,
 * and without fill it converts the values already shown to the new units. Edit ranges and decimals
 * follow the current units. Store writes the visible edits back, skipping any field that still
 * holds an unparsed start value.
 */
#include "serialconfig/uAlarmLimits.h"

#include "ethernet/uXPortSens.h"

namespace {

struct TColumnRow {
    const char *NamePart;
    // Record items of the upper limit, lower limit, hysteresis and delay.
    std::array<int, TAlarmLimits::FieldCount> Items;
};
constexpr std::array<TColumnRow, TAlarmLimits::ColumnCount> ColumnRows = {{
    {"Temp", {183, 184, 182, 181}},
    {"Press", {156, 157, 155, 154}},
    {"CO2", {86, 87, 85, 84}},
    {"RelHum", {120, 121, 119, 118}},
    {"CompQuan", {93, 94, 92, 91}},
}};
// Widget names are built from these parts: EditName(0, 0) gives pbneAlarmTempHigh and
// CaptionName(2) gives lAlarmCO2.
constexpr std::array<const char *, TAlarmLimits::FieldCount> FieldNameParts = {"High", "Low", "Hyst", "Delay"};

constexpr TLimitRange TemperatureAlarmLimits{{-200, 600}, UnitType::Celsius};
constexpr TLimitRange PressureAlarmLimits{{600, 1100}, UnitType::HPa};
constexpr TNumRange DelayRange{0, 4500};
constexpr int LimitDecimals = 1;

// How much one degree or one hPa is in the unit: a hysteresis is a
// difference and follows the unit's scale, not its offset.
double UnitStep(quint8 baseUnit, quint8 unit)
{
    // From Celsius to Fahrenheit this is (1.8 + 32) - 32 = 1.8, so the 600-degree hysteresis bound
    // becomes 1080 °F.
    return ConvertUnit(baseUnit, unit, 1.0) - ConvertUnit(baseUnit, unit, 0.0);
}

} // namespace

TAlarmLimits::TAlarmLimits(const TSerialPageContext &context) : ctx_(context)
{
    // SetRanges never touches the delay edits, so their fixed range is set once here.
    for (TColumn &column : columns_)
        column.Edits[Delay].Range = DelayRange;
}

QString TAlarmLimits::CaptionName(int column)
{
    return QStringLiteral("lAlarm") + QLatin1String(ColumnRows[std::size_t(column)].NamePart);
}

QString TAlarmLimits::EditName(int column, int field)
{
    return QStringLiteral("pbneAlarm") + QLatin1String(ColumnRows[std::size_t(column)].NamePart) +
           QLatin1String(FieldNameParts[std::size_t(field)]);
}

int TAlarmLimits::ItemNumber(int column, int field)
{
    return ColumnRows[std::size_t(column)].Items[std::size_t(field)];
}

const TQuantity *TAlarmLimits::Slot(int column) const
{
    switch (column) {
    case Temperature: return ctx_.Temperature;
    case Pressure: return ctx_.Pressure;
    case CO2: return ctx_.CO2;
    case Humidity: return ctx_.Humidity;
    default: return ctx_.Computed;
    }
}

bool TAlarmLimits::Layout(bool fill, const TUnits &now, const TUnits &before)
{
    bool anyShown = false;
    for (int c = 0; c < ColumnCount; ++c) {
        TColumn &column = columns_[std::size_t(c)];
        // A field shows only when its slot is present and GetItem returns above 0 for its item.
        const bool present = ctx_.XPort != nullptr && TSerialPageContext::Present(Slot(c));
        bool shown = false;
        SetRanges(c, now);
        // Without fill, the edits keep their values, which are converted from the previous units
        // to the current ones.
        if (!fill)
            Convert(c, now, before);
        for (int f = 0; f < FieldCount; ++f) {
            TNumEditView &edit = column.Edits[std::size_t(f)];
            QString text;
            edit.Visible = present && ctx_.XPort->GetItem(ItemNumber(c, f), text) > 0;
            if (edit.Visible && fill) {
                bool read = false;
                // Unparseable text yields 0. Keeping that value lets Store tell a field the user
                // never changed from one they set.
                edit.Value = text.trimmed().toDouble(&read);
                unread_[std::size_t(c)][std::size_t(f)] = read ? std::nullopt : std::optional(edit.Value);
            }
            shown = shown || edit.Visible;
        }
        column.Caption.Visible = shown;
        if (shown)
            column.Caption.Caption =
                c == Computed && now.Computed != 0 ? QuantityName(now.Computed) : Slot(c)->GetName();
        anyShown = anyShown || shown;
    }
    return anyShown;
}

void TAlarmLimits::SetRanges(int column, const TUnits &units)
{
    TColumn &col = columns_[std::size_t(column)];
    TNumRange limits;
    TNumRange hysteresis;
    int decimals = LimitDecimals;
    switch (column) {
    case Temperature:
        limits = InUnit(TemperatureAlarmLimits, units.Temperature);
        hysteresis = {0, TemperatureAlarmLimits.Range.Max * UnitStep(UnitType::Celsius, units.Temperature)};
        break;
    case Pressure:
        limits = InUnit(PressureAlarmLimits, units.Pressure);
        hysteresis = {0, PressureAlarmLimits.Range.Max * UnitStep(UnitType::HPa, units.Pressure)};
        decimals = UnitDecimals(QuantityType::Pressure, units.Pressure);
        break;
    case CO2:
        limits = hysteresis = CO2Limits.Range;
        decimals = 0;
        break;
    case Humidity: limits = hysteresis = HumidityLimits.Range; break;
    default: {
        // A computed type without its own range falls back to the dew point limits, and
        // Celsius-based ranges follow the temperature unit.
        const TLimitRange range = ComputedLimits(units.Computed).value_or(DewPointLimits);
        limits = InUnit(range, range.BaseUnit == UnitType::Celsius ? units.Temperature : range.BaseUnit);
        hysteresis = {0, limits.Max};
        break;
    }
    }
    col.Edits[High].Range = col.Edits[Low].Range = limits;
    col.Edits[Hysteresis].Range = hysteresis;
    col.Edits[High].Decimals = col.Edits[Low].Decimals = col.Edits[Hysteresis].Decimals = decimals;
}

void TAlarmLimits::Convert(int column, const TUnits &now, const TUnits &before)
{
    quint8 baseUnit = UnitType::None;
    quint8 from = UnitType::None;
    quint8 to = UnitType::None;
    // The computed column converts only while it is and stays dew point. CO2, humidity and other
    // computed types leave from and to at None and return below.
    if (column == Temperature ||
        (column == Computed && now.Computed == QuantityType::DewPoint && before.Computed == QuantityType::DewPoint)) {
        baseUnit = UnitType::Celsius;
        from = before.Temperature;
        to = now.Temperature;
    } else if (column == Pressure) {
        baseUnit = UnitType::HPa;
        from = before.Pressure;
        to = now.Pressure;
    }
    if (from == to)
        return;
    TColumn &col = columns_[std::size_t(column)];
    auto &unread = unread_[std::size_t(column)];
    for (const int f : {High, Low}) {
        col.Edits[std::size_t(f)].Value = ConvertUnit(from, to, col.Edits[std::size_t(f)].Value);
        // A start value the user did not touch is still no value of the
        // record's.
        if (unread[std::size_t(f)])
            unread[std::size_t(f)] = col.Edits[std::size_t(f)].Value;
    }
    // A difference scales without the offset: 10 °C of hysteresis becomes 10 * 1.8 / 1 = 18 °F.
    col.Edits[Hysteresis].Value *= UnitStep(baseUnit, to) / UnitStep(baseUnit, from);
    if (unread[Hysteresis])
        unread[Hysteresis] = col.Edits[Hysteresis].Value;
}

bool TAlarmLimits::Store(TXPortSens &record) const
{
    bool stored = true;
    for (int c = 0; c < ColumnCount; ++c) {
        for (int f = 0; f < FieldCount; ++f) {
            const TNumEditView &edit = columns_[std::size_t(c)].Edits[std::size_t(f)];
            const std::optional<double> &unread = unread_[std::size_t(c)][std::size_t(f)];
            // Leaves the record's original text in place for a field that still holds its unparsed
            // start value.
            if (unread && edit.Value == *unread)
                continue;
            if (edit.Visible)
                stored =
                    record.SetItem(ItemNumber(c, f), QString::number(edit.ShownValue(), 'f', edit.Decimals)) && stored;
        }
    }
    return stored;
}
