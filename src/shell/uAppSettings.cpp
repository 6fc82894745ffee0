/*
 * Opens the program's settings in the platform's native per-user store under the Organization and
 * Application names.
 */
#include "shell/uAppSettings.h"

namespace AppSettings {

std::unique_ptr<QSettings> Open()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(Organization),
                                       QLatin1String(Application));
}

} // namespace AppSettings
