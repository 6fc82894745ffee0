/*
 * Connects to a sensor, identifies it and decides whether its setup pages may be shown, keeping
 * all state in the shared session. Connect reads the Ethernet configuration, then either takes the
 * Ethernet path or probes the serial line. The serial probes are Modbus, then Adam, then Arion, or
 * Poseidon alone for a letter address; each fills the session's type, firmware, protocol and
 * quantities. Any exception ends in ReportFailure, which closes every transport, classifies what
 * happened and shows it. A finished identification goes to AcceptOrRefuse, which may offer web
 * setup, refuse the sensor, or show it with a page set.
 */
#include "shell/uConnection.h"

#include "model/uDeviceTypeTable.h"
#include "serialconfig/uRegisterMap.h"
#include "shell/uClock.h"
#include "shell/uCommSettings.h"
#include "shell/uMessages.h"
#include "transport/uPortNames.h"
#include "transport/uSyncRS.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

// The unit's texts, translated under the context "TSensorConnection".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TSensorConnection)
};

// Modbus identification keeps trying this long before the sensor counts as
// silent.
constexpr qint64 IdentifyBudgetMs = 2000;
// A failed attempt that ended at once (a port that cannot be opened) is not
// repeated faster than this.
constexpr int RetryPauseMs = 20;
// After an attempt the sensor answered with an error, the next one waits
// longer: an RS-485 bus is shared, and the answer will not change at once.
constexpr int AnsweredRetryPauseMs = 100;

// These type codes are singled out when accepting. The service device is kept only in production
// mode with the service menu visible. The web network type is offered its web page. The listed
// types trigger the explosion warning.
constexpr quint8 TypeCodeServiceDevice = 88;
constexpr quint8 TypeCodeWebNetwork = 108;
constexpr quint8 ExplosionWarningTypes[] = {85, 86, 87};

Q_LOGGING_CATEGORY(lcConnect, "pelinor.connect")
// Arion slave addresses.
constexpr int FirstArionAddress = 1;
constexpr int LastArionAddress = 63;
// Firmware below this names the type Q0031 "Q0197".
constexpr int RenamedModelFirmware = 242;
// A CO2 transmitter's value is read as it stands.
constexpr quint8 CO2Immediate = 0;

// Four hexadecimal digits, 0 when they are not.
quint16 HexWord(const QString &text)
{
    // Parsing in base 16 fails on empty or non-hex text and gives 0. For example "0242" gives
    // 0x0242 and "zz" gives 0; the cast keeps only the low 16 bits.
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok ? static_cast<quint16>(value) : 0;
}

} // namespace

namespace ConnectionTexts {

QString UnexpectedFailure() { return TTexts::tr("Unexpected sensor read/write failure occured!"); }
QString ConnectionFailed() { return TTexts::tr("Sensor connection failed!"); }
QString PortBusy() { return TTexts::tr("Selected port is already opened by another application!"); }
QString FirmwareNotSupported()
{
    return TTexts::tr("Firmware version on the connecting device is not supported by this program version.");
}
QString DeviceNotSupported() { return TTexts::tr("Connecting device is not supported by this program version."); }
QString InterfaceDifferent(const QString &typeName)
{
    return TTexts::tr("Interface for connected sensor %1 is different from selected!").arg(typeName) +
           TTexts::tr(" Select correct communication interface and try to connect again.");
}
QString SensorChanged()
{
    return TTexts::tr("Connected sensor was changed!") +
           TTexts::tr(" Select correct communication interface and try to connect again.");
}
QString PortRemoved()
{
    return TTexts::tr("USB device was disconnected!") +
           TTexts::tr(" Sensor will be disconnected! Press 'Connect' button to connect again.");
}

QString WriteProtected() { return TTexts::tr("Sensor is write-protected! Please close jumper!"); }

QString ProtocolNotSupported()
{
    return TTexts::tr("Selected protocol for this device is not supported by this program version.") +
           QLatin1Char('\n') +
           TTexts::tr("Protocol can be also changed by using a device keyboard. Please see user's manual.");
}

} // namespace ConnectionTexts

QString WebSetMessage(const TWebSetRequest &request)
{
    // The name arrives with its trailing blank, so an empty name leaves
    // "The device can be ...".
    const char *text = request.webOnly
                           ? "The device %1contains new firmware version and it can be adjusted via web interface only."
                           : "The device %1can be adjusted via web interface only.";
    // The text is looked up under the TfWebSetDlg context, not this unit's own.
    return QCoreApplication::translate("TfWebSetDlg", text).arg(request.deviceName);
}

