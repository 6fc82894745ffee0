#pragma once

#include "ethernet/uXPortIPChange.h"

#include <QDialog>

#include <array>
#include <memory>

class IPinger;

namespace Ui {
class TfXPortIPChangeGUI;
}

// The twelve texts of the dialog in this order: caption, Change, Cancel, IP
// label, MAC label, ARP check box, then the six messages of the change.
using TXPortIPChangeLangSupport = std::array<QString, 12>;

// "Change IP address": a new address (or DHCP) for one module, named by its
// MAC address. Opened by the search dialog for a found module, or in help
// mode for a module the search did not find (the broadcast then goes out
// from every adapter). Ends with OK when the change was sent, after a second
// that gives the module time before the search runs again.
class TfXPortIPChangeGUI : public QDialog {
    Q_OBJECT
public:
    explicit TfXPortIPChangeGUI(QWidget *parent = nullptr);
    ~TfXPortIPChangeGUI() override;

    // Set before the dialog is shown.
    QString IPText = QStringLiteral("0.0.0.0");
    QString MacText = QStringLiteral("00-00-00-00-00-00");
    bool ShowDhcp = true;
    QString SavedIP = QStringLiteral("0.0.0.0");
    bool HelpMode = false;
    QString AdapterAddress;

    void SetTexts(const TXPortIPChangeLangSupport &texts);
    // Where the change goes; the pinger that checks the address is free.
    void SetNetwork(const TDiscoveryNetwork &network) { network_ = network; }
    void SetPinger(IPinger *pinger) { pinger_ = pinger; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void BBChangeClick();
    void ChbDHCPClick(bool checked);

    std::unique_ptr<Ui::TfXPortIPChangeGUI> ui;
    TXPortIPChangeLangSupport texts_;
    TDiscoveryNetwork network_;
    IPinger *pinger_ = nullptr;
};
