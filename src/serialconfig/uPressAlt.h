#pragma once

#include "serialconfig/uPageViews.h"
#include "transport/uSensorMemory.h"

// The standard barometric formula, in extended precision: the pressure at
// an altitude (m) in hPa and back, and the offset from sea-level pressure.
long double PressureAtAltitude(long double altitudeM);
long double AltitudeAtPressure(long double pressureHPa);
long double PressureOffsetOfAltitude(long double altitudeM);
long double AltitudeOfPressureOffset(long double offsetHPa);

// The pressure compensation for altitude of a pressure transmitter (frame
// fPressAlt of the Configuration page): 0x2037 holds the offset in tenths of
// hPa; the user enters it as an offset in the selected pressure unit or as
// metres above sea level.
//
// Controls (objectNames): cbValueIn, pbneValue, lValueU.
class TPressAltFrame final : public TPageModel {
public:
    enum TInputMode { NoMode = 0, Meters = 1, PressureOffset = 2 };

    explicit TPressAltFrame(const bool &setupAllowed);

    bool IsShown() const { return valueIn_.Visible; }
    void SetShown(bool shown);
    TInputMode InputMode() const;

    // The pressure unit of the Configuration page; the offset is converted.
    void SetUnitType(quint8 unit);
    // Loads the offset from 0x2037 (tenths of hPa, signed).
    void Fill(quint16 registerWord);

    // User actions.
    TPageResponse cbValueInSelect(int index);
    TPageResponse pbneValueChange(double value);

    // The offset in the current unit.
    double Value() const { return value_; }
    // 0x2037, only when shown and after the user changed the value.
    void Store(TSegmentImage &image2) const;

private:
    void Layout();
    void ShowValue();

    TComboBoxView valueIn_;
    TNumEditView edit_;
    TLabelView unitLabel_;
    const bool &setupAllowed_;
    quint8 unit_;
    double value_ = 0.0;
    bool edited_ = false;
};
