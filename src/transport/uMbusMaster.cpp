/*
 * Implements the handle-based Modbus master calls. Each handle is a heap TMbusProtocol that holds
 * the settings and owns the wire; the open calls build that wire, and close drops it. The register
 * calls check 1-based references and then run the wire call through Transfer, which applies the
 * poll delay, the time-outs and the retries. MbusResultOfError turns wire error numbers into
 * result codes from one table. The long-int calls pack two registers per value in the chosen word
 * order and go through the register calls, so they share those calls' checks and retries.
 */
#include "transport/uMbusMaster.h"

#include "shell/uClock.h"
#include "transport/uMbusWire.h"
#include "transport/uWireTrace.h"

#include <modbus/modbus.h>

#include <cerrno>
#include <vector>

// Fixed at create: it decides which open call the handle accepts and which serial wire is built.
enum class TMbusProtocolKind { Rtu, Ascii, Tcp };

struct TMbusProtocol {
    explicit TMbusProtocol(TMbusProtocolKind k) : kind(k) {}

    TMbusProtocolKind kind;
    // Empty until an open call; every open assigns it again and close resets it.
    std::unique_ptr<IMbusWire> wire;
    int timeoutMs = MbusDefaultTimeoutMs;
    int pollDelayMs = 0;
    int retryCnt = 0;
    // -1 and 0 are passed unchanged to the wire on each attempt, where -1 means no cap.
    int lateAnswerWaitMs = -1;
    bool bigEndianInts = false;
    bool swappedFloats = false;
    quint16 tcpPort = MbusDefaultTcpPort;
    // Clock time stamped after each attempt; WaitPollDelay measures the pause from it.
    qint64 lastTransferMs = 0;
};

