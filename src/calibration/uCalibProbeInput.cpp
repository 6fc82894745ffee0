/*
 * Two modal input dialogs for probe calibration. One asks for a single offset and the other for an
 * etalon value together with the probe's reading. Each box is set up from a TProbeInputBox (label,
 * unit, limits, starting value). The static Execute creates the dialog, runs it modally, and
 * returns the entered values, or nothing when the user cancels.
 */
#include "calibration/uCalibProbeInput.h"

#include "shell/uPBNumEdit.h"

#include "ui_uCalibProbeInputOnePoint.h"
#include "ui_uCalibProbeInputTwoPoint.h"

namespace {

// Shared by both dialogs: the texts come from the box description, entry is limited to one
// decimal, and the limits are set before the starting value.
void Setup(QLabel *label, TPBNumEdit *edit, QLabel *unit, const TProbeInputBox &box)
{
    label->setText(box.Label);
    unit->setText(box.Unit);
    edit->SetDecimals(1);
    edit->SetMinValue(box.Min);
    edit->SetMaxValue(box.Max);
    edit->SetValueSilent(box.Value);
}

} // namespace

TfCalibProbeInputOnePoint::TfCalibProbeInputOnePoint(const QString &caption, const TProbeInputBox &box, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfCalibProbeInputOnePoint>())
{
    ui->setupUi(this);
    // Removes the title bar's context-help button, which these dialogs do not use.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(caption);
    Setup(ui->lValue, ui->pbneValue, ui->lUnit, box);
    // OK and Cancel end exec() with Accepted or Rejected, which Execute turns into a value or
    // nullopt.
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfCalibProbeInputOnePoint::~TfCalibProbeInputOnePoint() = default;

double TfCalibProbeInputOnePoint::Value() const { return ui->pbneValue->Value(); }

std::optional<double> TfCalibProbeInputOnePoint::Execute(QWidget *parent, const QString &caption,
                                                         const TProbeInputBox &box)
{
    // The dialog lives on the stack, so its values are read before it is destroyed on return.
    TfCalibProbeInputOnePoint dialog(caption, box, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Value();
}

TfCalibProbeInputTwoPoint::TfCalibProbeInputTwoPoint(const QString &caption, const TProbeInputBox &etalon,
                                                     const TProbeInputBox &reading, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfCalibProbeInputTwoPoint>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(caption);
    Setup(ui->lEtalon, ui->pbneEtalon, ui->lEtalonUnit, etalon);
    Setup(ui->lReading, ui->pbneReading, ui->lReadingUnit, reading);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfCalibProbeInputTwoPoint::~TfCalibProbeInputTwoPoint() = default;

std::pair<double, double> TfCalibProbeInputTwoPoint::Values() const
{
    // Etalon first, reading second; callers rely on this order.
    return {ui->pbneEtalon->Value(), ui->pbneReading->Value()};
}

std::optional<std::pair<double, double>> TfCalibProbeInputTwoPoint::Execute(QWidget *parent, const QString &caption,
                                                                            const TProbeInputBox &etalon,
                                                                            const TProbeInputBox &reading)
{
    // Cancel, or closing the window, returns nullopt and both values are discarded.
    TfCalibProbeInputTwoPoint dialog(caption, etalon, reading, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Values();
}