TWriteProtectDevice WriteProtectDeviceOf(const TSensType &type)
{
    return {type.GetFamily() == DeviceFamily::Transmitter && type.IsKeypadGeneration(),
            type.GetJumperPicture() != 0 ? 2 : 1};
}

TSensorConnection::TSensorConnection(TSession &session, IConnectionUi &connectionUi) : s(session), ui(connectionUi) {}

int TSensorConnection::WindowInterfaceOfType(const TSensType &type)
{
    const int device = type.GetInterface();
    if (device == DeviceInterface::CurrentOutput || device == DeviceInterface::VoltageOutput || type.GetServiceCable())
        return InterfaceServiceCable;
    switch (device) {
    case DeviceInterface::RS232: return InterfaceRS232;
    case DeviceInterface::RS485: return InterfaceRS485;
    case DeviceInterface::Ethernet: return InterfaceEthernet;
    default: return -1;
    }
}

bool TSensorConnection::FirmwareSupported(const TSensType &type, quint16 v)
{
    // Both ranges are inclusive. A keypad-generation type at 0x0503 passes and one at 0x0432
    // fails. Other types pass up to 0x0280 and from 0x0290 to 0x0293.
    if (type.IsKeypadGeneration())
        return v <= 0x0431 || (v >= 0x0500 && v <= 0x0507);
    return v <= 0x0280 || (v >= 0x0290 && v <= 0x0293);
}

bool TSensorConnection::InterfaceMatches() const
{
    const bool cable = s.SensType.GetServiceCable();
    const int device = s.SensType.GetInterface();
    const int chosen = s.InterfaceType;
    // A service-cable type matches only the service-cable choice. A serial choice needs a
    // non-cable device of the same interface. Ethernet needs an Ethernet device whatever the cable
    // flag says.
    return (cable && chosen == InterfaceServiceCable) ||
           (!cable && chosen == InterfaceRS232 && device == DeviceInterface::RS232) ||
           (!cable && chosen == InterfaceRS485 && device == DeviceInterface::RS485) ||
           (chosen == InterfaceEthernet && device == DeviceInterface::Ethernet);
}

TConnectOutcome TSensorConnection::Connect()
{
    // An existing connection or no chosen interface returns at once, leaving the status line and
    // failure untouched.
    if (s.Connected() || s.InterfaceType == InterfaceNone)
        return TConnectOutcome::NotStarted;
    // The status text is kept so that a failure or a refusal can restore it.
    rememberedStatus_ = ui.StatusText();
    // Reset so that NoteFailure during this attempt starts from None.
    failure_ = {};
    ui.SetStatusText(TTexts::tr("Sensor connecting in progress") + TTexts::tr(", please wait..."));
    ui.SetBusy(true);
    bool firmwareOk = true;
    try {
        // The Ethernet configuration record is read for Ethernet sensors
        // only; serial sensors start without one.
        ReadEthernetConfig();
        if (s.InterfaceType == InterfaceEthernet) {
            firmwareOk = ConnectEthernetMeasuring();
        } else {
            // Set before probing, so that Accept's ModBus-disabled warning stays silent for serial
            // sensors.
            s.ModbusEnabled = true;
            IdentifySerialSensor();
            // Firmware is checked only when the session asks for it; otherwise firmwareOk stays
            // true.
            if (s.FirmwareCheck)
                firmwareOk = FirmwareSupported(s.SensType, s.FirmwareVersion);
        }
    } catch (const Exception &) {
        ui.SetBusy(false);
        ui.SetStatusText(QString());
        ReportFailure();
        return TConnectOutcome::Failed;
    }
    ui.SetBusy(false);
    ui.SetStatusText(QString());
    return AcceptOrRefuse(firmwareOk);
}

void TSensorConnection::ReportFailure()
{
    CloseTransports();
    // The port check needs our own ports closed: they hold its lock.
    const bool serialPort = !s.MspConnected && s.InterfaceType <= InterfaceRS485;
    if (serialPort)
        ClassifyPortFailure();
    // Only a busy port changes the headline text; every other kind shows only in the details line.
    const bool portBusy = serialPort && failure_.kind == TConnectFailure::TKind::PortBusy;
    // A failed connect leaves nothing connected, so the next click connects.
    s.MspConnected = false;
    s.NetConnected = false;
    const QString details = FailureDetails(s.CommSettings(), failure_);
    qCInfo(lcConnect).noquote() << "Sensor connection failed:" << details;
    ShowMessageOKDetails(portBusy ? ConnectionTexts::PortBusy() : ConnectionTexts::ConnectionFailed(), details,
                         TMsgDlgType::mtError);
    ui.SetStatusText(rememberedStatus_);
    ui.OpenCommSettings();
}

