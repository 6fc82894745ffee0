#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TfCO2Calib;
}

// What the CO2 calibration dialogs start with.
struct TCO2CalibRequest {
    QString Caption;
    QString Unit;
    int Decimals = 0;
    double RangePpm = 2000;
    // The reading when the dialog opens; the etalon starts with it.
    double Current = 0;
    // Kind 3: the module's filter coefficient.
    int Filter = 0;
    // "Refresh": the reading now; none when it failed (shown).
    std::function<std::optional<double>()> Refresh;
};

struct TCO2CalibAnswer {
    double Etalon = 0;
    double Current = 0;
    int Filter = 0;
};

// The customer calibration of CO2 modules of kinds 1 and 2: the etalon
// against the module's current reading.
class TfCO2Calib : public QDialog {
    Q_OBJECT
public:
    explicit TfCO2Calib(const TCO2CalibRequest &request, QWidget *parent = nullptr);
    ~TfCO2Calib() override;

    TCO2CalibAnswer Answer() const;
    void btnRefreshClick();

    static std::optional<TCO2CalibAnswer> Execute(QWidget *parent, const TCO2CalibRequest &request);

protected:
    // "Compute and Save Calibration Constants" while a box differs from its
    // initial value at the shown decimals.
    virtual bool SaveEnabled() const;
    virtual void CurrentChanged() {}
    void UpdateSave();
    static bool Differs(double a, double b, int decimals);

    std::unique_ptr<Ui::TfCO2Calib> ui;
    TCO2CalibRequest request_;
};
