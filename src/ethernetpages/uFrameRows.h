/*
 * Builds TFrameRow values for the frames' row tables. Each helper fills the item number, the
 * control name, the row kind and that kind's own limits, and passes the enabling rules through
 * unchanged.
 */
#pragma once

#include "ethernetpages/uFrameModel.h"

// Short forms for the frames' row tables.
namespace FrameRows {

inline TEnableRules While(int item, bool want = true, int item2 = -1, bool want2 = true)
{
    // Two rules always come back; with no second item given, the second rule carries item -1 and
    // want true.
    return {TEnableRule{item, want}, TEnableRule{item2, want2}};
}

inline TFrameRow Check(int item, const char *control, const QString &caption, TEnableRules rules = {})
{
    TFrameRow row;
    row.Item = item;
    row.Control = QLatin1String(control);
    row.Kind = TFrameKind::Check;
    row.Caption = caption;
    row.EnabledBy = rules;
    return row;
}

inline TFrameRow Text(int item, const char *control, int maxLength = LengthSizeLessOne, TEnableRules rules = {})
{
    TFrameRow row;
    row.Item = item;
    row.Control = QLatin1String(control);
    row.Kind = TFrameKind::Text;
    row.MaxLength = maxLength;
    row.EnabledBy = rules;
    return row;
}

inline TFrameRow IP(int item, const char *control, TEnableRules rules = {})
{
    TFrameRow row = Text(item, control, 15, rules);
    row.Kind = TFrameKind::IP;
    return row;
}

inline TFrameRow Number(int item, const char *control, int min, int max, int initial, TEnableRules rules = {})
{
    TFrameRow row;
    row.Item = item;
    row.Control = QLatin1String(control);
    row.Kind = TFrameKind::Number;
    row.Min = min;
    row.Max = max;
    row.Default = initial;
    row.EnabledBy = rules;
    return row;
}

inline TFrameRow List(int item, const char *control, const QList<TComboItem> &entries, int initial, int unit = 1,
                      TEnableRules rules = {})
{
    // The entries may be empty for a list that its frame fills later; unit defaults to 1.
    TFrameRow row;
    row.Item = item;
    row.Control = QLatin1String(control);
    row.Kind = TFrameKind::List;
    row.Entries = entries;
    row.Default = initial;
    row.Unit = unit;
    row.EnabledBy = rules;
    return row;
}

} // namespace FrameRows
