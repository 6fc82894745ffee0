/*
 * Holds the protocol change wizard's state without a window and talks to the device's service menu
 * over a serial port. The setters store the wanted settings and rebuild visible_ through
 * UpdateSteps, which keeps active_ on a visible page. SelectPage, Confirm and ChangeProtocol move
 * active_ with NextVisible, and the Enabled and Shown queries read changeDone_, changing_ and
 * okPressed_. ChangeProtocol hands MenuSequence's steps to RunChangeSequence, which opens the port
 * and calls SendAndWait for each step. The free ChangeProtocol closes the session's protocol port
 * around a caller-supplied wizard run and, on result 1, writes the new settings into the session
 * and the audit trail.
 */
#include "serialconfig/uProtChgWizard.h"

#include "model/uProtocol.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uSaveChanges.h"
#include "serialconfig/uWriteAudit.h"
#include "shell/uAuditTrail.h"
#include "shell/uClock.h"
#include "shell/uErrors.h"
#include "shell/uSession.h"
#include "shell/uValues.h"
#include "transport/uSyncRS.h"

#include <QCoreApplication>

namespace {

constexpr quint32 ButtonBaudRate = 9600;
constexpr int ButtonAddress = 1;
// LastPage is the highest page index: the arrows stop before it, and OK appears on it after a
// change.
constexpr int LastPage = ProtChgPageCount - 1;
// The menu talks 8N1: parity none, eight data bits, one stop bit, no flow
// control.
constexpr int NoParity = 0;
constexpr int EightDataBits = 4;
constexpr int OneStopBit = 0;
constexpr int NoFlowControl = 0;

// The unit's texts, translated under the context "TfProtChg".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfProtChg)
};

int Index(TProtChgPage page) { return static_cast<int>(page); }

} // namespace

TProtChgWizard::TProtChgWizard()
{
    // All pages start visible, then UpdateSteps sets the visibility of the real walk; active_
    // starts at its default, Step1.
    visible_.fill(true);
    UpdateSteps();
    // Starts on the first visible page after Error in index order, wrapping round; if no other
    // page is visible, NextVisible returns Error itself.
    ShowStep(NextVisible(TProtChgPage::Error, true));
}

void TProtChgWizard::SetNewBaudRate(quint32 rate)
{
    newBaudRate_ = rate;
    UpdateSteps();
}

void TProtChgWizard::SetNewAddress(int address)
{
    newAddress_ = address;
    UpdateSteps();
}

void TProtChgWizard::SetNewProtocol(quint8 protocolType)
{
    newProtocol_ = protocolType;
    UpdateSteps();
}

void TProtChgWizard::SetButtonOnly(bool buttonOnly)
{
    buttonOnly_ = buttonOnly;
    UpdateSteps();
}

void TProtChgWizard::SetExternalSupply(bool external)
{
    external_ = external;
    UpdateSteps();
}

bool TProtChgWizard::ButtonWalk() const
{
    // All four must hold. A button-only request for any other protocol, rate or address gives
    // false, and ProtChgPageVisible then gets the other walk.
    return buttonOnly_ && newProtocol_ == ProtocolType::ModBus && newBaudRate_ == ButtonBaudRate &&
           newAddress_ == ButtonAddress;
}

bool TProtChgWizard::PageVisible(TProtChgPage page) const { return visible_[Index(page)]; }

void TProtChgWizard::UpdateSteps()
{
    // A page that leaves the walk hands its place among the shown pages to
    // the page that takes it in the new walk.
    int position = 0;
    // position counts the visible pages before active_ in the old walk: with only visible_[1] and
    // visible_[3] set below an active_ at index 4, position is 2.
    for (int i = 0; i < Index(active_); ++i)
        position += visible_[i] ? 1 : 0;
    for (int i = 0; i < ProtChgPageCount; ++i)
        visible_[i] = ProtChgPageVisible(TProtChgPage(i), ButtonWalk(), external_);
    if (PageVisible(active_))
        return;
    // When active_ was hidden, each visible page is taken in turn, and the loop stops at the one
    // holding the old position, counted from zero: with position 2 the third visible page wins.
    // Fewer visible pages leave active_ on the last of them, and none at all leaves it unchanged.
    for (int i = 0; i < ProtChgPageCount; ++i) {
        if (visible_[i])
            active_ = TProtChgPage(i);
        if (visible_[i] && position-- == 0)
            break;
    }
}

TProtChgPage TProtChgWizard::NextVisible(TProtChgPage from, bool forward) const
{
    int i = Index(from);
    for (int n = 0; n < ProtChgPageCount; ++n) {
        // Stepping back adds ProtChgPageCount - 1 instead of subtracting one, so the modulo never
        // sees a negative number; from index 0 it lands on ProtChgPageCount - 1.
        i = (i + (forward ? 1 : ProtChgPageCount - 1)) % ProtChgPageCount;
        if (PageVisible(TProtChgPage(i)))
            return TProtChgPage(i);
    }
    // Reached only when no page at all is visible; if just from is visible, the last turn of the
    // loop returns it.
    return from;
}

void TProtChgWizard::ShowStep(TProtChgPage page) { active_ = page; }

