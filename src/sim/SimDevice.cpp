/*
 * Carries out requests on the simulated sensor. handle first checks for a silencing fault, then
 * either answers with an injected exception or runs the PDU against the memory through
 * ModbusSlave, and finally attaches delay, CRC corruption and vanish flags from the faults. Before
 * each executed request, refresh recomputes the live readings from the conditions at the current
 * clock time and updates the relays; writes outside segment 0 save the state file. Requests
 * through handle and lineRequest are counted, and are logged when a log is set. The remaining
 * methods fit probes and CO2 modules, set faults, the serial and status bits, and describe the
 * state for the control channel.
 */
#include "SimDevice.h"

#include "ModbusSlave.h"
#include "SimFactory.h"
#include "SimLog.h"
#include "SimRegisters.h"
#include "SimStateFile.h"
#include "SimVarlo.h"

#include <QDebug>

namespace {

// Converts the milliseconds of QElapsedTimer into the seconds the Clock returns.
constexpr double MsPerSecond = 1000.0;
constexpr quint8 ServerDeviceFailure = 4;

// True when t is a successful read of holding registers whose range includes address, e.g. a read
// at 0x10 with count 4 covers 0x10 to 0x13.
bool Covers(const ModbusSlave::Transaction &t, quint16 address)
{
    return t.function == ModbusSlave::ReadHoldingRegisters && !t.exception && t.address <= address &&
           address < t.address + t.count;
}

// Log text of the answer: "ok", or for instance "exception-4" for exception code 4.
QString Answer(const ModbusSlave::Transaction &t)
{
    return t.exception ? QStringLiteral("exception-%1").arg(t.exception) : QStringLiteral("ok");
}

} // namespace

SimDevice::SimDevice(const SimProfile &profile, const SimMemory &memory)
    : m_profile(profile), m_memory(memory), m_conditions(profile.values, profile.drift)
{
    // The timer is captured by value, so the default clock counts from construction until setClock
    // replaces it. refresh runs at once so memory holds live values before the first request.
    QElapsedTimer sinceStart;
    sinceStart.start();
    m_clock = [sinceStart] { return sinceStart.elapsed() / MsPerSecond; };
    refresh();
}

SimDevice::Reply SimDevice::handle(const QByteArray &pdu, const QString &frontEnd, quint8 unit, bool broadcast,
                                   const QString &note)
{
    ++m_requests;
    Reply reply;
    // A silenced request returns an empty reply, for which the front end sends nothing. It skips
    // afterRequest, so the failafter and vanishafter counters stay as they are and no delay
    // applies.
    if (const QString why = silencingFault(); !why.isEmpty()) {
        log(frontEnd, unit, ModbusSlave::Describe(pdu), why, note);
        return reply;
    }
    ModbusSlave::Transaction t;
    // An injected exception replaces execution entirely: memory is neither read nor written and no
    // refresh happens.
    if (const quint8 code = injectedException(pdu)) {
        t = ModbusSlave::Describe(pdu);
        t.exception = code;
        reply.pdu = ModbusSlave::ExceptionReply(t.function, t.exception);
    } else {
        reply.pdu = execute(pdu, t);
    }
    afterRequest(reply);
    QString answer = Answer(t);
    // A broadcast is executed, writes included, and counts toward the fault counters, but its
    // answer is dropped.
    if (broadcast) {
        reply.pdu.clear();
        answer = QStringLiteral("broadcast");
    } else if (reply.corruptCrc) {
        answer += QStringLiteral("+bad-crc");
    }
    log(frontEnd, unit, t, answer, note);
    return reply;
}

// Silence wins over failafter. With failafter 2, the first two requests are answered while
// afterRequest counts 2 to 1 to 0; from the third on this returns "failed".
QString SimDevice::silencingFault() const
{
    if (m_faults.silence)
        return QStringLiteral("silent");
    if (m_faults.failAfter && *m_faults.failAfter == 0)
        return QStringLiteral("failed");
    return {};
}

