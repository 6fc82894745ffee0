/*
 * Panel for one probe quantity (temperature or humidity) with either a one-point offset or a
 * two-point etalon/reading calibration. state_ is the only record of the values and switches;
 * every change goes into state_ first, and UpdateControls or UpdateButtons then rebuilds the
 * widgets from it. Sample buttons collect values through the AskOffset and AskPoint dialogs, Save
 * hands the panel to OnSave, and callers report the sensor's values through Load and a finished
 * write through Saved.
 */
#include "calibration/uCalibProbeParams.h"

#include "shell/uMessages.h"
#include "shell/uPBNumEdit.h"

#include "ui_uCalibProbeParams.h"

TfCalibProbeParams::TfCalibProbeParams(TProbeQuantity quantity, bool onePointOffered, const QString &caption,
                                       QWidget *parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TfCalibProbeParams>()),
      state_(quantity, onePointOffered),
      caption_(caption)
{
    ui->setupUi(this);
    // The defaults open the modal input dialogs, parented to this panel; both are plain assignable
    // functions.
    AskOffset = [this](const QString &c, const TProbeInputBox &b) {
        return TfCalibProbeInputOnePoint::Execute(this, c, b);
    };
    AskPoint = [this](const QString &c, const TProbeInputBox &e, const TProbeInputBox &r) {
        return TfCalibProbeInputTwoPoint::Execute(this, c, e, r);
    };
    // All five unit labels show the same unit, chosen from the quantity.
    for (QLabel *unit :
         {ui->lLowerEtalonUnit, ui->lLowerPointUnit, ui->lHigherEtalonUnit, ui->lHigherPointUnit, ui->lOffsetUnit})
        unit->setText(Unit());
    // Each box takes its range from ProbeLimitOf for this quantity and value; the value tag is
    // captured by copy because the array from Boxes() is temporary.
    for (const auto &b : Boxes()) {
        const TProbeLimit l = ProbeLimitOf(quantity, b.value);
        b.box->SetMinValue(l.Min);
        b.box->SetMaxValue(l.Max);
        b.box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Editing a box enters it.
        // The box keeps what is typed; only the buttons follow.
        connect(b.box, &QDoubleSpinBox::valueChanged, this, [this, value = b.value](double v) {
            state_.SetValue(value, v);
            UpdateButtons();
        });
    }
    // When one-point calibration is not offered its check box is hidden, although UpdateControls
    // still sets it from state_.
    ui->chbOnePointAllowed->setVisible(onePointOffered);
    connect(ui->chbAllowed, &QCheckBox::clicked, this, &TfCalibProbeParams::chbAllowedClick);
    connect(ui->chbOnePointAllowed, &QCheckBox::clicked, this, &TfCalibProbeParams::chbOnePointAllowedClick);
    // The lower and higher buttons pass their etalon tag, from which btnSampleClick picks the
    // matching reading.
    connect(ui->btnSampleOffset, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnSampleClick(TProbeValue::Offset); }); });
    connect(ui->btnSampleLower, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnSampleClick(TProbeValue::LowerEtalon); }); });
    connect(ui->btnSampleHigher, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnSampleClick(TProbeValue::HigherEtalon); }); });
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveClick(); }); });
    // Syncs the widgets once with the freshly built state_.
    UpdateControls();
}

TfCalibProbeParams::~TfCalibProbeParams() = default;

// The array is rebuilt on each call, pairing each box with the value it edits.
std::array<TfCalibProbeParams::TBox, 5> TfCalibProbeParams::Boxes() const
{
    return {{{ui->pbneOffset, TProbeValue::Offset},
             {ui->pbneLowerEtalon, TProbeValue::LowerEtalon},
             {ui->pbneLowerPoint, TProbeValue::LowerReading},
             {ui->pbneHigherEtalon, TProbeValue::HigherEtalon},
             {ui->pbneHigherPoint, TProbeValue::HigherReading}}};
}

QString TfCalibProbeParams::Unit() const
{
    // Any quantity other than temperature is shown in percent.
    return state_.Quantity() == TProbeQuantity::Temperature ? QStringLiteral("°C") : QStringLiteral("%");
}

void TfCalibProbeParams::Load(bool enabled, double offset)
{
    state_.Load(enabled, offset);
    UpdateControls();
}

