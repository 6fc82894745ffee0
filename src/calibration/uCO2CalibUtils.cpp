#include "calibration/uCO2CalibUtils.h"

#include "model/uDeviceTypeTable.h"
#include "shell/uMessages.h"

#include <QCoreApplication>

namespace {

constexpr quint16 StatusBit12 = 0x1000;
constexpr quint16 StatusBit13 = 0x2000;

struct TKindFlags {
    bool A = false;
    bool B = false;
};

TKindFlags FirmwareFlags(const TSensType &type, int fw)
{
    if (type.GetFamily() != DeviceFamily::Transmitter)
        return {};
    if (type.IsKeypadGeneration()) {
        if (type.GetInterface() == DeviceInterface::Ethernet)
            return {fw > 501, fw > 503};
        return {fw > 426, fw > 428};
    }
    return {(fw >= 273 && fw <= 289) || fw > 290, (fw >= 276 && fw <= 289) || fw > 291};
}

} // namespace

std::optional<TCO2CalibKind> CO2CalibKind(const TSensType &type, int firmwareNumber,
                                          const std::function<quint16()> &readStatus)
{
    const TKindFlags flags = FirmwareFlags(type, firmwareNumber);
    if (!flags.A && !flags.B)
        return TCO2CalibKind::Kind1;
    quint16 status = 0;
    try {
        status = readStatus();
    } catch (const std::exception &) {
        ShowMessageOK(QCoreApplication::translate("TCO2Calib", "Unexpected sensor read/write failure occured!"),
                      TMsgDlgType::mtError);
        return std::nullopt;
    }
    const bool bit12 = (status & StatusBit12) != 0;
    const bool bit13 = (status & StatusBit13) != 0;
    if (bit12 == bit13)
        return TCO2CalibKind::None;
    if (flags.B)
        return bit12 ? TCO2CalibKind::Kind3 : TCO2CalibKind::Kind2;
    return bit13 ? TCO2CalibKind::Kind2 : TCO2CalibKind::Kind1;
}
