#include "serialconfig/uServicePageModel.h"

#include "model/uDeviceTypeTable.h"
#include "serialconfig/uRegisterMap.h"
#include "shell/uErrors.h"

namespace {

// CO2 calibration arrived with these firmware numbers (exclusive).
constexpr int LastKeypadFirmwareWithoutCO2Calib = 422;
constexpr int LastFirmwareWithoutCO2Calib = 265;

} // namespace

TServicePageModel::TServicePageModel(const TSerialPageContext &context)
    : TPageModel(context.SetupAllowed), ctx_(context)
{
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

bool TServicePageModel::Transmitter() const
{
    return ctx_.SensType.GetFamily() == DeviceFamily::Transmitter && ctx_.MspConnected && ctx_.Modbus();
}

bool TServicePageModel::Net() const
{
    return ctx_.SensType.GetFamily() == DeviceFamily::EthernetSensor && ctx_.NetConnected;
}

TServicePageModel::TProbe TServicePageModel::ReadProbe() const
{
    const TRelayInputWord bits(ImageWord(Reg::RelayInputWord, ctx_.Image2));
    if (!Transmitter() || !bits.Test(TRelayInputBit::DigitalProbe))
        return TProbe::None;
    if (!ReadStatusRegister)
        throw EInvalidOperation(QStringLiteral("no access to the live status"));
    return TStatusWord(ReadStatusRegister()).Test(TStatusBit::VarloProbe) ? TProbe::Varlo : TProbe::HYT;
}

void TServicePageModel::LayoutServicePage(bool show, bool calibrateOnly, bool serviceMenuShown)
{
    probe_ = ReadProbe();
    const bool transmitter = Transmitter();
    if (show)
        tab_.Visible = ctx_.SetupAllowed && serviceMenuShown && (transmitter || Net());
    const bool t = tab_.Visible && transmitter;
    const bool ext = t && !ctx_.SensType.GetNoExtCalib();
    const bool varlo = probe_ == TProbe::Varlo;
    const bool hyt = probe_ == TProbe::HYT;
    const bool temp = ctx_.HasTemperature();
    const bool rh = ctx_.HasHumidity();
    tempCalib_.Visible = t && temp && probe_ == TProbe::None;
    varloTempCalib_.Visible = ext && varlo && temp;
    hytTempCalib_.Visible = t && hyt && temp;
    rhCalib_.Visible = t && rh && probe_ == TProbe::None;
    varloRhCalib_.Visible = ext && varlo && rh;
    hytRhCalib_.Visible = t && hyt && rh;
    apCalib_.Visible = ext && ctx_.HasPressure();
    const int lastWithout =
        ctx_.SensType.IsKeypadGeneration() ? LastKeypadFirmwareWithoutCO2Calib : LastFirmwareWithoutCO2Calib;
    co2Calib_.Visible = ext && ctx_.HasCO2() && ctx_.FirmwareNumber > lastWithout;
    co2Range_.Visible = ext && ctx_.HasCO2() && !calibrateOnly && ctx_.CO2Option;
    calibProbes_.Visible = tab_.Visible && Net() && ctx_.Record != nullptr && ctx_.Record->IsNewFirmware();
}

quint8 TServicePageModel::TemperatureUnit() const
{
    const TQuantity *slot = ctx_.Temperature;
    return slot != nullptr && slot->GetQuantityType() == QuantityType::Temperature ? slot->GetUnitType()
                                                                                   : quint8(UnitType::Celsius);
}

quint8 TServicePageModel::PressureUnit() const
{
    const TQuantity *slot = ctx_.Pressure;
    return slot != nullptr && slot->GetQuantityType() == QuantityType::Pressure ? slot->GetUnitType()
                                                                                : quint8(UnitType::HPa);
}
