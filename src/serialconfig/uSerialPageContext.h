#pragma once

#include "ethernet/uXPortSens.h"
#include "model/uBitRate.h"
#include "model/uProtocol.h"
#include "model/uQuantity.h"
#include "model/uSensType.h"
#include "serialconfig/uPageViews.h"
#include "transport/uSensorMemory.h"

#include <QChar>

#include <optional>

class TXPortSens;

// What the configuration pages of a serial transmitter read: the device
// identified at connection, its memory images and the window's connection
// state. The pages never change any of it; Save Changes works on copies.
struct TSerialPageContext {
    const TSensType &SensType;
    // The protocol and baud rate the device was reached with.
    const TProtocol &Protocol;
    const TBitRate &BitRate;
    // Configuration blocks 1 and 2 as read.
    const TSegmentImage &Image1;
    const TSegmentImage &Image2;

    // The quantity slots; a slot is present when it holds a quantity type.
    const TQuantity *Temperature = nullptr;
    const TQuantity *Humidity = nullptr;
    const TQuantity *Pressure = nullptr;
    const TQuantity *CO2 = nullptr;
    const TQuantity *Computed = nullptr;

    int FirmwareNumber = 0;
    quint16 FirmwareVersion = 0; // the version word, as the Information page shows it
    bool SetupAllowed = false;
    bool MspConnected = false; // identified through a serial protocol
    bool NetConnected = false; // Ethernet record read
    // The Ethernet module's configuration record, while NetConnected.
    const TXPortSens *XPort = nullptr;
    // The address the ADAM, Arion or Poseidon identification reported (the
    // letter's code for Poseidon); Modbus devices keep theirs in 0x2001.
    int ProtocolAddress = 1;
    bool CO2Option = false; // started with "/CO2"
    // The Ethernet module's configuration record while NetConnected: the
    // relay and input warnings are its items.
    const TXPortSens *Record = nullptr;

    static bool Present(const TQuantity *slot) { return slot != nullptr && slot->GetQuantityType() != 0; }
    bool HasTemperature() const { return Present(Temperature); }
    bool HasHumidity() const { return Present(Humidity); }
    bool HasPressure() const { return Present(Pressure); }
    bool HasCO2() const { return Present(CO2); }
    bool HasComputed() const { return Present(Computed); }

    quint8 ConnectedProtocolType() const { return Protocol.GetProtocolType(); }
    // Connected over ModBus, the only protocol that reaches every register.
    bool Modbus() const { return ConnectedProtocolType() == ProtocolType::ModBus; }
    // The user may change the communication and display settings.
    bool Configurable() const { return !SensType.GetFixedConfig() && SetupAllowed && MspConnected; }
    // Service-cable transmitters whose firmware keeps the output limits in the
    // selected unit instead of °C and hPa.
    bool OldAnalogFirmware() const;
    // Current or voltage output, configured over the service cable.
    bool IsAnalogOutputInterface() const;
};

// A limit edit's range. Ranges with a base unit are converted into the unit
// shown.
struct TLimitRange {
    TNumRange Range;
    quint8 BaseUnit;
};
constexpr TLimitRange TemperatureLimits{{-200, 600}, UnitType::Celsius};
constexpr TLimitRange HumidityLimits{{0, 100}, UnitType::None};
constexpr TLimitRange PressureLimits{{600, 1998}, UnitType::HPa};
constexpr TLimitRange CO2Limits{{0, 10000}, UnitType::None};
constexpr TLimitRange DewPointLimits{{-200, 200}, UnitType::Celsius};
constexpr TLimitRange AbsoluteHumidityLimits{{0, 400}, UnitType::None};
constexpr TLimitRange SpecificHumidityLimits{{0, 550}, UnitType::None};
constexpr TLimitRange MixingRatioLimits{{0, 995}, UnitType::None};
constexpr TLimitRange SpecificEnthalpyLimits{{0, 995}, UnitType::None};
// The limits of a computed quantity type; nothing for another type.
std::optional<TLimitRange> ComputedLimits(quint8 computed);
// The range in the given unit.
TNumRange InUnit(const TLimitRange &limits, quint8 unit);

// Names and unit texts for the pages, from short-lived quantity objects.
QString QuantityName(quint8 quantityType);
// The unit's text and decimals as a quantity of the given type shows them.
QString UnitText(quint8 quantityType, quint8 unit);
int UnitDecimals(quint8 quantityType, quint8 unit);

// The address character rule: a numeric address turned into a Poseidon
// address letter. Letters stay, "T" and "t" (not addresses) become "U" and
// "u", any other code the nearest end of the nearer alphabet. 1 gives "A".
QChar AddressCharacter(int code);
// The letters a Poseidon address may be: A-Z and a-z except T and t.
bool IsAddressLetter(QChar c);
