/*
 * Runs the one-point calibration dialog in one of two layouts: etalon mode shows an etalon box, a
 * current box and a Refresh button, offset mode shows only a spin box for the offset. All three
 * boxes get the same decimals, limits and width from the request. Each value change re-checks
 * OkEnabled over the visible boxes. Refresh asks the request's callback for a new current value.
 * Execute builds the dialog, runs it modally and hands back all three values on OK, leaving the
 * caller to pick the ones its mode uses.
 */
#include "calibration/uTOnePointCalib.h"

#include "ui_uTOnePointCalib.h"

#include <cmath>

namespace {

// One click of the offset spin arrows moves it by a tenth of a unit.
constexpr double OffsetStep = 0.1;

// Rounds to the given decimals so values can be compared as shown, e.g. 20.04 at one decimal gives
// 20.0.
double Rounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// The longest text either limit takes at the shown decimals, e.g. -40 and 125 at one decimal give
// "-40.0" and "125.0", so 5; the boxes accept no longer entries.
int WidestLength(double min, double max, int decimals)
{
    return static_cast<int>(
        std::max(QString::number(min, 'f', decimals).size(), QString::number(max, 'f', decimals).size()));
}

} // namespace

TfOnePointCalib::TfOnePointCalib(const TOnePointRequest &request, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfOnePointCalib>()), request_(request)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(request.Caption);
    for (QLabel *unit : {ui->lUnit1, ui->lUnit2, ui->lUnit3})
        unit->setText(request.Unit);
    const int maxLength = WidestLength(request.Min, request.Max, request.Decimals);
    // All three boxes share the settings, including the hidden ones, so Answer reads values
    // formatted the same way in either mode.
    for (TPBNumEdit *box : {ui->pbneEtalon, ui->pbneCurrent, ui->pbssOffset}) {
        box->SetDecimals(request.Decimals);
        box->SetMinValue(request.Min);
        box->SetMaxValue(request.Max);
        box->SetMaxLength(maxLength);
    }
    ui->pbssOffset->SetSpin(true);
    ui->pbssOffset->SetIncrement(OffsetStep);
    // The silent setters fill the boxes without a change signal; the signals are connected only
    // further down.
    ui->pbneEtalon->SetValueSilent(request.Etalon);
    ui->pbneCurrent->SetValueSilent(request.Current);
    ui->pbssOffset->SetValueSilent(request.Offset);
    const bool etalon = request.EtalonMode;
    // Etalon mode shows the etalon and current rows with the Refresh button; the offset row is
    // shown only in offset mode.
    for (QWidget *w : {static_cast<QWidget *>(ui->lpbneEtalon), static_cast<QWidget *>(ui->pbneEtalon),
                       static_cast<QWidget *>(ui->lUnit1), static_cast<QWidget *>(ui->lpbneCurrent),
                       static_cast<QWidget *>(ui->pbneCurrent), static_cast<QWidget *>(ui->lUnit2),
                       static_cast<QWidget *>(ui->btnRead)})
        w->setVisible(etalon);
    for (QWidget *w : {static_cast<QWidget *>(ui->lpbssOffset), static_cast<QWidget *>(ui->pbssOffset),
                       static_cast<QWidget *>(ui->lUnit3)})
        w->setVisible(!etalon);
    (etalon ? ui->pbneEtalon : ui->pbssOffset)->setFocus();
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnRead, &QPushButton::clicked, this, &TfOnePointCalib::btnReadClick);
    for (TPBNumEdit *box : {ui->pbneEtalon, ui->pbneCurrent, ui->pbssOffset})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TfOnePointCalib::UpdateOk);
    // Sets the first state of OK from the starting values, since the silent setters raised no
    // signal.
    UpdateOk();
}

TfOnePointCalib::~TfOnePointCalib() = default;

// A value that rounds to the neutral value blocks OK at once; otherwise OK needs at least one
// value that rounds differently from its initial one. Example at one decimal with neutral 0: an
// offset of 0.04 rounds to 0.0 and gives false; 0.5 against an initial 0.3 gives true. A missing
// initial counts as 0, as QList::value gives.
bool TfOnePointCalib::OkEnabled(const QList<double> &values, const QList<double> &initials, double neutral,
                                int decimals)
{
    bool changed = false;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double v = Rounded(values[i], decimals);
        if (v == Rounded(neutral, decimals))
            return false;
        changed = changed || v != Rounded(initials.value(i), decimals);
    }
    return changed;
}

void TfOnePointCalib::UpdateOk()
{
    const TOnePointRequest &r = request_;
    // Only the boxes of the current mode are checked; the hidden ones play no part in the rule.
    const bool ok = r.EtalonMode ? OkEnabled({ui->pbneEtalon->Value(), ui->pbneCurrent->Value()}, {r.Etalon, r.Current},
                                             r.Neutral, r.Decimals)
                                 : OkEnabled({ui->pbssOffset->Value()}, {r.Offset}, r.Neutral, r.Decimals);
    ui->btnOK->setEnabled(ok);
}

void TfOnePointCalib::btnReadClick()
{
    // Without a Refresh callback the button does nothing.
    if (!request_.Refresh)
        return;
    // When the reading fails the callback gives none and the current box keeps its value.
    if (const std::optional<double> current = request_.Refresh()) {
        ui->pbneCurrent->SetValueSilent(*current);
        // The value was set silently, so OK has to be re-checked here.
        UpdateOk();
    }
}

TOnePointAnswer TfOnePointCalib::Answer() const
{
    // The hidden boxes' values come back too; the caller uses Etalon and Current in etalon mode
    // and Offset otherwise.
    return {ui->pbneEtalon->Value(), ui->pbneCurrent->Value(), ui->pbssOffset->Value()};
}

std::optional<TOnePointAnswer> TfOnePointCalib::Execute(QWidget *parent, const TOnePointRequest &request)
{
    TfOnePointCalib dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Answer();
}
