#pragma once

#include "shell/uValues.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class TfInfoPage;
}
class QLabel;
class QPushButton;
class TTrendChart;
class TValueTrend;

// The Information page: the connected device's identity, the live values of
// up to five quantities, the two relay states with their far-control
// buttons, and the choice of the reading protocol of an Ethernet sensor.
class TfInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit TfInfoPage(QWidget *parent = nullptr);
    ~TfInfoPage() override;

    // Shows the rows the layout names; value panels are emptied and groups
    // without a visible row are hidden.
    void ApplyLayout(const TInformationLayout &layout);
    // The texts of one reading pass (rows that are hidden stay untouched).
    void ShowValues(const std::array<QString, ValueRowCount> &values, const std::array<QString, RelayCount> &relays);
    // Every value panel and both relay texts say the reading failed.
    void ShowReadingError();
    bool ModbusSelected() const;
    // The logging toggle: its text and the file being written.
    void ShowLogging(bool logging, const QString &path);

    // The trend the chart draws (not owned); the span and pause controls
    // set it.
    void SetTrend(TValueTrend *trend);
    // The trend was started for another sensor: its series are laid out anew.
    void StartTrend();
    // A pass was added: the chart is redrawn soon, at most every
    // TrendRedrawMs, so a fast reading is not held up by drawing.
    void TrendChanged();
    static constexpr int TrendRedrawMs = 500;

Q_SIGNALS:
    // An Activate button was pressed: relay 1 or 2.
    void FarControlClicked(int relay);
    // The logging toggle was pressed.
    void LoggingClicked();

private:
    void SetRow(QLabel *label, QLabel *value, const TInfoRow &row);
    void cbTrendSpanChange(int index);
    void btnTrendPauseClick(bool paused);
    void DrawTrend();
    void showEvent(QShowEvent *event) override;

    std::unique_ptr<Ui::TfInfoPage> ui;
    std::array<QLabel *, ValueRowCount> valuePanels_{};
    std::array<QLabel *, RelayCount> relayTexts_{};
    TValueTrend *trend_ = nullptr;
    TTrendChart *trendChart_ = nullptr;
    QTimer trendTimer_;
};
