/*
 * Appends transaction lines to a text log and formats them, both for Modbus requests and for the
 * ASCII line protocols. Each line is stamped with the local time in ISO form with milliseconds.
 */
#include "SimLog.h"

#include "ModbusSlave.h"
#include "SimRegisters.h"

#include <QDateTime>
#include <QStringList>

bool SimLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    // Append mode keeps earlier runs' lines. error must point to a string, which receives the
    // reason on failure.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return true;
    *error = QStringLiteral("cannot open the log %1: %2").arg(path, m_file.errorString());
    return false;
}

void SimLog::write(const QString &line)
{
    // Until open() succeeds, lines are dropped without notice.
    if (!m_file.isOpen())
        return;
    m_file.write(line.toUtf8() + '\n');
    // Flushing each line lets a reader see it while the simulator runs.
    m_file.flush();
}

QString SimLog::Line(const QString &frontEnd, int slave, const ModbusSlave::Transaction &t, const QString &answer,
                     const QString &note)
{
    QStringList values;
    for (quint16 v : t.values)
        values.append(SimBytes::Hex(v));
    // An arg() call with two strings fills two placeholders at once. addr is four zero-padded hex
    // digits, e.g. 0010 for address 16.
    const QString line = QStringLiteral("%1 %2 slave=%3 fn=%4 addr=0x%5 count=%6 values=%7 answer=%8")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), frontEnd)
                             .arg(slave)
                             .arg(t.function)
                             .arg(t.address, 4, 16, QLatin1Char('0'))
                             .arg(t.count)
                             .arg(values.isEmpty() ? QStringLiteral("-") : values.join(QLatin1Char(',')), answer);
    return note.isEmpty() ? line : line + QLatin1Char(' ') + note;
}

QString SimLog::LineOf(const QString &protocol, const QByteArray &request, const QString &answer)
{
    QString text;
    for (const char c : request) {
        const auto u = static_cast<quint8>(c);
        text +=
            u > 0x20 && u < 0x7F ? QString(QLatin1Char(c)) : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return QStringLiteral("%1 %2 request=%3 answer=%4")
        .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), protocol, text, answer);
}
