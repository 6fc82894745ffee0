// The main window's side of the connection: its commands, the connect and
// disconnect sequences' requests to the window, the Information page's
// reading and the reaction to a removed port.

#include "backup/uConfManGroup.h"
#include "calibration/uCalibGroups.h"
#include "shell/uTMain.h"

#include "ethernet/uTUpFirm.h"
#include "model/uDeviceTypeTable.h"
#include "serialconfig/uConfigPage.h"
#include "serialconfig/uRegisterMap.h"
#include "shell/uAppFolders.h"
#include "shell/uAppSettings.h"
#include "shell/uClock.h"
#include "shell/uCommSettings.h"
#include "shell/uExWrnDlg.h"
#include "shell/uInfoPage.h"
#include "shell/uMessages.h"
#include "shell/uPageScroll.h"
#include "shell/uPortWatcher.h"
#include "shell/uTComSet.h"
#include "shell/uTTelnetPswd.h"
#include "shell/uTag.h"
#include "shell/uWebSetDlg.h"
#include "transport/uPortNames.h"
#include "ui_uTMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>

#include <limits>

namespace {

// Logging category under which ReadingFailed records the details of a reading that gave up, so
// those lines can be switched on or off by this name in Qt's logging rules.
Q_LOGGING_CATEGORY(lcWindow, "pelinor.window")

// The Information page gives up on a sensor that keeps failing this long.
constexpr quint32 ReadingFailureLimitMs = 999;
// The window's own smallest size.
constexpr int MinimumWidth = 640;
// These are only the floor: ShowSensor widens them to the window's size hint for the pages of the
// connected sensor.
constexpr int MinimumHeight = 480;

} // namespace

// Builds the window's hooks and its connection. The connection and the Information page must exist
// before Connect, ShowSensor or ReadValues dereference connection_ and infoPage_. The dialogs are
// kept as std::function members, so the rest of the window calls them only through UpgradeDialog,
// CommSettingsDialog and ChooseLogFile.
void TfTMain::CreateConnectionObjects()
{
    // exec blocks until the upgrade dialog closes, so a caller such as mUpdateFWClick resumes only
    // after the upgrade has ended.
    UpgradeDialog = [this](const QString &address) {
        TfTUpFirm dialog(this);
        dialog.SetIPAddress(address);
        dialog.exec();
    };
    // Returns the dialog's outcome and edits settings in place; CommSettings reads both.
    CommSettingsDialog = [this](TCommSettings &settings, bool productionOption) {
        return RunCommSettings(this, settings, productionOption);
    };
    // The connection reaches the window only through this interface, and it shares the window's
    // Session.
    IConnectionUi &windowUi = *this;
    connection_ = std::make_unique<TSensorConnection>(Session, windowUi);
    // The alternative names are read only when the ini file exists. A load that throws Exception
    // is swallowed, and the session keeps whatever names it already has.
    if (QFileInfo::exists(AppValues().IniFileName)) {
        try {
            Session.AlterNames.LoadFromIni(AppValues().IniFileName, QStringLiteral("types"));
        } catch (const Exception &) {
            // Without alternative names the model names are shown.
        }
    }
    // The page scrolls in a low window rather than making the window tall.
    infoPage_ = new TfInfoPage;
    PlaceScrolled(ui->tabInfo, infoPage_);
    // Clicks on the page are queued through RunCommand like any other sensor command. Relay 1
    // means FarRelay1, and any other number means FarRelay2, as decided in bFarCondReClick.
    connect(infoPage_, &TfInfoPage::FarControlClicked, this,
            [this](int relay) { RunCommand([this, relay] { bFarCondReClick(relay); }); });
    connect(infoPage_, &TfInfoPage::LoggingClicked, this, [this] { RunCommand([this] { btnLoggingClick(); }); });
    // The page draws from the window's trend_, which RecordValues fills on every reading pass.
    infoPage_->SetTrend(&trend_);
    // An empty path, as from a cancelled dialog, makes btnLoggingClick leave logging off.
    ChooseLogFile = [this] {
        return QFileDialog::getSaveFileName(this, tr("Log the values to"), AppValues().DocumentsFolder,
                                            tr("CSV files (*.csv);;All files (*)"));
    };

    // Watches only serial ports: ShowSensor starts it for non-Ethernet sensors and
    // ShowDisconnected stops it.
    portWatcher_ = std::make_unique<TPortWatcher>();
    connect(portWatcher_.get(), &TPortWatcher::PortRemoved, this,
            [this](const QString &name) { RunCommand([this, name] { OnPortRemoved(name); }); });

    // Evaluated on every call from the current Session, so the answer follows whichever sensor is
    // connected at that moment.
    PageHooks.JumperCheckApplies = [this] {
        return JumperCheckApplies(Session.MspConnected, Session.SensType.GetFamily(),
                                  Session.Protocol.GetProtocolType(), Session.SensType.GetInterface());
    };
    PageHooks.ReadStatusRegister = [this] { return Session.Msp.ReadRegister(Reg::Status); };
}

