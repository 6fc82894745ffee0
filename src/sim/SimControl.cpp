/*
 * Parses one text command per line and carries it out on the virtual sensor and its front end,
 * answering each with a single "ok ..." or "error ..." line. execute splits the line into words
 * and offers them to an optional extension first. It then dispatches on the lowercased first word
 * to small handlers that check their arguments and call into SimDevice. listen attaches a socket
 * notifier to a descriptor, and readInput buffers the bytes, splits out complete lines, runs
 * execute on each and writes its answer to standard output. quitRequested is emitted by the quit
 * command and when the input ends.
 */
#include "SimControl.h"

#include "SimDevice.h"
#include "SimFactory.h"
#include "SimFrontEnd.h"
#include "SimRegisters.h"

#include <QSocketNotifier>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

// Bytes taken from the descriptor per read call; longer input simply arrives over several
// notifications.
constexpr int ReadChunkBytes = 1024;
// Upper bound on COUNT in the read command, which keeps one answer line bounded.
constexpr int MaxReadWords = 128;

// With no text the answer is the bare "ok"; otherwise the text follows after one space, e.g.
// Ok("bye") gives "ok bye".
QString Ok(const QString &text = {}) { return text.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + text; }

QString Error(const QString &text) { return QStringLiteral("error ") + text; }

// Parses with base 0, so "0x1001", "4097" and a leading-zero octal form are all accepted. A value
// above 0xFFFF, e.g. "0x10000", or text that is no number, yields nullopt.
std::optional<quint16> WordArg(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 0);
    return ok && value <= 0xFFFF ? std::optional<quint16>(static_cast<quint16>(value)) : std::nullopt;
}

// Matches the name case-insensitively; "computed" and any other word give nullopt.
std::optional<LiveValues::Quantity> QuantityArg(const QString &text)
{
    using LiveValues::Quantity;
    const QString t = text.toLower();
    if (t == QLatin1String("temperature"))
        return Quantity::Temperature;
    if (t == QLatin1String("humidity"))
        return Quantity::Humidity;
    if (t == QLatin1String("pressure"))
        return Quantity::Pressure;
    if (t == QLatin1String("co2"))
        return Quantity::Co2;
    return std::nullopt;
}

} // namespace

SimControl::SimControl(SimDevice &device, SimFrontEnd &frontEnd, QObject *parent)
    : QObject(parent), m_device(device), m_frontEnd(frontEnd)
{
}

QString SimControl::execute(const QString &line)
{
    // simplified collapses runs of whitespace, so "  read   0x10 " splits into exactly two words.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return Error(QStringLiteral("empty command"));
    // The extension sees the words before any built-in command, so it can take over a name such as
    // "state"; returning nullopt hands the command on.
    if (m_extension) {
        if (std::optional<QString> answer = m_extension(words))
            return *answer;
    }
    const QString command = words[0].toLower();
    const QString arg1 = words.value(1);
    // "fault" with no name falls through to the unknown-command answer.
    if (command == QLatin1String("fault") && words.size() >= 2)
        return fault(arg1, words.value(2));
    // Shortcuts: "jumper open" and "failafter 5" become fault("jumper", "open") and
    // fault("failafter", "5").
    if (command == QLatin1String("jumper") || command == QLatin1String("failafter"))
        return fault(command, arg1);
    if (command == QLatin1String("serial")) {
        const std::optional<quint32> serial = ParseSerial(arg1);
        if (!serial)
            return Error(QStringLiteral("eight hex digits expected"));
        m_device.changeSerial(*serial);
        return Ok(SerialText(*serial));
    }
    if (command == QLatin1String("vanish")) {
        m_frontEnd.vanish();
        return Ok(QStringLiteral("vanished"));
    }
    if (command == QLatin1String("set"))
        return set(words);
    // Any argument other than on or off leaves "drift" to the unknown-command answer.
    if (command == QLatin1String("drift") && (arg1 == QLatin1String("on") || arg1 == QLatin1String("off"))) {
        m_device.conditions().setDrift(arg1 == QLatin1String("on"));
        return Ok();
    }
    if (command == QLatin1String("co2module")) {
        // The range defaults to 2000 ppm when the third word is missing; installCO2Module checks
        // kind and range and returns the text of any problem.
        const QString problem = m_device.installCO2Module(arg1.toInt(), words.value(2, QStringLiteral("2000")).toInt());
        return problem.isEmpty() ? Ok() : Error(problem);
    }
    if (command == QLatin1String("probe")) {
        // Everything after the probe kind goes to installProbe as options, e.g. "probe varlo flag
        // 3" passes the two words "flag" and "3".
        const QString problem = m_device.installProbe(arg1.toLower(), words.mid(2));
        return problem.isEmpty() ? Ok() : Error(problem);
    }
    if (command == QLatin1String("samples")) {
        const QString problem = m_device.samples().script(words.mid(1));
        return problem.isEmpty() ? Ok() : Error(problem);
    }
    if (command == QLatin1String("menu"))
        return menu(words);
    if (command == QLatin1String("statusbit"))
        return statusBit(words);
    if (command == QLatin1String("button") && arg1 == QLatin1String("reset")) {
        m_device.serviceMenu().buttonReset();
        return Ok(m_device.stateText());
    }
    if (command == QLatin1String("read"))
        return read(words);
    if (command == QLatin1String("write"))
        return write(words);
    // The vanished flag lives in the front end, not in the device, so it is appended here.
    if (command == QLatin1String("state"))
        return Ok(m_device.stateText() + (m_frontEnd.vanished() ? QStringLiteral(" vanished") : QString()));
    if (command == QLatin1String("quit")) {
        Q_EMIT quitRequested();
        return Ok(QStringLiteral("bye"));
    }
    return Error(QStringLiteral("unknown command \"%1\"").arg(line.simplified()));
}

