/*
 * Serves one sensor on a Poseidon bus. feed gathers incoming bytes into three-character queries
 * that start with 'T', and m_pending carries a partial query across calls. Queries whose target
 * letter belongs to none of the sensor's quantities are logged and dropped; the rest go to answer,
 * which changes the bus letter, identifies the sensor or reports a value. quantityAt maps a letter
 * to a quantity by walking the present quantities from letter(), and value formats the reading
 * with unit characters chosen from memory words.
 */
#include "SimPoseidon.h"

#include "SimDevice.h"
#include "SimRegisters.h"

#include <cmath>

namespace {

constexpr int QueryLength = 3;
constexpr int DewPointBit = 3;
constexpr int AbsoluteHumidityBit = 9;
constexpr double HpaPerKpa = 10.0;
constexpr double PpmPerHundred = 100.0;

enum Quantity { Temperature, Humidity, Computed, Pressure, Co2, QuantityCount };

// Uppercase A..Z except T, because T starts every query.
bool BusLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z') && c != QLatin1Char('T'); }

QByteArray Number(double v, int decimals) { return QByteArray::number(v, 'f', decimals); }

} // namespace

QChar SimPoseidon::letter() const
{
    // Takes the low byte of the address word and uppercases it; anything that is not a bus letter
    // afterwards falls back to 'A'.
    const QChar c = QChar(m_device.memory().word(SimRegisters::Address) & 0xFF).toUpper();
    return BusLetter(c) ? c : QLatin1Char('A');
}

int SimPoseidon::quantityAt(QChar wanted) const
{
    const QStringList &q = m_device.profile().quantities;
    const bool temperature = q.contains(QLatin1String("temperature"));
    const bool humidity = q.contains(QLatin1String("humidity"));
    // The computed quantity exists only when both temperature and humidity do, and the array's
    // order follows the Quantity enum.
    const std::array<bool, QuantityCount> present{temperature, humidity, temperature && humidity,
                                                  q.contains(QLatin1String("pressure")),
                                                  q.contains(QLatin1String("co2"))};
    // Letters go out one by one to the present quantities, skipping T. For example, starting at
    // 'S' with temperature, humidity and computed, temperature answers at S, humidity at U and
    // computed at V. Quantities left over once the walk passes Z get no letter.
    char16_t c = letter().unicode();
    for (int quantity = 0; quantity < QuantityCount; ++quantity) {
        if (!present[static_cast<size_t>(quantity)])
            continue;
        if (c == u'T')
            ++c;
        if (c > u'Z')
            return -1;
        if (wanted.toUpper() == QChar(c))
            return quantity;
        ++c;
    }
    return -1;
}

QList<QByteArray> SimPoseidon::feed(const QByteArray &bytes)
{
    QList<QByteArray> replies;
    for (const char c : bytes) {
        // Bytes before a 'T' are discarded, so the parser resynchronises on the next T. Once a T
        // is held, the next two bytes complete the query whatever they are.
        if (m_pending.isEmpty() && c != 'T')
            continue;
        m_pending.append(c);
        if (m_pending.size() < QueryLength)
            continue;
        const QByteArray query = m_pending;
        m_pending.clear();
        const QChar target = QLatin1Char(query[1]);
        // A '#' target addresses every sensor on the bus, whatever its letter.
        if (target != QLatin1Char('#') && quantityAt(target) < 0) {
            m_device.logLine(name(), query, QStringLiteral("not-addressed"));
            continue;
        }
        // When answers() is false the query is dropped here without a log line or a reply.
        if (!answers(query))
            continue;
        QByteArray text = answer(query);
        logAnswer(query, text.isEmpty() ? QStringLiteral("unknown") : QStringLiteral("ok"));
        // Unknown query kinds are logged as "unknown" but get no reply.
        if (text.isEmpty())
            continue;
        // The corrupt fault replaces the reply's first character with '#'.
        if (m_device.faults().corrupt)
            text[0] = '#';
        // The reply repeats "T" and the letter, e.g. "TA" + "21.4 C" + CR.
        replies.append(query.left(2) + text + '\r');
    }
    return replies;
}

QByteArray SimPoseidon::answer(const QByteArray &query)
{
    const QChar target = QLatin1Char(query[1]);
    const char kind = query[2];
    if (target == QLatin1Char('#')) {
        const QChar next = QChar(QLatin1Char(kind)).toUpper();
        // The letter change answers "ERR" when the new letter is not a bus letter or when uptime
        // has passed the address window set in the faults.
        if (!BusLetter(next) || m_device.uptime() > m_device.faults().addressWindowS)
            return "ERR";
        m_device.storeSettings({{SimRegisters::Address, next.unicode()}});
        return "ok";
    }
    if (kind == 'I') {
        const SimProfile &p = m_device.profile();
        return p.name.toLatin1() + ' ' + SimBytes::Hex(p.firmware).toLatin1();
    }
    if (kind == '?')
        return value(quantityAt(target));
    return {};
}

QByteArray SimPoseidon::value(int quantity)
{
    const LiveValues::Readings r = m_device.readings();
    const quint16 units = m_device.memory().word(SimRegisters::UnitWord);
    const quint16 config = m_device.memory().word(SimRegisters::ConfigWord);
    double v = 0;
    QByteArray unit;
    switch (quantity) {
    case Temperature:
        v = r.temperature;
        // Bit 0 of the unit word selects Fahrenheit.
        unit = (units & 0x0001) ? "F" : "C";
        break;
    case Humidity:
        v = r.humidity;
        unit = "%";
        break;
    case Computed:
        v = r.computed;
        // The dew-point bit takes precedence over the absolute-humidity bit, and with neither set
        // the unit is "X".
        unit = (config >> DewPointBit) & 1 ? "D" : ((config >> AbsoluteHumidityBit) & 1 ? "H" : "X");
        break;
    case Pressure:
        // Pressure in hPa is divided by 10 to give kPa with two decimals, e.g. 1013.2 hPa gives
        // "101.32 P".
        v = PressureHpa(m_device) / HpaPerKpa;
        return std::isnan(v) ? QByteArray("ERR") : Number(v, 2) + " P";
    // The fourth reading is divided by 100, e.g. 450 gives "4.50 p".
    default: v = r.fourth / PpmPerHundred; return std::isnan(v) ? QByteArray("ERR") : Number(v, 2) + " p";
    }
    // A NaN reading answers "ERR"; temperature, humidity and the computed value use one decimal.
    return std::isnan(v) ? QByteArray("ERR") : Number(v, 1) + ' ' + unit;
}
