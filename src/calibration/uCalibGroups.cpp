/*
 * Shows and runs the sensor's calibration page: the temperature, humidity, pressure and CO2
 * groups, the probe groups and the probe frame. Prepare decides from the session which groups are
 * visible and fills only those. StoreSettings later writes the pressure filter and the CO2 range
 * of the visible groups into the segment image. Each button reaches, through RunGuarded, a handler
 * that asks for a value through one of the Ask* functions, runs the work under a busy cursor and
 * refills its group when the device took it. One journal, shared with calib_, co2_ and the probe
 * widgets, collects the calibrations for the report.
 */
#include "calibration/uCalibGroups.h"

#include "calibration/uBusyCursor.h"
#include "calibration/uCO2Calib2.h"
#include "calibration/uCO2CalibUtils.h"
#include "model/uQuantity.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uWriteAudit.h"
#include "serialconfig/uWriteSettings.h"
#include "shell/uHistoryDlg.h"
#include "shell/uMessages.h"

#include "ui_uCalibGroups.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>

namespace {

// Limits of the page's boxes in the units the sensor keeps.
constexpr double TempMinC = -200.0;
constexpr double TempMaxC = 600.0;
constexpr double PressureMaxHpa = 1100.0;
constexpr double HumidityMax = 100.0;
constexpr double AdcMax = 65535.0;
// The pressure filter box's value times 100 goes into the low byte of its register, so 0.5 is
// stored as 50.
constexpr int FilterRegisterScale = 100;
constexpr quint16 FilterRegister = 0x2038;
constexpr quint16 UnitWordRegister = 0x203F;
// The range types as CO2RangeTypeOf gives them; type 0 is 2000 ppm.
constexpr int Range5000 = 1;
constexpr int Range10000 = 2;

QString NotSupportedText()
{
    return QCoreApplication::translate("Calibration", "One point calibration is not supported by this device.");
}

using TBusy = TBusyCursor;

void SetupBox(TPBNumEdit *box, double min, double max, int decimals)
{
    box->SetDecimals(decimals);
    box->SetMinValue(min);
    box->SetMaxValue(max);
}

} // namespace

TCalibGroups::TCalibGroups(TSession &session, TSensorConnection &connection, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TCalibGroups>()), s(session), calib_(session, connection), co2_(session)
{
    ui->setupUi(this);
    // The probe groups stand where the temperature and humidity groups would.
    probes_ = new TProbeCalibGroups(session, connection, this);
    ui->layGroups->insertWidget(ui->layGroups->indexOf(ui->gbRHCalib) + 1, probes_);
    // An Ethernet sensor has its probes' frame alone.
    calibProbes_ = new TfCalibProbes(this);
    ui->layGroups->insertWidget(ui->layGroups->indexOf(ui->gbCO2Range) + 1, calibProbes_);
    calibProbes_->setVisible(false);
    // The dialogs are held in function members that the handlers call, rather than opened
    // directly.
    AskValue = [this](const TCalibValueRequest &r) { return TfTCalibValue::Execute(this, r); };
    AskOnePoint = [this](const TOnePointRequest &r) { return TfOnePointCalib::Execute(this, r); };
    // Kind 3 has its own dialog with the filter coefficient; every other kind takes the common
    // one.
    AskCO2 = [this](int kind, const TCO2CalibRequest &r) {
        return kind == 3 ? TfCO2Calib2::Execute(this, r) : TfCO2Calib::Execute(this, r);
    };
    ShowHistory = [this](const QString &serial, const QList<TAuditRecord> &records) {
        TfHistory(serial, records, this).exec();
    };
    AskReportFile = [this] {
        return QFileDialog::getSaveFileName(this, tr("Calibration report"), QString(), tr("PDF files (*.pdf)"));
    };
    // Every calibration path writes into the one journal_, so a single report covers them all.
    calib_.SetJournal(&journal_);
    co2_.Journal = &journal_;
    probes_->SetJournal(&journal_);
    Connect();
    // Every group stays hidden until Prepare shows the ones the connected sensor has.
    for (QGroupBox *group : {ui->gbTempCalib, ui->gbRHCalib, ui->gbAPCalib, ui->gbCO2Calib, ui->gbCO2Range})
        group->setVisible(false);
}

TCalibGroups::~TCalibGroups() = default;

