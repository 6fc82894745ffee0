/*
 * Feeds SnmpAgent::Answer raw SNMP messages and compares the exact reply bytes and the answer
 * label it reports. Lookup gives a value for one OID only. Good requests must produce a reply.
 * Requests with a wrong community, an unsupported request type, a bad version or a damaged
 * encoding must produce an empty reply with a label saying why.
 */
#include "SnmpAgent.h"

#include <QTest>

// The agent against messages written out byte by byte, as an SNMP manager
// sends them.
class TestSnmpAgent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersGetRequests_data();
    void answersGetRequests();
    void leavesOthersUnanswered_data();
    void leavesOthersUnanswered();
    void everyCutOrFlippedByteIsSafe();
};

namespace {

// The only OID Lookup knows; the first row's name reads its value 224 as 22.4.
const QString Channel1 = QStringLiteral("1.3.6.1.4.1.51515.1.5.2.1.3.0");

std::optional<qint32> Lookup(const QString &oid) { return oid == Channel1 ? std::optional<qint32>(224) : std::nullopt; }

// Turns hex text into message bytes; every message below is written this way.
QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

} // namespace

void TestSnmpAgent::answersGetRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("answer");
    QTest::newRow("v2c, channel 1 = 22.4")
        << Hex("302D02010104067075626C6963A0200202123402010002010030143012060E2B06010401"
               "83923B0105020103000500")
        << Hex("302F02010104067075626C6963A2220202123402010002010030163014060E2B06010401"
               "83923B010502010300020200E0")
        << QStringLiteral("ok");
    // An unknown OID is answered by version: v1 sets an error status pointing at binding 1, v2c
    // keeps the status and returns noSuchObject as the value; both report no-such-object.
    QTest::newRow("v1, unknown OID: noSuchName at 1")
        << Hex("302D02010004067075626C6963A0200202123402010002010030143012060E2B0601040183923B0105020903000500")
        << Hex("302D02010004067075626C6963A2200202123402010202010130143012060E2B0601040183923B0105020903000500")
        << QStringLiteral("no-such-object");
    QTest::newRow("v2c, unknown OID: noSuchObject")
        << Hex("302D02010104067075626C6963A0200202123402010002010030143012060E2B0601040183923B0105020903000500")
        << Hex("302D02010104067075626C6963A2200202123402010002010030143012060E2B0601040183923B0105020903008000")
        << QStringLiteral("no-such-object");
}

void TestSnmpAgent::answersGetRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(QString, answer);
    const SnmpAgent::Result r = SnmpAgent::Answer(request, QStringLiteral("public"), Lookup);
    // Compared as upper-case hex so a mismatch prints readably.
    QCOMPARE(r.reply.toHex().toUpper(), reply.toHex().toUpper());
    QCOMPARE(r.answer, answer);
    QCOMPARE(r.community, QStringLiteral("public"));
}

void TestSnmpAgent::leavesOthersUnanswered_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("answer");
    const QByteArray get =
        Hex("302D02010104067075626C6963A0200202123402010002010030143012060E2B0601040183923B0105020103000500");
    // Each bad request is the good get with one change, so each row trips a single check.
    QByteArray getNext = get;
    getNext[13] = '\xA1';
    QByteArray version3 = get;
    version3[4] = '\x03';
    // publik keeps the length, so only the community comparison fails.
    QTest::newRow("wrong community") << QByteArray(get).replace("public", "publik") << QStringLiteral("bad-community");
    QTest::newRow("GetNextRequest") << getNext << QStringLiteral("unsupported");
    QTest::newRow("SNMPv3 version number") << version3 << QStringLiteral("malformed");
    QTest::newRow("cut short") << get.left(30) << QStringLiteral("malformed");
    QTest::newRow("length past the end") << QByteArray(get).replace(1, 1, "\x7F") << QStringLiteral("malformed");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("malformed");
}

void TestSnmpAgent::leavesOthersUnanswered()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, answer);
    const SnmpAgent::Result r = SnmpAgent::Answer(request, QStringLiteral("public"), Lookup);
    QVERIFY(r.reply.isEmpty());
    QCOMPARE(r.answer, answer);
}

void TestSnmpAgent::everyCutOrFlippedByteIsSafe()
{
    const QByteArray get =
        Hex("302D02010104067075626C6963A0200202123402010002010030143012060E2B0601040183923B0105020103000500");
    // Every proper prefix, from empty to one byte short, must get no reply.
    for (qsizetype n = 0; n < get.size(); ++n)
        QVERIFY(SnmpAgent::Answer(get.left(n), QStringLiteral("public"), Lookup).reply.isEmpty());
    // Any byte changed: either still a request the agent answers, or
    // nothing; never a read past the message (the sanitizers watch).
    for (qsizetype n = 0; n < get.size(); ++n) {
        // Each byte in turn takes edge values: zero, all ones, and values on both sides of the
        // high bit.
        for (int value : {0x00, 0x7F, 0x80, 0x82, 0xFF}) {
            QByteArray bent = get;
            bent[n] = static_cast<char>(value);
            const SnmpAgent::Result r = SnmpAgent::Answer(bent, QStringLiteral("public"), Lookup);
            QVERIFY(r.reply.isEmpty() || r.answer == QLatin1String("ok") ||
                    r.answer == QLatin1String("no-such-object"));
        }
    }
}

QTEST_GUILESS_MAIN(TestSnmpAgent)
#include "test_SnmpAgent.moc"
