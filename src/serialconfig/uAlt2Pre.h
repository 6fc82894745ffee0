#pragma once

#include "serialconfig/uPageViews.h"
#include "transport/uSensorMemory.h"

// The altitude of a CO2 transmitter's installation (frame fAlt2Pre of the
// Configuration page), edited in whole metres; 0x2037 receives the pressure
// offset of that altitude in hundredths of hPa. Sensors that calibrate
// themselves show "Automatically" and keep the register.
//
// Controls (objectNames): lAltitude, lForWhat, pbneAltitude, lAltitudeU,
// lAutomatically.
class TAlt2PreFrame final : public TPageModel {
public:
    explicit TAlt2PreFrame(const bool &setupAllowed);

    bool IsShown() const { return shown_; }
    void SetShown(bool shown);
    bool Automatic() const { return automatic_; }
    void SetAutomatic(bool automatic);

    int GetAltitude() const;
    double GetPressureOffset() const;
    // Shows the altitude of an offset in hPa, as read (not an edit).
    void SetPressureOffset(double offsetHPa);

    // User actions.
    TPageResponse pbneAltitudeChange(double value);

    // 0x2037, only when shown, not automatic, and after the user changed the
    // altitude: whole metres are coarser than the register, so rewriting an
    // unchanged altitude would alter it.
    void Store(TSegmentImage &image2) const;

private:
    TLabelView altitude_;
    TLabelView forWhat_;
    TNumEditView edit_;
    TLabelView unit_;
    TLabelView automaticLabel_;
    const bool &setupAllowed_;
    bool shown_ = false;
    bool automatic_ = false;
    bool edited_ = false;
};
