// The command line of pelinor-cli: strict port names and addresses, and the
// stored settings it refuses to replace with defaults of its own.
#include "cli/uCliOptions.h"

#include "support/StoredSettings.h"
#include "support/TestEnvironment.h"

#include <QTest>

using TRawValues = QMap<QString, QString>;

namespace {

// Writes the values into the DEVICE group that CommSettings::ReadStored reads, so a test must call
// it before Parse for the values to count.
void StoreValues(const TRawValues &values) { StoreSettingsGroup(QStringLiteral("DEVICE"), values); }

// Each call reads the stored settings afresh and passes them as the base, so a test's StoreValues
// call affects every later Parse in that test.
TCliParse Parse(const QStringList &arguments) { return ParseCliArguments(arguments, CommSettings::ReadStored()); }

// A common prefix that is complete except for the option under test, so each row changes one
// thing; the port or address goes after it.
const QStringList Serial{"identify", "--interface", "rs232", "--baud", "9600"};

} // namespace

// Each test builds arguments, parses them against what is stored, and checks either the options
// produced or a refusal with its error text.
class TestCliOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this before every test function, so each one starts by storing an empty DEVICE
    // group.
    void init() { StoreValues({}); }
    void portNames_data();
    void portNames();
    void addresses_data();
    void addresses();
    void numbers_data();
    void numbers();
    void ethernetNeedsAnAddress();
    void storedValuesOutOfRange_data();
    void storedValuesOutOfRange();
    void windowLogsItsFallback();
    void scanPlans_data();
    void scanPlans();
};

void TestCliOptions::portNames_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("comPort"); // 0: refused
    // Names are matched without regard to case, and only 1..255 after COM is taken. Signs, blanks,
    // fractions, suffixes, a missing number, a bare number and a path that does not exist are all
    // refused.
    QTest::newRow("COM1") << "COM1" << 1;
    QTest::newRow("com12") << "com12" << 12;
    QTest::newRow("COM255") << "COM255" << 255;
    QTest::newRow("COM-1") << "COM-1" << 0;
    QTest::newRow("COM+1") << "COM+1" << 0;
    QTest::newRow("COM1x") << "COM1x" << 0;
    QTest::newRow("COM1.5") << "COM1.5" << 0;
    QTest::newRow("COM 1") << "COM 1" << 0;
    QTest::newRow("COM0") << "COM0" << 0;
    QTest::newRow("COM256") << "COM256" << 0;
    QTest::newRow("COM") << "COM" << 0;
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("missing path") << "/nowhere/ttyUSB0" << 0;
}

void TestCliOptions::portNames()
{
    QFETCH(QString, port);
    QFETCH(int, comPort);
    // The port is given after the common prefix, so each row changes only the port option.
    const TCliParse parse = Parse(Serial + QStringList{"--port", port});
    // Options exist exactly when the port is accepted; a refused row must also name the rejected
    // text in the error.
    QCOMPARE(parse.options.has_value(), comPort != 0);
    if (comPort != 0)
        QCOMPARE(int(parse.options->settings.ComPort), comPort);
    else
        QVERIFY2(parse.error.contains(port), qPrintable(parse.error));
}

void TestCliOptions::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("value"); // -1: refused
    QTest::addColumn<bool>("letter");
    // A plain address runs 0..255, and $ introduces hex, so $FF gives 255. A single letter is
    // taken as its character code with the letter flag set, e.g. A gives 65. T and t are refused
    // although they are letters, as are two letters, fractions, signs and an empty text.
    QTest::newRow("0 (ADAM modules)") << "0" << 0 << false;
    QTest::newRow("255") << "255" << 255 << false;
    QTest::newRow("$FF") << "$FF" << 255 << false;
    QTest::newRow("A") << "A" << int('A') << true;
    QTest::newRow("z") << "z" << int('z') << true;
    QTest::newRow("256") << "256" << -1 << false;
    QTest::newRow("-1") << "-1" << -1 << false;
    QTest::newRow("T") << "T" << -1 << false;
    QTest::newRow("t") << "t" << -1 << false;
    QTest::newRow("AB") << "AB" << -1 << false;
    QTest::newRow("1.5") << "1.5" << -1 << false;
    QTest::newRow("empty") << "" << -1 << false;
}

void TestCliOptions::addresses()
{
    QFETCH(QString, address);
    QFETCH(int, value);
    QFETCH(bool, letter);
    const TCliParse parse = Parse(Serial + QStringList{"--address", address});
    // A refusal leaves no options, so a refused row stops here.
    QCOMPARE(parse.options.has_value(), value >= 0);
    if (value < 0)
        return;
    QCOMPARE(int(parse.options->settings.DeviceAddress), value);
    QCOMPARE(parse.options->settings.CharAddress, letter);
}

