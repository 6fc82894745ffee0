/*
 * Gathers what the Information page shows of a connected sensor: which quantities appear, how the
 * page is laid out, and one pass that reads and formats every value row. Each value is read over
 * the protocol the session uses: ADAM, Arion, Poseidon, Modbus, Modbus TCP behind an Ethernet
 * module, or SNMP. The value is stored into the row's TQuantity and then turned into text. Codes
 * that a sensor sends instead of a measurement become an error text or "---". RowQuantity maps
 * rows to the session's channels for the Ethernet sensor family and to five fixed quantities
 * otherwise. ShownValues and IsErrorValue reuse the same text rules for CSV and trend data.
 */
#include "shell/uValues.h"

#include "model/uDeviceTypeTable.h"
#include "serialconfig/uRegisterMap.h"
#include "shell/uConnection.h"
#include "transport/uSnmpClient.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

// The unit's texts, translated under the context "TfInfoPage".
struct TTexts {
    // Gives this plain struct a static tr, so the free functions here can translate.
    Q_DECLARE_TR_FUNCTIONS(TfInfoPage)
};

// Relay quantity codes that put a relay under far control.
constexpr int FarControlOff = 8;
constexpr int FarControlOn = 9;

// Sensors of this family take their rows from Channels and their labels and enabled flags from
// module items.
bool IsFamily2(const TSession &s) { return s.SensType.GetFamily() == DeviceFamily::EthernetSensor; }

bool HasItem(const TSession &s, int item)
{
    QString text;
    // Items exist only over a network connection; a positive GetItem result counts as present.
    return s.NetConnected && s.XPort.GetItem(item, text) > 0;
}

bool SerialNumberShown(const TSession &s)
{
    const int device = s.SensType.GetInterface();
    // Shown for current and voltage output sensors, for Modbus over a serial link, or when the
    // module has a serial number item.
    return device == DeviceInterface::CurrentOutput || device == DeviceInterface::VoltageOutput ||
           (s.MspConnected && s.Protocol.GetProtocolType() == ProtocolType::ModBus) || HasItem(s, XItem::SerialNumber);
}

// A channel is read unless its enabled item says no (absent counts as yes).
bool ChannelEnabled(const TSession &s, int row)
{
    const QString text = s.XPort.ItemText(XItem::Channel1Enabled + row * XItem::ChannelStride);
    return text.isEmpty() || text != QLatin1String("0");
}

QString ChannelLabel(const TSession &s, int row)
{
    const QString name = s.XPort.ItemText(XItem::Channel1Name + row * XItem::ChannelStride);
    // Without a name the label is numbered from 1, so row 0 is "Channel 1:".
    return name.isEmpty() ? TTexts::tr("Channel") + QStringLiteral(" %1:").arg(row + 1) : name;
}

bool FarControlled(const TSession &s, int relay)
{
    const TUnitWord units(ImageWord(Reg::UnitWord, s.SegmentImage2));
    // The unit word numbers relays from 1, while callers count from 0.
    const int code = units.RelayQuantityCode(relay + 1);
    return code == FarControlOff || code == FarControlOn;
}

} // namespace

// A quantity without unit text shows its name alone; otherwise it shows "name [unit]".
QString TShownQuantity::Title() const { return unit.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, unit); }

QList<TShownQuantity> ShownQuantities(const TSession &session)
{
    QList<TShownQuantity> shown;
    // Each entry keeps its row, so later lookups reach the right value row even when rows before
    // it are hidden.
    for (int row = 0; row < ValueRowCount; ++row) {
        const TQuantity &q = RowQuantity(session, row);
        if (q.GetQuantityType() != QuantityType::None)
            shown.append({row, q.GetName(), q.GetUnitText()});
    }
    return shown;
}

bool IsShownNumber(const QString &text)
{
    // Empty text, "---" and text starting with the translated Error are not numbers; this must
    // match the texts FormatValue produces.
    return !text.isEmpty() && text != QLatin1String("---") && !text.startsWith(TTexts::tr("Error"));
}

