// The RTU and TCP wires: libmodbus frames the requests and checks the
// replies; RTU runs on a serial line we open and lock ourselves.
#include "transport/uMbusSerialLine.h"
#include "transport/uMbusWire.h"

#include <modbus/modbus.h>

#include <QElapsedTimer>

#include <cerrno>
#include <optional>

namespace {

// libmodbus waits this long for each further byte once a reply has begun.
constexpr int ByteTimeoutMs = 500;

void SetLibTimeout(modbus_t *ctx, int ms)
{
    const auto sec = static_cast<uint32_t>(ms / 1000);
    const auto usec = static_cast<uint32_t>((ms % 1000) * 1000);
    modbus_set_response_timeout(ctx, sec, usec);
    modbus_set_byte_timeout(ctx, 0, ByteTimeoutMs * 1000);
}

QElapsedTimer StartedTimer()
{
    QElapsedTimer timer;
    timer.start();
    return timer;
}

// What a request asks, to tell a repeat of it from another request.
struct TRequestKey {
    int slave = 0;
    int function = 0;
    int address = 0;
    int countOrValue = 0;
    bool operator==(const TRequestKey &) const = default;
};

// Common part: one libmodbus context and its transactions.
class TLibmodbusWire : public IMbusWire {
public:
    ~TLibmodbusWire() override
    {
        if (ctx_ != nullptr)
            modbus_free(ctx_);
    }

    void SetReplyTimeoutMs(int ms) override
    {
        timeoutMs_ = ms;
        if (ctx_ != nullptr)
            SetLibTimeout(ctx_, ms);
    }

    int ReadRegisters(int slave, int address, int count, quint16 *dest) override
    {
        return Transact({slave, MODBUS_FC_READ_HOLDING_REGISTERS, address, count},
                        [&] { return modbus_read_registers(ctx_, address, count, dest); });
    }

    int WriteRegisters(int slave, int address, int count, const quint16 *src) override
    {
        return Transact({slave, MODBUS_FC_WRITE_MULTIPLE_REGISTERS, address, count},
                        [&] { return modbus_write_registers(ctx_, address, count, src); });
    }

    int WriteRegister(int slave, int address, quint16 value) override
    {
        return Transact({slave, MODBUS_FC_WRITE_SINGLE_REGISTER, address, value},
                        [&] { return modbus_write_register(ctx_, address, value); });
    }

protected:
    // libmodbus itself refuses a reply from another slave, of another
    // function, or with another count of registers than asked.
    template <typename Call>
    int Transact(const TRequestKey &request, Call call)
    {
        if (!IsOpen())
            return EBADF;
        if (modbus_set_slave(ctx_, request.slave) != 0)
            return EINVAL;
        int error = BeforeRequest(request);
        if (error == 0)
            error = call() >= 0 ? 0 : errno;
        return AfterTransaction(request, error);
    }

    // 0, or the error that stops the request before it is sent.
    virtual int BeforeRequest(const TRequestKey &) { return 0; }

    // The error the transaction reports.
    virtual int AfterTransaction(const TRequestKey &, int error)
    {
        // A reply that comes after its time-out must not be taken for the
        // next request's.
        if (error == ETIMEDOUT || error == EMBBADCRC || error == EMBBADDATA)
            modbus_flush(ctx_);
        return error;
    }

    modbus_t *ctx_ = nullptr;
    int timeoutMs_ = 0;
};

class TRtuWire final : public TLibmodbusWire {
public:
    int Open(const QString &portName, const TSerialLineSettings &settings, int timeoutMs)
    {
        const int error = line_.Open(portName, settings);
        if (error != 0)
            return error;
        const char parity = settings.parity == 0 ? 'N' : (settings.parity == 1 ? 'O' : 'E');
        ctx_ = modbus_new_rtu(line_.DevicePath().toLocal8Bit().constData(), settings.baudRate, parity,
                              settings.dataBits, settings.stopBits);
        if (ctx_ == nullptr) {
            line_.Close();
            return ENOMEM;
        }
        // The context frames on our descriptor; it never opens the device.
        modbus_set_socket(ctx_, line_.Descriptor());
        SetReplyTimeoutMs(timeoutMs);
        return 0;
    }

