#pragma once

#include "calibration/uVarloCalibSensor.h"
#include "calibration/uVarloCalibUtils.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TfNewCalib;
}

struct TNewCalibRequest {
    QString Caption;
    QString Unit;
    int Decimals = 1;
    double Min = 0;
    double Max = 0;
    // The probe's reading now; none after a failure (already shown).
    std::function<std::optional<double>()> Read;
};

// The customer calibration of a Varlo probe: one point, or the standard
// calibration at a lower and then a higher point. Each point starts with
// the etalon equal to the reading, so nothing is saved until the user
// changes the etalon or a refresh brings another reading. The rules are
// TNewCalibState's; the dialog shows them.
class TfNewCalib : public QDialog {
    Q_OBJECT
public:
    explicit TfNewCalib(const TNewCalibRequest &request, QWidget *parent = nullptr);
    ~TfNewCalib() override;

    // Reads the first point (what showing the dialog does).
    void Activate();
    void btnHigherClick();
    void btnRefreshClick();
    void cbTypeChange(int index);
    void btnSaveClick();

    TVarloCalibAnswer Answer() const;
    const TNewCalibState &State() const { return state_; }

    static std::optional<TVarloCalibAnswer> Execute(QWidget *parent, const TNewCalibRequest &request);

private:
    void ReadCurrent(bool copyToEtalon);
    void TakeBoxes();
    void UpdateState();

    std::unique_ptr<Ui::TfNewCalib> ui;
    TNewCalibRequest request_;
    TNewCalibState state_;
};