QList<double> ShownValues(const TSession &session, const TValuesPass &pass)
{
    QList<double> values;
    for (const TShownQuantity &shown : ShownQuantities(session)) {
        const QString &text = pass.values[static_cast<size_t>(shown.row)];
        // The number comes from the row's quantity, not from parsing the text, so it keeps full
        // precision; the text only decides whether the value counts.
        values.append(IsShownNumber(text) ? RowQuantity(session, shown.row).GetValue()
                                          : std::numeric_limits<double>::quiet_NaN());
    }
    return values;
}

QString SerialNumberOf(const TSession &s)
{
    // Sensors of the Ethernet family take the serial number from a module item; all others read it
    // from the first segment image.
    return IsFamily2(s) ? s.XPort.ItemText(XItem::SerialNumber) : SerialNumberText(s.SegmentImage1);
}

QString DeviceAddressText(const TSession &s)
{
    const quint8 protocol = s.Protocol.GetProtocolType();
    // Over a serial link with ADAM, Arion or Poseidon, the address comes from that protocol
    // object; otherwise it comes from the device-address word of the second segment image.
    if (s.MspConnected && IsAdamProtocol(protocol))
        return QString::number(s.Adam.Address);
    if (s.MspConnected && protocol == ProtocolType::Arion)
        return QString::number(s.Arion.SlaveAddr());
    if (s.MspConnected && protocol == ProtocolType::Poseidon)
        return QString(s.Poseidon.SlaveAddr());
    return QString::number(ImageWord(Reg::DeviceAddress, s.SegmentImage2));
}

QString ProtocolName(const TSession &s)
{
    if (!IsAdamProtocol(s.Protocol.GetProtocolType()))
        return s.Protocol.GetName();
    // The ADAM name depends on the checksum setting, so a temporary protocol of the matching type
    // supplies it.
    TProtocol adam;
    adam.SetProtocolType(s.Adam.UseChecksum ? ProtocolType::AdamWithCrc : ProtocolType::AdamWithoutCrc);
    return adam.GetName();
}

const TQuantity &RowQuantity(const TSession &s, int row)
{
    if (IsFamily2(s))
        return s.Channels.at(static_cast<size_t>(row));
    // Rows map, in order, to temperature, humidity, computed, pressure and CO2.
    const TQuantity *rows[ValueRowCount] = {&s.Temperature, &s.Humidity, &s.Computed, &s.Pressure, &s.CO2};
    return *rows[row];
}

TQuantity &RowQuantity(TSession &s, int row)
{
    // Reuses the const lookup; const is cast away only on a quantity reached through a non-const
    // session.
    return const_cast<TQuantity &>(RowQuantity(static_cast<const TSession &>(s), row));
}

QString FirmwareText(const TSession &s)
{
    const QString version = FirmwareVersionText(s.FirmwareVersion);
    // Ethernet sensors show the module's version, preceded by the sensor's own when a serial link
    // is also up. Arion and Poseidon show the version alone, and every other sensor adds the
    // firmware date.
    if (s.SensType.GetInterface() == DeviceInterface::Ethernet) {
        const QString module = s.XPort.ItemText(XItem::FirmwareVersion);
        return s.MspConnected ? QStringLiteral("%1 / %2").arg(version, module) : module;
    }
    const quint8 protocol = s.Protocol.GetProtocolType();
    if (protocol == ProtocolType::Arion || protocol == ProtocolType::Poseidon)
        return version;
    return QStringLiteral("%1  %2  %3").arg(version, TTexts::tr("from"), FirmwareDateText(s.FirmwareDate));
}