// Navigation disappears only on the last page after a completed change, exactly where OkShown
// becomes true.
bool TProtChgWizard::NavigationShown() const { return !(changeDone_ && Index(active_) == LastPage); }

// The arrows never lead to the error page, nor to the last step: that one is
// reached through a change button only.
bool TProtChgWizard::PrevEnabled() const
{
    // Back is refused on index 0 and when the previous visible page, wrapping round, would be
    // index 0.
    return NavigationShown() && Index(active_) != 0 && Index(NextVisible(active_, false)) > 0;
}

bool TProtChgWizard::NextEnabled() const
{
    // Forward is refused on LastPage and when the next visible page would be LastPage itself.
    return NavigationShown() && Index(active_) != LastPage && Index(NextVisible(active_, true)) < LastPage;
}

bool TProtChgWizard::OkShown() const { return changeDone_ && Index(active_) == LastPage; }

bool TProtChgWizard::CanClose() const { return !changing_ && (!changeDone_ || okPressed_); }

void TProtChgWizard::SelectPage(bool forward)
{
    // The check uses the arrow state of the current page, so a refused press leaves active_ as it
    // is.
    if (changing_ || !(forward ? NextEnabled() : PrevEnabled()))
        return;
    ShowStep(NextVisible(active_, forward));
}

void TProtChgWizard::Confirm()
{
    // Confirm does not check changing_; it marks the change done at once and moves on.
    changeDone_ = true;
    ShowStep(NextVisible(active_, true));
}

bool TProtChgWizard::ChangeProtocol(const TProcessEvents &processEvents, const TStepSent &stepSent)
{
    // A second call during the conversation, for instance from code run by processEvents, returns
    // false and sends nothing.
    if (changing_)
        return false;
    changing_ = true;
    try {
        // Port is the public member set before the call. RunChangeSequence opens it at 9600 bit/s;
        // newBaudRate_ only goes into MenuSequence.
        RunChangeSequence(Port, MenuSequence(newProtocol_, newBaudRate_, newAddress_), processEvents, stepSent);
        changeDone_ = true;
        ShowStep(NextVisible(active_, true));
    } catch (const std::exception &) {
        // Silence and port errors alike: the error page says it, no box.
        ShowStep(TProtChgPage::Error);
    }
    changing_ = false;
    // changeDone_ is not reset on failure, so the result also reflects a change completed earlier.
    return changeDone_;
}

QString TProtChgWizard::PageText(TProtChgPage page)
{
    switch (page) {
    case TProtChgPage::Error: return TTexts::tr("An error has occured when attempt to change protocol!");
    case TProtChgPage::Step1: return TTexts::tr("Choose correct alternative:");
    case TProtChgPage::Step2: return TTexts::tr("Disconnect the device from external power supply.");
    case TProtChgPage::Step3:
        return TTexts::tr(
            "Remove the device cover. Close jumper, press button inside of the device and keep it pressed for "
            "longer than six seconds. After button press there is dEF message blinking at LCD display. Six "
            "seconds later message stays shown and protocol is changed.");
    case TProtChgPage::Step4:
        return TTexts::tr(
            "Remove the device cover. Close jumper, press button inside of the device and keep it pressed.");
    case TProtChgPage::Step5: return TTexts::tr("Connect power supply and then release button inside of the device.");
    case TProtChgPage::Step6:
    case TProtChgPage::Step7: return TTexts::tr("Press the button given below.");
    case TProtChgPage::Step8:
        return TTexts::tr("Press the button given below and then release button inside of the device.");
    case TProtChgPage::Step9: return TTexts::tr("Open jumper and close device again with cover.");
    }
    // Reached only for a value outside the enumerators; the caller then gets an empty text.
    return {};
}

void SendAndWait(TSyncRS &port, const QByteArray &text, int timeoutMs,
                 const TProtChgWizard::TProcessEvents &processEvents)
{
    IClock &clock = Clock();
    // An empty text sends nothing and only waits for whatever the menu says next.
    if (!text.isEmpty())
        port.WriteString(text);
    // Each poll reads at most the receive buffer's size and then lets processEvents run, so the
    // user interface keeps moving while the loop spins.
    const auto readOnce = [&] {
        const bool got = !port.ReadString(port.RecvBufSize()).isEmpty();
        if (processEvents)
            processEvents();
        return got;
    };
    const qint64 sent = clock.NowMs();
    bool answered = false;
    // readOnce runs before the time check, so even a time-out of zero polls once.
    while (!(answered = readOnce()) && clock.NowMs() - sent < timeoutMs) {
    }
    // EAbort carries an empty message; the wizard's ChangeProtocol turns it into the error page.
    if (!answered)
        throw EAbort(QString());
    // What the menu says is not examined; a menu that keeps talking is cut
    // off after the character's time-out so it cannot hold the wizard.
    const qint64 drainStart = clock.NowMs();
    // Every read that returns data keeps the loop going; the first empty read, or timeoutMs after
    // the drain began, ends it.
    while (readOnce() && clock.NowMs() - drainStart < timeoutMs) {
    }
}

