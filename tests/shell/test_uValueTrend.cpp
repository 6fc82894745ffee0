/*
 * Checks TValueTrend, which keeps recent samples for a chart. Start names the series and clears
 * what was kept, and Add stores one time with a value per series, NaN standing for an error.
 * AddFailure marks a failed pass, and Span gives the time window for a moment, held at the pause
 * point while paused. Runs returns one series' points inside a span as unbroken lines, split at
 * errors and failures and thinned when long.
 */
#include "shell/uValueTrend.h"

#include "support/TestEnvironment.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// E is the NaN that Add takes for an error reading.
constexpr double E = std::numeric_limits<double>::quiet_NaN();
// A fixed base time in milliseconds keeps every sample time exact.
constexpr qint64 T0 = 1'800'000'000'000;
constexpr qint64 MinuteMs = 60'000;

// Temperature and humidity.
TValueTrend TwoSeries()
{
    TValueTrend trend;
    trend.Start({{0, QStringLiteral("Temperature"), QStringLiteral("°C")},
                 {1, QStringLiteral("Relative humidity"), QStringLiteral("%")}});
    return trend;
}

// Reduces lines to their point counts so the rows compare only how a series is split.
QList<int> RunLengths(const QList<QList<QPointF>> &runs)
{
    QList<int> lengths;
    for (const QList<QPointF> &run : runs)
        lengths.append(static_cast<int>(run.size()));
    return lengths;
}

} // namespace

class TestValueTrend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorValuesBreakTheLine_data();
    void errorValuesBreakTheLine();
    void theSpanFollowsNowOrStopsAtThePause();
    void samplesOlderThanAnHourGoAndAClockSetBackDropsTheFuture();
    void aLongRunIsThinnedButKeepsItsHoles();
};

void TestValueTrend::errorValuesBreakTheLine_data()
{
    QTest::addColumn<QList<double>>("temperatures");
    QTest::addColumn<QList<int>>("runs");
    QTest::newRow("unbroken") << QList<double>{20, 21, 22} << QList<int>{3};
    // One error splits 20, E, 22, 23 into runs of 1 and 2 points.
    QTest::newRow("one error in the middle") << QList<double>{20, E, 22, 23} << QList<int>{1, 2};
    // Errors at the ends leave no empty runs.
    QTest::newRow("errors at both ends") << QList<double>{E, 21, 22, E} << QList<int>{2};
    // Several errors in a row make one break, not empty runs between them.
    QTest::newRow("a run of errors") << QList<double>{20, E, E, E, 24} << QList<int>{1, 1};
    // A series made only of errors has no lines at all.
    QTest::newRow("only errors") << QList<double>{E, E} << QList<int>{};
}

