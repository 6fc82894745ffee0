/*
 * Runs the customer calibration dialog. The four number boxes feed TNewCalibState through
 * TakeBoxes, and UpdateState turns the state's rules into the group title, visibility and enabled
 * flags. Execute builds the dialog and queues Activate to run once the event loop is running, so
 * the first reading is taken while the dialog is on screen; it returns the answer only if the
 * dialog is accepted. Each reading comes from the request's Read callback through ReadCurrent.
 * When a point begins, the reading is copied into the etalon box too, and the point is remembered
 * both before and after that read.
 */
#include "calibration/uNewCalibDlg.h"

#include "shell/uMessages.h"

#include "ui_uNewCalib.h"

#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace {

// Index of the combo item that selects one-point calibration; any other index means the standard
// run, starting from its lower point.
constexpr int OnePointItem = 1;

// The most characters of either limit at the box's decimals.
int LimitLength(double min, double max, int decimals)
{
    // Uses the locale's formatting, so a decimal comma and the minus sign are counted. For
    // example, limits -40 and 120 at one decimal give "-40.0" and "120.0", both 5 characters, so
    // the length is 5.
    return static_cast<int>(
        std::max(QLocale().toString(min, 'f', decimals).size(), QLocale().toString(max, 'f', decimals).size()));
}

} // namespace

TfNewCalib::TfNewCalib(const TNewCalibRequest &request, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfNewCalib>()), request_(request)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(request.Caption);
    ui->lEtalonUnit->setText(request.Unit);
    ui->lCurrentUnit->setText(request.Unit);
    state_.Decimals = request.Decimals;
    for (TPBNumEdit *box : {ui->pbneEtalonLower, ui->pbneEtalonHigher, ui->pbneCurrentLower, ui->pbneCurrentHigher}) {
        box->SetDecimals(request.Decimals);
        // The limits are applied only when they form a range; Min above Max leaves each box's own
        // limits in place.
        if (request.Min <= request.Max) {
            box->SetMinValue(request.Min);
            box->SetMaxValue(request.Max);
        }
        box->SetMaxLength(LimitLength(request.Min, request.Max, request.Decimals));
        // Every change of a box goes straight into the state, so the Higher and Save buttons
        // follow the values as they change.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            TakeBoxes();
            UpdateState();
        });
    }
    ui->cbType->setCurrentIndex(0);
    // Connected after index 0 is set, so the initial selection does not run cbTypeChange.
    connect(ui->cbType, &QComboBox::currentIndexChanged, this, &TfNewCalib::cbTypeChange);
    connect(ui->btnHigher, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnHigherClick(); }); });
    connect(ui->btnRefresh, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnRefreshClick(); }); });
    connect(ui->btnSave, &QPushButton::clicked, this, &TfNewCalib::btnSaveClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateState();
}

TfNewCalib::~TfNewCalib() = default;

void TfNewCalib::TakeBoxes()
{
    state_.EtalonLower = ui->pbneEtalonLower->Value();
    state_.CurrentLower = ui->pbneCurrentLower->Value();
    state_.EtalonHigher = ui->pbneEtalonHigher->Value();
    state_.CurrentHigher = ui->pbneCurrentHigher->Value();
}

void TfNewCalib::UpdateState()
{
    const TNewCalibState &st = state_;
    ui->gbPoint->setTitle(st.PointCaption());
    ui->cbType->setEnabled(st.TypeEnabled());
    ui->pbneEtalonLower->setVisible(st.LowerVisible());
    ui->pbneCurrentLower->setVisible(st.LowerVisible());
    ui->pbneEtalonHigher->setVisible(st.HigherVisible());
    ui->pbneCurrentHigher->setVisible(st.HigherVisible());
    ui->btnHigher->setVisible(st.HigherButtonVisible());
    ui->btnHigher->setEnabled(st.HigherButtonEnabled());
    ui->btnSave->setVisible(st.SaveVisible());
    ui->btnSave->setEnabled(st.SaveEnabled());
}

void TfNewCalib::ReadCurrent(bool copyToEtalon)
{
    ui->pnControls->setEnabled(false);
    // With no Read callback, or a failed read, the boxes keep their values; the callback has
    // already shown the failure.
    const std::optional<double> value = request_.Read ? request_.Read() : std::nullopt;
    if (value) {
        const bool higher = state_.Stage == TNewCalibState::TStage::Higher;
        (higher ? ui->pbneCurrentHigher : ui->pbneCurrentLower)->SetValueSilent(*value);
        if (copyToEtalon)
            (higher ? ui->pbneEtalonHigher : ui->pbneEtalonLower)->SetValueSilent(*value);
        // The boxes were set silently, so the state is taken from them here rather than by the box
        // handler.
        TakeBoxes();
    }
    // The panel is enabled again whether or not the read gave a value.
    ui->pnControls->setEnabled(true);
}

void TfNewCalib::Activate()
{
    TakeBoxes();
    state_.RememberLower();
    UpdateState();
    // The point is remembered and shown before the read and again after it; if the read fails, the
    // second pass sees the same boxes as the first.
    ReadCurrent(true);
    state_.RememberLower();
    UpdateState();
}

void TfNewCalib::btnHigherClick()
{
    // The stage moves to Higher first, so that ReadCurrent writes into the higher boxes.
    state_.Stage = TNewCalibState::TStage::Higher;
    TakeBoxes();
    state_.RememberHigher();
    UpdateState();
    ReadCurrent(true);
    state_.RememberHigher();
    UpdateState();
}

void TfNewCalib::btnRefreshClick()
{
    // A refresh replaces only the reading; the etalon the user typed is kept.
    ReadCurrent(false);
    UpdateState();
}

void TfNewCalib::cbTypeChange(int index)
{
    // Any item other than the one-point item restarts at the lower stage.
    state_.Stage = index == OnePointItem ? TNewCalibState::TStage::OnePoint : TNewCalibState::TStage::Lower;
    UpdateState();
}

void TfNewCalib::btnSaveClick()
{
    // A box being edited is checked as it loses the focus.
    ui->btnSave->setFocus();
    // Acceptance needs the focus to have reached Save; if a box kept the focus, the dialog stays
    // open. A dialog that is not visible accepts regardless.
    if (ui->btnSave->hasFocus() || !isVisible())
        accept();
}

TVarloCalibAnswer TfNewCalib::Answer() const
{
    // Only the OnePoint stage sets the first field; both pairs are returned whatever the stage.
    return {state_.Stage == TNewCalibState::TStage::OnePoint, state_.EtalonLower, state_.CurrentLower,
            state_.EtalonHigher, state_.CurrentHigher};
}

std::optional<TVarloCalibAnswer> TfNewCalib::Execute(QWidget *parent, const TNewCalibRequest &request)
{
    TfNewCalib dialog(request, parent);
    // Activate is queued with zero delay, so it runs from exec's event loop after the dialog is
    // shown. The lambda's reference stays valid because exec blocks within this scope.
    QTimer::singleShot(0, &dialog, [&dialog] { RunGuarded([&dialog] { dialog.Activate(); }); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Answer();
}
