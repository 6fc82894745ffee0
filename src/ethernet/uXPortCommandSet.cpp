/*
 * Holds the module's device command tables and runs single commands over a device socket.
 * RunCommand and RunSimpleCommand find the command's cell in the set with the given ID. They send
 * a 4-byte header plus exactly the cell's parameter bytes, then read replies through TReplyWait,
 * which checks length and header and separates status from data. The reboot, command 0, takes its
 * own path through SendReboot and awaits no reply. BuildTestEmail, TestTrapParams and
 * TestSyslogParams build the parameter blocks for the test commands, and compile-time checks tie
 * the e-mail layouts to the table sizes.
 */
#include "ethernet/uXPortCommandSet.h"

#include "shell/uClock.h"

#include <algorithm>

namespace {

// An absent command. C builds a present one from parameter bytes, reply bytes and reply kind.
constexpr TCommandCell No{};
constexpr TCommandCell C(quint16 params, quint8 reply, quint8 kind) { return {true, params, reply, kind}; }

// Indexed by command number: the request code, then the reply code. The reboot's reply code 0
// means no reply.
constexpr std::array<TCommandCodes, XPortCommandCount> Codes = {{
    {0x03, 0x00},
    {0x50, 0x51},
    {0x52, 0x53},
    {0x56, 0x57},
    {0x54, 0x55},
    {0x58, 0x59},
    {0x5A, 0x5B},
    {0x5C, 0x5D},
    {0x5E, 0x5F},
    {0x60, 0x61},
    {0x62, 0x63},
    {0x64, 0x65},
    {0x66, 0x67},
    {0x68, 0x69},
    {0x70, 0x71},
    {0x72, 0x73},
    {0x74, 0x75},
    {0x76, 0x77},
}};

// Columns in stored order; one row per command 0..17.
constexpr std::array<TCommandSet, XPortCommandSetCount> Sets = {{
    {1,
     {C(0, 0, 0), C(0, 1, 0), C(251, 1, 4), C(12, 1, 0), C(4, 1, 0), C(0, 1, 0), C(0, 1, 0), No, No, No, No, No, No, No,
      No, No, No, No}},
    {2,
     {C(0, 0, 0), C(0, 1, 0), C(251, 1, 4), C(12, 1, 0), C(4, 1, 0), C(0, 1, 0), C(0, 1, 0), No, No, No, No,
      C(253, 1, 4), No, No, No, No, No, No}},
    {10,
     {C(0, 0, 0), C(0, 1, 0), C(294, 1, 4), C(12, 1, 0), C(12, 1, 0), No, No, C(0, 6, 3), C(0, 5, 1), C(0, 1, 0),
      C(0, 1, 0), C(296, 1, 4), No, No, No, No, No, No}},
    {20,
     {C(0, 0, 0), C(0, 1, 0), No, C(12, 1, 0), C(4, 1, 0), C(0, 1, 0), C(0, 1, 0), C(0, 6, 3), No, No, C(0, 1, 0),
      C(244, 1, 4), C(0, 46, 3), C(8, 31, 1), C(38, 1, 0), C(5, 1, 0), No, No}},
    {3,
     {C(0, 0, 0), C(0, 1, 0), No, C(12, 1, 0), C(4, 1, 0), C(0, 1, 0), C(0, 1, 0), C(0, 6, 3), No, No, C(0, 1, 0), No,
      No, No, No, C(5, 1, 0), C(273, 1, 4), No}},
    {30,
     {C(0, 0, 0), C(0, 1, 0), No, C(12, 1, 0), C(4, 1, 0), C(0, 1, 0), C(0, 1, 0), C(0, 6, 3), No, No, C(0, 1, 0),
      C(244, 1, 4), No, No, No, C(5, 1, 0), No, No}},
    {4,
     {C(0, 0, 0), C(0, 1, 0), No, C(12, 1, 0), C(4, 1, 0), C(0, 1, 0), C(0, 1, 0), C(0, 6, 3), No, No, C(0, 1, 0), No,
      No, No, No, C(5, 1, 0), C(273, 1, 4), C(0, 1, 0)}},
    {21,
     {C(0, 0, 0), C(0, 1, 0), No, C(12, 1, 0), C(4, 1, 0), C(0, 1, 0), C(0, 1, 0), C(0, 6, 3), No, No, C(0, 1, 0), No,
      C(0, 46, 3), C(8, 31, 1), C(38, 1, 0), C(5, 1, 0), C(273, 1, 4), C(0, 1, 0)}},
}};

// Checked at compile time for every cell, present or not: the header plus the parameters, and the
// header plus the reply, must each fit one datagram.
constexpr bool EveryReplyFitsADatagram()
{
    for (const TCommandSet &set : Sets)
        for (const TCommandCell &cell : set.Cells)
            if (cell.ParamBytes + 4 > XPortMaxDatagram || cell.ReplyBytes + 4 > XPortMaxDatagram)
                return false;
    return true;
}
static_assert(EveryReplyFitsADatagram());

// The test e-mail layouts fill their sets' parameter lengths exactly.
constexpr int EmailLength(bool senderFlag, bool serverByName, bool shortFields, bool port)
{
    // For set 1's TestEmail1 this gives 1 + 2 + 4 + (31 + 30 + 15 + 168) + 0 = 251, the table's
    // value. Set 2 adds the 2-byte port, giving 253.
    return (senderFlag ? 1 : 0) + 2 + (serverByName ? 33 : 4) +
           (shortFields ? 31 + 30 + 15 + 3 * 56 : 33 + 33 + 17 + 3 * 51) + (port ? 2 : 0);
}
static_assert(EmailLength(true, false, true, false) == Sets[0].Cells[XPortCommand::TestEmail1].ParamBytes);
static_assert(EmailLength(true, false, true, true) == Sets[1].Cells[XPortCommand::TestEmail2].ParamBytes);
// The set at index 3 is ID 20: 0 + 2 + 4 + (33 + 33 + 17 + 153) + 2 = 244. At index 4, ID 3 names
// the server in 33 bytes instead of 4, giving 273.
static_assert(EmailLength(false, false, false, true) == Sets[3].Cells[XPortCommand::TestEmail2].ParamBytes);
static_assert(EmailLength(false, true, false, true) == Sets[4].Cells[XPortCommand::TestEmail3].ParamBytes);

// A status meaning the device is still working and a final reply will follow.
constexpr quint8 StatusWorking = 0x80;

QByteArray RequestOf(quint8 command, const TCommandCell &cell, QByteArrayView params)
{
    QByteArray request = XPortHeader(0, Codes[command].Request);
    // Only the cell's parameter count is sent. Callers have already checked that params holds at
    // least that many, and any extra bytes are dropped.
    request.append(params.first(cell.ParamBytes));
    return request;
}

// Command 0: the identity query over the same socket, then the reboot
// request with the two identification bytes; no reply is awaited.
quint8 SendReboot(TDeviceSocket &socket)
{
    TXPortIdentity identity;
    // The identity query must succeed because its device ID goes into the request.
    if (!XPortExchange::QueryIdentity(socket, identity))
        return crException;
    QByteArray request = XPortHeader(0, Codes[XPortCommand::Reboot].Request);
    request.append(identity.DeviceId);
    // crOk means only that the request was sent.
    return socket.Send(request) ? crOk : crException;
}

// Waits for one reply of the command and takes it apart.
class TReplyWait {
public:
    TReplyWait(TDeviceSocket &socket, quint8 command, const TCommandCell &cell, std::span<quint8> replyData)
        : socket_(socket), command_(command), cell_(cell), data_(replyData)
    {
    }

