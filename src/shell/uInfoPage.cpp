/*
 * Drives the Information page's widgets from data computed elsewhere. ApplyLayout decides which
 * identity, value and relay rows show and what their labels say; ShowValues and ShowReadingError
 * fill the texts of each reading pass. The live trend is held by pointer and drawn by a chart
 * placed inside the page. The span box and pause button change the trend, and TrendChanged gathers
 * redraws through a single-shot timer. Drawing is skipped while the page is hidden and done again
 * on show. Far-control and logging presses leave as signals.
 */
#include "shell/uInfoPage.h"

#include "shell/uTrendChart.h"
#include "shell/uValueTrend.h"

#include "ui_uInfoPage.h"

#include <QDateTime>
#include <QDir>
#include <QVBoxLayout>

namespace {

// A group is shown while any of the widgets it holds directly is.
void FitGroup(QWidget *group)
{
    // Only direct children count, and isHidden is used rather than isVisible, so the answer holds
    // even while the page itself is not shown.
    bool any = false;
    for (QWidget *child : group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        any = any || !child->isHidden();
    group->setVisible(any);
}

} // namespace

TfInfoPage::TfInfoPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TfInfoPage>())
{
    ui->setupUi(this);
    valuePanels_ = {ui->pActQuan1, ui->pActQuan2, ui->pActQuan3, ui->pActQuan4, ui->pActQuan5};
    relayTexts_ = {ui->stActStateRe1, ui->stActStateRe2};
    // Both relay rows keep the button's place, so their state panels line up.
    for (QPushButton *button : {ui->bFarCondRe1, ui->bFarCondRe2}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    // Each lambda binds its relay number, so one signal serves both buttons.
    connect(ui->bFarCondRe1, &QPushButton::clicked, this, [this] { Q_EMIT FarControlClicked(1); });
    connect(ui->bFarCondRe2, &QPushButton::clicked, this, [this] { Q_EMIT FarControlClicked(2); });
    connect(ui->btnLogging, &QPushButton::clicked, this, &TfInfoPage::LoggingClicked);

    auto *chartLayout = new QVBoxLayout(ui->wTrendChart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    trendChart_ = new TTrendChart(ui->wTrendChart);
    chartLayout->addWidget(trendChart_);
    // Each choice keeps its minutes as item data, which SetTrend and cbTrendSpanChange read back;
    // the default span's index is then selected.
    for (const int minutes : TValueTrend::SpanChoicesMinutes())
        ui->cbTrendSpan->addItem(tr("%1 min").arg(minutes), minutes);
    ui->cbTrendSpan->setCurrentIndex(
        static_cast<int>(TValueTrend::SpanChoicesMinutes().indexOf(TValueTrend::DefaultSpanMinutes)));
    // Connected after the initial index is set, so filling the box does not reach
    // cbTrendSpanChange.
    connect(ui->cbTrendSpan, &QComboBox::currentIndexChanged, this, &TfInfoPage::cbTrendSpanChange);
    connect(ui->btnTrendPause, &QPushButton::toggled, this, &TfInfoPage::btnTrendPauseClick);
    // Single-shot: TrendChanged starts it only when it is idle, so passes arriving within
    // TrendRedrawMs share one draw.
    trendTimer_.setSingleShot(true);
    trendTimer_.setInterval(TrendRedrawMs);
    connect(&trendTimer_, &QTimer::timeout, this, &TfInfoPage::DrawTrend);
}

void TfInfoPage::SetTrend(TValueTrend *trend)
{
    // A new trend takes over the span and pause state the controls show now. A null trend empties
    // the chart's series.
    trend_ = trend;
    if (trend_) {
        trend_->SetSpanMinutes(ui->cbTrendSpan->currentData().toInt());
        trend_->SetPaused(ui->btnTrendPause->isChecked(), QDateTime::currentMSecsSinceEpoch());
    }
    StartTrend();
}

void TfInfoPage::StartTrend()
{
    trendChart_->SetQuantities(trend_ ? trend_->Quantities() : QList<TShownQuantity>());
    DrawTrend();
}

void TfInfoPage::TrendChanged()
{
    // A paused trend is not redrawn on new passes. A running timer is not restarted, so a steady
    // stream of passes still draws once every TrendRedrawMs instead of being postponed forever.
    if (trend_ && !trend_->Paused() && !trendTimer_.isActive())
        trendTimer_.start();
}

void TfInfoPage::DrawTrend()
{
    // A hidden page is drawn when it is shown again.
    if (trend_ && isVisible())
        trendChart_->Draw(*trend_, QDateTime::currentMSecsSinceEpoch());
}

void TfInfoPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Catches up on the passes skipped while the page was hidden.
    DrawTrend();
}

void TfInfoPage::cbTrendSpanChange(int index)
{
    // The box reports index -1 when it has no current item.
    if (!trend_ || index < 0)
        return;
    trend_->SetSpanMinutes(ui->cbTrendSpan->itemData(index).toInt());
    DrawTrend();
}

void TfInfoPage::btnTrendPauseClick(bool paused)
{
    // The text follows the button state even without a trend, so it is right when a trend is set
    // later.
    ui->btnTrendPause->setText(paused ? tr("Resume") : tr("Pause"));
    if (!trend_)
        return;
    trend_->SetPaused(paused, QDateTime::currentMSecsSinceEpoch());
    DrawTrend();
}

void TfInfoPage::ShowLogging(bool logging, const QString &path)
{
    ui->btnLogging->setText(logging ? tr("Stop logging") : tr("Start logging..."));
    ui->lLogFile->setText(logging ? QDir::toNativeSeparators(path) : QString());
    // The tooltip repeats the native path for when the label is too narrow to show it.
    ui->lLogFile->setToolTip(ui->lLogFile->text());
}

TfInfoPage::~TfInfoPage() = default;

void TfInfoPage::SetRow(QLabel *label, QLabel *value, const TInfoRow &row)
{
    label->setText(row.label);
    value->setText(row.value);
    label->setVisible(row.visible);
    value->setVisible(row.visible);
}

void TfInfoPage::ApplyLayout(const TInformationLayout &l)
{
    SetRow(ui->lActAddr, ui->stActAddr, l.address);
    SetRow(ui->lSensNameOrProtocol, ui->stActSensNameOrProtocol, l.nameOrProtocol);
    SetRow(ui->lActSensType, ui->stActSensType, l.type);
    SetRow(ui->lActSerNum, ui->stActSerNum, l.serialNumber);
    SetRow(ui->lActFirmVer, ui->stActFirmVer, l.firmware);
    QLabel *labels[ValueRowCount] = {ui->lQuan1, ui->lQuan2, ui->lQuan3, ui->lQuan4, ui->lQuan5};
    for (int row = 0; row < ValueRowCount; ++row)
        SetRow(labels[row], valuePanels_[static_cast<size_t>(row)], l.quantities[static_cast<size_t>(row)]);

    QWidget *panels[RelayCount] = {ui->pStateRe1, ui->pStateRe2};
    QPushButton *buttons[RelayCount] = {ui->bFarCondRe1, ui->bFarCondRe2};
    QLabel *relayLabels[RelayCount] = {ui->lRe1, ui->lRe2};
    for (int relay = 0; relay < RelayCount; ++relay) {
        // A relay's label and panel show when either the relay rows or that relay's far-control
        // button are visible. The state text shows only with the relay rows, and it is cleared so
        // that an old reading does not linger.
        const bool far = l.farControlVisible[static_cast<size_t>(relay)];
        relayLabels[relay]->setVisible(l.relayRowsVisible || far);
        relayTexts_[static_cast<size_t>(relay)]->setVisible(l.relayRowsVisible);
        relayTexts_[static_cast<size_t>(relay)]->clear();
        buttons[relay]->setVisible(far);
        panels[relay]->setVisible(l.relayRowsVisible || far);
    }

    ui->rbModBus->setVisible(l.modbusVisible);
    // SNMP is always shown, Modbus only when the layout allows it; exactly one of the two is
    // checked.
    ui->rbSNMP->setVisible(true);
    ui->rbModBus->setChecked(l.modbusSelected);
    ui->rbSNMP->setChecked(!l.modbusSelected);
    ui->gbProtocol->setVisible(l.protocolGroupVisible);

    // Groups are fitted last, after every row's visibility has been set, because FitGroup reads
    // those states.
    FitGroup(ui->gbDevice);
    FitGroup(ui->gbQuants);
    FitGroup(ui->gbRelays);
}

void TfInfoPage::ShowValues(const std::array<QString, ValueRowCount> &values,
                            const std::array<QString, RelayCount> &relays)
{
    for (size_t row = 0; row < values.size(); ++row)
        valuePanels_[row]->setText(values[row]);
    for (size_t relay = 0; relay < relays.size(); ++relay)
        relayTexts_[relay]->setText(relays[relay]);
}

void TfInfoPage::ShowReadingError()
{
    const QString text = tr("Reading error");
    for (QLabel *panel : valuePanels_)
        panel->setText(text);
    for (QLabel *relay : relayTexts_)
        relay->setText(text);
}

bool TfInfoPage::ModbusSelected() const { return ui->rbModBus->isChecked(); }
