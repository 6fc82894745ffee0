#pragma once

#include "calibration/uCalibProbeInput.h"
#include "calibration/uProbeData.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class TPBNumEdit;
namespace Ui {
class TfCalibProbeParams;
}

// One probe's calibration parameters for one quantity (°C or %): enabled,
// one point (an offset) or two points, each typed by the technician with
// the probe's reading ("Sample" asks for them; nothing is read from the
// sensor). The rules are TProbeParamsState's; the owning frame writes.
class TfCalibProbeParams : public QWidget {
    Q_OBJECT
public:
    TfCalibProbeParams(TProbeQuantity quantity, bool onePointOffered, const QString &caption,
                       QWidget *parent = nullptr);
    ~TfCalibProbeParams() override;

    void Load(bool enabled, double offset);
    TProbeParamsState &State() { return state_; }
    // After a successful write.
    void Saved();
    void UpdateControls();

    void chbAllowedClick();
    void chbOnePointAllowedClick();
    void btnSampleClick(TProbeValue etalonOrOffset);
    void btnSaveClick();

    // The dialogs, replaceable by tests.
    std::function<std::optional<double>(const QString &, const TProbeInputBox &)> AskOffset;
    std::function<std::optional<std::pair<double, double>>(const QString &, const TProbeInputBox &,
                                                           const TProbeInputBox &)>
        AskPoint;
    // "Save Calibration Parameters": the owning frame writes the record.
    std::function<void(TfCalibProbeParams &)> OnSave;

private:
    struct TBox {
        TPBNumEdit *box;
        TProbeValue value;
    };
    std::array<TBox, 5> Boxes() const;
    // The check boxes, panels and buttons from the state (the boxes as
    // they are).
    void UpdateButtons();
    TProbeInputBox Box(const QString &label, TProbeValue value) const;
    QString Unit() const;

    std::unique_ptr<Ui::TfCalibProbeParams> ui;
    TProbeParamsState state_;
    QString caption_;
};
