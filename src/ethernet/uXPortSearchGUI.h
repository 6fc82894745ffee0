#pragma once

#include "ethernet/uXPortSearch.h"

#include <QDialog>

#include <memory>
#include <optional>

class IPinger;
class QTreeWidgetItem;

namespace Ui {
class TfXPortSearchGUI;
}

// "Find device": searches the local networks as soon as it is shown and
// lists every module found (IP address, MAC address, firmware, device type,
// description; the adapter in a hidden column). Modules the program cannot
// configure are drawn grey yet can be chosen. Select (or a double click)
// ends it with OK; Change IP and "Help! My device wasn't found!" open the IP
// change dialog and search again after a change was sent.
class TfXPortSearchGUI : public QDialog {
    Q_OBJECT
public:
    explicit TfXPortSearchGUI(QWidget *parent = nullptr);
    ~TfXPortSearchGUI() override;

    // The program's INI file: type names, time-out and the network's keys.
    void SetIniFile(const QString &fileName) { iniFile_ = fileName; }
    // Overrides the network the INI file names (tests, unusual networks).
    void SetNetwork(const TDiscoveryNetwork &network) { network_ = network; }
    // The pinger of the IP change dialog.
    void SetPinger(IPinger *pinger) { pinger_ = pinger; }

    // The selected row's addresses; empty when the list is empty.
    QString SelectedIP() const;
    QString SelectedMAC() const;

    // The selected address on OK, nothing otherwise; runs the dialog.
    static std::optional<QString> Execute(QWidget *parent, const QString &iniFile);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RunSearch();
    void Fill(const QList<TXportPar> &devices);
    void UpdateButtons();
    void HeaderClick(int column);
    void btnChangeIPClick();
    void btnHelpClick();
    void OpenIPChange(bool helpMode);
    QTreeWidgetItem *Selected() const;

    std::unique_ptr<Ui::TfXPortSearchGUI> ui;
    QString iniFile_;
    std::optional<TDiscoveryNetwork> network_;
    IPinger *pinger_ = nullptr;
    int sortColumn_ = -1;
    bool searching_ = false;
    bool shownOnce_ = false;
};
