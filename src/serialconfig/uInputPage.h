#pragma once

#include "serialconfig/uFormPage.h"

namespace Ui {
class TfInputPageForm;
}

// The Input page: its controls carry the page model's names.
using TfInputPage = TFormPage<Ui::TfInputPageForm>;
extern template class TFormPage<Ui::TfInputPageForm>;
