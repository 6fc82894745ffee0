// A Modbus ASCII reply as the master reads it: the text between ":" and
// CR LF decoded, its LRC checked, and its PDU checked against a read of
// holding registers, a write of several registers and a write of one.
#include "FuzzSupport.h"

#include "transport/uMbusAscii.h"

#include <modbus/modbus.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const quint8 which = input.Byte();
    const quint8 count = input.Byte();
    const QByteArray text = input.Rest();
    QByteArray bytes;
    if (MbusAscii::DecodeFrame(text, &bytes) != 0)
        return 0;
    if (bytes.isEmpty())
        qFatal("a decoded frame without its slave address");
    const QByteArray pdu = bytes.mid(1);
    QByteArray request(1, static_cast<char>(MODBUS_FC_READ_HOLDING_REGISTERS));
    int expected = 2 + 2 * count;
    if (which % 3 == 1) {
        request[0] = static_cast<char>(MODBUS_FC_WRITE_MULTIPLE_REGISTERS);
        expected = 5;
    } else if (which % 3 == 2) {
        request[0] = static_cast<char>(MODBUS_FC_WRITE_SINGLE_REGISTER);
        expected = 5;
    }
    request.append(QByteArray::fromHex("00100002"));
    const int result = MbusAscii::CheckReply(request, pdu, expected);
    // A reply taken as good carries every register the read asked for.
    if (result == 0 && pdu.size() != expected)
        qFatal("a reply of %d bytes taken for one of %d", int(pdu.size()), expected);
    // What the master encodes, it decodes to the same bytes.
    QByteArray again;
    const QByteArray frame = MbusAscii::EncodeFrame(static_cast<quint8>(bytes.at(0)), pdu);
    if (MbusAscii::DecodeFrame(frame.mid(1, frame.size() - 3), &again) != 0 || again != bytes)
        qFatal("a frame does not survive encoding and decoding");
    return 0;
}
