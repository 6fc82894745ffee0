/*
 * Clears the whole group and then writes each key's text into it, so keys not in values are gone
 * afterwards.
 */
#include "support/StoredSettings.h"

#include "shell/uAppSettings.h"

void StoreSettingsGroup(const QString &group, const QMap<QString, QString> &values)
{
    const auto settings = AppSettings::Open();
    settings->remove(group);
    settings->beginGroup(group);
    for (auto it = values.begin(); it != values.end(); ++it)
        settings->setValue(it.key(), it.value());
}