void TSensorConnection::ClassifyPortFailure()
{
    using K = TConnectFailure::TKind;
    // Busy and NoAccess replace whatever the probes noted, because the port itself kept the
    // exchange from starting.
    const TOpenStatus port = ProbeComPort(s.ComPort);
    if (port == TOpenStatus::Busy) {
        failure_ = {K::PortBusy, QString()};
        return;
    }
    if (port == TOpenStatus::NoAccess) {
        failure_ = {K::PortNoAccess, ComPortGroup(s.ComPort)};
        return;
    }
    // What the line said tells more than the port, unless nothing came.
    if (failure_.Answered() || failure_.kind == K::PortFailed || port == TOpenStatus::Opened)
        return;
    // This is reached only when the port did not open and nothing answered: NotSerial when the
    // probe says so, otherwise PortAbsent.
    failure_ = {port == TOpenStatus::NotSerial ? K::NotSerial : K::PortAbsent, QString()};
}

void TSensorConnection::NoteFailure(const Exception &e)
{
    const TConnectFailure failure = FailureOf(e);
    // An answered failure always replaces the one noted; an unanswered one replaces it only while
    // nothing has answered yet. For example, a checksum error followed by timeouts keeps
    // BadChecksum, so the report says the sensor answered badly rather than not at all.
    if (failure.Answered() || !failure_.Answered())
        failure_ = failure;
}

TConnectOutcome TSensorConnection::AcceptOrRefuse(bool firmwareOk)
{
    // Web-configured devices and type 108 offer their web page instead of
    // the setup pages. A serial sensor reports no module firmware.
    const quint32 moduleVersion = s.NetConnected && firmwareOk ? s.ModuleVersion : 0;
    bool webOnly = s.SensType.IsKeypadGeneration() && moduleVersion > 0x08FFFFFF;
    bool type108 = s.SensType.GetTypeCode() == TypeCodeWebNetwork;
    const int family = s.SensType.GetFamily();
    const bool family3 = family == DeviceFamily::WebGroupA;
    const bool family45 = family == DeviceFamily::WebGroupB || family == DeviceFamily::WebGroupC;
    bool networkOnly = false;
    bool networkOnly108 = false;
    bool calibrateOnly = false;
    // The web-group families see the dialog too, but their flags are never cleared below, so they
    // always end as Refused.
    if (webOnly || type108 || family3 || family45) {
        TWebSetRequest request;
        request.webOnly = webOnly;
        request.networkSettings = webOnly || type108;
        request.calibrate = webOnly && ui.ServiceMenuVisible();
        request.deviceName = s.AlterNames.AlterName(s.SensType.GetName()) + QLatin1Char(' ');
        request.url = WebAddress();
        const int result = ui.ShowWebSetDialog(request);
        // Choosing network settings turns webOnly into networkOnly and type108 into
        // networkOnly108. Choosing calibrate counts only when webOnly was set. For example, a
        // type-108 device that picks network settings is accepted with the NetworkOnly108 pages
        // unless another check refuses it.
        if (result == wsNetworkSettings) {
            networkOnly = webOnly;
            networkOnly108 = type108;
            webOnly = type108 = false;
        } else if (result == wsCalibrate && webOnly) {
            calibrateOnly = true;
            webOnly = false;
        }
    }
    bool serviceOnly = false;
    // The service device stays only while the service menu is visible in production mode.
    // Otherwise its code is cleared to 0, which leads to refusal below.
    if (s.SensType.GetTypeCode() == TypeCodeServiceDevice) {
        if (ui.ServiceMenuVisible() && s.ProductionMode)
            serviceOnly = true;
        else
            s.SensType.SetTypeCode(0);
    }
    const bool stillWeb = webOnly || type108 || family3 || family45;
    // Acceptance needs all four: good firmware, a known type code, no web path left, and a
    // matching interface.
    if (firmwareOk && s.SensType.GetTypeCode() != 0 && !stillWeb && InterfaceMatches()) {
        Accept(calibrateOnly, serviceOnly, networkOnly, networkOnly108);
        return TConnectOutcome::Accepted;
    }

    // Every refusal closes all transports and clears both connected flags, so the next Connect
    // starts from nothing.
    CloseTransports();
    s.NetConnected = false;
    s.MspConnected = false;
    // The settings dialog opens on the interface the device really has; a
    // device of no known type keeps the user's choice.
    const int deviceInterface = WindowInterfaceOfType(s.SensType);
    if (s.SensType.GetTypeCode() != 0 && deviceInterface >= 0)
        s.InterfaceType = static_cast<quint8>(deviceInterface);
    // The web dialog has already been shown on this path, since stillWeb implies the branch above
    // ran, so no message follows.
    if (stillWeb) {
        ui.SetStatusText(rememberedStatus_);
        return TConnectOutcome::Refused;
    }
    // The message is chosen in this order: bad firmware first, then an unknown type, then an
    // interface mismatch.
    if (!firmwareOk)
        ShowMessageOK(ConnectionTexts::FirmwareNotSupported(), TMsgDlgType::mtInformation);
    else if (s.SensType.GetTypeCode() == 0)
        ShowMessageOK(ConnectionTexts::DeviceNotSupported(), TMsgDlgType::mtInformation);
    else
        ShowMessageOK(ConnectionTexts::InterfaceDifferent(s.SensType.GetName()), TMsgDlgType::mtWarning);
    ui.SetStatusText(rememberedStatus_);
    ui.OpenCommSettings();
    return TConnectOutcome::Refused;
}

