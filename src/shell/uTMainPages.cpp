// The main window's side of the model-driven pages of a serial sensor: the
// Output, Configuration, Relay, Input and CO2 Indication pages and the
// altitude frames are laid out by their models, which the window keeps for
// one connection, and their forms are bound to them.

#include "shell/uTMain.h"

#include "ethernetpages/uEthPages.h"
#include "ethernetpages/uSetAlarms.h"
#include "ethernetpages/uSetChannels.h"
#include "serialconfig/uConfigPage.h"
#include "serialconfig/uOutputPage.h"
#include "serialconfig/uWriteSettings.h"
#include "shell/uMessages.h"
#include "shell/uPageScroll.h"
#include "ui_uTMain.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTimer>

#include <iterator>

namespace {

// A model's tab view decides whether its page is offered.
void ShowModelTab(QTabWidget *tabs, QWidget *tab, const TControlRegistry &controls)
{
    tabs->setTabVisible(tabs->indexOf(tab), controls.Control(tab->objectName()).Visible);
}

} // namespace

void TfTMain::CreateSerialPages()
{
    // Built when a sensor first needs them, not at start.
    if (outputPage_ != nullptr)
        return;
    outputPage_ = PlaceForm<TfOutputPage>(ui->tabOutput);
    configPage_ = PlaceForm<TfConfigPage>(ui->tabConfig);
    relayPage_ = PlaceForm<TfRelayPage>(ui->tabRelay);
    inputPage_ = PlaceForm<TfInputPage>(ui->tabInput);
    co2IndPage_ = PlaceForm<TfCO2IndPage>(ui->tabCO2Ind);
    OrderTabStops();
}

