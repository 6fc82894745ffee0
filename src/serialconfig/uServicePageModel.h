#pragma once

#include "serialconfig/uPageViews.h"
#include "serialconfig/uSerialPageContext.h"

#include <functional>

// The kind of digital humidity probe a transmitter carries: none (bit 5 of
// 0x2007 clear), Varlo (bit 14 of the live status set) or HYT.
enum class TDigitalProbe { None, Varlo, HYT };

// A transmitter with a digital probe, whose kind the live status tells.
bool DigitalProbeFitted(const TSerialPageContext &context);
TDigitalProbe DigitalProbeOf(quint16 status);

// Which calibration groups and frames the Service page offers; a digital
// probe brings its own temperature and humidity groups in place of the
// standard ones.
struct TCalibGroupsShown {
    bool Temperature = false;
    bool Humidity = false;
    bool VarloTemperature = false;
    bool VarloHumidity = false;
    bool HYTTemperature = false;
    bool HYTHumidity = false;
    bool Pressure = false;
    bool CO2 = false;
    bool CO2Range = false;
    bool Probes = false; // the 1-Wire probe frame of an Ethernet sensor
};
// The one rule, for the window and the command line alike (calibrateOnly:
// connected for calibration only, which leaves out the CO2 range).
TCalibGroupsShown CalibGroupsOf(const TSerialPageContext &context, TDigitalProbe probe, bool calibrateOnly);

// Which calibration groups the Service page offers: they rest on the device
// flags, the quantity slots and, for a transmitter with a digital probe, on
// the probe's kind in the live status.
//
// Controls (objectNames): tabService; the groups gbTempCalib,
// gbVarloTempCalib, gbHYTTempCalib, gbRHCalib, gbVarloRHCalib, gbHYTRHCalib,
// gbAPCalib, gbCO2Calib, gbCO2Range and the 1-Wire probe frame fCalibProbes.
class TServicePageModel final : public TPageModel {
public:
    using TProbe = TDigitalProbe;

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
