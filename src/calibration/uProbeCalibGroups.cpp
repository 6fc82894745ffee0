/*
 * A Qt widget holding the digital-probe calibration groups: two for an HYT probe, driven through
 * THYTCalib, and two for a Varlo probe, driven through TVarloCalibSensor. The constructor points
 * the three dialog hooks at the real dialogs, connects each button through RunGuarded and hides
 * every group until Prepare shows and fills the ones asked for. Most HYT handlers ask for a value,
 * do the device work under a busy cursor, then refill their group, or just the one-point widgets,
 * on success. Varlo handlers run with both Varlo groups disabled, then show the resulting state
 * and hand the result to the calibration's Report.
 */
#include "calibration/uProbeCalibGroups.h"

#include "calibration/uBusyCursor.h"
#include "model/uQuantity.h"
#include "shell/uMessages.h"

#include "ui_uProbeCalibGroups.h"

namespace {

// Box limits kept in °C. They are converted into the calibration temperature unit when a box is
// set up, except for the K and Q boxes, which take ±600 unconverted.
constexpr double TempMinC = -200.0;
constexpr double TempMaxC = 600.0;
constexpr double HumidityMax = 100.0;

// Sets only the range. The value is written afterwards with SetValueSilent.
void SetupBox(TPBNumEdit *box, double min, double max)
{
    box->SetMinValue(min);
    box->SetMaxValue(max);
}

} // namespace

TProbeCalibGroups::TProbeCalibGroups(TSession &session, TSensorConnection &connection, QWidget *parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TProbeCalibGroups>()),
      s(session),
      hyt_(session, connection),
      varlo_(session, connection)
{
    // Must run first: the widgets that Connect and the visibility loop touch are created here.
    ui->setupUi(this);
    // Default dialogs, parented to this widget. Tests may overwrite these fields after
    // construction because the handlers call them only on clicks.
    AskValue = [this](const TCalibValueRequest &r) { return TfTCalibValue::Execute(this, r); };
    AskOnePoint = [this](const TOnePointRequest &r) { return TfOnePointCalib::Execute(this, r); };
    AskNewCalib = [this](const TNewCalibRequest &r) { return TfNewCalib::Execute(this, r); };
    Connect();
    for (QGroupBox *group : {ui->gbHYTTempCalib, ui->gbHYTRHCalib, ui->gbVarloTempCalib, ui->gbVarloRHCalib})
        group->setVisible(false);
}

TProbeCalibGroups::~TProbeCalibGroups() = default;

void TProbeCalibGroups::Connect()
{
    // Wraps each handler so a click runs it through RunGuarded, including anything it throws.
    const auto guarded = [](auto handler) { return [handler] { RunGuarded(handler); }; };
    connect(ui->bHYTOnePointTemp, &QPushButton::clicked, this, guarded([this] { bOnePointTempHYTClick(); }));
    connect(ui->bHYTRevokeOnePointTemp, &QPushButton::clicked, this,
            guarded([this] { bRevokeOnePointTempHYTClick(); }));
    connect(ui->bHYTSampleRH1, &QPushButton::clicked, this, guarded([this] { bSampleRHHYTClick(1); }));
    connect(ui->bHYTSampleRH2, &QPushButton::clicked, this, guarded([this] { bSampleRHHYTClick(2); }));
    connect(ui->bHYTSaveRH, &QPushButton::clicked, this, guarded([this] { bSaveRHHYTClick(); }));
    connect(ui->bHYTOnePointRH, &QPushButton::clicked, this, guarded([this] { bOnePointRHHYTClick(); }));
    connect(ui->bHYTRevokeOnePointRH, &QPushButton::clicked, this, guarded([this] { bRevokeOnePointRHHYTClick(); }));
    connect(ui->btnVarloTempCustomCalib, &QPushButton::clicked, this,
            guarded([this] { btnVarloTempCustomCalibClick(); }));
    connect(ui->btnVarloRHCustomCalib, &QPushButton::clicked, this, guarded([this] { btnVarloRHCustomCalibClick(); }));
    connect(ui->btnVarloTempFactoryCalib, &QPushButton::clicked, this,
            guarded([this] { btnVarloTempFactoryCalibClick(); }));
    connect(ui->btnVarloRHFactoryCalib, &QPushButton::clicked, this,
            guarded([this] { btnVarloRHFactoryCalibClick(); }));
}

QString TProbeCalibGroups::TemperatureUnitText() const { return CalibTemperatureUnitText(s); }