void TestValueTrend::errorValuesBreakTheLine()
{
    QFETCH(QList<double>, temperatures);
    QFETCH(QList<int>, runs);
    TValueTrend trend = TwoSeries();
    for (qsizetype i = 0; i < temperatures.size(); ++i)
        trend.Add(T0 + i * 1000, {temperatures[i], 50.0});
    const TValueTrend::TSpan span = trend.Span(T0 + MinuteMs);
    const QList<QList<QPointF>> lines = trend.Runs(0, span);
    QCOMPARE(RunLengths(lines), runs);
    // No point of a line stands for an error, and the other series is whole.
    for (const QList<QPointF> &line : lines)
        for (const QPointF &point : line)
            QVERIFY(!std::isnan(point.y()));
    QCOMPARE(RunLengths(trend.Runs(1, span)), QList<int>{static_cast<int>(temperatures.size())});

    // A failed pass breaks every line.
    trend.AddFailure(T0 + 10'000);
    // After the failure at 10 s, even humidity, which has no error value, comes out as two runs.
    trend.Add(T0 + 11'000, {25.0, 51.0});
    QCOMPARE(trend.Runs(1, trend.Span(T0 + MinuteMs)).size(), 2);
}

void TestValueTrend::theSpanFollowsNowOrStopsAtThePause()
{
    TValueTrend trend = TwoSeries();
    QCOMPARE(trend.SpanMinutes(), TValueTrend::DefaultSpanMinutes);
    trend.SetSpanMinutes(5);
    // Adds 601 samples, one a second, each with the value 20 plus its second.
    for (int s = 0; s <= 600; ++s)
        trend.Add(T0 + s * 1000, {20.0 + s, 50.0});
    const qint64 now = T0 + 600'000;
    QCOMPARE(trend.Span(now).fromMs, now - 5 * MinuteMs);
    // A five-minute span at 600 s covers seconds 300 to 600 inclusive. That gives 301 points, the
    // first of them 20 + 300 = 320.
    QCOMPARE(trend.Runs(0, trend.Span(now)).first().size(), 301);
    QCOMPARE(trend.Runs(0, trend.Span(now)).first().first().y(), 320.0);

    // Samples keep being stored while paused, and only the span's end stays at the pause moment.
    // So the last value shown is 20 + 600 = 620, though samples reach 720.
    trend.SetPaused(true, now);
    for (int s = 601; s <= 700; ++s)
        trend.Add(T0 + s * 1000, {20.0 + s, 50.0});
    const qint64 later = T0 + 700'000;
    QCOMPARE(trend.Span(later).toMs, now);
    QCOMPARE(trend.Runs(0, trend.Span(later)).first().last().y(), 620.0);
    // Pausing again keeps the first moment.
    trend.SetPaused(true, later);
    QCOMPARE(trend.Span(later).toMs, now);

    // Resumed, the chart shows what came in meanwhile.
    trend.SetPaused(false, later);
    // Once resumed, the span ends at later again, so the last value is 20 + 700.
    QCOMPARE(trend.Runs(0, trend.Span(later)).first().last().y(), 720.0);
    // A span outside the choices is held to them.
    trend.SetSpanMinutes(1000);
    // 1000 minutes is held to the largest choice.
    QCOMPARE(trend.SpanMinutes(), TValueTrend::SpanChoicesMinutes().last());
}

void TestValueTrend::samplesOlderThanAnHourGoAndAClockSetBackDropsTheFuture()
{
    TValueTrend trend = TwoSeries();
    const int keptMinutes = TValueTrend::SpanChoicesMinutes().last();
    for (int m = 0; m <= 2 * keptMinutes; ++m)
        trend.Add(T0 + m * MinuteMs, {20.0, 50.0});
    // One sample a minute for twice the largest choice leaves only the newest keptMinutes + 1,
    // with the older ones dropped.
    QCOMPARE(trend.SampleCount(), keptMinutes + 1);

    // Let k be keptMinutes; this time is one millisecond past the sample at minute 2k − 10. The
    // samples from minute k to 2k − 10 are not later, so those k − 9 stay. The ten later ones go,
    // and the new sample makes k − 8.
    const qint64 back = T0 + (2 * keptMinutes - 10) * MinuteMs + 1;
    trend.Add(back, {30.0, 50.0});
    QCOMPARE(trend.SampleCount(), keptMinutes - 8);
    const QList<QList<QPointF>> lines = trend.Runs(0, trend.Span(back));
    // x is the time in milliseconds and y is the value.
    QCOMPARE(lines.last().last(), QPointF(static_cast<double>(back), 30.0));

    // Another sensor starts afresh.
    trend.Start({{3, QStringLiteral("Pressure"), QStringLiteral("hPa")}});
    // Starting with other series clears every sample.
    QCOMPARE(trend.SampleCount(), 0);
    QVERIFY(trend.Runs(1, trend.Span(back)).isEmpty());
}

void TestValueTrend::aLongRunIsThinnedButKeepsItsHoles()
{
    TValueTrend trend = TwoSeries();
    trend.SetSpanMinutes(60);
    // An hour of passes every 100 ms, with one error value at half time.
    const int passes = 36'000;
    for (int i = 0; i < passes; ++i)
        trend.Add(T0 + i * 100, {i == passes / 2 ? E : static_cast<double>(i), 50.0});
    const QList<QList<QPointF>> lines = trend.Runs(0, trend.Span(T0 + passes * 100));
    QCOMPARE(lines.size(), 2);
    // Thinning holds the two runs together to MaxPointsPerSeries, with an allowance of four more
    // points.
    QVERIFY2(lines[0].size() + lines[1].size() <= TValueTrend::MaxPointsPerSeries + 4,
             qPrintable(QString::number(lines[0].size() + lines[1].size())));
    // The line runs right up to the hole and on from just after it.
    QCOMPARE(lines[0].last().y(), static_cast<double>(passes / 2 - 1));
    QCOMPARE(lines[1].first().y(), static_cast<double>(passes / 2 + 1));
    QCOMPARE(lines[1].last().y(), static_cast<double>(passes - 1));
}

PELINOR_TEST_MAIN(TestValueTrend)
#include "test_uValueTrend.moc"