void TCalibGroups::Connect()
{
    // Each click handler runs inside RunGuarded, wrapped in a lambda that holds a copy of the
    // handler.
    const auto guarded = [](auto handler) { return [handler] { RunGuarded(handler); }; };
    connect(ui->bSampleTemp1, &QPushButton::clicked, this, guarded([this] { bSampleTempClick(1); }));
    connect(ui->bSampleTemp2, &QPushButton::clicked, this, guarded([this] { bSampleTempClick(2); }));
    connect(ui->bOnePointTemp, &QPushButton::clicked, this, guarded([this] { bOnePointTempClick(); }));
    connect(ui->bRevokeOnePointTemp, &QPushButton::clicked, this, guarded([this] { bRevokeOnePointTempClick(); }));
    connect(ui->bSampleRH1, &QPushButton::clicked, this, guarded([this] { bSampleRHClick(1); }));
    connect(ui->bSampleRH2, &QPushButton::clicked, this, guarded([this] { bSampleRHClick(2); }));
    connect(ui->bSaveRH, &QPushButton::clicked, this, guarded([this] { bSaveRHClick(); }));
    connect(ui->bOnePointRH, &QPushButton::clicked, this, guarded([this] { bOnePointRHClick(); }));
    connect(ui->bRevokeOnePointRH, &QPushButton::clicked, this, guarded([this] { bRevokeOnePointRHClick(); }));
    connect(ui->bSampleAP1, &QPushButton::clicked, this, guarded([this] { bSampleAPClick(1); }));
    connect(ui->bSampleAP2, &QPushButton::clicked, this, guarded([this] { bSampleAPClick(2); }));
    connect(ui->bSaveAP, &QPushButton::clicked, this, guarded([this] { bSaveAPClick(); }));
    connect(ui->btnCO2CustomCalib, &QPushButton::clicked, this, guarded([this] { btnCO2CustomCalibClick(); }));
    connect(ui->btnCO2FactoryCalib, &QPushButton::clicked, this, guarded([this] { btnCO2FactoryCalibClick(); }));
    connect(ui->btnHistory, &QPushButton::clicked, this, guarded([this] { btnHistoryClick(); }));
    connect(ui->btnReport, &QPushButton::clicked, this, guarded([this] { btnReportClick(); }));
}

void TCalibGroups::btnHistoryClick()
{
    const QString serial = AuditSerialOf(s);
    // The history lists the audit records kept under the connected sensor's serial.
    ShowHistory(serial, ReadAudit(serial));
}

void TCalibGroups::btnReportClick()
{
    // An empty path means the file dialog was cancelled.
    QString path = AskReportFile();
    if (path.isEmpty())
        return;
    // Example: "report" becomes "report.pdf", while "Report.PDF" is kept as it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // An empty error text means the report was written.
    const QString error = WriteCalibReport(journal_, path, QDateTime::currentDateTime());
    if (error.isEmpty())
        ShowMessageOK(tr("The calibration report was written to %1.").arg(path), TMsgDlgType::mtInformation);
    else
        ShowMessageOK(error, TMsgDlgType::mtError);
}

QString TCalibGroups::TemperatureUnitText() const { return CalibTemperatureUnitText(s); }

QString TCalibGroups::PressureUnitText() const
{
    // hPa when the session's pressure channel is not a pressure quantity.
    return s.Pressure.GetQuantityType() == QuantityType::Pressure ? s.Pressure.GetUnitText() : QStringLiteral("hPa");
}

void TCalibGroups::Prepare(bool calibrateOnly)
{
    // The report covers the calibrations of one sensor.
    if (const QString serial = AuditSerialOf(s); serial != journal_.serial) {
        journal_ = TCalibJournal{};
        journal_.serial = serial;
    }
    journal_.device = s.SensType.GetName();
    journal_.firmware = FirmwareVersionText(s.FirmwareVersion);
    TCalibGroupsShown shown;
    try {
        shown = ConnectedCalibGroups(s, calibrateOnly);
    } catch (const Exception &) {
        // The probe's kind is unknown: neither its groups nor the element's.
        shown = CalibGroupsOf(SerialPageContextOf(s), TDigitalProbe::None, calibrateOnly);
        shown.Temperature = shown.Humidity = false;
    }
    probes_->Prepare(shown.HYTTemperature, shown.HYTHumidity, shown.VarloTemperature, shown.VarloHumidity);
    ui->gbTempCalib->setVisible(shown.Temperature);
    ui->gbRHCalib->setVisible(shown.Humidity);
    ui->gbAPCalib->setVisible(shown.Pressure);
    ui->gbCO2Calib->setVisible(shown.CO2);
    ui->gbCO2Range->setVisible(shown.CO2Range);
    // The probes are listed when asked for (Reload Probes).
    calibProbes_->Clear();
    calibProbes_->setVisible(shown.Probes);
    // The probe frame gets the page's serial and journal.
    calibProbes_->AuditSerial = journal_.serial;
    calibProbes_->Journal = &journal_;
    if (shown.Temperature)
        FillTemperature();
    if (shown.Humidity)
        FillHumidity();
    if (shown.Pressure)
        FillPressure();
    if (shown.CO2Range)
        FillCO2Range();
}

