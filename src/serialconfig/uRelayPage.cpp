/*
 * Instantiates the Relay page's form template here, matching its extern declaration.
 */
#include "serialconfig/uRelayPage.h"

#include "ui_uRelayPage.h"

template class TFormPage<Ui::TfRelayPageForm>;
