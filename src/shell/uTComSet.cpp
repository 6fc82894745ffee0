/*
 * Dialog in which the user picks the interface, COM port, baud rate, device address and IP
 * address. The Preset* methods load values into both the controls and results_, and they throw
 * EConvertError on a value they refuse. OK copies results_, probes the ports again and validates
 * only the visible fields, and it stores the copy only when every check passes. Absent ports stay
 * in the list flagged by AbsentRole, so a chosen port that vanished cannot be swapped unseen.
 * RunCommSettings runs the dialog on a TCommSettings and reports how it ended.
 */
#include "shell/uTComSet.h"

#include "ethernet/uXPortSearchGUI.h"
#include "shell/uAppFolders.h"
#include "shell/uBusScanDlg.h"
#include "shell/uErrors.h"
#include "shell/uMessages.h"
#include "transport/uPortNames.h"
#include "transport/uSyncRS.h"
#include "ui_uTComSet.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

namespace {

QString NoComPortsText()
{
    return TfComSet::tr("No COM ports have been found! You won't be able to connect any sensors.");
}

QString PortVanishedText() { return TfComSet::tr("Selected COM port was disconnected! Please select new COM port."); }

// The list entry of a chosen port that is not there (unplugged adapter).
QString AbsentPortText(int portNo) { return TfComSet::tr("COM%1 (not present)").arg(portNo); }

// Marks the entry of a port that is not there.
constexpr int AbsentRole = Qt::UserRole + 1;

// The busy cursor for as long as the ports are probed.
class TBusyCursor {
public:
    // Scoped so the cursor is restored even when probing throws.
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

// Codes below 0x20 and DEL count as control characters, which always pass the key filter.
bool IsControlCharacter(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// Typed characters pass only when accepts() takes each of them. Keys held
// with Ctrl or Alt are shortcuts (copy, paste, mnemonics) and pass, and so do
// keys that type no character or a control character (Backspace, Enter,
// Escape, Tab, the arrows).
bool KeyPasses(const QKeyEvent *event, bool (*accepts)(QChar))
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const QString text = event->text();
    if (text.isEmpty())
        return true;
    // Every character of the typed text must pass: a 'a' typed into the IP edit is blocked, while
    // Backspace, whose text is a control character, goes through.
    for (QChar c : text)
        if (!IsControlCharacter(c) && !accepts(c))
            return false;
    return true;
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool IsAddressKey(QChar c)
{
    const char16_t u = c.unicode();
    // Dollar sign, ASCII digits and ASCII letters of either case.
    return c == QLatin1Char('$') || IsAsciiDigit(c) || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool IsIPKey(QChar c) { return c == QLatin1Char('.') || IsAsciiDigit(c); }

// Index of the baud list's entry for an unknown rate; it must match the order of the entries in
// the form.
constexpr int BaudUnknownIndex = 13;

} // namespace

TfComSet::TfComSet(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfComSet>())
{
    ui->setupUi(this);
    // Button ids equal the interface codes, so checkedId returns the code directly.
    commType_ = new QButtonGroup(this);
    commType_->addButton(ui->rbServiceCable, icServiceCable);
    commType_->addButton(ui->rbRS232, icRS232);
    commType_->addButton(ui->rbRS485, icRS485);
    commType_->addButton(ui->rbEthernet, icEthernet);
    // Both edits route their key presses through eventFilter.
    ui->eDevAddr->installEventFilter(this);
    ui->eIP->installEventFilter(this);

    connect(commType_, &QButtonGroup::idClicked, this, &TfComSet::rgCommTypeClick);
    connect(ui->cbComPort, &TDropDownComboBox::DropDown, this, &TfComSet::cbComPortDropDown);
    connect(ui->btnFind, &QPushButton::clicked, this, &TfComSet::btnFindClick);
    connect(ui->btnScanBus, &QPushButton::clicked, this, &TfComSet::btnScanBusClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfComSet::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfComSet::reject);

    // The port list must be filled before a port is selected, and the size is fixed last, once
    // every control holds its starting value.
    PresetInterface(icServiceCable);
    FillComPortList();
    // The default port is taken only when it is there.
    results_.ComPort = DefaultComPort;
    SelectComPort(DefaultComPort);
    PresetBaudRate(DefaultBaudRate);
    PresetCharAddress(false);
    PresetAddress(DefaultDeviceAddress);
    PresetIPAddress(QString::fromLatin1(DefaultIPAddress));
    FixSizeForEveryInterface();
}

void TfComSet::FixSizeForEveryInterface()
{
    // One size for all choices, so the dialog does not jump when the
    // interface changes.
    QSize size;
    // Each interface is laid out with the production option on, so the baud row counts for the
    // service cable too; the largest size wins, then rgCommTypeClick restores the real choice.
    for (int type = icServiceCable; type <= icEthernet; ++type) {
        ShowControlsFor(type, true);
        layout()->invalidate();
        size = size.expandedTo(layout()->totalSizeHint());
    }
    rgCommTypeClick();
    setFixedSize(size);
}

TfComSet::~TfComSet() = default;

void TfComSet::SetProductionOption(bool on)
{
    productionOption_ = on;
    rgCommTypeClick();
}

void TfComSet::PresetInterface(quint8 type)
{
    // A code above icEthernet, such as 255, records icNone and leaves the radio buttons as they
    // are.
    if (type > icEthernet) {
        results_.InterfaceType = icNone;
        return;
    }
    commType_->button(type)->setChecked(true);
    results_.InterfaceType = type;
    rgCommTypeClick();
}

void TfComSet::PresetComPort(int portNo)
{
    // A number outside the port range records 0 and lets SelectComPort fall back to COM1 or to the
    // first entry.
    const bool valid = portNo >= PortNames::MinPort && portNo <= PortNames::MaxPort;
    results_.ComPort = valid ? static_cast<quint8>(portNo) : 0;
    // A port that is not there stays chosen, shown as not present, so that
    // OK cannot take another one unseen.
    if (valid && !SelectListedComPort(portNo))
        SelectAbsentComPort(portNo);
    else if (!valid)
        SelectComPort(portNo);
}

void TfComSet::PresetBaudRate(int bitsPerSecond)
{
    // Anything other than UnknownBaudRate must match an entry's text exactly: 9600 finds "9600",
    // 12345 finds nothing and throws with results_ left unchanged.
    const int index =
        bitsPerSecond == UnknownBaudRate ? BaudUnknownIndex : ui->cbBaudRate->findText(QString::number(bitsPerSecond));
    if (index < 0)
        throw EConvertError(CommSettings::InvalidBaudRateText());
    ui->cbBaudRate->setCurrentIndex(index);
    results_.BaudRate = bitsPerSecond;
}

void TfComSet::PresetCharAddress(bool character) { results_.CharAddress = character; }

void TfComSet::PresetAddress(int address)
{
    constexpr int MaxAddress = 255;
    const bool character = results_.CharAddress;
    // Reads the character flag from results_, so PresetCharAddress must run first; a character
    // address is shown as its letter, 65 as "A".
    if (address < 0 || address > MaxAddress || (character && !CommSettings::IsAddressLetter(address)))
        throw EConvertError(CommSettings::InvalidAddressText());
    ui->eDevAddr->setText(character ? QString(QChar(address)) : QString::number(address));
    results_.DeviceAddress = static_cast<quint8>(address);
}

void TfComSet::PresetIPAddress(const QString &ip)
{
    // An empty canonical form means the text was refused.
    const QString canonical = CommSettings::CanonicalIPAddress(ip);
    if (canonical.isEmpty())
        throw EConvertError(CommSettings::InvalidIPText());
    ui->eIP->setText(canonical);
    results_.IPAddress = canonical;
}

void TfComSet::Preset(const TCommSettings &s)
{
    // The order matters for the address, and the first refused value throws, so the fields after
    // it keep the dialog's values.
    PresetInterface(s.InterfaceType);
    PresetComPort(s.ComPort);
    PresetBaudRate(s.BaudRate);
    PresetCharAddress(s.CharAddress);
    PresetAddress(s.DeviceAddress);
    PresetIPAddress(s.IPAddress);
}

int TfComSet::SelectedInterface() const { return commType_->checkedId(); }

void TfComSet::rgCommTypeClick() { ShowControlsFor(SelectedInterface(), productionOption_); }

void TfComSet::ShowControlsFor(int type, bool productionOption)
{
    const bool ethernet = type == icEthernet;
    const bool rs = type == icRS232 || type == icRS485;
    // Baud is shown for RS232 and RS485, and for the service cable only with the production
    // option.
    const bool baud = rs || (type == icServiceCable && productionOption);
    ui->lComPort->setVisible(!ethernet);
    ui->cbComPort->setVisible(!ethernet);
    ui->lBaudRate->setVisible(!ethernet && baud);
    ui->cbBaudRate->setVisible(!ethernet && baud);
    ui->lDevAddr->setVisible(rs);
    ui->eDevAddr->setVisible(rs);
    ui->lIP->setVisible(ethernet);
    ui->eIP->setVisible(ethernet);
    ui->btnFind->setVisible(ethernet);
    ui->btnScanBus->setVisible(type == icRS485);
}

int TfComSet::SelectedComPort() const
{
    // -1 when nothing is selected, which happens when the list is empty.
    if (ui->cbComPort->currentIndex() < 0)
        return -1;
    return PortNames::ParseComNumber(ui->cbComPort->currentText());
}

int TfComSet::PresentComPortCount() const
{
    int present = 0;
    for (int i = 0; i < ui->cbComPort->count(); ++i)
        if (!ui->cbComPort->itemData(i, AbsentRole).toBool())
            ++present;
    return present;
}

bool TfComSet::SelectListedComPort(int portNo)
{
    QComboBox *list = ui->cbComPort;
    for (int i = 0; i < list->count(); ++i)
        if (PortNames::ParseComNumber(list->itemText(i)) == portNo) {
            list->setCurrentIndex(i);
            return true;
        }
    return false;
}

void TfComSet::SelectComPort(int portNo)
{
    // Not there: COM1 when listed, else the first port.
    if (SelectListedComPort(portNo) || SelectListedComPort(DefaultComPort))
        return;
    ui->cbComPort->setCurrentIndex(ui->cbComPort->count() > 0 ? 0 : -1);
}

void TfComSet::SelectAbsentComPort(int portNo)
{
    QComboBox *list = ui->cbComPort;
    int at = 0;
    // Keeps the list sorted by number: with COM1, COM3 and COM7 listed, an absent COM5 goes in at
    // index 2.
    while (at < list->count() && PortNames::ParseComNumber(list->itemText(at)) < portNo)
        ++at;
    list->insertItem(at, AbsentPortText(portNo));
    list->setItemData(at, true, AbsentRole);
    list->setCurrentIndex(at);
}

bool TfComSet::FillComPortList()
{
    // Remembered before the list is cleared, so the same port can be found again afterwards.
    const int previous = SelectedComPort();
    bool previousListed = false;
    QStringList items;
    {
        const TBusyCursor busy;
        for (int n = PortNames::MinPort; n <= PortNames::MaxPort; ++n) {
            // Every number from MinPort to MaxPort is probed, and any result other than cpsAbsent
            // lists the port.
            if (CheckComPort(n) == cpsAbsent)
                continue;
            items.append(PortNames::DisplayName(n));
            previousListed = previousListed || n == previous;
        }
    }
    ui->cbComPort->clear();
    ui->cbComPort->addItems(items);
    // A previous port no longer found is reinserted as absent and the result is false; no previous
    // selection (-1) counts as still there.
    if (previous > 0 && !previousListed)
        SelectAbsentComPort(previous);
    else
        SelectComPort(previous);
    return previous < 0 || previousListed;
}

void TfComSet::cbComPortDropDown() { FillComPortList(); }

void TfComSet::btnFindClick()
{
    const std::optional<QString> ip = TfXPortSearchGUI::Execute(this, AppValues().IniFileName);
    // A cancelled search or an empty answer leaves the typed address.
    if (ip && !ip->isEmpty())
        ui->eIP->setText(*ip);
}

void TfComSet::btnScanBusClick()
{
    const int port = SelectedComPort();
    // Below 1 covers no selection (-1).
    if (port < 1) {
        Refuse(tr("Choose the COM port of the bus first!"), ui->cbComPort);
        return;
    }
    // The unknown entry's text does not parse, so toInt gives 0 and the scan starts from
    // DefaultBaudRate.
    const int baud = ui->cbBaudRate->currentText().toInt();
    const std::optional<TBusScanHit> hit =
        TfBusScan::Execute(this, static_cast<quint8>(port), baud > 0 ? baud : DefaultBaudRate);
    if (!hit)
        return;
    PresetBaudRate(hit->baudRate);
    // The character flag is set before the address, which PresetAddress checks against it.
    PresetCharAddress(hit->letter);
    PresetAddress(hit->address);
}

void TfComSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The check runs only on the first show; later shows of the same dialog skip it.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // After the dialog is on the screen, so the box has it as its owner.
    QTimer::singleShot(0, this, [this] {
        // Only while the port list is visible, which it is not for Ethernet.
        if (!ui->cbComPort->isHidden() && PresentComPortCount() == 0)
            WarnOnceNoComPorts();
    });
}

void TfComSet::WarnOnceNoComPorts()
{
    // At most one warning per dialog, whether it comes from showing the dialog or from OK.
    if (noPortWarned_)
        return;
    noPortWarned_ = true;
    ShowMessageOK(NoComPortsText(), TMsgDlgType::mtError);
}

void TfComSet::Refuse(const QString &text, QWidget *control)
{
    ShowMessageOK(text, TMsgDlgType::mtError);
    control->setFocus();
}

bool TfComSet::TakeComPort(TCommSettings &r)
{
    // With the list hidden (Ethernet), the selected number is kept without probing, or 0 when none
    // is selected.
    if (ui->cbComPort->isHidden()) {
        r.ComPort = static_cast<quint8>(qMax(SelectedComPort(), 0));
        return true;
    }
    // Probes again at OK, so a port unplugged while the dialog was open is caught here.
    const bool stillThere = FillComPortList();
    // Having no ports at all is checked before a vanished port and gives only the one-time
    // warning.
    if (PresentComPortCount() == 0) {
        WarnOnceNoComPorts();
        ui->cbComPort->setFocus();
        return false;
    }
    if (!stillThere) {
        Refuse(PortVanishedText(), ui->cbComPort);
        return false;
    }
    r.ComPort = static_cast<quint8>(SelectedComPort());
    return true;
}

bool TfComSet::TakeAddress(TCommSettings &r)
{
    // A hidden address field, as for the service cable or Ethernet, leaves a numeric default
    // address.
    r.CharAddress = false;
    r.DeviceAddress = DefaultDeviceAddress;
    if (ui->eDevAddr->isHidden())
        return true;
    try {
        const CommSettings::TDeviceAddress a = CommSettings::ParseDeviceAddress(ui->eDevAddr->text());
        r.CharAddress = a.character;
        r.DeviceAddress = a.address;
        return true;
    } catch (const EConvertError &e) {
        Refuse(e.Message(), ui->eDevAddr);
        return false;
    }
}

bool TfComSet::TakeIPAddress(TCommSettings &r)
{
    // A hidden IP field keeps the address already in results_, which r was copied from.
    if (ui->eIP->isHidden())
        return true;
    const QString text = ui->eIP->text();
    if (text.trimmed().isEmpty()) {
        Refuse(CommSettings::IPRequiredText(), ui->eIP);
        return false;
    }
    const QString canonical = CommSettings::CanonicalIPAddress(text);
    if (canonical.isEmpty()) {
        Refuse(CommSettings::InvalidIPText(), ui->eIP);
        return false;
    }
    r.IPAddress = canonical;
    return true;
}

void TfComSet::btnOKClick()
{
    // Works on a copy: a refused field returns early and leaves results_ as it was.
    TCommSettings r = results_;
    if (!TakeComPort(r))
        return;
    r.InterfaceType = static_cast<quint8>(SelectedInterface());
    // A hidden baud list gives DefaultBaudRate whatever entry it shows.
    r.BaudRate = DefaultBaudRate;
    if (!ui->cbBaudRate->isHidden())
        r.BaudRate = ui->cbBaudRate->currentIndex() == BaudUnknownIndex ? UnknownBaudRate
                                                                        : ui->cbBaudRate->currentText().toInt();
    if (!TakeAddress(r) || !TakeIPAddress(r))
        return;
    results_ = r;
    accept();
}

bool TfComSet::eDevAddrKeyPress(const QKeyEvent *event) const { return KeyPasses(event, IsAddressKey); }

bool TfComSet::eIPKeyPress(const QKeyEvent *event) const { return KeyPasses(event, IsIPKey); }

// Returning true swallows the key; every other event goes to the base filter.
bool TfComSet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (watched == ui->eDevAddr)
            return !eDevAddrKeyPress(key);
        if (watched == ui->eIP)
            return !eIPKeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// Presets what it can; the first refused value is shown, the rest keep the
// dialog's own values.
void PresetFromFields(TfComSet &dialog, const TCommSettings &fields)
{
    // Each preset runs on its own, so one throw does not stop the rest: with a bad baud rate and a
    // bad IP, every field is still tried and only the baud message appears.
    const std::function<void()> steps[] = {
        [&] { dialog.PresetInterface(fields.InterfaceType); }, [&] { dialog.PresetComPort(fields.ComPort); },
        [&] { dialog.PresetBaudRate(fields.BaudRate); },       [&] { dialog.PresetCharAddress(fields.CharAddress); },
        [&] { dialog.PresetAddress(fields.DeviceAddress); },   [&] { dialog.PresetIPAddress(fields.IPAddress); },
    };
    QString firstRefusal;
    for (const auto &step : steps) {
        try {
            step();
        } catch (const Exception &e) {
            if (firstRefusal.isEmpty())
                firstRefusal = e.Message();
        }
    }
    if (!firstRefusal.isEmpty())
        ShowMessageOK(firstRefusal, TMsgDlgType::mtError);
}

} // namespace

TCommSettingsOutcome RunCommSettings(QWidget *parent, TCommSettings &fields, bool productionOption)
{
    TfComSet dialog(parent);
    dialog.SetProductionOption(productionOption);
    // icNone means nothing has been chosen yet, so the dialog keeps its own defaults.
    if (fields.InterfaceType != icNone)
        PresetFromFields(dialog, fields);
    if (dialog.exec() != QDialog::Accepted)
        return TCommSettingsOutcome::Cancelled;
    // A resulting rate of zero or below returns AcceptedUnknownBaud and leaves fields untouched.
    if (dialog.BaudRate() <= 0)
        return TCommSettingsOutcome::AcceptedUnknownBaud;
    fields = dialog.Results();
    return TCommSettingsOutcome::Accepted;
}
