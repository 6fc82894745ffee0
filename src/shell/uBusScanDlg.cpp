/*
 * Runs the Scan Bus dialog. The constructor fills the protocol and bit-rate choices, Plan turns
 * the current choices into a TBusScanPlan, and RunScan runs TBusScan on the dialog's own thread,
 * sending its progress to the bar and each hit to hits_ and a new table row. Rows and hits_ grow
 * together, so a row's index is its hit's index, which Chosen relies on. Because the scan blocks,
 * window events are served from the progress callback; Cancel and closing only set the scan's
 * cancel flag, and RunScan finishes a close once Run returns.
 */
#include "shell/uBusScanDlg.h"

#include "shell/uErrors.h"
#include "shell/uMessages.h"

#include "ui_uBusScanDlg.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

// The table's columns in display order; colNote is last, so a loop up to it covers every column.
enum TColumn { colType, colSerial, colFirmware, colProtocol, colBaud, colAddress, colNote };

// The protocol choices after "All", in the order of ScanProtocols::All().
const QStringList &ProtocolTexts()
{
    // AddRow indexes this list by the enum's value, while Plan maps a combo index through
    // ScanProtocols::All(), so both orders must agree with this list.
    static const QStringList texts{QStringLiteral("Modbus"), QStringLiteral("ADAM"), QStringLiteral("Arion"),
                                   QStringLiteral("Poseidon")};
    return texts;
}

} // namespace

TfBusScan::TfBusScan(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfBusScan>())
{
    ui->setupUi(this);
    ui->cbScanProtocol->addItem(tr("All"));
    ui->cbScanProtocol->addItems(ProtocolTexts());
    // Index 1 is the first protocol after "All", so one protocol is scanned by default, not all.
    ui->cbScanProtocol->setCurrentIndex(1);
    // Data 0 marks "All"; Plan reads it as every rate of AllBaudRates().
    ui->cbScanBaud->addItem(tr("All"), 0);
    for (const int rate : CommSettings::BaudRates())
        ui->cbScanBaud->addItem(QString::number(rate), rate);
    ui->pbScan->setValue(0);
    connect(ui->btnScanStart, &QPushButton::clicked, this, &TfBusScan::btnScanStartClick);
    connect(ui->btnScanUse, &QPushButton::clicked, this, &TfBusScan::btnScanUseClick);
    connect(ui->btnScanClose, &QPushButton::clicked, this, &TfBusScan::reject);
    connect(ui->tblScan, &QTreeWidget::itemDoubleClicked, this, &TfBusScan::btnScanUseClick);
    connect(ui->tblScan, &QTreeWidget::itemSelectionChanged, this, &TfBusScan::UpdateButtons);
    UpdateButtons();
}

TfBusScan::~TfBusScan() = default;

void TfBusScan::SetLine(quint8 comPort, int baudRate)
{
    comPort_ = comPort;
    // A rate that is not in the list, such as UnknownBaudRate, leaves the current choice, which is
    // "All" after construction.
    const int index = ui->cbScanBaud->findData(baudRate);
    if (index >= 0)
        ui->cbScanBaud->setCurrentIndex(index);
    setWindowTitle(tr("Scan Bus") + QStringLiteral(" - COM%1").arg(comPort));
}

TBusScanPlan TfBusScan::Plan() const
{
    TBusScanPlan plan;
    plan.comPort = comPort_;
    const int protocol = ui->cbScanProtocol->currentIndex();
    // Index 0 ("All") or -1 (nothing chosen) gives every protocol; otherwise index n picks
    // All().at(n - 1), e.g. index 2 gives All().at(1).
    plan.protocols = protocol <= 0 ? ScanProtocols::All() : QList<TScanProtocol>{ScanProtocols::All().at(protocol - 1)};
    const int rate = ui->cbScanBaud->currentData().toInt();
    // Data 0, or data that is no number, means every rate; any other value is one rate, e.g. 19200
    // gives the list {19200}.
    plan.baudRates = rate == 0 ? ScanProtocols::AllBaudRates() : QList<int>{rate};
    plan.from = ui->sbScanFrom->value();
    plan.to = ui->sbScanTo->value();
    return plan;
}

std::optional<TBusScanHit> TfBusScan::Chosen() const
{
    const QList<QTreeWidgetItem *> selected = ui->tblScan->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // The top-level row is the index into hits_ because AddRow appends a hit and a row together; a
    // row with no hit gives nothing.
    const int row = ui->tblScan->indexOfTopLevelItem(selected.first());
    if (row < 0 || row >= hits_.size())
        return std::nullopt;
    return hits_.at(row);
}

