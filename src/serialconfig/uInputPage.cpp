/*
 * Instantiates the Input page's form wrapper where its form class is visible.
 */
#include "serialconfig/uInputPage.h"

#include "ui_uInputPage.h"

template class TFormPage<Ui::TfInputPageForm>;
