#pragma once

#include "serialconfig/uPageViews.h"

#include <QList>
#include <QString>

#include <span>

// What the Ethernet settings frames share without a window: the plain-text
// rule of their text edits, the text of an IP edit, the network mask
// arithmetic, the web address helpers and the time lists.

// Printable ASCII (32..126) without ", &, ', < and >: what the module's web
// pages and messages carry unescaped.
bool IsPlainText(const QString &text);

// What an IP edit shows for a text: up to four parts separated by points,
// each trimmed; a part of more than 3 characters, not a number or above 255
// shows 0, and so do missing parts.
QString IPEditText(const QString &text);

// Host bits of the class mask of an address by its first octet: 24 for
// 0-127, 16 for 128-191, 8 for 192-223 and 0 above.
int StandardHostBits(const QString &ip);
// The mask text of n host bits, the class mask of defaultIP when n is 0.
QString MaskTextOf(int hostBits, const QString &defaultIP);
// The host bits of a mask text: the count of zero bits, whether contiguous
// or not.
int HostBitsOf(const QString &maskText);
// ip with all of its host bits set (the class mask's when hostBits is 0).
QString BroadcastOf(const QString &ip, int hostBits);

// Removes a leading "http://" in any letter case, trimming before and after.
QString StripHttp(const QString &text);
// The host of an address: StripHttp, cut at the first "/", trimmed.
QString HostOfUrl(const QString &text);

// The entry text of a time in seconds: the largest unit of which it holds at
// least one, the remainder dropped ("1 minute" for 90); "Off" for 0.
QString TimeText(int seconds);
// The entries of a time list, each with its seconds as the value.
QList<TComboItem> TimeItems(std::span<const int> seconds);
