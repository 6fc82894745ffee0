/*
 * Runs a Python Modbus slave script as a child process and talks to it in lines. Start launches it
 * in tcp, rtu or ascii mode and waits for a READY line naming a TCP port or a device. Command
 * sends one line and expects "OK " plus the same line back, and Stop ends the process. The child's
 * standard error goes straight to the test's own. Each failure after launch in Start stops the
 * child again and leaves the reason in error_.
 */
#include "support/PyModbusSlave.h"

#include <QFile>

namespace {

// The system's interpreter: Debian's python3-pymodbus lives there, not in any
// other python3 that may come first on PATH.
const char *const Python = "/usr/bin/python3";
const int ReadyTimeoutMs = 30000;
const int ReplyTimeoutMs = 10000;
const int ExitTimeoutMs = 5000;

QString ModeArgument(TPyModbusSlave::TMode mode)
{
    switch (mode) {
    case TPyModbusSlave::TMode::Tcp: return QStringLiteral("tcp");
    case TPyModbusSlave::TMode::Rtu: return QStringLiteral("rtu");
    case TPyModbusSlave::TMode::Ascii: return QStringLiteral("ascii");
    }
    return {};
}

} // namespace

TPyModbusSlave::~TPyModbusSlave() { Stop(); }

bool TPyModbusSlave::Start(TMode mode)
{
    // The script path is built from PELINOR_SOURCE_DIR; if that variable is unset, the path starts
    // at /tests.
    const QString script =
        qEnvironmentVariable("PELINOR_SOURCE_DIR") + QStringLiteral("/tests/transport/modbus_slave.py");
    if (!QFile::exists(QLatin1String(Python))) {
        error_ = QStringLiteral("%1 is missing").arg(QLatin1String(Python));
        return false;
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QLatin1String(Python), {script, ModeArgument(mode)});
    if (!process_.waitForStarted()) {
        error_ = QStringLiteral("cannot start %1 %2").arg(QLatin1String(Python), script);
        return false;
    }
    QString line;
    if (!ReadLine(&line)) {
        error_ = QStringLiteral("the pymodbus slave gave no ready line");
        Stop();
        return false;
    }
    if (line.startsWith(QLatin1String("MISSING"))) {
        // line.mid(8) drops "MISSING" and the space after it and passes on the rest of the line.
        error_ = QStringLiteral("the pymodbus slave cannot run (%1): install python3-pymodbus, python3-serial "
                                "and python3-serial-asyncio (scripts/deps.sh)")
                     .arg(line.mid(8));
        Stop();
        return false;
    }
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() != 3 || parts[0] != QLatin1String("READY")) {
        error_ = QStringLiteral("unexpected line from the pymodbus slave: %1").arg(line);
        Stop();
        return false;
    }
    // Any transport word other than tcp makes the third word the serial device path.
    if (parts[1] == QLatin1String("tcp"))
        port_ = static_cast<quint16>(parts[2].toUInt());
    else
        device_ = parts[2];
    return true;
}

bool TPyModbusSlave::ReadLine(QString *line)
{
    while (!process_.canReadLine()) {
        // A finished process, or no new output within 30 s, ends the wait unless a full line is
        // already buffered.
        if (process_.state() != QProcess::Running || !process_.waitForReadyRead(ReadyTimeoutMs)) {
            if (!process_.canReadLine())
                return false;
        }
    }
    *line = QString::fromUtf8(process_.readLine()).trimmed();
    return true;
}

bool TPyModbusSlave::Command(const QString &command)
{
    process_.write((command + QLatin1Char('\n')).toUtf8());
    process_.waitForBytesWritten(ReplyTimeoutMs);
    QString line;
    return ReadLine(&line) && line == QLatin1String("OK ") + command;
}

void TPyModbusSlave::Stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Closing stdin lets the script end on its own; it is killed only if it is still running after
    // 5 s.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(ExitTimeoutMs)) {
        process_.kill();
        process_.waitForFinished(ExitTimeoutMs);
    }
}
