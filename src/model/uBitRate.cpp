/*
 * Holds the selected row of the baud table and sets it by code, transport type or bit rate. All
 * three setters find the row with FindBaudRow and raise before selecting when none matches, so a
 * bad argument leaves the selection as it was. Select fires OnChange only when the row actually
 * changes.
 */
#include "model/uBitRate.h"

#include "shell/uErrors.h"

namespace {

constexpr const char *ClassName = "TBitRate";

// The last row (searching from the fastest rate) whose column equals key, -1
// when none.
template <typename Column, typename Key>
int FindBaudRow(Column column, Key key)
{
    // Searching from the end means a value found in several rows resolves to the fastest one.
    for (int row = BaudRowCount - 1; row >= 0; --row) {
        if (BaudTable[row].*column == key)
            return row;
    }
    return -1;
}

[[noreturn]] void RaiseBaudError(const QString &text) { throw Exception(ClassMessage(ClassName, text)); }

} // namespace

void TBitRate::Select(int row)
{
    // Setting the row already selected does not fire OnChange.
    if (row == row_)
        return;
    row_ = row;
    if (OnChange)
        OnChange(*this);
}

void TBitRate::SetCode(quint16 code)
{
    const int row = FindBaudRow(&TBaudRow::Code, code);
    if (row < 0) {
        // The code is shown as four upper-case hex digits, e.g. 0xAB reads "$00AB".
        const QString hex = QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
        RaiseBaudError(QStringLiteral("invalid baudrate code: $") + hex);
    }
    Select(row);
}

void TBitRate::SetBaudType(quint8 baudType)
{
    const int row = FindBaudRow(&TBaudRow::BaudType, baudType);
    if (row < 0)
        RaiseBaudError(QStringLiteral("invalid baudrate type"));
    Select(row);
}

void TBitRate::SetValue(quint32 value)
{
    const int row = FindBaudRow(&TBaudRow::Value, value);
    if (row < 0)
        RaiseBaudError(QStringLiteral("invalid baudrate value"));
    Select(row);
}
