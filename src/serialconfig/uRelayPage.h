#pragma once

#include "serialconfig/uFormPage.h"

namespace Ui {
class TfRelayPageForm;
}

// The Relay page: its controls carry the Relay page model's names.
using TfRelayPage = TFormPage<Ui::TfRelayPageForm>;
extern template class TFormPage<Ui::TfRelayPageForm>;
