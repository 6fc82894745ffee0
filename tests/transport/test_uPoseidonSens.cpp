/*
 * Tests the sensor class over a pseudo-terminal pair linked as COM5, with a responder that answers
 * each three-byte request through BusAnswer and records every request it sees. The tests cover
 * connecting and reading the items, changing the slave address, how quantities map to bus letters,
 * how reply text is parsed, and the errors raised for bad item numbers and addresses. init masks
 * the system ports and links a fresh pair before each test, and cleanup drops the pair afterwards.
 */
#include "transport/uPoseidonSens.h"

#include "support/PtyPair.h"
#include "support/PtyResponder.h"
#include "support/RaisedText.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <memory>

namespace {

constexpr int Port = 5;

// A Q0013 whose quantities answer at R, S and U; replies repeat the first
// two characters of the request.
QByteArray BusAnswer(const QByteArray &request)
{
    // For "TR?" the reply is "TR" + "21.4 C\r", the request's head followed by the value.
    const QByteArray head = request.left(2);
    if (request == "TRI")
        return head + "Q0013 0291\r";
    if (request == "TR?")
        return head + "21.4 C\r";
    if (request == "TS?")
        return head + "47.0 %\r";
    if (request == "TU?")
        return head + "ERR\r";
    if (request == "T#B")
        return head + "ok\r";
    if (request == "T#C")
        return head + "ERR\r";
    // Any other request gets no answer at all, and the sensor has to cope with that silence.
    return {};
}

} // namespace

class TestPoseidonSens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void quantitiesAnswerAtTheirLetters();
    void addressChange();
    void quantityAddresses_data();
    void quantityAddresses();
    void replyParsing_data();
    void replyParsing();
    void invalidItemsAndAddresses();

private:
    std::unique_ptr<TPtyPair> pair_;
};

void TestPoseidonSens::init()
{
    TestEnvironment::MaskSystemPorts();
    pair_ = std::make_unique<TPtyPair>();
    QVERIFY2(pair_->IsValid(), qPrintable(pair_->Error()));
    QVERIFY(pair_->LinkAs(Port));
}

void TestPoseidonSens::cleanup() { pair_.reset(); }

void TestPoseidonSens::quantitiesAnswerAtTheirLetters()
{
    TPtyResponder responder(*pair_, TPtyResponder::Length(3), BusAnswer);
    TPoseidonSensor poseidon;
    poseidon.SetPort(Port);
    poseidon.SetSlaveAddr(QLatin1Char('R'));
    poseidon.Connect();
    QCOMPARE(poseidon.ModelRow(), TPoseidonSensor::FindModel(QStringLiteral("Q0013")));
    // Items 0 and 1 come from the TRI reply, firmware first and then the type name.
    QCOMPARE(poseidon.GetItemValue(0), QStringLiteral("0291"));
    QCOMPARE(poseidon.GetItemValue(1), QStringLiteral("Q0013"));
    QCOMPARE(poseidon.GetItemValue(2), QStringLiteral("21.4"));
    QCOMPARE(poseidon.GetItemValue(3), QStringLiteral("47.0"));
    // The ERR reply to TU? is shown as Error.
    QCOMPARE(poseidon.GetItemValue(4), QStringLiteral("Error"));
    QCOMPARE(poseidon.GetItemValue(5), QStringLiteral("Unsupported"));
    QCOMPARE(poseidon.GetItemValue(7), QStringLiteral("C"));
    QCOMPARE(poseidon.GetItemValue(8), QStringLiteral("%"));
    QCOMPARE(poseidon.GetItemValue(12), QStringLiteral("R"));
    const QList<QByteArray> requests = responder.Requests();
    // Connect sends TRI three times before the quantity requests; only the count is checked for
    // the two requests that come after TU?.
    QCOMPARE(requests.mid(0, 6), (QList<QByteArray>{"TRI", "TRI", "TRI", "TR?", "TS?", "TU?"}));
    QCOMPARE(requests.size(), 8);
}

void TestPoseidonSens::addressChange()
{
    TPtyResponder responder(*pair_, TPtyResponder::Length(3), BusAnswer);
    TPoseidonSensor poseidon;
    poseidon.SetPort(Port);
    poseidon.SetSlaveAddr(QLatin1Char('R'));
    // The address can be read back before any connection exists.
    QCOMPARE(poseidon.GetItemValue(12), QStringLiteral("R"));
    QVERIFY(poseidon.ChangeSlaveAddr(QLatin1Char('B')));
    // The change sends T# followed by the new letter, and is accepted because the reply is ok.
    QCOMPARE(responder.Requests().last(), QByteArray("T#B"));
    QCOMPARE(poseidon.SlaveAddr(), QLatin1Char('B'));
    QCOMPARE(poseidon.GetItemValue(12), QStringLiteral("B"));
    // A sensor that does not take it: no "OK".
    QVERIFY(!poseidon.ChangeSlaveAddr(QLatin1Char('C')));
    // 'T' is refused with an exception that reports the character code 84, unlike 'C', which
    // returns false.
    QCOMPARE(RaisedText([&] { poseidon.ChangeSlaveAddr(QLatin1Char('T')); }),
             QStringLiteral("TPoseidonSensor: ChangeSlaveAddr(84), '84' is not a valid value"));
}

