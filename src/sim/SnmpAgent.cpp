/*
 * Answers SNMP GET requests given as BER-encoded bytes. Parse walks the message with nested
 * BerReader instances, one per constructed element, and checks their failure flags only once at
 * the end. This works because a failed take returns empty content, which fails every later read on
 * it. Answer then checks the community, asks the lookup for each OID and builds a GetResponse from
 * the request's own version, community, request-id element and OID elements, so the reply echoes
 * those parts of the request.
 */
#include "SnmpAgent.h"

#include <QList>

namespace SnmpAgent {

namespace {

constexpr quint8 Integer = 0x02;
constexpr quint8 OctetString = 0x04;
constexpr quint8 Null = 0x05;
constexpr quint8 ObjectId = 0x06;
constexpr quint8 Sequence = 0x30;
constexpr quint8 GetRequest = 0xA0;
constexpr quint8 GetResponse = 0xA2;
constexpr quint8 NoSuchObject = 0x80;
constexpr int NoSuchName = 2;
constexpr int Version1 = 0;
constexpr int Version2c = 1;
constexpr int OidFirstArcs = 40;

// A bounded reader over one message: every read checks what is left, and a
// failed read leaves the reader failed.
class BerReader {
public:
    explicit BerReader(const QByteArray &bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    quint8 peekTag() const { return atEnd() ? 0 : static_cast<quint8>(m_bytes[m_pos]); }

    // The content of the next element, which must carry the tag; the whole
    // element (tag and length included) goes to *raw when asked.
    QByteArray take(quint8 tag, QByteArray *raw = nullptr)
    {
        const qsizetype start = m_pos;
        // m_pos advances past the tag even on a mismatch, which does no harm because the reader
        // then stays failed.
        if (!m_ok || atEnd() || static_cast<quint8>(m_bytes[m_pos++]) != tag)
            return fail();
        const std::optional<qsizetype> length = readLength();
        // The length must fit in what is left, so a claimed length of 0x81 0xFF with ten bytes
        // remaining fails instead of reading past the end.
        if (!length || *length > m_bytes.size() - m_pos)
            return fail();
        const QByteArray content = m_bytes.mid(m_pos, *length);
        m_pos += *length;
        if (raw)
            *raw = m_bytes.mid(start, m_pos - start);
        return content;
    }

private:
    std::optional<qsizetype> readLength()
    {
        if (atEnd())
            return std::nullopt;
        const auto first = static_cast<quint8>(m_bytes[m_pos++]);
        if (first < 0x80)
            return first;
        // Only the long form with one or two length bytes is accepted, giving lengths up to 65535;
        // 0x80 and longer forms fail. For example, 0x82 0x01 0x00 gives 256.
        const int count = first & 0x7F;
        if (count < 1 || count > 2 || m_bytes.size() - m_pos < count)
            return std::nullopt;
        qsizetype length = 0;
        for (int i = 0; i < count; ++i)
            length = (length << 8) | static_cast<quint8>(m_bytes[m_pos++]);
        return length;
    }
    QByteArray fail()
    {
        m_ok = false;
        return {};
    }

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

QByteArray Element(quint8 tag, const QByteArray &content)
{
    QByteArray out(1, static_cast<char>(tag));
    const qsizetype n = content.size();
    // The short form is used below 128, else 0x81 plus one byte, else 0x82 plus two; 200 content
    // bytes give the header 0x81 0xC8.
    if (n < 0x80) {
        out.append(static_cast<char>(n));
    } else if (n < 0x100) {
        out.append('\x81').append(static_cast<char>(n));
    } else {
        out.append('\x82').append(static_cast<char>(n >> 8)).append(static_cast<char>(n & 0xFF));
    }
    return out + content;
}

QByteArray IntegerElement(qint32 value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    // Minimal two's complement: drop leading bytes that only repeat the sign.
    while (bytes.size() > 1 && ((bytes[0] == '\0' && !(bytes[1] & 0x80)) || (bytes[0] == '\xFF' && (bytes[1] & 0x80))))
        bytes.remove(0, 1);
    return Element(Integer, bytes);
}

std::optional<qint64> IntegerValue(const QByteArray &content)
{
    if (content.isEmpty() || content.size() > 4)
        return std::nullopt;
    // The first byte is sign-extended, so content FF reads as -1 and 00 FF as 255; more than four
    // bytes are refused.
    qint64 value = static_cast<qint8>(content[0]);
    for (qsizetype i = 1; i < content.size(); ++i)
        value = (value << 8) | static_cast<quint8>(content[i]);
    return value;
}

QString OidText(const QByteArray &content)
{
    if (content.isEmpty())
        return {};
    const auto first = static_cast<quint8>(content[0]);
    // The first byte holds two arcs as 40 times the first plus the second, so 43 gives "1.3".
    // Later arcs are base-128 with the high bit marking continuation, so 0x81 0x00 gives 128.
    QStringList arcs{QString::number(first / OidFirstArcs), QString::number(first % OidFirstArcs)};
    quint64 arc = 0;
    for (qsizetype i = 1; i < content.size(); ++i) {
        const auto b = static_cast<quint8>(content[i]);
        arc = (arc << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            arcs.append(QString::number(arc));
            arc = 0;
        }
    }
    return arcs.join(QLatin1Char('.'));
}

struct Binding {
    // The OID element is kept as received so the reply can echo it unchanged.
    QByteArray oidElement;
    QString oid;
};

struct Request {
    int version = 0;
    QString community;
    // The whole request-id element, tag and length included, is copied into the reply as is.
    QByteArray requestId;
    QList<Binding> bindings;
};

std::optional<Request> Parse(const QByteArray &message, Result &result)
{
    BerReader outer(message);
    BerReader m(outer.take(Sequence));
    Request r;
    const std::optional<qint64> version = IntegerValue(m.take(Integer));
    r.community = QString::fromLatin1(m.take(OctetString));
    // Only a message whose version and community read cleanly can be "unsupported". When an
    // earlier read failed, the peeked tag is ignored and the message counts as malformed.
    const quint8 pduType = m.peekTag();
    if (m.ok() && pduType != GetRequest) {
        result.answer = QStringLiteral("unsupported");
        return std::nullopt;
    }
    BerReader pdu(m.take(GetRequest));
    pdu.take(Integer, &r.requestId);
    // The request's error status and error index are read only to step over them.
    pdu.take(Integer);
    pdu.take(Integer);
    BerReader list(pdu.take(Sequence));
    while (list.ok() && !list.atEnd()) {
        BerReader binding(list.take(Sequence));
        Binding b;
        b.oid = OidText(binding.take(ObjectId, &b.oidElement));
        if (!binding.ok())
            break;
        r.bindings.append(b);
        // OIDs are recorded as they parse, so a message later found malformed still reports the
        // ones read so far.
        result.oids.append(b.oid);
    }
    if (!outer.ok() || !m.ok() || !pdu.ok() || !list.ok() || !version ||
        (*version != Version1 && *version != Version2c) || r.bindings.isEmpty()) {
        result.answer = QStringLiteral("malformed");
        return std::nullopt;
    }
    r.version = static_cast<int>(*version);
    return r;
}

} // namespace

Result Answer(const QByteArray &request, const QString &community, const Lookup &lookup)
{
    Result result;
    const std::optional<Request> r = Parse(request, result);
    if (!r)
        return result;
    result.community = r->community;
    if (r->community != community) {
        result.answer = QStringLiteral("bad-community");
        return result;
    }
    int errorStatus = 0;
    int errorIndex = 0;
    QByteArray bindings;
    for (int i = 0; i < r->bindings.size(); ++i) {
        const Binding &b = r->bindings[i];
        const std::optional<qint32> value = lookup(b.oid);
        QByteArray valueElement;
        if (value) {
            valueElement = IntegerElement(*value);
        } else if (r->version == Version1) {
            valueElement = Element(Null, {});
            // Under v1 only the first unknown OID sets the error, and its index counts bindings
            // from 1.
            if (!errorStatus) {
                errorStatus = NoSuchName;
                errorIndex = i + 1;
            }
        } else {
            // v2c answers an unknown OID with the empty noSuchObject exception value and keeps the
            // error status at 0.
            valueElement = Element(NoSuchObject, {});
        }
        // Under either version, the request is reported as "no-such-object" when any OID is
        // unknown.
        if (!value)
            result.answer = QStringLiteral("no-such-object");
        bindings += Element(Sequence, b.oidElement + valueElement);
    }
    if (result.answer.isEmpty())
        result.answer = QStringLiteral("ok");
    const QByteArray pdu =
        r->requestId + IntegerElement(errorStatus) + IntegerElement(errorIndex) + Element(Sequence, bindings);
    result.reply = Element(Sequence, IntegerElement(r->version) + Element(OctetString, r->community.toLatin1()) +
                                         Element(GetResponse, pdu));
    return result;
}

} // namespace SnmpAgent