void TCalibGroups::FillTemperature()
{
    // Limits of -200 to 600 °C, converted into the sensor's temperature unit. The value box's top
    // is raised to at least Pt1000Invalid, so that value fits in the box.
    const double min = ConvertUnit(UnitType::Celsius, calib_.TemperatureUnit(), TempMinC);
    const double max = ConvertUnit(UnitType::Celsius, calib_.TemperatureUnit(), TempMaxC);
    for (int point = 1; point <= 2; ++point) {
        TPBNumEdit *value = point == 1 ? ui->eTemp1 : ui->eTemp2;
        TPBNumEdit *adc = point == 1 ? ui->eTempADC1 : ui->eTempADC2;
        SetupBox(value, min, std::max(max, Pt1000Invalid), 1);
        SetupBox(adc, 0, AdcMax, 0);
        const TPointCalib::TTemperaturePoint p = calib_.TemperaturePoint(point);
        value->SetValueSilent(p.Value);
        adc->SetValueSilent(p.Adc);
    }
    ui->lTempUnit1->setText(TemperatureUnitText());
    ui->lTempUnit2->setText(TemperatureUnitText());
    ui->bOnePointTemp->setVisible(true);
    ShowTemperatureOnePoint(calib_.TemperatureOnePointInUse());
}

void TCalibGroups::ShowTemperatureOnePoint(bool inUse)
{
    // The one-point label and its revoke button show only while the offset is in use.
    ui->lOnePointTemp->setVisible(inUse);
    ui->bRevokeOnePointTemp->setVisible(inUse);
}

void TCalibGroups::FillHumidity()
{
    const double min = ConvertUnit(UnitType::Celsius, calib_.TemperatureUnit(), TempMinC);
    const double max = ConvertUnit(UnitType::Celsius, calib_.TemperatureUnit(), TempMaxC);
    for (int point = 1; point <= 2; ++point) {
        TPBNumEdit *rh = point == 1 ? ui->eRH1 : ui->eRH2;
        TPBNumEdit *raw = point == 1 ? ui->eRHADC1 : ui->eRHADC2;
        TPBNumEdit *temp = point == 1 ? ui->eRHTemp1 : ui->eRHTemp2;
        SetupBox(rh, 0, HumidityMax, 1);
        SetupBox(raw, 0, AdcMax, 0);
        SetupBox(temp, min, max, 1);
        const TPointCalib::THumidityPoint p = calib_.HumidityPoint(point);
        rh->SetValueSilent(p.Etalon);
        raw->SetValueSilent(p.Raw);
        temp->SetValueSilent(p.Temperature);
    }
    ui->lRHTempUnit1->setText(TemperatureUnitText());
    ui->lRHTempUnit2->setText(TemperatureUnitText());
    ShowHumidityOnePoint(calib_.HumidityOnePointInUse());
}

void TCalibGroups::ShowHumidityOnePoint(bool inUse)
{
    ui->lOnePointRH->setVisible(inUse);
    ui->bRevokeOnePointRH->setVisible(inUse);
    // Saving the two-point constants is hidden while a one-point calibration is in use.
    ui->bSaveRH->setVisible(!inUse);
}

void TCalibGroups::FillPressure()
{
    const quint8 unit = calib_.PressureUnit();
    // Decimals follow the session's pressure channel when it is a pressure quantity, else one. The
    // top is 1100 hPa in the sensor's unit.
    const int decimals = s.Pressure.GetQuantityType() == QuantityType::Pressure ? s.Pressure.GetDecimals() : 1;
    const double max = ConvertUnit(UnitType::HPa, unit, PressureMaxHpa);
    for (int point = 1; point <= 2; ++point) {
        TPBNumEdit *etalon = point == 1 ? ui->eAPN1 : ui->eAPN2;
        TPBNumEdit *measured = point == 1 ? ui->eAP1 : ui->eAP2;
        SetupBox(etalon, 0, max, decimals);
        SetupBox(measured, 0, max, decimals);
        const TPointCalib::TPressurePoint p = calib_.PressurePoint(point);
        etalon->SetValueSilent(p.Etalon);
        measured->SetValueSilent(p.Measured);
    }
    for (QLabel *label : {ui->lAPNUnit1, ui->lAPNUnit2, ui->lAPUnit1, ui->lAPUnit2})
        label->setText(PressureUnitText());
    ui->pbneCPFilter->SetValueSilent(calib_.PressureFilter());
}