void TfCalibProbeParams::Saved()
{
    state_.Saved();
    UpdateControls();
}

// One-point and two-point panels are mutually exclusive, and everything except the main check box
// is disabled while the probe is off; the box values are rewritten from state_ before the button
// visibility is updated.
void TfCalibProbeParams::UpdateControls()
{
    const TProbeParamsState &st = state_;
    const bool on = st.Enabled();
    ui->chbAllowed->setChecked(on);
    ui->chbOnePointAllowed->setChecked(st.OnePoint());
    ui->chbOnePointAllowed->setEnabled(on);
    ui->pnOnePoint->setVisible(st.OnePoint());
    ui->pnTwoPoint->setVisible(!st.OnePoint());
    ui->pnOnePoint->setEnabled(on);
    ui->pnTwoPoint->setEnabled(on);
    for (const auto &b : Boxes())
        b.box->SetValueSilent(st.Value(b.value));
    UpdateButtons();
}

// Runs after every edit, so a value entered by typing or by a dialog immediately swaps its Sample
// button for the boxes.
void TfCalibProbeParams::UpdateButtons()
{
    const TProbeParamsState &st = state_;
    // A "Sample" button stands over its boxes until they are entered.
    const bool offset = st.OffsetEntered();
    ui->btnSampleOffset->setVisible(!offset);
    ui->pbneOffset->setVisible(offset);
    ui->lOffsetUnit->setVisible(offset);
    for (const bool higher : {false, true}) {
        const bool entered = st.PointEntered(higher);
        (higher ? ui->btnSampleHigher : ui->btnSampleLower)->setVisible(!entered);
        const QList<QWidget *> boxes = higher ? QList<QWidget *>{ui->pbneHigherEtalon, ui->lHigherEtalonUnit,
                                                                 ui->pbneHigherPoint, ui->lHigherPointUnit}
                                              : QList<QWidget *>{ui->pbneLowerEtalon, ui->lLowerEtalonUnit,
                                                                 ui->pbneLowerPoint, ui->lLowerPointUnit};
        for (QWidget *w : boxes)
            w->setVisible(entered);
    }
    ui->btnSave->setEnabled(st.SaveEnabled());
}

void TfCalibProbeParams::chbAllowedClick()
{
    // The check box is reread from state_ by UpdateControls, so state_ decides the final checked
    // state.
    state_.SetEnabled(ui->chbAllowed->isChecked());
    UpdateControls();
}

void TfCalibProbeParams::chbOnePointAllowedClick()
{
    state_.SetOnePoint(ui->chbOnePointAllowed->isChecked());
    UpdateControls();
}

// The dialog box opens with the value already in state_ and the same limits as the panel's box.
TProbeInputBox TfCalibProbeParams::Box(const QString &label, TProbeValue value) const
{
    const TProbeLimit l = ProbeLimitOf(state_.Quantity(), value);
    return {label, Unit(), l.Min, l.Max, state_.Value(value)};
}

void TfCalibProbeParams::btnSampleClick(TProbeValue etalonOrOffset)
{
    // A cancelled dialog leaves state_ unchanged, but the widgets are still refreshed.
    if (etalonOrOffset == TProbeValue::Offset) {
        const std::optional<double> v = AskOffset(caption_, Box(ui->lOffset->text(), TProbeValue::Offset));
        if (v)
            state_.SetValue(TProbeValue::Offset, *v);
        UpdateControls();
        return;
    }
    const bool higher = etalonOrOffset == TProbeValue::HigherEtalon;
    const TProbeValue reading = higher ? TProbeValue::HigherReading : TProbeValue::LowerReading;
    const QLabel *pointLabel = higher ? ui->lHigherPoint : ui->lLowerPoint;
    const std::optional<std::pair<double, double>> v =
        AskPoint(caption_, Box(ui->lLowerEtalon->text(), etalonOrOffset), Box(pointLabel->text(), reading));
    // The pair's first value is stored as the etalon and the second as the reading; both are
    // skipped on cancel.
    if (v) {
        state_.SetValue(etalonOrOffset, v->first);
        state_.SetValue(reading, v->second);
    }
    UpdateControls();
}

void TfCalibProbeParams::btnSaveClick()
{
    // With no OnSave handler set, Save does nothing.
    if (OnSave)
        OnSave(*this);
}
