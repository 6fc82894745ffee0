/*
 * Binds page controls to single items of a TXPortSens record: ShowItem reads an item's text and
 * fills a view, and StoreItem writes a view's state back through Put.
 */
#include "serialconfig/uRecordItemViews.h"

#include "shell/uErrors.h"

#include <cmath>

namespace {

// The item's text; false when the record is absent or lacks the item.
bool ItemOf(const TXPortSens *record, int item, QString &text, int &length)
{
    // A null record counts as length 0, so its controls are hidden.
    length = record != nullptr ? record->GetItem(item, text) : 0;
    return length > 0;
}

void Put(TXPortSens &record, int item, const QString &text)
{
    if (!record.SetItem(item, text))
        throw EConvertError(QString());
}

bool Stored(const TControlView &view) { return view.Visible && view.Enabled; }

} // namespace

bool ItemBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const long long value = t.toLongLong(&number);
    // Anything that is neither "true" nor a whole number, "false" included, gives false; " -1 "
    // gives true.
    return number && value != 0;
}

void ShowItem(const TXPortSens *record, int item, TCheckBoxView &view)
{
    QString text;
    int length = 0;
    view.Visible = ItemOf(record, item, text, length);
    if (view.Visible)
        view.Checked = ItemBoolean(text);
}

void ShowItem(const TXPortSens *record, int item, TNumEditView &view)
{
    QString text;
    int length = 0;
    view.Visible = ItemOf(record, item, text, length);
    if (view.Visible)
        view.Value = text.trimmed().toInt();
}

void ShowItem(const TXPortSens *record, int item, TTextEditView &view)
{
    QString text;
    int length = 0;
    view.Visible = ItemOf(record, item, text, length);
    if (!view.Visible)
        return;
    // The record keeps a terminating zero in the item's length.
    view.MaxLength = std::max(length - 1, 0);
    view.Text = text.left(view.MaxLength);
}

void StoreItem(TXPortSens &record, int item, const TCheckBoxView &view)
{
    if (Stored(view))
        Put(record, item, view.Checked ? QStringLiteral("-1") : QStringLiteral("0"));
}

void StoreItem(TXPortSens &record, int item, const TNumEditView &view)
{
    // llround rounds halves away from zero: 2.5 is stored as "3" and -2.5 as "-3".
    if (Stored(view))
        Put(record, item, QString::number(std::llround(view.ShownValue())));
}

void StoreItem(TXPortSens &record, int item, const TTextEditView &view)
{
    if (Stored(view))
        Put(record, item, view.Text);
}
