/*
 * Runs the device-finding dialog. The first show schedules a search. RunSearch asks TXportSearch
 * for devices using the INI file and any network override. Fill builds one sortable row per
 * device, and UpdateButtons derives each button's state from the searching flag, the row count and
 * the selected row's firmware. The searching_ flag is held true for the length of a search by
 * TSearching, which keeps a second search from starting. Change IP and Help open the IP change
 * dialog with the same network and pinger, and an accepted change starts a new search.
 */
#include "ethernet/uXPortSearchGUI.h"

#include "ethernet/uXPortIPChangeGUI.h"
#include "shell/uMessages.h"

#include "ui_uXPortSearchGUI.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QTimer>

namespace {

using namespace XPortSearchRows;

// Per-row data is stored on the IP column under these roles: whether the firmware passes
// IsSelectable, and the device's ExtraWord.
constexpr int SelectableRole = Qt::UserRole;
constexpr int ExtraWordRole = Qt::UserRole + 1;

// A row that sorts by the rules of its column.
class TDeviceItem final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Qt calls this while sorting rows. Compare applies the sort column's own rules, and an item
    // without a tree compares by column 0.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return Compare(column, text(column), other.text(column)) < 0;
    }
};

// Every button off and the hourglass while a search runs.
class TSearching {
public:
    // The flag and the wait cursor stay set from construction to destruction, so both are undone
    // even when the search throws.
    explicit TSearching(bool &flag) : flag_(flag)
    {
        flag_ = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TSearching()
    {
        QGuiApplication::restoreOverrideCursor();
        flag_ = false;
    }
    TSearching(const TSearching &) = delete;
    TSearching &operator=(const TSearching &) = delete;

private:
    bool &flag_;
};

} // namespace

