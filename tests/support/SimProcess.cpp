/*
 * Buffers the sensor's standard output in m_output and its standard error in m_errorOutput, and
 * reads both only on demand. start and command share readLine, so lines that were not read stay
 * queued for the next call. The READY line fills the connection fields according to its second
 * word. The log file is read from disk again on every call, so the log helpers show what the
 * sensor has written so far.
 */
#include "support/SimProcess.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int StopTimeoutMs = 3000;
constexpr int LogPollMs = 10;

} // namespace

SimProcess::SimProcess() = default;

SimProcess::~SimProcess() { stop(); }

// Records the reason, adds what the sensor put on standard error, and stops it; returns false so
// callers can return fail(...) directly.
bool SimProcess::fail(const QString &why)
{
    m_error = why;
    const QByteArray err = standardError();
    if (!err.isEmpty())
        m_error += QStringLiteral("\npelinor-sim said: ") + QString::fromLocal8Bit(err).trimmed();
    stop();
    return false;
}

bool SimProcess::start(const QStringList &arguments, int readyTimeoutMs)
{
    const QString program = qEnvironmentVariable("PELINOR_SIM");
    if (program.isEmpty())
        return fail(QStringLiteral("PELINOR_SIM is not set; ctest sets it to the pelinor-sim binary"));
    if (!QFileInfo(program).isExecutable())
        return fail(QStringLiteral("PELINOR_SIM (%1) is not an executable").arg(program));
    QStringList args = arguments;
    args << QStringLiteral("--control");
    m_logPath.clear();
    // A --log given by the caller is kept, and its path is taken from the next argument; otherwise
    // the log goes into the temporary folder, with any old file removed first so a restart does
    // not inherit its lines.
    const qsizetype logAt = args.indexOf(QStringLiteral("--log"));
    if (logAt >= 0 && logAt + 1 < args.size()) {
        m_logPath = args[logAt + 1];
    } else {
        m_logPath = m_dir.filePath(QStringLiteral("sim.log"));
        QFile::remove(m_logPath);
        args << QStringLiteral("--log") << m_logPath;
    }
    m_output.clear();
    m_errorOutput.clear();
    m_process.start(program, args);
    if (!m_process.waitForStarted(readyTimeoutMs))
        return fail(QStringLiteral("pelinor-sim did not start: %1").arg(m_process.errorString()));
    QString line;
    if (!readLine(line, readyTimeoutMs))
        return fail(isRunning() ? QStringLiteral("pelinor-sim was not ready within %1 ms").arg(readyTimeoutMs)
                                : QStringLiteral("pelinor-sim ended with code %1").arg(m_process.exitCode()));
    if (!parseReady(line))
        return fail(QStringLiteral("pelinor-sim printed \"%1\" instead of READY").arg(line));
    m_readyLine = line;
    return true;
}

bool SimProcess::parseReady(const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '));
    if (words.size() == 4 && words[0] == QLatin1String("READY") && words[1] == QLatin1String("serial") &&
        words[2].startsWith(QLatin1String("COM"))) {
        m_comNumber = words[2].mid(3).toInt();
        m_devicePath = words[3];
        return m_comNumber > 0;
    }
    if (words.size() == 3 && words[0] == QLatin1String("READY") && words[1] == QLatin1String("tcp")) {
        const qsizetype colon = words[2].lastIndexOf(QLatin1Char(':'));
        m_tcpHost = words[2].left(colon);
        m_tcpPort = static_cast<quint16>(words[2].mid(colon + 1).toUInt());
        return colon > 0 && m_tcpPort > 0;
    }
    // "READY ethernet 127.0.0.5 udp=30718 modbus=502 snmp=161 tftp=69"
    if (words.size() == 7 && words[0] == QLatin1String("READY") && words[1] == QLatin1String("ethernet")) {
        m_tcpHost = words[2];
        // Each port is the text after the first '=' of its word, taken in fixed order; only the
        // UDP port must be non-zero.
        const auto port = [](const QString &word) {
            return static_cast<quint16>(word.section(QLatin1Char('='), 1).toUInt());
        };
        m_udpPort = port(words[3]);
        m_tcpPort = port(words[4]);
        m_snmpPort = port(words[5]);
        m_tftpPort = port(words[6]);
        return m_udpPort > 0;
    }
    return false;
}

void SimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the sensor to terminate first, and kills it only if it is still running after 3 s.
    m_process.terminate();
    if (!m_process.waitForFinished(StopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(StopTimeoutMs);
    }
}

bool SimProcess::isRunning() const { return m_process.state() == QProcess::Running; }

// The folder is PELINOR_PORT_DIR, or else XDG_RUNTIME_DIR, or else Qt's runtime location, followed
// by /pelinor-ports.
QString SimProcess::linkPath() const
{
    QString folder = qEnvironmentVariable("PELINOR_PORT_DIR");
    if (folder.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        folder = (runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtime) +
                 QStringLiteral("/pelinor-ports");
    }
    return folder + QStringLiteral("/COM%1").arg(m_comNumber);
}

bool SimProcess::readLine(QString &line, int timeoutMs)
{
    // A line already buffered is returned even after the sensor has exited or the deadline has
    // passed; each wait lasts at least 1 ms.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype end = m_output.indexOf('\n');
        if (end >= 0) {
            line = QString::fromUtf8(m_output.left(end)).trimmed();
            m_output.remove(0, end + 1);
            return true;
        }
        if (!isRunning() || deadline.hasExpired())
            return false;
        m_process.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        m_output.append(m_process.readAllStandardOutput());
    }
}

QString SimProcess::command(const QString &line, int timeoutMs)
{
    // Empty when the sensor is not running or no full line came in time; a late answer stays
    // queued and is taken as the reply to the next command.
    if (!isRunning())
        return {};
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(timeoutMs);
    QString answer;
    return readLine(answer, timeoutMs) ? answer : QString();
}

bool SimProcess::commandOk(const QString &line, QString *answer)
{
    const QString reply = command(line);
    if (answer)
        *answer = reply;
    // Accepts exactly "ok" or "ok " followed by anything, so a reply such as "okay" is refused.
    return reply == QLatin1String("ok") || reply.startsWith(QLatin1String("ok "));
}

QStringList SimProcess::logLines() const
{
    QFile file(m_logPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList SimProcess::logOperations() const
{
    QStringList operations;
    for (const QString &line : logLines()) {
        // "op=read answer=ok" gives "read": the text after the first op= up to the next space.
        const QString operation = line.section(QLatin1String("op="), 1).section(QLatin1Char(' '), 0, 0);
        if (!operation.isEmpty())
            operations << operation;
    }
    return operations;
}

QList<quint16> SimProcess::readWords(quint16 reference, int count)
{
    // Reference 0x1035 with count 2 sends "read 0x1035 2"; the reply "ok 5678 0012" gives 0x5678
    // and 0x0012, since mid(3) drops "ok ".
    const QString answer = command(QStringLiteral("read 0x%1 %2").arg(reference, 0, 16).arg(count));
    QList<quint16> words;
    if (!answer.startsWith(QLatin1String("ok")))
        return words;
    for (const QString &hex : answer.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(static_cast<quint16>(hex.toUInt(nullptr, 16)));
    return words;
}

bool SimProcess::waitForLogLines(int count, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    while (logLines().size() < count) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(LogPollMs);
    }
    return true;
}

QByteArray SimProcess::standardError()
{
    m_errorOutput.append(m_process.readAllStandardError());
    return m_errorOutput;
}
