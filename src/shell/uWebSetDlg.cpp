/*
 * Shows the text WebSetMessage builds for a request, a link to the request's URL, and buttons that
 * end the dialog with one of the ws results. Execute builds the dialog for a request, runs it
 * modally and returns the chosen result. The Adjust via web button and the link both open the page
 * through OpenLink, which hands the URL to opener_ (QDesktopServices unless SetUrlOpener replaced
 * it), so an opener set after a click has no effect on that click.
 */
#include "shell/uWebSetDlg.h"

#include "ui_uWebSetDlg.h"

#include <QDesktopServices>
#include <QStyle>
#include <QUrl>

namespace {

constexpr int IconSizePx = 32;

} // namespace

TfWebSetDlg::TfWebSetDlg(const TWebSetRequest &request, QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfWebSetDlg>()),
      url_(request.url),
      opener_([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    ui->setupUi(this);
    // Removes the context-help "?" button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->lIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(IconSizePx, IconSizePx));
    ui->lMessage->setText(WebSetMessage(request));
    // The URL is escaped for both the href and the visible text, so characters such as & or <
    // cannot break the link markup.
    ui->lLink->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url_.toHtmlEscaped(), url_.toHtmlEscaped()));
    ui->btnNetworkSettings->setVisible(request.networkSettings);
    ui->btnCalibrate->setVisible(request.calibrate);

    connect(ui->btnAdjustViaWeb, &QPushButton::clicked, this, &TfWebSetDlg::btnAdjustViaWebClick);
    // done() ends exec() with this code, which Execute then returns.
    connect(ui->btnNetworkSettings, &QPushButton::clicked, this, [this] { done(wsNetworkSettings); });
    connect(ui->btnCalibrate, &QPushButton::clicked, this, [this] { done(wsCalibrate); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { done(wsClose); });
    connect(ui->lLink, &QLabel::linkActivated, this, &TfWebSetDlg::lLinkActivated);
}

TfWebSetDlg::~TfWebSetDlg() = default;

void TfWebSetDlg::SetUrlOpener(TUrlOpener opener) { opener_ = std::move(opener); }

int TfWebSetDlg::Execute(QWidget *parent, const TWebSetRequest &request)
{
    TfWebSetDlg dialog(request, parent);
    // exec() blocks until one of the buttons, Escape or the close button calls done(); the dialog
    // lives on the stack and is destroyed on return.
    return dialog.exec();
}

// Escape and the title bar's close button mean "Close this window": the
// caller knows no result 0.
void TfWebSetDlg::reject() { done(wsClose); }

void TfWebSetDlg::btnAdjustViaWebClick()
{
    OpenLink();
    // The page is opened before the dialog closes, and done follows whether or not the opener
    // succeeded.
    done(wsAdjustViaWeb);
}

// The link itself only opens the page; the user may still pick another way.
void TfWebSetDlg::lLinkActivated(const QString &) { OpenLink(); }

void TfWebSetDlg::OpenLink() { opener_(QUrl(url_)); }
