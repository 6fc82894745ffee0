#pragma once

#include "calibration/uCO2Calib.h"
#include "calibration/uCO2CalibSensor.h"
#include "calibration/uCalibProbes.h"
#include "calibration/uPointCalib.h"
#include "calibration/uProbeCalibGroups.h"
#include "calibration/uTCalibValue.h"
#include "calibration/uTOnePointCalib.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TCalibGroups;
}

// The calibration groups of the Service page: temperature (gbTempCalib),
// relative humidity (gbRHCalib), atmospheric pressure (gbAPCalib), the CO2
// module (gbCO2Calib), its measuring range (gbCO2Range) and the 1-Wire
// probes of an Ethernet sensor (fCalibProbes). The work is
// TPointCalib's and TCO2CalibSensor's; the groups show the images and ask
// for the reference values.
class TCalibGroups : public QWidget {
    Q_OBJECT
public:
    TCalibGroups(TSession &session, TSensorConnection &connection, QWidget *parent = nullptr);
    ~TCalibGroups() override;

    // Shows the groups the connected sensor has and fills them.
    void Prepare(bool calibrateOnly = false);
    TProbeCalibGroups &Probes() { return *probes_; }
    TfCalibProbes &CalibProbes() { return *calibProbes_; }
    // Save Changes: the pressure filter and the CO2 range go into segment 2
    // while their groups are shown.
    void StoreSettings(TSegmentImage &image2) const;

    void bSampleTempClick(int point);
    void bOnePointTempClick();
    void bRevokeOnePointTempClick();
    void bSampleRHClick(int point);
    void bSaveRHClick();
    void bOnePointRHClick();
    void bRevokeOnePointRHClick();
    void bSampleAPClick(int point);
    void bSaveAPClick();
    void btnCO2CustomCalibClick();
    void btnCO2FactoryCalibClick();
    // History...: the audit trail of the connected sensor; Report...: the
    // PDF report of the calibrations written since it was connected.
    void btnHistoryClick();
    void btnReportClick();

    // The dialogs, replaceable by tests.
    std::function<std::optional<double>(const TCalibValueRequest &)> AskValue;
    std::function<std::optional<TOnePointAnswer>(const TOnePointRequest &)> AskOnePoint;
    // TfCO2Calib for kinds 1 and 2, TfCO2Calib2 for kind 3.
    std::function<std::optional<TCO2CalibAnswer>(int kind, const TCO2CalibRequest &)> AskCO2;
    std::function<void(const QString &serial, const QList<TAuditRecord> &records)> ShowHistory;
    // The report's file; empty: cancelled.
    std::function<QString()> AskReportFile;
    const TCalibJournal &Journal() const { return journal_; }

private:
    void Connect();
    void FillTemperature();
    void FillHumidity();
    void FillPressure();
    void FillCO2Range();
    void ShowTemperatureOnePoint(bool inUse);
    void ShowHumidityOnePoint(bool inUse);
    // A point's value dialog from the page's box.
    TCalibValueRequest ValueRequest(const QString &caption, const QString &unit, const class TPBNumEdit *box) const;
    QString TemperatureUnitText() const;
    QString PressureUnitText() const;

    std::unique_ptr<Ui::TCalibGroups> ui;
    TSession &s;
    TPointCalib calib_;
    TCO2CalibSensor co2_;
    TProbeCalibGroups *probes_ = nullptr;
    TfCalibProbes *calibProbes_ = nullptr;
    TCalibJournal journal_;
};