void TSensorConnection::Accept(bool calibrateOnly, bool serviceOnly, bool networkOnly, bool networkOnly108)
{
    const quint8 code = s.SensType.GetTypeCode();
    // The warning shows only while ShowExWrn is set and the code is one of the listed types; the
    // negated answer of ShowExWarning decides whether it shows again.
    if (s.ShowExWrn && std::find(std::begin(ExplosionWarningTypes), std::end(ExplosionWarningTypes), code) !=
                           std::end(ExplosionWarningTypes))
        s.ShowExWrn = !ui.ShowExWarning();
    s.SetupAllowed = CheckPasswords();
    const bool family1 = s.SensType.GetFamily() == DeviceFamily::Transmitter;
    if (family1 && !s.ModbusEnabled && !networkOnly)
        ShowMessageOK(TTexts::tr("ModBus is disabled! Some setup functions will not be available!"),
                      TMsgDlgType::mtWarning);
    const bool noModbusLabel = family1 && s.Protocol.GetProtocolType() != ProtocolType::ModBus;
    TPageSet pages = TPageSet::Full;
    // Calibrate wins over service, and service over the network sets. networkOnly and
    // networkOnly108 can both be set when a web-only device is also type 108, and NetworkOnly then
    // wins.
    if (calibrateOnly)
        pages = TPageSet::CalibrateOnly;
    else if (serviceOnly)
        pages = TPageSet::ServiceOnly;
    else if (networkOnly)
        pages = TPageSet::NetworkOnly;
    else if (networkOnly108)
        pages = TPageSet::NetworkOnly108;
    ui.ShowSensor(pages, noModbusLabel);
}

void TSensorConnection::IdentifySerialSensor()
{
    // Cleared first, so that only a successful probe sets it again.
    s.MspConnected = false;
    ConfigureTransports();
    // Behind an Ethernet module only Modbus TCP reaches the memory.
    if (s.InterfaceType == InterfaceEthernet) {
        if (TryModbus())
            return;
        throw ESensorRead(ConnectionTexts::UnexpectedFailure());
    }
    // A letter address is a Poseidon bus: nothing else is tried.
    if (s.CharAddress) {
        IdentifyPoseidon();
        return;
    }
    // Probes run in order: Modbus, then Adam, then Arion only for addresses 1 to 63. Each failed
    // probe closes its own port before the next one opens it.
    if (TryModbus() || TryAdam())
        return;
    if (s.DeviceAddress >= FirstArionAddress && s.DeviceAddress <= LastArionAddress && TryArion())
        return;
    // Only the Modbus retries note failures, so when this reaches Connect's catch, failure_ holds
    // what those retries saw.
    throw ESensorRead(ConnectionTexts::UnexpectedFailure());
}

