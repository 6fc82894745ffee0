#include "shell/uTMain.h"
#include "backup/uConfManGroup.h"
#include "calibration/uCalibGroups.h"

#include "shell/uAppFolders.h"
#include "shell/uAppSettings.h"
#include "shell/uCmdLine.h"
#include "shell/uErrors.h"
#include "shell/uFocusRules.h"
#include "shell/uLang.h"
#include "shell/uMessages.h"
#include "shell/uPBNumEdit.h"
#include "shell/uPortWatcher.h"
#include "shell/uTAbout.h"
#include "shell/uTag.h"
#include "shell/uWritePreview.h"
#include "ui_uTMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>

namespace {

// The calibration groups of the Service page whose presence calls for a
// backup before calibrating.
constexpr const char *CalibrationGroups[] = {
    "gbTempCalib",    "gbVarloTempCalib", "gbHYTTempCalib", "gbRHCalib",
    "gbVarloRHCalib", "gbHYTRHCalib",     "gbAPCalib",      "gbCO2Calib",
};
// Further Service page parts that the Calibrate command opens.
constexpr const char *CO2RangeGroup = "gbCO2Range";
constexpr const char *ProbeCalibrationFrame = "fCalibProbes";
constexpr const char *ConfManGroup = "gbConfMan";
constexpr const char *BackupNoteEdit = "eBackupNot";

// Bit 0 of status register 0x0007: the write-protection jumper is closed.
constexpr quint16 StatusJumperClosedBit = 0x0001;

} // namespace

TfTMain::TfTMain(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), ilMenu(TImageList::MenuImages()), ui(std::make_unique<Ui::TfTMain>())
{
    ui->setupUi(this);
    statusPanel_ = new QLabel(ui->sbBottomBar);
    statusPanel_->setObjectName(QStringLiteral("sbBottomBarPanel0"));
    statusPanel_->setAlignment(Qt::AlignCenter);
    ui->sbBottomBar->addWidget(statusPanel_, 1);
    // The buttons keep their place while no pages are shown.
    QSizePolicy pagesPolicy = ui->pcConSensor->sizePolicy();
    pagesPolicy.setRetainSizeWhenHidden(true);
    ui->pcConSensor->setSizePolicy(pagesPolicy);
    // Only the program puts the focus there; Tab passes it by.
    ui->btnForFocus->setFocusPolicy(Qt::ClickFocus);
    runner_.OnCloseDue = [this] { close(); };
    ConnectHandlers();
    FormCreate(arguments);
    OrderTabStops();
}

TfTMain::~TfTMain() { FormDestroy(); }

void TfTMain::ConnectHandlers()
{
    // Commands that talk to the sensor never start inside another one.
    const auto command = [this](void (TfTMain::*handler)()) {
        return [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); };
    };
    connect(ui->mCommSet, &QAction::triggered, this, command(&TfTMain::CommSettings));
    connect(ui->mExit, &QAction::triggered, this, &TfTMain::mExitClick);
    connect(ui->mConnect, &QAction::triggered, this, command(&TfTMain::ToogleConnect));
    connect(ui->btnConnect, &QPushButton::clicked, this, command(&TfTMain::ToogleConnect));
    connect(ui->mUpdateFW, &QAction::triggered, this, command(&TfTMain::mUpdateFWClick));
    connect(ui->mRestoreConf, &QAction::triggered, this, command(&TfTMain::mConfManClick));
    connect(ui->mCalibrate, &QAction::triggered, this, command(&TfTMain::mCalibrateClick));
    connect(ui->mAbout, &QAction::triggered, this, &TfTMain::mAboutClick);
    connect(ui->mSave, &QAction::triggered, this, command(&TfTMain::WriteToSensor));
    connect(ui->btnSave, &QPushButton::clicked, this, command(&TfTMain::WriteToSensor));
    connect(ui->btnFactDefs, &QPushButton::clicked, this, command(&TfTMain::OnMainPressFactoryDefault));
    // The write preview's switch is remembered as soon as it is flipped.
    ui->mShowChanges->setChecked(WritePreview::Enabled());
    connect(ui->mShowChanges, &QAction::toggled, this, &WritePreview::SetEnabled);
    // Calibrate and Configuration Management join here with their handlers.
    connect(ui->pcConSensor, &QTabWidget::currentChanged, this, &TfTMain::pcConSensorCurrentChanged);
    // A hidden menu item loses its shortcut; Update Firmware keeps Ctrl+U
    // through a shortcut of the window that follows the item's enabled state.
    updateFWShortcut_ = new QShortcut(ui->mUpdateFW->shortcut(), this);
    connect(updateFWShortcut_, &QShortcut::activated, ui->mUpdateFW, &QAction::trigger);
}

