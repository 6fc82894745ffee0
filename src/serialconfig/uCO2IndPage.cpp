/*
 * Explicitly instantiates the CO2 Indication form page once, matching the header's extern template
 * declaration.
 */
#include "serialconfig/uCO2IndPage.h"

#include "ui_uCO2IndPage.h"

template class TFormPage<Ui::TfCO2IndPageForm>;
