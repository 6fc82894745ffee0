/*
 * Keeps reading-pass samples in time order in a deque, trimmed to the longest span choice, and
 * cuts the requested span into runs of numbers between holes, thinned for the chart. Start resets
 * the series, and Add and AddFailure append samples. The chart calls Span and then Runs for each
 * series on every draw.
 */
#include "shell/uValueTrend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
constexpr double Hole = std::numeric_limits<double>::quiet_NaN();

} // namespace

const QList<int> &TValueTrend::SpanChoicesMinutes()
{
    static const QList<int> choices{1, 5, 10, 30, 60};
    return choices;
}

void TValueTrend::Start(const QList<TShownQuantity> &quantities)
{
    // Quantities beyond ValueRowCount are dropped, since a sample holds only that many values.
    quantities_ = quantities.mid(0, ValueRowCount);
    samples_.clear();
}

void TValueTrend::Add(qint64 timeMs, const QList<double> &values)
{
    TSample sample;
    sample.timeMs = timeMs;
    // Values not given stay NaN, so the empty list of AddFailure puts a hole in every series.
    sample.values.fill(Hole);
    std::copy_n(values.cbegin(), std::min<qsizetype>(values.size(), ValueRowCount), sample.values.begin());
    // A clock set back would make the line run backwards: the older samples
    // go.
    while (!samples_.empty() && samples_.back().timeMs > timeMs)
        samples_.pop_back();
    samples_.push_back(sample);
    // Samples more than 60 minutes older than the newest one are dropped. The new sample always
    // stays, so front() is never taken on an empty deque.
    const qint64 keptFromMs = timeMs - SpanChoicesMinutes().last() * MinuteMs;
    while (samples_.front().timeMs < keptFromMs)
        samples_.pop_front();
}

void TValueTrend::AddFailure(qint64 timeMs) { Add(timeMs, {}); }

void TValueTrend::SetSpanMinutes(int minutes)
{
    // A value below 1 or above 60 is clamped to the nearest end. Values in between are kept even
    // when they are not a choice, such as 7.
    spanMinutes_ = std::clamp(minutes, SpanChoicesMinutes().first(), SpanChoicesMinutes().last());
}

void TValueTrend::SetPaused(bool paused, qint64 nowMs)
{
    // A second pause keeps the time of the first.
    if (paused && !paused_)
        pausedAtMs_ = nowMs;
    paused_ = paused;
}

TValueTrend::TSpan TValueTrend::Span(qint64 nowMs) const
{
    const qint64 toMs = paused_ ? pausedAtMs_ : nowMs;
    return {toMs - spanMinutes_ * MinuteMs, toMs};
}

QList<QList<QPointF>> TValueTrend::Runs(int series, const TSpan &span) const
{
    QList<QList<QPointF>> runs;
    if (series < 0 || series >= quantities_.size())
        return runs;
    const auto byTime = [](const TSample &s, qint64 ms) { return s.timeMs < ms; };
    const auto first = std::lower_bound(samples_.cbegin(), samples_.cend(), span.fromMs, byTime);
    // toMs + 1 makes the span include a sample taken exactly at toMs.
    const auto last = std::lower_bound(first, samples_.cend(), span.toMs + 1, byTime);
    const qint64 count = last - first;
    // The stride is count / MaxPointsPerSeries rounded up: 3600 samples give 3, so about every
    // third point is drawn.
    const qint64 stride = std::max<qint64>(1, (count + MaxPointsPerSeries - 1) / MaxPointsPerSeries);
    bool inRun = false;
    qint64 index = 0;
    for (auto it = first; it != last; ++it, ++index) {
        const double value = it->values[static_cast<size_t>(series)];
        if (std::isnan(value)) {
            inRun = false;
            continue;
        }
        // Thinning skips numbers only: a hole always breaks the line, and
        // the first and last number of a run are always drawn.
        const bool lastOfRun = std::next(it) == last || std::isnan(std::next(it)->values[static_cast<size_t>(series)]);
        if (inRun && index % stride != 0 && !lastOfRun)
            continue;
        if (!inRun)
            runs.append(QList<QPointF>());
        runs.last().append(QPointF(static_cast<double>(it->timeMs), value));
        inRun = true;
    }
    return runs;
}
