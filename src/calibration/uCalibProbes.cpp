/*
 * A group box that lists the 1-Wire probes found on a sensor's bus in a three-column grid and
 * gives each probe one parameter frame per quantity it measures. The probe list and the record
 * list are paired by index, and each frame carries a "probeIndex" property that ties it back to
 * that pair. A reload runs in a fixed order: clear, find the probes, read each probe's record,
 * build the frames, refill the grid and select the first row. Selecting a row shows only that
 * probe's frames and tabs, and a frame's save goes through SaveFrame to the plugged-in write
 * callback.
 */
#include "calibration/uCalibProbes.h"

#include "calibration/uNewCalib.h"
#include "shell/uMessages.h"

#include "ui_uCalibProbes.h"

#include <QHeaderView>

namespace {

constexpr int ColumnWidths[] = {166, 147, 148};
const char *const ProbeIndexProperty = "probeIndex";

} // namespace

TfCalibProbes::TfCalibProbes(QWidget *parent) : QGroupBox(parent), ui(std::make_unique<Ui::TfCalibProbes>())
{
    ui->setupUi(this);
    for (int c = 0; c < 3; ++c)
        ui->dgProbes->setColumnWidth(c, ColumnWidths[c]);
    connect(ui->btnReload, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnReloadClick(); }); });
    // currentCellChanged passes the new row first, so the lambda only needs that argument to
    // select the probe.
    connect(ui->dgProbes, &QTableWidget::currentCellChanged, this,
            [this](int row) { RunGuarded([this, row] { SelectProbe(row); }); });
    // This runs before any probe is known, so the grid starts with one blank row.
    RefreshGrid();
}

TfCalibProbes::~TfCalibProbes() = default;

void TfCalibProbes::Clear()
{
    probes_.clear();
    records_.Clear();
    // The frames are deleted here, not just dropped from the list, because the pages hold them in
    // their layouts.
    qDeleteAll(frames_);
    frames_.clear();
    RefreshGrid();
}

void TfCalibProbes::btnReloadClick()
{
    // Without both callbacks a reload does nothing at all, not even clearing what is shown.
    if (!OnFindProbes || !OnReadProbe)
        return;
    Clear();
    TProbeList found;
    // When the search fails, the lists stay empty after Clear, so the grid falls back to its
    // single blank row.
    if (OnFindProbes(found)) {
        TLoadedProbes loaded = LoadProbes(found, OnReadProbe);
        probes_ = std::move(loaded.Probes);
        records_ = std::move(loaded.Records);
    }
    BuildFrames();
    RefreshGrid();
}

void TfCalibProbes::BuildFrames()
{
    QTabWidget *pages = ui->pcCalibProbesParams;
    // Only indices that have both a probe and a record get frames, so an unmatched extra entry in
    // either list shows no parameters.
    const int count = std::min(static_cast<int>(probes_.size()), records_.Count());
    for (int i = 0; i < count; ++i) {
        for (const TProbeFrameSpec &spec : ProbeFramesOf(probes_[i].Type, records_.GetRecord(i))) {
            const bool temperature = spec.Quantity == TProbeQuantity::Temperature;
            QWidget *page = temperature ? ui->tsCalibTemp : ui->tsCalibHum;
            auto *frame =
                new TfCalibProbeParams(spec.Quantity, spec.OnePointOffered, pages->tabText(pages->indexOf(page)), page);
            frame->setObjectName(QStringLiteral("fCalibProbeParams%1%2")
                                     .arg(i + 1)
                                     .arg(temperature ? QString() : QStringLiteral("Hum")));
            // FramesOf, SelectProbe and SaveFrame all find a frame's probe through this property,
            // not through the frame's position in frames_.
            frame->setProperty(ProbeIndexProperty, i);
            frame->Load(spec.Enabled, spec.Offset);
            frame->OnSave = [this](TfCalibProbeParams &f) { SaveFrame(f); };
            page->layout()->addWidget(frame);
            // Frames start hidden, and SelectProbe shows those of the chosen row.
            frame->setVisible(false);
            frames_.append(frame);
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
    // At least one row is kept, so an empty bus still shows one blank line.
    const int rows = std::max<int>(1, static_cast<int>(probes_.size()));
    grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells{QString(), QString(), QString()};
        if (r < probes_.size() && r < records_.Count())
            cells = ProbeGridRow(probes_[r], records_.GetRecord(r));
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    }
    // setCurrentCell emits nothing when (0, 0) is already current, so SelectProbe is called
    // explicitly. With no probes it gets -1, which matches no frame and hides both tabs.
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
    // A tab stays visible only if the selected probe has a frame for that quantity, and
    // temperature is brought forward first when both exist.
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
    // The index is checked against both lists so a frame outliving a reload cannot reach a record
    // that is gone.
    if (!OnWriteProbe || i < 0 || i >= records_.Count() || i >= probes_.size())
        return;
    const TProbeSaveOutcome saved = SaveProbeParams(probes_[i], records_.GetRecord(i), frame.State().Quantity(),
                                                    frame.State().Params(), {AuditSerial, Journal, OnWriteProbe});
    // No record means the computed constants were out of range, so nothing is stored.
    if (!saved.Record) {
        ShowMessageOK(ComputedOutOfRangeText(), TMsgDlgType::mtError);
        return;
    }
    // The record stays in the list also when the write fails: the frame
    // keeps its entries, so the user can save again.
    records_.SetRecord(i, *saved.Record);
    if (saved.Written)
        frame.Saved();
}