    // Waits for one reply within timeoutMs. Nothing or an empty datagram gives crNoReply. A size
    // other than header plus ReplyBytes gives crWrongLength. A header without this command's reply
    // code gives crWrongHeader. On success replyLength is ReplyBytes for every kind.
    quint8 Once(int timeoutMs, int &replyLength, quint8 &status)
    {
        const std::optional<QByteArray> reply = socket_.Receive(timeoutMs);
        if (!reply || reply->isEmpty())
            return crNoReply;
        if (reply->size() != cell_.ReplyBytes + 4)
            return crWrongLength;
        if (reply->first(4) != XPortHeader(0, Codes[command_].Reply))
            return crWrongHeader;
        TByteReader r(*reply);
        r.Skip(4);
        const QByteArrayView bytes = r.Take(cell_.ReplyBytes);
        replyLength = cell_.ReplyBytes;
        // Kind 1 copies all bytes and takes the first as status. Kinds 2 and 3 copy all bytes and
        // report status 0. Kinds 0 and 4 write only the status byte into data.
        switch (cell_.Kind) {
        case rkStatusData:
            status = static_cast<quint8>(bytes.at(0));
            std::copy(bytes.begin(), bytes.end(), data_.begin());
            break;
        case rkData:
        case rkData3:
            status = 0;
            std::copy(bytes.begin(), bytes.end(), data_.begin());
            break;
        default:
            status = static_cast<quint8>(bytes.at(0));
            data_[0] = status;
            break;
        }
        return crOk;
    }

private:
    TDeviceSocket &socket_;
    quint8 command_;
    const TCommandCell &cell_;
    std::span<quint8> data_;
};

void PutText(QByteArray &block, int &pos, const QString &text, int field)
{
    // At most field - 1 bytes go into the zeroed block, so each text keeps a zero after it. A
    // 40-character sender in a 31-byte field keeps 30 characters. pos always advances by the whole
    // field.
    const QByteArray bytes = text.toLatin1().left(field - 1);
    std::copy(bytes.begin(), bytes.end(), block.begin() + pos);
    pos += field;
}

void PutBytes(QByteArray &block, int &pos, std::span<const quint8> bytes)
{
    for (quint8 b : bytes)
        block[pos++] = static_cast<char>(b);
}

} // namespace

