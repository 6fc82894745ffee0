#pragma once

#include "calibration/uProbeBus.h"
#include "ethernet/uXPortProbes.h"
#include "ethernetpages/uEthActions.h"
#include "ethernetpages/uEthPages.h"
#include "ethernetpages/uTestActions.h"
#include "serialconfig/uCO2IndPage.h"
#include "serialconfig/uInputPage.h"
#include "serialconfig/uPageBinder.h"
#include "serialconfig/uRelayPage.h"
#include "serialconfig/uSerialPages.h"
#include "shell/uCommandRunner.h"
#include "shell/uConnection.h"
#include "shell/uMainRules.h"
#include "shell/uMenuImages.h"
#include "shell/uSession.h"
#include "shell/uTComSet.h"
#include "shell/uValueLog.h"
#include "shell/uValueTrend.h"
#include "shell/uValues.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TfTMain;
}
class QLabel;
class QSettings;
class QShortcut;
class TCalibGroups;
class TConfManGroup;
class TLang;
class TfConfigPage;
class TfInfoPage;
class TfOutputPage;
class TPortWatcher;

// The program's one main window: the sensor's pages, the Connect, Factory
// Defaults and Save Changes buttons, the menu and the status bar. It owns the
// long-lived objects and the connection state (Session) and switches between
// its Disconnected and Connected states.
class TfTMain : public QMainWindow, private IConnectionUi, private IPageHost {
    Q_OBJECT
public:
    // arguments as QCoreApplication::arguments() gives them (program first).
    explicit TfTMain(const QStringList &arguments = QCoreApplication::arguments(), QWidget *parent = nullptr);
    ~TfTMain() override;

    // The connection state the other parts of the program read and write.
    TSession Session;
    // The page that was active before the last page change.
    QWidget *PreviousPage = nullptr;
    // Copies of the labels for the caption and the About box.
    QString AppNameLong;
    QString CompanyLabel;
    // 0 until the first activation, then 1.
    int Tag = 0;
    // A communication setting has been accepted once: Connect may be used.
    bool CommSettingAccepted = false;
    // The menu and button glyphs.
    const TImageList ilMenu;

    // What the Service page rules need from the device side; absent hooks
    // count as "no".
    struct TPageHooks {
        // A family-1 sensor, identified through a serial protocol, speaking
        // Modbus, not a service-cable device: its calibration needs the jumper.
        std::function<bool()> JumperCheckApplies;
        // Reads status register 0x0007 from the sensor; raises on failure.
        std::function<quint16()> ReadStatusRegister;
        // Backs the configuration up at once (the Backup button's handler).
        std::function<void()> MakeAutomaticBackup;
    };
    TPageHooks PageHooks;

    // Status panel 0.
    void SetStatusText(const QString &text) override;
    QString StatusText() const override;

    // Opens the communication settings dialog preset with the settings given
    // and returns how it closed (tests put their own answer here).
    std::function<TCommSettingsOutcome(TCommSettings &settings, bool productionOption)> CommSettingsDialog;
    // Asks for the CSV file the live values are logged to; empty on Cancel
    // (tests put their own answer here).
    std::function<QString()> ChooseLogFile;
    // Opens the firmware upgrade dialog with the device's address (tests put
    // their own here).
    std::function<void(const QString &address)> UpgradeDialog;

    // The connect and disconnect sequences over Session.
    TSensorConnection &Connection() { return *connection_; }
    // Runs a command of the user to its end. A command that arrives while
    // another one waits (and so lets events through) is carried out when
    // that one has ended, so no command closes a port under another.
    void RunCommand(const std::function<void()> &command);
    bool CommandRunning() const { return runner_.CommandRunning(); }