void TProbeCalibGroups::Prepare(bool hytTemp, bool hytRh, bool varloTemp, bool varloRh)
{
    ui->gbHYTTempCalib->setVisible(hytTemp);
    ui->gbHYTRHCalib->setVisible(hytRh);
    ui->gbVarloTempCalib->setVisible(varloTemp);
    ui->gbVarloRHCalib->setVisible(varloRh);
    // The repair runs before either HYT group is filled, so both fills read the repaired data. It
    // runs only when the humidity group is shown.
    if (hytRh)
        hyt_.RepairFactoryData();
    if (hytTemp)
        FillHYTTemperature();
    if (hytRh)
        FillHYTHumidity();
    // One state read serves both Varlo groups.
    if (varloTemp || varloRh)
        ReadVarloState();
}

void TProbeCalibGroups::FillHYTTemperature()
{
    const quint8 unit = hyt_.Point().TemperatureUnit();
    const double min = ConvertUnit(UnitType::Celsius, unit, TempMinC);
    const double max = ConvertUnit(UnitType::Celsius, unit, TempMaxC);
    SetupBox(ui->eHYTEtalonValue, min, max);
    SetupBox(ui->eHYTCurrentValue, min, max);
    // K and Q are limited to ±600 whatever the unit.
    SetupBox(ui->eHYTKValue, -TempMaxC, TempMaxC);
    SetupBox(ui->eHYTQValue, -TempMaxC, TempMaxC);
    const THYTCalib::TTemperature t = hyt_.Temperature();
    ui->eHYTEtalonValue->SetValueSilent(t.Etalon);
    ui->eHYTCurrentValue->SetValueSilent(t.Current);
    ui->eHYTKValue->SetValueSilent(t.K);
    ui->eHYTQValue->SetValueSilent(t.Q);
    ui->lHYTEtalonUnit->setText(TemperatureUnitText());
    ui->lHYTCurrentUnit->setText(TemperatureUnitText());
    // The one-point button is always offered. Only the marker label and the revoke button depend
    // on whether the correction is in use.
    ui->bHYTOnePointTemp->setVisible(true);
    ShowHYTTempOnePoint(hyt_.TemperatureOnePointInUse());
}

void TProbeCalibGroups::ShowHYTTempOnePoint(bool inUse)
{
    ui->lHYTOnePointTemp->setVisible(inUse);
    ui->bHYTRevokeOnePointTemp->setVisible(inUse);
}

void TProbeCalibGroups::FillHYTHumidity()
{
    const quint8 unit = hyt_.Point().TemperatureUnit();
    // Points 1 and 2 each pick their own three boxes. The temperature box gets the converted
    // limits, and the other two get 0..100.
    for (int point = 1; point <= 2; ++point) {
        TPBNumEdit *etalon = point == 1 ? ui->eHYTRHEta1 : ui->eHYTRHEta2;
        TPBNumEdit *current = point == 1 ? ui->eHYTRHCurr1 : ui->eHYTRHCurr2;
        TPBNumEdit *temp = point == 1 ? ui->eHYTRHTemp1 : ui->eHYTRHTemp2;
        SetupBox(etalon, 0, HumidityMax);
        SetupBox(current, 0, HumidityMax);
        SetupBox(temp, ConvertUnit(UnitType::Celsius, unit, TempMinC), ConvertUnit(UnitType::Celsius, unit, TempMaxC));
        const THYTCalib::THumidityPoint p = hyt_.HumidityPoint(point);
        etalon->SetValueSilent(p.Etalon);
        current->SetValueSilent(p.Current);
        temp->SetValueSilent(p.Temperature);
    }
    ui->lHYTRHTempUnit1->setText(TemperatureUnitText());
    ui->lHYTRHTempUnit2->setText(TemperatureUnitText());
    ui->bHYTOnePointRH->setVisible(true);
    ShowHYTRHOnePoint(hyt_.HumidityOnePointInUse());
}

void TProbeCalibGroups::ShowHYTRHOnePoint(bool inUse)
{
    ui->lHYTOnePointRH->setVisible(inUse);
    ui->bHYTRevokeOnePointRH->setVisible(inUse);
    // The Save button is hidden while a one-point correction is in use and shown again once it is
    // revoked.
    ui->bHYTSaveRH->setVisible(!inUse);
}

