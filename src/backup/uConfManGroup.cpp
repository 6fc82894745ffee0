/*
 * Binds the Configuration management widgets to TConfManModel: each button or combo action calls
 * the model and then redraws the widgets from its state through ShowModel. The group starts hidden
 * and becomes visible only when Prepare finds backups available.
 */
#include "backup/uConfManGroup.h"

#include "ui_uConfManGroup.h"

#include <QSignalBlocker>

TConfManGroup::TConfManGroup(TSession &session, TSensorConnection &connection, QWidget *parent)
    : QGroupBox(parent), ui(std::make_unique<Ui::TConfManGroup>()), model_(session, connection)
{
    ui->setupUi(this);
    // The lambda passes true; connecting clicked directly would pass its checked flag, false for
    // this button, as showSuccess.
    connect(ui->btnFlashToFile, &QPushButton::clicked, this, [this] { btnFlashToFileClick(true); });
    connect(ui->btnFileToFlash, &QPushButton::clicked, this, &TConfManGroup::btnFileToFlashClick);
    connect(ui->cbDateStamp, &QComboBox::activated, this, &TConfManGroup::cbDateStampSelect);
    setVisible(false);
}

TConfManGroup::~TConfManGroup() = default;

void TConfManGroup::Prepare()
{
    model_.Prepare();
    ShowModel();
}

void TConfManGroup::ShowModel()
{
    setVisible(model_.Visible());
    // Blocks the combo's signals so clearing and refilling the list emits none.
    const QSignalBlocker block(ui->cbDateStamp);
    ui->cbDateStamp->clear();
    ui->cbDateStamp->addItems(model_.DateTexts());
    ui->cbDateStamp->setCurrentIndex(model_.Selected());
    ui->btnFileToFlash->setEnabled(model_.RestoreEnabled());
    ui->lRestoreNotVal->setText(model_.SelectedNote());
    const QString why = model_.UnavailableText();
    ui->lConfManUnavailable->setText(why);
    ui->lConfManUnavailable->setVisible(!why.isEmpty());
    ui->btnFlashToFile->setEnabled(why.isEmpty());
}

void TConfManGroup::FirstBackup()
{
    model_.FirstBackup();
    ShowModel();
}

void TConfManGroup::btnFlashToFileClick(bool showSuccess)
{
    const QString note = ui->eBackupNot->text();
    // The field is cleared before the backup so the next backup starts with an empty note.
    ui->eBackupNot->clear();
    model_.Backup(note, showSuccess);
    ShowModel();
}

void TConfManGroup::btnFileToFlashClick() { model_.Restore(); }

void TConfManGroup::cbDateStampSelect(int index)
{
    model_.Select(index);
    // Only the widgets that depend on the selection are updated; the list itself stays as it is.
    ui->btnFileToFlash->setEnabled(model_.RestoreEnabled());
    ui->lRestoreNotVal->setText(model_.SelectedNote());
}
