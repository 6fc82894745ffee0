#pragma once

#include "serialconfig/uPageViews.h"
#include "serialconfig/uSerialPageContext.h"

#include <functional>

// Which calibration groups the Service page offers: they rest on the device
// flags, the quantity slots and, for a transmitter with a digital probe, on
// the probe's kind in the live status.
//
// Controls (objectNames): tabService; the groups gbTempCalib,
// gbVarloTempCalib, gbHYTTempCalib, gbRHCalib, gbVarloRHCalib, gbHYTRHCalib,
// gbAPCalib, gbCO2Calib, gbCO2Range and the 1-Wire probe frame fCalibProbes.
class TServicePageModel final : public TPageModel {
public:
    enum class TProbe { None, Varlo, HYT };

    explicit TServicePageModel(const TSerialPageContext &context);

    // Reads live register 0x0007; raises on failure.
    std::function<quint16()> ReadStatusRegister;

    // show: lay out the tab as well (serviceMenuShown: the Service menu is
    // offered); calibrateOnly: connected for calibration only. Raises the
    // status read's failure.
    void LayoutServicePage(bool show, bool calibrateOnly, bool serviceMenuShown);

    TProbe Probe() const { return probe_; }
    // The units the calibration groups work in.
    quint8 TemperatureUnit() const;
    quint8 PressureUnit() const;

private:
    bool Transmitter() const;
    bool Net() const;
    TProbe ReadProbe() const;

    const TSerialPageContext &ctx_;
    TContainerView tab_;
    TContainerView tempCalib_;
    TContainerView varloTempCalib_;
    TContainerView hytTempCalib_;
    TContainerView rhCalib_;
    TContainerView varloRhCalib_;
    TContainerView hytRhCalib_;
    TContainerView apCalib_;
    TContainerView co2Calib_;
    TContainerView co2Range_;
    TContainerView calibProbes_;
    TProbe probe_ = TProbe::None;
};