TInformationLayout LayoutInformationPage(const TSession &s)
{
    TInformationLayout l;
    const int device = s.SensType.GetInterface();

    // The address line is shown only for RS485 sensors, though its text is always filled in.
    l.address = {device == DeviceInterface::RS485, TTexts::tr("Address:"), DeviceAddressText(s)};
    if (device == DeviceInterface::Ethernet)
        l.nameOrProtocol = {true, TTexts::tr("Sensor name") + QLatin1Char(':'), s.XPort.ItemText(XItem::DeviceName)};
    else if (device == DeviceInterface::RS232 || device == DeviceInterface::RS485)
        l.nameOrProtocol = {true, TTexts::tr("Protocol") + QLatin1Char(':'), ProtocolName(s)};
    l.type = {true, TTexts::tr("Sensor type:"), s.AlterNames.AlterName(s.SensType.GetName())};
    l.serialNumber = {SerialNumberShown(s), TTexts::tr("Serial number:"), SerialNumberOf(s)};
    l.firmware = {true, TTexts::tr("Firmware version:"), FirmwareText(s)};

    for (int row = 0; row < ValueRowCount; ++row) {
        const TQuantity &q = RowQuantity(s, row);
        if (q.GetQuantityType() == QuantityType::None)
            continue;
        // Channel sensors use their configured channel labels; all others use the quantity name.
        const QString label = IsFamily2(s) ? ChannelLabel(s, row) : q.GetName() + QLatin1Char(':');
        l.quantities[static_cast<size_t>(row)] = {true, label, QString()};
    }

    l.protocolGroupVisible = device == DeviceInterface::Ethernet;
    // Modbus is offered when the session enables it and the sensor speaks Modbus over serial or
    // belongs to the Ethernet family. When offered it starts selected, and then ReadValuesPass
    // reads over Modbus rather than SNMP.
    l.modbusVisible =
        s.ModbusEnabled && ((s.MspConnected && s.Protocol.GetProtocolType() == ProtocolType::ModBus) || IsFamily2(s));
    l.modbusSelected = l.modbusVisible;

    l.relayRowsVisible =
        s.SensType.GetKeypadModel() && s.MspConnected && s.Protocol.GetProtocolType() == ProtocolType::ModBus;
    for (int relay = 0; relay < RelayCount; ++relay)
        l.farControlVisible[static_cast<size_t>(relay)] = !s.SensType.GetServiceCable() && FarControlled(s, relay);
    return l;
}

namespace {

// Values a sensor reports instead of a measurement.
constexpr double ValueAboveRange = 999.0;
constexpr double ValueBelowRange = -999.0;
constexpr double CO2NotMeasuredTimes10 = -9998.0;
constexpr double CO2ErrorTimes10 = -9999.0;
constexpr double ChannelNotMeasuredTimes10 = -11000.0;

constexpr quint16 StatusRelay1Closed = 1u << 3;
constexpr quint16 StatusRelay2Closed = 1u << 4;

int DisplayDecimals(const TQuantity &q)
{
    // Temperature, relative humidity and the quantities derived from them always show two
    // decimals; all others use their own decimal count.
    switch (q.GetQuantityType()) {
    case QuantityType::Temperature:
    case QuantityType::RelativeHumidity:
    case QuantityType::DewPoint:
    case QuantityType::AbsoluteHumidity:
    case QuantityType::SpecificHumidity:
    case QuantityType::MixingRatio:
    case QuantityType::SpecificEnthalpy: return 2;
    default: return q.GetDecimals();
    }
}

QString ErrorText(const char *suffix, quint8 protocolType)
{
    const QString error = TTexts::tr("Error");
    // Poseidon gets the bare error text; other protocols get a numbered suffix, " 1" above range
    // and " 2" below.
    return protocolType == ProtocolType::Poseidon ? error : error + QLatin1String(suffix);
}

// The error text of a value, or an empty text for a measurement.
QString ValueError(const TQuantity &q, quint8 protocolType, bool supportsErrorValues)
{
    const double v = q.GetValue();
    switch (q.GetQuantityType()) {
    // Codes are compared in tenths after rounding value * 10, so float noise does not matter. CO2
    // at or below -999.9 is an error, while -999.8 (not measured) is caught earlier by
    // FormatValue.
    case QuantityType::CO2: return std::nearbyint(v * 10) <= CO2ErrorTimes10 ? TTexts::tr("Error") : QString();
    // For pressure only the below-range limit applies; there is no above-range check.
    case QuantityType::Pressure: return v >= ValueBelowRange ? QString() : ErrorText(" 2", protocolType);
    default: break;
    }
    // With error values, -1100.0 means not measured and lower values are numbered errors. For
    // example, -1100.3 gives tenths -11003 and the text "Error 3".
    if (supportsErrorValues) {
        const double code = std::nearbyint(v * 10);
        if (code == ChannelNotMeasuredTimes10)
            return QStringLiteral("---");
        if (code < ChannelNotMeasuredTimes10)
            return TTexts::tr("Error") + QLatin1Char(' ') + QString::number(-code - ChannelNotMeasuredTimes10, 'f', 0);
        return QString();
    }
    if (v > ValueAboveRange)
        return ErrorText(" 1", protocolType);
    // Written as a negation so that NaN also counts as below range.
    if (!(v >= ValueBelowRange))
        return ErrorText(" 2", protocolType);
    return QString();
}

} // namespace

