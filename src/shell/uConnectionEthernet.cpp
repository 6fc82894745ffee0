// The Ethernet road of the connection: the module's configuration record,
// the measuring part behind it and the device passwords.

#include "shell/uConnection.h"

#include "ethernet/uXPortConvert.h"
#include "model/uDeviceTypeTable.h"

#include <QCoreApplication>

namespace {

// The unit's texts, translated under the context "TSensorConnection".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TSensorConnection)
};

// Channel mode that offers all five channels whatever the model says.
constexpr int AllChannelsMode = 238;
// WebAddress leaves this port out of the URL, and it is assumed when the record has no web-port
// item.
constexpr int DefaultWebPort = 80;
// The length given to the password dialog for the setup password; the administrator password is
// asked with 0.
constexpr int SetupPasswordLength = 4;

// An item read as a Boolean the way the record writes them; fallback for an
// absent item or a text that is none.
bool ItemBool(const TXPortSens &x, int item, bool absent, bool notBoolean)
{
    QString text;
    // GetItem returning 0 counts as absent, so that fallback wins before any parsing; a text
    // ParseBool rejects gives notBoolean.
    if (x.GetItem(item, text) == 0)
        return absent;
    return ParseBool(text).value_or(notBoolean);
}

bool HasItem(const TXPortSens &x, int item)
{
    QString text;
    // Present means GetItem returned more than 0; the text read is thrown away.
    return x.GetItem(item, text) > 0;
}

std::optional<int> ItemInt(const TXPortSens &x, int item)
{
    QString text;
    // No value both for an absent item and for a text that is not a whole number; for example "80"
    // gives 80, "abc" gives nothing.
    if (x.GetItem(item, text) == 0)
        return std::nullopt;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The quantity of one channel from its probe type and quantity choice.
void SetChannelQuantity(TQuantity &q, const TXPortSens &x, int channel)
{
    // Channel items repeat every ChannelStride items, so channel 3 reads Channel1ProbeType + 2 *
    // ChannelStride.
    const int stride = (channel - 1) * XItem::ChannelStride;
    // When the record has a Celsius item, it alone decides the unit for whichever channel is
    // asked, and the probe items are not read.
    if (HasItem(x, XItem::Celsius)) {
        const bool celsius = ItemBool(x, XItem::Celsius, true, true);
        q.SetQuantityType(QuantityType::Temperature);
        q.SetUnitType(celsius ? UnitType::Celsius : UnitType::Fahrenheit);
        return;
    }
    // Without a probe-type item for this channel, the channel is taken as a Celsius temperature.
    if (!HasItem(x, XItem::Channel1ProbeType + stride)) {
        q.SetQuantityType(QuantityType::Temperature);
        q.SetUnitType(UnitType::Celsius);
        return;
    }
    const std::optional<int> probe = ItemInt(x, XItem::Channel1ProbeType + stride);
    // A missing or non-numeric quantity choice becomes -1, which matches none of the cases below.
    const int c = ItemInt(x, XItem::Channel1Quantity + stride).value_or(-1);
    // Probe 1: choice 0 is Celsius, 1 is Fahrenheit, any other choice is unspecified. Probe 2:
    // choice 0 is humidity in percent, 1 or 2 is temperature, others are computed. Any other
    // probe, or an unreadable one, leaves the quantity untouched.
    if (probe == 1) {
        q.SetQuantityType(QuantityType::Temperature);
        q.SetUnitType(c == 0 ? UnitType::Celsius : c == 1 ? UnitType::Fahrenheit : UnitType::Unspecified);
    } else if (probe == 2) {
        if (c == 0) {
            q.SetQuantityType(QuantityType::RelativeHumidity);
            q.SetUnitType(UnitType::Percent);
        } else if (c == 1 || c == 2) {
            q.SetQuantityType(QuantityType::Temperature);
            q.SetUnitType(c == 1 ? UnitType::Celsius : UnitType::Fahrenheit);
        } else {
            q.SetQuantityType(QuantityType::Computed);
        }
    }
}

} // namespace

void TSensorConnection::ReadEthernetConfig()
{
    // The reset runs before the interface check, so a serial connect also starts with cleared
    // channels, no firmware flags, module version 0 and NetConnected false.
    s.NetConnected = false;
    for (TQuantity &q : s.Channels)
        q.SetQuantityType(QuantityType::None);
    s.SensType.ClearFirmwareFlags();
    s.ModuleVersion = 0;
    s.NewFirmware = false;
    if (s.InterfaceType != InterfaceEthernet)
        return;
    s.XPort.Host = s.IPAddress;
    s.XPort.Port = s.XPortPort;
    // Host and port must be set before the read; a failed read raises with NetConnected still
    // false.
    if (!s.XPort.ReadFromDevice())
        throw ESensorRead(ConnectionTexts::UnexpectedFailure());
    const std::optional<int> modbusPort = ItemInt(s.XPort, XItem::Modbus1Port);
    s.ModbusTcpPort = modbusPort ? static_cast<quint16>(*modbusPort) : DefaultModbusTcpPort;
    // The type code is cleared before the record's DeviceType name, if present, is applied.
    s.SensType.SetTypeCode(0);
    QString text;
    if (s.XPort.GetItem(XItem::DeviceType, text) > 0)
        s.SensType.SetName(text);
    if (s.XPort.GetItem(XItem::FirmwareVersion, text) > 0)
        s.ModuleVersion = VersionNumber(text).value_or(0);
    s.SensType.ApplyFirmwareVersion(s.ModuleVersion);
    s.NewFirmware = s.XPort.IsNewFirmware();
    SetEthernetQuantities();
    // Set only after the quantities are derived, so anything raised on the way leaves it false.
    s.NetConnected = true;
}

