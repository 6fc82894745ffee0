#pragma once

#include "serialconfig/uPageViews.h"
#include "serialconfig/uSerialPageContext.h"

#include <array>
#include <optional>

class TXPortSens;

// The alarm limits of a transmitter reached through an Ethernet module: one
// column per quantity the transmitter has, each with an upper and a lower
// limit, a hysteresis and a time delay kept as items of the module's
// configuration record. An item the module's firmware release does not carry
// stays hidden.
//
// Controls (objectNames): a caption label lAlarm<Q> per column and the edits
// pbneAlarm<Q>High, pbneAlarm<Q>Low, pbneAlarm<Q>Hyst, pbneAlarm<Q>Delay,
// <Q> being Temp, Press, CO2, RelHum or CompQuan.
class TAlarmLimits {
public:
    enum TColumnIndex { Temperature, Pressure, CO2, Humidity, Computed, ColumnCount };
    enum TFieldIndex { High, Low, Hysteresis, Delay, FieldCount };

    struct TColumn {
        TLabelView Caption;
        std::array<TNumEditView, FieldCount> Edits;
    };
    // The units the page shows; the computed quantity's type.
    struct TUnits {
        quint8 Temperature = UnitType::Celsius;
        quint8 Pressure = UnitType::HPa;
        quint8 Computed = 0;
    };

    explicit TAlarmLimits(const TSerialPageContext &context);

    static QString CaptionName(int column);
    static QString EditName(int column, int field);
    static int ItemNumber(int column, int field);
    TColumn &Column(int column) { return columns_[std::size_t(column)]; }
    const TColumn &Column(int column) const { return columns_[std::size_t(column)]; }

    // Lays the columns out for the units now in effect; with fill loads the
    // values from the record, without converts them from the units before.
    // True when any column is shown.
    bool Layout(bool fill, const TUnits &now, const TUnits &before);
    // Stores every value shown into the record; false when the record
    // refuses one (the others are stored). A record text the page could not
    // read as a number (empty, on some releases) stays as it is until the
    // user enters a value.
    bool Store(TXPortSens &record) const;

private:
    void SetRanges(int column, const TUnits &units);
    void Convert(int column, const TUnits &now, const TUnits &before);
    const TQuantity *Slot(int column) const;

    const TSerialPageContext &ctx_;
    std::array<TColumn, ColumnCount> columns_;
    // The value an edit started at when the record's text was no number;
    // empty for the edits that read their text.
    std::array<std::array<std::optional<double>, FieldCount>, ColumnCount> unread_;
};