void TfTMain::FormCreate(const QStringList &arguments)
{
    // 1. Update Firmware is reached through its shortcut only.
    ui->mUpdateFW->setVisible(false);
    lang_ = std::make_unique<TLang>(ui->mLang, QCoreApplication::applicationFilePath());
    Session.InterfaceType = InterfaceNone;
    // 2. Button glyphs.
    ui->btnConnect->setIcon(ilMenu.Icon(ImageConnect));
    ui->btnFactDefs->setIcon(ilMenu.Icon(ImageFactoryDefaults));
    ui->btnSave->setIcon(ilMenu.Icon(ImageSave));
    // 3. and 4. Options of the command line.
    Session.FirmwareCheck = true;
    Session.CO2Option = false;
    Session.ProductionMode = false;
    ui->mService->menuAction()->setVisible(false);
    ApplySwitches(arguments);
    SetUpdateFWEnabled(ui->mService->menuAction()->isVisible());
    // 5. The multi-line style of the calibration page's Sample buttons joins
    //    here with the page.
    // 6. The owned objects: the quantities, baud rate, protocol, device type,
    //    alternative names, the Modbus TCP client and the sensor register
    //    access live in Session; the backup manager (folder DataFolder +
    //    "FlashBackup"), the Ethernet configuration, telnet setup, ADAM,
    //    Arion and Poseidon access and the five working lists join here.
    CreateConnectionObjects();
    // 7. The Ethernet settings frames are wired to OnFrameExit and their
    //    test actions when they are first filled.
    // 8. The pages' controls take their Save rule and exact values from their
    //    models when the pages are bound (TPageBinder).
    AddConfManGroup();
    // 9. Caption.
    AppNameLong = AppValues().AppNameLong;
    CompanyLabel = AppValues().CompanyLabel;
    setWindowTitle(AppNameLong + QStringLiteral(" - v. ") + ProductVersion());
    // 10. Persisted settings.
    LoadSettings();
    ShowDisconnectedState();
}

void TfTMain::AddConfManGroup()
{
    QLayout *layout = ui->tabService->layout();
    if (layout == nullptr)
        layout = new QVBoxLayout(ui->tabService);
    // The calibration groups above the backups that are offered before them.
    calibGroups_ = new TCalibGroups(Session, *connection_, ui->tabService);
    layout->addWidget(calibGroups_);
    // The 1-Wire probe frame works through the window's probe operations.
    TfCalibProbes &probes = calibGroups_->CalibProbes();
    probes.OnFindProbes = [this](TProbeList &list) { return FindProbes(list); };
    probes.OnReadProbe = [this](const QString &rom, TProbeRecord &record) { return ReadProbe(rom, record); };
    probes.OnWriteProbe = [this](const QString &rom, const TProbeRecord &record) { return WriteProbe(rom, record); };
    confMan_ = new TConfManGroup(Session, *connection_, ui->tabService);
    layout->addWidget(confMan_);
    if (auto *box = qobject_cast<QVBoxLayout *>(layout))
        box->addStretch();
    PageHooks.MakeAutomaticBackup = [this] { confMan_->btnFlashToFileClick(true); };
}

void TfTMain::ApplySwitches(const QStringList &arguments)
{
    const TCmdLineSwitches switches = ParseCmdLine(arguments);
    if (switches.Service)
        ui->mService->menuAction()->setVisible(true);
    if (switches.AllFirm)
        Session.FirmwareCheck = false;
    if (switches.CO2)
        Session.CO2Option = true;
    if (switches.Prod)
        Session.ProductionMode = true;
}

void TfTMain::FormShow() { AttachMenuImages(); }

void TfTMain::AttachMenuImages()
{
    const std::pair<QAction *, int> images[] = {
        {ui->mCommSet, 0},   {ui->mLang->menuAction(), 1}, {ui->mExit, 2},     {ui->mSave, ImageSave},
        {ui->mCalibrate, 7}, {ui->mRestoreConf, 8},        {ui->mUpdateFW, 9}, {ui->mHelp2, 10},
        {ui->mAbout, 11},
    };
    for (const auto &[action, index] : images)
        action->setIcon(ilMenu.Icon(index));
    ui->mConnect->setIcon(ilMenu.Icon(connectedState_ ? ImageDisconnect : ImageConnect));
}

void TfTMain::FormActivate()
{
    if (Tag != 0)
        return;
    Tag = 1;
    // Opened once the activation has been handled, so the dialog finds the
    // window active and centres over it.
    QTimer::singleShot(0, this, &TfTMain::CommSettings);
}

