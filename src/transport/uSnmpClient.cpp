/*
 * Performs one SNMP get against an agent over UDP through the net-snmp single-session calls.
 * SnmpGet sets the library up once, parses the numeric OID and builds the "udp:host:port" peer. It
 * then asks with version 2c and tries version 1 only when 2c yields no value. Each attempt opens
 * its own session, sends one GET with no retries, turns the first returned variable into text, and
 * frees the response and the session before returning.
 */
#include "transport/uSnmpClient.h"

#include <QByteArray>
#include <QtGlobal>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <mutex>

namespace {

// call_once runs the library setup and init_snmp a single time, even when several threads make
// their first SnmpGet call together.
void InitOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The program reads no SNMP configuration or MIB files: OIDs are
        // numeric.
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        netsnmp_set_mib_directory("");
        // An empty module list: the library loads no MIB at all.
        qputenv("MIBS", QByteArray());
        init_snmp("pelinor");
    });
}

// Integers print signed, while counters, gauges and time ticks print unsigned from the same
// storage. Octet strings come back byte for byte as Latin-1. Any other type gives an empty string,
// which still counts as a value.
QString ValueText(const netsnmp_variable_list *v)
{
    switch (v->type) {
    case ASN_INTEGER: return QString::number(static_cast<long>(*v->val.integer));
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS: return QString::number(static_cast<unsigned long>(*v->val.integer));
    case ASN_OCTET_STR:
        return QString::fromLatin1(reinterpret_cast<const char *>(v->val.string), static_cast<qsizetype>(v->val_len));
    default: return QString();
    }
}

std::optional<QString> GetWithVersion(long version, const QByteArray &peer, const QByteArray &community,
                                      const oid *name, size_t nameLength, int timeoutMs)
{
    netsnmp_session settings;
    snmp_sess_init(&settings);
    settings.version = version;
    settings.peername = const_cast<char *>(peer.constData());
    settings.community = reinterpret_cast<u_char *>(const_cast<char *>(community.constData()));
    settings.community_len = static_cast<size_t>(community.size());
    // net-snmp counts the time-out in microseconds, so 1000 ms becomes 1000000.
    settings.timeout = static_cast<long>(timeoutMs) * 1000;
    settings.retries = 0;
    void *session = snmp_sess_open(&settings);
    if (!session)
        return std::nullopt;
    netsnmp_pdu *request = snmp_pdu_create(SNMP_MSG_GET);
    snmp_add_null_var(request, name, nameLength);
    netsnmp_pdu *response = nullptr;
    std::optional<QString> value;
    if (snmp_sess_synch_response(session, request, &response) == STAT_SUCCESS && response &&
        response->errstat == SNMP_ERR_NOERROR && response->variables) {
        const netsnmp_variable_list *v = response->variables;
        // These exception types mean the agent has no such object, so value stays empty and the
        // caller moves on to the other version.
        if (v->type != SNMP_NOSUCHOBJECT && v->type != SNMP_NOSUCHINSTANCE && v->type != SNMP_ENDOFMIBVIEW)
            value = ValueText(v);
    }
    if (response)
        snmp_free_pdu(response);
    snmp_sess_close(session);
    return value;
}

} // namespace

std::optional<QString> SnmpGet(const QString &host, quint16 port, const QString &community, const QString &oidText,
                               int timeoutMs)
{
    InitOnce();
    oid name[MAX_OID_LEN];
    size_t nameLength = MAX_OID_LEN;
    if (!read_objid(oidText.toLatin1().constData(), name, &nameLength))
        return std::nullopt;
    const QByteArray peer = QStringLiteral("udp:%1:%2").arg(host).arg(port).toLatin1();
    const QByteArray c = community.toLatin1();
    if (std::optional<QString> v = GetWithVersion(SNMP_VERSION_2c, peer, c, name, nameLength, timeoutMs))
        return v;
    return GetWithVersion(SNMP_VERSION_1, peer, c, name, nameLength, timeoutMs);
}
