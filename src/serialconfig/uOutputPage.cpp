/*
 * Builds the Output page form from its generated UI; Bind connects it to a TOutputPageModel's
 * registered controls through a TPageBinder.
 */
#include "serialconfig/uOutputPage.h"

#include "serialconfig/uOutputPageModel.h"
#include "serialconfig/uPageBinder.h"
#include "ui_uOutputPage.h"

TfOutputPage::TfOutputPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TfOutputPage>())
{
    ui->setupUi(this);
}

TfOutputPage::~TfOutputPage() = default;

std::unique_ptr<TPageBinder> TfOutputPage::Bind(TOutputPageModel &model, IPageHost &host)
{
    // The binder finds each registered objectName in this form and mirrors the model into it at
    // once.
    return std::make_unique<TPageBinder>(this, model.Controls(), host);
}
