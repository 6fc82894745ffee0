/*
 * Asks for the etalon and the current CO2 reading. The constructor fills both boxes from the
 * request and hides the filter row. Save stays disabled until SaveEnabled finds a change. Execute
 * runs the dialog modally and returns Answer only when Save closed it, and Refresh replaces the
 * current reading through the request's callback.
 */
#include "calibration/uCO2Calib.h"

#include "ui_uCO2Calib.h"

#include <cmath>

namespace {

constexpr int EtalonMaxLength = 6;

} // namespace

TfCO2Calib::TfCO2Calib(const TCO2CalibRequest &request, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfCO2Calib>()), request_(request)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(request.Caption);
    ui->lUnit1->setText(request.Unit);
    ui->lUnit2->setText(request.Unit);
    // Both boxes share the request's decimals and the range 0 to RangePpm, and both open on the
    // current reading.
    for (TPBNumEdit *box : {ui->pbneEtalon, ui->pbneCurrent}) {
        box->SetDecimals(request.Decimals);
        box->SetMinValue(0);
        box->SetMaxValue(request.RangePpm);
        box->SetValueSilent(request.Current);
    }
    ui->pbneEtalon->SetMaxLength(EtalonMaxLength);
    // The filter row is hidden here and shown by TfCO2Calib2.
    for (QWidget *w : {static_cast<QWidget *>(ui->lFilter), static_cast<QWidget *>(ui->pbneFilter),
                       static_cast<QWidget *>(ui->btnFilterHelp)})
        w->setVisible(false);
    connect(ui->btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &TfCO2Calib::btnRefreshClick);
    for (TPBNumEdit *box : {ui->pbneEtalon, ui->pbneFilter})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TfCO2Calib::UpdateSave);
    ui->pbneEtalon->setFocus();
    UpdateSave();
}

TfCO2Calib::~TfCO2Calib() = default;

bool TfCO2Calib::Differs(double a, double b, int decimals)
{
    // Values are compared after rounding at the given decimals. With 1 decimal, 400.04 and 400.0
    // both give 4000 and count as equal, while 400.06 gives 4001.
    const double scale = std::pow(10.0, decimals);
    return std::round(a * scale) != std::round(b * scale);
}

bool TfCO2Calib::SaveEnabled() const
{
    const int d = request_.Decimals;
    return Differs(ui->pbneEtalon->Value(), request_.Current, d) ||
           Differs(ui->pbneCurrent->Value(), request_.Current, d);
}

void TfCO2Calib::UpdateSave() { ui->btnSave->setEnabled(SaveEnabled()); }

void TfCO2Calib::btnRefreshClick()
{
    if (!request_.Refresh)
        return;
    // A refresh that yields no value leaves the box unchanged.
    if (const std::optional<double> current = request_.Refresh()) {
        ui->pbneCurrent->SetValueSilent(*current);
        CurrentChanged();
        UpdateSave();
    }
}

TCO2CalibAnswer TfCO2Calib::Answer() const
{
    // The filter box's value is cut to an int.
    return {ui->pbneEtalon->Value(), ui->pbneCurrent->Value(), static_cast<int>(ui->pbneFilter->Value())};
}

std::optional<TCO2CalibAnswer> TfCO2Calib::Execute(QWidget *parent, const TCO2CalibRequest &request)
{
    TfCO2Calib dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Answer();
}
