#pragma once

#include <QMap>
#include <QString>

// Replaces a group of the (isolated) user settings by these values, each
// stored as text as the program would find it.
void StoreSettingsGroup(const QString &group, const QMap<QString, QString> &values);
