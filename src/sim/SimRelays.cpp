/*
 * Computes the two relays' states from the register image and the current readings, and mirrors
 * them into the status word. update reads each relay's Settings from memory with Read and steps it
 * with NextState from its last state. The object keeps that state between calls, which is what
 * lets hysteresis work across updates.
 */
#include "SimRelays.h"

#include "SimMemory.h"
#include "SimRegisters.h"

namespace {

using LiveValues::Quantity;

namespace R = SimRegisters;
// Bits 3 and 4 of the status word, for relays 0 and 1.
constexpr std::array<quint16, 2> StatusBit{1u << SimRelays::FirstStatusBit, 1u << (SimRelays::FirstStatusBit + 1)};
constexpr double TenthsPerUnit = 10.0;

struct Measured {
    bool known = false;
    double value = 0;
    Quantity quantity = Quantity::Temperature;
};

// Only codes 1 to 4 name a measured quantity; any other code comes back unknown.
Measured ValueOf(int code, const LiveValues::Readings &r, LiveValues::FourthChannel fourth)
{
    switch (code) {
    case R::RelayTemperature: return {true, r.temperature, Quantity::Temperature};
    case R::RelayHumidity: return {true, r.humidity, Quantity::Humidity};
    case R::RelayFourthChannel:
        return {true, r.fourth, fourth == LiveValues::FourthChannel::Co2 ? Quantity::Co2 : Quantity::Pressure};
    case R::RelayComputed: return {true, r.computed, Quantity::Computed};
    default: return {};
    }
}

// Hysteresis only holds a closed relay. With greater, switch value 25.0 and hysteresis 1.0, a
// reading of 25.0 keeps an open relay open and 25.1 closes it; once closed, it stays closed down
// to 24.0.
bool Compare(bool closed, const SimRelays::Settings &s, double value)
{
    if (s.greater) {
        if (value > s.switchValue)
            return true;
        return closed && value >= s.switchValue - s.hysteresis;
    }
    if (value < s.switchValue)
        return true;
    return closed && value <= s.switchValue + s.hysteresis;
}

} // namespace

SimRelays::Settings SimRelays::Read(const SimMemory &memory, int relay, LiveValues::FourthChannel fourth)
{
    Settings s;
    const quint16 unitWord = memory.word(R::UnitWord);
    // Relay 0 takes bits 8-11 and relay 1 bits 12-15: unit word 0x2100 gives codes 1 and 2.
    s.quantityCode = (unitWord >> (R::RelayQuantityShift + R::RelayQuantityBits * relay)) & 0xF;
    s.greater = memory.word(R::RelayWord) & (1u << (R::RelayConditionBit + relay));
    s.actOnError = unitWord & R::RelayActsOnError[relay];
    s.closeOnError = unitWord & R::RelayClosesOnError[relay];
    s.farControlOn = memory.word(R::FarControl + relay) != 0;
    const quint16 rawValue = memory.word(R::SwitchValue + relay);
    const quint16 rawHysteresis = memory.word(R::Hysteresis + relay);
    if (s.quantityCode == R::RelayFourthChannel && fourth == LiveValues::FourthChannel::Co2) {
        s.switchValue = rawValue;
        s.hysteresis = rawHysteresis;
    } else {
        // The switch value is signed tenths, so raw 0xFF38 is -200 and gives -20.0; the hysteresis
        // stays unsigned.
        s.switchValue = static_cast<qint16>(rawValue) / TenthsPerUnit;
        s.hysteresis = rawHysteresis / TenthsPerUnit;
    }
    return s;
}

bool SimRelays::NextState(bool closed, const Settings &s, const LiveValues::Readings &readings,
                          LiveValues::FourthChannel fourth)
{
    if (s.quantityCode == R::RelayFarControl0 || s.quantityCode == R::RelayFarControl1)
        return s.farControlOn;
    if (s.quantityCode >= R::RelayFirstInput && s.quantityCode <= R::RelayLastInput)
        return s.greater; // the condition "opened" holds: the inputs are open
    const Measured measured = ValueOf(s.quantityCode, readings, fourth);
    // Code 0 and unused codes keep the relay open.
    if (!measured.known)
        return false;
    // When the readings mark the value as an error code, the relay holds its state unless it acts
    // on errors; closeOnError then decides.
    if (LiveValues::IsErrorCode(measured.quantity, measured.value))
        return s.actOnError ? s.closeOnError : closed;
    return Compare(closed, s, measured.value);
}

void SimRelays::update(SimMemory &memory, const LiveValues::Readings &readings, LiveValues::FourthChannel fourth)
{
    quint16 status = memory.word(R::Status);
    for (int relay = 0; relay < RelayCount; ++relay) {
        m_closed[relay] = NextState(m_closed[relay], Read(memory, relay, fourth), readings, fourth);
        status = m_closed[relay] ? (status | StatusBit[relay]) : (status & ~StatusBit[relay]);
    }
    // The status word is read once and written once; only the two relay bits change and its other
    // bits are kept.
    memory.setWord(R::Status, status);
}
