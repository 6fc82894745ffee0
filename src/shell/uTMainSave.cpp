// The main window's Save Changes, and the question that keeps unsaved edits
// from being dropped without a word.

#include "shell/uTMain.h"

#include "calibration/uCalibGroups.h"
#include "serialconfig/uTProtChg.h"
#include "serialconfig/uWriteSettings.h"
#include "shell/uMessages.h"
#include "shell/uWritePreview.h"
#include "ui_uTMain.h"

void TfTMain::WriteToSensor()
{
    // A save started by a page may find the sensor disconnected meanwhile.
    if (!Session.Connected())
        return;
    IConnectionUi &windowUi = *this;
    try {
        TSensorWriter writer(Session, *connection_, windowUi);
        writer.Hooks.ServicePage = [this](TSegmentImage &image2) { calibGroups_->StoreSettings(image2); };
        writer.RunWizard = [this](const TProtChgRequest &request) { return TfProtChg::Execute(this, request); };
        writer.Confirm = [](const TAuditFields &changes) { return WritePreview::Confirm(tr("Save Changes"), changes); };
        writer.WriteToSensor(SerialConfigPages(), EthernetFrames());
    } catch (const ESensorChanged &e) {
        // The window would go on showing a sensor that is no longer there:
        // the message asks for a new connection, so the old one ends.
        ShowMessageOK(e.Message(), TMsgDlgType::mtError);
        Disconnect();
    }
}

bool TfTMain::EditsPending() const { return Session.Connected() && ui->btnSave->isEnabled(); }

bool TfTMain::SettleEdits()
{
    if (!EditsPending())
        return true;
    const int answer = ShowMessageBox(tr("Save the changed settings to the sensor?"), TMsgDlgType::mtConfirmation,
                                      mbSave | mbDiscard | mbCancel, mrSave);
    if (answer == mrDiscard)
        return true;
    if (answer != mrSave)
        return false;
    // Save Changes disconnects the sensor when it has written everything;
    // a sensor still connected kept the edits (failure, or the user gave up).
    RunGuarded([this] { WriteToSensor(); });
    return !Session.Connected();
}
