#pragma once

#include "calibration/uCO2Calib.h"

#include <QPointer>

class TfCO2Calib2Help;

// The customer calibration of CO2 modules of kind 3: the etalon within 150
// ppm of the current reading, and the module's filter coefficient (1-20)
// with its help window.
class TfCO2Calib2 : public TfCO2Calib {
    Q_OBJECT
public:
    explicit TfCO2Calib2(const TCO2CalibRequest &request, QWidget *parent = nullptr);
    ~TfCO2Calib2() override;

    // The etalon's limits around the current reading, inside the range.
    std::pair<double, double> EtalonLimits() const;
    void btnFilterHelpClick();
    // OK tests the etalon, then the filter: a value outside its limits is
    // replaced by the nearest one, focused, and told; the dialog stays.
    void done(int result) override;

    static std::optional<TCO2CalibAnswer> Execute(QWidget *parent, const TCO2CalibRequest &request);

protected:
    bool SaveEnabled() const override;

private:
    QPointer<TfCO2Calib2Help> help_;
    double activatedCurrent_ = 0;
};