void TfTMain::LoadDeviceSettings() { Session.TakeCommSettings(CommSettings::Load()); }

void TfTMain::SaveDeviceSettings() { CommSettings::Save(Session.CommSettings()); }

void TfTMain::RunCommand(const std::function<void()> &command) { runner_.RunCommand(command); }

// The close runs in this order: the runner must agree, then pending edits must settle. goOn starts
// true, so the close goes on unless SettleEdits returned false.
void TfTMain::closeEvent(QCloseEvent *event)
{
    // A command that waits for the sensor ends first; the close follows.
    if (!runner_.RequestClose()) {
        event->ignore();
        return;
    }
    bool goOn = true;
    runner_.RunCommand([this, &goOn] { goOn = SettleEdits(); });
    if (!goOn) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// The status text is cleared while the dialog is open and put back on Cancelled, or when the edits
// will not settle. After AcceptedUnknownBaud the status stays empty and the session is left as it
// was. CommSettingAccepted is set as soon as the dialog is accepted, even if the switch then stops
// at SettleEdits.
void TfTMain::CommSettings()
{
    const QString remembered = StatusText();
    SetStatusText(QString());
    TCommSettings chosen = Session.CommSettings();
    // The production option is offered only when the Service menu is visible and the session is in
    // production mode.
    const bool productionOption = ServiceMenuVisible() && Session.ProductionMode;
    switch (CommSettingsDialog(chosen, productionOption)) {
    case TCommSettingsOutcome::Accepted:
        CommSettingAccepted = true;
        if (!SettleEdits()) {
            SetStatusText(remembered);
            break;
        }
        // The old connection closes while the session still holds the settings it was opened with;
        // the new ones are taken only afterwards.
        Disconnect();
        if (chosen.InterfaceType == icEthernet)
            CommSettings::ClearArpEntry(chosen.IPAddress);
        Session.TakeCommSettings(chosen);
        // Kept at once: a program that ends without closing keeps them too.
        SaveDeviceSettings();
        Connect();
        break;
    case TCommSettingsOutcome::AcceptedUnknownBaud: break;
    case TCommSettingsOutcome::Cancelled: SetStatusText(remembered); break;
    }
}

// Tag 1 on btnConnect marks a pending toggle. At the end of its pass, ReadValues resets the tag to
// 0 and calls ConnectOrDisconnect.
void TfTMain::ToogleConnect()
{
    // During a reading pass the toggle waits for the pass to end.
    if (IdleReadingInstalled()) {
        SetControlTag(ui->btnConnect, 1);
        return;
    }
    ConnectOrDisconnect();
}

void TfTMain::ConnectOrDisconnect()
{
    // SettleEdits may leave the sensor already disconnected, so Connected is checked again before
    // Disconnect is called.
    if (!Session.Connected())
        Connect();
    else if (SettleEdits() && Session.Connected())
        Disconnect();
}

void TfTMain::Connect()
{
    // Only an accepted connection goes on to the first backup. confMan_ may be null, in which case
    // no backup is made.
    if (connection_->Connect() != TConnectOutcome::Accepted)
        return;
    // A sensor without any backup gets one now, without a word.
    if (confMan_ != nullptr)
        confMan_->FirstBackup();
}

void TfTMain::Disconnect() { connection_->Disconnect(); }

// The dialog always gets Session.IPAddress, also when no sensor was connected. If a connected
// sensor's edits do not settle, the upgrade is not offered.
void TfTMain::mUpdateFWClick()
{
    if (Session.Connected()) {
        if (!SettleEdits())
            return;
        if (Session.Connected())
            Disconnect();
    }
    UpgradeDialog(Session.IPAddress);
}

// Qt keeps override cursors on a stack, so each SetBusy(true) needs its own SetBusy(false).
// repaint updates the status panel at once, even while a long step keeps the event loop from
// running.
void TfTMain::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    statusPanel_->repaint();
}

void TfTMain::OpenCommSettings() { CommSettings(); }

bool TfTMain::ServiceMenuVisible() const { return ui->mService->menuAction()->isVisible(); }