// Copies of the tables for code outside this file.
const std::array<TCommandCodes, XPortCommandCount> XPortCommandCodes = Codes;
const std::array<TCommandSet, XPortCommandSetCount> XPortCommandSets = Sets;

// Searches by ID, not by position: ID 10 is the third entry, and an ID that no set has gives
// nullptr.
const TCommandSet *FindCommandSet(quint8 setId)
{
    for (const TCommandSet &set : Sets)
        if (set.Id == setId)
            return &set;
    return nullptr;
}

quint8 RunCommand(TDeviceSocket *socket, const QString &host, quint8 command, int &replyLength,
                  std::span<quint8> replyData, quint8 &status, QByteArrayView params, quint8 setId, quint16 port)
{
    // Zeroed first so that every early return leaves status 0.
    status = 0;
    const TCommandSet *set = FindCommandSet(setId);
    if (!set)
        return crUnknownSet;
    if (command >= XPortCommandCount || !set->Cells[command].Exists)
        return crNotInSet;
    const TCommandCell &cell = set->Cells[command];
    // Both buffers are checked before anything is sent.
    if (params.size() < cell.ParamBytes || replyData.size() < static_cast<size_t>(cell.ReplyBytes))
        return crParameters;
    try {
        TSocketChoice choice(socket, host, port);
        // With no socket from either the given one or host and port, the call fails as
        // crParameters.
        if (!choice.Socket())
            return crParameters;
        TDeviceSocket &s = *choice.Socket();
        if (command == XPortCommand::Reboot)
            return SendReboot(s);
        // Taken before sending so that the deadline counts from the request.
        const qint64 deadline = Clock().NowMs() + XPortCommandDeadlineMs;
        if (!s.Send(RequestOf(command, cell, params)))
            return crException;
        TReplyWait wait(s, command, cell, replyData);
        // The first reply gets the ordinary reply timeout, and each later wait gets only what is
        // left of the deadline. A 0x80 status after 2 s leaves about 28 s for the next reply.
        quint8 result = wait.Once(XPortReplyTimeoutMs, replyLength, status);
        // The device is still working: its final reply comes within the
        // command's deadline or not at all.
        while (result == crOk && cell.Kind == rkStatusLater && status == StatusWorking) {
            const qint64 left = deadline - Clock().NowMs();
            if (left <= 0)
                return crNoReply;
            result = wait.Once(static_cast<int>(left), replyLength, status);
        }
        return result;
    } catch (const std::exception &) {
        // Any std::exception from choosing or using the socket becomes crException.
        return crException;
    }
}

