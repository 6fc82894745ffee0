#include "shell/uBusScan.h"

#include "serialconfig/uRegisterMap.h"
#include "shell/uClock.h"
#include "shell/uConnectFailure.h"
#include "shell/uConnection.h"
#include "shell/uErrors.h"
#include "shell/uMessages.h"
#include "shell/uSession.h"
#include "shell/uValues.h"
#include "transport/uArionSens.h"
#include "transport/uMSPAdam.h"
#include "transport/uPoseidonSens.h"
#include "transport/uSyncMbus.h"
#include "transport/uSyncRS.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cmath>
#include <span>

namespace {

// The unit's texts, translated under the context "TBusScan".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TBusScan)
};

// What a probe puts on the wire and the longest answer it can get.
struct TProbeFrame {
    int requestBytes;
    int answerBytes;
    double bitsPerCharacter; // start, data, parity and stop bits
};

// Modbus: read one register (address, function, start, count, CRC; the
// answer: address, function, byte count, the register, CRC). ADAM: "$AA2"
// with a checksum, answered "!AATTCCFF" with one by a module that wants
// checksums and "?AA" by one that does not. Arion: the ping (8E1).
// Poseidon: the identification "TAI", answered "TAQ0030 0291" and CR.
TProbeFrame FrameOf(TScanProtocol protocol)
{
    switch (protocol) {
    case TScanProtocol::Modbus: return {8, 7, 10.0};
    case TScanProtocol::Adam: return {7, 12, 10.0};
    case TScanProtocol::Arion: return {6, 4, 11.0};
    case TScanProtocol::Poseidon: return {3, 13, 10.0};
    }
    return {8, 7, 10.0};
}

constexpr int FastLineBitRate = 19200;
constexpr double FastLineSilenceMs = 1.75;
// The open of a port waits for the interface to power up from the modem lines.
constexpr int OpenSettleMs = 200;
constexpr int MsPerSecond = 1000;

double WireMs(int bytes, int bitRate, double bitsPerCharacter)
{
    return bytes * bitsPerCharacter * MsPerSecond / bitRate;
}

double SilenceMs(int bitRate, double bitsPerCharacter)
{
    return bitRate > FastLineBitRate ? FastLineSilenceMs : 3.5 * WireMs(1, bitRate, bitsPerCharacter);
}

quint8 BaudCodeOf(int bitRate)
{
    TBitRate rate;
    rate.SetValue(static_cast<quint32>(bitRate));
    return rate.GetBaudType();
}

QByteArray Hex2(int value) { return QByteArray::number(value & 0xFF, 16).rightJustified(2, '0').toUpper(); }

QByteArray ProbeRequest(TScanProtocol protocol, int address)
{
    switch (protocol) {
    case TScanProtocol::Adam: {
        const QByteArray command = '$' + Hex2(address) + '2';
        return command + TMSPAdam::Checksum(command) + '\r';
    }
    case TScanProtocol::Arion: return TArionSensor::BuildRequest(address, 1, QByteArray("\x02\x00", 2));
    case TScanProtocol::Poseidon: return QByteArray("T") + static_cast<char>(address) + 'I';
    case TScanProtocol::Modbus: break;
    }
    return {};
}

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

} // namespace

namespace ScanProtocols {

const QList<TScanProtocol> &All()
{
    static const QList<TScanProtocol> all{TScanProtocol::Modbus, TScanProtocol::Adam, TScanProtocol::Arion,
                                          TScanProtocol::Poseidon};
    return all;
}

QString Word(TScanProtocol protocol)
{
    switch (protocol) {
    case TScanProtocol::Modbus: return QStringLiteral("modbus");
    case TScanProtocol::Adam: return QStringLiteral("adam");
    case TScanProtocol::Arion: return QStringLiteral("arion");
    case TScanProtocol::Poseidon: return QStringLiteral("poseidon");
    }
    return {};
}

bool FromWord(const QString &word, TScanProtocol &protocol)
{
    for (const TScanProtocol p : All())
        if (word.compare(Word(p), Qt::CaseInsensitive) == 0) {
            protocol = p;
            return true;
        }
    return false;
}

QList<int> Addresses(TScanProtocol protocol, int from, int to)
{
    QList<int> addresses;
    if (protocol == TScanProtocol::Poseidon) {
        // A sensor hears its letter in either case: the capitals reach all.
        for (int letter = 'A'; letter <= 'Z'; ++letter)
            if (CommSettings::IsAddressLetter(letter))
                addresses.append(letter);
        return addresses;
    }
    const int low = protocol == TScanProtocol::Adam ? 0 : 1;
    const int high = protocol == TScanProtocol::Modbus ? 247 : protocol == TScanProtocol::Arion ? 63 : 255;
    for (int address = std::max(from, low); address <= std::min(to, high); ++address)
        addresses.append(address);
    return addresses;
}

QList<int> AllBaudRates()
{
    constexpr int SlowestOfAll = 1200;
    QList<int> rates;
    for (const int rate : CommSettings::BaudRates())
        if (rate >= SlowestOfAll)
            rates.append(rate);
    return rates;
}

} // namespace ScanProtocols

