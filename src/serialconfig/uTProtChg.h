#pragma once

#include "serialconfig/uProtChgWizard.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfProtChg;
}

// "Communication Protocol Change ...": guides the user through opening the
// device and starting its service menu, then walks the menu. The walk and
// the conversation are TProtChgWizard's; the dialog shows them. It can be
// left only through OK after a completed change (result 1); before the
// change, closing it gives another result and the caller applies nothing.
class TfProtChg : public QDialog {
    Q_OBJECT
public:
    explicit TfProtChg(QWidget *parent = nullptr);
    ~TfProtChg() override;

    void SetNewBaudRate(quint32 rate);
    void SetNewAddress(int address);
    void SetNewProtocol(quint8 protocolType);
    void SetButtonOnly(bool buttonOnly);
    void SetPicture(int picture);
    void SetPort(int port) { wizard_.Port = port; }
    const TProtChgWizard &Wizard() const { return wizard_; }

    // Runs the dialog for one change; 1 when it was done and confirmed.
    static int Execute(QWidget *parent, const TProtChgRequest &request);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SelectPower();
    void SelectPrev();
    void SelectNext();
    void btnConfirmClick();
    void btnChgProtClick();
    void btnOKClick();
    // Shows the wizard's state: the walk's pages, the active one, arrows, OK.
    void ShowState();

    std::unique_ptr<Ui::TfProtChg> ui;
    TProtChgWizard wizard_;
    int picture_ = 0;
};