bool RunSimpleCommand(TDeviceSocket *socket, const QString &host, quint8 command, quint8 &status, QByteArrayView params,
                      quint8 setId, quint16 port)
{
    const TCommandSet *set = FindCommandSet(setId);
    // An unknown set or command fails before any socket is chosen.
    if (!set || command >= XPortCommandCount || !set->Cells[command].Exists)
        return false;
    const TCommandCell &cell = set->Cells[command];
    if (params.size() < cell.ParamBytes)
        return false;
    try {
        TSocketChoice choice(socket, host, port);
        if (!choice.Socket())
            return false;
        TDeviceSocket &s = *choice.Socket();
        if (command == XPortCommand::Reboot)
            return SendReboot(s) == crOk;
        const qint64 deadline = Clock().NowMs() + XPortCommandDeadlineMs;
        if (!s.Send(RequestOf(command, cell, params)))
            return false;
        // The reply is the header and one status byte, whatever the set says.
        const TCommandCell statusOnly{true, cell.ParamBytes, 1, rkStatus};
        // The status-only cell expects exactly the header plus one byte, so a longer reply fails
        // as wrong length and the call returns false.
        std::array<quint8, 1> data{};
        int length = 0;
        TReplyWait wait(s, command, statusOnly, data);
        if (wait.Once(XPortReplyTimeoutMs, length, status) != crOk)
            return false;
        const bool emailCommand = command == XPortCommand::TestEmail1 || command == XPortCommand::TestEmail2;
        // Only commands 2 and 11 wait once more after a working status, within what is left of the
        // deadline. Other commands return true on the first status, whatever its value.
        if (emailCommand && status == StatusWorking) {
            const qint64 left = deadline - Clock().NowMs();
            return left > 0 && wait.Once(static_cast<int>(left), length, status) == crOk;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool RebootDevice(TDeviceSocket *socket, const QString &host, quint16 port)
{
    quint8 status = 0;
    // Set 1 serves because every set has the reboot with no parameters, so empty params pass the
    // length check.
    return RunSimpleCommand(socket, host, XPortCommand::Reboot, status, QByteArrayView(), 1, port);
}

std::optional<TTestEmailCommand> BuildTestEmail(quint8 deviceSetId, const TTestEmailSettings &e)
{
    TTestEmailCommand c;
    switch (deviceSetId) {
    case 1: c.Command = XPortCommand::TestEmail1; break;
    case 2:
    case 20: c.Command = XPortCommand::TestEmail2; break;
    case 3:
    case 4:
    case 21: c.Command = XPortCommand::TestEmail3; break;
    // Any other ID, 10 and 30 among them, gives nothing.
    default: return std::nullopt;
    }
    c.SetId = deviceSetId;
    // Sets 1 and 2 use the older layout, with a sender flag byte and shorter text fields. Sets 3,
    // 4 and 21 name the SMTP server, and the others give its IPv4 address.
    const bool oldLayout = deviceSetId == 1 || deviceSetId == 2;
    const bool serverByName = deviceSetId == 3 || deviceSetId == 4 || deviceSetId == 21;
    // The block starts zeroed at the set's exact length. The compile-time checks make the fields
    // below fill it exactly, which the assertion confirms.
    c.Params = QByteArray(FindCommandSet(deviceSetId)->Cells[c.Command].ParamBytes, '\0');
    int pos = 0;
    if (oldLayout)
        c.Params[pos++] = e.DefaultSender ? 1 : 0;
    c.Params[pos++] = e.ShortMails ? 1 : 0;
    c.Params[pos++] = e.SmtpAuth ? 1 : 0;
    if (serverByName)
        PutText(c.Params, pos, e.SmtpServerName, 33);
    else
        PutBytes(c.Params, pos, e.SmtpServerIP);
    PutText(c.Params, pos, e.Sender, oldLayout ? 31 : 33);
    PutText(c.Params, pos, e.User, oldLayout ? 30 : 33);
    PutText(c.Params, pos, e.Password, oldLayout ? 15 : 17);
    // There are always three recipient fields, and an empty recipient leaves its field zero.
    for (const QString &recipient : e.Recipients)
        PutText(c.Params, pos, recipient, oldLayout ? 56 : 51);
    if (deviceSetId != 1) {
        // The port goes low byte first, so 587 gives 0x4B then 0x02. Every set except 1 carries
        // it.
        c.Params[pos++] = static_cast<char>(e.SmtpPort & 0xFF);
        c.Params[pos++] = static_cast<char>(e.SmtpPort >> 8);
    }
    Q_ASSERT(pos == c.Params.size());
    return c;
}

QByteArray TestTrapParams(const std::array<std::array<quint8, 4>, 3> &recipients)
{
    // Three 4-byte addresses back to back in recipient order, 12 bytes in all.
    QByteArray block(12, '\0');
    int pos = 0;
    for (const auto &address : recipients)
        PutBytes(block, pos, address);
    return block;
}

QByteArray TestSyslogParams(const std::array<quint8, 4> &server)
{
    QByteArray block(4, '\0');
    int pos = 0;
    PutBytes(block, pos, server);
    return block;
}
