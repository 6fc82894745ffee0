/*
 * Tests the CommSettings functions. They parse a device address, pick a letter for an address
 * code, reduce IPv4 text to its canonical form, load and save the "DEVICE" settings group, and
 * clear an ARP entry with a system tool. The load and save tests seed the group with StoreValues,
 * call the code, and read the result back with StoredValues or Load. The ARP tests put a TFakeTool
 * script in place of "ip" or "arp" and read the arguments it logged. The hanging-tool test also
 * installs a TMockClock so the program's wait limit passes at once.
 */
#include "shell/uCommSettings.h"

#include "shell/uAppSettings.h"
#include "shell/uErrors.h"
#include "support/MockClock.h"
#include "support/StoredSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using TRawValues = QMap<QString, QString>;

namespace {

// What the "DEVICE" section holds, value by value, read through a fresh
// settings object.
TRawValues StoredValues()
{
    // childKeys lists only the keys inside DEVICE, and toString returns the stored text, so Save's
    // written form is compared as it stands, e.g. "-1" for icNone.
    const auto settings = AppSettings::Open();
    settings->beginGroup(QStringLiteral("DEVICE"));
    TRawValues values;
    for (const QString &key : settings->childKeys())
        values.insert(key, settings->value(key).toString());
    return values;
}

// Each load and save row starts from exactly these values; the "nothing stored" row relies on an
// empty map leaving none of an earlier row's keys behind.
void StoreValues(const TRawValues &values) { StoreSettingsGroup(QStringLiteral("DEVICE"), values); }

// A stand-in for a system tool that records its arguments, one per line.
class TFakeTool {
public:
    // Writes an executable shell script under the given name into its own temporary directory.
    // Whenever it runs, the script logs its arguments and then runs the given body. PATH then
    // holds only that directory, so the code under test finds this script instead of the real
    // tool. The destructor puts the old PATH back.
    TFakeTool(const QString &name, const QString &body)
    {
        const QString path = dir_.filePath(name);
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        // printf '%s\n' "$@" writes each argument on its own line into the log file, quoted with
        // %1; %2 is the body, e.g. "exit 1" so the tool fails after logging.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n").arg(LogPath(), body).toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        oldPath_ = qgetenv("PATH");
        // The old PATH is saved before it is replaced; the script still starts because its
        // interpreter line is an absolute path.
        qputenv("PATH", QFile::encodeName(dir_.path()));
    }
    ~TFakeTool() { qputenv("PATH", oldPath_); }
    QString LogPath() const { return dir_.filePath(QStringLiteral("args.log")); }
    // A missing log means the tool never ran and gives an empty list; SkipEmptyParts drops the
    // empty piece after the last newline.
    QStringList Arguments() const
    {
        QFile log(LogPath());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

} // namespace

// Registers TCommSettings with the meta-type system so it can be a column type for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(TCommSettings)

class TestCommSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseDeviceAddress_data();
    void parseDeviceAddress();
    void addressCharRule_data();
    void addressCharRule();
    void canonicalIPAddress_data();
    void canonicalIPAddress();
    void loadChecksEachValue_data();
    void loadChecksEachValue();
    void saveWritesTheStoredForms_data();
    void saveWritesTheStoredForms();
    void savedSettingsReadBack_data();
    void savedSettingsReadBack();
    void arpEntryIsClearedWithTheSystemTool_data();
    void arpEntryIsClearedWithTheSystemTool();
    void hangingArpToolIsStoppedAtItsLimit();
};

// An empty error column means the text must be accepted. Accepted forms are a decimal or a
// "$"-prefixed hexadecimal value from 0 to 255, e.g. "$1a" is 26. A single letter is also
// accepted: its code becomes the address and the character flag is set. The letters t and T are
// refused, and an empty text has its own message.
void TestCommSettings::parseDeviceAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("character");
    const QString invalid = QStringLiteral("Invalid device address!");
    QTest::newRow("decimal") << "17"
                             << "" << 17 << false;
    QTest::newRow("zero") << "0"
                          << "" << 0 << false;
    QTest::newRow("hexadecimal $FF") << "$FF"
                                     << "" << 255 << false;
    QTest::newRow("hexadecimal lower case") << "$1a"
                                            << "" << 26 << false;
    QTest::newRow("256") << "256" << invalid << 0 << false;
    QTest::newRow("$100") << "$100" << invalid << 0 << false;
    QTest::newRow("negative") << "-1" << invalid << 0 << false;
    QTest::newRow("empty") << ""
                           << "Device address is required!" << 0 << false;
    QTest::newRow("letter u") << "u"
                              << "" << int('u') << true;
    QTest::newRow("letter A") << "A"
                              << "" << int('A') << true;
    QTest::newRow("letter S") << "S"
                              << "" << int('S') << true;
    QTest::newRow("letter t refused") << "t" << invalid << 0 << false;
    QTest::newRow("letter T refused") << "T" << invalid << 0 << false;
    QTest::newRow("two letters") << "ab" << invalid << 0 << false;
    QTest::newRow("digit and letter") << "1a" << invalid << 0 << false;
    QTest::newRow("dollar alone") << "$" << invalid << 0 << false;
    QTest::newRow("not ASCII") << QStringLiteral("\u00e9") << invalid << 0 << false;
}

