/*
 * Parses name=value settings into the SimFaults fields, checks each value's form and range, and
 * renders the active faults back as text. set() matches the name case-insensitively, first against
 * the eight on/off switches and then against the numeric and counted faults, and returns an error
 * text or an empty string. takeFailedWrite() uses up the failwrite countdown one write request at
 * a time, and describe() reads the same fields that set() fills.
 */
#include "SimFaults.h"

#include "SimProfile.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

// Upper bound both for delay in milliseconds and for addresswindow in seconds.
constexpr int MaxDelayMs = 60000;

std::optional<bool> Switch(const QString &value)
{
    const QString v = value.toLower();
    // An empty value counts as on, so a bare fault name switches it on. Any word not listed here
    // is rejected rather than read as off.
    if (v.isEmpty() || v == QLatin1String("on") || v == QLatin1String("1") || v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("off") || v == QLatin1String("0") || v == QLatin1String("false"))
        return false;
    return std::nullopt;
}

bool IsOff(const QString &value) { return value.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0; }

std::optional<int> Count(const QString &value, int max)
{
    bool ok = false;
    // Base 0 lets a 0x prefix select hex, so "0x10" gives 16. Negative numbers and values above
    // max are refused.
    const int n = value.toInt(&ok, 0);
    return ok && n >= 0 && n <= max ? std::optional<int>(n) : std::nullopt;
}

QString SetCounter(std::optional<int> &counter, const QString &value)
{
    // This is how the counted faults are switched off: off clears the counter, while 0 stays a
    // valid count.
    if (IsOff(value)) {
        counter.reset();
        return {};
    }
    const std::optional<int> n = Count(value, std::numeric_limits<int>::max());
    if (!n)
        return QStringLiteral("a request count or off expected, not \"%1\"").arg(value);
    counter = n;
    return {};
}

} // namespace

QString SimFaults::set(const QString &name, const QString &value)
{
    // Names are matched lower-cased, so "BadCRC" and "badcrc" set the same flag.
    const QString n = name.toLower();
    const std::array<std::pair<const char *, bool *>, 8> switches{{{"silence", &silence},
                                                                   {"badcrc", &badCrc},
                                                                   {"badlength", &badLength},
                                                                   {"badheader", &badHeader},
                                                                   {"foreign", &foreign},
                                                                   {"corrupt", &corrupt},
                                                                   {"noise", &noise},
                                                                   {"adaminit", &adamInit}}};
    // Only the matching entry is handled. A bad value returns at once and leaves the flag as it
    // was.
    for (const auto &[switchName, flag] : switches) {
        if (n != QLatin1String(switchName))
            continue;
        const std::optional<bool> on = Switch(value);
        if (!on)
            return QStringLiteral("on or off expected, not \"%1\"").arg(value);
        *flag = *on;
        return {};
    }
    if (n == QLatin1String("delay")) {
        // off and 0 both give a delay of 0, which describe() treats as no delay.
        const std::optional<int> ms = IsOff(value) ? 0 : Count(value, MaxDelayMs);
        if (!ms)
            return QStringLiteral("a delay of 0..%1 ms expected, not \"%2\"").arg(MaxDelayMs).arg(value);
        delayMs = *ms;
        return {};
    }
    if (n == QLatin1String("exception")) {
        // off and 0 both give 0, the value that means no exception. The 0xFF bound keeps the code
        // within one byte before the cast.
        const std::optional<int> code = IsOff(value) ? 0 : Count(value, 0xFF);
        if (!code)
            return QStringLiteral("an exception code 1..255 or off expected, not \"%1\"").arg(value);
        exception = static_cast<quint8>(*code);
        return {};
    }
    if (n == QLatin1String("addresswindow")) {
        // Unlike the other numbers, addresswindow takes no off. It reuses MaxDelayMs as its bound,
        // so it accepts 0..60000 seconds.
        const std::optional<int> seconds = Count(value, MaxDelayMs);
        if (!seconds)
            return QStringLiteral("seconds expected, not \"%1\"").arg(value);
        addressWindowS = *seconds;
        return {};
    }
    if (n == QLatin1String("failafter"))
        return SetCounter(failAfter, value);
    if (n == QLatin1String("vanishafter"))
        return SetCounter(vanishAfter, value);
    if (n == QLatin1String("failwrite")) {
        const QString error = SetCounter(failWrite, value);
        // failwrite=0 is stored as off, so the countdown only ever starts at 1 or more.
        if (error.isEmpty() && failWrite && *failWrite == 0)
            failWrite.reset();
        return error;
    }
    // A bare tftperror or tftperror=on becomes block 0, which stands for the write request itself.
    if (n == QLatin1String("tftperror"))
        return SetCounter(tftpError,
                          value.isEmpty() || value.toLower() == QLatin1String("on") ? QStringLiteral("0") : value);
    if (n == QLatin1String("lostack"))
        return SetCounter(lostAck, value);
    if (n == QLatin1String("newserial")) {
        if (IsOff(value)) {
            newSerial.reset();
            return {};
        }
        // A value that does not parse leaves newSerial unset, which also clears any serial set
        // before.
        newSerial = ParseSerial(value);
        return newSerial ? QString() : QStringLiteral("eight hex digits expected, not \"%1\"").arg(value);
    }
    return QStringLiteral(
               "no fault \"%1\" (silence, delay, badcrc, badlength, badheader, foreign, exception, "
               "failafter, vanishafter, failwrite, newserial, corrupt, noise, adaminit, addresswindow, tftperror, "
               "lostack, jumper)")
        .arg(name);
}

bool SimFaults::takeFailedWrite()
{
    if (!failWrite)
        return false;
    // With failwrite=2, the first call counts down to 1 and returns false. The second reaches 0,
    // clears the fault and returns true, so one write is refused and later ones pass.
    if (--*failWrite > 0)
        return false;
    failWrite.reset();
    return true;
}

QString SimFaults::describe() const
{
    QStringList on;
    if (silence)
        on << QStringLiteral("silence");
    // Zero numbers and unset counters are left out, matching the values that set() uses for off.
    if (delayMs)
        on << QStringLiteral("delay=%1").arg(delayMs);
    if (badCrc)
        on << QStringLiteral("badcrc");
    if (badLength)
        on << QStringLiteral("badlength");
    if (badHeader)
        on << QStringLiteral("badheader");
    if (foreign)
        on << QStringLiteral("foreign");
    if (exception)
        on << QStringLiteral("exception=%1").arg(exception);
    if (corrupt)
        on << QStringLiteral("corrupt");
    if (noise)
        on << QStringLiteral("noise");
    if (adamInit)
        on << QStringLiteral("adaminit");
    // addresswindow is shown only when it differs from the default of 10 s.
    if (addressWindowS != DefaultAddressWindowS)
        on << QStringLiteral("addresswindow=%1").arg(addressWindowS);
    if (failAfter)
        on << QStringLiteral("failafter=%1").arg(*failAfter);
    if (vanishAfter)
        on << QStringLiteral("vanishafter=%1").arg(*vanishAfter);
    if (newSerial)
        on << QStringLiteral("newserial=%1").arg(SerialText(*newSerial));
    if (failWrite)
        on << QStringLiteral("failwrite=%1").arg(*failWrite);
    if (tftpError)
        on << QStringLiteral("tftperror=%1").arg(*tftpError);
    if (lostAck)
        on << QStringLiteral("lostack=%1").arg(*lostAck);
    return on.isEmpty() ? QStringLiteral("none") : on.join(QLatin1Char(' '));
}