// A standing exception fault applies to every function code. Otherwise only the two write
// functions can consume a pending failed write, which is answered with exception 4. An empty PDU
// counts as function 0 and never fails.
quint8 SimDevice::injectedException(const QByteArray &pdu)
{
    if (m_faults.exception)
        return m_faults.exception;
    const quint8 function = pdu.isEmpty() ? 0 : static_cast<quint8>(pdu.at(0));
    const bool write = function == ModbusSlave::WriteSingleRegister || function == ModbusSlave::WriteMultipleRegisters;
    return write && m_faults.takeFailedWrite() ? ServerDeviceFailure : 0;
}

QByteArray SimDevice::execute(const QByteArray &pdu, ModbusSlave::Transaction &t)
{
    // refresh runs first so a read returns values for the current clock time; the sample script
    // then overwrites the words the read is about to cover.
    refresh();
    const ModbusSlave::Transaction request = ModbusSlave::Describe(pdu);
    if (request.function == ModbusSlave::ReadHoldingRegisters)
        m_samples.beforeRead(request.address, request.count, m_memory);
    const QByteArray reply = ModbusSlave::Execute(pdu, m_memory, t);
    // A write starting in segment 0 is not saved, but refresh runs so readings and relays follow
    // it; a write anywhere else saves the state file.
    const bool volatileWrite = m_memory.segmentOfAddress(t.address) == 0;
    if (t.wrote && !volatileWrite)
        saveState();
    if (t.wrote && volatileWrite)
        refresh();
    // A pending serial change waits for a successful read covering the word just below SerialLow.
    // It is applied after the reply was built, so that read still returns the old serial and the
    // next one the new serial.
    if (m_faults.newSerial && Covers(t, SimRegisters::SerialLow - 1)) {
        changeSerial(*m_faults.newSerial);
        m_faults.newSerial.reset();
    }
    return reply;
}

// Runs only for requests that were answered, by reply or exception. vanishafter N counts down per
// such request; with 2, the second reply carries vanishAfter and the fault is cleared. A count
// already at 0 is left for takeVanishNow.
void SimDevice::afterRequest(Reply &reply)
{
    reply.delayMs = m_faults.delayMs;
    reply.corruptCrc = m_faults.badCrc;
    if (m_faults.failAfter && *m_faults.failAfter > 0)
        --*m_faults.failAfter;
    if (m_faults.vanishAfter && *m_faults.vanishAfter > 0 && --*m_faults.vanishAfter == 0) {
        reply.vanishAfter = true;
        m_faults.vanishAfter.reset();
    }
}

// The reason is taken before the countdown, so the request that brings failafter from 1 to 0 is
// still answered and the next one is not. Delay, CRC and vanish faults do not apply on this path.
QString SimDevice::lineRequest()
{
    ++m_requests;
    const QString why = silencingFault();
    if (m_faults.failAfter && *m_faults.failAfter > 0)
        --*m_faults.failAfter;
    return why;
}

void SimDevice::logLine(const QString &protocol, const QByteArray &request, const QString &answer)
{
    if (m_log)
        m_log->write(SimLog::LineOf(protocol, request, answer));
}

LiveValues::Readings SimDevice::readings()
{
    refresh();
    return m_readings;
}

// Segment 2's checksum is refreshed only once all the words are written, then the state file is
// saved.
void SimDevice::storeSettings(const QList<std::pair<quint16, quint16>> &words)
{
    for (const auto &[reference, value] : words)
        m_memory.setWord(reference, value);
    m_memory.refreshChecksum(2);
    saveState();
}

void SimDevice::logUnanswered(const QString &frontEnd, quint8 unit, const QByteArray &pdu, const QString &why,
                              const QString &note)
{
    log(frontEnd, unit, ModbusSlave::Describe(pdu), why, note);
}