std::optional<TBusScanHit> TfBusScan::Execute(QWidget *parent, quint8 comPort, int baudRate)
{
    // The dialog lives on the stack, so Chosen's result is returned by value before the dialog is
    // destroyed.
    TfBusScan dialog(parent);
    dialog.SetLine(comPort, baudRate);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

void TfBusScan::reject()
{
    // The scan ends first; the dialog closes when it has.
    if (scanning_) {
        // Run is still on the stack below this call, reached through processEvents in the progress
        // callback, so RunScan closes the dialog once it has reset the window.
        closePending_ = true;
        scan_.Cancel();
        return;
    }
    QDialog::reject();
}

void TfBusScan::btnScanStartClick()
{
    // While the scan runs, this button reads "Cancel"; the flag stops Run before its next probe.
    if (scanning_) {
        scan_.Cancel();
        return;
    }
    RunScan();
}

void TfBusScan::RunScan()
{
    const TBusScanPlan plan = Plan();
    // A plan with no probe would run nothing, e.g. Arion alone with from 100 and to 200, since
    // Arion addresses are 1-63.
    if (plan.ProbeCount() == 0) {
        ShowMessageOK(tr("No address of the chosen protocols lies in the range!"), TMsgDlgType::mtWarning);
        return;
    }
    // Cleared together so that row n stays hit n.
    hits_.clear();
    ui->tblScan->clear();
    scanning_ = true;
    ui->btnScanStart->setText(tr("Cancel"));
    // The choices are locked because processEvents serves the window during the scan; this way
    // they keep showing the plan being run.
    ui->gbScanChoices->setEnabled(false);
    ui->pbScan->setRange(0, plan.ProbeCount());
    ui->pbScan->setValue(0);
    ui->lScanLeft->setText(tr("Scanning..."));
    UpdateButtons();
    scan_.OnProgress = [this](const TBusScanProgress &progress) {
        ShowProgress(progress);
        // The probes do not wait long enough for the window to be served
        // otherwise; a click on Cancel is seen before the next probe.
        QCoreApplication::processEvents();
    };
    scan_.OnFound = [this](const TBusScanHit &hit) { AddRow(hit); };
    QString failure;
    // A failure is kept and shown only after the window is back in its idle state.
    try {
        scan_.Run(plan);
    } catch (const Exception &e) {
        failure = e.Message();
    }
    scanning_ = false;
    ui->btnScanStart->setText(tr("Start"));
    ui->gbScanChoices->setEnabled(true);
    ui->lScanLeft->setText(scan_.Cancelled() ? tr("Cancelled. Sensors found: %1").arg(hits_.size())
                                             : tr("Finished. Sensors found: %1").arg(hits_.size()));
    UpdateButtons();
    // A close asked for during the scan is carried out now, and any failure is then not shown.
    if (closePending_) {
        closePending_ = false;
        QDialog::reject();
        return;
    }
    if (!failure.isEmpty())
        ShowMessageOK(failure, TMsgDlgType::mtError);
}

void TfBusScan::ShowProgress(const TBusScanProgress &progress)
{
    ui->pbScan->setValue(progress.done);
    ui->lScanLeft->setText(TimeLeftText(progress.leftMs));
}

void TfBusScan::AddRow(const TBusScanHit &hit)
{
    // Appended before the row is made, so row n always has hits_[n].
    hits_.append(hit);
    auto *item = new QTreeWidgetItem(ui->tblScan);
    item->setText(colType, hit.type.isEmpty() ? tr("(not identified)") : hit.type);
    item->setText(colSerial, hit.serialNumber);
    item->setText(colFirmware, hit.firmware);
    item->setText(colProtocol,
                  hit.protocol.isEmpty() ? ProtocolTexts().at(static_cast<int>(hit.probed)) : hit.protocol);
    item->setText(colBaud, QString::number(hit.baudRate));
    item->setText(colAddress, hit.AddressText());
    item->setText(colNote, hit.message);
    item->setToolTip(colNote, hit.message);
    // A sensor that is not accepted is greyed, but its row can still be selected and used.
    if (!hit.accepted)
        for (int column = 0; column <= colNote; ++column)
            item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
    // The first hit becomes the current row, so a scan that finds sensors ends with a row ready
    // for Use.
    if (hits_.size() == 1)
        ui->tblScan->setCurrentItem(item);
    // Every column except the note is fitted to its content; the note's full text is in its tool
    // tip.
    for (int column = 0; column < colNote; ++column)
        ui->tblScan->resizeColumnToContents(column);
}

// Use needs an idle dialog and a selected row that has a hit.
void TfBusScan::UpdateButtons() { ui->btnScanUse->setEnabled(!scanning_ && Chosen().has_value()); }

void TfBusScan::btnScanUseClick()
{
    // Checked here again because a double click reaches this without going through the button's
    // enabled state.
    if (!scanning_ && Chosen())
        accept();
}