void TestCliOptions::numbers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    // Numbers must be plain digits with no sign or blank, and the baud must be a known bit rate,
    // so 12345 is refused. Count must be above 0 with no exponent, and interval may not be
    // negative. Duration is accepted with --output and refused together with --count, and --output
    // needs a file name after it.
    QTest::newRow("baud 19200") << QStringList{"--baud", "19200"} << true;
    QTest::newRow("baud +9600") << QStringList{"--baud", "+9600"} << false;
    QTest::newRow("baud 9600 with a blank") << QStringList{"--baud", " 9600"} << false;
    QTest::newRow("baud 12345") << QStringList{"--baud", "12345"} << false;
    QTest::newRow("count 3") << QStringList{"--count", "3"} << true;
    QTest::newRow("count 0") << QStringList{"--count", "0"} << false;
    QTest::newRow("count 1e3") << QStringList{"--count", "1e3"} << false;
    QTest::newRow("interval -5") << QStringList{"--interval", "-5"} << false;
    QTest::newRow("duration 600") << QStringList{"--duration", "600", "--output", "log.csv"} << true;
    QTest::newRow("duration 0") << QStringList{"--duration", "0"} << false;
    QTest::newRow("duration with a count") << QStringList{"--duration", "5", "--count", "3"} << false;
    QTest::newRow("output without a file") << QStringList{"--output"} << false;
}

void TestCliOptions::numbers()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    // Each row is added to a values command over rs485 on COM3, so only the options under test can
    // cause a refusal.
    const TCliParse parse = Parse(QStringList{"values", "--interface", "rs485", "--port", "COM3"} + arguments);
    QCOMPARE(parse.options.has_value(), accepted);
}

void TestCliOptions::scanPlans_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("baudRates"); // empty: refused
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The ten rates that --baud all expands to, in this order.
    const QList<int> fastest = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
    // With no options the scan uses the single stored rate, 9600 since nothing is stored, over the
    // whole 0..255 range.
    QTest::newRow("stored rate, every address") << QStringList{} << QList<int>{9600} << 0 << 255;
    QTest::newRow("one rate, a range") << QStringList{"--baud", "19200", "--from", "10", "--to", "20"}
                                       << QList<int>{19200} << 10 << 20;
    QTest::newRow("all rates") << QStringList{"--baud", "all"} << fastest << 0 << 255;
    // A range whose start is above its end is refused, as is an end beyond 255.
    QTest::newRow("from above to") << QStringList{"--from", "20", "--to", "10"} << QList<int>{} << 0 << 0;
    QTest::newRow("to beyond a byte") << QStringList{"--to", "256"} << QList<int>{} << 0 << 0;
    // The adam protocol takes a scan that starts at address 0.
    QTest::newRow("ADAM from 0") << QStringList{"--protocol", "adam", "--from", "0", "--to", "250"} << QList<int>{9600}
                                 << 0 << 250;
    // An unknown protocol word is refused; all stands for the four protocols in the order given
    // below.
    QTest::newRow("a protocol unknown") << QStringList{"--protocol", "profibus"} << QList<int>{} << 0 << 0;
    QTest::newRow("every protocol") << QStringList{"--protocol", "all"} << QList<int>{9600} << 0 << 255;
    // --count is refused in a scan even next to valid scan options.
    QTest::newRow("count is no scan option") << QStringList{"--baud", "all", "--count", "2"} << QList<int>{} << 0 << 0;
}

void TestCliOptions::scanPlans()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, baudRates);
    QFETCH(int, from);
    QFETCH(int, to);
    const TCliParse parse = Parse(QStringList{"scan", "--port", "COM3"} + arguments);
    QCOMPARE(parse.options.has_value(), !baudRates.isEmpty());
    if (!parse.options)
        return;
    QCOMPARE(parse.options->command, TCliCommand::Scan);
    QCOMPARE(parse.options->settings.ComPort, 3);
    QCOMPARE(parse.options->scanBaudRates, baudRates);
    QCOMPARE(parse.options->scanFrom, from);
    QCOMPARE(parse.options->scanTo, to);
    // The protocol expected is the word after --protocol, or modbus when none is given; all
    // expands to four names in a fixed order.
    const QStringList words = arguments.contains("--protocol")
                                  ? QStringList{arguments.at(arguments.indexOf("--protocol") + 1)}
                                  : QStringList{"modbus"};
    QStringList scanned;
    // Each parsed protocol is turned back into its word so the list compares in order with the
    // expected words.
    for (const TScanProtocol p : parse.options->scanProtocols)
        scanned.append(ScanProtocols::Word(p));
    const QStringList expected =
        words == QStringList{"all"} ? QStringList{"modbus", "adam", "arion", "poseidon"} : words;
    QCOMPARE(scanned, expected);
    // A rate list belongs to the scan alone.
    QVERIFY(!Parse({"identify", "--interface", "rs485", "--port", "COM3", "--baud", "all"}).options);
}