int TBusScanPlan::ProbeCount() const
{
    qsizetype perRate = 0;
    for (const TScanProtocol protocol : protocols)
        perRate += ScanProtocols::Addresses(protocol, from, to).size();
    return static_cast<int>(perRate * baudRates.size());
}

QString TBusScanHit::AddressText() const
{
    return letter ? QString(QChar(static_cast<char16_t>(address))) : QString::number(address);
}

TCommSettings TBusScanHit::Settings(quint8 comPort) const
{
    TCommSettings settings;
    settings.InterfaceType = icRS485;
    settings.ComPort = comPort;
    settings.BaudRate = baudRate;
    settings.CharAddress = letter;
    settings.DeviceAddress = static_cast<quint8>(address);
    return settings;
}

QString TimeLeftText(qint64 leftMs)
{
    const qint64 seconds = (leftMs + MsPerSecond / 2) / MsPerSecond;
    if (seconds < 1)
        return TTexts::tr("less than a second left");
    if (seconds < 60)
        return TTexts::tr("%1 s left").arg(seconds);
    return TTexts::tr("%1 min %2 s left").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int TBusScan::ProbeTimeoutMs(int bitRate, TScanProtocol protocol)
{
    const TProbeFrame f = FrameOf(protocol);
    return static_cast<int>(std::ceil(WireMs(f.requestBytes, bitRate, f.bitsPerCharacter) +
                                      WireMs(f.answerBytes, bitRate, f.bitsPerCharacter) + AnswerLatencyMs));
}

double TBusScan::UnansweredProbeMs(int bitRate, TScanProtocol protocol)
{
    const TProbeFrame f = FrameOf(protocol);
    return SilenceMs(bitRate, f.bitsPerCharacter) + WireMs(f.requestBytes, bitRate, f.bitsPerCharacter) +
           WireMs(f.answerBytes, bitRate, f.bitsPerCharacter) + AnswerLatencyMs;
}

// The line the probes of one protocol go out on: the Modbus master for
// Modbus, the plain port at the protocol's format for the others.
class TBusScan::TProbeLine {
public:
    TProbeLine(const TBusScanPlan &plan, TScanProtocol protocol, int baudRate)
        : protocol_(protocol), baudRate_(baudRate), comPort_(plan.comPort)
    {
    }

    void Open()
    {
        const int timeoutMs = ProbeTimeoutMs(baudRate_, protocol_);
        if (protocol_ == TScanProtocol::Modbus) {
            modbus_.SetProtocolKind(TSyncMBus::KindRtu);
            modbus_.SetComPort(comPort_);
            modbus_.SetBaudRate(BaudCodeOf(baudRate_));
            modbus_.setRetryCnt(0);
            modbus_.setTimeout(timeoutMs);
            // The probe's time-out already covers the latest answer a sensor
            // gives.
            modbus_.setLateAnswerWait(0);
            modbus_.Open();
        } else {
            port_.SetPort(comPort_);
            port_.SetBaudRate(BaudCodeOf(baudRate_));
            port_.SetParity(protocol_ == TScanProtocol::Arion ? 2 : 0);
            port_.SetDataBits(4);
            port_.SetStopBits(0);
            port_.SetFlowControl(0);
            TCommTimeouts timeouts;
            timeouts.readTotalConstantMs = static_cast<quint32>(timeoutMs);
            port_.SetTimeouts(timeouts);
            port_.Open();
        }
        Delay(OpenSettleMs);
    }
    bool IsOpen() const { return protocol_ == TScanProtocol::Modbus ? modbus_.IsOpen() : port_.IsOpen(); }
    void Close()
    {
        modbus_.Close();
        port_.Close();
    }

    // One probe at the address: true when anything answered. A port that
    // cannot be used ends the scan with its error.
    bool Answers(int address)
    {
        if (protocol_ == TScanProtocol::Modbus)
            return ModbusAnswers(address);
        // Whatever is still on the line (the rest of an answer) is not the
        // answer to this probe.
        port_.AwaitSilence();
        port_.WriteString(ProbeRequest(protocol_, address));
        // Any byte but the zero a line's driver may leave when it turns
        // around is an answer.
        const QDeadlineTimer deadline(ProbeTimeoutMs(baudRate_, protocol_));
        do {
            const QByteArray byte = port_.ReadString(1);
            if (!byte.isEmpty() && byte.at(0) != '\0')
                return true;
        } while (!deadline.hasExpired());
        return false;
    }

private:
    bool ModbusAnswers(int address)
    {
        quint16 word = 0;
        try {
            modbus_.ReadMultipleRegisters(address, Reg::DeviceId, std::span<quint16>(&word, 1));
            return true;
        } catch (const Exception &e) {
            const TConnectFailure failure = FailureOf(e);
            if (IsPortFailure(failure))
                throw;
            return failure.Answered();
        }
    }

    TScanProtocol protocol_;
    int baudRate_;
    quint8 comPort_;
    TSyncMBus modbus_;
    TSyncRS port_;
};

QList<TBusScanHit> TBusScan::Run(const TBusScanPlan &plan)
{
    cancelled_ = false;
    progress_ = {};
    progress_.total = plan.ProbeCount();
    startMs_ = Clock().NowMs();
    QList<TBusScanHit> hits;
    for (const int baudRate : plan.baudRates)
        for (const TScanProtocol protocol : plan.protocols)
            if (!cancelled_)
                ScanLine(plan, protocol, baudRate, hits);
    return hits;
}

void TBusScan::ScanLine(const TBusScanPlan &plan, TScanProtocol protocol, int baudRate, QList<TBusScanHit> &hits)
{
    TProbeLine line(plan, protocol, baudRate);
    line.Open();
    // The letters a Poseidon sensor found answers at besides its own.
    QList<int> taken;
    for (const int address : ScanProtocols::Addresses(protocol, plan.from, plan.to)) {
        if (cancelled_)
            return;
        if (!taken.contains(address)) {
            if (!line.IsOpen())
                line.Open();
            if (line.Answers(address)) {
                // The identification opens the port on its own.
                line.Close();
                hits.append(Identify(plan, protocol, baudRate, address, taken));
                if (OnFound)
                    OnFound(hits.last());
            }
        }
        Advance();
    }
}

void TBusScan::Advance()
{
    ++progress_.done;
    progress_.elapsedMs = Clock().NowMs() - startMs_;
    progress_.leftMs = progress_.elapsedMs * (progress_.total - progress_.done) / progress_.done;
    if (OnProgress)
        OnProgress(progress_);
}

TBusScanHit TBusScan::Identify(const TBusScanPlan &plan, TScanProtocol protocol, int baudRate, int address,
                               QList<int> &taken)
{
    TBusScanHit hit;
    hit.baudRate = baudRate;
    hit.address = address;
    hit.letter = protocol == TScanProtocol::Poseidon;
    hit.probed = protocol;
    TQuietMessages messages;
    TSession session;
    session.TakeCommSettings(hit.Settings(plan.comPort));
    session.ShowExWrn = false;
    TQuietConnectionUi ui;
    TSensorConnection connection(session, ui);
    const TConnectOutcome outcome = connection.Connect();
    hit.accepted = outcome == TConnectOutcome::Accepted;
    if (outcome == TConnectOutcome::Accepted || outcome == TConnectOutcome::Refused) {
        hit.protocol = ProtocolName(session);
        hit.type = session.AlterNames.AlterName(session.SensType.GetName());
        // Only where the Information page would show one: ADAM, Arion and
        // Poseidon sensors do not tell theirs.
        if (LayoutInformationPage(session).serialNumber.visible)
            hit.serialNumber = SerialNumberOf(session);
        hit.firmware = FirmwareVersionText(session.FirmwareVersion);
    }
    if (!hit.accepted)
        hit.message = messages.last;
    if (hit.letter && session.Poseidon.ModelRow() > 0) {
        const QChar base(static_cast<char16_t>(address));
        for (int quantity = 0; quantity < TPoseidonSensor::QuantityCount; ++quantity) {
            const QString letter = TPoseidonSensor::QuantityAddress(session.Poseidon.ModelRow(), base, quantity);
            if (letter.size() == 1)
                taken.append(letter.at(0).unicode());
        }
    }
    connection.Disconnect();
    return hit;
}