int TfTMain::ShowWebSetDialog(const TWebSetRequest &request) { return TfWebSetDlg::Execute(this, request); }

bool TfTMain::ShowExWarning() { return TfExWrnDlg::Execute(this); }

std::optional<QString> TfTMain::AskPassword(const QString &title, int maxLength)
{
    return TfTTelnetPswd::Execute(this, title, maxLength);
}

// All tabs are hidden and the previous page models released before the chosen set is shown.
// CalibrateOnly and ServiceOnly both show only the Service tab. NetworkOnly and NetworkOnly108
// fill the Ethernet pages with zero channels.
void TfTMain::ShowPages(TPageSet pages)
{
    QTabWidget *tabs = ui->pcConSensor;
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabVisible(i, false);
    ReleaseSerialPages();
    ReleaseEthernetPages();
    switch (pages) {
    case TPageSet::Full:
        tabs->setTabVisible(tabs->indexOf(ui->tabInfo), true);
        LayoutInformationPage();
        // The models show the Output, Configuration, Relay, Input and CO2
        // Indication pages only for what the device has.
        FillSerialPages();
        FillEthernetPages(Session.SensType.GetChannelCount());
        break;
    case TPageSet::CalibrateOnly:
    case TPageSet::ServiceOnly: tabs->setTabVisible(tabs->indexOf(ui->tabService), true); break;
    case TPageSet::NetworkOnly:
    case TPageSet::NetworkOnly108: FillEthernetPages(0); break;
    }
}

// The layout is kept in infoLayout_ because ReadValues passes it to every reading pass. The trend
// restarts with the quantities of this layout.
void TfTMain::LayoutInformationPage()
{
    infoLayout_ = ::LayoutInformationPage(Session);
    infoPage_->ApplyLayout(infoLayout_);
    trend_.Start(ShownQuantities(Session));
    infoPage_->StartTrend();
}

// CreateSerialPages runs before configPage_ is used; it builds the forms only the first time. The
// minimum size is set after show, so the size hint counts the pages now visible.
void TfTMain::ShowSensor(TPageSet pages, bool noModbusLabel)
{
    ShowPages(pages);
    calibGroups_->Prepare(pages == TPageSet::CalibrateOnly);
    CreateSerialPages();
    configPage_->ShowNoModbusLabel(noModbusLabel);
    QWidget *first = ui->tabInfo;
    if (pages == TPageSet::CalibrateOnly || pages == TPageSet::ServiceOnly)
        first = ui->tabService;
    else if (pages == TPageSet::NetworkOnly || pages == TPageSet::NetworkOnly108)
        first = ui->tabSetup1;
    ui->pcConSensor->show();
    // Never smaller than the pages of this sensor need to be seen whole.
    setMinimumSize(QSize(MinimumWidth, MinimumHeight).expandedTo(minimumSizeHint()));
    ActivatePage(first);
    pcConSensorChange();
    ShowConnectedState();
    if (Session.InterfaceType != InterfaceEthernet)
        portWatcher_->Watch(Session.ComPort, PortNames::DevicePath(Session.ComPort));
}

// Focus moves to the Connect button only when it can take it. Otherwise the focus is left where it
// is.
void TfTMain::ShowDisconnected()
{
    if (ui->btnConnect->isVisible() && ui->btnConnect->isEnabled())
        ui->btnConnect->setFocus();
    ui->pcConSensor->hide();
    ShowDisconnectedState();
    // Without a sensor there is nothing to read.
    RemoveIdleReading();
    StopLogging();
    portWatcher_->Stop();
    ReleaseSerialPages();
    // No probe of this sensor stays listed for the next one.
    calibGroups_->CalibProbes().Clear();
}

void TfTMain::OnPortRemoved(const QString &portName) { connection_->PortRemoved(portName); }

// modbusSelected is refreshed from the page on every pass. A successful pass resets tag 0 on
// tabInfo, ending any run of failures. A failed pass records an empty list, which RecordValues
// turns into a gap.
void TfTMain::ReadValues()
{
    try {
        infoLayout_.modbusSelected = infoPage_->ModbusSelected();
        const TValuesPass pass = ReadValuesPass(Session, infoLayout_);
        infoPage_->ShowValues(pass.values, pass.relays);
        SetControlTag(ui->tabInfo, 0);
        RecordValues(ShownValues(Session, pass));
    } catch (const Exception &e) {
        // Exception is caught first so its own failure kind is kept; any other std::exception is
        // reported as Other with its what() text.
        readFailure_ = FailureOf(e);
        RecordValues({});
        ReadingFailed();
    } catch (const std::exception &e) {
        readFailure_ = {TConnectFailure::TKind::Other, QString::fromLocal8Bit(e.what())};
        RecordValues({});
        ReadingFailed();
    }
    // A toggle that ToogleConnect deferred during this pass is carried out now, after the pass has
    // ended.
    if (ControlTag(ui->btnConnect) == 1) {
        SetControlTag(ui->btnConnect, 0);
        ConnectOrDisconnect();
    }
}