void TestCliOptions::ethernetNeedsAnAddress()
{
    // Ethernet needs an address: without --ip or a stored IP the parse is refused, and a stored IP
    // is taken when --ip is absent.
    QVERIFY(!Parse({"identify", "--interface", "ethernet"}).options);
    QVERIFY(Parse({"identify", "--interface", "ethernet", "--ip", "10.0.0.7"}).options);
    StoreValues({{"IP", "10.0.0.8"}});
    const TCliParse stored = Parse({"identify", "--interface", "ethernet"});
    QVERIFY(stored.options);
    QCOMPARE(stored.options->settings.IPAddress, QStringLiteral("10.0.0.8"));
}

void TestCliOptions::storedValuesOutOfRange_data()
{
    QTest::addColumn<TRawValues>("stored");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // empty: accepted
    // A stored set that passes; each row copies it through with and changes a single key.
    const TRawValues good{{"Type", "1"}, {"Port", "3"}, {"Baudrate", "9600"}, {"Address", "1"}};
    auto with = [&](const QString &key, const QString &value) {
        TRawValues v = good;
        v[key] = value;
        return v;
    };
    const QStringList identify{"identify"};
    QTest::newRow("all good") << good << identify << "";
    // Each bad stored value is refused with an error that quotes the key and its stored text, e.g.
    // Port is "0".
    QTest::newRow("Port 0") << with("Port", "0") << identify << "Port is \"0\"";
    QTest::newRow("Port -4") << with("Port", "-4") << identify << "Port is \"-4\"";
    QTest::newRow("Address 300") << with("Address", "300") << identify << "Address is \"300\"";
    QTest::newRow("Baudrate 12345") << with("Baudrate", "12345") << identify << "Baudrate is \"12345\"";
    QTest::newRow("Type 7") << with("Type", "7") << identify << "Type is \"7\"";
    // Setting the Character flag while Address stays 1 is refused, and the error quotes the
    // Address.
    QTest::newRow("letter flag with 5") << with("Character", "1") << identify << "Address is \"1\"";
    // An option on the command line replaces the bad stored value, so no error is raised for it.
    QTest::newRow("Port 0 replaced by --port") << with("Port", "0") << QStringList{"identify", "--port", "COM4"} << "";
    QTest::newRow("Address 300 replaced by --address")
        << with("Address", "300") << QStringList{"identify", "--address", "7"} << "";
    // Over Ethernet the stored serial values are not checked, so Port 0 passes.
    QTest::newRow("serial values do not matter for Ethernet")
        << with("Port", "0") << QStringList{"identify", "--interface", "ethernet", "--ip", "10.0.0.7"} << "";
}

void TestCliOptions::storedValuesOutOfRange()
{
    QFETCH(TRawValues, stored);
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    StoreValues(stored);
    const TCliParse parse = Parse(arguments);
    // An empty error column means accepted; otherwise the parse error must contain that text.
    QCOMPARE(parse.options.has_value(), error.isEmpty());
    if (!error.isEmpty())
        QVERIFY2(parse.error.contains(error), qPrintable(parse.error));
}

// Unlike the command line, CommSettings::Load falls back to defaults: Port 0 becomes 1 and
// Baudrate 12345 becomes 9600.
void TestCliOptions::windowLogsItsFallback()
{
    StoreValues({{"Type", "1"}, {"Port", "0"}, {"Baudrate", "12345"}});
    // QtTest fails the test if an ignored message is never emitted, so each warning must appear
    // with exactly this text.
    QTest::ignoreMessage(QtWarningMsg, "Stored setting Port = \"0\" is not 1..255; the default is used.");
    QTest::ignoreMessage(QtWarningMsg,
                         "Stored setting Baudrate = \"12345\" is not a serial bit rate; the default is used.");
    const TCommSettings loaded = CommSettings::Load();
    QCOMPARE(int(loaded.ComPort), 1);
    QCOMPARE(loaded.BaudRate, 9600);
}

PELINOR_TEST_MAIN(TestCliOptions)
#include "test_uCliOptions.moc"
