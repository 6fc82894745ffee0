/*
 * Sends every message box of the program through one installed presenter, or answers with the
 * box's default result when no presenter is installed. The Show* functions fill a TMessageRequest
 * and hand it to Present, which sets the type's caption when no title was given. ButtonResult,
 * MessageTitle and ButtonsInOrder let a presenter turn a request into buttons, a caption and a
 * result. ShowWriteProtected picks its wording from the device and attaches the jumper-picture
 * Help action. RunGuarded turns a failing command into an error box.
 */
#include "shell/uMessages.h"

#include "shell/uErrors.h"

#include <QCoreApplication>

namespace {

// Not owned; Present and the Help action of ShowWriteProtected both read it at the moment they
// run, so a presenter swapped later is the one that answers.
IMessagePresenter *currentPresenter = nullptr;

// Display order, unrelated to bit order: mbOK | mbCancel | mbHelp comes out OK, Cancel, Help, and
// Save and Discard lead although their bits are the highest.
constexpr TMsgDlgBtn ButtonOrder[] = {mbSave,  mbDiscard, mbYes, mbNo,      mbOK,       mbCancel, mbAbort,
                                      mbRetry, mbIgnore,  mbAll, mbNoToAll, mbYesToAll, mbHelp};

// The unit's texts, translated under the context "Messages".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(Messages)
};

} // namespace

// A value that is not one named button, such as a combination of flags, falls through the switch
// to mrNone.
int ButtonResult(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbSave: return mrSave;
    case mbDiscard: return mrDiscard;
    }
    return mrNone;
}

// mtCustom has no caption of its own and takes the application's name.
QString MessageTitle(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return TTexts::tr("Warning");
    case TMsgDlgType::mtError: return TTexts::tr("Error");
    case TMsgDlgType::mtInformation: return TTexts::tr("Information");
    case TMsgDlgType::mtConfirmation: return TTexts::tr("Confirm");
    case TMsgDlgType::mtCustom: break;
    }
    return QCoreApplication::applicationName();
}

// For mbNo | mbYes | mbCancel the list is Yes, No, Cancel; bits outside ButtonOrder are dropped,
// and an empty set gives an empty list.
QList<TMsgDlgBtn> ButtonsInOrder(TMsgDlgButtons buttons)
{
    QList<TMsgDlgBtn> list;
    for (TMsgDlgBtn b : ButtonOrder)
        if ((buttons & b) != 0)
            list.append(b);
    return list;
}

IMessagePresenter *MessagePresenter() { return currentPresenter; }

void SetMessagePresenter(IMessagePresenter *presenter) { currentPresenter = presenter; }

namespace {

// Takes the request by value so that the caption can be filled in without touching the caller's
// copy; with no presenter, ShowMessageOK returns mrOk.
int Present(TMessageRequest request)
{
    if (request.title.isEmpty())
        request.title = MessageTitle(request.type);
    if (currentPresenter == nullptr)
        return request.defaultResult;
    return currentPresenter->Show(request);
}

} // namespace

int ShowMessageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int defaultResult)
{
    TMessageRequest request;
    request.text = text;
    request.type = type;
    request.buttons = buttons;
    request.defaultResult = defaultResult;
    return Present(request);
}

int ShowMessageOK(const QString &text, TMsgDlgType type) { return ShowMessageBox(text, type, mbOK, mrOk); }

int ShowMessageOKDetails(const QString &text, const QString &details, TMsgDlgType type)
{
    return ShowMessageBoxDetails(text, details, type, mbOK, mrOk);
}

int ShowMessageBoxDetails(const QString &text, const QString &details, TMsgDlgType type, TMsgDlgButtons buttons,
                          int defaultResult)
{
    TMessageRequest request;
    request.text = text;
    request.details = details;
    request.type = type;
    request.buttons = buttons;
    request.defaultResult = defaultResult;
    return Present(request);
}

int ShowMessageBoxTitled(const QString &title, const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                         int defaultResult)
{
    TMessageRequest request;
    request.title = title;
    request.text = text;
    request.type = type;
    request.buttons = buttons;
    request.defaultResult = defaultResult;
    return Present(request);
}

int ShowWriteProtected(const QString &text, TMsgDlgType type, int defaultResult, TMsgDlgButtons buttons,
                       const TWriteProtectDevice &device)
{
    TMessageRequest request;
    request.type = type;
    request.defaultResult = defaultResult;
    // The keypad wording replaces the caller's text and keeps every requested button except Help,
    // so mbOK | mbHelp becomes mbOK and no help action is set.
    if (device.keypadWording) {
        request.text = TTexts::tr("Sensor is write-protected! Please close jumper or hold 'Set' button while writing!");
        request.buttons = buttons & ~static_cast<TMsgDlgButtons>(mbHelp);
    } else {
        request.text = text;
        request.buttons = buttons;
        // Copied by value so that the action keeps no reference to device once this call returns.
        const int picture = device.jumperPicture;
        request.help = [picture] {
            if (currentPresenter != nullptr)
                currentPresenter->ShowJumperPicture(picture);
        };
    }
    return Present(request);
}

int ShowWriteProtected(const QString &text, TMsgDlgType type, const TWriteProtectDevice &device)
{
    return ShowWriteProtected(text, type, mrOk, mbOK | mbHelp, device);
}

void RunGuarded(const std::function<void()> &command)
{
    // The program's Exception is caught before std::exception; anything else leaves this function
    // uncaught.
    try {
        command();
    } catch (const Exception &e) {
        ShowMessageOK(e.Message(), TMsgDlgType::mtError);
    } catch (const std::exception &e) {
        ShowMessageOK(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError);
    }
}