// The same button both stops logging and starts it. An open log is closed without asking for a
// file.
void TfTMain::btnLoggingClick()
{
    if (valueLog_.IsOpen()) {
        StopLogging();
        return;
    }
    const QString path = ChooseLogFile ? ChooseLogFile() : QString();
    if (path.isEmpty())
        return;
    try {
        valueLog_.Open(path, Session);
        infoPage_->ShowLogging(true, path);
    } catch (const Exception &e) {
        ShowMessageOK(e.Message(), TMsgDlgType::mtError);
    }
}

void TfTMain::StopLogging()
{
    valueLog_.Close();
    infoPage_->ShowLogging(false, QString());
}

// Each pass goes into the trend with its time in milliseconds since the epoch. The log row is
// padded or cut to the trend's quantity count: with 3 quantities, an empty list gives 3 NaN cells
// and a list of 2 values gets one NaN at its end.
void TfTMain::RecordValues(const QList<double> &values)
{
    const QDateTime now = QDateTime::currentDateTime();
    trend_.Add(now.toMSecsSinceEpoch(), values);
    infoPage_->TrendChanged();
    if (!valueLog_.IsOpen())
        return;
    try {
        // A failed pass is a row of empty cells, so the file shows the gap.
        QList<double> row = values;
        row.resize(trend_.Quantities().size(), std::numeric_limits<double>::quiet_NaN());
        valueLog_.Append(row, now);
    } catch (const Exception &e) {
        // A full disk ends the logging, not the reading.
        StopLogging();
        ShowMessageOK(e.Message(), TMsgDlgType::mtError);
    }
}

// Tag 1 on tabInfo means "failing since ReadFailSince". The first failure only records the time.
// Later failures give up only once more than ReadingFailureLimitMs has passed: with ReadFailSince
// at 10000, a failure at 10999 waits (999 <= 999), while one at 11000 disconnects. After giving
// up, the window reports the failure and opens the communication settings.
void TfTMain::ReadingFailed()
{
    infoPage_->ShowReadingError();
    if (ControlTag(ui->tabInfo) == 0) {
        Session.ReadFailSince = GetTickCount();
        SetControlTag(ui->tabInfo, 1);
        return;
    }
    if (GetTickCount() - Session.ReadFailSince <= ReadingFailureLimitMs)
        return;
    Disconnect();
    SetControlTag(ui->tabInfo, 0);
    const QString details = FailureDetails(Session.CommSettings(), readFailure_);
    qCInfo(lcWindow).noquote() << "Reading of values has failed:" << details;
    ShowMessageOKDetails(tr("Reading of values has failed!"), details, TMsgDlgType::mtWarning);
    CommSettings();
}

// Toggles a far relay by reading its register and writing 0 if it was nonzero, else 1. A
// write-protect failure is recognised by its message text. The loop repeats the read and write for
// as long as the user answers Retry.
void TfTMain::bFarCondReClick(int relay)
{
    const quint16 reg = relay == 1 ? Reg::FarRelay1 : Reg::FarRelay2;
    const TWriteProtectDevice device = WriteProtectDeviceOf(Session.SensType);
    for (;;) {
        SetBusy(true);
        try {
            const quint16 state = Session.Msp.ReadRegister(reg);
            Session.Msp.WriteRegister(reg, state != 0 ? 0 : 1);
            SetBusy(false);
            return;
        } catch (const Exception &e) {
            SetBusy(false);
            const bool writeProtected = e.Message() == WriteProtectedText();
            const int answer = writeProtected
                                   ? ShowWriteProtected(ConnectionTexts::WriteProtected(), TMsgDlgType::mtError,
                                                        mrRetry, mbAbort | mbRetry | mbHelp, device)
                                   : ShowMessageBoxDetails(ConnectionTexts::UnexpectedFailure(),
                                                           FailureDetails(Session.CommSettings(), FailureOf(e)),
                                                           TMsgDlgType::mtError, mbAbort | mbRetry, mrRetry);
            if (answer != mrRetry)
                return;
        }
    }
}