void TCalibGroups::FillCO2Range()
{
    // The range is read from the segment image held in the session; a radio button is checked only
    // for type 0, 1 or 2.
    const int range = co2_.RangeType();
    ui->rb2000ppm->setChecked(range == 0);
    ui->rb5000ppm->setChecked(range == Range5000);
    ui->rb10000ppm->setChecked(range == Range10000);
}

void TCalibGroups::StoreSettings(TSegmentImage &image2) const
{
    // isVisibleTo(this) tests the group against this page, so settings are stored even while the
    // page itself is hidden, but only for groups Prepare showed.
    if (ui->gbAPCalib->isVisibleTo(this)) {
        const quint16 word = ImageWord(FilterRegister, image2);
        const auto filter = static_cast<quint16>(qRound(ui->pbneCPFilter->Value() * FilterRegisterScale));
        // Only the low byte is replaced and the high byte is kept. Example: 0.25 stores 25.
        SetImageWord(FilterRegister, image2, static_cast<quint16>((word & 0xFF00) | (filter & 0xFF)));
    }
    if (ui->gbCO2Range->isVisibleTo(this)) {
        // 10000 ppm checked gives type 2, 5000 ppm type 1, otherwise type 0.
        const int range = ui->rb10000ppm->isChecked() ? Range10000 : ui->rb5000ppm->isChecked() ? Range5000 : 0;
        SetImageWord(UnitWordRegister, image2, WithCO2RangeType(ImageWord(UnitWordRegister, image2), range));
    }
}

TCalibValueRequest TCalibGroups::ValueRequest(const QString &caption, const QString &unit, const TPBNumEdit *box) const
{
    // The value dialog starts from the box's value and keeps its limits, decimals and length.
    return {caption, unit, box->Value(), box->MinValue(), box->MaxValue(), box->Decimals(), box->MaxLength()};
}

void TCalibGroups::bSampleTempClick(int point)
{
    // When RefuseWhileOnePoint answers true, no value is asked.
    if (calib_.RefuseWhileOnePoint(calib_.TemperatureOnePointInUse()))
        return;
    TPBNumEdit *box = point == 1 ? ui->eTemp1 : ui->eTemp2;
    const std::optional<double> value = AskValue(ValueRequest(ui->gbTempCalib->title(), TemperatureUnitText(), box));
    if (!value)
        return;
    // The busy cursor covers only the device work, not the dialog before it.
    TBusy busy;
    // The group is refilled only when the sample was taken.
    if (calib_.SampleTemperature(point, *value))
        FillTemperature();
}

void TCalibGroups::bOnePointTempClick()
{
    if (!TemperatureOnePointSupported(calib_.Device())) {
        ShowMessageOK(NotSupportedText(), TMsgDlgType::mtInformation);
        return;
    }
    TOnePointRequest r;
    r.Caption = ui->gbTempCalib->title();
    r.Unit = ui->lTempUnit1->text();
    const quint8 unit = calib_.TemperatureUnit();
    // Limits and the neutral value are converted as temperatures from °C, so in °F Neutral becomes
    // 32, the unit's value for 0 °C.
    r.Min = ConvertUnit(UnitType::Celsius, unit, OnePointOffsetMin);
    r.Max = ConvertUnit(UnitType::Celsius, unit, OnePointOffsetMax);
    r.Neutral = ConvertUnit(UnitType::Celsius, unit, 0);
    r.Offset = calib_.TemperatureOffset();
    const std::optional<TOnePointAnswer> answer = AskOnePoint(r);
    if (!answer)
        return;
    TBusy busy;
    // On success the controls follow what the device reports in use, not the answer.
    if (calib_.SetTemperatureOffset(answer->Offset))
        ShowTemperatureOnePoint(calib_.TemperatureOnePointInUse());
}

void TCalibGroups::bRevokeOnePointTempClick()
{
    TBusy busy;
    // Revoking hides the one-point controls once the device took it.
    if (calib_.RevokeTemperatureOffset())
        ShowTemperatureOnePoint(false);
}

void TCalibGroups::bSampleRHClick(int point)
{
    if (calib_.RefuseWhileOnePoint(calib_.HumidityOnePointInUse()))
        return;
    TPBNumEdit *box = point == 1 ? ui->eRH1 : ui->eRH2;
    const QString unit = (point == 1 ? ui->lRHUnit1 : ui->lRHUnit2)->text();
    const std::optional<double> etalon = AskValue(ValueRequest(ui->gbRHCalib->title(), unit, box));
    if (!etalon)
        return;
    TBusy busy;
    if (calib_.SampleHumidity(point, *etalon))
        FillHumidity();
}

