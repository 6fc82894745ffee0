/*
 * Wraps one library Modbus master object (RTU, ASCII or TCP) behind a class that keeps every line
 * setting in its own fields. Each setter stores its code and passes it at once to the inner
 * object, but only when the object is of the matching kind and the code maps to a library value.
 * Open reapplies all stored settings to whichever inner object exists, then opens it. Changing the
 * kind builds a new inner object, so the fields, not the inner object, hold the settings. Register
 * reads and writes go straight to the inner object.
 */
#include "transport/uSyncMbus.h"

#include <array>

namespace {

// The index is the baud code: code 6 gives 9600 and code 14 gives 256000. Custom code 15 has no
// entry.
constexpr std::array<int, 15> BaudRates = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                           19200, 38400, 56000, 57600, 115200, 128000, 256000};

// Only the low seven bits of a baud code select the rate.
constexpr quint8 BaudCodeMask = 0x7F;

bool IsSerialKind(quint8 kind) { return kind == TSyncMBus::KindAscii || kind == TSyncMBus::KindRtu; }

// Any kind other than ASCII or TCP builds an RTU object, values above 2 included.
std::unique_ptr<TMbusMasterFunctions> CreateInner(quint8 kind, QObject *owner)
{
    switch (kind) {
    case TSyncMBus::KindAscii: return std::make_unique<TMbusAsciiMasterProtocol>(owner);
    case TSyncMBus::KindTcp: return std::make_unique<TMbusTcpMasterProtocol>(owner);
    default: return std::make_unique<TMbusRtuMasterProtocol>(owner);
    }
}

} // namespace

int MbusBaudRateValue(int code)
{
    return code >= 0 && code < static_cast<int>(BaudRates.size()) ? BaudRates[static_cast<size_t>(code)] : -1;
}

TSyncMBus::TSyncMBus(QObject *owner) : owner_(owner), inner_(CreateInner(KindRtu, owner)) {}

TSyncMBus::~TSyncMBus() { inner_->closeProtocol(); }

TMbusSerialMasterProtocol *TSyncMBus::Serial() const
{
    // The cast relies on ASCII and RTU being the serial protocol objects CreateInner builds. For
    // TCP it returns null, and the setters then skip their serial step.
    return IsSerialKind(kind_) ? static_cast<TMbusSerialMasterProtocol *>(inner_.get()) : nullptr;
}

TMbusTcpMasterProtocol *TSyncMBus::Tcp() const
{
    return kind_ == KindTcp ? static_cast<TMbusTcpMasterProtocol *>(inner_.get()) : nullptr;
}

void TSyncMBus::SetProtocolKind(quint8 kind)
{
    // Kinds above 2 are ignored, and the current connection stays as it is.
    if (kind == kind_ || kind > KindTcp)
        return;
    const bool wasOpen = IsOpen();
    // The new object is built before kind_ changes, so kind and object switch together. The reopen
    // then writes every stored setting into the fresh object, which the setters never touched.
    auto inner = CreateInner(kind, owner_);
    kind_ = kind;
    inner_ = std::move(inner); // freeing the old object closes it
    if (wasOpen)
        Open();
}

bool TSyncMBus::IsOpen() const { return inner_->isOpen(); }

void TSyncMBus::SetComPort(quint8 portNo)
{
    // The port is closed while the name changes. Port 3 gives the device name \\.\COM3.
    const bool wasOpen = IsOpen();
    if (wasOpen)
        Close();
    portNo_ = portNo;
    if (auto *serial = Serial())
        serial->portName = QStringLiteral("\\\\.\\COM%1").arg(portNo);
    if (wasOpen)
        Open();
}

int TSyncMBus::SelectedBitRate() const
{
    // Only the low seven bits count: code 0x86 selects 6, which is 9600, and 0x0F selects
    // customBaud_.
    const int code = baudCode_ & BaudCodeMask;
    if (code == CustomBaudCode)
        return customBaud_;
    const int rate = MbusBaudRateValue(code);
    // Codes 16..127 have no table entry and keep the rate last applied.
    return rate > 0 ? rate : appliedBitRate_;
}