void SimDevice::log(const QString &frontEnd, quint8 unit, const ModbusSlave::Transaction &t, const QString &answer,
                    const QString &note)
{
    if (m_log)
        m_log->write(SimLog::Line(frontEnd, unit, t, answer, note));
}

bool SimDevice::takeVanishNow()
{
    // Only a count of exactly 0 triggers, and resetting it makes this true once.
    if (!m_faults.vanishAfter || *m_faults.vanishAfter != 0)
        return false;
    m_faults.vanishAfter.reset();
    return true;
}

QString SimDevice::setFault(const QString &name, const QString &value)
{
    // The jumper lives in memory rather than in SimFaults, so it is handled here. An empty value
    // or "open" opens it and "closed" closes it; anything else returns an error and changes
    // nothing.
    if (name.compare(QLatin1String("jumper"), Qt::CaseInsensitive) != 0)
        return m_faults.set(name, value);
    const QString v = value.toLower();
    if (v != QLatin1String("open") && v != QLatin1String("closed") && !v.isEmpty())
        return QStringLiteral("open or closed expected, not \"%1\"").arg(value);
    m_memory.setJumperOpen(v != QLatin1String("closed"));
    return {};
}

void SimDevice::changeSerial(quint32 serial)
{
    SimFactory::SetSerial(m_memory, serial);
    saveState();
}

QString SimDevice::installProbe(const QString &kind, const QStringList &options)
{
    const bool varlo = kind == QLatin1String("varlo");
    if (!varlo && kind != QLatin1String("hyt"))
        return QStringLiteral("probe hyt|varlo [badfactory] [badcustomer] [flag N]");
    // The relay word gains DigitalProbeBit, and segment 2's checksum is refreshed for it.
    m_memory.setWord(SimRegisters::RelayWord, m_memory.word(SimRegisters::RelayWord) | SimRegisters::DigitalProbeBit);
    m_memory.refreshChecksum(2);
    // The varlo status bit is cleared first and set again only for varlo, so fitting an hyt probe
    // after a varlo one clears it.
    const quint16 status = m_memory.word(SimRegisters::Status) & ~SimRegisters::VarloProbeBit;
    m_memory.setWord(SimRegisters::Status, varlo ? status | SimRegisters::VarloProbeBit : status);
    m_memory.setVarloPresent(varlo);
    if (varlo) {
        SimVarlo::Constants customer;
        const qsizetype flagAt = options.indexOf(QStringLiteral("flag"));
        // A missing or non-numeric word after "flag" reads as 0.
        if (flagAt >= 0)
            customer.flag = static_cast<quint8>(options.value(flagAt + 1).toUInt());
        SimVarlo::Block blocks[2] = {SimVarlo::Encode(customer), SimVarlo::Encode({})};
        if (options.contains(QStringLiteral("badcustomer")))
            blocks[0][SimVarlo::BlockWords - 1] ^= 0xFFFF;
        if (options.contains(QStringLiteral("badfactory")))
            blocks[1][SimVarlo::BlockWords - 1] ^= 0xFFFF;
        for (int i = 0; i < SimVarlo::BlockWords; ++i) {
            m_memory.setWord(static_cast<quint16>(SimMemory::VarloBase + i), blocks[0][i]);
            m_memory.setWord(static_cast<quint16>(SimMemory::VarloFactoryBase + i), blocks[1][i]);
        }
    }
    saveState();
    refresh();
    return {};
}

