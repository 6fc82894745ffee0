/*
 * Reads replies for a port user. AwaitQuietLine throws "no reply" when the port's AwaitSilence
 * fails. ReadUntilStop gathers bytes one at a time until the stop character, throwing once 256
 * bytes are held or after 1000 ms.
 */
#include "transport/uStopReply.h"

#include "shell/uErrors.h"

#include <QDeadlineTimer>

namespace {

constexpr qint64 ReplyBudgetMs = 1000;
constexpr int MaxReplyBytes = 256;

} // namespace

void AwaitQuietLine(TSyncRS &port, const char *owner)
{
    if (!port.AwaitSilence())
        throw Exception(ClassMessage(owner, QStringLiteral("no reply")));
}

QByteArray ReadUntilStop(TSyncRS &port, char stop, const char *owner)
{
    QByteArray reply;
    // Time on the wire, like the port's own read time-outs.
    const QDeadlineTimer deadline(ReplyBudgetMs);
    while (!deadline.hasExpired()) {
        const QByteArray c = port.ReadString(1);
        // Empty reads are skipped, and so are NUL bytes before the first kept byte.
        if (c.isEmpty() || (reply.isEmpty() && c[0] == '\0'))
            continue;
        if (reply.size() == MaxReplyBytes)
            throw Exception(ClassMessage(owner, QStringLiteral("response buffer overflow")));
        reply.append(c[0]);
        if (c[0] == stop)
            return reply;
    }
    throw Exception(ClassMessage(owner, QStringLiteral("no reply")));
}