void TSensorConnection::ConfigureTransports()
{
    if (s.InterfaceType == InterfaceEthernet) {
        s.Msp.SetProtocolKind(TSyncMBus::KindTcp);
        s.Msp.SetTcpPort(s.ModbusTcpPort);
        s.Msp.SetHostName(s.IPAddress);
        // Over TCP the slave address is always 1, and the serial transports are left as they were.
        s.Msp.SlaveAddress = 1;
        return;
    }
    s.Msp.SetProtocolKind(TSyncMBus::KindRtu);
    s.Msp.SetComPort(s.ComPort);
    s.Adam.SetPort(s.ComPort);
    s.Arion.SetPort(s.ComPort);
    s.Poseidon.SetPort(s.ComPort);
    // The rate in bit/s is turned into the transports' baud type code through BitRate.
    s.BitRate.SetValue(static_cast<quint32>(s.BaudRate));
    const quint8 baudType = s.BitRate.GetBaudType();
    s.Msp.SetBaudRate(baudType);
    s.Adam.SetBaudRate(baudType);
    s.Arion.SetBaudRate(baudType);
    s.Poseidon.SetBaudRate(baudType);
    s.Msp.SlaveAddress = s.DeviceAddress;
    // Arion accepts only 1 to 63, so the address is clamped. The clamp only matters outside that
    // range, and TryArion runs only inside it.
    s.Arion.SetSlaveAddr(std::clamp<int>(s.DeviceAddress, FirstArionAddress, LastArionAddress));
    s.Poseidon.SetSlaveAddr(CommSettings::AddressCharRule(s.DeviceAddress));
    s.Adam.IsRS485 = s.InterfaceType == InterfaceRS485;
}

bool TSensorConnection::TryModbus()
{
    // rom receives segment 3, which is used only for the firmware identity.
    TSegmentImage rom{};
    const qint64 start = Clock().NowMs();
    // AutoTimeout stays on only while identifying and is turned off on both exits.
    s.Msp.AutoTimeout = true;
    for (;;) {
        try {
            // Segments are read 1, 2, 3, and a failure anywhere restarts at segment 1. The saved
            // copies let WriteChangedSegmentImages write only the segments that changed.
            s.Msp.ReadSegment(1, s.SegmentImage1);
            s.Msp.ReadSegment(2, s.SegmentImage2);
            s.SavedImage1 = s.SegmentImage1;
            s.SavedImage2 = s.SegmentImage2;
            s.Msp.ReadSegment(3, rom);
            s.Msp.AutoTimeout = false;
            break;
        } catch (const Exception &e) {
            NoteFailure(e);
            // The 2000 ms budget is checked after each failure. If each attempt plus pause takes
            // 700 ms, the third failure comes at 2100 ms and ends the loop, so three attempts are
            // made.
            if (Clock().NowMs() - start >= IdentifyBudgetMs) {
                s.Msp.Close();
                s.Msp.AutoTimeout = false;
                return false;
            }
            Delay(FailureOf(e).Answered() ? AnsweredRetryPauseMs : RetryPauseMs);
        }
    }
    DecodeModbusIdentity(rom);
    // The pressure alarm of an Ethernet transmitter is scaled like its value.
    s.XPort.SetDecimals(static_cast<quint8>(s.Pressure.GetDecimals()));
    s.MspConnected = true;
    return true;
}

void TSensorConnection::DecodeModbusIdentity(const TSegmentImage &rom)
{
    const TFirmwareIdentity identity = FirmwareIdentity(rom);
    s.FirmwareVersion = identity.version;
    s.FirmwareDate = identity.date;
    // d, the number FirmwareNumber derives from the version, selects the layout. Above 209 the
    // protocol code and option come from segment 2; otherwise the protocol is fixed to ModBus.
    const int d = FirmwareNumber(s.FirmwareVersion);
    s.BitRate.SetCode(ImageWord(Reg::BaudDivisor, s.SegmentImage2));
    if (d > 209) {
        s.Protocol.SetCode(ImageWord(Reg::ProtocolCode, s.SegmentImage2));
        s.Protocol.SetOption(ImageWord(Reg::ProtocolOption, s.SegmentImage2));
    } else {
        s.Protocol.SetProtocolType(ProtocolType::ModBus);
    }
    s.SensType.SetDeviceId(ImageWord(Reg::DeviceId, s.SegmentImage1));
    SetQuantitiesFromImages(d);
}

