#include "calibration/uCalibProbes.h"

#include "calibration/uNewCalib.h"
#include "shell/uMessages.h"

#include "ui_uCalibProbes.h"

#include <QHeaderView>

namespace {

constexpr int ColumnWidths[] = {166, 147, 148};
const char *const ProbeIndexProperty = "probeIndex";

QString TypeText(int type)
{
    switch (type) {
    case ProbeType::Temperature: return QCoreApplication::translate("Calibration", "temperature");
    case ProbeType::HumidityTemperature: return QCoreApplication::translate("Calibration", "humidity+temperature");
    default: return QCoreApplication::translate("Calibration", "unknown");
    }
}

} // namespace

TfCalibProbes::TfCalibProbes(QWidget *parent) : QGroupBox(parent), ui(std::make_unique<Ui::TfCalibProbes>())
{
    ui->setupUi(this);
    for (int c = 0; c < 3; ++c)
        ui->dgProbes->setColumnWidth(c, ColumnWidths[c]);
    ui->pcCalibProbesParams->tabBar()->hide();
    connect(ui->btnReload, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnReloadClick(); }); });
    connect(ui->dgProbes, &QTableWidget::currentCellChanged, this,
            [this](int row) { RunGuarded([this, row] { SelectProbe(row); }); });
    RefreshGrid();
}

TfCalibProbes::~TfCalibProbes() = default;

void TfCalibProbes::Clear()
{
    probes_.clear();
    records_.Clear();
    qDeleteAll(frames_);
    frames_.clear();
}

void TfCalibProbes::btnReloadClick()
{
    if (!OnFindProbes || !OnReadProbe)
        return;
    Clear();
    RefreshGrid();
    TProbeList found;
    if (OnFindProbes(found)) {
        for (const TProbeEntry &entry : std::as_const(found)) {
            if (entry.Empty())
                continue;
            TProbeRecord record{};
            // A probe whose parameters cannot be read leaves the list.
            if (!OnReadProbe(entry.Rom, record))
                continue;
            probes_.append(entry);
            records_.AddRecord(record);
        }
    }
    BuildFrames();
    RefreshGrid();
}

void TfCalibProbes::BuildFrames()
{
    const int count = std::min(static_cast<int>(probes_.size()), records_.Count());
    for (int i = 0; i < count; ++i) {
        const TProbeRecord &record = records_.GetRecord(i);
        const int type = probes_[i].Type;
        const auto add = [&](TProbeQuantity quantity, bool onePointOffered, QWidget *page, const QString &suffix) {
            auto *frame =
                new TfCalibProbeParams(quantity, onePointOffered,
                                       ui->pcCalibProbesParams->tabText(ui->pcCalibProbesParams->indexOf(page)), page);
            frame->setObjectName(QStringLiteral("fCalibProbeParams%1%2").arg(i + 1).arg(suffix));
            frame->setProperty(ProbeIndexProperty, i);
            frame->Load(ProbeCalibEnabled(record, type, quantity),
                        type == ProbeType::Temperature ? ProbeOffsetOf(record) : 0.0);
            frame->OnSave = [this](TfCalibProbeParams &f) { SaveFrame(f); };
            page->layout()->addWidget(frame);
            frame->setVisible(false);
            frames_.append(frame);
        };
        if (type == ProbeType::Temperature) {
            add(TProbeQuantity::Temperature, false, ui->tsCalibTemp, QString());
        } else if (type == ProbeType::HumidityTemperature) {
            add(TProbeQuantity::Temperature, true, ui->tsCalibTemp, QString());
            add(TProbeQuantity::Humidity, true, ui->tsCalibHum, QStringLiteral("Hum"));
        }
    }
}

QList<TfCalibProbeParams *> TfCalibProbes::FramesOf(int probe) const
{
    QList<TfCalibProbeParams *> found;
    for (TfCalibProbeParams *frame : frames_)
        if (frame->property(ProbeIndexProperty).toInt() == probe)
            found.append(frame);
    return found;
}

void TfCalibProbes::RefreshGrid()
{
    QTableWidget *grid = ui->dgProbes;
    const int rows = std::max<int>(1, static_cast<int>(probes_.size()));
    grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells{QString(), QString(), QString()};
        if (r < probes_.size()) {
            const int type = probes_[r].Type;
            cells = {probes_[r].Rom, TypeText(type),
                     type == ProbeType::HumidityTemperature && r < records_.Count()
                         ? ProbeSerialText(records_.GetRecord(r))
                         : QStringLiteral("---")};
        }
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    }
    grid->setCurrentCell(0, 0);
    SelectProbe(probes_.isEmpty() ? -1 : 0);
}

void TfCalibProbes::SelectProbe(int row)
{
    QTabWidget *pages = ui->pcCalibProbesParams;
    bool temperature = false;
    bool humidity = false;
    for (TfCalibProbeParams *frame : std::as_const(frames_)) {
        const bool mine = frame->property(ProbeIndexProperty).toInt() == row;
        frame->setVisible(mine);
        if (mine && frame->State().Quantity() == TProbeQuantity::Temperature)
            temperature = true;
        if (mine && frame->State().Quantity() == TProbeQuantity::Humidity)
            humidity = true;
    }
    pages->setTabVisible(pages->indexOf(ui->tsCalibTemp), temperature);
    pages->setTabVisible(pages->indexOf(ui->tsCalibHum), humidity);
    if (temperature)
        pages->setCurrentWidget(ui->tsCalibTemp);
    else if (humidity)
        pages->setCurrentWidget(ui->tsCalibHum);
}

void TfCalibProbes::SaveFrame(TfCalibProbeParams &frame)
{
    const int i = frame.property(ProbeIndexProperty).toInt();
    if (!OnWriteProbe || i < 0 || i >= records_.Count() || i >= probes_.size())
        return;
    const std::optional<TProbeRecord> record =
        BuildProbeRecord(records_.GetRecord(i), probes_[i].Type, frame.State().Quantity(), frame.State().Params());
    if (!record) {
        ShowMessageOK(ComputedOutOfRangeText(), TMsgDlgType::mtError);
        return;
    }
    // The record stays in the list also when the write fails: the frame
    // keeps its entries, so the user can save again.
    records_.SetRecord(i, *record);
    if (OnWriteProbe(probes_[i].Rom, *record))
        frame.Saved();
}
