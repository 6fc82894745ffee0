#pragma once

#include "serialconfig/uFormPage.h"

namespace Ui {
class TfCO2IndPageForm;
}

// The CO2 Indication page: its controls carry the page model's names.
using TfCO2IndPage = TFormPage<Ui::TfCO2IndPageForm>;
extern template class TFormPage<Ui::TfCO2IndPageForm>;
