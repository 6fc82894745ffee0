#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class TfTCalibValue;
}

// What the value dialog of a calibration point starts with: the settings of
// the page's box for that point and its value.
struct TCalibValueRequest {
    QString Caption;
    QString Unit;
    double Value = 0;
    double Min = 0;
    double Max = 0;
    int Decimals = 1;
    int MaxLength = 0; // 0: no limit
};

// Asks for the reference value of a calibration point ("Value:").
class TfTCalibValue : public QDialog {
    Q_OBJECT
public:
    explicit TfTCalibValue(const TCalibValueRequest &request, QWidget *parent = nullptr);
    ~TfTCalibValue() override;

    double Value() const;

    // The value on OK, none on Cancel.
    static std::optional<double> Execute(QWidget *parent, const TCalibValueRequest &request);

private:
    std::unique_ptr<Ui::TfTCalibValue> ui;
};
