#pragma once

#include "calibration/uHYTCalib.h"
#include "calibration/uNewCalibDlg.h"
#include "calibration/uTCalibValue.h"
#include "calibration/uTOnePointCalib.h"
#include "calibration/uVarloCalibSensor.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TProbeCalibGroups;
}

class TPBNumEdit;

// The calibration groups of a sensor with a digital humidity probe, in place
// of the temperature and humidity groups: gbHYTTempCalib and gbHYTRHCalib
// for an HYT probe (THYTCalib does the work), gbVarloTempCalib and
// gbVarloRHCalib for a Varlo probe (TVarloCalibSensor).
class TProbeCalibGroups : public QWidget {
    Q_OBJECT
public:
    TProbeCalibGroups(TSession &session, TSensorConnection &connection, QWidget *parent = nullptr);
    ~TProbeCalibGroups() override;

    // Shows the groups named and fills them: the HYT groups after the
    // factory-data repair, the Varlo groups from the probe.
    void Prepare(bool hytTemp, bool hytRh, bool varloTemp, bool varloRh);
    // Keeps the probes' calibrations in journal for the report.
    void SetJournal(TCalibJournal *journal)
    {
        hyt_.SetJournal(journal);
        varlo_.Journal = journal;
    }

    void bOnePointTempHYTClick();
    void bRevokeOnePointTempHYTClick();
    void bSampleRHHYTClick(int point);
    void bSaveRHHYTClick();
    void bOnePointRHHYTClick();
    void bRevokeOnePointRHHYTClick();

    void ReadVarloState();
    void ShowVarloState(const TVarloCalibResult &result);
    void btnVarloTempCustomCalibClick();
    void btnVarloRHCustomCalibClick();
    void btnVarloTempFactoryCalibClick();
    void btnVarloRHFactoryCalibClick();

    // The dialogs, replaceable by tests.
    std::function<std::optional<double>(const TCalibValueRequest &)> AskValue;
    std::function<std::optional<TOnePointAnswer>(const TOnePointRequest &)> AskOnePoint;
    std::function<std::optional<TVarloCalibAnswer>(const TNewCalibRequest &)> AskNewCalib;

private:
    void Connect();
    void FillHYTTemperature();
    void FillHYTHumidity();
    void ShowHYTTempOnePoint(bool inUse);
    void ShowHYTRHOnePoint(bool inUse);
    QString TemperatureUnitText() const;
    void VarloCustomCalibration(int which);
    void VarloRestoreFactory(int which);
    // Both Varlo groups disabled while op runs.
    void WithVarloGroupsDisabled(const std::function<void()> &op);
    void ReportVarloResult(int which, TVarloCalibResult &result);

    std::unique_ptr<Ui::TProbeCalibGroups> ui;
    TSession &s;
    THYTCalib hyt_;
    TVarloCalibSensor varlo_;
};