void TSensorConnection::SetEthernetQuantities()
{
    const TXPortSens &x = s.XPort;
    // The serial-sensor quantities are cleared first, so only what the type's bits name stays set.
    TQuantity *serial[] = {&s.Temperature, &s.Humidity, &s.Computed, &s.Pressure, &s.CO2};
    for (TQuantity *q : serial)
        q->SetQuantityType(QuantityType::None);
    // A transmitter takes its quantities from the type's bit mask; any other family uses the
    // record's per-channel items.
    if (s.SensType.GetFamily() == DeviceFamily::Transmitter) {
        const quint16 bits = s.SensType.GetQuantities();
        if (bits & QuantityBit::Temperature) {
            s.Temperature.SetQuantityType(QuantityType::Temperature);
            // No Celsius item gives Unspecified; otherwise Celsius unless the item reads as false.
            s.Temperature.SetUnitType(!HasItem(x, XItem::Celsius)               ? UnitType::Unspecified
                                      : ItemBool(x, XItem::Celsius, true, true) ? UnitType::Celsius
                                                                                : UnitType::Fahrenheit);
        }
        if (bits & QuantityBit::RelativeHumidity)
            s.Humidity.SetQuantityType(QuantityType::RelativeHumidity);
        if (bits & QuantityBit::Pressure) {
            s.Pressure.SetQuantityType(QuantityType::Pressure);
            s.Pressure.SetUnitType(UnitType::Unspecified);
        }
        if (bits & QuantityBit::CO2) {
            s.CO2.SetQuantityType(QuantityType::CO2);
            s.CO2.SetInterpretation(ValueInterpretation::Immediate);
        }
        const bool both = (bits & QuantityBit::Temperature) && (bits & QuantityBit::RelativeHumidity);
        // Computed is set only when both the temperature and humidity bits are present;
        // temperature alone leaves it None.
        s.Computed.SetQuantityType(both ? QuantityType::Computed : QuantityType::None);
        return;
    }
    // With mode AllChannelsMode every channel slot is filled. Otherwise a channel count of 2 sets
    // channels 1 and 2 and leaves the rest None, as ReadEthernetConfig cleared them.
    const bool allChannels = ItemInt(x, XItem::ChannelMode) == AllChannelsMode;
    for (int c = 1; c <= static_cast<int>(s.Channels.size()); ++c)
        if (s.SensType.GetChannelCount() >= c || allChannels)
            SetChannelQuantity(s.Channels[static_cast<size_t>(c - 1)], x, c);
}

bool TSensorConnection::ConnectEthernetMeasuring()
{
    // The result is the firmware verdict: an unsupported module gives false, and a module with
    // Modbus disabled gives true without contacting the measuring part.
    if (!s.XPort.IsSupported())
        return false;
    s.ModbusEnabled = ItemBool(s.XPort, XItem::Modbus1Enabled, false, false);
    if (!s.ModbusEnabled)
        return true;
    try {
        // An Ethernet sensor family reads through its own Modbus TCP client on the port taken from
        // the record. Any other family is identified like a serial sensor.
        if (s.SensType.GetFamily() == DeviceFamily::EthernetSensor) {
            s.NetMbus.SetProtocolKind(TSyncMBus::KindTcp);
            s.NetMbus.SetTcpPort(s.ModbusTcpPort);
            s.NetMbus.SetHostName(s.IPAddress);
            s.NetMbus.Open();
            return true;
        }
        IdentifySerialSensor();
    } catch (const Exception &) {
        // NetConnected does not stay true after a failed open or identification.
        s.NetConnected = false;
        throw;
    }
    // With FirmwareCheck off, any firmware passes.
    return !s.FirmwareCheck || FirmwareSupported(s.SensType, s.FirmwareVersion);
}

bool TSensorConnection::CheckPasswords()
{
    // Serial sensors carry no device password.
    if (!s.NetConnected)
        return true;
    const QString setup = s.XPort.ItemText(XItem::SetupPassword);
    // The administrator password counts only when WebSecurity reads as true; an absent or
    // unreadable item counts as off.
    const QString admin =
        ItemBool(s.XPort, XItem::WebSecurity, false, false) ? s.XPort.ItemText(XItem::AdminPassword) : QString();
    if (setup.isEmpty() && admin.isEmpty())
        return true;
    // A setup password takes precedence: when both passwords are set, only the setup one is asked,
    // limited to SetupPasswordLength.
    const bool telnet = !setup.isEmpty();
    const std::optional<QString> typed = ui.AskPassword(
        telnet ? TTexts::tr("Password") : TTexts::tr("Administrator password"), telnet ? SetupPasswordLength : 0);
    // Cancel and a wrong password both end in the warning and false.
    if (typed && *typed == (telnet ? setup : admin))
        return true;
    ShowMessageOK(TTexts::tr("Invalid password! Setup functions will not be available!"), TMsgDlgType::mtWarning);
    return false;
}

QString TSensorConnection::WebAddress() const
{
    QString url = QStringLiteral("http://") + s.IPAddress;
    const int port = ItemInt(s.XPort, XItem::WebPort).value_or(DefaultWebPort);
    if (s.NetConnected && port != DefaultWebPort)
        url += QLatin1Char(':') + QString::number(port);
    return url;
}