void TCalibGroups::bSaveRHClick()
{
    TBusy busy;
    calib_.SaveHumidityConstants();
}

void TCalibGroups::bOnePointRHClick()
{
    const THumidityOnePoint mode = calib_.HumidityMode();
    if (mode == THumidityOnePoint::Unsupported) {
        ShowMessageOK(NotSupportedText(), TMsgDlgType::mtInformation);
        return;
    }
    TOnePointRequest r;
    r.Caption = ui->gbRHCalib->title();
    r.Unit = ui->lRHUnit1->text();
    double temperature = 0;
    // Offset mode uses fixed limits and the stored offset. The other mode asks for an etalon
    // against a live reading.
    if (mode == THumidityOnePoint::Offset) {
        r.Min = OnePointOffsetMin;
        r.Max = OnePointOffsetMax;
        r.Offset = calib_.HumidityOffset();
    } else {
        r.EtalonMode = true;
        r.Max = HumidityMax;
        // Each read, the first and every refresh in the dialog, stores the temperature that came
        // with the humidity. The write then uses the temperature of the last reading shown.
        const auto read = [this, &temperature]() -> std::optional<double> {
            TBusy busy;
            const auto now = calib_.ReadHumidityNow();
            if (!now)
                return std::nullopt;
            temperature = now->second;
            return now->first;
        };
        const std::optional<double> current = read();
        // A failed first read ends the click without opening the dialog.
        if (!current)
            return;
        // The etalon starts at the current reading.
        r.Current = r.Etalon = *current;
        r.Refresh = read;
    }
    const std::optional<TOnePointAnswer> answer = AskOnePoint(r);
    if (!answer)
        return;
    TBusy busy;
    // The answer's current, which may have been refreshed in the dialog, goes with the etalon.
    const bool written = mode == THumidityOnePoint::Offset
                             ? calib_.SetHumidityOffset(answer->Offset)
                             : calib_.SetHumidityEtalon(answer->Etalon, answer->Current, temperature);
    if (written)
        ShowHumidityOnePoint(calib_.HumidityOnePointInUse());
}

void TCalibGroups::bRevokeOnePointRHClick()
{
    TBusy busy;
    if (calib_.RevokeHumidityOnePoint())
        ShowHumidityOnePoint(false);
}

void TCalibGroups::bSampleAPClick(int point)
{
    // Pressure samples have no one-point mode to refuse.
    TPBNumEdit *box = point == 1 ? ui->eAPN1 : ui->eAPN2;
    const QString unit = (point == 1 ? ui->lAPNUnit1 : ui->lAPNUnit2)->text();
    const std::optional<double> etalon = AskValue(ValueRequest(ui->gbAPCalib->title(), unit, box));
    if (!etalon)
        return;
    TBusy busy;
    if (calib_.SamplePressure(point, *etalon))
        FillPressure();
}

void TCalibGroups::bSaveAPClick()
{
    TBusy busy;
    calib_.SavePressureConstants();
}

void TCalibGroups::btnCO2CustomCalibClick()
{
    const std::optional<int> kind = co2_.CalibKind();
    // No kind (its failure already shown) or kind 0 ends the click without a message.
    if (!kind || *kind == 0)
        return;
    TCO2CalibRequest r;
    r.Caption = ui->gbCO2Calib->title();
    r.Unit = s.CO2.GetUnitText();
    r.Decimals = s.CO2.GetDecimals();
    r.RangePpm = co2_.RangePpm();
    // The dialog can read the current value again through Refresh.
    r.Refresh = [this] { return co2_.ReadCurrent(); };
    const std::optional<double> current = co2_.ReadCurrent();
    if (!current)
        return;
    r.Current = *current;
    // Only kind 3 needs the filter, read from the module before the dialog opens.
    if (*kind == 3) {
        const std::optional<int> filter = co2_.ReadFilter();
        if (!filter)
            return;
        r.Filter = *filter;
    }
    const std::optional<TCO2CalibAnswer> answer = AskCO2(*kind, r);
    if (!answer)
        return;
    TBusy busy;
    // The answer's current value is the one calibrated against, since it may have been refreshed;
    // kinds 1 and 2 also take today's date.
    if (*kind == 3)
        co2_.CalibrateKind3(answer->Current, answer->Etalon, answer->Filter);
    else
        co2_.Calibrate(*kind, answer->Current, answer->Etalon, QDate::currentDate());
}

void TCalibGroups::btnCO2FactoryCalibClick()
{
    TBusy busy;
    // The restore writes the defaults at once, with no question first.
    co2_.RestoreFactory();
}
