/*
 * Wraps the handle calls in classes. The constructor takes the handle from a create call and
 * refuses a null one, and the destructor destroys it. Each setter and transfer hands its result
 * code to RaiseBusProtocolError, while the getters return values directly. Subclasses choose the
 * create call and open from their own fields: port settings for serial, host name for TCP.
 */
#include "transport/uMbusMasterFunctions.h"

#include "shell/uErrors.h"
#include "transport/BusProtocolExceptions.h"

namespace {

// Spans report size_t sizes, but the handle calls take int counts.
int Count(std::size_t size) { return static_cast<int>(size); }

} // namespace

// createCall is used only to name the failed call in the error text.
TMbusMasterFunctions::TMbusMasterFunctions(QObject *owner, TMbusHandle handle, const char *createCall)
    : owner_(owner), handle_(handle)
{
    if (handle_ == nullptr)
        throw EOutOfResources(QStringLiteral("Call of %1 failed!").arg(QLatin1String(createCall)));
}

TMbusMasterFunctions::~TMbusMasterFunctions()
{
    if (handle_ != nullptr)
        mbusMaster_destroyProtocol(handle_);
}

// The result is dropped; the close call fails only on a null handle, which the constructor
// excludes.
void TMbusMasterFunctions::closeProtocol() { (void)mbusMaster_closeProtocol(handle_); }

bool TMbusMasterFunctions::isOpen() const { return mbusMaster_isOpen(handle_) == 1; }

void TMbusMasterFunctions::writeMultipleRegisters(int slaveAddr, int startRef, std::span<const quint16> regArr)
{
    // The span size becomes refCnt, so an empty span is rejected by the handle call's count check.
    RaiseBusProtocolError(
        mbusMaster_writeMultipleRegisters(handle_, slaveAddr, startRef, regArr.data(), Count(regArr.size())));
}

void TMbusMasterFunctions::writeMultipleLongInts(int slaveAddr, int startRef, std::span<const qint32> int32Arr)
{
    RaiseBusProtocolError(
        mbusMaster_writeMultipleLongInts(handle_, slaveAddr, startRef, int32Arr.data(), Count(int32Arr.size())));
}

void TMbusMasterFunctions::readMultipleRegisters(int slaveAddr, int startRef, std::span<quint16> regArr)
{
    RaiseBusProtocolError(
        mbusMaster_readMultipleRegisters(handle_, slaveAddr, startRef, regArr.data(), Count(regArr.size())));
}

void TMbusMasterFunctions::readMultipleLongInts(int slaveAddr, int startRef, std::span<qint32> int32Arr)
{
    // Each long int takes two registers, so the span may hold at most half the register limit.
    RaiseBusProtocolError(
        mbusMaster_readMultipleLongInts(handle_, slaveAddr, startRef, int32Arr.data(), Count(int32Arr.size())));
}

void TMbusMasterFunctions::writeSingleRegister(int slaveAddr, int regAddr, quint16 regVal)
{
    RaiseBusProtocolError(mbusMaster_writeSingleRegister(handle_, slaveAddr, regAddr, regVal));
}

// Getters forward without checking a result code; the handle is known to be non-null.
int TMbusMasterFunctions::timeout() const { return mbusMaster_getTimeout(handle_); }

void TMbusMasterFunctions::setTimeout(int ms) { RaiseBusProtocolError(mbusMaster_setTimeout(handle_, ms)); }

void TMbusMasterFunctions::setLateAnswerWait(int ms)
{
    RaiseBusProtocolError(mbusMaster_setLateAnswerWait(handle_, ms));
}

int TMbusMasterFunctions::pollDelay() const { return mbusMaster_getPollDelay(handle_); }

void TMbusMasterFunctions::setPollDelay(int ms) { RaiseBusProtocolError(mbusMaster_setPollDelay(handle_, ms)); }

int TMbusMasterFunctions::retryCnt() const { return mbusMaster_getRetryCnt(handle_); }

void TMbusMasterFunctions::setRetryCnt(int count) { RaiseBusProtocolError(mbusMaster_setRetryCnt(handle_, count)); }

void TMbusMasterFunctions::setBigEndianInts(bool on)
{
    // The cached flag is updated only after RaiseBusProtocolError returns.
    RaiseBusProtocolError(on ? mbusMaster_configureBigEndianInts(handle_)
                             : mbusMaster_configureLittleEndianInts(handle_));
    bigEndianInts_ = on;
}

void TMbusMasterFunctions::setSwappedFloats(bool on)
{
    RaiseBusProtocolError(on ? mbusMaster_configureSwappedFloats(handle_) : mbusMaster_configureIeeeFloats(handle_));
    swappedFloats_ = on;
}

// Opens from the fields as they stand now; changing them affects only the next open.
void TMbusSerialMasterProtocol::openProtocol()
{
    RaiseBusProtocolError(mbusMaster_openSerialProtocol(handle(), portName.toLocal8Bit().constData(), baudRate,
                                                        dataBits, stopBits, parity));
}

TMbusAsciiMasterProtocol::TMbusAsciiMasterProtocol(QObject *owner)
    : TMbusSerialMasterProtocol(owner, mbusMaster_createAsciiProtocol(), "mbusMaster_createAsciiProtocol")
{
}

TMbusRtuMasterProtocol::TMbusRtuMasterProtocol(QObject *owner)
    : TMbusSerialMasterProtocol(owner, mbusMaster_createRtuProtocol(), "mbusMaster_createRtuProtocol")
{
}

TMbusTcpMasterProtocol::TMbusTcpMasterProtocol(QObject *owner)
    : TMbusMasterFunctions(owner, mbusMaster_createTcpProtocol(), "mbusMaster_createTcpProtocol")
{
}

// The port comes from setPort, and must be set before this call.
void TMbusTcpMasterProtocol::openProtocol()
{
    RaiseBusProtocolError(mbusMaster_openTcpProtocol(handle(), hostName.toLocal8Bit().constData()));
}

quint16 TMbusTcpMasterProtocol::port() const { return mbusMaster_getTcpPort(handle()); }

void TMbusTcpMasterProtocol::setPort(quint16 port) { RaiseBusProtocolError(mbusMaster_setTcpPort(handle(), port)); }