void TSensorConnection::SetQuantitiesFromImages(int d)
{
    const quint16 quantities = s.SensType.GetQuantities();
    const quint16 config = ImageWord(Reg::ConfigWord, s.SegmentImage1);
    const TConfigWord channels(config);
    const quint16 unitWord = ImageWord(Reg::UnitWord, s.SegmentImage2);
    // Up to 220, temperature and pressure need no channel bit; humidity and CO2 always need one.
    const bool oldFirmware = d <= 220;

    // Below 230 the fixed default unit is used; from 230 the unit word from segment 2 is used.
    const auto setUnit = [&](TQuantity &q, quint8 oldUnit) {
        if (d < 230)
            q.SetUnitType(oldUnit);
        else
            q.SetUnitWord(unitWord);
    };
    const bool temperature =
        (quantities & QuantityBit::Temperature) != 0 && (oldFirmware || channels.Test(TConfigBit::TemperatureChannel));
    s.Temperature.SetQuantityType(temperature ? QuantityType::Temperature : QuantityType::None);
    if (temperature)
        setUnit(s.Temperature, UnitType::Celsius);

    const bool humidity =
        (quantities & QuantityBit::RelativeHumidity) != 0 && channels.Test(TConfigBit::HumidityChannel);
    s.Humidity.SetQuantityType(humidity ? QuantityType::RelativeHumidity : QuantityType::None);

    const bool pressure =
        (quantities & QuantityBit::Pressure) != 0 && (oldFirmware || channels.Test(TConfigBit::PressureOrCO2Channel));
    s.Pressure.SetQuantityType(pressure ? QuantityType::Pressure : QuantityType::None);
    if (pressure)
        setUnit(s.Pressure, UnitType::HPa);

    // CO2 and pressure share one channel bit, so the type's quantity bits decide which of them is
    // present.
    const bool co2 = (quantities & QuantityBit::CO2) != 0 && channels.Test(TConfigBit::PressureOrCO2Channel);
    s.CO2.SetQuantityType(co2 ? QuantityType::CO2 : QuantityType::None);
    if (co2)
        s.CO2.SetUnitWord(unitWord);

    // The computed quantity first comes from the config word. It is then forced to dew point when
    // none is set or d is below 215. It is cleared unless both temperature and humidity exist on a
    // non-fixed configuration.
    s.Computed.SetQuantityWord(config);
    if (temperature && humidity && !s.SensType.GetFixedConfig()) {
        if (s.Computed.GetQuantityType() == QuantityType::None || d < 215)
            s.Computed.SetQuantityType(QuantityType::DewPoint);
    } else {
        s.Computed.SetQuantityType(QuantityType::None);
    }
    // A dew point takes the temperature's unit, so this must follow the temperature unit being
    // set.
    if (s.Computed.GetQuantityType() == QuantityType::DewPoint)
        s.Computed.SetUnitType(s.Temperature.GetUnitType());
}

// Retries Initialize every 20 ms until it succeeds or 2000 ms pass; these failures are not noted
// in failure_.
bool TSensorConnection::InitializeAdam(quint8 address)
{
    const qint64 start = Clock().NowMs();
    for (;;) {
        try {
            s.Adam.Initialize(address);
            return true;
        } catch (const Exception &) {
            if (Clock().NowMs() - start >= IdentifyBudgetMs)
                return false;
            Delay(RetryPauseMs);
        }
    }
}

bool TSensorConnection::TryAdam()
{
    try {
        // A port that cannot be opened skips the Adam probe entirely.
        s.Adam.Open();
    } catch (const Exception &) {
        return false;
    }
    // A module in its default state answers at address 0 and 9600 bit/s.
    bool answered = InitializeAdam(s.DeviceAddress);
    // The second try uses 9600 bit/s and address 0; if reopening fails, answered stays false.
    if (!answered) {
        s.Adam.SetBaudRate(br9600);
        try {
            s.Adam.Open();
            answered = InitializeAdam(0);
        } catch (const Exception &) {
        }
    }
    if (answered) {
        try {
            IdentifyAdam();
        } catch (const Exception &) {
            answered = false;
        }
    }
    // A keypad-generation transmitter found over Adam is refused with a message, and probing moves
    // on to Arion.
    if (answered && s.SensType.GetFamily() == DeviceFamily::Transmitter && s.SensType.IsKeypadGeneration()) {
        ShowMessageOK(ConnectionTexts::ProtocolNotSupported(), TMsgDlgType::mtInformation);
        answered = false;
    }
    if (!answered) {
        // The Arion probe opens the port for itself alone.
        s.Adam.Close();
        return false;
    }
    SetStandardQuantities();
    s.MspConnected = true;
    return true;
}

