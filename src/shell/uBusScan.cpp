#include "shell/uBusScan.h"

#include "serialconfig/uRegisterMap.h"
#include "shell/uClock.h"
#include "shell/uConnectFailure.h"
#include "shell/uConnection.h"
#include "shell/uErrors.h"
#include "shell/uMessages.h"
#include "shell/uSession.h"
#include "shell/uValues.h"
#include "transport/uSyncMbus.h"

#include <QElapsedTimer>

#include <cmath>
#include <span>

namespace {

constexpr double BitsPerCharacter = 10.0; // start, 8 data bits, stop
constexpr int RequestBytes = 8;           // address, function, start, count, CRC
constexpr int AnswerBytes = 7;            // address, function, byte count, one register, CRC
constexpr int FastLineBitRate = 19200;
constexpr double FastLineSilenceMs = 1.75;
// The open of a port waits for the interface to power up from the modem lines.
constexpr int OpenSettleMs = 200;

double WireMs(int bytes, int bitRate) { return bytes * BitsPerCharacter * 1000.0 / bitRate; }

double SilenceMs(int bitRate) { return bitRate > FastLineBitRate ? FastLineSilenceMs : 3.5 * WireMs(1, bitRate); }

// Keeps the texts of the boxes the identification would show: nobody is
// asked during a scan.
class TQuietMessages final : public IMessagePresenter {
public:
    TQuietMessages() : previous_(MessagePresenter()) { SetMessagePresenter(this); }
    ~TQuietMessages() override { SetMessagePresenter(previous_); }
    TQuietMessages(const TQuietMessages &) = delete;
    TQuietMessages &operator=(const TQuietMessages &) = delete;

    int Show(const TMessageRequest &request) override
    {
        last = request.text;
        return request.defaultResult;
    }
    void ShowJumperPicture(int) override {}

    QString last;

private:
    IMessagePresenter *previous_;
};

bool IsPortFailure(const TConnectFailure &f)
{
    using K = TConnectFailure::TKind;
    return f.kind == K::PortAbsent || f.kind == K::NotSerial || f.kind == K::PortBusy || f.kind == K::PortFailed;
}

// One short read at the address: true when anything answered. A port that
// cannot be used ends the scan with its error.
bool Answers(TSyncMBus &line, int address)
{
    quint16 word = 0;
    try {
        line.ReadMultipleRegisters(address, Reg::DeviceId, std::span<quint16>(&word, 1));
        return true;
    } catch (const Exception &e) {
        const TConnectFailure failure = FailureOf(e);
        if (IsPortFailure(failure))
            throw;
        return failure.Answered();
    }
}

void OpenProbeLine(TSyncMBus &line, const TBusScanPlan &plan, int baudRate)
{
    TBitRate rate;
    rate.SetValue(static_cast<quint32>(baudRate));
    line.SetProtocolKind(TSyncMBus::KindRtu);
    line.SetComPort(plan.comPort);
    line.SetBaudRate(rate.GetBaudType());
    line.setRetryCnt(0);
    line.setTimeout(TBusScan::ProbeTimeoutMs(baudRate));
    // The probe's time-out already covers the latest answer a sensor gives.
    line.setLateAnswerWait(0);
    line.Open();
    Delay(OpenSettleMs);
}

} // namespace

int TBusScan::ProbeTimeoutMs(int bitRate)
{
    return static_cast<int>(std::ceil(WireMs(RequestBytes, bitRate) + WireMs(AnswerBytes, bitRate) + AnswerLatencyMs));
}

double TBusScan::UnansweredProbeMs(int bitRate)
{
    return SilenceMs(bitRate) + WireMs(RequestBytes, bitRate) + WireMs(AnswerBytes, bitRate) + AnswerLatencyMs;
}

QList<TBusScanHit> TBusScan::Run(const TBusScanPlan &plan)
{
    cancelled_ = false;
    QList<TBusScanHit> hits;
    TBusScanProgress progress;
    progress.total = static_cast<int>(plan.baudRates.size()) * std::max(0, plan.to - plan.from + 1);
    QElapsedTimer clock;
    clock.start();
    for (const int baudRate : plan.baudRates) {
        if (cancelled_)
            break;
        TSyncMBus line;
        OpenProbeLine(line, plan, baudRate);
        for (int address = plan.from; address <= plan.to && !cancelled_; ++address) {
            if (!line.IsOpen())
                OpenProbeLine(line, plan, baudRate);
            if (Answers(line, address)) {
                // The identification opens the port on its own.
                line.Close();
                hits.append(Identify(plan, baudRate, address));
                if (OnFound)
                    OnFound(hits.last());
            }
            ++progress.done;
            progress.elapsedMs = clock.elapsed();
            progress.leftMs = progress.elapsedMs * (progress.total - progress.done) / progress.done;
            if (OnProgress)
                OnProgress(progress);
        }
    }
    return hits;
}

TBusScanHit TBusScan::Identify(const TBusScanPlan &plan, int baudRate, int address)
{
    TBusScanHit hit;
    hit.baudRate = baudRate;
    hit.address = address;
    TQuietMessages messages;
    TSession session;
    TCommSettings settings;
    settings.InterfaceType = icRS485;
    settings.ComPort = plan.comPort;
    settings.BaudRate = baudRate;
    settings.DeviceAddress = static_cast<quint8>(address);
    session.TakeCommSettings(settings);
    session.ShowExWrn = false;
    TQuietConnectionUi ui;
    TSensorConnection connection(session, ui);
    const TConnectOutcome outcome = connection.Connect();
    hit.accepted = outcome == TConnectOutcome::Accepted;
    if (outcome == TConnectOutcome::Accepted || outcome == TConnectOutcome::Refused) {
        hit.protocol = ProtocolName(session);
        hit.type = session.AlterNames.AlterName(session.SensType.GetName());
        hit.serialNumber = SerialNumberOf(session);
        hit.firmware = FirmwareVersionText(session.FirmwareVersion);
    }
    if (!hit.accepted)
        hit.message = messages.last;
    connection.Disconnect();
    return hit;
}
