/*
 * Builds the Configuration page widget from its generated form and adds the alarm-limit grid in
 * code: a caption row, then one row per field, with one column per quantity. Each created label
 * and edit gets the object name TAlarmLimits produces, so the TPageBinder made by Bind finds them
 * among the model's controls by name. setupUi must run before CreateAlarmControls, because the
 * grid goes into the form's layCAlarms and its widgets are parented to gbCAlarms.
 */
#include "serialconfig/uConfigPage.h"

#include "serialconfig/uConfigPageModel.h"
#include "serialconfig/uPageBinder.h"
#include "shell/uPBNumEdit.h"
#include "ui_uConfigPage.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The row captions take the group's first 180 pixels; the columns follow.
constexpr int AlarmCaptionWidth = 180;
constexpr int AlarmEditWidth = 80;

} // namespace

TfConfigPage::TfConfigPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TfConfigPage>())
{
    ui->setupUi(this);
    CreateAlarmControls();
}

void TfConfigPage::CreateAlarmControls()
{
    auto *grid = new QGridLayout;
    ui->layCAlarms->addLayout(grid);
    // The stretch after the grid takes the spare space of layCAlarms below the grid.
    ui->layCAlarms->addStretch();
    const QStringList rows = {tr("Upper limit:"), tr("Lower limit:"), tr("Hysteresis:"), tr("Time delay [s]:")};
    for (int f = 0; f < TAlarmLimits::FieldCount; ++f) {
        auto *caption = new QLabel(rows[f], ui->gbCAlarms);
        caption->setMinimumWidth(AlarmCaptionWidth);
        grid->addWidget(caption, f + 1, 0);
    }
    for (int c = 0; c < TAlarmLimits::ColumnCount; ++c) {
        auto *caption = new QLabel(ui->gbCAlarms);
        caption->setObjectName(TAlarmLimits::CaptionName(c));
        // Row 0 holds the column captions and column 0 the row captions, so edit (c, f) sits at
        // cell (f + 1, c + 1).
        grid->addWidget(caption, 0, c + 1);
        for (int f = 0; f < TAlarmLimits::FieldCount; ++f) {
            auto *edit = new TPBNumEdit(ui->gbCAlarms);
            edit->setObjectName(TAlarmLimits::EditName(c, f));
            edit->setFixedWidth(AlarmEditWidth);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(edit, f + 1, c + 1);
        }
    }
}

TfConfigPage::~TfConfigPage() = default;

std::unique_ptr<TPageBinder> TfConfigPage::Bind(TConfigPageModel &model, IPageHost &host)
{
    return std::make_unique<TPageBinder>(this, model.Controls(), host);
}

void TfConfigPage::ShowNoModbusLabel(bool shown) { ui->lNoModBus->setVisible(shown); }
