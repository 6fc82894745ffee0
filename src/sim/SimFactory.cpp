/*
 * Builds the initial memory image of a sensor from its profile. Build fills the pattern segments
 * and calibration defaults. It then stores ranges, outputs, identity and relay settings through
 * tables that map a quantity name to its channel code and range registers. The profile's raw
 * registers and floats are written after all that, so they override anything derived, and the
 * checksums of segments 1 and 2 are refreshed last so they cover every change. SetSerial and
 * Serial split and join the 32-bit serial across two words.
 */
#include "SimFactory.h"

#include "SimProfile.h"
#include "SimRegisters.h"

#include <cmath>

namespace SimFactory {

namespace {

namespace R = SimRegisters;

constexpr quint16 StandardPressureHpa = 1013;
constexpr quint16 PressureFilterHundredths = 10;
constexpr double VoltageHeadroomV = 0.5;
constexpr double ConverterMax = 65535.0;
// Firmware dates for which StoreIdentity swaps the ROM date and version words.
constexpr std::array<quint16, 2> SwappedLayoutDates{0x0812, 0x0901};

// Temperature calibration (0x1029..0x102F) and humidity coefficients
// (0x1031, 0x1033): offset 0, gain 1.
constexpr std::array<std::pair<quint16, double>, 6> CalibrationDefaults{
    {{0x1029, 0.0}, {0x102B, 1.0}, {0x102D, 0.0}, {0x102F, 1.0}, {0x1031, 0.0}, {0x1033, 1.0}}};

// A quantity's output channel code and the first words of its two float pairs: the range's low and
// high, and the lower and upper clamp.
struct QuantityRegisters {
    const char *name;
    quint16 channelCode;
    quint16 lowReference;
    quint16 clampReference;
};

// pressure and co2 map to the same channel code and registers.
constexpr std::array<QuantityRegisters, 5> QuantityTable{{
    {"temperature", 9, 0x1001, 0x1005},
    {"humidity", 11, 0x1009, 0x100D},
    {"computed", 13, 0x1011, 0x1015},
    {"pressure", 15, 0x202F, 0x2033},
    {"co2", 15, 0x202F, 0x2033},
}};

// Per output channel: converter values low / high / high + headroom, and
// output voltages low / high / high + headroom.
struct ChannelRegisters {
    quint16 converterLow, converterHigh, converterHeadroom;
    quint16 voltageLow, voltageHigh, voltageHeadroom;
};
constexpr std::array<ChannelRegisters, 2> ChannelTable{{
    {0x1019, 0x101B, 0x101F, 0x2009, 0x200B, 0x2013},
    {0x1021, 0x1023, 0x1027, 0x200D, 0x200F, 0x2017},
}};

// Linear search by exact, case-sensitive name; nullptr for an unknown one.
const QuantityRegisters *Registers(const QString &quantity)
{
    for (const QuantityRegisters &q : QuantityTable) {
        if (quantity == QLatin1String(q.name))
            return &q;
    }
    return nullptr;
}

// Quantities unknown to the table are skipped. Each float takes two words, hence +2 for the high
// value and the upper clamp.
void StoreRanges(SimMemory &m, const SimProfile &p)
{
    for (auto it = p.ranges.begin(); it != p.ranges.end(); ++it) {
        const QuantityRegisters *q = Registers(it.key());
        if (!q)
            continue;
        const Clamps clamps = ClampsOf(it->low, it->high);
        m.setFloat(q->lowReference, it->low);
        m.setFloat(q->lowReference + 2, it->high);
        m.setFloat(q->clampReference, clamps.lower);
        m.setFloat(q->clampReference + 2, clamps.upper);
    }
}

void StoreOutputs(SimMemory &m, const SimProfile &p)
{
    // At most two channels are stored and extra outputs are ignored. An unknown quantity skips the
    // quantity words but still stores the converter values.
    for (int n = 0; n < std::min<int>(p.outputs.size(), ChannelTable.size()); ++n) {
        const SimProfile::Output &out = p.outputs[n];
        const ChannelRegisters &ch = ChannelTable[n];
        if (const QuantityRegisters *q = Registers(out.quantity)) {
            m.setWord(R::OutputQuantity + n, q->channelCode);
            m.setWord(R::OutputLow + n, q->lowReference);
            m.setWord(R::OutputClamp + n, q->clampReference);
        }
        m.setFloat(ch.converterLow, out.converter.low);
        m.setFloat(ch.converterHigh, out.converter.high);
        if (!out.voltage)
            continue;
        const SimProfile::Range &v = *out.voltage;
        const double span = v.high - v.low;
        // Extends the converter line to 0.5 V above the high voltage. Converter 0..60000 over
        // 0..10 V gives 60000 × 10.5 / 10 = 63000; over 0..5 V it gives 66000, which is capped at
        // 65535. A zero span divides by 1 instead.
        const double headroom = out.converter.low + (out.converter.high - out.converter.low) *
                                                        (v.high + VoltageHeadroomV - v.low) / (span ? span : 1.0);
        m.setFloat(ch.converterHeadroom, std::min(headroom, ConverterMax));
        m.setFloat(ch.voltageLow, v.low);
        m.setFloat(ch.voltageHigh, v.high);
        m.setFloat(ch.voltageHeadroom, v.high + VoltageHeadroomV);
    }
}

quint16 StoreRelays(SimMemory &m, const SimProfile &p)
{
    quint16 unitWord = p.unitWord;
    quint16 relayWord = p.relayWord;
    // At most two relays. Each gets a 4-bit quantity field at RelayQuantityShift +
    // RelayQuantityBits × n, its error bits, and a condition bit set when greater is true. Switch
    // value and hysteresis are in tenths, or in whole ppm when the relay watches a CO2 fourth
    // channel.
    for (int n = 0; n < std::min<int>(p.relays.size(), 2); ++n) {
        const SimProfile::Relay &r = p.relays[n];
        const bool wholePpm =
            r.quantityCode == R::RelayFourthChannel && p.fourthChannel() == LiveValues::FourthChannel::Co2;
        const double scale = wholePpm ? 1.0 : 10.0;
        const int shift = R::RelayQuantityShift + R::RelayQuantityBits * n;
        unitWord = static_cast<quint16>((unitWord & ~(0xF << shift)) | ((r.quantityCode & 0xF) << shift));
        unitWord = r.actOnError ? (unitWord | R::RelayActsOnError[n]) : (unitWord & ~R::RelayActsOnError[n]);
        unitWord = r.closeOnError ? (unitWord | R::RelayClosesOnError[n]) : (unitWord & ~R::RelayClosesOnError[n]);
        const quint16 conditionBit = static_cast<quint16>(1u << (R::RelayConditionBit + n));
        relayWord = r.greater ? (relayWord | conditionBit) : (relayWord & ~conditionBit);
        // A switch value of -5.0 becomes -50 and is stored as 0xFFCE through qint16.
        m.setWord(R::SwitchValue + n, static_cast<quint16>(static_cast<qint16>(std::lround(r.value * scale))));
        m.setWord(R::Hysteresis + n, static_cast<quint16>(std::lround(r.hysteresis * scale)));
    }
    m.setWord(R::RelayWord, relayWord);
    // The unit word is returned rather than stored; Build writes it.
    return unitWord;
}

// EEPROM and segment 6 hold calibration data of the sensing elements; a
// pattern of the serial number makes each device's differ.
void StorePattern(SimMemory &m, const SimProfile &p)
{
    for (int segment : {4, 5, 6}) {
        QList<quint16> words;
        for (int i = 0; i < SimMemory::SegmentWords; ++i)
            words.append(static_cast<quint16>((p.serial & 0xFFFF) + segment * 0x1000 + i * 0x0101));
        m.setSegmentImage(segment, words);
    }
}

void StoreIdentity(SimMemory &m, const SimProfile &p)
{
    SetSerial(m, p.serial);
    m.setWord(R::DeviceId, p.deviceId);
    m.setWord(R::ConfigWord, p.configWord);
    m.setWord(R::ComputePressure, StandardPressureHpa);
    m.setWord(R::Address, static_cast<quint16>(p.address));
    // The baud clock divided by the baud rate, rounded to the nearest integer.
    m.setWord(R::BaudDivisor, static_cast<quint16>(std::lround(R::BaudClockHz / p.baud)));
    m.setWord(R::Protocol, p.protocol);
    m.setWord(R::ProtocolOption, p.protocolOption);
    m.setWord(R::PressureFilter, PressureFilterHundredths);
    const bool swapped = SwappedRomLayout(p.firmwareDate);
    m.setWord(swapped ? R::RomVersion : R::RomDate, p.firmwareDate);
    m.setWord(swapped ? R::RomDate : R::RomVersion, p.firmware);
    m.setWord(R::Status, p.statusWord);
}

} // namespace

Clamps ClampsOf(double low, double high)
{
    const double lo = std::min(low, high);
    const double hi = std::max(low, high);
    const double span = hi - lo;
    // Widens the range by the smaller of one unit and 1% below, and the smaller of one unit and 5%
    // above, whatever the order of low and high. 0..100 gives -1..101, and 0..10 gives -0.1..10.5.
    return {std::max(lo - 1.0, lo - 0.01 * span), std::min(hi + 1.0, hi + 0.05 * span)};
}

bool SwappedRomLayout(quint16 firmwareDate)
{
    return std::find(SwappedLayoutDates.begin(), SwappedLayoutDates.end(), firmwareDate) != SwappedLayoutDates.end();
}

SimMemory Build(const SimProfile &p)
{
    SimMemory m(p.longLastSegment);
    // Stored first, so any later store to the same words wins.
    StorePattern(m, p);
    for (const auto &[reference, value] : CalibrationDefaults)
        m.setFloat(reference, value);
    StoreRanges(m, p);
    StoreOutputs(m, p);
    StoreIdentity(m, p);
    m.setWord(R::UnitWord, StoreRelays(m, p));
    for (auto it = p.registers.begin(); it != p.registers.end(); ++it)
        m.setWord(it.key(), it.value());
    for (auto it = p.floats.begin(); it != p.floats.end(); ++it)
        m.setFloat(it.key(), it.value());
    m.refreshChecksum(1);
    m.refreshChecksum(2);
    return m;
}

void SetSerial(SimMemory &memory, quint32 serial)
{
    // Low word at SerialLow, high word at SerialHigh, then segment 1's checksum is refreshed to
    // match.
    memory.setWord(R::SerialLow, static_cast<quint16>(serial & 0xFFFF));
    memory.setWord(R::SerialHigh, static_cast<quint16>(serial >> 16));
    memory.refreshChecksum(1);
}

quint32 Serial(const SimMemory &memory)
{
    // E.g. high 0x1234 and low 0x5678 give 0x12345678.
    return (static_cast<quint32>(memory.word(R::SerialHigh)) << 16) | memory.word(R::SerialLow);
}

} // namespace SimFactory
