/*
 * A modal password prompt: Execute builds the dialog with a title and optional length limit, runs
 * it, and returns the typed text only when OK accepted it.
 */
#include "shell/uTTelnetPswd.h"

#include "ui_uTTelnetPswd.h"

TfTTelnetPswd::TfTTelnetPswd(const QString &title, int maxLength, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfTTelnetPswd>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(title);
    // A zero or negative maxLength leaves the line edit's own limit in place.
    if (maxLength > 0)
        ui->ePassword->setMaxLength(maxLength);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfTTelnetPswd::~TfTTelnetPswd() = default;

QString TfTTelnetPswd::Password() const { return ui->ePassword->text(); }

std::optional<QString> TfTTelnetPswd::Execute(QWidget *parent, const QString &title, int maxLength)
{
    TfTTelnetPswd dialog(title, maxLength, parent);
    // Cancel or closing the window gives no value, so callers can tell an empty password from no
    // answer.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Password();
}
