#pragma once

#include "shell/uBusScan.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TfBusScan;
}

// "Scan Bus": looks for the sensors on an RS-485 line with the protocols,
// bit rates and addresses chosen, lists each found with its type, serial
// number, firmware, protocol, bit rate and address, and shows the progress
// with the time left. Start turns into Cancel while the scan runs; closing
// the dialog cancels it too. Use (or a double click on a row) ends the
// dialog with that row's sensor.
class TfBusScan : public QDialog {
    Q_OBJECT
public:
    explicit TfBusScan(QWidget *parent = nullptr);
    ~TfBusScan() override;

    // The line scanned and the bit rate chosen first.
    void SetLine(quint8 comPort, int baudRate);
    // The plan of the choices made.
    TBusScanPlan Plan() const;
    bool Scanning() const { return scanning_; }
    const QList<TBusScanHit> &Hits() const { return hits_; }
    // The sensor of the selected row.
    std::optional<TBusScanHit> Chosen() const;

    // The sensor chosen on Use, nothing otherwise; runs the dialog.
    static std::optional<TBusScanHit> Execute(QWidget *parent, quint8 comPort, int baudRate);

    void reject() override;

private:
    void btnScanStartClick();
    void btnScanUseClick();
    void RunScan();
    void ShowProgress(const TBusScanProgress &progress);
    void AddRow(const TBusScanHit &hit);
    void UpdateButtons();

    std::unique_ptr<Ui::TfBusScan> ui;
    TBusScan scan_;
    QList<TBusScanHit> hits_;
    quint8 comPort_ = 1;
    bool scanning_ = false;
    bool closePending_ = false;
};
