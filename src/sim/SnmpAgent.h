#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The module's SNMP agent as far as a setup utility needs it: v1 and v2c
// GetRequests answered from a table of integer values, with the read
// community checked. A wrong community, a malformed message or another PDU
// type goes unanswered, as agents do. Unknown OIDs get noSuchName (v1) or
// noSuchObject (v2c).
namespace SnmpAgent {

// The integer value of an OID ("1.3.6.1.4.1...."), empty for an unknown one.
using Lookup = std::function<std::optional<qint32>(const QString &oid)>;

struct Result {
    // Empty: nothing is sent.
    QByteArray reply;
    QString community;
    QStringList oids;
    // "ok", "no-such-object", "bad-community", "malformed", "unsupported".
    QString answer;
};

Result Answer(const QByteArray &request, const QString &community, const Lookup &lookup);

} // namespace SnmpAgent
