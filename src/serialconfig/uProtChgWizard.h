#pragma once

#include "serialconfig/uProtChgSequence.h"

#include <QString>

#include <array>
#include <functional>

class TSyncRS;
class TSession;
struct TCommSettingsChoice;

// What a protocol change asks of the device.
struct TProtChgRequest {
    int Port = 1;
    quint32 NewBaudRate = 9600;
    int NewAddress = 1; // the letter's code for Poseidon
    quint8 NewProtocol = 1;
    // The device reaches ModBus, 9600 bit/s, address 1 by its button alone.
    bool ButtonOnly = false;
    // 0 none, 1 or 2: the inside of the device with button and jumper.
    int Picture = 0;
};

// The protocol change wizard without its window: which steps the user walks,
// where the arrows lead, the conversation with the service menu and when the
// wizard may be closed. The dialog TfProtChg and `pelinor-cli set-protocol`
// both show it.
//
// States: walking (the arrows move between the visible steps), changing (the
// menu conversation runs; arrows and closing are refused), done (the last
// step with OK; closing only through OK) and failed (the error page; ">>"
// leads back to the first step).
class TProtChgWizard {
public:
    using TProcessEvents = std::function<void()>;
    using TStepSent = std::function<void(const TMenuStep &step)>;

    TProtChgWizard();

    // Each setter stores its value and recomputes the walk.
    void SetNewBaudRate(quint32 rate);
    void SetNewAddress(int address);
    void SetNewProtocol(quint8 protocolType);
    void SetButtonOnly(bool buttonOnly);
    // The device is powered from an external supply (rbExternal).
    void SetExternalSupply(bool external);

    int Port = 1;
    quint32 NewBaudRate() const { return newBaudRate_; }
    int NewAddress() const { return newAddress_; }
    quint8 NewProtocol() const { return newProtocol_; }
    bool ButtonOnly() const { return buttonOnly_; }
    bool ExternalSupply() const { return external_; }

    // The device reaches the wanted settings by its button alone: it is
    // asked for ModBus at 9600 bit/s, address 1, and the caller allowed it.
    bool ButtonWalk() const;
    bool PageVisible(TProtChgPage page) const;
    TProtChgPage ActivePage() const { return active_; }
    bool ChangeDone() const { return changeDone_; }
    bool Changing() const { return changing_; }
    bool NavigationShown() const;
    bool PrevEnabled() const;
    bool NextEnabled() const;
    bool OkShown() const;
    // Closing is refused while the menu conversation runs and, after a
    // completed change, until OK was pressed.
    bool CanClose() const;

    // The arrows; ignored while the conversation runs.
    void SelectPage(bool forward);
    // Button-only mode: the user did it by the button, nothing is sent.
    void Confirm();
    // The menu conversation on port Port at 9600 bit/s 8N1. The next step on
    // success, the error page on silence or a port error; true when done.
    // processEvents runs after every read; stepSent after every character
    // the menu answered.
    bool ChangeProtocol(const TProcessEvents &processEvents = {}, const TStepSent &stepSent = {});
    void PressOk() { okPressed_ = true; }

    // The instruction a step shows (the error page's text for Error).
    static QString PageText(TProtChgPage page);

private:
    void UpdateSteps();
    void ShowStep(TProtChgPage page);
    // The next visible page after from (forwards or backwards, wrapping).
    TProtChgPage NextVisible(TProtChgPage from, bool forward) const;

    quint32 newBaudRate_ = 9600;
    int newAddress_ = 1;
    quint8 newProtocol_ = 1;
    bool buttonOnly_ = false;
    bool external_ = false;
    bool changeDone_ = false;
    bool changing_ = false;
    bool okPressed_ = false;
    TProtChgPage active_ = TProtChgPage::Step1;
    std::array<bool, ProtChgPageCount> visible_{};
};

// Sends text on an open port and waits up to timeoutMs on the program's
// clock for an answer; the answer is then read until the line is quiet (at
// most another timeoutMs). Raises EAbort when nothing came, the port's error
// when it fails.
void SendAndWait(TSyncRS &port, const QByteArray &text, int timeoutMs,
                 const TProtChgWizard::TProcessEvents &processEvents = {});

// Opens COM port portNo at 9600 bit/s 8N1, walks the service menu through
// steps, and closes the port, also on failure.
void RunChangeSequence(int portNo, const QList<TMenuStep> &steps,
                       const TProtChgWizard::TProcessEvents &processEvents = {},
                       const TProtChgWizard::TStepSent &stepSent = {});

// The line settings a protocol change's audit line names, as texts.
struct TLineSettingsText {
    QString Protocol;
    QString BaudRate;
    QString Address;
};
// The texts of a protocol type, baud rate and address (a letter's code when
// charAddress).
TLineSettingsText LineSettingsTextOf(quint8 protocolType, quint32 baudRate, int address, bool charAddress);
// Appends the audit line of a completed protocol change: the settings
// before (empty texts when not known) and after, under the sensor's serial
// number (empty when not known).
void AuditProtocolChange(const QString &serial, const TLineSettingsText &before, const TLineSettingsText &after);

// The protocol change of Save Changes (the window's ChangeProtocol): the connected protocol's port is closed before
// the wizard opens the same COM port (after it, when the button alone does
// the change and nothing is sent), the wizard runs, and on result 1 the
// session takes the new protocol, baud rate and address. Returns the
// wizard's result.
using TRunWizard = std::function<int(const TProtChgRequest &request)>;
int ChangeProtocol(TSession &session, quint8 connectedProtocol, const TCommSettingsChoice &choice,
                   const TRunWizard &runWizard);