void TfTMain::OrderTabStops()
{
    // Reading order: the page tabs, the controls of the page, then the
    // buttons beneath. Controls made after the buttons joined the chain
    // behind them; the buttons go back to its end.
    QWidget *lastOnPages = nullptr;
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (ui->pcConSensor->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            lastOnPages = w;
    QWidget *order[] = {lastOnPages, ui->btnConnect, ui->btnFactDefs, ui->btnSave, ui->btnForFocus};
    for (size_t i = lastOnPages != nullptr ? 0 : 1; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TfTMain::FillSerialPages()
{
    ReleaseSerialPages();
    CreateSerialPages();
    serialPages_ = MakeSerialPages(Session);
    const TPageResponse filled = serialPages_->Fill();
    serialPages_->Service().LayoutServicePage(true, false, ui->mService->menuAction()->isVisible());
    IPageHost &host = *this;
    pageBinders_.push_back(outputPage_->Bind(serialPages_->Output(), host));
    pageBinders_.push_back(configPage_->Bind(serialPages_->Config(), host));
    pageBinders_.push_back(relayPage_->Bind(serialPages_->Relay(), host));
    pageBinders_.push_back(inputPage_->Bind(serialPages_->Input(), host));
    pageBinders_.push_back(co2IndPage_->Bind(serialPages_->CO2Ind(), host));
    // The altitude frames sit on the Configuration page.
    for (const TPageModel *frame : {static_cast<const TPageModel *>(&serialPages_->PressAlt()),
                                    static_cast<const TPageModel *>(&serialPages_->Alt2Pre())})
        pageBinders_.push_back(std::make_unique<TPageBinder>(configPage_, frame->Controls(), host));
    ShowModelTab(ui->pcConSensor, ui->tabOutput, serialPages_->Output().Controls());
    ShowModelTab(ui->pcConSensor, ui->tabConfig, serialPages_->Config().Controls());
    ShowModelTab(ui->pcConSensor, ui->tabRelay, serialPages_->Relay().Controls());
    ShowModelTab(ui->pcConSensor, ui->tabInput, serialPages_->Input().Controls());
    ShowModelTab(ui->pcConSensor, ui->tabCO2Ind, serialPages_->CO2Ind().Controls());
    // The groups of the Service page are found on it by name as they join.
    pageBinders_.push_back(std::make_unique<TPageBinder>(ui->tabService, serialPages_->Service().Controls(), host));
    ShowModelTab(ui->pcConSensor, ui->tabService, serialPages_->Service().Controls());
    ApplyPageResponse(host, filled);
}

void TfTMain::ReleaseSerialPages()
{
    pageBinders_.clear();
    serialPages_.reset();
}

void TfTMain::FillEthernetPages(int channelCount)
{
    ReleaseEthernetPages();
    if (!Session.NetConnected)
        return;
    if (ethPages_ == nullptr) {
        ethPages_ = std::make_unique<TEthPages>(
            TEthPages::TTabs{ui->tabChannels, ui->tabBinaryInputs, ui->tabSetup1, ui->tabSetup2, ui->tabSetup3});
        ConnectFrameButtons();
        OrderTabStops();
    }
    // A new set for each connection: no range or list of the last device
    // stays behind.
    ethFrames_ = std::make_unique<TEthFrameSet>(Session.SetupAllowed);
    ethFrames_->FillFrames(Session.XPort, Session.IPAddress, channelCount);
    // The alarm rows speak in the unit of their channel's quantity.
    for (int c = 1; c <= 5; ++c) {
        const TQuantity &quantity = Session.Channels[size_t(c - 1)];
        if (quantity.GetQuantityType() != 0)
            ethFrames_->Alarms().Row(c).SetUnitText(quantity.GetUnitText());
    }
    // The probe search goes through the module's command set, or on older
    // modules through their telnet menu.
    ethFrames_->Channels().SetProbeFinder([this](TProbeList &found) { return FindProbes(found); });
    for (const char *frame : {"fSetModbus", "fSetWeb", "fSetSOAP"})
        ethFrames_->Frame(QLatin1String(frame)).OnEditExit = [this, frame](const QString &control) {
            OnFrameExit(QLatin1String(frame), control);
        };
    IPageHost &host = *this;
    ethPages_->Bind(*ethFrames_, host);
    const std::pair<QWidget *, TEthPage> pages[] = {{ui->tabChannels, TEthPage::Channels},
                                                    {ui->tabBinaryInputs, TEthPage::BinaryInputs},
                                                    {ui->tabSetup1, TEthPage::Setup1},
                                                    {ui->tabSetup2, TEthPage::Setup2},
                                                    {ui->tabSetup3, TEthPage::Setup3}};
    QTabWidget *tabs = ui->pcConSensor;
    for (const auto &[tab, page] : pages)
        tabs->setTabVisible(tabs->indexOf(tab), Session.SetupAllowed && ethFrames_->PageShown(page));
}

void TfTMain::OnFrameExit(const QString &frame, const QString &control)
{
    if (ethFrames_ == nullptr)
        return;
    if (control == QLatin1String("pbnePort") && ethFrames_->PortClash()) {
        ShowMessageOK(tr("Modbus server port must be different from WWW port!"), TMsgDlgType::mtError);
        // The user must change one of the two.
        QWidget *channel = ethPages_->Control(frame, QStringLiteral("cbChannel"));
        const bool toChannel = channel != nullptr && channel->isVisible() && channel->isEnabled();
        QWidget *focus = toChannel ? channel : ethPages_->Control(frame, control);
        if (focus != nullptr)
            QTimer::singleShot(0, focus, [focus] { focus->setFocus(Qt::OtherFocusReason); });
    } else if (control == QLatin1String("pbneSrcPort")) {
        bool ok = false;
        const int stored = Session.XPort.ItemText(XItem::SoapSourcePort).toInt(&ok);
        const quint16 shown = quint16(ethFrames_->Frame(frame).GetItemText(XItem::SoapSourcePort).toInt());
        if ((!ok || stored == 0) && shown != 0)
            ShowMessageOK(tr("A standard value for SOAP source port is 0. Setting of another value may cause "
                             "unexpected problems."),
                          TMsgDlgType::mtWarning);
    }
}

void TfTMain::ConnectFrameButtons()
{
    // Actions that talk to the sensor never start inside another command.
    for (const TTestMessage message : {TTestMessage::Email, TTestMessage::Trap, TTestMessage::Syslog}) {
        const QWidget *control =
            ethPages_->Control(TEthernetActions::FrameOf(message), TEthernetActions::ButtonOf(message));
        if (auto *b = qobject_cast<const QAbstractButton *>(control))
            connect(b, &QAbstractButton::clicked, this,
                    [this, message] { RunCommand([this, message] { OnEthernetTest(message); }); });
    }
    if (auto *b =
            qobject_cast<QAbstractButton *>(ethPages_->Control(QStringLiteral("fSetSOAP"), QStringLiteral("btnGetIP"))))
        connect(b, &QAbstractButton::clicked, this, [this] { RunCommand([this] { OnSOAPPressGetIPFromHost(); }); });
}

void TfTMain::ReleaseEthernetPages()
{
    if (ethPages_ != nullptr)
        ethPages_->Release();
    ethFrames_.reset();
}

void TfTMain::FocusFrameControl(const QString &frame, const QString &control)
{
    if (ethPages_ == nullptr)
        return;
    if (QWidget *tab = ethPages_->TabOf(frame))
        ActivatePage(tab);
    if (QWidget *widget = ethPages_->Control(frame, control))
        widget->setFocus(Qt::OtherFocusReason);
}

void TfTMain::RunPageAction(const std::function<void()> &action) { RunCommand(action); }

void TfTMain::RefreshPages()
{
    for (const auto &binder : pageBinders_)
        binder->Refresh();
    if (ethPages_ != nullptr && ethFrames_ != nullptr)
        ethPages_->Refresh();
}

void TfTMain::SetPageSaveEnabled(bool enabled) { SetSaveEnabled(enabled); }

void TfTMain::MovePageFocus(TFocusRequest target)
{
    QWidget *to = target == TFocusRequest::Connect ? ui->btnConnect : ui->btnForFocus;
    // The request comes while Qt is still moving the focus to the control
    // the user chose.
    QTimer::singleShot(0, to, [to] { to->setFocus(Qt::OtherFocusReason); });
}

void TfTMain::StartPageSave()
{
    // Save Changes disconnects and releases the pages: it starts once the
    // page action that asked for it has ended.
    QTimer::singleShot(0, this, [this] { RunCommand([this] { WriteToSensor(); }); });
}
