/*
 * Dialog that collects a module address and optional .rom and .cob files and runs a TXPortUpgrade
 * with them. TUpFirmControls::For turns the check boxes and chosen file names into control states;
 * UpdateControls applies them after every check-box click and file choice. During the upgrade,
 * SaveAndDisable records and disables every child widget and RestoreControls puts each one back.
 * The disabled Close button is what keeps reject and closeEvent from closing the dialog. The
 * dialog closes by itself only after a successful update.
 */
#include "ethernet/uTUpFirm.h"

#include "ethernet/uXPortSearchGUI.h"
#include "ethernet/uXPortUpgrade.h"
#include "shell/uAppFolders.h"
#include "shell/uMessages.h"
#include "ui_uTUpFirm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>

TUpFirmControls TUpFirmControls::For(bool romChecked, bool romChosen, bool cobChecked, bool cobChosen)
{
    TUpFirmControls c;
    c.RomEnabled = romChecked;
    c.CobEnabled = cobChecked;
    c.DestVisible = cobChecked;
    // For example, with ROM checked but no name chosen and COB checked with a name chosen, Update
    // is enabled; with ROM alone checked and nothing chosen, it is not.
    c.UpdateEnabled = (romChecked && romChosen) || (cobChecked && cobChosen);
    return c;
}

TfTUpFirm::TfTUpFirm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfTUpFirm>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // These defaults are plain members, so a test can replace them after construction and before
    // any button is clicked.
    ChooseFile = [this](const QString &caption, const QString &filter) {
        return QFileDialog::getOpenFileName(this, caption, QString(), filter);
    };
    FindDevice = [this] {
        // The search reads its network and type names from the program's INI file.
        return TfXPortSearchGUI::Execute(this, AppValues().IniFileName).value_or(QString());
    };
    connect(ui->btnFindDev, &QPushButton::clicked, this, &TfTUpFirm::btnFindDevClick);
    connect(ui->btnROMFile, &QPushButton::clicked, this, &TfTUpFirm::btnROMFileClick);
    connect(ui->btnCOBFile, &QPushButton::clicked, this, &TfTUpFirm::btnCOBFileClick);
    connect(ui->btnUpdate, &QPushButton::clicked, this, &TfTUpFirm::btnUpdateClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &TfTUpFirm::reject);
    connect(ui->chbROMFile, &QCheckBox::clicked, this, &TfTUpFirm::UpdateControls);
    connect(ui->chbCOBFile, &QCheckBox::clicked, this, &TfTUpFirm::UpdateControls);
    // Sets the initial states from whatever the form starts with.
    UpdateControls();
}

TfTUpFirm::~TfTUpFirm() = default;

void TfTUpFirm::SetIPAddress(const QString &address) { ui->eDevIP->setText(address); }

void TfTUpFirm::UpdateControls()
{
    const TUpFirmControls c = TUpFirmControls::For(ui->chbROMFile->isChecked(), !ui->eROMFile->text().isEmpty(),
                                                   ui->chbCOBFile->isChecked(), !ui->eCOBFile->text().isEmpty());
    ui->eROMFile->setEnabled(c.RomEnabled);
    ui->btnROMFile->setEnabled(c.RomEnabled);
    ui->eCOBFile->setEnabled(c.CobEnabled);
    ui->btnCOBFile->setEnabled(c.CobEnabled);
    ui->lWebDest->setVisible(c.DestVisible);
    ui->cbWebDest->setVisible(c.DestVisible);
    ui->btnUpdate->setEnabled(c.UpdateEnabled);
}

void TfTUpFirm::btnFindDevClick()
{
    const QString address = FindDevice();
    // A cancelled search leaves the address already typed.
    if (!address.isEmpty())
        ui->eDevIP->setText(address);
}

void TfTUpFirm::btnROMFileClick()
{
    const QString path = ChooseFile(tr("Select ROM file"), tr("ROM files (*.rom)"));
    if (path.isEmpty())
        return;
    // The full path is kept for the upgrade; the edit shows only the file name.
    romPath_ = path;
    ui->eROMFile->setText(QFileInfo(path).fileName());
    UpdateControls();
}