void RunChangeSequence(int portNo, const QList<TMenuStep> &steps, const TProtChgWizard::TProcessEvents &processEvents,
                       const TProtChgWizard::TStepSent &stepSent)
{
    TSyncRS port;
    port.SetPort(portNo);
    // The port always runs at 9600 bit/s, matching ButtonBaudRate, whatever the new rate is.
    port.SetBaudRate(br9600);
    port.SetParity(NoParity);
    port.SetDataBits(EightDataBits);
    port.SetStopBits(OneStopBit);
    port.SetFlowControl(NoFlowControl);
    try {
        port.Open();
        // One character is read and dropped after opening, before the first step is sent.
        port.ReadString(1);
        for (const TMenuStep &step : steps) {
            SendAndWait(port, step.Text, step.TimeoutMs, processEvents);
            // stepSent fires only after SendAndWait has returned, that is, after the menu answered
            // that step.
            if (stepSent)
                stepSent(step);
        }
    } catch (...) {
        // Any failure, EAbort included, closes the port before the exception goes on to the
        // caller.
        port.Close();
        throw;
    }
    port.Close();
}

namespace {

// Newer firmware resets the line to ModBus, 9600 bit/s, address 1 when the
// button alone is held.
constexpr int ButtonResetFirmware = 231;

// Closes the connection of the protocol the session is connected with; for any other protocol type
// nothing is closed.
void CloseProtocolPort(TSession &s, quint8 connected)
{
    if (IsAdamProtocol(connected))
        s.Adam.Close();
    else if (connected == ProtocolType::Arion)
        s.Arion.Disconnect();
    else if (connected == ProtocolType::Poseidon)
        s.Poseidon.Disconnect();
}

} // namespace

int ChangeProtocol(TSession &s, quint8 connected, const TCommSettingsChoice &choice, const TRunWizard &runWizard)
{
    TProtChgRequest request;
    request.Port = s.ComPort;
    request.NewBaudRate = choice.BaudRate;
    request.NewAddress = choice.Address;
    request.NewProtocol = choice.ProtocolType;
    // ButtonOnly needs a FirmwareNumber above ButtonResetFirmware plus 9600 bit/s and address 1;
    // the protocol is checked below and by the wizard.
    request.ButtonOnly = FirmwareNumber(s.FirmwareVersion) > ButtonResetFirmware && choice.BaudRate == ButtonBaudRate &&
                         choice.Address == ButtonAddress;
    // Jumper picture 1 maps to picture 2 and every other value to 1, so the request always names a
    // picture.
    request.Picture = s.SensType.GetJumperPicture() == 1 ? 2 : 1;
    const bool buttonWalk = request.ButtonOnly && choice.ProtocolType == ProtocolType::ModBus;
    // In the button walk nothing goes over the COM port, so the session's connection stays open
    // while the wizard runs.
    if (!buttonWalk)
        CloseProtocolPort(s, connected);
    int result = 0;
    try {
        result = runWizard(request);
    } catch (...) {
        // The port is closed on every way out, also when the wizard throws.
        CloseProtocolPort(s, connected);
        throw;
    }
    CloseProtocolPort(s, connected);
    // Any result other than 1 leaves the session and the audit trail untouched.
    if (result != 1)
        return result;
    // The old texts are taken before the session changes; taken afterwards, they would repeat the
    // new settings.
    const TLineSettingsText before{s.Protocol.GetName(), QString::number(s.BitRate.GetValue()), DeviceAddressText(s)};
    s.Protocol.SetProtocolType(choice.ProtocolType);
    // A baud rate of 0 keeps the session's rate, and the after text then repeats the old rate
    // because it reads s.BitRate.
    if (choice.BaudRate > 0)
        s.BitRate.SetValue(choice.BaudRate);
    s.CharAddress = choice.CharAddress;
    s.DeviceAddress = static_cast<quint8>(choice.Address);
    // Under the serial number Save Changes keeps its own line.
    AuditProtocolChange(
        AuditSerialOf(s), before,
        LineSettingsTextOf(choice.ProtocolType, s.BitRate.GetValue(), choice.Address, choice.CharAddress));
    return result;
}

TLineSettingsText LineSettingsTextOf(quint8 protocolType, quint32 baudRate, int address, bool charAddress)
{
    TProtocol protocol;
    protocol.SetProtocolType(protocolType);
    // A character address becomes the single character with that code (65 gives "A"); otherwise
    // the address is shown as a decimal number.
    return {protocol.GetName(), QString::number(baudRate),
            charAddress ? QString(QChar(static_cast<char16_t>(address))) : QString::number(address)};
}

void AuditProtocolChange(const QString &serial, const TLineSettingsText &before, const TLineSettingsText &after)
{
    const TAuditFields fields = {{QStringLiteral("Protocol"), before.Protocol, after.Protocol},
                                 {QStringLiteral("Baud rate"), before.BaudRate, after.BaudRate},
                                 {QStringLiteral("Address"), before.Address, after.Address}};
    // Always logged as a success; ChangeProtocol calls it only after the wizard returned 1.
    AppendAudit(serial, AuditCommand::ProtocolChange, fields, TAuditResult::Success());
}