// After a successful change, a vanishafter count of 0 makes the port vanish at once instead of
// after a later reply. The answer lists the active faults, plus " jumper=open" while the jumper is
// open.
QString SimControl::fault(const QString &name, const QString &value)
{
    const QString problem = m_device.setFault(name, value);
    if (!problem.isEmpty())
        return Error(problem);
    if (m_device.takeVanishNow())
        m_frontEnd.vanish();
    return Ok(m_device.memory().jumperOpen() ? m_device.faults().describe() + QStringLiteral(" jumper=open")
                                             : m_device.faults().describe());
}

// Needs exactly three words. "drift" releases a fixed quantity, and "error" fixes it at NaN, the
// value used for the error marker. Any other word must parse as a double. refresh then writes the
// new value into the live registers, so a following read sees it at once.
QString SimControl::set(const QStringList &words)
{
    const std::optional<LiveValues::Quantity> quantity = QuantityArg(words.value(1));
    if (!quantity || words.size() != 3)
        return Error(QStringLiteral("set temperature|humidity|pressure|co2 VALUE|error|drift"));
    const QString value = words[2].toLower();
    if (value == QLatin1String("drift")) {
        m_device.conditions().release(*quantity);
    } else if (value == QLatin1String("error")) {
        m_device.conditions().fix(*quantity, std::nan(""));
    } else {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return Error(QStringLiteral("a number, error or drift expected, not \"%1\"").arg(words[2]));
        m_device.conditions().fix(*quantity, number);
    }
    m_device.refresh();
    return Ok();
}

QString SimControl::menu(const QStringList &words)
{
    SimServiceMenu &menu = m_device.serviceMenu();
    const QString what = words.value(1).toLower();
    // on, off and state take no further word, which is why ok starts as "exactly two words".
    bool ok = words.size() == 2;
    if (what == QLatin1String("on"))
        menu.enter();
    else if (what == QLatin1String("off"))
        menu.leave();
    else if (what == QLatin1String("delay") || what == QLatin1String("silentfrom")) {
        const QString arg = words.value(2).toLower();
        const int n = arg == QLatin1String("off") ? 0 : arg.toInt(&ok);
        // delay and silentfrom need exactly three words and a count of zero or more; every
        // accepted form answers with the menu's description.
        ok = ok && words.size() == 3 && n >= 0;
        if (ok && what == QLatin1String("delay"))
            menu.setDelayMs(n);
        else if (ok)
            menu.setSilentFrom(n);
    } else if (what != QLatin1String("state"))
        ok = false;
    if (!ok)
        return Error(QStringLiteral("menu on|off|state, menu delay MS, menu silentfrom N|off"));
    return Ok(menu.describe());
}

