/*
 * Turns reading passes into CSV text, appends it to a log file and paces repeated passes in time.
 * ValueCsv builds the header and the rows from the shown quantities. TValueLog opens a file for
 * appending, writes the header when the file is empty, and flushes each line, raising Exception on
 * any failure. RunPaced runs passes on the program clock.
 */
#include "shell/uValueLog.h"

#include "shell/uClock.h"
#include "shell/uErrors.h"
#include "shell/uSession.h"

#include <cmath>

namespace {

QString CsvField(QString text)
{
    // A field with a comma, quote or newline is quoted and its inner quotes doubled: a"b becomes
    // "a""b".
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

} // namespace

namespace ValueCsv {

QString Header(const TSession &session)
{
    QStringList header{QStringLiteral("time")};
    for (const TShownQuantity &shown : ShownQuantities(session))
        header.append(CsvField(shown.Title()));
    return header.join(QLatin1Char(','));
}

QString Row(const TSession &session, const TValuesPass &pass, const QDateTime &time)
{
    return Row(ShownValues(session, pass), time);
}

QString Row(const QList<double> &values, const QDateTime &time)
{
    // The offset is written out, so rows of a summer and a winter day, or of
    // two places, stay in order.
    QStringList fields{time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs)};
    for (const double value : values)
        fields.append(std::isnan(value) ? QString() : QString::number(value, 'f', 6));
    return fields.join(QLatin1Char(','));
}

} // namespace ValueCsv

void TValueLog::Open(const QString &path, const TSession &session)
{
    Close();
    file_.setFileName(path);
    // Append mode keeps existing rows; the size check below then tells an empty file from one to
    // continue.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw Exception(QStringLiteral("%1: %2").arg(path, file_.errorString()));
    path_ = path;
    if (file_.size() == 0)
        Write(ValueCsv::Header(session));
}

void TValueLog::Close()
{
    if (file_.isOpen())
        file_.close();
}

void TValueLog::Append(const TSession &session, const TValuesPass &pass, const QDateTime &time)
{
    Append(ShownValues(session, pass), time);
}

void TValueLog::Append(const QList<double> &values, const QDateTime &time) { Write(ValueCsv::Row(values, time)); }

void TValueLog::Write(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // A short write or a failed flush throws with the path, so the caller learns at once that a
    // row was lost.
    if (file_.write(bytes) != bytes.size() || !file_.flush())
        throw Exception(QStringLiteral("%1: %2").arg(path_, file_.errorString()));
}

int RunPaced(const TPassPace &pace, const std::function<bool()> &pass)
{
    const qint64 startMs = Clock().NowMs();
    int passes = 0;
    // With a duration the loop ends only through the check inside; without one it runs count
    // passes.
    for (; pace.durationMs > 0 || passes < pace.count; ++passes) {
        const qint64 dueMs = startMs + static_cast<qint64>(passes) * pace.intervalMs;
        // Passes slower than the interval fall behind their pace; the run
        // still ends when its time is up.
        if (passes > 0 && pace.durationMs > 0 &&
            (dueMs - startMs >= pace.durationMs || Clock().NowMs() - startMs >= pace.durationMs))
            break;
        // Waits until the pass is due, or not at all when it is already late, so one slow pass
        // does not push back every later one.
        if (passes > 0 && pace.intervalMs > 0)
            Delay(static_cast<int>(qMax<qint64>(0, dueMs - Clock().NowMs())));
        // A pass that returns false still counts as run.
        if (!pass())
            return passes + 1;
    }
    return passes;
}
