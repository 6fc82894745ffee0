#pragma once

#include "shell/uValueTrend.h"

#include <QList>
#include <QWidget>

class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// The trend chart of the Information page: the time along the bottom, one
// value axis a unit (quantities of the same unit share it), and one line a
// quantity, drawn as several pieces where its values have holes.
class TTrendChart : public QWidget {
    Q_OBJECT
public:
    explicit TTrendChart(QWidget *parent = nullptr);
    ~TTrendChart() override;

    // Lays out the series and axes for these quantities (all lines empty).
    void SetQuantities(const QList<TShownQuantity> &quantities);
    // Draws the trend's span as it stands at nowMs.
    void Draw(const TValueTrend &trend, qint64 nowMs);

    // For tests: the pieces the line of a quantity is drawn in now, empty
    // pieces left out.
    QList<QList<QPointF>> DrawnRuns(int series) const;

private:
    struct TLine {
        QValueAxis *axis = nullptr;
        QColor color;
        QList<QLineSeries *> pieces;
    };

    QLineSeries *AddPiece(TLine &line, const QString &title);
    void FitValueAxes();

    QChart *chart_ = nullptr;
    QChartView *view_ = nullptr;
    QDateTimeAxis *timeAxis_ = nullptr;
    QList<QValueAxis *> valueAxes_;
    QList<TLine> lines_;
};
