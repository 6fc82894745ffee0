/*
 * Turns the bus library's numeric result codes into texts and into thrown exceptions of a matching
 * type. A constant table pairs each code with its text and a thrower, which is a Raise
 * instantiation for one exception class, so getting the text and raising share one linear search
 * in EntryOf. Codes not in the table get the text "Unknown error" and raise EExternalException.
 * Only MbusOk raises nothing.
 */
#include "transport/BusProtocolExceptions.h"

#include "transport/uMbusMaster.h"

namespace {

using TRaise = void (*)(const QString &text);

// One instantiation per exception class gives a plain function pointer, which lets the table below
// stay constexpr while each row throws its own type.
template <typename E>
[[noreturn]] void Raise(const QString &text)
{
    throw E(text);
}

struct TCodeException {
    int code;
    const char *text;
    TRaise raise;
};

// Searched front to back, so if a code appeared twice the first row would win. The order of the
// rows otherwise does not matter.
constexpr TCodeException CodeExceptions[] = {
    {MbusIllegalArgument, "Illegal argument error", &Raise<ERangeError>},
    {MbusIllegalState, "Illegal state error", &Raise<EInvalidOperation>},
    {MbusIoErrorClass, "I/O error class", &Raise<EInOutError>},
    {MbusIoError, "I/O error", &Raise<EInOutError>},
    {MbusOpenError, "Port or socket open error", &Raise<EOpenErr>},
    {MbusPortAlreadyOpen, "Serial port already open", &Raise<EPortAlreadyOpen>},
    {MbusTcpConnectError, "TCP/IP connection error", &Raise<ETcpipConnectErr>},
    {MbusConnectionClosed, "TCP/IP connection was closed by remote peer", &Raise<EConnectionWasClosed>},
    {MbusSocketLibError, "Socket library error", &Raise<ESocketLibError>},
    {MbusPortAlreadyBound, "TCP Port alread bound", &Raise<EPortAlreadyBound>},
    {MbusListenFailed, "Listen failed", &Raise<EListenFailed>},
    {MbusFiledesExceeded, "File descriptors exceeded", &Raise<EFiledesExceeded>},
    {MbusPortNoAccess, "No permission to access serial or TCP port", &Raise<EPortNoAccess>},
    {MbusPortNotAvail, "TCP Port not available", &Raise<EPortNotAvail>},
    {MbusProtocolErrorClass, "Fieldbus protocol error class", &Raise<EBusProtocolException>},
    {MbusChecksumError, "Checksum error", &Raise<EChecksumException>},
    {MbusInvalidFrame, "Invalid frame error", &Raise<EInvalidFrameException>},
    {MbusInvalidReply, "Invalid reply error", &Raise<EInvalidReplyException>},
    {MbusReplyTimeout, "Reply time-out", &Raise<EReplyTimeoutException>},
    {MbusExceptionResponse, "Modbus exception response", &Raise<EMbusResponseException>},
    {MbusIllegalFunction, "Illegal Function exception response", &Raise<EMbusIllegalFunctionException>},
    {MbusIllegalAddress, "Illegal Data Address exception response", &Raise<EMbusIllegalAddressException>},
    {MbusIllegalValue, "Illegal Data Value exception response", &Raise<EMbusIllegalValueException>},
    {MbusSlaveFailure, "Slave Device Failure exception response", &Raise<EMbusSlaveFailureException>},
};

// The fallback row. Its code of -1 is never compared, because EntryOf returns it only after the
// whole table failed to match.
constexpr TCodeException UnknownCode = {-1, "Unknown error", &Raise<EExternalException>};

// Returns a reference into static storage, so callers may keep it. It never fails: an unmatched
// code yields UnknownCode.
const TCodeException &EntryOf(int code)
{
    for (const TCodeException &e : CodeExceptions) {
        if (e.code == code)
            return e;
    }
    return UnknownCode;
}

} // namespace

QString BusProtocolErrorText(int code) { return QString::fromLatin1(EntryOf(code).text); }

void RaiseBusProtocolError(int code)
{
    // The success code returns before the lookup, so it is the one code that throws nothing.
    if (code == MbusOk)
        return;
    const TCodeException &e = EntryOf(code);
    // Raise is noreturn, so every code other than MbusOk leaves this function by an exception
    // carrying the row's text.
    e.raise(QString::fromLatin1(e.text));
}