// The bit must be 0..15 and the state on or off, in exactly three words. FirstStatusBit and the
// bit after it are refused because the relays drive them. The answer is the whole status word in
// hex after the change.
QString SimControl::statusBit(const QStringList &words)
{
    bool ok = false;
    const int bit = words.value(1).toInt(&ok);
    const QString state = words.value(2).toLower();
    if (!ok || words.size() != 3 || bit < 0 || bit > 15 ||
        (state != QLatin1String("on") && state != QLatin1String("off")))
        return Error(QStringLiteral("statusbit 0..15 on|off"));
    if (bit == SimRelays::FirstStatusBit || bit == SimRelays::FirstStatusBit + 1)
        return Error(QStringLiteral("bits 3 and 4 follow the relays"));
    m_device.setStatusBit(bit, state == QLatin1String("on"));
    return Ok(SimBytes::Hex(m_device.memory().word(SimRegisters::Status)));
}

// COUNT defaults to 1 and must lie in 1..MaxReadWords. refresh runs first so the live words are
// current; e.g. "read 0x1001 2" answers the words at 0x1001 and 0x1002, separated by a space.
QString SimControl::read(const QStringList &words)
{
    const std::optional<quint16> reference = WordArg(words.value(1));
    const std::optional<quint16> count = words.size() > 2 ? WordArg(words[2]) : std::optional<quint16>(1);
    if (!reference || !count || *count < 1 || *count > MaxReadWords)
        return Error(QStringLiteral("read REFERENCE [COUNT 1..%1]").arg(MaxReadWords));
    m_device.refresh();
    QStringList texts;
    for (int i = 0; i < *count; ++i)
        texts.append(SimBytes::Hex(m_device.memory().word(*reference + i)));
    return Ok(texts.join(QLatin1Char(' ')));
}

QString SimControl::write(const QStringList &words)
{
    const std::optional<quint16> reference = WordArg(words.value(1));
    const std::optional<quint16> value = WordArg(words.value(2));
    if (!reference || !value || words.size() != 3)
        return Error(QStringLiteral("write REFERENCE WORD"));
    SimMemory &memory = m_device.memory();
    memory.setWord(*reference, *value);
    // Writing the checksum word itself is how a technician spoils it.
    // Words beyond the segments (the CO2 module's blocks) carry no checksum.
    const int segment = memory.segmentOfAddress(*reference - 1);
    // Only Flash segments get their checksum recomputed. Non-Flash segments and words outside
    // every segment (segment below 0) stay exactly as written.
    const bool flash = segment >= 0 && SimMemory::SegmentKind(segment) == SimMemory::Kind::Flash;
    const bool checksumWord =
        flash && segment > 0 && *reference - SimMemory::SegmentBase(segment) == SimMemory::ChecksumOffset;
    if (flash && !checksumWord)
        memory.refreshChecksum(segment);
    // The state file is saved and the live values refreshed, so relays and readings follow the new
    // word.
    m_device.saveState();
    m_device.refresh();
    return Ok();
}

// The notifier is parented to this object and calls readInput whenever the descriptor has data.
void SimControl::listen(int fd)
{
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimControl::readInput);
}

void SimControl::readInput()
{
    char buffer[ReadChunkBytes];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    // Zero bytes means end of input and a negative count a read error; either one ends the sensor.
    // The notifier is disabled so it does not fire again on the finished descriptor.
    if (n <= 0) {
        m_notifier->setEnabled(false);
        Q_EMIT quitRequested();
        return;
    }
    m_input.append(buffer, n);
    qsizetype end;
    // Only complete lines run; a trailing partial line stays in m_input until its newline arrives
    // in a later chunk. trimmed also drops a carriage return.
    while ((end = m_input.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_input.left(end)).trimmed();
        m_input.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        const QByteArray answer = execute(line).toUtf8() + '\n';
        std::fwrite(answer.constData(), 1, answer.size(), stdout);
        // Flushed per answer so a process driving the sensor through a pipe sees each reply at
        // once, not when the buffer fills.
        std::fflush(stdout);
    }
}