namespace {

// Error numbers of the system and of the Modbus library and the result codes
// they give in a transaction and in an open. Exception replies come as
// MODBUS_ENOBASE + code; codes above 4 have no result of their own.
struct TErrorCode {
    // errno-style number from the wire and its result code during a transaction and during an
    // open.
    int error;
    int transferCode;
    int openCode;
};

constexpr int ExceptionBase = MODBUS_ENOBASE;

// Searched front to back and the first match wins. Some numbers map differently in the two
// columns: ETIMEDOUT is a reply time-out in a transaction but a connect error in an open, and
// EBADF is an illegal state in a transaction but an open error in an open.
constexpr TErrorCode ErrorCodes[] = {
    {ETIMEDOUT, MbusReplyTimeout, MbusTcpConnectError},
    {EMBBADCRC, MbusChecksumError, MbusChecksumError},
    {EPROTO, MbusInvalidFrame, MbusInvalidFrame},
    {EMBBADDATA, MbusInvalidReply, MbusInvalidReply},
    {EMBBADSLAVE, MbusInvalidReply, MbusInvalidReply},
    {EMBMDATA, MbusIllegalArgument, MbusIllegalArgument},
    {ExceptionBase + 0, MbusExceptionResponse, MbusExceptionResponse},
    {EMBXILFUN, MbusIllegalFunction, MbusIllegalFunction},
    {EMBXILADD, MbusIllegalAddress, MbusIllegalAddress},
    {EMBXILVAL, MbusIllegalValue, MbusIllegalValue},
    {EMBXSFAIL, MbusSlaveFailure, MbusSlaveFailure},
    {EMBXACK, MbusExceptionResponse, MbusExceptionResponse},
    {EMBXSBUSY, MbusExceptionResponse, MbusExceptionResponse},
    {EMBXNACK, MbusExceptionResponse, MbusExceptionResponse},
    {EMBXMEMPAR, MbusExceptionResponse, MbusExceptionResponse},
    {ExceptionBase + MODBUS_EXCEPTION_NOT_DEFINED, MbusExceptionResponse, MbusExceptionResponse},
    {EMBXGPATH, MbusExceptionResponse, MbusExceptionResponse},
    {EMBXGTAR, MbusExceptionResponse, MbusExceptionResponse},
    {EMBBADEXC, MbusExceptionResponse, MbusExceptionResponse},
    {EMBUNKEXC, MbusExceptionResponse, MbusExceptionResponse},
    {ECONNRESET, MbusConnectionClosed, MbusTcpConnectError},
    {EPIPE, MbusConnectionClosed, MbusTcpConnectError},
    {ECONNREFUSED, MbusTcpConnectError, MbusTcpConnectError},
    {ECONNABORTED, MbusConnectionClosed, MbusTcpConnectError},
    {EHOSTUNREACH, MbusTcpConnectError, MbusTcpConnectError},
    {ENETUNREACH, MbusTcpConnectError, MbusTcpConnectError},
    {EINPROGRESS, MbusTcpConnectError, MbusTcpConnectError},
    {EBADF, MbusIllegalState, MbusOpenError},
    {EINVAL, MbusIllegalArgument, MbusIllegalArgument},
    {EBUSY, MbusPortAlreadyOpen, MbusPortAlreadyOpen},
    {EWOULDBLOCK, MbusOpenError, MbusOpenError},
    {ENOENT, MbusOpenError, MbusOpenError},
    {ENODEV, MbusOpenError, MbusOpenError},
    {ENXIO, MbusOpenError, MbusOpenError},
    {ENOTTY, MbusOpenError, MbusOpenError},
    {EACCES, MbusPortNoAccess, MbusPortNoAccess},
    {EPERM, MbusPortNoAccess, MbusPortNoAccess},
    {EMFILE, MbusFiledesExceeded, MbusFiledesExceeded},
    {ENFILE, MbusFiledesExceeded, MbusFiledesExceeded},
    {EADDRINUSE, MbusPortAlreadyBound, MbusPortAlreadyBound},
    {EADDRNOTAVAIL, MbusPortNotAvail, MbusPortNotAvail},
    {ENOTSOCK, MbusSocketLibError, MbusSocketLibError},
    {EIO, MbusIoError, MbusIoError},
};

constexpr int MaxReadRegisters = MODBUS_MAX_READ_REGISTERS;
constexpr int MaxWriteRegisters = MODBUS_MAX_WRITE_REGISTERS;
// References run from 1 to 65536, which covers protocol addresses 0 to 65535.
constexpr int MaxReference = 0x10000;

// A block must start at 1 or above and end at or below MaxReference. For example, start 65535 with
// count 2 ends at 65536 and passes, while count 3 fails, and so does start 0.
bool ReferencesValid(int startRef, int count, int maxCount)
{
    return count >= 1 && count <= maxCount && startRef >= 1 && startRef - 1 + count <= MaxReference;
}

// Only a missing, damaged or misframed reply is retried; exception replies and other errors return
// at once.
bool IsRetryable(int error) { return error == ETIMEDOUT || error == EMBBADCRC || error == EPROTO; }

// Keeps the poll delay between the end of the last transaction and the next.
void WaitPollDelay(TMbusProtocol &p)
{
    // A delay of 0 disables the wait.
    if (p.pollDelayMs <= 0)
        return;
    // With a delay of 50 ms and the last transaction ended 20 ms ago, this waits 30 ms.
    const qint64 since = Clock().NowMs() - p.lastTransferMs;
    if (since < p.pollDelayMs)
        Delay(static_cast<int>(p.pollDelayMs - since));
}

// Runs one transaction with the protocol's retries and poll delay.
template <typename Call>
int Transfer(TMbusHandle h, Call call)
{
    // These codes are returned directly rather than looked up from an error number.
    if (h == nullptr)
        return MbusIllegalArgument;
    if (!h->wire || !h->wire->IsOpen())
        return MbusIllegalState;
    int error = 0;
    // retryCnt counts repeats, so retryCnt 2 allows up to 3 attempts.
    for (int attempt = 0; attempt <= h->retryCnt; ++attempt) {
        WaitPollDelay(*h);
        // The settings go to the wire on every attempt, so a setter takes effect on the next
        // transaction without reopening.
        h->wire->SetReplyTimeoutMs(h->timeoutMs);
        h->wire->SetLateAnswerWaitMs(h->lateAnswerWaitMs);
        error = call(*h->wire);
        // Failed attempts are stamped too, so the poll delay also spaces out the retries.
        h->lastTransferMs = Clock().NowMs();
        // A wire that closed itself during the attempt is not tried again.
        if (!IsRetryable(error) || !h->wire->IsOpen())
            break;
    }
    // Only the last attempt's error is reported, mapped as a transaction error.
    return MbusResultOfError(error, false);
}

// For 0x12345678 this gives 0x5678 and HighWord gives 0x1234; for -1 both give 0xFFFF.
quint16 LowWord(qint32 v) { return static_cast<quint16>(static_cast<quint32>(v) & 0xFFFF); }

quint16 HighWord(qint32 v) { return static_cast<quint16>(static_cast<quint32>(v) >> 16); }

TMbusHandle Create(TMbusProtocolKind kind) { return new TMbusProtocol(kind); }

// The member pointer lets one inclusive range check serve every int option; a rejected value
// leaves the field unchanged.
int SetOption(TMbusHandle h, int TMbusProtocol::*field, int value, int minimum, int maximum)
{
    if (h == nullptr || value < minimum || value > maximum)
        return MbusIllegalArgument;
    h->*field = value;
    return MbusOk;
}

// A null handle reads as 0, which getters cannot tell from a real 0.
int GetOption(TMbusHandle h, int TMbusProtocol::*field) { return h == nullptr ? 0 : h->*field; }

int SetFlag(TMbusHandle h, bool TMbusProtocol::*field, bool value)
{
    if (h == nullptr)
        return MbusIllegalArgument;
    h->*field = value;
    return MbusOk;
}

} // namespace

