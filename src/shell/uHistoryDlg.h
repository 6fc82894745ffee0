#pragma once

#include "shell/uAuditTrail.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfHistory;
}

// The audit trail of one sensor: a row a write, newest first, with the time,
// the command, the changed fields, the result and who wrote from where.
class TfHistory : public QDialog {
    Q_OBJECT

public:
    TfHistory(const QString &serial, const QList<TAuditRecord> &records, QWidget *parent = nullptr);
    ~TfHistory() override;

private:
    std::unique_ptr<Ui::TfHistory> ui;
};
