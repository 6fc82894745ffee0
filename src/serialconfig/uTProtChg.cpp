/*
 * Qt dialog in front of TProtChgWizard. Every handler forwards the user's action to the wizard and
 * then calls ShowState, which reads page visibility, the active page, the arrows and OK back from
 * the wizard. Execute builds a dialog, passes the request through the setters (each one refreshes
 * the state) and runs it modally. Escape and the title bar close the dialog only when the wizard
 * allows closing.
 */
#include "serialconfig/uTProtChg.h"

#include "shell/uJumperPicture.h"
#include "ui_uTProtChg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QTabBar>

namespace {

// The button inside the device, beside its jumper.
constexpr int ButtonDiameterPx = 22;
constexpr QPoint ButtonOffsetPx{36, -4};

// Only pictures 1 and 2 are drawn; any other number gives a null pixmap, which leaves the labels
// empty.
QPixmap DevicePicture(int picture)
{
    if (picture != 1 && picture != 2)
        return {};
    QImage image = TfJumperPicture::PictureImage(picture);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect mark = TfJumperPicture::JumperMark(picture);
    // The button is placed relative to the jumper mark's top-right corner. A corner at (100, 50)
    // gives a 22×22 square starting at (136, 46).
    const QRect button(mark.topRight() + ButtonOffsetPx, QSize(ButtonDiameterPx, ButtonDiameterPx));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(Qt::darkGray));
    p.drawEllipse(button);
    p.setBrush(QColor(Qt::red));
    // Shrinking by 5 px on each side leaves a 12×12 red centre inside the grey disc.
    p.drawEllipse(button.adjusted(5, 5, -5, -5));
    return QPixmap::fromImage(image);
}

} // namespace

TfProtChg::TfProtChg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfProtChg>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The tabs show the walk; the arrows and the change buttons move along it.
    ui->pcSteps->tabBar()->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->pcSteps->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Index 0 is the error page and 1 to 9 are the steps. The loop indexes this array up to
    // ProtChgPageCount, in TProtChgPage order.
    QLabel *const texts[] = {ui->lError, ui->lStep1, ui->lStep2, ui->lStep3, ui->lStep4,
                             ui->lStep5, ui->lStep6, ui->lStep7, ui->lStep8, ui->lStep9};
    for (int page = 0; page < ProtChgPageCount; ++page)
        texts[page]->setText(TProtChgWizard::PageText(TProtChgPage(page)));
    // toggled fires for both the unchecked and the checked button. SelectPower reads rbExternal
    // each time, so both calls set the same value.
    connect(ui->rbInterface, &QRadioButton::toggled, this, &TfProtChg::SelectPower);
    connect(ui->rbExternal, &QRadioButton::toggled, this, &TfProtChg::SelectPower);
    connect(ui->btnPrev, &QPushButton::clicked, this, &TfProtChg::SelectPrev);
    connect(ui->btnNext, &QPushButton::clicked, this, &TfProtChg::SelectNext);
    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfProtChg::btnConfirmClick);
    connect(ui->btnChgProt1, &QPushButton::clicked, this, &TfProtChg::btnChgProtClick);
    connect(ui->btnChgProt2, &QPushButton::clicked, this, &TfProtChg::btnChgProtClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfProtChg::btnOKClick);
    ShowState();
}

TfProtChg::~TfProtChg() = default;

void TfProtChg::SetNewBaudRate(quint32 rate)
{
    wizard_.SetNewBaudRate(rate);
    ShowState();
}

void TfProtChg::SetNewAddress(int address)
{
    wizard_.SetNewAddress(address);
    ShowState();
}

void TfProtChg::SetNewProtocol(quint8 protocolType)
{
    wizard_.SetNewProtocol(protocolType);
    ShowState();
}

void TfProtChg::SetButtonOnly(bool buttonOnly)
{
    wizard_.SetButtonOnly(buttonOnly);
    ShowState();
}

void TfProtChg::SetPicture(int picture)
{
    // The picture is rendered only when its number changes; the second label copies the first
    // one's pixmap every time.
    if (picture != picture_)
        ui->iBtnJump1->setPixmap(DevicePicture(picture));
    ui->iBtnJump2->setPixmap(ui->iBtnJump1->pixmap());
    picture_ = picture;
}

int TfProtChg::Execute(QWidget *parent, const TProtChgRequest &request)
{
    TfProtChg dialog(parent);
    dialog.SetPort(request.Port);
    dialog.SetNewBaudRate(request.NewBaudRate);
    dialog.SetNewAddress(request.NewAddress);
    dialog.SetNewProtocol(request.NewProtocol);
    dialog.SetButtonOnly(request.ButtonOnly);
    dialog.SetPicture(request.Picture);
    // The result is 1 only through btnOKClick's done(1); a refused or cancelled walk returns
    // whatever reject leaves.
    return dialog.exec();
}

void TfProtChg::ShowState()
{
    for (int page = 0; page < ProtChgPageCount; ++page)
        ui->pcSteps->setTabVisible(page, wizard_.PageVisible(TProtChgPage(page)));
    // Visibility is set before the current index, so the active page is already shown when it is
    // selected.
    ui->pcSteps->setCurrentIndex(static_cast<int>(wizard_.ActivePage()));
    const bool navigation = wizard_.NavigationShown();
    ui->btnPrev->setVisible(navigation);
    ui->btnNext->setVisible(navigation);
    ui->btnPrev->setEnabled(wizard_.PrevEnabled());
    ui->btnNext->setEnabled(wizard_.NextEnabled());
    ui->btnOK->setVisible(wizard_.OkShown());
    // OK takes the keyboard focus whenever it appears.
    if (wizard_.OkShown())
        ui->btnOK->setFocus();
}

void TfProtChg::SelectPower()
{
    wizard_.SetExternalSupply(ui->rbExternal->isChecked());
    ShowState();
}

void TfProtChg::SelectPrev()
{
    wizard_.SelectPage(false);
    ShowState();
}

void TfProtChg::SelectNext()
{
    wizard_.SelectPage(true);
    ShowState();
}

void TfProtChg::btnConfirmClick()
{
    wizard_.Confirm();
    ShowState();
}

void TfProtChg::btnChgProtClick()
{
    // This guards against re-entry: processEvents inside ChangeProtocol can deliver another click
    // on either change button.
    if (wizard_.Changing())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The conversation keeps the window alive; the wizard refuses the arrows
    // and closing meanwhile.
    wizard_.ChangeProtocol([] { QCoreApplication::processEvents(); });
    QApplication::restoreOverrideCursor();
    ShowState();
}

void TfProtChg::btnOKClick()
{
    wizard_.PressOk();
    // Marking the change confirmed in the wizard comes before done(1), the only path to result 1.
    done(1);
}

void TfProtChg::reject()
{
    // Escape and Cancel come through reject; they are ignored while the wizard refuses to close.
    if (wizard_.CanClose())
        QDialog::reject();
}

void TfProtChg::closeEvent(QCloseEvent *event)
{
    // The title-bar close is refused by the same rule as reject.
    if (wizard_.CanClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}
