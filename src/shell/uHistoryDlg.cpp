/*
 * Builds a read-only table of one sensor's audit records. The constructor puts the serial number
 * in the heading and sets seven column headers. It then writes one row per record, with the list
 * reversed so that its last record lands in the top row, and joins each Changes cell's field lines
 * with line breaks. Finally it fits the table to its contents. Only the button box's rejected
 * signal is connected, and it closes the dialog.
 */
#include "shell/uHistoryDlg.h"

#include "ui_uHistoryDlg.h"

#include <QHeaderView>
#include <QPushButton>

#include <algorithm>

TfHistory::TfHistory(const QString &serial, const QList<TAuditRecord> &records, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfHistory>())
{
    ui->setupUi(this);
    ui->lHistory->setText(tr("Writes to the sensor %1").arg(serial));
    const QStringList headers{tr("Time"), tr("Command"),  tr("Changes"), tr("Result"),
                              tr("User"), tr("Computer"), tr("Version")};
    ui->tblHistory->setColumnCount(static_cast<int>(headers.size()));
    ui->tblHistory->setHorizontalHeaderLabels(headers);
    ui->tblHistory->setRowCount(static_cast<int>(records.size()));
    // The list is copied before it is reversed, so the caller's list keeps its order.
    QList<TAuditRecord> newestFirst = records;
    std::reverse(newestFirst.begin(), newestFirst.end());
    for (int row = 0; row < newestFirst.size(); ++row) {
        const TAuditRecord &r = newestFirst[row];
        const QStringList cells{r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                r.command,
                                AuditFieldsLines(r.fields).join(QLatin1Char('\n')),
                                AuditResultText(r.result),
                                r.user,
                                r.host,
                                r.version};
        // Each cell is a new item handed to the table, which takes ownership of it.
        for (int column = 0; column < cells.size(); ++column)
            ui->tblHistory->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Column 2 is Changes: it takes the spare width while the other columns fit their text, and
    // rows grow to the height of multi-line change lists.
    ui->tblHistory->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    ui->tblHistory->resizeColumnsToContents();
    ui->tblHistory->resizeRowsToContents();
    connect(ui->bbHistory, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfHistory::~TfHistory() = default;