// An accepted row must not throw and must match both address and flag. A refused row must throw
// EConvertError with exactly the expected message; if it returns instead, QVERIFY2 fails.
void TestCommSettings::parseDeviceAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(int, address);
    QFETCH(bool, character);
    try {
        const CommSettings::TDeviceAddress a = CommSettings::ParseDeviceAddress(text);
        QVERIFY2(error.isEmpty(), "accepted an invalid address");
        QCOMPARE(int(a.address), address);
        QCOMPARE(a.character, character);
    } catch (const EConvertError &e) {
        QCOMPARE(e.Message(), error);
    }
}

// In each row the expected letter is the letter closest in code: letters stay as they are, except
// that T and t move on to U and u. For the other codes, '[' (91) is one above 'Z' (90) and gives
// Z, '`' (96) is one below 'a' (97) and gives a, and 0, 1 and '5' give A while 255 gives z.
void TestCommSettings::addressCharRule_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QChar>("letter");
    QTest::newRow("address 1") << 1 << QChar(u'A');
    QTest::newRow("address 0") << 0 << QChar(u'A');
    QTest::newRow("letter stays") << int('b') << QChar(u'b');
    QTest::newRow("T becomes U") << int('T') << QChar(u'U');
    QTest::newRow("t becomes u") << int('t') << QChar(u'u');
    QTest::newRow("'[' next to Z") << int('[') << QChar(u'Z');
    QTest::newRow("'`' next to a") << int('`') << QChar(u'a');
    QTest::newRow("'@' next to A") << int('@') << QChar(u'A');
    QTest::newRow("'{' next to z") << int('{') << QChar(u'z');
    QTest::newRow("digit 5") << int('5') << QChar(u'A');
    QTest::newRow("255") << 255 << QChar(u'z');
}

void TestCommSettings::addressCharRule()
{
    QFETCH(int, code);
    QFETCH(QChar, letter);
    QCOMPARE(CommSettings::AddressCharRule(code), letter);
}

void TestCommSettings::canonicalIPAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical");
    QTest::newRow("plain") << "192.168.1.213"
                           << "192.168.1.213";
    QTest::newRow("leading zeros") << "192.168.001.010"
                                   << "192.168.1.10";
    QTest::newRow("blanks inside") << " 10. 0.0.1"
                                   << "10.0.0.1";
    QTest::newRow("trailing blank") << "1.2.3.4 "
                                    << "1.2.3.4";
    QTest::newRow("octet 300") << "192.168.1.300"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("three parts") << "10.0.0"
                                 << "";
    QTest::newRow("five parts") << "1.2.3.4.5"
                                << "";
    QTest::newRow("empty part") << "10..0.1"
                                << "";
    QTest::newRow("letters") << "a.b.c.d"
                             << "";
    QTest::newRow("sign") << "+1.2.3.4"
                          << "";
    QTest::newRow("too long") << "100.100.100.1000"
                              << "";
    QTest::newRow("prefix length") << "10.0.0.0/8"
                                   << "";
}

void TestCommSettings::canonicalIPAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    QCOMPARE(CommSettings::CanonicalIPAddress(text), canonical);
    // Ties the two functions together: a text is valid exactly when its canonical form is
    // non-empty.
    QCOMPARE(CommSettings::IsValidIPAddress(text), !canonical.isEmpty());
}