    // Commands.
    void CommSettings();
    void ToogleConnect();
    void Connect();
    void Disconnect();
    void mExitClick();
    void mAboutClick();
    void mUpdateFWClick();
    // Configuration Management: the Service page with its backups.
    void mConfManClick();
    // Calibrate ...: the Service page, with the focus on its first
    // calibration control.
    void mCalibrateClick();
    // Save Changes (btnSave, mSave): writes the pages' settings to the
    // sensor and disconnects it.
    void WriteToSensor();
    // The Ethernet sensor's own actions (buttons of the settings frames and
    // Factory Defaults).
    void OnEthernetTest(TTestMessage message);
    void OnSOAPPressGetIPFromHost();
    void OnMainPressFactoryDefault();
    // The probes on the sensor's 1-Wire bus, five entries (empty slots
    // "00 00 00 00 00 00 00 00", type 0); false after the error box when the
    // search failed.
    bool FindProbes(TProbeList &list);
    // A probe's calibration parameters over the module's command set; false
    // after the error box naming the probe and the reason.
    bool ReadProbe(const QString &rom, TProbeRecord &record);
    bool WriteProbe(const QString &rom, const TProbeRecord &record);
    // Around a long Ethernet action: the page control, the buttons and the
    // menu items that could start another one. One saved set, not nested.
    void SaveUIState();
    void DisableUI();
    void RestoreUIState();
    // Edits on the pages that Save Changes would write.
    bool EditsPending() const;
    // Before the sensor goes (Disconnect, new settings, Exit, close): asks
    // whether pending edits are saved first. True when the caller goes on
    // (nothing pending, discarded, or saved and so disconnected); false on
    // Cancel or a save that did not go through, the sensor staying
    // connected with its edits.
    bool SettleEdits();

    // The Output and Configuration pages of the connected serial sensor;
    // nullptr while none is connected (or its page set has none).
    TSerialConfigPages *SerialConfigPages() const { return serialPages_.get(); }
    // The Ethernet settings frames of the connected sensor, null when none.
    TEthFrameSet *EthernetFrames() const { return ethFrames_.get(); }

    // The two window states of the connection.
    void ShowConnectedState();
    void ShowDisconnectedState();
    bool IsConnectedState() const { return connectedState_; }
    // Update Firmware may be used (through Ctrl+U; its item stays hidden).
    bool UpdateFWEnabled() const { return updateFWEnabled_; }

    // The live reading of the Information page, run whenever the program is
    // idle while installed.
    bool IdleReadingInstalled() const { return runner_.IdlePassInstalled(); }
    void InstallIdleReading();
    void RemoveIdleReading();
    void ReadValues();
    // The logging toggle of the Information page.
    void btnLoggingClick();
    void StopLogging();
    // Adds a pass's values (NaN: an error value; all NaN: a failed pass) to
    // the trend and to the log while logging is on.
    void RecordValues(const QList<double> &values);
    // The Activate button of relay 1 or 2: toggles its far control.
    void bFarCondReClick(int relay);

    // Pages.
    QWidget *Page(TMainPage page) const;
    TMainPage PageOf(const QWidget *page) const;
    // A page change by the program: the page rules are not run.
    void ActivatePage(QWidget *page);
    void pcConSensorChanging();
    // Opens the Service page as the user's own page change would; false
    // when it was open already.
    bool OpenServicePage();
    void pcConSensorChange();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // IConnectionUi: what the connection sequence asks of the window.
    void SetBusy(bool busy) override;
    void OpenCommSettings() override;
    bool ServiceMenuVisible() const override;
    int ShowWebSetDialog(const TWebSetRequest &request) override;
    bool ShowExWarning() override;
    std::optional<QString> AskPassword(const QString &title, int maxLength) override;
    void ShowSensor(TPageSet pages, bool noModbusLabel) override;
    void ShowDisconnected() override;
    void FocusFrameControl(const QString &frame, const QString &control) override;

    // IPageHost: what the model-driven pages ask of the window.
    void RunPageAction(const std::function<void()> &action) override;
    void RefreshPages() override;
    void SetPageSaveEnabled(bool enabled) override;
    void MovePageFocus(TFocusRequest target) override;
    void StartPageSave() override;