    ~TRtuWire() override { Close(); }

    bool IsOpen() const override { return line_.IsOpen(); }

    void Close() override
    {
        if (ctx_ != nullptr) {
            modbus_set_socket(ctx_, -1);
            modbus_free(ctx_);
            ctx_ = nullptr;
        }
        line_.Close();
    }

protected:
    // Every request waits for the frame silence and leaves nothing of what
    // was on the line before it to be read as its answer. After a request
    // that got no answer in time, its answer may still come late: until its
    // time-out has passed once more, a different request waits for it and
    // throws it away; a repeat of the same request may take it as its own.
    int BeforeRequest(const TRequestKey &request) override
    {
        int lateMs = 0;
        if (lateAnswer_ && !(lateAnswer_->request == request))
            lateMs = static_cast<int>(qMax<qint64>(0, lateAnswer_->untilMs - lateClock_.elapsed()));
        if (lateWaitMs_ >= 0)
            lateMs = qMin(lateMs, lateWaitMs_);
        lateAnswer_.reset();
        return line_.PrepareRequest(lateMs, timeoutMs_);
    }

    void SetLateAnswerWaitMs(int ms) override { lateWaitMs_ = ms; }

    int AfterTransaction(const TRequestKey &request, int error) override
    {
        line_.NoteTraffic();
        if (error == ETIMEDOUT)
            lateAnswer_ = TLateAnswer{request, lateClock_.elapsed() + timeoutMs_};
        return SerialError(error);
    }

private:
    struct TLateAnswer {
        TRequestKey request;
        qint64 untilMs = 0;
    };

    TMbusSerialLine line_;
    std::optional<TLateAnswer> lateAnswer_;
    int lateWaitMs_ = -1;
    QElapsedTimer lateClock_ = StartedTimer();
};

class TTcpWire final : public TLibmodbusWire {
public:
    int Open(const QString &host, quint16 port, int timeoutMs)
    {
        const QByteArray service = QByteArray::number(port);
        ctx_ = modbus_new_tcp_pi(host.toLocal8Bit().constData(), service.constData());
        if (ctx_ == nullptr)
            return EINVAL;
        SetReplyTimeoutMs(timeoutMs);
        if (modbus_connect(ctx_) != 0) {
            const int error = errno;
            modbus_free(ctx_);
            ctx_ = nullptr;
            return error;
        }
        open_ = true;
        return 0;
    }

    ~TTcpWire() override { Close(); }

    bool IsOpen() const override { return open_; }
    // A TCP answer is matched by its transaction number: nothing to wait for.
    void SetLateAnswerWaitMs(int) override {}

    void Close() override
    {
        if (ctx_ != nullptr) {
            if (open_)
                modbus_close(ctx_);
            modbus_free(ctx_);
            ctx_ = nullptr;
        }
        open_ = false;
    }

protected:
    int AfterTransaction(const TRequestKey &request, int error) override
    {
        // A peer that closed the connection will not answer on it again:
        // report the protocol closed so the next use reconnects.
        if (error == ECONNRESET || error == EPIPE) {
            modbus_close(ctx_);
            open_ = false;
            return error;
        }
        return TLibmodbusWire::AfterTransaction(request, error);
    }

private:
    bool open_ = false;
};

} // namespace

std::unique_ptr<IMbusWire> OpenRtuWire(const QString &portName, const TSerialLineSettings &settings, int timeoutMs,
                                       int *error)
{
    return OpenWire<TRtuWire>(error, portName, settings, timeoutMs);
}

std::unique_ptr<IMbusWire> OpenTcpWire(const QString &host, quint16 port, int timeoutMs, int *error)
{
    return OpenWire<TTcpWire>(error, host, port, timeoutMs);
}