// 0 always maps to MbusOk. A number missing from the table falls back to MbusOpenError during an
// open and to MbusIoError otherwise.
int MbusResultOfError(int error, bool duringOpen)
{
    if (error == 0)
        return MbusOk;
    for (const TErrorCode &e : ErrorCodes) {
        if (e.error == error)
            return duringOpen ? e.openCode : e.transferCode;
    }
    return duringOpen ? MbusOpenError : MbusIoError;
}

TMbusHandle mbusMaster_createRtuProtocol() { return Create(TMbusProtocolKind::Rtu); }

TMbusHandle mbusMaster_createAsciiProtocol() { return Create(TMbusProtocolKind::Ascii); }

TMbusHandle mbusMaster_createTcpProtocol() { return Create(TMbusProtocolKind::Tcp); }

// Deleting the handle also destroys the wire it owns.
void mbusMaster_destroyProtocol(TMbusHandle handle) { delete handle; }

int mbusMaster_openSerialProtocol(TMbusHandle handle, const char *portName, int baudRate, int dataBits, int stopBits,
                                  int parity)
{
    // The handle's kind must match the call; a TCP handle cannot open a serial port.
    if (handle == nullptr || portName == nullptr || handle->kind == TMbusProtocolKind::Tcp)
        return MbusIllegalArgument;
    // Only a wire that is still open blocks the call; a closed wire is replaced.
    if (handle->wire && handle->wire->IsOpen())
        return MbusPortAlreadyOpen;
    const TSerialLineSettings settings{baudRate, dataBits, stopBits, parity};
    const QString name = QString::fromLocal8Bit(portName);
    int error = 0;
    // The open function sets error, and the result is mapped with the open column of the table.
    handle->wire =
        TraceWire(handle->kind == TMbusProtocolKind::Rtu ? OpenRtuWire(name, settings, handle->timeoutMs, &error)
                                                         : OpenAsciiWire(name, settings, handle->timeoutMs, &error));
    return MbusResultOfError(error, true);
}

int mbusMaster_openTcpProtocol(TMbusHandle handle, const char *hostName)
{
    if (handle == nullptr || hostName == nullptr || handle->kind != TMbusProtocolKind::Tcp)
        return MbusIllegalArgument;
    // The TCP open reports MbusIllegalState here, while the serial open reports
    // MbusPortAlreadyOpen.
    if (handle->wire && handle->wire->IsOpen())
        return MbusIllegalState;
    int error = 0;
    // The port is read when the open runs, so a later setTcpPort only applies to the next open.
    handle->wire = TraceWire(OpenTcpWire(QString::fromLocal8Bit(hostName), handle->tcpPort, handle->timeoutMs, &error));
    return MbusResultOfError(error, true);
}

int mbusMaster_setTcpPort(TMbusHandle handle, quint16 port)
{
    if (handle == nullptr)
        return MbusIllegalArgument;
    // Any 16-bit value is accepted without a range check.
    handle->tcpPort = port;
    return MbusOk;
}

quint16 mbusMaster_getTcpPort(TMbusHandle handle) { return handle == nullptr ? 0 : handle->tcpPort; }

int mbusMaster_closeProtocol(TMbusHandle handle)
{
    if (handle == nullptr)
        return MbusIllegalArgument;
    // Dropping the wire closes it; the handle keeps its settings and can be opened again.
    handle->wire.reset();
    return MbusOk;
}

int mbusMaster_isOpen(TMbusHandle handle)
{
    return handle != nullptr && handle->wire && handle->wire->IsOpen() ? 1 : 0;
}

int mbusMaster_setTimeout(TMbusHandle handle, int timeoutMs)
{
    // Allowed range is 1 to MbusMaxTimeoutMs; a time-out of 0 is rejected.
    return SetOption(handle, &TMbusProtocol::timeoutMs, timeoutMs, 1, MbusMaxTimeoutMs);
}

int mbusMaster_getTimeout(TMbusHandle handle) { return GetOption(handle, &TMbusProtocol::timeoutMs); }

int mbusMaster_setLateAnswerWait(TMbusHandle handle, int waitMs)
{
    // Allowed range is -1 to MbusMaxTimeoutMs.
    return SetOption(handle, &TMbusProtocol::lateAnswerWaitMs, waitMs, -1, MbusMaxTimeoutMs);
}

int mbusMaster_setPollDelay(TMbusHandle handle, int pollDelayMs)
{
    return SetOption(handle, &TMbusProtocol::pollDelayMs, pollDelayMs, 0, MbusMaxTimeoutMs);
}

