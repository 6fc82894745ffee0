#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TfOnePointCalib;
}

// How the one-point dialog runs.
struct TOnePointRequest {
    QString Caption;
    QString Unit;
    int Decimals = 1;
    double Min = 0;
    double Max = 0;
    double Neutral = 0;
    // Etalon mode shows the etalon and current rows, offset mode the offset row.
    bool EtalonMode = false;
    double Etalon = 0;
    double Current = 0;
    double Offset = 0;
    // "Refresh": the current value now; none when the reading failed.
    std::function<std::optional<double>()> Refresh;
};

struct TOnePointAnswer {
    double Etalon = 0;
    double Current = 0;
    double Offset = 0;
};

// The one-point calibration dialog: an etalon against the sensor's current
// value, or an offset.
class TfOnePointCalib : public QDialog {
    Q_OBJECT
public:
    explicit TfOnePointCalib(const TOnePointRequest &request, QWidget *parent = nullptr);
    ~TfOnePointCalib() override;

    TOnePointAnswer Answer() const;
    void btnReadClick();

    // The rule of the OK button over the visible boxes: each differs from the
    // neutral value and one at least from its initial value, compared at the
    // shown decimals.
    static bool OkEnabled(const QList<double> &values, const QList<double> &initials, double neutral, int decimals);

    static std::optional<TOnePointAnswer> Execute(QWidget *parent, const TOnePointRequest &request);

private:
    void UpdateOk();

    std::unique_ptr<Ui::TfOnePointCalib> ui;
    TOnePointRequest request_;
};
