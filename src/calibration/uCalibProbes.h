#pragma once

#include "calibration/uCalibProbeParams.h"
#include "calibration/uProbeData.h"
#include "ethernet/uXPortProbes.h"

#include <QGroupBox>

#include <functional>
#include <memory>

namespace Ui {
class TfCalibProbes;
}

// "Calibration of the probes" of an Ethernet sensor: the 1-Wire probes found
// on its bus and, for the selected probe, one parameter frame per quantity
// it measures. The bus operations are the window's, plugged in as events.
class TfCalibProbes : public QGroupBox {
    Q_OBJECT
public:
    explicit TfCalibProbes(QWidget *parent = nullptr);
    ~TfCalibProbes() override;

    std::function<bool(TProbeList &)> OnFindProbes;
    std::function<bool(const QString &rom, TProbeRecord &)> OnReadProbe;
    std::function<bool(const QString &rom, const TProbeRecord &)> OnWriteProbe;
    // Where a save is recorded: the sensor's audit trail and the
    // calibration report.
    QString AuditSerial;
    TCalibJournal *Journal = nullptr;

    void btnReloadClick();
    // Selects a row: only that probe's frames are shown.
    void SelectProbe(int row);

    const TProbeList &Probes() const { return probes_; }
    const TProbeDataList &Records() const { return records_; }
    // The parameter frames of a probe (temperature first).
    QList<TfCalibProbeParams *> FramesOf(int probe) const;
    // Removes every probe, record and frame (also at disconnection).
    void Clear();

private:
    void BuildFrames();
    void RefreshGrid();
    void SaveFrame(TfCalibProbeParams &frame);

    std::unique_ptr<Ui::TfCalibProbes> ui;
    TProbeList probes_;
    TProbeDataList records_;
    QList<TfCalibProbeParams *> frames_;
};