void TSensorConnection::IdentifyAdam()
{
    s.Adam.ReadConfiguration(s.AdamConfig);
    QString firmware;
    s.Adam.ReadModuleInfo(1, firmware);
    // The module info holds the date in characters 0 to 3 and the version in 4 to 7, both
    // hexadecimal. For example "1A2B0242" gives date 0x1A2B and version 0x0242; missing characters
    // give 0.
    s.FirmwareVersion = HexWord(firmware.mid(4, 4));
    s.FirmwareDate = HexWord(firmware.mid(0, 4));
    s.BitRate.SetBaudType(s.AdamConfig.BaudCode);
    s.Protocol.SetOption(EncodeAdamAddress(s.AdamConfig.DataFormat));
    s.Protocol.SetProtocolType(s.AdamConfig.Checksum ? ProtocolType::AdamWithCrc : ProtocolType::AdamWithoutCrc);
    QString name;
    s.Adam.ReadModuleInfo(2, name);
    SetModelName(name);
}

bool TSensorConnection::TryArion()
{
    try {
        s.Arion.Connect();
        // Both groups are read before any item is used; item 0 gives the firmware and item 2 the
        // model name.
        s.Arion.ReadItems(TArionSensor::GroupVersion);
        s.Arion.ReadItems(2);
        s.FirmwareVersion = HexWord(s.Arion.GetItemValue(0));
        s.FirmwareDate = 0;
        s.BitRate.SetBaudType(static_cast<quint8>(s.Arion.BaudCode()));
        s.Protocol.SetProtocolType(ProtocolType::Arion);
        SetModelName(s.Arion.GetItemValue(2));
    } catch (const Exception &) {
        s.Arion.Disconnect();
        return false;
    }
    SetStandardQuantities();
    s.MspConnected = true;
    return true;
}

void TSensorConnection::SetModelName(const QString &name)
{
    // For example, firmware number 241 with "Q0197" becomes "Q0031", while from 242 on the name is
    // kept.
    const bool renamed = FirmwareNumber(s.FirmwareVersion) < RenamedModelFirmware && name == QLatin1String("Q0197");
    s.SensType.SetName(renamed ? QStringLiteral("Q0031") : name);
}

void TSensorConnection::SetStandardQuantities()
{
    // Unlike the Modbus path, quantities come from the type's bits alone, with no channel word.
    // From firmware number 230 on, units are left Unspecified.
    const quint16 quantities = s.SensType.GetQuantities();
    const bool newUnits = FirmwareNumber(s.FirmwareVersion) >= 230;
    const bool temperature = (quantities & QuantityBit::Temperature) != 0;
    const bool humidity = (quantities & QuantityBit::RelativeHumidity) != 0;
    const bool pressure = (quantities & QuantityBit::Pressure) != 0;
    const bool co2 = (quantities & QuantityBit::CO2) != 0;
    s.Temperature.SetQuantityType(temperature ? QuantityType::Temperature : QuantityType::None);
    if (temperature)
        s.Temperature.SetUnitType(newUnits ? UnitType::Unspecified : UnitType::Celsius);
    s.Humidity.SetQuantityType(humidity ? QuantityType::RelativeHumidity : QuantityType::None);
    s.Pressure.SetQuantityType(pressure ? QuantityType::Pressure : QuantityType::None);
    if (pressure)
        s.Pressure.SetUnitType(newUnits ? UnitType::Unspecified : UnitType::HPa);
    s.CO2.SetQuantityType(co2 ? QuantityType::CO2 : QuantityType::None);
    if (co2)
        s.CO2.SetInterpretation(CO2Immediate);
    const bool computed = temperature && humidity && !s.SensType.GetFixedConfig();
    // This is the generic Computed type; IdentifyPoseidon narrows it afterwards.
    s.Computed.SetQuantityType(computed ? QuantityType::Computed : QuantityType::None);
}

