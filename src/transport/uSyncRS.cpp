/*
 * Implements the synchronous serial port on top of TSerialLine, along with helpers that probe a
 * port by number. Settings go into fields and are handed to the line at once. Open closes, opens
 * the device for the port number, sizes the queues, purges, then reapplies every stored setting,
 * time-out and modem line, so settings outlast a close. Writes copy into the fixed send buffer and
 * leave through Send. Reads fill the zeroed receive buffer, and both open the port on first use.
 * Failures throw through Fail with the class name.
 */
#include "transport/uSyncRS.h"

#include "shell/uErrors.h"
#include "transport/uPortNames.h"

#include <cerrno>
#include <cstring>

namespace {

// The array is indexed by TBaudCode: br9600 = 6 gives 9600.
constexpr int BaudRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                             19200, 38400, 56000, 57600, 115200, 128000, 256000};

// Every failure in this file throws with the class name passed to ClassMessage. Because it is
// noreturn, a branch can end with it.
[[noreturn]] void Fail(const QString &message) { throw Exception(ClassMessage("TSyncRS", message)); }

} // namespace

int BaudRateValue(int code)
{
    // Negative codes and codes from 15 up give -1, so brCustom is left to the caller, as
    // ActualBaudRate does.
    if (code < 0 || code >= int(std::size(BaudRates)))
        return -1;
    return BaudRates[code];
}

TOpenStatus ProbeComPort(int portNo)
{
    const QString path = PortNames::DevicePath(portNo);
    // A port number with no device path counts as Absent without the device being touched.
    return path.isEmpty() ? TOpenStatus::Absent : TSerialLine::Probe(path);
}

QString ComPortGroup(int portNo)
{
    const QString path = PortNames::DevicePath(portNo);
    return path.isEmpty() ? QString() : TSerialLine::OwnerGroup(path);
}

int CheckComPort(int portNo)
{
    // Opened becomes free, and Absent or NotSerial become absent. Busy, NoAccess and any other
    // status end as busy.
    switch (ProbeComPort(portNo)) {
    case TOpenStatus::Opened: return cpsFree;
    // What is no serial device counts as no port at all.
    case TOpenStatus::Absent:
    case TOpenStatus::NotSerial: return cpsAbsent;
    case TOpenStatus::Busy:
    case TOpenStatus::NoAccess: break;
    }
    return cpsBusy;
}

TSyncRS::TSyncRS() : line_(std::make_unique<TSerialLine>())
{
    // The buffers must exist before any write or read, since both copy into them.
    SetSendBufSize(DefaultSendBufSize);
    SetRecvBufSize(DefaultRecvBufSize);
}

TSyncRS::~TSyncRS() { Close(); }

void TSyncRS::SetSendBufSize(int size)
{
    if (size <= 0)
        Fail(QStringLiteral("SetSendBufSize(%1), size must be > 0").arg(size));
    sendBuf_ = QByteArray(size, '\0');
}

void TSyncRS::SetRecvBufSize(int size)
{
    if (size <= 0)
        Fail(QStringLiteral("SetRecvBufSize(%1), size must be > 0").arg(size));
    recvBuf_ = QByteArray(size, '\0');
}

bool TSyncRS::IsOpen() const { return line_->IsOpen(); }

void TSyncRS::SetPort(int portNo)
{
    if (!IsOpen()) {
        portNo_ = portNo;
        return;
    }
    Close();
    portNo_ = portNo;
    Open();
}

void TSyncRS::SetBaudRate(int code)
{
    baudCode_ = code;
    // The rate goes to the line even on a closed port. For brCustom it is customBaud_, and for a
    // code beyond the table it is -1.
    line_->SetBitRate(ActualBaudRate());
}

void TSyncRS::SetCustomBaud(int bitsPerSecond)
{
    customBaud_ = bitsPerSecond;
    // The custom rate reaches the line only while brCustom is the selected code. Otherwise it
    // waits until SetBaudRate(15).
    if (baudCode_ == brCustom)
        line_->SetBitRate(customBaud_);
}

void TSyncRS::SetParity(int code)
{
    parityCode_ = code;
    line_->SetParity(code);
}

void TSyncRS::SetDataBits(int code)
{
    dataBitsCode_ = code;
    line_->SetDataBits(code);
}

void TSyncRS::SetStopBits(int code)
{
    stopBitsCode_ = code;
    line_->SetStopBits(code);
}

void TSyncRS::SetFlowControl(int code)
{
    flowCode_ = code;
    line_->SetFlowControl(code);
}

int TSyncRS::ActualBaudRate() const
{
    if (baudCode_ == brCustom)
        return customBaud_;
    return BaudRateValue(baudCode_);
}

void TSyncRS::SetTimeouts(const TCommTimeouts &timeouts)
{
    timeouts_ = timeouts;
    line_->SetTimeouts(timeouts_);
}

void TSyncRS::Open()
{
    // Closing first makes Open a reopen: an open port is purged and closed before the device is
    // opened again.
    Close();
    int error = 0;
    if (line_->Open(PortNames::DevicePath(portNo_), error) != TOpenStatus::Opened)
        Fail(QStringLiteral("open COM%1 failed!").arg(portNo_));
    // The queue sizes follow the buffers, and the purge drops whatever the device already held.
    // Settings, time-outs and modem lines then come from the stored fields, in that order.
    line_->SetQueueSizes(RecvBufSize(), SendBufSize());
    line_->Purge();
    ApplyLineSettings();
    line_->SetTimeouts(timeouts_);
    ApplyModemLines();
}