    void ShowPages(TPageSet pages);
    void LayoutInformationPage();
    void CreateSerialPages();
    void OrderTabStops();
    void FillSerialPages();
    void ReleaseSerialPages();
    // The Ethernet settings pages: filled from the record for one
    // connection, shown by what their frames show.
    void FillEthernetPages(int channelCount);
    void ReleaseEthernetPages();
    // A port edit of the Modbus, web or SOAP frame was left.
    void OnFrameExit(const QString &frame, const QString &control);
    QList<QObject *> UIStateControls() const;
    void ConnectFrameButtons();
    // Runs an Ethernet action with the window disabled; its failure text,
    // empty on success.
    QString RunEthernetAction(const std::function<QString()> &action);
    TEthernetActions &EthActions();
    // A probe read or write as an Ethernet action; its box on failure.
    bool RunProbeAction(bool writing, const QString &rom,
                        const std::function<TProbeBusOutcome(const TModuleAddress &)> &operation);
    void ReadingFailed();
    void OnPortRemoved(const QString &portName);
    void FormCreate(const QStringList &arguments);
    void FormShow();
    void FormActivate();
    void FormDestroy();

    void ConnectHandlers();
    void AddConfManGroup();
    void ApplySwitches(const QStringList &arguments);
    void LoadSettings();
    void SaveSettings();
    void LoadDeviceSettings();
    void SaveDeviceSettings();
    void CreateConnectionObjects();
    void AttachMenuImages();

    void ApplyMainRules(bool enteringState);
    void SetSaveEnabled(bool enabled);
    void SetUpdateFWEnabled(bool enabled);
    void ConnectOrDisconnect();
    void pcConSensorCurrentChanged(int index);
    void ServicePageEntered();
    bool ServiceGroupVisible(const char *name) const;
    bool CalibrationGroupVisible() const;
    bool AnyCalibrationVisible() const;
    bool JumperOpen();

    std::unique_ptr<Ui::TfTMain> ui;
    std::unique_ptr<TSensorConnection> connection_;
    TfInfoPage *infoPage_ = nullptr;
    // The live values appended to a CSV file while logging is on.
    TValueLog valueLog_;
    // The live values of the last hour for the Information page's chart.
    TValueTrend trend_;
    TInformationLayout infoLayout_;
    TfOutputPage *outputPage_ = nullptr;
    TfConfigPage *configPage_ = nullptr;
    TfRelayPage *relayPage_ = nullptr;
    TfInputPage *inputPage_ = nullptr;
    TfCO2IndPage *co2IndPage_ = nullptr;
    // Kept from the sensor's acceptance to its disconnection; the binders
    // go first.
    std::unique_ptr<TSerialConfigPages> serialPages_;
    // The bound model pages of the connected serial sensor.
    std::vector<std::unique_ptr<TPageBinder>> pageBinders_;
    std::unique_ptr<TEthFrameSet> ethFrames_;
    std::unique_ptr<TEthernetActions> ethActions_;
    std::unique_ptr<TEthPages> ethPages_;
    QList<bool> savedUIState_;
    std::unique_ptr<TPortWatcher> portWatcher_;
    TCommandRunner runner_;
    std::unique_ptr<TLang> lang_;
    // The Service page's "Configuration management" group (owned by the page).
    TCalibGroups *calibGroups_ = nullptr;
    TConfManGroup *confMan_ = nullptr;
    QLabel *statusPanel_ = nullptr;
    QShortcut *updateFWShortcut_ = nullptr;
    bool connectedState_ = false;
    bool shown_ = false;
    bool programPageChange_ = false;
    QWidget *currentPage_ = nullptr;
    bool updateFWEnabled_ = false;
    // What the last failed reading of values found.
    TConnectFailure readFailure_;
};
