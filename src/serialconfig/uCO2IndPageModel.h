#pragma once

#include "serialconfig/uPageViews.h"
#include "serialconfig/uSerialPageContext.h"
#include "transport/uSensorMemory.h"

// The CO2 Indication page: the traffic-light LEDs of a CO2 transmitter.
// 0x2023 holds the yellow threshold (0: light signals off) and 0x2024 the
// red one; pressure devices keep a calibration float in the same registers,
// so nothing is stored unless the page's controls are shown.
//
// Controls (objectNames): tabCO2Ind, gbLightSignals, chEnCO2Ind,
// pbneCO2Yellow, pbneCO2Red.
class TCO2IndPageModel final : public TPageModel {
public:
    explicit TCO2IndPageModel(const TSerialPageContext &context);

    void LayoutCO2Page(bool fill);

    // User actions.
    TPageResponse chEnCO2IndClick(bool checked);

    bool LightSignalsShown() const { return enabled_.Visible; }
    // 0x2023 and 0x2024, only while the controls are shown.
    void StoreThresholds(TSegmentImage &image2) const;

private:
    const TSerialPageContext &ctx_;
    TContainerView tab_;
    TContainerView group_;
    TCheckBoxView enabled_;
    TNumEditView yellow_;
    TNumEditView red_;
};