void TProbeCalibGroups::bOnePointTempHYTClick()
{
    // The dialog starts from the box's current value and shares the box's range, decimals and
    // length.
    const TPBNumEdit *box = ui->eHYTEtalonValue;
    const std::optional<double> etalon =
        AskValue({ui->gbHYTTempCalib->title(), ui->lHYTEtalonUnit->text(), box->Value(), box->MinValue(),
                  box->MaxValue(), box->Decimals(), box->MaxLength()});
    // A cancelled dialog changes nothing and does no device work.
    if (!etalon)
        return;
    // The busy cursor covers only the device work, after the dialog has closed. A failed set
    // leaves the shown values as they were.
    TBusyCursor busy;
    if (hyt_.SetTemperatureEtalon(*etalon))
        FillHYTTemperature();
}

void TProbeCalibGroups::bRevokeOnePointTempHYTClick()
{
    TBusyCursor busy;
    if (hyt_.RevokeTemperature())
        FillHYTTemperature();
}

void TProbeCalibGroups::bSampleRHHYTClick(int point)
{
    // The refusal uses what is on screen: the one-point label's visibility inside this widget,
    // even while the widget itself is hidden.
    if (hyt_.Point().RefuseWhileOnePoint(ui->lHYTOnePointRH->isVisibleTo(this)))
        return;
    const TPBNumEdit *box = point == 1 ? ui->eHYTRHEta1 : ui->eHYTRHEta2;
    const QString unit = (point == 1 ? ui->lHYTRHUnit1 : ui->lHYTRHUnit2)->text();
    const std::optional<double> etalon = AskValue({ui->gbHYTRHCalib->title(), unit, box->Value(), box->MinValue(),
                                                   box->MaxValue(), box->Decimals(), box->MaxLength()});
    if (!etalon)
        return;
    TBusyCursor busy;
    if (hyt_.SampleHumidity(point, *etalon))
        FillHYTHumidity();
}

void TProbeCalibGroups::bSaveRHHYTClick()
{
    TBusyCursor busy;
    // The outcome is not used, and no boxes are refreshed after saving.
    hyt_.SaveHumidityConstants();
}

void TProbeCalibGroups::bOnePointRHHYTClick()
{
    TOnePointRequest r;
    r.Caption = ui->gbHYTRHCalib->title();
    r.Unit = ui->lHYTRHUnit1->text();
    r.Min = OnePointOffsetMin;
    r.Max = OnePointOffsetMax;
    // The dialog opens with the offset currently held by the HYT calibration.
    r.Offset = hyt_.HumidityOffset();
    const std::optional<TOnePointAnswer> answer = AskOnePoint(r);
    if (!answer)
        return;
    TBusyCursor busy;
    if (hyt_.SetHumidityOffset(answer->Offset))
        ShowHYTRHOnePoint(hyt_.HumidityOnePointInUse());
}

void TProbeCalibGroups::bRevokeOnePointRHHYTClick()
{
    TBusyCursor busy;
    // A successful revocation hides the one-point widgets without asking again.
    if (hyt_.RevokeHumidityOffset())
        ShowHYTRHOnePoint(false);
}

void TProbeCalibGroups::ReadVarloState()
{
    TVarloCalibResult result;
    {
        // The cursor scope ends before the state is shown, so the widgets are updated with the
        // normal cursor back.
        TBusyCursor busy;
        result = varlo_.ReadState();
    }
    ShowVarloState(result);
}

void TProbeCalibGroups::ShowVarloState(const TVarloCalibResult &result)
{
    // The state counts as known only for status 0. Otherwise the K/Q labels and boxes are hidden,
    // the boxes are set to 0 and both factory buttons are enabled. When the state is known, a
    // factory button is enabled only if that quantity has a custom calibration.
    const bool known = result.Status == 0;
    QWidget *const values[] = {ui->lVarloTempK, ui->lVarloTempQ, ui->eVarloTempK, ui->eVarloTempQ,
                               ui->lVarloRHK,   ui->lVarloRHQ,   ui->eVarloRHK,   ui->eVarloRHQ};
    for (QWidget *w : values)
        w->setVisible(known);
    TPBNumEdit *const boxes[] = {ui->eVarloTempK, ui->eVarloTempQ, ui->eVarloRHK, ui->eVarloRHQ};
    // The box order matches ConstsAfter: temperature K, temperature Q, humidity K, humidity Q.
    for (size_t i = 0; i < std::size(boxes); ++i) {
        boxes[i]->SetMinValue(-1e6);
        boxes[i]->SetMaxValue(1e6);
        boxes[i]->SetValueSilent(known ? result.ConstsAfter[i] : 0.0);
    }
    ui->lVarloTempCustom->setVisible(known && result.TempCustom);
    ui->lVarloRHCustom->setVisible(known && result.RHCustom);
    ui->btnVarloTempFactoryCalib->setEnabled(!known || result.TempCustom);
    ui->btnVarloRHFactoryCalib->setEnabled(!known || result.RHCustom);
    ui->btnVarloTempCustomCalib->setEnabled(true);
    ui->btnVarloRHCustomCalib->setEnabled(true);
    // Forces an immediate redraw, so the new state is on screen before any further blocking work.
    repaint();
}

