/*
 * Runs a modal dialog that asks for one calibration value, with the unit, decimals, limits and
 * length taken from a TCalibValueRequest; Execute gives the typed value on OK and none otherwise.
 */
#include "calibration/uTCalibValue.h"

#include "ui_uTCalibValue.h"

TfTCalibValue::TfTCalibValue(const TCalibValueRequest &request, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfTCalibValue>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(request.Caption);
    ui->lUnit->setText(request.Unit);
    // The limits and decimals are set before the value, so the number box takes the starting value
    // under the request's settings.
    ui->pbneValue->SetDecimals(request.Decimals);
    ui->pbneValue->SetMinValue(request.Min);
    ui->pbneValue->SetMaxValue(request.Max);
    ui->pbneValue->SetMaxLength(request.MaxLength);
    ui->pbneValue->SetValueSilent(request.Value);
    // The whole starting text is selected, so typing replaces it instead of adding to it.
    ui->pbneValue->selectAll();
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfTCalibValue::~TfTCalibValue() = default;

double TfTCalibValue::Value() const { return ui->pbneValue->Value(); }

std::optional<double> TfTCalibValue::Execute(QWidget *parent, const TCalibValueRequest &request)
{
    TfTCalibValue dialog(request, parent);
    // Cancel, Escape or closing the window all end in something other than Accepted and give no
    // value.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Value();
}
