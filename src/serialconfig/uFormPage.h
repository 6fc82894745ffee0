#pragma once

#include "serialconfig/uPageBinder.h"
#include "serialconfig/uPageViews.h"

#include <QWidget>

#include <memory>

// A page whose form is nothing but the controls its model names: the form
// is built from its .ui file and bound to the model by objectName. Each
// page's unit instantiates it for its form class (extern template below it).
template <typename UiForm>
class TFormPage : public QWidget {
public:
    explicit TFormPage(QWidget *parent = nullptr);
    ~TFormPage() override;
    TFormPage(const TFormPage &) = delete;
    TFormPage &operator=(const TFormPage &) = delete;

    // Shows the model on the page and reports the user's actions to it until
    // the binder is destroyed.
    std::unique_ptr<TPageBinder> Bind(const TPageModel &model, IPageHost &host)
    {
        return std::make_unique<TPageBinder>(this, model.Controls(), host);
    }

private:
    std::unique_ptr<UiForm> ui;
};

// Out of the class so that the extern template of a page keeps them to the
// one unit that sees the form class.
template <typename UiForm>
TFormPage<UiForm>::TFormPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<UiForm>())
{
    ui->setupUi(this);
}

template <typename UiForm>
TFormPage<UiForm>::~TFormPage() = default;