bool IsErrorValue(quint8 quantityType, double value)
{
    // NaN is always an error. Any other value is judged by the plain range rules, as for a Modbus
    // sensor without error values.
    if (std::isnan(value))
        return true;
    TQuantity q;
    q.SetQuantityType(quantityType);
    q.SetValue(value);
    return !ValueError(q, ProtocolType::ModBus, false).isEmpty();
}

namespace {

// The register of a value row's reading over the sensor's memory.
quint16 ValueRegister(int row)
{
    // The pressure and CO2 rows read the same register.
    constexpr quint16 registers[ValueRowCount] = {Reg::TemperatureValue, Reg::HumidityValuePct, Reg::ComputedValue,
                                                  Reg::PressureOrCO2Value, Reg::PressureOrCO2Value};
    return registers[row];
}

// ADAM channels of the value rows: CO2 shares the fourth channel.
constexpr int AdamChannels[ValueRowCount] = {0, 1, 2, 3, 3};
// Value items of the rows in the Arion and Poseidon item tables.
constexpr int ArionFirstValueItem = 3;
constexpr int PoseidonFirstValueItem = 2;
constexpr int CO2Row = 4;
constexpr double CO2NotMeasuredCount = -9998.0;
// What the Poseidon rows show for a text that is not a number.
constexpr double PoseidonNoValue = -1000.0;
constexpr double PoseidonNoCO2 = -10000.0;

double ItemNumber(const QString &text, double otherwise)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : otherwise;
}

double ReadAdamValue(TSession &s, int row)
{
    double value = s.Adam.ReadValue(AdamChannels[row]);
    // CO2 comes in ppm; the not-measured and error codes in tenths.
    if (row == CO2Row && value <= CO2NotMeasuredCount)
        value /= 10;
    return value;
}

double ReadPoseidonValue(TSession &s, int row)
{
    const int item = PoseidonFirstValueItem + row;
    s.Poseidon.ReadItem(item);
    // A reply that is not a number becomes PoseidonNoValue, or PoseidonNoCO2 for the CO2 row.
    return ItemNumber(s.Poseidon.GetItemValue(item), row == CO2Row ? PoseidonNoCO2 : PoseidonNoValue);
}

// Holding register of channel 1 of an Ethernet sensor; the channels are
// six registers apart. Values are tenths.
constexpr int ChannelRegisterRef = 1;
constexpr int ChannelRegisterStride = 6;
constexpr int ChannelSlaveAddress = 1;

double ReadChannelRegister(TSession &s, int row)
{
    quint16 value = 0;
    // Reads one register per row: row 2 is register 1 + 6 * 2 = 13.
    s.NetMbus.ReadMultipleRegisters(ChannelSlaveAddress, ChannelRegisterRef + ChannelRegisterStride * row,
                                    std::span<quint16>(&value, 1));
    // The word is taken as signed, so 0xFFF6 gives -1.0.
    return static_cast<qint16>(value) / 10.0;
}

// The agent's value of a row: the channel OIDs of a sensor with channels,
// the older set of a transmitter behind a module (whose fifth row repeats
// the fourth OID and is not scaled).
double ReadSnmpValue(TSession &s, int row)
{
    QString host = s.XPort.ItemText(XItem::IPAddress);
    // An unset module IP address falls back to the host the session connected to.
    if (host.isEmpty() || host == QLatin1String("0.0.0.0"))
        host = s.XPort.Host;
    const QString community = s.XPort.ItemText(XItem::ReadCommunity);
    const bool channels = IsFamily2(s);
    const QString oid = channels ? QStringLiteral("1.3.6.1.4.1.51515.1.5.2.%1.3.0").arg(row + 1)
                                 : QStringLiteral("1.3.6.1.4.1.51515.1.2.3.%1.0").arg(std::min(row + 1, 4));
    const std::optional<QString> reply = SnmpGet(host, s.SnmpPort, community, oid);
    bool ok = false;
    const int value = reply ? reply->trimmed().toInt(&ok) : 0;
    // A missing or non-integer reply ends the pass with ESensorRead.
    if (!ok)
        throw ESensorRead(ConnectionTexts::UnexpectedFailure());
    // Replies are in tenths, except the fifth row of the older set, which is used as is.
    return !channels && row == 4 ? value : value / 10.0;
}

