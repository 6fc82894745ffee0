/*
 * A dialog that takes a MAC address and a new IP address (or DHCP) for one module and sends the
 * change. Each time the dialog is shown, FormShow writes the captions and the IPText and MacText
 * values into the form. The Change button hides the dialog, runs a TXPortIPChange with the
 * dialog's messages, network and pinger, shows the outcome in a message box and ends the dialog.
 * While the DHCP box is checked, the typed address waits in SavedIP and the field shows 0.0.0.0.
 */
#include "ethernet/uXPortIPChangeGUI.h"

#include "shell/uClock.h"
#include "shell/uMessages.h"

#include "ui_uXPortIPChangeGUI.h"

#include <QApplication>
#include <QGuiApplication>

namespace {

// Positions in texts_; the six change messages start at txFirstMessage.
enum TText { txCaption, txChange, txCancel, txIPLabel, txMacLabel, txArp, txFirstMessage };
// The module needs a moment for its new address before the next search.
constexpr int SettleMs = 1000;

// The hourglass for as long as it lives.
class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// An ARP change gets a warning, because its message says the address is only temporary.
TMsgDlgType BoxType(int code)
{
    if (code == TXPortIPChange::BroadcastSent)
        return TMsgDlgType::mtInformation;
    return code == TXPortIPChange::ArpDone ? TMsgDlgType::mtWarning : TMsgDlgType::mtError;
}

} // namespace

TfXPortIPChangeGUI::TfXPortIPChangeGUI(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfXPortIPChangeGUI>())
{
    ui->setupUi(this);
    // A title bar without window buttons, so Cancel or Escape closes the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Starts from the form's own texts, so a dialog that never gets SetTexts shows these and the
    // default messages.
    texts_ = {windowTitle(),
              ui->BBChange->text(),
              ui->BBCancel->text(),
              ui->LabIPAddress->text(),
              ui->LabMacAddress->text(),
              ui->ChBARPOnly->text()};
    const TXPortIPChangeMsgLngSupport messages = XPortIPChangeTexts::Defaults();
    std::copy(messages.begin(), messages.end(), texts_.begin() + txFirstMessage);
    connect(ui->BBChange, &QPushButton::clicked, this, &TfXPortIPChangeGUI::BBChangeClick);
    connect(ui->BBCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ChbDHCP, &QCheckBox::toggled, this, &TfXPortIPChangeGUI::ChbDHCPClick);
}

TfXPortIPChangeGUI::~TfXPortIPChangeGUI() = default;

void TfXPortIPChangeGUI::SetTexts(const TXPortIPChangeLangSupport &texts) { texts_ = texts; }

void TfXPortIPChangeGUI::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so IPText and MacText set before showing replace whatever the form held.
    FormShow();
}

void TfXPortIPChangeGUI::FormShow()
{
    setWindowTitle(texts_[txCaption]);
    ui->BBChange->setText(texts_[txChange]);
    ui->BBCancel->setText(texts_[txCancel]);
    ui->LabIPAddress->setText(texts_[txIPLabel]);
    ui->LabMacAddress->setText(texts_[txMacLabel]);
    ui->ChBARPOnly->setText(texts_[txArp]);
    ui->IPEdtAddress->setText(IPText);
    ui->EdtMac->setText(MacText);
    ui->ChBARPOnly->setVisible(!HelpMode);
    ui->ChbDHCP->setVisible(ShowDhcp);
    ui->IPEdtAddress->setFocus();
}

void TfXPortIPChangeGUI::ChbDHCPClick(bool checked)
{
    if (checked) {
        SavedIP = ui->IPEdtAddress->text();
        ui->IPEdtAddress->setText(QStringLiteral("0.0.0.0"));
        // ARP is switched off because ChangeByArp refuses 0.0.0.0.
        ui->ChBARPOnly->setChecked(false);
    } else {
        ui->IPEdtAddress->setText(SavedIP);
    }
    ui->IPEdtAddress->setEnabled(!checked);
    ui->ChBARPOnly->setEnabled(!checked);
}

void TfXPortIPChangeGUI::BBChangeClick()
{
    TXPortIPChange change;
    // Hidden while the change runs, which can take seconds of pinging and waiting.
    hide();
    TXPortIPChangeMsgLngSupport messages;
    std::copy(texts_.begin() + txFirstMessage, texts_.end(), messages.begin());
    change.SetMessages(messages);
    change.SetNetwork(network_);
    if (pinger_)
        change.SetPinger(pinger_);
    // The trimmed values are stored back, so the caller can read what was sent after the dialog
    // ends.
    MacText = ui->EdtMac->text().trimmed();
    IPText = ui->IPEdtAddress->text().trimmed();
    int code = TXPortIPChange::Failed;
    QString message;
    int result = mrCancel;
    {
        const TWaitCursor hourglass;
        // In help mode the broadcast goes out from every adapter.
        change.AllAdapters = HelpMode;
        change.UseArp = ui->ChBARPOnly->isChecked();
        if (change.ChangeIP(MacText, IPText, code, message, AdapterAddress)) {
            result = mrOk;
            // The settle pause runs under the hourglass, and only after a successful change.
            Delay(SettleMs);
        }
    }
    // The default texts break lines with CR LF; the message box gets single line feeds.
    message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ShowMessageOK(message, BoxType(code));
    done(result == mrOk ? QDialog::Accepted : QDialog::Rejected);
}