void TSyncRS::ApplyLineSettings()
{
    line_->SetBitRate(ActualBaudRate());
    line_->SetParity(parityCode_);
    line_->SetDataBits(dataBitsCode_);
    line_->SetStopBits(stopBitsCode_);
    line_->SetFlowControl(flowCode_);
}

void TSyncRS::ApplyModemLines()
{
    // These two texts have always been raised as they stand, with their own
    // prefix.
    if (!line_->SetDtr(dtr_))
        throw Exception(QStringLiteral("TSyncRS : EscapeCommFunction failed for DTR"));
    if (!line_->SetRts(rts_))
        throw Exception(QStringLiteral("TSyncRS : EscapeCommFunction failed for RTS"));
}

void TSyncRS::Close()
{
    // Purging before closing discards bytes still queued in both directions.
    if (!IsOpen())
        return;
    line_->Purge();
    line_->Close();
}

void TSyncRS::Purge() { line_->Purge(); }

void TSyncRS::EnsureOpen()
{
    if (!IsOpen())
        Open();
}

void TSyncRS::Send()
{
    EnsureOpen();
    int written = 0;
    // sendCount_ takes the bytes actually written even when Write fails, so SendCount shows how
    // far a failed write got.
    const int error = line_->Write(sendBuf_.constData(), sendCount_, written);
    sendCount_ = written;
    if (error != 0)
        Fail(QStringLiteral("write failed: ErrorCode=%1").arg(error));
}

void TSyncRS::WriteString(const QByteArray &text)
{
    // The check runs before the buffer is touched, so a rejected text leaves buffer and count as
    // they were.
    if (text.size() > SendBufSize())
        Fail(QStringLiteral("write failed: Length(Str)=%1 > SendBufSize=%2").arg(text.size()).arg(SendBufSize()));
    // Zero-filling first leaves no bytes of an earlier, longer message behind the new one.
    sendBuf_.fill('\0');
    std::memcpy(sendBuf_.data(), text.constData(), static_cast<size_t>(text.size()));
    sendCount_ = static_cast<int>(text.size());
    Send();
}

void TSyncRS::WriteBytes(const QByteArray &bytes, int count)
{
    if (count > bytes.size())
        Fail(QStringLiteral("write failed: Count=%1 > Size(Arr)=%2").arg(count).arg(bytes.size()));
    if (count > SendBufSize())
        Fail(QStringLiteral("write failed: Count=%1 > SendBufSize=%2").arg(count).arg(SendBufSize()));
    // A negative count passes both checks and is treated as 0: nothing is copied and Send writes
    // zero bytes.
    const int n = qMax(count, 0);
    sendBuf_.fill('\0');
    std::memcpy(sendBuf_.data(), bytes.constData(), static_cast<size_t>(n));
    sendCount_ = n;
    Send();
}

void TSyncRS::ReadString(int count, QByteArray &text, int &got)
{
    // A negative count gets the same message as one that is too large.
    if (count < 0 || count > RecvBufSize())
        Fail(QStringLiteral("read failed: count=%1 > FRecvBufSize=%2").arg(count).arg(RecvBufSize()));
    // Zeroing before the read makes the bytes past RecvCount zero rather than leftovers of an
    // earlier reply.
    recvBuf_.fill('\0');
    EnsureOpen();
    int received = 0;
    const int error = line_->Read(recvBuf_.data(), count, received);
    recvCount_ = received;
    if (error != 0)
        Fail(QStringLiteral("read failed: ErrorCode=%1").arg(error));
    // When nothing came, recvCount_ is 0 and text is empty, with no error.
    text = recvBuf_.left(recvCount_);
    got = recvCount_;
}

QByteArray TSyncRS::ReadString(int count)
{
    QByteArray text;
    int got = 0;
    ReadString(count, text, got);
    return text;
}

bool TSyncRS::AwaitSilence(int lateMs, int capMs)
{
    EnsureOpen();
    // Data-bit codes count from 4 bits: code 4 gives 8 data bits and code 3 gives 7.
    constexpr int FirstDataBits = 4;
    constexpr int TwoStopBitsCode = 2;
    TSerialLineSettings format;
    format.baudRate = ActualBaudRate();
    format.dataBits = FirstDataBits + dataBitsCode_;
    // Odd, even, mark and space each add one parity bit, so any nonzero code counts as 1.
    format.parity = parityCode_ != 0 ? 1 : 0;
    // One and a half stop bits count as two.
    format.stopBits = stopBitsCode_ == 0 ? 1 : TwoStopBitsCode;
    // With the default codes (data 4, parity 0, stop 0) the format passed is 8 data bits, no
    // parity and one stop bit.
    const int error = line_->AwaitSilence(FrameSilenceUs(format), lateMs, capMs);
    // ETIMEDOUT means the line never fell silent within capMs. That gives false, not an exception.
    if (error == ETIMEDOUT)
        return false;
    if (error != 0)
        Fail(QStringLiteral("read failed: ErrorCode=%1").arg(error));
    return true;
}