double ReadModbusValue(TSession &s, int row)
{
    double value = s.Msp.ReadFloat(ValueRegister(row));
    const TQuantity &q = RowQuantity(s, row);
    // The sensor reports kPa in tenths.
    if (q.GetQuantityType() == QuantityType::Pressure && q.GetUnitType() == UnitType::KPa && value >= ValueBelowRange)
        value /= 10;
    return value;
}

// One value over the protocol the sensor was identified with.
double ReadRowValue(TSession &s, int row)
{
    // Behind an Ethernet module the memory is read over Modbus TCP.
    if (s.NetConnected)
        return ReadModbusValue(s, row);
    switch (s.Protocol.GetProtocolType()) {
    case ProtocolType::AdamWithoutCrc:
    case ProtocolType::AdamWithCrc: return ReadAdamValue(s, row);
    // Arion values come from the group read at the start of the pass; text that is not a number
    // reads as 0.
    case ProtocolType::Arion: return ItemNumber(s.Arion.GetItemValue(ArionFirstValueItem + row), 0);
    case ProtocolType::Poseidon: return ReadPoseidonValue(s, row);
    default: return ReadModbusValue(s, row);
    }
}

} // namespace

QString FormatValue(const TQuantity &q, bool wanted, quint8 protocolType, bool supportsErrorValues)
{
    // Not-measured CO2 is shown as "---", like a row that is not wanted.
    if (q.GetQuantityType() == QuantityType::CO2 && std::nearbyint(q.GetValue() * 10) == CO2NotMeasuredTimes10)
        wanted = false;
    if (!wanted)
        return QStringLiteral("---");
    const QString error = ValueError(q, protocolType, supportsErrorValues);
    if (!error.isEmpty())
        return error;
    const int d = DisplayDecimals(q);
    // Temperature 21.456 with d = 2 gives "21.46" followed by the unit; the field width d only
    // pads very short numbers.
    return QStringLiteral("%1 %2").arg(q.GetValue(), d, 'f', d).arg(q.GetUnitText());
}

TValuesPass ReadValuesPass(TSession &s, const TInformationLayout &layout)
{
    TValuesPass pass;
    const quint8 protocol = s.Protocol.GetProtocolType();
    // SNMP is used only for Ethernet sensors whose Modbus option is not selected.
    const bool snmp = layout.protocolGroupVisible && !layout.modbusSelected;
    const bool errorValues = s.NetConnected && s.XPort.SupportsErrorValues();
    // One request brings all Arion values.
    if (protocol == ProtocolType::Arion && !s.NetConnected)
        s.Arion.ReadItems(TArionSensor::GroupValues);
    for (int row = 0; row < ValueRowCount; ++row) {
        TQuantity &q = RowQuantity(s, row);
        // A row is read only when it has a quantity and, for channel sensors, when its channel is
        // enabled. Any other row keeps its previous value and shows "---".
        const bool wanted = q.GetQuantityType() != QuantityType::None && (!IsFamily2(s) || ChannelEnabled(s, row));
        if (wanted)
            q.SetValue(snmp           ? ReadSnmpValue(s, row)
                       : IsFamily2(s) ? ReadChannelRegister(s, row)
                                      : ReadRowValue(s, row));
        pass.values[static_cast<size_t>(row)] = FormatValue(q, wanted, protocol, errorValues);
    }
    if (layout.relayRowsVisible) {
        const quint16 masks[RelayCount] = {StatusRelay1Closed, StatusRelay2Closed};
        for (int relay = 0; relay < RelayCount; ++relay) {
            // The status register is read once per relay.
            const bool closed = (s.Msp.ReadRegister(Reg::Status) & masks[relay]) != 0;
            pass.relays[static_cast<size_t>(relay)] = closed ? TTexts::tr("Closed") : TTexts::tr("Opened");
        }
    }
    return pass;
}
