/*
 * Holds per-register lists of scripted values and pushes the next one into memory just before a
 * read that covers the register. script parses a command into a list, replacing any earlier list
 * for that reference. beforeRead consumes one value per covering read and drops a list once it is
 * empty.
 */
#include "SimSamples.h"

#include "SimMemory.h"

namespace {

// What the sensor reports instead of a value it could not measure.
constexpr double ErrorMarker = -1.0E10;

} // namespace

QString SimSamples::script(const QStringList &arguments)
{
    const QString usage = QStringLiteral("samples REF word|float VALUE... (error for the error marker), or REF off");
    bool ok = false;
    // Base 0 takes decimal, "0x" hex or leading-zero octal; references run from 1 to 0xFFFF.
    const uint reference = arguments.value(0).toUInt(&ok, 0);
    if (!ok || reference == 0 || reference > 0xFFFF || arguments.size() < 2)
        return usage;
    const QString kind = arguments[1].toLower();
    if (kind == QLatin1String("off")) {
        // Turning off a reference that has no script is not an error.
        m_scripts.remove(static_cast<quint16>(reference));
        return {};
    }
    if ((kind != QLatin1String("word") && kind != QLatin1String("float")) || arguments.size() < 3)
        return usage;
    Script script;
    script.isFloat = kind == QLatin1String("float");
    for (const QString &text : arguments.mid(2)) {
        if (script.isFloat && text.compare(QLatin1String("error"), Qt::CaseInsensitive) == 0) {
            script.values.append(ErrorMarker);
            continue;
        }
        // Any bad value rejects the whole command and keeps the earlier script; word values above
        // 0xFFFF are refused.
        const double value = script.isFloat ? text.toDouble(&ok) : text.toUInt(&ok, 0);
        if (!ok || (!script.isFloat && value > 0xFFFF))
            return usage;
        script.values.append(value);
    }
    m_scripts.insert(static_cast<quint16>(reference), script);
    return {};
}

void SimSamples::beforeRead(quint16 address, int count, SimMemory &memory)
{
    for (auto it = m_scripts.begin(); it != m_scripts.end();) {
        const int reference = it.key();
        // References are 1-based and the address is 0-based: a read of 2 from 0x1000 covers
        // references 0x1001 and 0x1002.
        if (reference - 1 < address || reference - 1 >= address + count) {
            ++it;
            continue;
        }
        // A list always holds at least one value here, since script needs one and empty lists are
        // erased below.
        const double value = it->values.takeFirst();
        if (it->isFloat)
            memory.setFloat(it.key(), value);
        else
            memory.setWord(it.key(), static_cast<quint16>(value));
        it = it->values.isEmpty() ? m_scripts.erase(it) : std::next(it);
    }
}