// Each value is checked on its own, and a value that fails falls back to its default. Each failing
// row stores one bad key, or one bad pair, and so expects the plain defaults. In "serial values",
// Type 2 reads as icRS485, and Character 1 with Address 117 gives the letter 'u'.
void TestCommSettings::loadChecksEachValue_data()
{
    QTest::addColumn<TRawValues>("stored");
    QTest::addColumn<TCommSettings>("expected");
    const TCommSettings defaults;
    TCommSettings ethernet;
    ethernet.InterfaceType = icEthernet;
    ethernet.IPAddress = QStringLiteral("192.168.1.10");
    QTest::newRow("nothing stored") << TRawValues{} << defaults;
    QTest::newRow("serial values")
        << TRawValues{{"Type", "2"}, {"Port", "12"}, {"Baudrate", "56000"}, {"Character", "1"}, {"Address", "117"}}
        << TCommSettings{icRS485, 12, 56000, true, 'u', DefaultIPAddress};
    QTest::newRow("Type 7 reads as none") << TRawValues{{"Type", "7"}} << defaults;
    QTest::newRow("Type -1 reads as none") << TRawValues{{"Type", "-1"}} << defaults;
    QTest::newRow("Type -2 reads as none") << TRawValues{{"Type", "-2"}} << defaults;
    QTest::newRow("Port 0") << TRawValues{{"Port", "0"}} << defaults;
    QTest::newRow("Port 256") << TRawValues{{"Port", "256"}} << defaults;
    QTest::newRow("Port not a number") << TRawValues{{"Port", "COM3"}} << defaults;
    QTest::newRow("Baudrate 9601") << TRawValues{{"Baudrate", "9601"}} << defaults;
    QTest::newRow("Baudrate 128000 is no sensor rate") << TRawValues{{"Baudrate", "128000"}} << defaults;
    QTest::newRow("Baudrate -1") << TRawValues{{"Baudrate", "-1"}} << defaults;
    QTest::newRow("Address 300") << TRawValues{{"Address", "300"}} << defaults;
    // With the letter flag set, the address must be a letter code ParseDeviceAddress accepts: 5 is
    // none and 84 is 'T', so both fall back.
    QTest::newRow("letter flag with a number") << TRawValues{{"Character", "1"}, {"Address", "5"}} << defaults;
    QTest::newRow("letter flag with T") << TRawValues{{"Character", "1"}, {"Address", "84"}} << defaults;
    QTest::newRow("IP 192.168.1.300") << TRawValues{{"IP", "192.168.1.300"}} << defaults;
    // An Ethernet row keeps the IP address only in its canonical form.
    QTest::newRow("IP with leading zeros") << TRawValues{{"Type", "3"}, {"IP", "192.168.001.010"}} << ethernet;
}

void TestCommSettings::loadChecksEachValue()
{
    QFETCH(TRawValues, stored);
    QFETCH(TCommSettings, expected);
    StoreValues(stored);
    QCOMPARE(CommSettings::Load(), expected);
}

// Save writes Type 1 for icRS232, 2 for icRS485, 3 for icEthernet and -1 for icNone. A letter
// address is written as its code with Character 1, e.g. 'K' as 75. For Ethernet only Type and IP
// are written, so serial keys already in the group stay, and an empty group gets just those two
// keys.
void TestCommSettings::saveWritesTheStoredForms_data()
{
    QTest::addColumn<TRawValues>("before");
    QTest::addColumn<TCommSettings>("settings");
    QTest::addColumn<TRawValues>("after");
    const TRawValues serial{{"Type", "1"}, {"Port", "4"}, {"Baudrate", "19200"}, {"Character", "0"}, {"Address", "17"}};
    TCommSettings ethernet;
    ethernet.InterfaceType = icEthernet;
    ethernet.IPAddress = QStringLiteral("10.0.0.7");
    TRawValues serialThenEthernet = serial;
    serialThenEthernet["Type"] = "3";
    serialThenEthernet["IP"] = "10.0.0.7";
    QTest::newRow("serial") << TRawValues{} << TCommSettings{icRS232, 4, 19200, false, 17, DefaultIPAddress} << serial;
    QTest::newRow("letter address")
        << TRawValues{} << TCommSettings{icRS485, 2, 9600, true, 'K', DefaultIPAddress}
        << TRawValues{{"Type", "2"}, {"Port", "2"}, {"Baudrate", "9600"}, {"Character", "1"}, {"Address", "75"}};
    QTest::newRow("none as -1")
        << TRawValues{} << TCommSettings{icNone, 1, 9600, false, 1, DefaultIPAddress}
        << TRawValues{{"Type", "-1"}, {"Port", "1"}, {"Baudrate", "9600"}, {"Character", "0"}, {"Address", "1"}};
    QTest::newRow("Ethernet keeps the serial values") << serial << ethernet << serialThenEthernet;
    QTest::newRow("Ethernet writes no serial values")
        << TRawValues{} << ethernet << TRawValues{{"Type", "3"}, {"IP", "10.0.0.7"}};
}

