#pragma once

#include "EthLayouts.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The module's eight configuration records and the device-side writers and
// readers of their fields (through one release's layout).
//
// Field texts: numbers in decimal ("21.5" for tenths), switches "1" / "0"
// (also "on", "off", "true", "false"), addresses dotted, the release as
// "4-5-8.00", ROM codes as eight hex pairs, Hex4 fields as eight hex digits.
class EthRecords {
public:
    explicit EthRecords(const EthLayouts::Layout &layout);

    const EthLayouts::Layout &layout() const { return *m_layout; }
    QByteArray record(int index) const { return m_records.at(index); }
    void setRecord(int index, const QByteArray &bytes);

    // Stores a field; an error text when the key is unknown in the layout or
    // the value does not fit, empty on success.
    QString set(const QString &key, const QString &value);
    // The field's text, or an empty optional when the layout has no such
    // field.
    std::optional<QString> get(const QString &key) const;
    bool has(const QString &key) const { return m_layout->find(key) != nullptr; }

    // The whole 1024-byte image (record n at 128 x n) in hex, for the state
    // file, and back; false when the text is not such an image.
    QString imageHex() const;
    bool setImageHex(const QString &hex);

private:
    QByteArray bytesOf(const EthLayouts::Field &field) const;
    void store(const EthLayouts::Field &field, const QByteArray &bytes);

    const EthLayouts::Layout *m_layout;
    std::array<QByteArray, EthLayouts::RecordCount> m_records;
};
