/*
 * Adds the filter coefficient and its help window to TfCO2Calib. On Save, done checks that the
 * etalon lies within 150 of the current reading and that the filter lies within 1-20, and
 * otherwise keeps the dialog open. Execute is repeated here so that this class, not the base, is
 * the one built.
 */
#include "calibration/uCO2Calib2.h"

#include "calibration/uCO2Calib2Help.h"
#include "shell/uMessages.h"

#include "ui_uCO2Calib.h"

namespace {

constexpr double EtalonSpanPpm = 150;
constexpr int FilterMin = 1;
constexpr int FilterMax = 20;
constexpr int FilterMaxLength = 2;

} // namespace

TfCO2Calib2::TfCO2Calib2(const TCO2CalibRequest &request, QWidget *parent) : TfCO2Calib(request, parent)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->lFilter), static_cast<QWidget *>(ui->pbneFilter),
                       static_cast<QWidget *>(ui->btnFilterHelp)})
        w->setVisible(true);
    ui->pbneFilter->SetMaxLength(FilterMaxLength);
    ui->pbneFilter->SetValueSilent(request.Filter);
    // Save compares the current box against this stored reading rather than against
    // request_.Current.
    activatedCurrent_ = request.Current;
    connect(ui->btnFilterHelp, &QPushButton::clicked, this, &TfCO2Calib2::btnFilterHelpClick);
    // The base constructor's UpdateSave ran before this object was complete and so used the base
    // SaveEnabled; this call uses this class's version.
    UpdateSave();
}

TfCO2Calib2::~TfCO2Calib2() = default;

std::pair<double, double> TfCO2Calib2::EtalonLimits() const
{
    const double current = ui->pbneCurrent->Value();
    // Example: a current reading of 100 with RangePpm 2000 gives limits of 0 to 250.
    return {std::max(0.0, current - EtalonSpanPpm), std::min(request_.RangePpm, current + EtalonSpanPpm)};
}

bool TfCO2Calib2::SaveEnabled() const
{
    const int d = request_.Decimals;
    return Differs(ui->pbneFilter->Value(), request_.Filter, 0) ||
           Differs(ui->pbneEtalon->Value(), request_.Current, d) ||
           Differs(ui->pbneCurrent->Value(), activatedCurrent_, d);
}

void TfCO2Calib2::btnFilterHelpClick()
{
    // The help window is made once, owned by this dialog, and reused.
    if (!help_)
        help_ = new TfCO2Calib2Help(this);
    help_->show();
    help_->raise();
}

void TfCO2Calib2::done(int result)
{
    if (result == QDialog::Accepted) {
        const auto [low, high] = EtalonLimits();
        const double etalon = ui->pbneEtalon->Value();
        if (etalon < low || etalon > high) {
            // An etalon out of range is moved to the nearest limit, and the return keeps the
            // dialog open.
            ui->pbneEtalon->SetValueSilent(std::clamp(etalon, low, high));
            ui->pbneEtalon->setFocus();
            ShowMessageOK(tr("The difference between the etalon value and the current value must not be greater than") +
                              QStringLiteral(" %1 %2!").arg(QStringLiteral("150"), request_.Unit),
                          TMsgDlgType::mtError);
            return;
        }
        const double filter = ui->pbneFilter->Value();
        if (filter < FilterMin || filter > FilterMax) {
            ui->pbneFilter->SetValueSilent(std::clamp<double>(filter, FilterMin, FilterMax));
            ui->pbneFilter->setFocus();
            ShowMessageOK(tr("The filter coefficient can take values from 1 to 20!"), TMsgDlgType::mtError);
            return;
        }
    }
    // Cancel skips the checks, but the help window is released on every close.
    if (help_)
        help_->deleteLater();
    TfCO2Calib::done(result);
}

std::optional<TCO2CalibAnswer> TfCO2Calib2::Execute(QWidget *parent, const TCO2CalibRequest &request)
{
    TfCO2Calib2 dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Answer();
}