void TfTUpFirm::btnCOBFileClick()
{
    const QString path = ChooseFile(tr("Select COB file"), tr("COB files (*.cob)"));
    if (path.isEmpty())
        return;
    cobPath_ = path;
    ui->eCOBFile->setText(QFileInfo(path).fileName());
    UpdateControls();
}

void TfTUpFirm::SaveAndDisable()
{
    enabled_.clear();
    // Every child is included, btnClose too, so Close stays disabled until RestoreControls runs.
    for (QWidget *w : findChildren<QWidget *>()) {
        enabled_.insert(w, w->isEnabled());
        w->setEnabled(false);
    }
    gaugeVisible_ = ui->gProgress->isVisible();
    ui->gProgress->setValue(0);
    // The gauge is itself a child that was just disabled, so it is enabled again to show progress.
    ui->gProgress->setEnabled(true);
    ui->gProgress->show();
    ui->sbBottomBar->clearMessage();
}

void TfTUpFirm::RestoreControls()
{
    // Each widget goes back to the state recorded for it, not simply to enabled.
    for (auto it = enabled_.cbegin(); it != enabled_.cend(); ++it)
        it.key()->setEnabled(it.value());
    enabled_.clear();
    ui->gProgress->setVisible(gaugeVisible_);
}

void TfTUpFirm::ShowProgress(int percent)
{
    ui->gProgress->setValue(percent);
    // The transfer runs on this thread: the window keeps answering here.
    QCoreApplication::processEvents();
}

void TfTUpFirm::btnUpdateClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        TXPortUpgrade upgrade(Tftp);
        upgrade.ConfigPort = ConfigPort;
        upgrade.SetHost(ui->eDevIP->text());
        // A destination text that is not a number gives 0.
        upgrade.SetDestWeb(ui->cbWebDest->currentText().toInt());
        // A file counts only when its box is checked and a name was chosen. Otherwise an empty
        // path is passed.
        const bool cob = ui->chbCOBFile->isChecked() && !ui->eCOBFile->text().isEmpty();
        const bool rom = ui->chbROMFile->isChecked() && !ui->eROMFile->text().isEmpty();
        upgrade.CobFile = cob ? cobPath_ : QString();
        upgrade.RomFile = rom ? romPath_ : QString();
        upgrade.OnStart = [this] { SaveAndDisable(); };
        upgrade.OnFinish = [this] { RestoreControls(); };
        upgrade.OnWorkBegin = [this](int stage) {
            ui->gProgress->setValue(0);
            ui->sbBottomBar->showMessage(stage == 1 ? tr(" Updating firmware...") : tr(" Updating web pages..."));
        };
        upgrade.OnWork = [this](int, int percent) { ShowProgress(percent); };
        upgrade.OnWorkEnd = [this](int) { ui->sbBottomBar->clearMessage(); };
        upgrade.OnWaitBegin = [this] {
            ui->gProgress->setValue(0);
            ui->sbBottomBar->showMessage(tr(" Please wait..."));
        };
        upgrade.OnWaitProgress = [this](int percent) { ShowProgress(percent); };
        upgrade.OnWaitEnd = [this] { ui->sbBottomBar->clearMessage(); };
        upgrade.Execute();
    } catch (const std::exception &e) {
        failure = UpgradeFailureText(e);
    } catch (...) {
        // Exceptions of other types get the text of a plain std::exception.
        failure = UpgradeFailureText(std::exception());
    }
    // Runs after success and failure alike, so the wait cursor never stays set.
    QApplication::restoreOverrideCursor();
    ui->gProgress->setValue(0);
    ui->sbBottomBar->clearMessage();
    repaint();
    if (!failure.isEmpty()) {
        ShowMessageOK(failure, TMsgDlgType::mtError);
        return;
    }
    ShowMessageOK(UpgradeSucceededText(), TMsgDlgType::mtInformation);
    // On failure the dialog stays open for another try.
    accept();
}

void TfTUpFirm::reject()
{
    // Closing waits until the update is over.
    if (ui->btnClose->isEnabled())
        QDialog::reject();
}

void TfTUpFirm::closeEvent(QCloseEvent *event)
{
    // Covers closing from the window frame, which does not go through reject.
    if (!ui->btnClose->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
