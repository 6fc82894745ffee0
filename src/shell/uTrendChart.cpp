/*
 * Draws the value trend as a Qt chart. SetQuantities rebuilds the chart with one time axis, one
 * value axis per distinct unit and one line per quantity. Draw then fills each line from the
 * trend's runs for the current span. A line is a list of line series, its pieces, because each run
 * between holes needs its own series. Pieces are added when needed and stay until the next
 * SetQuantities, so spare ones are only emptied. After every draw each value axis is refitted to
 * the points of the lines attached to it.
 */
#include "shell/uTrendChart.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QList<QColor> &LineColors()
{
    // Colors go by quantity position and repeat from the sixth quantity on.
    static const QList<QColor> colors{QColor(0xd6, 0x27, 0x28), QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c),
                                      QColor(0x94, 0x67, 0xbd), QColor(0xff, 0x7f, 0x0e)};
    return colors;
}

// A value axis shows at least this much, so a steady value is not magnified
// into noise.
constexpr double MinimumAxisRange = 1.0;

} // namespace

TTrendChart::TTrendChart(QWidget *parent) : QWidget(parent), chart_(new QChart)
{
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("cvTrend"));
    view_->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Starts with the time axis alone, so the chart is usable before any quantities are known.
    SetQuantities({});
}

TTrendChart::~TTrendChart() = default;

void TTrendChart::SetQuantities(const QList<TShownQuantity> &quantities)
{
    // Clears the previous layout: removeAllSeries deletes the series, and the axes are detached
    // and then deleted here, so no old pointer in lines_ or valueAxes_ may be used afterwards.
    chart_->removeAllSeries();
    for (QAbstractAxis *axis : chart_->axes())
        chart_->removeAxis(axis);
    qDeleteAll(valueAxes_);
    valueAxes_.clear();
    delete timeAxis_;
    lines_.clear();

    timeAxis_ = new QDateTimeAxis;
    timeAxis_->setFormat(QStringLiteral("HH:mm:ss"));
    timeAxis_->setTickCount(6);
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    QStringList units;
    for (const TShownQuantity &q : quantities) {
        TLine line;
        line.color = LineColors().at(lines_.size() % LineColors().size());
        // Quantities with the same unit text share one axis: two quantities in one unit and one in
        // another give two axes, the second on the right.
        qsizetype unitIndex = units.indexOf(q.unit);
        if (unitIndex < 0) {
            unitIndex = units.size();
            units.append(q.unit);
            auto *axis = new QValueAxis;
            axis->setTitleText(q.unit);
            axis->setLabelFormat(QStringLiteral("%.1f"));
            // The first unit on the left, the second on the right, and so on.
            chart_->addAxis(axis, unitIndex % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);
            valueAxes_.append(axis);
        }
        line.axis = valueAxes_.at(unitIndex);
        lines_.append(line);
        // Each line starts with one empty piece, which names the quantity in the legend.
        AddPiece(lines_.last(), q.Title());
    }
}

QLineSeries *TTrendChart::AddPiece(TLine &line, const QString &title)
{
    auto *piece = new QLineSeries;
    piece->setName(title);
    piece->setPen(QPen(line.color, 2));
    chart_->addSeries(piece);
    piece->attachAxis(timeAxis_);
    piece->attachAxis(line.axis);
    // The legend names each quantity once, by its first piece.
    if (!line.pieces.isEmpty())
        for (QLegendMarker *marker : chart_->legend()->markers(piece))
            marker->setVisible(false);
    line.pieces.append(piece);
    return piece;
}

void TTrendChart::Draw(const TValueTrend &trend, qint64 nowMs)
{
    const TValueTrend::TSpan span = trend.Span(nowMs);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        TLine &line = lines_[i];
        const QList<QList<QPointF>> runs = trend.Runs(static_cast<int>(i), span);
        // A run with no piece yet gets a new piece named like the first one; AddPiece hides its
        // legend marker.
        while (line.pieces.size() < runs.size())
            AddPiece(line, line.pieces.first()->name());
        for (qsizetype p = 0; p < line.pieces.size(); ++p)
            line.pieces[p]->replace(p < runs.size() ? runs[p] : QList<QPointF>());
    }
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(span.fromMs), QDateTime::fromMSecsSinceEpoch(span.toMs));
    FitValueAxes();
}

void TTrendChart::FitValueAxes()
{
    for (QValueAxis *axis : valueAxes_) {
        double low = qInf();
        double high = -qInf();
        for (const TLine &line : lines_) {
            if (line.axis != axis)
                continue;
            for (const QLineSeries *piece : line.pieces)
                for (const QPointF &point : piece->points()) {
                    low = std::min(low, point.y());
                    high = std::max(high, point.y());
                }
        }
        // With no point on this axis, low is still infinity and high minus infinity; the axis then
        // shows 0 to 1.
        if (low > high) {
            axis->setRange(0.0, MinimumAxisRange);
            continue;
        }
        // The margin is 5% of the spread, or enough to widen the range to MinimumAxisRange. Values
        // 20.0 to 20.4 give max(0.02, 0.3) = 0.3, so 19.7 to 20.7. Values 10 to 30 give max(1,
        // -9.5) = 1, so 9 to 31 before nice numbers round the range.
        const double margin = std::max((high - low) * 0.05, (MinimumAxisRange - (high - low)) / 2);
        axis->setRange(low - margin, high + margin);
        axis->applyNiceNumbers();
    }
}

QList<QList<QPointF>> TTrendChart::DrawnRuns(int series) const
{
    QList<QList<QPointF>> runs;
    if (series < 0 || series >= lines_.size())
        return runs;
    for (const QLineSeries *piece : lines_[series].pieces)
        if (piece->count() > 0)
            runs.append(piece->points());
    return runs;
}
