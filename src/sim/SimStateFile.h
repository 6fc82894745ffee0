#pragma once

#include <QString>

#include <optional>

class SimMemory;

// Keeps the sensor's non-volatile memory (Flash, EEPROM and segment 6) in a
// file across runs, so that what the program saved is still there after a
// restart. ROM comes from the profile and RAM starts afresh, as on a real
// power-up. The file names its profile; another profile's file is refused.
// A file without segments (only other keys so far) leaves the memory as it
// is.
namespace SimStateFile {

// Loads the file into memory when it exists; false with an error text when
// it exists but cannot be used.
bool Load(const QString &path, const QString &profile, SimMemory &memory, QString *error);
bool Save(const QString &path, const QString &profile, const SimMemory &memory, QString *error);

// One more text kept in the same file under its own key (an Ethernet
// module's records); the other keys stay as they are. text stays empty when
// the file or the key does not exist.
bool LoadText(const QString &path, const QString &profile, const QString &key, std::optional<QString> &text,
              QString *error);
bool SaveText(const QString &path, const QString &profile, const QString &key, const QString &text, QString *error);

} // namespace SimStateFile
