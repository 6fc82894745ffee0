#pragma once

#include <QDialog>

// "Filter Coefficient": what the CO2 module's filter coefficient does.
class TfCO2Calib2Help : public QDialog {
    Q_OBJECT
public:
    explicit TfCO2Calib2Help(QWidget *parent = nullptr);
};