void TfTMain::FormDestroy()
{
    RemoveIdleReading();
    // Closing the transports before the settings are saved.
    portWatcher_.reset();
    Session.Msp.Close();
    Session.NetMbus.Close();
    lang_.reset();
    SaveSettings();
}

bool TfTMain::event(QEvent *event)
{
    if (event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        FormShow();
    } else if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return QMainWindow::event(event);
}

void TfTMain::LoadSettings()
{
    const auto settings = AppSettings::Open();
    LoadDeviceSettings();
    bool ok = false;
    const int showExWrn = settings->value(QStringLiteral("OPTIONS/ShowExWrn")).toString().toInt(&ok);
    Session.ShowExWrn = ok ? showExWrn != 0 : true;
}

void TfTMain::SaveSettings()
{
    const auto settings = AppSettings::Open();
    SaveDeviceSettings();
    settings->setValue(QStringLiteral("OPTIONS/ShowExWrn"),
                       Session.ShowExWrn ? QStringLiteral("1") : QStringLiteral("0"));
    settings->sync();
}

void TfTMain::SetStatusText(const QString &text) { statusPanel_->setText(text); }

QString TfTMain::StatusText() const { return statusPanel_->text(); }

void TfTMain::ShowConnectedState()
{
    connectedState_ = true;
    ApplyMainRules(true);
}

void TfTMain::ShowDisconnectedState()
{
    connectedState_ = false;
    ApplyMainRules(true);
}

void TfTMain::ApplyMainRules(bool enteringState)
{
    TMainRulesInput in;
    in.connected = connectedState_;
    in.commSettingAccepted = CommSettingAccepted;
    in.serviceMenuVisible = ui->mService->menuAction()->isVisible();
    in.interfaceType = Session.InterfaceType;
    in.netConnected = Session.NetConnected;
    in.page = PageOf(ui->pcConSensor->currentWidget());
    in.servicePageShown = ui->pcConSensor->isTabVisible(ui->pcConSensor->indexOf(ui->tabService));
    in.calibrationVisible = AnyCalibrationVisible();
    in.confManGroupVisible = ServiceGroupVisible(ConfManGroup);
    const TMainView view = MainRules(in);

    ui->pcConSensor->setVisible(view.pagesVisible);
    ui->btnConnect->setEnabled(view.connectEnabled);
    ui->btnConnect->setText(view.connectCaption);
    ui->btnConnect->setToolTip(view.connectHint);
    ui->btnConnect->setIcon(ilMenu.Icon(view.connectImage));
    ui->mConnect->setEnabled(view.connectEnabled);
    ui->mConnect->setText(view.connectCaption);
    if (shown_)
        ui->mConnect->setIcon(ilMenu.Icon(view.connectImage));
    ui->mSensor->menuAction()->setVisible(view.sensorMenuVisible);
    ui->btnFactDefs->setVisible(view.factDefsVisible);
    ui->mCalibrate->setEnabled(view.calibrateEnabled);
    ui->mRestoreConf->setEnabled(view.restoreConfEnabled);
    SetUpdateFWEnabled(view.updateFWEnabled);
    if (enteringState) {
        SetSaveEnabled(view.saveEnabled);
        SetStatusText(view.statusText);
    }
}

void TfTMain::SetSaveEnabled(bool enabled)
{
    ui->btnSave->setEnabled(enabled);
    ui->mSave->setEnabled(enabled);
}

void TfTMain::SetUpdateFWEnabled(bool enabled)
{
    // A hidden action reports itself disabled whatever it was told; the
    // window keeps the state it gave.
    updateFWEnabled_ = enabled;
    ui->mUpdateFW->setEnabled(enabled);
    updateFWShortcut_->setEnabled(enabled);
}

void TfTMain::mExitClick() { close(); }

void TfTMain::mAboutClick()
{
    TfTAbout about(AppNameLong, CompanyLabel, AppValues().ProgramFolder, this);
    about.exec();
}

void TfTMain::InstallIdleReading()
{
    runner_.InstallIdlePass([this] { ReadValues(); });
}

void TfTMain::RemoveIdleReading() { runner_.RemoveIdlePass(); }

QWidget *TfTMain::Page(TMainPage page) const
{
    if (page == TMainPage::None)
        return nullptr;
    return ui->pcConSensor->widget(static_cast<int>(page));
}

TMainPage TfTMain::PageOf(const QWidget *page) const
{
    const int index = page != nullptr ? ui->pcConSensor->indexOf(const_cast<QWidget *>(page)) : -1;
    if (index < 0 || index >= static_cast<int>(TMainPage::None))
        return TMainPage::None;
    return static_cast<TMainPage>(index);
}

