/*
 * Decides which calibration groups the Service page shows. CalibGroupsOf is a pure rule over the
 * context, the digital probe kind and the calibrate-only flag. LayoutServicePage first reads the
 * probe kind from the live status, which happens only when block 2 says a digital probe is fitted.
 * It then makes each group visible when the tab is visible and the rule allows that group.
 * TemperatureUnit and PressureUnit give the units the groups work in, falling back to °C and hPa.
 */
#include "serialconfig/uServicePageModel.h"

#include "model/uDeviceTypeTable.h"
#include "serialconfig/uRegisterMap.h"
#include "shell/uErrors.h"

namespace {

// CO2 calibration arrived with these firmware numbers (exclusive).
constexpr int LastKeypadFirmwareWithoutCO2Calib = 422;
// Comparisons are strictly greater: keypad firmware 422 has no CO2 calibration and 423 does; for
// other devices the boundary is 265 versus 266.
constexpr int LastFirmwareWithoutCO2Calib = 265;

} // namespace

TServicePageModel::TServicePageModel(const TSerialPageContext &context)
    : TPageModel(context.SetupAllowed), ctx_(context)
{
    // Each registered name has to match the objectName of the corresponding widget.
    controls_.Add(QStringLiteral("tabService"), &tab_);
    controls_.Add(QStringLiteral("gbTempCalib"), &tempCalib_);
    controls_.Add(QStringLiteral("gbVarloTempCalib"), &varloTempCalib_);
    controls_.Add(QStringLiteral("gbHYTTempCalib"), &hytTempCalib_);
    controls_.Add(QStringLiteral("gbRHCalib"), &rhCalib_);
    controls_.Add(QStringLiteral("gbVarloRHCalib"), &varloRhCalib_);
    controls_.Add(QStringLiteral("gbHYTRHCalib"), &hytRhCalib_);
    controls_.Add(QStringLiteral("gbAPCalib"), &apCalib_);
    controls_.Add(QStringLiteral("gbCO2Calib"), &co2Calib_);
    controls_.Add(QStringLiteral("gbCO2Range"), &co2Range_);
    controls_.Add(QStringLiteral("fCalibProbes"), &calibProbes_);
}

namespace {

// A transmitter counts here only when it was identified over a serial protocol and is connected
// over Modbus.
bool Transmitter(const TSerialPageContext &ctx)
{
    return ctx.SensType.GetFamily() == DeviceFamily::Transmitter && ctx.MspConnected && ctx.Modbus();
}

bool Net(const TSerialPageContext &ctx)
{
    return ctx.SensType.GetFamily() == DeviceFamily::EthernetSensor && ctx.NetConnected;
}

} // namespace

bool DigitalProbeFitted(const TSerialPageContext &ctx)
{
    // The probe flag comes from the block 2 image as read at connection, not from the live device.
    return Transmitter(ctx) &&
           TRelayInputWord(ImageWord(Reg::RelayInputWord, ctx.Image2)).Test(TRelayInputBit::DigitalProbe);
}

TDigitalProbe DigitalProbeOf(quint16 status)
{
    // Bit set means Varlo and bit clear means HYT. None is never returned here, because the caller
    // asks only after DigitalProbeFitted.
    return TStatusWord(status).Test(TStatusBit::VarloProbe) ? TDigitalProbe::Varlo : TDigitalProbe::HYT;
}

TCalibGroupsShown CalibGroupsOf(const TSerialPageContext &ctx, TDigitalProbe probe, bool calibrateOnly)
{
    TCalibGroupsShown shown;
    const bool t = Transmitter(ctx);
    const bool ext = t && !ctx.SensType.GetNoExtCalib();
    const bool varlo = probe == TDigitalProbe::Varlo;
    const bool hyt = probe == TDigitalProbe::HYT;
    const bool temp = ctx.HasTemperature();
    const bool rh = ctx.HasHumidity();
    // The standard groups appear only without a digital probe. The HYT groups need only a Modbus
    // transmitter, whereas the Varlo, pressure and CO2 groups also need the type to allow external
    // calibration.
    shown.Temperature = t && temp && probe == TDigitalProbe::None;
    shown.VarloTemperature = ext && varlo && temp;
    shown.HYTTemperature = t && hyt && temp;
    shown.Humidity = t && rh && probe == TDigitalProbe::None;
    shown.VarloHumidity = ext && varlo && rh;
    shown.HYTHumidity = t && hyt && rh;
    shown.Pressure = ext && ctx.HasPressure();
    const int lastWithout =
        ctx.SensType.IsKeypadGeneration() ? LastKeypadFirmwareWithoutCO2Calib : LastFirmwareWithoutCO2Calib;
    shown.CO2 = ext && ctx.HasCO2() && ctx.FirmwareNumber > lastWithout;
    // The CO2 range group is also dropped for calibrate-only connections and when the program was
    // not started with the CO2 option.
    shown.CO2Range = ext && ctx.HasCO2() && !calibrateOnly && ctx.CO2Option;
    // Only an Ethernet sensor whose module record is present and reports new firmware gets the
    // 1-Wire probe frame.
    shown.Probes = Net(ctx) && ctx.Record != nullptr && ctx.Record->IsNewFirmware();
    return shown;
}

TServicePageModel::TProbe TServicePageModel::ReadProbe() const
{
    // Without a digital probe, no status is read, so an unset reader does not matter here.
    if (!DigitalProbeFitted(ctx_))
        return TProbe::None;
    if (!ReadStatusRegister)
        throw EInvalidOperation(QStringLiteral("no access to the live status"));
    return DigitalProbeOf(ReadStatusRegister());
}

void TServicePageModel::LayoutServicePage(bool show, bool calibrateOnly, bool serviceMenuShown)
{
    // The probe is re-read on every layout, even when show is false. If the read throws, probe_
    // and all visibilities keep their previous values.
    probe_ = ReadProbe();
    // With show false, tab_.Visible keeps its last value, and the groups follow that earlier
    // decision.
    if (show)
        tab_.Visible = ctx_.SetupAllowed && serviceMenuShown && (Transmitter(ctx_) || Net(ctx_));
    const bool tab = tab_.Visible;
    const TCalibGroupsShown shown = CalibGroupsOf(ctx_, probe_, calibrateOnly);
    tempCalib_.Visible = tab && shown.Temperature;
    varloTempCalib_.Visible = tab && shown.VarloTemperature;
    hytTempCalib_.Visible = tab && shown.HYTTemperature;
    rhCalib_.Visible = tab && shown.Humidity;
    varloRhCalib_.Visible = tab && shown.VarloHumidity;
    hytRhCalib_.Visible = tab && shown.HYTHumidity;
    apCalib_.Visible = tab && shown.Pressure;
    co2Calib_.Visible = tab && shown.CO2;
    co2Range_.Visible = tab && shown.CO2Range;
    calibProbes_.Visible = tab && shown.Probes;
}

quint8 TServicePageModel::TemperatureUnit() const
{
    const TQuantity *slot = ctx_.Temperature;
    // The unit is taken only when the slot really holds a temperature; an empty or differently
    // typed slot gives Celsius.
    return slot != nullptr && slot->GetQuantityType() == QuantityType::Temperature ? slot->GetUnitType()
                                                                                   : quint8(UnitType::Celsius);
}

quint8 TServicePageModel::PressureUnit() const
{
    const TQuantity *slot = ctx_.Pressure;
    return slot != nullptr && slot->GetQuantityType() == QuantityType::Pressure ? slot->GetUnitType()
                                                                                : quint8(UnitType::HPa);
}