void TSyncMBus::SetBaudRate(quint8 code)
{
    baudCode_ = code;
    const int masked = code & BaudCodeMask;
    // Masked codes above 15 are stored but change neither appliedBitRate_ nor the line.
    if (masked > CustomBaudCode)
        return;
    appliedBitRate_ = SelectedBitRate();
    if (auto *serial = Serial())
        serial->baudRate = appliedBitRate_;
}

void TSyncMBus::SetParity(quint8 code)
{
    parityCode_ = code;
    auto *serial = Serial();
    // Parity codes 0..2 reach the library unchanged. Higher codes are only stored.
    if (serial != nullptr && code <= 2)
        serial->parity = code;
}

void TSyncMBus::SetDataBits(quint8 code)
{
    dataBitsCode_ = code;
    auto *serial = Serial();
    // Code 3 means seven data bits and code 4 eight. Codes 0..2 are stored but never reach the
    // library.
    if (serial != nullptr && (code == 3 || code == 4))
        serial->dataBits = code == 3 ? 7 : 8;
}

void TSyncMBus::SetStopBits(quint8 code)
{
    stopBitsCode_ = code;
    auto *serial = Serial();
    // Code 0 gives one stop bit and code 2 gives two. Code 1, one and a half, is stored but not
    // applied.
    if (serial != nullptr && (code == 0 || code == 2))
        serial->stopBits = code == 0 ? 1 : 2;
}

void TSyncMBus::SetHostName(const QString &hostName)
{
    hostName_ = hostName;
    // There is no reopen here, unlike SetTcpPort. Open copies hostName_ again anyway.
    if (auto *tcp = Tcp())
        tcp->hostName = hostName;
}

void TSyncMBus::SetTcpPort(quint16 port)
{
    // Only an open TCP connection is reopened. For a serial kind the port is just stored for a
    // later switch to TCP.
    const bool reopen = kind_ == KindTcp && IsOpen();
    if (reopen)
        Close();
    tcpPort_ = port;
    if (auto *tcp = Tcp())
        tcp->setPort(port);
    if (reopen)
        Open();
}

void TSyncMBus::ApplySerialSettings()
{
    // This runs only for the ASCII and RTU kinds. Each setter gets its stored code, so the same
    // code-to-value rules hold as when it is called directly.
    Serial()->portName = QStringLiteral("\\\\.\\COM%1").arg(portNo_);
    SetBaudRate(baudCode_);
    SetDataBits(dataBitsCode_);
    SetStopBits(stopBitsCode_);
    SetParity(parityCode_);
}

void TSyncMBus::ApplyTcpSettings()
{
    Tcp()->hostName = hostName_;
    Tcp()->setPort(tcpPort_);
}

void TSyncMBus::Open()
{
    // Open always closes first, so calling it on an open connection reconnects with the stored
    // settings.
    if (IsOpen())
        Close();
    if (kind_ == KindTcp)
        ApplyTcpSettings();
    else
        ApplySerialSettings();
    inner_->openProtocol();
}

void TSyncMBus::Close() { inner_->closeProtocol(); }

// The register calls pass straight to the inner object, with the spans as given.
void TSyncMBus::WriteMultipleRegisters(int slaveAddr, int startRef, std::span<const quint16> regArr)
{
    inner_->writeMultipleRegisters(slaveAddr, startRef, regArr);
}

void TSyncMBus::WriteMultipleLongInts(int slaveAddr, int startRef, std::span<const qint32> int32Arr)
{
    inner_->writeMultipleLongInts(slaveAddr, startRef, int32Arr);
}

void TSyncMBus::ReadMultipleRegisters(int slaveAddr, int startRef, std::span<quint16> regArr)
{
    inner_->readMultipleRegisters(slaveAddr, startRef, regArr);
}

void TSyncMBus::ReadMultipleLongInts(int slaveAddr, int startRef, std::span<qint32> int32Arr)
{
    inner_->readMultipleLongInts(slaveAddr, startRef, int32Arr);
}

void TSyncMBus::WriteSingleRegister(int slaveAddr, int regAddr, quint16 regVal)
{
    inner_->writeSingleRegister(slaveAddr, regAddr, regVal);
}