// The adapter column is hidden yet keeps its text for the IP change dialog. The final
// UpdateButtons sets the buttons for the still empty list.
TfXPortSearchGUI::TfXPortSearchGUI(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfXPortSearchGUI>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->lvDevices->setColumnHidden(ColAdapter, true);
    ui->lvDevices->header()->setSectionsClickable(true);
    connect(ui->lvDevices->header(), &QHeaderView::sectionClicked, this, &TfXPortSearchGUI::HeaderClick);
    connect(ui->lvDevices, &QTreeWidget::itemSelectionChanged, this, &TfXPortSearchGUI::UpdateButtons);
    // A double click on a row ends the dialog with OK, the same as Select.
    connect(ui->lvDevices, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(ui->btnSearch, &QPushButton::clicked, this, &TfXPortSearchGUI::RunSearch);
    connect(ui->btnChangeIP, &QPushButton::clicked, this, &TfXPortSearchGUI::btnChangeIPClick);
    connect(ui->btnHelp, &QPushButton::clicked, this, &TfXPortSearchGUI::btnHelpClick);
    connect(ui->btnSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateButtons();
}

TfXPortSearchGUI::~TfXPortSearchGUI() = default;

// Returns nothing on cancel. On OK it returns the selected row's IP, which is an empty string when
// no row is selected.
std::optional<QString> TfXPortSearchGUI::Execute(QWidget *parent, const QString &iniFile)
{
    TfXPortSearchGUI dialog(parent);
    dialog.SetIniFile(iniFile);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.SelectedIP();
}

void TfXPortSearchGUI::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // std::exchange returns the old value, so only the first show schedules a search; later shows
    // do not.
    if (std::exchange(shownOnce_, true))
        return;
    // Once the dialog is on the screen, so the hourglass shows over it.
    QTimer::singleShot(0, this, &TfXPortSearchGUI::RunSearch);
}

QTreeWidgetItem *TfXPortSearchGUI::Selected() const
{
    const QList<QTreeWidgetItem *> selected = ui->lvDevices->selectedItems();
    // Only the first selected item counts; null when nothing is selected.
    return selected.isEmpty() ? nullptr : selected.first();
}

QString TfXPortSearchGUI::SelectedIP() const
{
    const QTreeWidgetItem *item = Selected();
    return item ? item->text(ColIP) : QString();
}

QString TfXPortSearchGUI::SelectedMAC() const
{
    const QTreeWidgetItem *item = Selected();
    return item ? item->text(ColMac) : QString();
}

void TfXPortSearchGUI::RunSearch()
{
    // Returns at once while a search is already running.
    if (searching_)
        return;
    QList<TXportPar> devices;
    {
        const TSearching running(searching_);
        // Disables the buttons now that searching_ is true.
        UpdateButtons();
        TXportSearch search;
        if (!iniFile_.isEmpty())
            search.SetConfigFile(iniFile_);
        if (network_)
            search.SetNetwork(*network_);
        search.Search();
        devices = search.Devices;
    }
    Fill(devices);
    UpdateButtons();
}

void TfXPortSearchGUI::Fill(const QList<TXportPar> &devices)
{
    QTreeWidget *list = ui->lvDevices;
    list->clear();
    // Devices that fail IsSelectable are drawn in the palette's disabled text colour but can still
    // be selected.
    const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
    for (const TXportPar &device : devices) {
        auto *item = new TDeviceItem(list);
        const bool selectable = IsSelectable(device.Firmware);
        for (int column = 0; column < ColumnCount; ++column) {
            item->setText(column, Text(device, column));
            if (!selectable)
                item->setForeground(column, grey);
        }
        item->setData(ColIP, SelectableRole, selectable);
        item->setData(ColIP, ExtraWordRole, device.ExtraWord);
    }
    // Only the columns before ColAdapter are sized to fit their contents.
    for (int column = 0; column < ColAdapter; ++column)
        list->resizeColumnToContents(column);
    if (list->topLevelItemCount() > 0) {
        list->setFocus();
        // The first row becomes current, so a result is preselected.
        list->setCurrentItem(list->topLevelItem(0));
    }
    // Reapplies the last header sort. The value -1 means no header was clicked, so the search
    // order stays.
    if (sortColumn_ >= 0)
        list->sortItems(sortColumn_, Qt::AscendingOrder);
}

void TfXPortSearchGUI::UpdateButtons()
{
    const QTreeWidgetItem *item = Selected();
    const TButtons b =
        Buttons(searching_, ui->lvDevices->topLevelItemCount(), item ? item->text(ColFirmware) : QString());
    ui->btnSearch->setEnabled(b.Search);
    ui->btnHelp->setEnabled(b.Help);
    ui->btnChangeIP->setEnabled(b.ChangeIP);
    ui->btnSelect->setEnabled(b.Select);
}

void TfXPortSearchGUI::HeaderClick(int column)
{
    // The hidden adapter column is never a sort key.
    if (column == ColAdapter)
        return;
    sortColumn_ = column;
    ui->lvDevices->sortItems(column, Qt::AscendingOrder);
}

void TfXPortSearchGUI::btnChangeIPClick()
{
    if (Selected())
        OpenIPChange(false);
}

void TfXPortSearchGUI::btnHelpClick() { OpenIPChange(true); }

// In normal mode the dialog gets the selected row's addresses; help mode leaves them blank. An
// accepted dialog triggers a fresh search.
void TfXPortSearchGUI::OpenIPChange(bool helpMode)
{
    TfXPortIPChangeGUI dialog(this);
    TDiscoveryNetwork network;
    if (!iniFile_.isEmpty())
        network.ReadIni(iniFile_);
    dialog.SetNetwork(network_.value_or(network));
    dialog.SetPinger(pinger_);
    TXPortIPChangeLangSupport texts = {
        tr("Change IP address"), tr("Change"),      tr("Cancel"),
        tr("IP address"),        tr("MAC address"), tr("Set IP address to ARP table only")};
    const TXPortIPChangeMsgLngSupport messages = XPortIPChangeTexts::Defaults();
    // The default messages overwrite the last messages.size() entries of texts, after the leading
    // captions set above.
    std::copy(messages.begin(), messages.end(), texts.begin() + (texts.size() - messages.size()));
    dialog.SetTexts(texts);
    dialog.HelpMode = helpMode;
    if (const QTreeWidgetItem *item = Selected(); item && !helpMode) {
        dialog.IPText = item->text(ColIP);
        dialog.MacText = item->text(ColMac);
        dialog.AdapterAddress = item->text(ColAdapter);
    }
    if (dialog.exec() == QDialog::Accepted)
        RunSearch();
}