void TestCommSettings::saveWritesTheStoredForms()
{
    QFETCH(TRawValues, before);
    QFETCH(TCommSettings, settings);
    QFETCH(TRawValues, after);
    StoreValues(before);
    CommSettings::Save(settings);
    QCOMPARE(StoredValues(), after);
}

// Save followed by Load must give back an equal TCommSettings. This covers port 255, the rates
// 115200 and 110, a letter address and an Ethernet address.
void TestCommSettings::savedSettingsReadBack_data()
{
    QTest::addColumn<TCommSettings>("settings");
    TCommSettings ethernet;
    ethernet.InterfaceType = icEthernet;
    ethernet.IPAddress = QStringLiteral("172.16.254.1");
    QTest::newRow("service cable") << TCommSettings{icServiceCable, 255, 115200, false, 0, DefaultIPAddress};
    QTest::newRow("RS485 letter") << TCommSettings{icRS485, 9, 110, true, 'z', DefaultIPAddress};
    QTest::newRow("Ethernet") << ethernet;
}

void TestCommSettings::savedSettingsReadBack()
{
    QFETCH(TCommSettings, settings);
    // Starting from an empty group means the Ethernet row's unwritten serial fields load as
    // defaults, which equal its default-constructed values.
    StoreValues({});
    CommSettings::Save(settings);
    QCOMPARE(CommSettings::Load(), settings);
}

void TestCommSettings::arpEntryIsClearedWithTheSystemTool_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("ip") << "ip"
                        << "127.0.0.5" << QStringList{"neigh", "flush", "to", "127.0.0.5"};
    QTest::newRow("arp") << "arp"
                         << "127.0.0.5" << QStringList{"-d", "127.0.0.5"};
    QTest::newRow("canonical address only") << "arp"
                                            << "127.000.000.005" << QStringList{"-d", "127.0.0.5"};
    QTest::newRow("no valid address, no command") << "ip"
                                                  << "0.0.0.0/0" << QStringList{};
}

void TestCommSettings::arpEntryIsClearedWithTheSystemTool()
{
    QFETCH(QString, tool);
    QFETCH(QString, ip);
    QFETCH(QStringList, arguments);
    // Only the named tool exists on PATH for the row, so the logged arguments are the ones that
    // tool was given.
    TFakeTool fake(tool, QStringLiteral("exit 1"));
    CommSettings::ClearArpEntry(ip); // the tool's failure is ignored
    QCOMPARE(fake.Arguments(), arguments);
}

void TestCommSettings::hangingArpToolIsStoppedAtItsLimit()
{
    // The program's clock runs the limit: with the test clock the wait is
    // over at once although the tool would sleep for a minute.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    // sleep is looked up before the fake replaces PATH, because the new PATH would no longer
    // contain it; the script uses its absolute path.
    QVERIFY(!sleep.isEmpty());
    // The clock is created before the call so that ClearArpEntry's wait goes through it; a
    // non-empty Waits list shows the limit was waited on.
    TMockClock clock;
    // exec replaces the shell with sleep, so the tool process itself stays alive for 60 seconds
    // unless it is stopped.
    TFakeTool fake(QStringLiteral("ip"), QStringLiteral("exec '%1' 60").arg(sleep));
    CommSettings::ClearArpEntry(QStringLiteral("127.0.0.9"));
    QVERIFY(!clock.Waits().isEmpty());
}

PELINOR_TEST_MAIN(TestCommSettings)
#include "test_uCommSettings.moc"
