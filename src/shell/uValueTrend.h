#pragma once

#include "shell/uValues.h"

#include <QList>
#include <QPointF>

#include <array>
#include <deque>

// The live values of the last hour, for the trend chart of the Information
// page: one series a shown quantity, one sample a reading pass. A value the
// sensor reports as an error (or a failed pass) is a hole in its series, so
// the chart breaks the line there instead of plotting a spike. The chart shows
// the last few minutes (choosable) up to now, or up to the moment it was
// paused; samples keep coming in while it is paused.
class TValueTrend {
public:
    // The spans the user can choose, in minutes; the longest is also how long
    // samples are kept.
    static const QList<int> &SpanChoicesMinutes();
    static constexpr int DefaultSpanMinutes = 10;
    // A series holds at most about this many points for the chart; a longer
    // run is thinned evenly, holes kept.
    static constexpr int MaxPointsPerSeries = 1500;

    // Forgets every sample and takes the series of a (newly connected) sensor.
    void Start(const QList<TShownQuantity> &quantities);
    const QList<TShownQuantity> &Quantities() const { return quantities_; }

    // One pass: timeMs on the chart's time scale (milliseconds since the
    // epoch), one value a series in the order of Quantities (NaN: a hole).
    void Add(qint64 timeMs, const QList<double> &values);
    // A pass that read nothing: a hole in every series.
    void AddFailure(qint64 timeMs);
    int SampleCount() const { return static_cast<int>(samples_.size()); }

    void SetSpanMinutes(int minutes);
    int SpanMinutes() const { return spanMinutes_; }
    void SetPaused(bool paused, qint64 nowMs);
    bool Paused() const { return paused_; }

    struct TSpan {
        qint64 fromMs = 0;
        qint64 toMs = 0;
    };
    // The time the chart shows: the chosen span up to now, or up to the pause.
    TSpan Span(qint64 nowMs) const;
    // The unbroken runs of one series within the span, each a line of its own.
    QList<QList<QPointF>> Runs(int series, const TSpan &span) const;

private:
    struct TSample {
        qint64 timeMs = 0;
        std::array<double, ValueRowCount> values{};
    };

    QList<TShownQuantity> quantities_;
    std::deque<TSample> samples_;
    int spanMinutes_ = DefaultSpanMinutes;
    bool paused_ = false;
    qint64 pausedAtMs_ = 0;
};
