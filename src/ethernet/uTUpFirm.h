#pragma once

#include "ethernet/uDeviceComm.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class ITftpSender;
namespace Ui {
class TfTUpFirm;
}

// What the dialog's controls show for its file choices.
struct TUpFirmControls {
    bool RomEnabled = false;  // eROMFile and btnROMFile
    bool CobEnabled = false;  // eCOBFile and btnCOBFile
    bool DestVisible = false; // lWebDest and cbWebDest
    bool UpdateEnabled = false;

    static TUpFirmControls For(bool romChecked, bool romChosen, bool cobChecked, bool cobChosen);
};

// "Update Firmware ...": the module's address, the firmware (".rom") and
// web-page (".cob") files and the web destination; Update sends them
// through TXPortUpgrade with a progress gauge. The dialog cannot be closed
// while an update runs.
class TfTUpFirm : public QDialog {
    Q_OBJECT
public:
    explicit TfTUpFirm(QWidget *parent = nullptr);
    ~TfTUpFirm() override;

    void SetIPAddress(const QString &address);

    // Seams for tests: the open-file dialog (caption, filter; empty when
    // cancelled), the device discovery (the chosen address; empty when none;
    // the Find Device dialog by default), the TFTP sender (nullptr takes
    // libcurl's) and the module's configuration port.
    std::function<QString(const QString &caption, const QString &filter)> ChooseFile;
    std::function<QString()> FindDevice;
    ITftpSender *Tftp = nullptr;
    quint16 ConfigPort = XPortUdpPort;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void btnFindDevClick();
    void btnROMFileClick();
    void btnCOBFileClick();
    void btnUpdateClick();
    void UpdateControls();
    void SaveAndDisable();
    void RestoreControls();
    void ShowProgress(int percent);

    std::unique_ptr<Ui::TfTUpFirm> ui;
    QString romPath_;
    QString cobPath_;
    QHash<QWidget *, bool> enabled_;
    bool gaugeVisible_ = false;
};
