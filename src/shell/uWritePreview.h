#pragma once

#include "shell/uAuditTrail.h"

#include <QStringList>

#include <functional>

// Asked with the changes a write would make before it makes any; false stops
// the write with nothing written.
using TConfirmChanges = std::function<bool(const TAuditFields &changes)>;

// The preview of a write: before Save Changes, Restore or Factory Defaults
// write anything, the user sees what will change and may stop it. Whether the
// preview is shown is remembered in the settings (OPTIONS/ShowChanges), on
// unless turned off.
namespace WritePreview {

// The caption of the check box and menu item that turn the preview on and off.
QString OptionText();
bool Enabled();
void SetEnabled(bool enabled);

// Asks through the message seam whether the changes may be written (OK,
// Cancel). True without a question when the preview is off or nothing would
// change.
bool Confirm(const QString &command, const TAuditFields &changes);

} // namespace WritePreview
