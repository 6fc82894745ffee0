#pragma once

#include <QString>

#include <optional>

// One SNMP get of an OID from an agent with a read community: version 2c
// first, then version 1 for agents that only speak that. The value as text
// (an integer's decimal digits, a string's characters); nothing on a
// time-out, an error status or a missing object.
constexpr int SnmpTimeoutMs = 1000;

std::optional<QString> SnmpGet(const QString &host, quint16 port, const QString &community, const QString &oid,
                               int timeoutMs = SnmpTimeoutMs);