int mbusMaster_getPollDelay(TMbusHandle handle) { return GetOption(handle, &TMbusProtocol::pollDelayMs); }

int mbusMaster_setRetryCnt(TMbusHandle handle, int retryCnt)
{
    // Allowed range is 0 to 10 repeats, so at most 11 attempts.
    constexpr int MaxRetries = 10;
    return SetOption(handle, &TMbusProtocol::retryCnt, retryCnt, 0, MaxRetries);
}

int mbusMaster_getRetryCnt(TMbusHandle handle) { return GetOption(handle, &TMbusProtocol::retryCnt); }

int mbusMaster_configureBigEndianInts(TMbusHandle handle)
{
    return SetFlag(handle, &TMbusProtocol::bigEndianInts, true);
}

int mbusMaster_configureLittleEndianInts(TMbusHandle handle)
{
    return SetFlag(handle, &TMbusProtocol::bigEndianInts, false);
}

int mbusMaster_configureSwappedFloats(TMbusHandle handle)
{
    return SetFlag(handle, &TMbusProtocol::swappedFloats, true);
}

int mbusMaster_configureIeeeFloats(TMbusHandle handle) { return SetFlag(handle, &TMbusProtocol::swappedFloats, false); }

int mbusMaster_readMultipleRegisters(TMbusHandle handle, int slaveAddr, int startRef, quint16 *regArr, int refCnt)
{
    // A null handle passes these checks and is rejected inside Transfer instead.
    if (regArr == nullptr || !ReferencesValid(startRef, refCnt, MaxReadRegisters))
        return MbusIllegalArgument;
    // startRef - 1 turns the 1-based reference into the protocol address.
    return Transfer(handle, [&](IMbusWire &w) { return w.ReadRegisters(slaveAddr, startRef - 1, refCnt, regArr); });
}

int mbusMaster_writeMultipleRegisters(TMbusHandle handle, int slaveAddr, int startRef, const quint16 *regArr,
                                      int refCnt)
{
    if (regArr == nullptr || !ReferencesValid(startRef, refCnt, MaxWriteRegisters))
        return MbusIllegalArgument;
    return Transfer(handle, [&](IMbusWire &w) { return w.WriteRegisters(slaveAddr, startRef - 1, refCnt, regArr); });
}

int mbusMaster_writeSingleRegister(TMbusHandle handle, int slaveAddr, int regAddr, quint16 regVal)
{
    // Checked as a single-register block, so regAddr must be 1 to 65536.
    if (!ReferencesValid(regAddr, 1, 1))
        return MbusIllegalArgument;
    return Transfer(handle, [&](IMbusWire &w) { return w.WriteRegister(slaveAddr, regAddr - 1, regVal); });
}

int mbusMaster_readMultipleLongInts(TMbusHandle handle, int slaveAddr, int startRef, qint32 *int32Arr, int refCnt)
{
    // refCnt is checked here because the buffer size depends on it. The upper limit is checked by
    // the register call using 2 * refCnt, which allows at most half the register maximum in
    // values.
    if (handle == nullptr || int32Arr == nullptr || refCnt < 1)
        return MbusIllegalArgument;
    std::vector<quint16> regs(static_cast<size_t>(refCnt) * 2);
    const int result = mbusMaster_readMultipleRegisters(handle, slaveAddr, startRef, regs.data(), 2 * refCnt);
    if (result != MbusOk)
        return result;
    for (int i = 0; i < refCnt; ++i) {
        const quint32 first = regs[2 * i];
        const quint32 second = regs[2 * i + 1];
        // With registers 0x5678 then 0x1234, little endian gives 0x12345678 and big endian gives
        // 0x56781234.
        const quint32 v = handle->bigEndianInts ? (first << 16) | second : (second << 16) | first;
        int32Arr[i] = static_cast<qint32>(v);
    }
    return MbusOk;
}

int mbusMaster_writeMultipleLongInts(TMbusHandle handle, int slaveAddr, int startRef, const qint32 *int32Arr,
                                     int refCnt)
{
    if (handle == nullptr || int32Arr == nullptr || refCnt < 1)
        return MbusIllegalArgument;
    std::vector<quint16> regs(static_cast<size_t>(refCnt) * 2);
    for (int i = 0; i < refCnt; ++i) {
        // This is the reverse of the read layout, so a value written and then read with the same
        // setting comes back unchanged.
        regs[2 * i] = handle->bigEndianInts ? HighWord(int32Arr[i]) : LowWord(int32Arr[i]);
        regs[2 * i + 1] = handle->bigEndianInts ? LowWord(int32Arr[i]) : HighWord(int32Arr[i]);
    }
    // The reference range is checked only here, after packing, using the doubled count.
    return mbusMaster_writeMultipleRegisters(handle, slaveAddr, startRef, regs.data(), 2 * refCnt);
}
