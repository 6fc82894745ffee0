/*
 * Helpers for the settings frames, which convert address text to a 32-bit value and back, work out
 * masks and broadcast addresses from host bits, strip a web prefix and turn seconds into list
 * texts. Each address first passes through IPEditText, so a malformed part reads as 0 and parsing
 * does not fail. Mask helpers take 0 host bits as the class mask of an address.
 */
#include "ethernetpages/uSetRoutines.h"

#include "ethernet/uXPortConvert.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The unit's texts, translated under the context "uSetRoutines".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(uSetRoutines)
};

// The first octet goes in the high byte; an address StrToIP rejects gives 0.
quint32 IPValue(const QString &text)
{
    const std::optional<TIPv4> ip = StrToIP(IPEditText(text));
    if (!ip)
        return 0;
    return quint32((*ip)[0]) << 24 | quint32((*ip)[1]) << 16 | quint32((*ip)[2]) << 8 | (*ip)[3];
}

QString IPText(quint32 value)
{
    return IPToStr({quint8(value >> 24), quint8(value >> 16), quint8(value >> 8), quint8(value)});
}

// E.g. 8 host bits give 0xFF; 32 or more are handled apart, because shifting a 32-bit value by 32
// is undefined.
quint32 HostMask(int hostBits) { return hostBits >= 32 ? 0xFFFFFFFFu : (1u << hostBits) - 1; }

// The three forms of a unit word, each its own text: one, two to four, and
// any other count (the same words in English).
QString UnitWord(int unit, int count)
{
    static const char *const words[5][2] = {
        {QT_TRANSLATE_NOOP("uSetRoutines", "week"), QT_TRANSLATE_NOOP("uSetRoutines", "weeks")},
        {QT_TRANSLATE_NOOP("uSetRoutines", "day"), QT_TRANSLATE_NOOP("uSetRoutines", "days")},
        {QT_TRANSLATE_NOOP("uSetRoutines", "hour"), QT_TRANSLATE_NOOP("uSetRoutines", "hours")},
        {QT_TRANSLATE_NOOP("uSetRoutines", "minute"), QT_TRANSLATE_NOOP("uSetRoutines", "minutes")},
        {QT_TRANSLATE_NOOP("uSetRoutines", "second"), QT_TRANSLATE_NOOP("uSetRoutines", "seconds")},
    };
    // The plural has two translations set apart by disambiguation, so languages with separate
    // forms for 2-4 and for 5 and more can give both.
    if (count == 1)
        return TTexts::tr(words[unit][0]);
    if (count >= 2 && count <= 4)
        return QCoreApplication::translate("uSetRoutines", words[unit][1], "2 to 4");
    return QCoreApplication::translate("uSetRoutines", words[unit][1], "5 and more");
}

} // namespace

bool IsPlainText(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 32 || u > 126 || u == '"' || u == '&' || u == '\'' || u == '<' || u == '>')
            return false;
    }
    return true;
}

QString IPEditText(const QString &text)
{
    const QStringList parts = (text + QLatin1Char('.')).split(QLatin1Char('.'));
    QStringList bytes;
    for (int i = 0; i < 4; ++i) {
        const QString part = i < parts.size() ? parts[i].trimmed() : QString();
        bool ok = false;
        const int value = part.toInt(&ok);
        bytes << QString::number(ok && part.size() <= 3 && value >= 0 && value <= 255 ? value : 0);
    }
    return bytes.join(QLatin1Char('.'));
}

int StandardHostBits(const QString &ip)
{
    const quint32 first = IPValue(ip) >> 24;
    if (first < 128)
        return 24;
    if (first < 192)
        return 16;
    // An address that does not parse reads as 0 and so gets 24.
    return first < 224 ? 8 : 0;
}

QString MaskTextOf(int hostBits, const QString &defaultIP)
{
    // E.g. 8 host bits give ~0xFF, shown as 255.255.255.0.
    const int bits = hostBits == 0 ? StandardHostBits(defaultIP) : qBound(0, hostBits, 32);
    return IPText(~HostMask(bits));
}

int HostBitsOf(const QString &maskText)
{
    const quint32 mask = IPValue(maskText);
    int zeros = 0;
    for (int bit = 0; bit < 32; ++bit)
        zeros += (mask >> bit & 1u) == 0 ? 1 : 0;
    return zeros;
}

QString BroadcastOf(const QString &ip, int hostBits)
{
    const int bits = hostBits == 0 ? StandardHostBits(ip) : hostBits;
    return IPText(IPValue(ip) | HostMask(bits));
}

QString StripHttp(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return trimmed;
    return trimmed.mid(7).trimmed();
}

QString HostOfUrl(const QString &text)
{
    const QString address = StripHttp(text);
    return address.left(address.indexOf(QLatin1Char('/'))).trimmed();
}

QString TimeText(int seconds)
{
    if (seconds <= 0)
        return TTexts::tr("Off");
    // Weeks, days, hours, minutes and seconds, largest first; e.g. 7200 gives "2 hours".
    static constexpr int units[] = {604800, 86400, 3600, 60, 1};
    for (int u = 0; u < 5; ++u) {
        if (seconds >= units[u]) {
            const int n = seconds / units[u];
            return QString::number(n) + QLatin1Char(' ') + UnitWord(u, n);
        }
    }
    return TTexts::tr("Off");
}

QList<TComboItem> TimeItems(std::span<const int> seconds)
{
    QList<TComboItem> items;
    for (const int value : seconds)
        items.append({TimeText(value), value});
    return items;
}
