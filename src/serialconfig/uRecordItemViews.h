#pragma once

#include "ethernet/uXPortSens.h"
#include "serialconfig/uPageViews.h"

// Controls of the serial pages bound to single items of an Ethernet
// module's configuration record: the relay and binary-input warnings, the
// input names and delays. Showing makes a control visible only when the
// record has its item; storing writes only controls that are visible and
// enabled, and raises EConvertError (empty message) when the record refuses
// the text.

// The record's way of writing a Boolean: "-1" or "0". Reading also takes
// "true"/"false" and any other number; anything else is false.
bool ItemBoolean(const QString &text);

void ShowItem(const TXPortSens *record, int item, TCheckBoxView &view);
// Whole-number edits: the text as an integer, 0 when it is none.
void ShowItem(const TXPortSens *record, int item, TNumEditView &view);
// Text edits: at most the item's length less one characters.
void ShowItem(const TXPortSens *record, int item, TTextEditView &view);

void StoreItem(TXPortSens &record, int item, const TCheckBoxView &view);
void StoreItem(TXPortSens &record, int item, const TNumEditView &view);
void StoreItem(TXPortSens &record, int item, const TTextEditView &view);
