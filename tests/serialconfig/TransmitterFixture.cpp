/*
 * Simulates a connected transmitter for the serial configuration tests. The constructor selects
 * the type by name and builds the register images from it. Connect then runs Identify, which
 * derives bit rate, protocol and the quantity slots from image words and the firmware number, and
 * builds TSerialConfigPages from a context that refers to the fixture's members. The pages'
 * register writes are collected in writes, and their status reads are answered from status. Images
 * and connection fields must therefore be set before Connect, because Identify reads them only
 * once.
 */
#include "TransmitterFixture.h"

#include <stdexcept>

namespace {

// SetName falls back to row 0 when no row has the name, so row 0 here means an unknown name and
// throws with that name.
TSensType TypeNamed(const char *name)
{
    TSensType type;
    type.SetName(QString::fromLatin1(name));
    if (type.GetRow() == 0)
        throw std::invalid_argument(name);
    return type;
}

} // namespace

// images is built from type, which the header declares earlier, so type is already initialised
// when images uses it.
TTransmitter::TTransmitter(const char *typeName, int firmware_)
    : type(TypeNamed(typeName)), firmware(firmware_), images(type)
{
}

TSerialConfigPages &TTransmitter::Connect()
{
    // Identify runs first so that protocol, bit rate and the quantities hold their identified
    // values when the context is built.
    Identify();
    // The firmware number becomes a version word by reading its decimal digits as hexadecimal: 240
    // gives "240", read as 0x0240.
    const TSerialPageContext context{
        .SensType = type,
        .Protocol = protocol,
        .BitRate = bitRate,
        .Image1 = images.Image1,
        .Image2 = images.Image2,
        .Temperature = &temperature,
        .Humidity = &humidity,
        .Pressure = &pressure,
        .CO2 = &co2,
        .Computed = &computed,
        .FirmwareNumber = firmware,
        // The version word whose hexadecimal digits read as the number.
        .FirmwareVersion = quint16(QString::number(firmware).toUInt(nullptr, 16)),
        .SetupAllowed = setupAllowed,
        .MspConnected = mspConnected,
        .NetConnected = netConnected,
        .XPort = xport,
        .ProtocolAddress = protocolAddress,
        .CO2Option = co2Option,
        .Record = record,
    };
    // A later Connect replaces the pages; Config, Output and Relay dereference pages and so need
    // Connect first.
    pages = std::make_unique<TSerialConfigPages>(context);
    // The hooks capture this; copying the fixture is deleted, so the pointer they hold cannot be
    // left behind by a copy.
    pages->Relay().WriteRegister = [this](quint16 address, quint16 value) { writes.append({address, value}); };
    // With status unset the read throws, which the pages see as a device that gave no answer.
    pages->ReadStatusRegister = [this] {
        if (!status)
            throw std::runtime_error("no answer");
        return *status;
    };
    // Fill runs after both hooks are installed, so reads and writes made while filling go through
    // them.
    pages->Fill();
    return *pages;
}

void TTransmitter::Identify()
{
    bitRate.SetCode(images.WordAt(0x2002));
    // A protocol already identified takes precedence; otherwise firmware above 209 keeps code and
    // option in words 0x2003 and 0x2004, and older firmware is taken as ModBus.
    if (connectedProtocol) {
        protocol.SetProtocolType(*connectedProtocol);
    } else if (firmware > 209) {
        protocol.SetCode(images.WordAt(0x2003));
        protocol.SetOption(images.WordAt(0x2004));
    } else {
        protocol.SetProtocolType(ProtocolType::ModBus);
    }

    const quint16 config = images.WordAt(0x103F);
    const quint16 unitWord = images.WordAt(0x203F);
    const quint16 q = type.GetQuantities();
    // Only from firmware 230 on do temperature and pressure take their unit from word 0x203F.
    const bool unitsFromWord = firmware >= 230;
    // A slot needs its quantity bit in the type; up to firmware 220 temperature and pressure need
    // nothing more, later ones also need their config bit.
    if ((q & 0x0040) && (firmware <= 220 || (config & 0x8000))) {
        temperature.SetQuantityType(QuantityType::Temperature);
        if (unitsFromWord)
            temperature.SetUnitWord(unitWord);
    }
    if ((q & 0x0080) && (config & 0x0002))
        humidity.SetQuantityType(QuantityType::RelativeHumidity);
    if ((q & 0x0100) && (firmware <= 220 || (config & 0x2000))) {
        pressure.SetQuantityType(QuantityType::Pressure);
        if (unitsFromWord)
            pressure.SetUnitWord(unitWord);
    }
    // CO2 is gated by the same config bit 0x2000 as pressure and always reads the unit word.
    if ((q & 0x0200) && (config & 0x2000)) {
        co2.SetQuantityType(QuantityType::CO2);
        co2.SetUnitWord(unitWord);
    }

    computed.SetQuantityWord(config);
    // The computed quantity is offered only when temperature and humidity are both present and the
    // type is not fixed-configuration.
    const bool offered =
        temperature.GetQuantityType() != 0 && humidity.GetQuantityType() != 0 && !type.GetFixedConfig();
    // When offered, firmware below 215, or a config word naming no quantity, gives dew point.
    if (!offered)
        computed.SetQuantityType(QuantityType::None);
    else if (computed.GetQuantityType() == QuantityType::None || firmware < 215)
        computed.SetQuantityType(QuantityType::DewPoint);
    // Dew point is shown in the temperature unit.
    if (computed.GetQuantityType() == QuantityType::DewPoint)
        computed.SetUnitType(temperature.GetUnitType());
}