void TProbeCalibGroups::WithVarloGroupsDisabled(const std::function<void()> &op)
{
    ui->gbVarloTempCalib->setEnabled(false);
    ui->gbVarloRHCalib->setEnabled(false);
    // The groups are re-enabled on both paths. The exception is rethrown so the guard around the
    // click still receives it.
    try {
        op();
    } catch (...) {
        ui->gbVarloTempCalib->setEnabled(true);
        ui->gbVarloRHCalib->setEnabled(true);
        throw;
    }
    ui->gbVarloTempCalib->setEnabled(true);
    ui->gbVarloRHCalib->setEnabled(true);
}

void TProbeCalibGroups::ReportVarloResult(int which, TVarloCalibResult &result)
{
    // For statuses 4 through 7 the shown state is reread from the probe instead of taken from the
    // result. For every other status the result's own state is shown, with status 8 displayed as a
    // known state. Report always gets the unaltered result.
    if (result.Status >= 4 && result.Status <= 7) {
        ReadVarloState();
        varlo_.Report(which, result);
        return;
    }
    TVarloCalibResult shown = result;
    if (shown.Status == 8)
        shown.Status = 0;
    ShowVarloState(shown);
    varlo_.Report(which, result);
}

void TProbeCalibGroups::VarloCustomCalibration(int which)
{
    // Opening the connection is checked before any dialog is shown.
    if (!varlo_.EnsureModbusOpen()) {
        ShowMessageOK(ConnectionTexts::ConnectionFailed(), TMsgDlgType::mtError);
        return;
    }
    const bool temperature = which == Varlo::Temperature;
    const TQuantity &quantity = temperature ? s.Temperature : s.Humidity;
    TNewCalibRequest r;
    r.Caption = temperature ? ui->gbVarloTempCalib->title() : ui->gbVarloRHCalib->title();
    // Temperature uses the calibration temperature unit, and humidity uses its quantity's own unit
    // text.
    r.Unit = temperature ? TemperatureUnitText() : quantity.GetUnitText();
    r.Decimals = quantity.GetDecimals();
    const quint8 unit = varlo_.TemperatureUnit();
    r.Min = temperature ? ConvertUnit(UnitType::Celsius, unit, TempMinC) : 0.0;
    r.Max = temperature ? ConvertUnit(UnitType::Celsius, unit, TempMaxC) : HumidityMax;
    // Lets the dialog read the probe's current value on demand, with a busy cursor for each read.
    r.Read = [this, which]() -> std::optional<double> {
        TBusyCursor busy;
        return varlo_.ReadCurrent(which);
    };
    const std::optional<TVarloCalibAnswer> answer = AskNewCalib(r);
    if (!answer)
        return;
    std::optional<TVarloCalibResult> result;
    {
        TBusyCursor busy;
        result = varlo_.Calibrate(which, *answer);
    }
    // With no result, the groups stay as they were.
    if (result)
        ReportVarloResult(which, *result);
}

void TProbeCalibGroups::VarloRestoreFactory(int which)
{
    std::optional<TVarloCalibResult> result;
    {
        TBusyCursor busy;
        result = varlo_.RestoreFactory(which);
    }
    if (result)
        ReportVarloResult(which, *result);
}

void TProbeCalibGroups::btnVarloTempCustomCalibClick()
{
    WithVarloGroupsDisabled([this] { VarloCustomCalibration(Varlo::Temperature); });
}

void TProbeCalibGroups::btnVarloRHCustomCalibClick()
{
    WithVarloGroupsDisabled([this] { VarloCustomCalibration(Varlo::Humidity); });
}

void TProbeCalibGroups::btnVarloTempFactoryCalibClick()
{
    WithVarloGroupsDisabled([this] { VarloRestoreFactory(Varlo::Temperature); });
}

void TProbeCalibGroups::btnVarloRHFactoryCalibClick()
{
    WithVarloGroupsDisabled([this] { VarloRestoreFactory(Varlo::Humidity); });
}