QString SimDevice::installCO2Module(int kind, int rangePpm)
{
    // kind must be 0..3, and the range 1..65535 ppm so that it fits one register.
    if (kind < 0 || kind > 3 || rangePpm <= 0 || rangePpm > 0xFFFF)
        return QStringLiteral("co2module 0..3 [RANGE]");
    constexpr quint16 Bit12 = 1u << 12;
    constexpr quint16 Bit13 = 1u << 13;
    constexpr quint16 UnitGain = 0x8000;
    const auto range = static_cast<quint16>(rangePpm);
    m_memory.setModulePresent(true);
    // Bits 12 and 13 are cleared first, so a new module replaces an earlier one's kind; kind 1
    // leaves both clear.
    quint16 status = m_memory.word(SimRegisters::Status) & ~(Bit12 | Bit13);
    switch (kind) {
    case 0: status |= Bit12 | Bit13; break;
    case 1: {
        // One byte a register: offset, gain, low point, high point, low byte first.
        const auto low = static_cast<quint16>(range & 0xFF);
        const auto high = static_cast<quint16>(range >> 8);
        const QList<quint16> bytes{0, 0, UnitGain & 0xFF, UnitGain >> 8, 0, 0, low, high};
        for (int i = 0; i < bytes.size(); ++i)
            m_memory.setWord(static_cast<quint16>(0x4559 + i), bytes[i]);
        // The module's own calibration date: 1 June 2020.
        m_memory.setWord(0x458D, 20);
        m_memory.setWord(0x458E, 6);
        m_memory.setWord(0x458F, 1);
        break;
    }
    case 2: {
        const QList<quint16> block{0, UnitGain, 0, range, 0};
        for (int i = 0; i < 4; ++i)
            m_memory.setWord(static_cast<quint16>(0x4505 + i), block[i]);
        // ModuleCrc computes the block's CRC, stored in the word after the four block words.
        m_memory.setWord(0x4509, SimMemory::ModuleCrc(block.constData()));
        status |= Bit13;
        break;
    }
    default:
        m_memory.setWord(0x4503, 4);
        m_memory.setWord(0x4504, 0);
        status |= Bit12;
        break;
    }
    m_memory.setWord(SimRegisters::Status, status);
    return {};
}

void SimDevice::setStatusBit(int bit, bool on)
{
    // E.g. bit 5 gives mask 0x0020; SimControl::statusBit checks 0..15 before calling.
    const auto mask = static_cast<quint16>(1u << bit);
    const quint16 status = m_memory.word(SimRegisters::Status);
    m_memory.setWord(SimRegisters::Status, on ? (status | mask) : (status & ~mask));
}

void SimDevice::refresh()
{
    // The conditions are sampled at the current clock time and written into memory by
    // LiveValues::Store. The relays then follow the new readings, so they never lag the values.
    const LiveValues::FourthChannel fourth = m_profile.fourthChannel();
    m_readings = LiveValues::Store(m_memory, m_conditions.at(m_clock()), fourth);
    m_relays.update(m_memory, m_readings, fourth);
}

void SimDevice::saveState()
{
    QString error;
    // Without a state path nothing is saved; a failed save only warns, and the simulation goes on.
    if (!m_statePath.isEmpty() && !SimStateFile::Save(m_statePath, m_profile.name, m_memory, &error))
        qWarning().noquote() << error;
}

QString SimDevice::stateText() const
{
    // The two relay states print as two adjacent digits, e.g. relays=10 when only the first is
    // closed. The firmware prints as four zero-padded hex digits, e.g. 0x001a.
    return QStringLiteral("profile=%1 address=%2 baud=%3 jumper=%4 serial=%5 firmware=0x%6 requests=%7 relays=%8%9 "
                          "faults=%10")
        .arg(m_profile.name)
        .arg(m_memory.slaveAddress())
        .arg(m_memory.nominalBaudRate())
        .arg(m_memory.jumperOpen() ? QStringLiteral("open") : QStringLiteral("closed"))
        .arg(SerialText(SimFactory::Serial(m_memory)))
        .arg(m_profile.firmware, 4, 16, QLatin1Char('0'))
        .arg(m_requests)
        .arg(m_relays.closed(0) ? 1 : 0)
        .arg(m_relays.closed(1) ? 1 : 0)
        .arg(m_faults.describe());
}