void TfTMain::ActivatePage(QWidget *page)
{
    pcConSensorChanging();
    programPageChange_ = true;
    ui->pcConSensor->setCurrentWidget(page);
    programPageChange_ = false;
    currentPage_ = ui->pcConSensor->currentWidget();
}

void TfTMain::pcConSensorCurrentChanged(int)
{
    // Only the user's page changes run the page rules; the program runs them
    // itself where it changes the page.
    const bool byUser = !programPageChange_ && ui->pcConSensor->isVisible();
    if (byUser)
        pcConSensorChanging();
    currentPage_ = ui->pcConSensor->currentWidget();
    if (byUser)
        pcConSensorChange();
}

void TfTMain::pcConSensorChanging() { PreviousPage = currentPage_; }

bool TfTMain::OpenServicePage()
{
    QWidget *before = ui->pcConSensor->currentWidget();
    ActivatePage(ui->tabService);
    // The page rules run as for the user's own change, with the backup
    // offer before calibration.
    pcConSensorChange();
    return ui->pcConSensor->currentWidget() != before;
}

void TfTMain::mConfManClick()
{
    if (!OpenServicePage())
        return;
    if (auto *dates = ui->tabService->findChild<QWidget *>(QStringLiteral("cbDateStamp")))
        dates->setFocus(Qt::OtherFocusReason);
}

void TfTMain::mCalibrateClick()
{
    if (!OpenServicePage())
        return;
    // The first calibration control the sensor shows: temperature, humidity,
    // pressure, CO2, then the probes of an Ethernet sensor.
    static const char *const first[] = {"bSampleTemp1", "btnVarloTempCustomCalib", "bHYTOnePointTemp",
                                        "bSampleRH1",   "btnVarloRHCustomCalib",   "bHYTSampleRH1",
                                        "bSampleAP1",   "btnCO2CustomCalib",       "rb2000ppm",
                                        "btnReload"};
    for (const char *name : first) {
        auto *control = ui->tabService->findChild<QWidget *>(QLatin1String(name));
        if (control != nullptr && control->isVisible()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TfTMain::pcConSensorChange()
{
    RunGuarded([this] {
        QWidget *page = ui->pcConSensor->currentWidget();
        ApplyMainRules(false);
        if (page == ui->tabInfo)
            InstallIdleReading();
        else
            RemoveIdleReading();
        SetControlTag(ui->tabInfo, 0);
        if (page == ui->tabService && PreviousPage != ui->tabService)
            ServicePageEntered();
    });
}

bool TfTMain::ServiceGroupVisible(const char *name) const
{
    const QWidget *group = ui->tabService->findChild<QWidget *>(QLatin1String(name));
    return group != nullptr && group->isVisibleTo(ui->tabService);
}

bool TfTMain::CalibrationGroupVisible() const
{
    for (const char *name : CalibrationGroups)
        if (ServiceGroupVisible(name))
            return true;
    return false;
}

bool TfTMain::AnyCalibrationVisible() const
{
    return CalibrationGroupVisible() || ServiceGroupVisible(CO2RangeGroup) ||
           ServiceGroupVisible(ProbeCalibrationFrame);
}

void TfTMain::ServicePageEntered()
{
    if (!CalibrationGroupVisible() || !ServiceGroupVisible(ConfManGroup))
        return;
    const QString question = tr("It is strongly recommended to do configuration backup before calibration!") +
                             QStringLiteral("\n\n") +
                             tr("For more details see 'Manual for Calibration and Adjustment'.") +
                             QStringLiteral("\n\n") + tr("Do you wish to backup configuration now?");
    if (ShowMessageBox(question, TMsgDlgType::mtWarning, mbYes | mbNo, mrYes) == mrYes) {
        if (auto *note = ui->tabService->findChild<QLineEdit *>(QLatin1String(BackupNoteEdit)))
            note->setText(tr("Automatic backup"));
        if (PageHooks.MakeAutomaticBackup)
            RunGuarded(PageHooks.MakeAutomaticBackup);
    }
    if (Session.MspConnected && PageHooks.JumperCheckApplies && PageHooks.JumperCheckApplies() && JumperOpen())
        ShowMessageOK(tr("If you want to calibrate the sensor, please close the jumper before placing this one into "
                         "the calibration box."),
                      TMsgDlgType::mtWarning);
}

bool TfTMain::JumperOpen()
{
    // A sensor that does not answer here gives no reason to warn; the
    // calibration itself reports what fails.
    if (!PageHooks.ReadStatusRegister)
        return false;
    try {
        return (PageHooks.ReadStatusRegister() & StatusJumperClosedBit) == 0;
    } catch (const std::exception &) {
        return false;
    }
}
