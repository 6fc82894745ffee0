#pragma once

#include "backup/uConfManModel.h"

#include <QGroupBox>

#include <memory>

namespace Ui {
class TConfManGroup;
}

// The "Configuration management" group of the Service page: a note and the
// Backup button, the stored backups by date with the selected one's note and
// the Restore button. Its state lives in TConfManModel.
class TConfManGroup : public QGroupBox {
    Q_OBJECT
public:
    TConfManGroup(TSession &session, TSensorConnection &connection, QWidget *parent = nullptr);
    ~TConfManGroup() override;

    TConfManModel &Model() { return model_; }
    // Prepares the group for the connected sensor and shows or hides it.
    void Prepare();
    // The first backup at the end of a connect.
    void FirstBackup();
    // btnFlashToFileClick; showSuccess is false for the first backup.
    void btnFlashToFileClick(bool showSuccess = true);
    void btnFileToFlashClick();
    void cbDateStampSelect(int index);

private:
    void ShowModel();

    std::unique_ptr<Ui::TConfManGroup> ui;
    TConfManModel model_;
};