void TestPoseidonSens::quantityAddresses_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QChar>("base");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("address");
    QTest::newRow("R temperature") << "Q0013" << QChar('R') << 0 << "R";
    QTest::newRow("R humidity") << "Q0013" << QChar('R') << 1 << "S";
    // Quantities count up from the base letter, but T is passed over: R, S, then U.
    QTest::newRow("R computed skips T") << "Q0013" << QChar('R') << 2 << "U";
    // Counting up from Z leaves no letter for the second quantity.
    QTest::newRow("Z humidity") << "Q0013" << QChar('Z') << 1 << "Unreachable";
    QTest::newRow("no pressure") << "Q0013" << QChar('A') << 3 << "Unsupported";
    // Lower-case bases count in the same way.
    QTest::newRow("CO2 fourth") << "Q0060" << QChar('c') << 4 << "f";
    QTest::newRow("unknown model") << "Q9999" << QChar('A') << 0 << "Unsupported";
}

void TestPoseidonSens::quantityAddresses()
{
    QFETCH(QString, model);
    QFETCH(QChar, base);
    QFETCH(int, quantity);
    QFETCH(QString, address);
    QCOMPARE(TPoseidonSensor::QuantityAddress(TPoseidonSensor::FindModel(model), base, quantity), address);
}

void TestPoseidonSens::replyParsing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parsed");
    QTest::newRow("CO2 in hundreds") << "co2"
                                     << "4.5 p"
                                     << "450.0";
    QTest::newRow("CO2 not measured") << "co2"
                                      << "-100 p"
                                      << "-999.8";
    QTest::newRow("value without blank") << "value"
                                         << "21.4C"
                                         << "21.4";
    QTest::newRow("error") << "value"
                           << "err"
                           << "Error";
    QTest::newRow("empty") << "value"
                           << ""
                           << "NaN";
    QTest::newRow("not a number") << "value"
                                  << "abc C"
                                  << "NaN";
    QTest::newRow("unit") << "unit"
                          << "21.4 C"
                          << "C";
    // A unit that is only a digit is not taken as a unit.
    QTest::newRow("unit digit") << "unit"
                                << "21.4 4"
                                << "";
    // Surrounding blanks are ignored; the firmware is the four characters after the name, so "02"
    // is too short.
    QTest::newRow("firmware") << "firmware"
                              << " Q0013 0291 "
                              << "0291";
    QTest::newRow("firmware short") << "firmware"
                                    << "Q0013 02"
                                    << "";
    QTest::newRow("name") << "name"
                          << "Q0013 0291"
                          << "Q0013";
    // A name longer than five characters is rejected.
    QTest::newRow("name too long") << "name"
                                   << "Q00130 0291"
                                   << "";
}

void TestPoseidonSens::replyParsing()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, parsed);
    QString result;
    if (kind == QLatin1String("co2") || kind == QLatin1String("value"))
        result = TPoseidonSensor::ParseValue(text, kind == QLatin1String("co2"));
    else if (kind == QLatin1String("unit"))
        result = TPoseidonSensor::ParseUnit(text);
    else if (kind == QLatin1String("firmware"))
        result = TPoseidonSensor::ParseFirmware(text);
    else
        result = TPoseidonSensor::ParseTypeName(text);
    QCOMPARE(result, parsed);
}

void TestPoseidonSens::invalidItemsAndAddresses()
{
    TPoseidonSensor poseidon;
    // 12 is the highest item the other tests read, so 13 is refused.
    QCOMPARE(RaisedText([&] { poseidon.GetItemValue(13); }),
             QStringLiteral("TPoseidonSensor: GetItemValue(13), '13' is not a supported value"));
    // Lower-case t (116) is refused, just as 'T' is.
    QCOMPARE(RaisedText([&] { poseidon.SetSlaveAddr(QLatin1Char('t')); }),
             QStringLiteral("TPoseidonSensor: SetSlaveAddr(116), '116' is not a valid value"));
    // ReplyText strips the two-character head and the CR, so "TA\r" leaves nothing.
    QCOMPARE(TPoseidonSensor::ReplyText("TA\r"), QString());
    QCOMPARE(TPoseidonSensor::ReplyText("T#ok\r"), QStringLiteral("ok"));
}

PELINOR_TEST_MAIN(TestPoseidonSens)
#include "test_uPoseidonSens.moc"