void TSensorConnection::IdentifyPoseidon()
{
    TPoseidonSensor &p = s.Poseidon;
    // Connect fills the item values read below. There is no retry, so an exception goes straight
    // to Connect's catch.
    p.Connect();
    s.FirmwareVersion = HexWord(p.GetItemValue(0));
    s.FirmwareDate = 0;
    s.SensType.SetName(p.GetItemValue(1));
    // The quantities the type has, in the units the bus reports.
    SetStandardQuantities();
    // An item maps to its unit only when, uppercased, it equals the expected text; anything else
    // is Unspecified. For example, item 7 reading "c" gives Celsius.
    const auto unit = [&p](int item, const char *expected, quint8 unitType) {
        return p.GetItemValue(item).toUpper() == QLatin1String(expected) ? unitType : UnitType::Unspecified;
    };
    if (s.Temperature.GetQuantityType() != QuantityType::None)
        s.Temperature.SetUnitType(unit(7, "C", UnitType::Celsius));
    if (s.Humidity.GetQuantityType() != QuantityType::None)
        s.Humidity.SetUnitType(unit(8, "%", UnitType::Percent));
    if (s.Computed.GetQuantityType() != QuantityType::None) {
        const QString kind = p.GetItemValue(9);
        // Kinds other than D and H keep the generic Computed type.
        if (kind == QLatin1String("D")) {
            s.Computed.SetQuantityType(QuantityType::DewPoint);
            s.Computed.SetUnitType(UnitType::Celsius);
        } else if (kind == QLatin1String("H")) {
            s.Computed.SetQuantityType(QuantityType::AbsoluteHumidity);
            s.Computed.SetUnitType(UnitType::GramsPerCubicMetre);
        }
    }
    if (s.Pressure.GetQuantityType() != QuantityType::None)
        s.Pressure.SetUnitType(unit(10, "P", UnitType::KPa));
    s.BitRate.SetBaudType(static_cast<quint8>(p.BaudCode()));
    s.Protocol.SetProtocolType(ProtocolType::Poseidon);
    s.MspConnected = true;
}

// Closes every transport whichever one connected, so failure, refusal and Disconnect share this
// one reset.
void TSensorConnection::CloseTransports()
{
    s.NetMbus.Close();
    s.Msp.Close();
    s.Adam.Close();
    s.Arion.Disconnect();
    s.Poseidon.Disconnect();
}

void TSensorConnection::Disconnect()
{
    // The UI is told first even when nothing was connected; the session flags are reset only when
    // something was.
    ui.ShowDisconnected();
    if (s.Connected()) {
        CloseTransports();
        s.SetupAllowed = false;
        s.ModbusEnabled = false;
        s.NetConnected = false;
        s.MspConnected = false;
    }
}

void TSensorConnection::CheckSensorIdentity()
{
    quint16 high = 0;
    quint16 low = 0;
    try {
        // The serial number is read live and compared with the copy in segment 1 read at connect.
        // A read failure becomes ESensorWrite; a mismatch becomes ESensorChanged.
        s.Msp.ReadRegisterPair(Reg::SerialNumberLow, high, low);
    } catch (const Exception &) {
        throw ESensorWrite(ConnectionTexts::UnexpectedFailure());
    }
    if (low != ImageWord(Reg::SerialNumberLow, s.SegmentImage1) ||
        high != ImageWord(Reg::SerialNumberHigh, s.SegmentImage1))
        throw ESensorChanged(ConnectionTexts::SensorChanged());
}

void TSensorConnection::PortRemoved(const QString &name)
{
    const int port = PortNames::ParseComNumber(name);
    // Only the session's own COM port counts, and only while connected to a type whose interface
    // is not Ethernet.
    if (port != s.ComPort || !s.Connected() || s.SensType.GetInterface() == DeviceInterface::Ethernet)
        return;
    ShowMessageOK(ConnectionTexts::PortRemoved(), TMsgDlgType::mtWarning);
    Disconnect();
    ui.OpenCommSettings();
}

void WriteChangedSegmentImages(TSession &s)
{
    // Each segment is compared with the copy saved at connect or at the last write, and only
    // changed segments are written. The saved copy is updated only after the write returns, so a
    // write that throws leaves the segment marked as changed for the next call.
    if (s.SegmentImage1 != s.SavedImage1) {
        s.Msp.WriteSegment(1, s.SegmentImage1);
        s.SavedImage1 = s.SegmentImage1;
    }
    if (s.SegmentImage2 != s.SavedImage2) {
        s.Msp.WriteSegment(2, s.SegmentImage2);
        s.SavedImage2 = s.SegmentImage2;
    }
}
