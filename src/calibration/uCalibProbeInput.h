#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class TfCalibProbeInputOnePoint;
class TfCalibProbeInputTwoPoint;
} // namespace Ui

// One box of a probe input dialog: its label, unit, limits and value.
struct TProbeInputBox {
    QString Label;
    QString Unit;
    double Min = 0;
    double Max = 0;
    double Value = 0;
};

// The offset of a probe (one box, one decimal).
class TfCalibProbeInputOnePoint : public QDialog {
    Q_OBJECT
public:
    TfCalibProbeInputOnePoint(const QString &caption, const TProbeInputBox &box, QWidget *parent = nullptr);
    ~TfCalibProbeInputOnePoint() override;
    double Value() const;
    static std::optional<double> Execute(QWidget *parent, const QString &caption, const TProbeInputBox &box);

private:
    std::unique_ptr<Ui::TfCalibProbeInputOnePoint> ui;
};

// A calibration point of a probe: the etalon and the probe's reading.
class TfCalibProbeInputTwoPoint : public QDialog {
    Q_OBJECT
public:
    TfCalibProbeInputTwoPoint(const QString &caption, const TProbeInputBox &etalon, const TProbeInputBox &reading,
                              QWidget *parent = nullptr);
    ~TfCalibProbeInputTwoPoint() override;
    std::pair<double, double> Values() const;
    static std::optional<std::pair<double, double>>
    Execute(QWidget *parent, const QString &caption, const TProbeInputBox &etalon, const TProbeInputBox &reading);

private:
    std::unique_ptr<Ui::TfCalibProbeInputTwoPoint> ui;
};
