/*
 * Wraps a Modbus wire so that each request and its answer are logged under lcWireModbus as the
 * slave address followed by the PDU bytes. The frames are rebuilt from the call's arguments and
 * results, not taken from the line. The request is logged before the call. On success, an answer
 * carrying the fields a Modbus reply holds is logged; on failure, the library's error text is
 * logged instead. Every other wire call passes straight through.
 */
#include "transport/uWireTrace.h"

#include <QDebug>
#include <QTime>

#include <modbus/modbus.h>

// With QtWarningMsg as the default, debug lines print only once logging rules enable the category.
Q_LOGGING_CATEGORY(lcWireModbus, "pelinor.wire.modbus", QtWarningMsg)

void TraceFrame(const QLoggingCategory &category, bool outgoing, const QByteArray &frame)
{
    // Returning early skips the time formatting and hex conversion while the category is off.
    if (!category.isDebugEnabled())
        return;
    QMessageLogger(nullptr, 0, nullptr, category.categoryName()).debug().noquote()
        << QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) << (outgoing ? "->" : "<-")
        << frame.toHex(' ');
}

namespace {

enum : quint8 { FnReadHolding = 0x03, FnWriteSingle = 0x06, FnWriteMultiple = 0x10 };

class TPdu {
public:
    TPdu(int slave, quint8 function)
    {
        bytes_.append(static_cast<char>(slave));
        bytes_.append(static_cast<char>(function));
    }
    TPdu &Byte(int value)
    {
        bytes_.append(static_cast<char>(value));
        return *this;
    }
    // Words are appended high byte first: 0x0102 appends 01, then 02.
    TPdu &Word(int value) { return Byte(value >> 8).Byte(value & 0xFF); }
    TPdu &Words(const quint16 *values, int count)
    {
        for (int i = 0; i < count; ++i)
            Word(values[i]);
        return *this;
    }
    const QByteArray &Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

class TTracedWire final : public IMbusWire {
public:
    explicit TTracedWire(std::unique_ptr<IMbusWire> wire) : wire_(std::move(wire)) {}

    bool IsOpen() const override { return wire_->IsOpen(); }
    void Close() override { wire_->Close(); }
    void SetReplyTimeoutMs(int ms) override { wire_->SetReplyTimeoutMs(ms); }
    void SetLateAnswerWaitMs(int ms) override { wire_->SetLateAnswerWaitMs(ms); }

    int ReadRegisters(int slave, int address, int count, quint16 *dest) override
    {
        // Reading two registers at address 0 from slave 1 traces 01 03 00 00 00 02.
        Out(TPdu(slave, FnReadHolding).Word(address).Word(count));
        const int error = wire_->ReadRegisters(slave, address, count, dest);
        if (error == 0)
            In(TPdu(slave, FnReadHolding).Byte(2 * count).Words(dest, count));
        return Failed(error);
    }

    int WriteRegisters(int slave, int address, int count, const quint16 *src) override
    {
        Out(TPdu(slave, FnWriteMultiple).Word(address).Word(count).Byte(2 * count).Words(src, count));
        const int error = wire_->WriteRegisters(slave, address, count, src);
        // A successful multiple write is traced as an echo of address and count.
        if (error == 0)
            In(TPdu(slave, FnWriteMultiple).Word(address).Word(count));
        return Failed(error);
    }

    int WriteRegister(int slave, int address, quint16 value) override
    {
        const TPdu request = TPdu(slave, FnWriteSingle).Word(address).Word(value);
        Out(request);
        const int error = wire_->WriteRegister(slave, address, value);
        // A single-register write is answered by an echo of its request, so the same bytes are
        // traced in both directions.
        if (error == 0)
            In(request);
        return Failed(error);
    }

private:
    static void Out(const TPdu &pdu) { TraceFrame(lcWireModbus(), true, pdu.Bytes()); }
    static void In(const TPdu &pdu) { TraceFrame(lcWireModbus(), false, pdu.Bytes()); }

    // The error comes back unchanged, so each call can trace and return in one statement.
    static int Failed(int error)
    {
        if (error != 0)
            qCDebug(lcWireModbus).noquote() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"))
                                            << "<- failed:" << modbus_strerror(error);
        return error;
    }

    std::unique_ptr<IMbusWire> wire_;
};

} // namespace

std::unique_ptr<IMbusWire> TraceWire(std::unique_ptr<IMbusWire> wire)
{
    // A null wire is returned as it is, not wrapped.
    if (wire == nullptr)
        return wire;
    return std::make_unique<TTracedWire>(std::move(wire));
}
