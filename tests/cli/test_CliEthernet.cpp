/*
 * Runs the pelinor-cli binary named by PELINOR_CLI against simulated Ethernet sensors and checks
 * what it prints and what the simulator saw. Each test starts a SimProcess with a sensor profile
 * on a loopback host, then runs the CLI as a child process through RunCli, which captures the exit
 * code, stdout and stderr. Results are checked through the JSON or text output, the simulator's
 * log (logLines, logOperations, filtered by Writes), and fields read back with commandOk. Items
 * and Differences compare two full config show listings so that an unintended change to any item
 * is reported.
 */
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// pelinor-cli against virtual Ethernet sensors, each on its own loopback
// address with the module's own ports.
namespace {

// Result of one CLI run; exitCode stays -1 and both buffers stay empty when the process does not
// finish in time.
struct TCliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the CLI synchronously with a 20 s limit and returns its exit code and full stdout and
// stderr. The environment defaults to the system one; the telnet test passes its own so that a
// different ping is found.
TCliRun RunCli(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(qEnvironmentVariable("PELINOR_CLI"), arguments);
    TCliRun run;
    // waitForFinished also returns false if the program never started, so a missing binary yields
    // exitCode -1 rather than a hang.
    if (!cli.waitForFinished(20000)) {
        cli.kill();
        // Waiting after kill reaps the killed process before the QProcess object is destroyed.
        cli.waitForFinished();
        return run;
    }
    run.exitCode = cli.exitCode();
    run.out = cli.readAllStandardOutput();
    run.err = cli.readAllStandardError();
    return run;
}

// Connection arguments shared by every Ethernet run; callers append them after the command words.
QStringList Ethernet(const QString &host)
{
    return {QStringLiteral("--interface"), QStringLiteral("ethernet"), QStringLiteral("--ip"), host};
}

// Output is trimmed so the trailing newline does not disturb parsing. Unparsable text gives an
// empty object, so later lookups find no keys and the comparisons fail instead of crashing.
QJsonValue JsonOf(const QByteArray &out)
{
    const QJsonDocument d = QJsonDocument::fromJson(out.trimmed());
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

// The first value of one values pass in JSON.
double FirstValue(const TCliRun &run)
{
    // Falls back to -1e9 when any step of the path is missing, which is far outside every
    // tolerance the tests use.
    return JsonOf(run.out)
        .toObject()
        .value(QStringLiteral("values"))
        .toArray()
        .at(0)
        .toObject()
        .value(QStringLiteral("value"))
        .toDouble(-1e9);
}

} // namespace

// QTest runs each slot in declaration order, and each *_data slot supplies the rows for the slot
// of the same name.
class TestCliEthernet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void identifyAndValues_data();
    void identifyAndValues();
    void aWebOnlyDeviceIsReferredToItsWebInterface();
    void configShowListsWhatTheSensorHolds_data();
    void configShowListsWhatTheSensorHolds();
    void secretsAreMasked();
    void configSetWritesOnlyWhatChanged();
    void configSetRefusesWhatTheWindowRefuses_data();
    void configSetRefusesWhatTheWindowRefuses();
    void configSetDryRunAndAudit();
    void aNameChangeLeavesEveryOtherItem_data();
    void aNameChangeLeavesEveryOtherItem();
    void ethernetActionsReportTheSensorsAnswer_data();
    void ethernetActionsReportTheSensorsAnswer();
    void factoryDefaultsOverTheCommandSet();
    void olderFirmwareActsThroughTheTelnetMenu();
};

void TestCliEthernet::initTestCase()
{
    // Every test starts the binary from this variable, so an unset value stops the whole run here
    // rather than failing each test with exit code -1.
    QVERIFY2(!qEnvironmentVariable("PELINOR_CLI").isEmpty(), "PELINOR_CLI is not set");
}

void TestCliEthernet::identifyAndValues_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("host");
    // In the rows below, family 1 goes with a transmitter firmware and the "set temperature"
    // command; family 2 has no transmitter and sets "channel 1".
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("sensorFirmware"); // empty: no transmitter behind the module
    QTest::addColumn<QString>("setValue");       // control command that sets the first value
    QTest::newRow("Q0011-1-3-0.00") << "Q0011-1-3-0.00"
                                    << "127.0.0.161" << 1 << "1-3-0.00"
                                    << "02.31"
                                    << "set temperature 23.4";
    QTest::newRow("Q0117-1-5-3.00") << "Q0117-1-5-3.00"
                                    << "127.0.0.162" << 1 << "1-5-3.00"
                                    << "04.20"
                                    << "set temperature 23.4";
    QTest::newRow("Q0011-1-5-7.00") << "Q0011-1-5-7.00"
                                    << "127.0.0.163" << 1 << "1-5-7.00"
                                    << "02.80"
                                    << "set temperature 23.4";
    QTest::newRow("Q0112-4-5-1.16") << "Q0112-4-5-1.16"
                                    << "127.0.0.164" << 2 << "4-5-1.16"
                                    << ""
                                    << "channel 1 23.4";
    QTest::newRow("Q0110-4-5-8.00") << "Q0110-4-5-8.00"
                                    << "127.0.0.165" << 2 << "4-5-8.00"
                                    << ""
                                    << "channel 1 23.4";
}

void TestCliEthernet::identifyAndValues()
{
    QFETCH(QString, profile);
    QFETCH(QString, host);
    QFETCH(int, family);
    QFETCH(QString, firmware);
    QFETCH(QString, sensorFirmware);
    QFETCH(QString, setValue);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", profile, "--host", host}), qPrintable(sim.errorString()));

    const TCliRun identify = RunCli(QStringList{"identify"} + Ethernet(host) + QStringList{"--json"});
    QCOMPARE(identify.exitCode, 0);
    // accepted must be true, and family, firmware, transmitter firmware and ip must match the row;
    // the name only has to be non-empty.
    const QJsonObject id = JsonOf(identify.out).toObject();
    QCOMPARE(id.value("accepted").toBool(), true);
    QCOMPARE(id.value("family").toInt(), family);
    QCOMPARE(id.value("firmware").toString(), firmware);
    QCOMPARE(id.value("sensorFirmware").toString(), sensorFirmware);
    QCOMPARE(id.value("ip").toString(), host);
    QVERIFY(!id.value("name").toString().isEmpty());
    // The MAC must be the fixed prefix 00-20-4A followed by exactly three uppercase hex pairs,
    // e.g. 00-20-4A-1B-2C-3D.
    QVERIFY(
        QRegularExpression(QStringLiteral("^00-20-4A(-[0-9A-F]{2}){3}$")).match(id.value("mac").toString()).hasMatch());

    // Puts a known value into the first channel so that both reads below can be checked against
    // one number.
    QVERIFY(sim.commandOk(setValue));
    const TCliRun modbus = RunCli(QStringList{"values"} + Ethernet(host) + QStringList{"--json"});
    QCOMPARE(modbus.exitCode, 0);
    // Accepts a read within 0.051 of 23.4: 23.44 passes and 23.46 fails. The raw output is shown
    // on failure.
    QVERIFY2(qAbs(FirstValue(modbus) - 23.4) < 0.051, modbus.out.constData());
    const TCliRun snmp = RunCli(QStringList{"values"} + Ethernet(host) + QStringList{"--json", "--snmp"});
    QCOMPARE(snmp.exitCode, 0);
    QVERIFY2(qAbs(FirstValue(snmp) - 23.4) < 0.051, snmp.out.constData());
    // Checks that the simulator logged at least one SNMP request, which shows the second read
    // actually used SNMP and did not fall back to Modbus.
    QVERIFY(sim.logLines().filter(QStringLiteral("snmp from=")).size() >= 1);

    // The text form names the module firmware, behind it the transmitter's.
    const TCliRun text = RunCli(QStringList{"identify"} + Ethernet(host));
    // With a transmitter, the expected text is e.g. "02.31 / 1-3-0.00"; without one it is the
    // module firmware alone, e.g. "4-5-1.16".
    const QString expected = sensorFirmware.isEmpty() ? firmware : sensorFirmware + QStringLiteral(" / ") + firmware;
    QVERIFY2(QString::fromUtf8(text.out).contains(QStringLiteral("Firmware version: ") + expected),
             text.out.constData());
}

void TestCliEthernet::aWebOnlyDeviceIsReferredToItsWebInterface()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.166");
    // The 9-5 profile is the device that the CLI refuses and points to its web interface.
    QVERIFY2(sim.start({"--profile", "Q0117-9-5-0.00", "--host", host}), qPrintable(sim.errorString()));
    const TCliRun run = RunCli(QStringList{"identify"} + Ethernet(host) + QStringList{"--json"});
    // Exit code 4 is the refusal code; the JSON output still carries the message.
    QCOMPARE(run.exitCode, 4);
    const QString message = JsonOf(run.out).toObject().value("message").toString();
    QVERIFY2(message.contains(
                 QStringLiteral("contains new firmware version and it can be adjusted via web interface only.")),
             qPrintable(message));
    // The message must end with the web address built from the host the CLI was given and port
    // 8080.
    QVERIFY2(message.endsWith(QStringLiteral("http://127.0.0.166:8080")), qPrintable(message));
}

void TestCliEthernet::configShowListsWhatTheSensorHolds_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("host");
    const char *profiles[] = {"Q0011-1-3-0.00", "Q0117-1-5-3.00", "Q0011-1-5-7.00",
                              "Q0112-4-5-1.16", "Q0110-4-5-8.00", "Q0117-9-5-0.00"};
    int n = 171;
    for (const char *p : profiles)
        QTest::newRow(p) << QString::fromLatin1(p) << QStringLiteral("127.0.0.%1").arg(n++);
}

void TestCliEthernet::configShowListsWhatTheSensorHolds()
{
    QFETCH(QString, profile);
    QFETCH(QString, host);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", profile, "--host", host}), qPrintable(sim.errorString()));
    // --allfirm is passed on every row, so the listing is not limited by firmware release.
    const TCliRun run = RunCli(QStringList{"config", "show"} + Ethernet(host) + QStringList{"--json", "--allfirm"});
    // The web-only device is refused before its record is listed.
    if (profile == QLatin1String("Q0117-9-5-0.00")) {
        QCOMPARE(run.exitCode, 4);
        return;
    }
    QCOMPARE(run.exitCode, 0);
    QMap<int, QString> shown;
    // Starting below every item number makes the strict check reject both an unsorted listing and
    // a repeated item.
    int previous = -1;
    for (const QJsonValue &v : JsonOf(run.out).toArray()) {
        const int item = v.toObject().value("item").toInt();
        QVERIFY(item > previous);
        previous = item;
        // Every listed name must start with "xi", the prefix that the config set assignments use.
        QVERIFY(v.toObject().value("name").toString().startsWith(QLatin1String("xi")));
        shown.insert(item, v.toObject().value("text").toString());
    }
    // Items against the sensor's own fields: a field the release keeps is
    // listed with the same text, one it does not keep is not listed.
    const std::pair<int, const char *> fields[] = {{135, "name"},        {146, "ip"},
                                                   {115, "gateway"},     {147, "netmask-bits"},
                                                   {148, "modbus.port"}, {164, "snmp.read-community"},
                                                   {167, "serial"},      {117, "history"}};
    // Each pair ties a listed item number to the simulator field it must mirror.
    for (const auto &[item, key] : fields) {
        QString answer;
        // commandOk's result tells whether the profile holds the field at all, and the result must
        // agree with whether the item was listed.
        const bool kept = sim.commandOk(QStringLiteral("field ") + QLatin1String(key), &answer);
        QVERIFY2(kept == shown.contains(item), key);
        // section(' ', 1) drops the first word of the simulator's answer and keeps the rest with
        // its spaces, so a multi-word value is compared whole.
        if (kept)
            QCOMPARE(shown.value(item), answer.section(QLatin1Char(' '), 1));
    }
}

void TestCliEthernet::secretsAreMasked()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.167");
    QVERIFY2(sim.start({"--profile", "Q0117-1-5-3.00", "--host", host}), qPrintable(sim.errorString()));
    const TCliRun masked = RunCli(QStringList{"config", "show"} + Ethernet(host));
    QCOMPARE(masked.exitCode, 0);
    // In the text form, items 158 and 188 are shown with eight asterisks in place of their values.
    QVERIFY(masked.out.contains("158 xiSetupPassword = ********\n"));
    QVERIFY(masked.out.contains("188 xiWriteCommunity = ********\n"));
    // 4321 is the setup password that --show-secrets reveals below; it must not appear anywhere in
    // the masked output.
    QVERIFY(!masked.out.contains("4321"));
    const TCliRun clear = RunCli(QStringList{"config", "show", "--show-secrets"} + Ethernet(host));
    QVERIFY(clear.out.contains("158 xiSetupPassword = 4321\n"));
}

namespace {

// The record writes and restarts the module logged.
QStringList Writes(const SimProcess &sim)
{
    // Keeps only record writes (write-record-N) and reboots, in the order they were logged, so
    // tests can compare the exact sequence.
    QStringList operations = sim.logOperations();
    operations.removeIf([](const QString &operation) {
        return !operation.startsWith(QLatin1String("write-record")) && operation != QLatin1String("reboot");
    });
    return operations;
}

} // namespace

void TestCliEthernet::configSetWritesOnlyWhatChanged()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.168");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    // The new name contains a space and is passed as a single argument, so the CLI receives the
    // whole assignment.
    const TCliRun run = RunCli(QStringList{"config", "set", "xiDeviceName=Lab 2"} + Ethernet(host));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // On success the CLI echoes only the assignment it applied.
    QCOMPARE(run.out, QByteArray("xiDeviceName = Lab 2\n"));
    // A single changed item writes only its own record, then the module restarts once.
    QCOMPARE(Writes(sim), (QStringList{"write-record-4", "reboot"}));
    QString name;
    // Reads the field back from the simulator to show that the write reached the sensor and did
    // not just appear in the output.
    QVERIFY(sim.commandOk("field name", &name));
    QVERIFY2(name.contains(QLatin1String("Lab 2")), qPrintable(name));
}

void TestCliEthernet::configSetRefusesWhatTheWindowRefuses_data()
{
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("message");
    // Each message is a substring expected on stderr. Every row must end with exit code 4 and no
    // write.
    QTest::newRow("port clash") << "xiWebPort=502"
                                << "Modbus server port must be different from WWW port!";
    QTest::newRow("not listed") << "xiHistoryInterval=45"
                                << "xiHistoryInterval: \"45\" is not a value of this setting";
    QTest::newRow("out of range") << "xiMtuSize=2000"
                                  << "xiMtuSize: \"2000\" is not a value of this setting";
    QTest::newRow("markup") << "xiDeviceName=<b>"
                            << "fSetGeneral eDeviceName";
    QTest::newRow("no such item") << "xiNothing=1"
                                  << "xiNothing: this sensor has no such item";
    // The firmware item is listed but refused as not a setting, unlike xiNothing, which does not
    // exist at all.
    QTest::newRow("the firmware") << "xiFirmwareVersion=4-5-9.00"
                                  << "not a setting";
}

void TestCliEthernet::configSetRefusesWhatTheWindowRefuses()
{
    QFETCH(QString, assignment);
    QFETCH(QString, message);
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.169");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    const TCliRun run = RunCli(QStringList{"config", "set", assignment} + Ethernet(host));
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    // Refusal must happen before anything is sent: no record write and no reboot.
    QVERIFY(Writes(sim).isEmpty());
}

// config set --dry-run prints the changes and the module sees no write; the
// save itself leaves one audit line with the old and new text.
void TestCliEthernet::configSetDryRunAndAudit()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.170");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host}), qPrintable(sim.errorString()));
    // The dry run combines an ordinary item with a secret one to check how each is previewed.
    const TCliRun dry = RunCli(QStringList{"config", "set", "xiDeviceName=Lab 3", "xiAdminPassword=pw42", "--dry-run"} +
                               Ethernet(host));
    QVERIFY2(dry.exitCode == 0, dry.err.constData());
    const QString out = QString::fromUtf8(dry.out);
    // The preview line shows the item, the old text and an arrow (U+2192) followed by the new
    // text.
    QVERIFY2(out.contains(QStringLiteral("xiDeviceName: ")) && out.contains(QStringLiteral("\u2192 Lab 3\n")),
             qPrintable(out));
    // A secret item is reported only as changed; its new value must not appear at all.
    QVERIFY2(out.contains(QStringLiteral("xiAdminPassword: changed\n")), qPrintable(out));
    QVERIFY(!out.contains(QStringLiteral("pw42")));
    QVERIFY(Writes(sim).isEmpty());

    const TCliRun run = RunCli(QStringList{"config", "set", "xiDeviceName=Lab 3"} + Ethernet(host));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // history takes no connection arguments and reads the CLI's own audit log; the JSON form has
    // one object per line, and the last line is the save just made.
    const TCliRun history = RunCli({"history", "--json"});
    const QJsonObject last = QJsonDocument::fromJson(history.out.trimmed().split('\n').last()).object();
    QCOMPARE(last.value("command").toString(), QStringLiteral("Save Changes"));
    const QJsonArray fields = last.value("fields").toArray();
    // Only the name was saved in the real run, so the audit entry holds exactly one field, and its
    // old text must not be empty.
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields[0].toObject().value("field").toString(), QStringLiteral("xiDeviceName"));
    QCOMPARE(fields[0].toObject().value("new").toString(), QStringLiteral("Lab 3"));
    QVERIFY(!fields[0].toObject().value("old").toString().isEmpty());
}

namespace {

// Every item of the sensor's record as config show lists it, by number.
QMap<int, QString> Items(const QStringList &connection)
{
    // --show-secrets makes secret items compare by value too, so a save that changed a password
    // would also be caught.
    const TCliRun run = RunCli(QStringList{"config", "show", "--json", "--show-secrets"} + connection);
    QMap<int, QString> items;
    for (const QJsonValue &v : JsonOf(run.out).toArray())
        items.insert(v.toObject().value("item").toInt(), v.toObject().value("text").toString());
    return items;
}

QString Differences(const QMap<int, QString> &expected, const QMap<int, QString> &read)
{
    QStringList lines;
    // Scans item numbers 0 to 255. The "(none)" default makes an item missing on one side differ
    // from an item with empty text. The reported line shows a missing item as empty text, e.g.
    // "135:  -> Lab 2".
    for (int item = 0; item < 256; ++item)
        if (expected.value(item, QStringLiteral("(none)")) != read.value(item, QStringLiteral("(none)")))
            lines << QStringLiteral("%1: %2 -> %3").arg(item).arg(expected.value(item), read.value(item));
    return lines.join(QLatin1String("; "));
}

} // namespace

// A read, a change of the name and a save, read back: every other item of
// the record holds what it held, whatever the layout; only the name's record
// is written, and the module restarts once.
void TestCliEthernet::aNameChangeLeavesEveryOtherItem_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("record"); // the name's record
    // The 1-3-0.00 layout keeps the name in record 6; the other layouts keep it in record 4.
    QTest::newRow("1-3-0.00, three Modbus servers") << "Q0011-1-3-0.00"
                                                    << "127.0.0.235"
                                                    << ""
                                                    << "write-record-6";
    // This profile needs --password, so the connection arguments are extended for every run in
    // this test, including both listings.
    QTest::newRow("1-5-7.00, web security") << "Q0011-1-5-7.00"
                                            << "127.0.0.236"
                                            << "secret"
                                            << "write-record-4";
    QTest::newRow("4-5-1.16, two channels") << "Q0112-4-5-1.16"
                                            << "127.0.0.237"
                                            << ""
                                            << "write-record-4";
    QTest::newRow("4-5-8.00, channels, alarms, binary inputs") << "Q0110-4-5-8.00"
                                                               << "127.0.0.238"
                                                               << ""
                                                               << "write-record-4";
}

void TestCliEthernet::aNameChangeLeavesEveryOtherItem()
{
    QFETCH(QString, profile);
    QFETCH(QString, host);
    QFETCH(QString, password);
    QFETCH(QString, record);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", profile, "--host", host, "--down-ms", "0"}), qPrintable(sim.errorString()));
    QStringList connection = Ethernet(host);
    if (!password.isEmpty())
        connection << QStringLiteral("--password") << password;
    QMap<int, QString> expected = Items(connection);
    // Item 135 is the name; it must exist and differ from the new value, so the save is a real
    // change.
    QVERIFY(expected.contains(135));
    QVERIFY(expected.value(135) != QLatin1String("Lab 2"));

    const TCliRun run = RunCli(QStringList{"config", "set", "xiDeviceName=Lab 2"} + connection);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out, QByteArray("xiDeviceName = Lab 2\n"));
    // The exact sequence rules out extra record writes and a second reboot.
    QCOMPARE(Writes(sim), (QStringList{record, "reboot"}));

    // Only the name is expected to change, so the listing before the save, with item 135 replaced,
    // must equal the listing after it.
    expected.insert(135, QStringLiteral("Lab 2"));
    const QMap<int, QString> read = Items(connection);
    QVERIFY2(read == expected, qPrintable(Differences(expected, read)));
}

void TestCliEthernet::ethernetActionsReportTheSensorsAnswer_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("statuses"); // the module's scripted answer
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("operation"); // the command the module saw, empty: none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString newest = QStringLiteral("Q0110-4-5-8.00");
    // An empty statuses value leaves the module answering normally, and an empty message requires
    // stderr to be empty.
    QTest::newRow("e-mail") << newest << "" << QStringList{"test-message", "email"} << "command-0x74" << 0 << "";
    // A scripted failure status makes the module report the action as failed, and the CLI must
    // exit with 8 and the matching text.
    QTest::newRow("e-mail authentication") << newest << "status 0x74 0x80,4" << QStringList{"test-message", "email"}
                                           << "command-0x74" << 8 << "Sending mail has failed! Authentication error!";
    QTest::newRow("trap refused") << newest << "status 0x56 1" << QStringList{"test-message", "trap"} << "command-0x56"
                                  << 8 << "Sending trap has failed! Please try it again.";
    QTest::newRow("syslog") << newest << "" << QStringList{"test-message", "syslog"} << "command-0x54" << 0 << "";
    // An unknown extra item is refused with exit 4 before any command goes out, so operation is
    // empty.
    QTest::newRow("an unknown item") << newest << "" << QStringList{"test-message", "email", "xiNothing=1"} << "" << 4
                                     << "xiNothing: this sensor has no such item";
    // On these profiles the CLI refuses before sending, because of the sensor's own settings,
    // which are named in the message.
    QTest::newRow("trap switched off") << "Q0011-1-3-0.00"
                                       << "" << QStringList{"test-message", "trap"} << "" << 4 << "do not send it";
    QTest::newRow("setup not allowed") << "Q0011-1-5-7.00"
                                       << "" << QStringList{"factory-defaults"} << "" << 4 << "whose setup is allowed";
}

// Test messages and factory defaults through the module's command set: the
// window's texts, exit code 8 for what the module reports as failed, and no
// record written.
void TestCliEthernet::ethernetActionsReportTheSensorsAnswer()
{
    QFETCH(QString, profile);
    QFETCH(QString, statuses);
    QFETCH(QStringList, arguments);
    QFETCH(QString, operation);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    SimProcess sim;
    // All rows use the same host; each row starts its own simulator.
    const QString host = QStringLiteral("127.0.0.239");
    QVERIFY2(sim.start({"--profile", profile, "--host", host}), qPrintable(sim.errorString()));
    // The scripted answer is set up before the CLI runs, so it applies to the first command the
    // module receives.
    if (!statuses.isEmpty())
        QVERIFY(sim.commandOk(statuses));
    const TCliRun run = RunCli(arguments + Ethernet(host));
    QVERIFY2(run.exitCode == exitCode, run.err.constData());
    if (message.isEmpty())
        QCOMPARE(run.err, QByteArray());
    else
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    const QStringList commands = sim.logOperations().filter(QLatin1String("command-"));
    // With no expected operation, no command in the 0x5 or 0x7 ranges may appear in the log;
    // otherwise the expected command must appear among those logged.
    QVERIFY2(operation.isEmpty() ? commands.filter(QLatin1String("command-0x5")).isEmpty() &&
                                       commands.filter(QLatin1String("command-0x7")).isEmpty()
                                 : commands.contains(operation),
             qPrintable(commands.join(QLatin1Char(' '))));
    QVERIFY(Writes(sim).isEmpty());
}

void TestCliEthernet::factoryDefaultsOverTheCommandSet()
{
    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.240");
    QVERIFY2(sim.start({"--profile", "Q0110-4-5-8.00", "--host", host, "--down-ms", "0"}),
             qPrintable(sim.errorString()));
    // Renaming first makes the reset visible: afterwards the name must be this profile's default,
    // Data centre.
    QVERIFY(sim.commandOk("field name Renamed"));
    const TCliRun run = RunCli(QStringList{"factory-defaults"} + Ethernet(host));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The CLI prints the module's own success text unchanged.
    QCOMPARE(run.out, QByteArray("Factory defaults was stored succesfully.\n"));
    // Defaults go through the command set, so the only logged write is the restart, with no record
    // write.
    QCOMPARE(Writes(sim), QStringList{"reboot"});
    QString name;
    QVERIFY(sim.commandOk("field name", &name));
    QVERIFY2(name.contains(QLatin1String("Data centre")), qPrintable(name));
    const TCliRun history = RunCli({"history", "--json"});
    const QJsonObject last = QJsonDocument::fromJson(history.out.trimmed().split('\n').last()).object();
    QCOMPARE(last.value("command").toString(), QStringLiteral("Factory Defaults"));
}

// A module without the command set: the test trap (with a recipient given
// on the command line, not written) and the factory defaults go through its
// telnet menu. The module's answer to the echo after leaving the menu comes
// from a ping of the test's own that always answers.
void TestCliEthernet::olderFirmwareActsThroughTheTelnetMenu()
{
    // Writes a ping script that always exits 0 into a temporary directory that exists only for
    // this test.
    QTemporaryDir bin;
    QFile ping(bin.filePath(QStringLiteral("ping")));
    QVERIFY(ping.open(QIODevice::WriteOnly) && ping.write("#!/bin/sh\nexit 0\n") > 0);
    ping.close();
    // The script must be executable by its owner, or the CLI could not run it as ping.
    QVERIFY(ping.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Putting the temporary directory first in PATH makes this script the ping that is found. Only
    // the runs given this environment see it.
    environment.insert(QStringLiteral("PATH"),
                       bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));

    SimProcess sim;
    const QString host = QStringLiteral("127.0.0.241");
    QVERIFY2(sim.start({"--profile", "Q0112-4-5-1.16", "--host", host, "--down-ms", "0"}),
             qPrintable(sim.errorString()));
    // Enables traps with one recipient on the sensor, so the test trap has a stored recipient
    // alongside the one given on the command line.
    QVERIFY(sim.commandOk("field trap.enabled 1"));
    QVERIFY(sim.commandOk("field trap.recipient1 10.0.0.1"));
    QVERIFY(sim.commandOk("field name Renamed"));
    // Collects the text after " op=" from each telnet log line, in log order, e.g. "store
    // factory-defaults".
    const auto telnetOperations = [&sim] {
        QStringList operations;
        for (const QString &line : sim.logLines().filter(QLatin1String(" telnet ")))
            if (line.contains(QLatin1String(" op=")))
                operations << line.section(QLatin1String(" op="), 1);
        return operations;
    };
    const TCliRun trap =
        RunCli(QStringList{"test-message", "trap", "xiTrapRecipient2=10.0.0.7"} + Ethernet(host), environment);
    QVERIFY2(trap.exitCode == 0, trap.err.constData());
    // The sent list holds stored recipient 1, the command-line recipient 2 and the unset third
    // recipient as 0.0.0.0.
    QVERIFY2(telnetOperations().contains(QStringLiteral("test-trap recipients=10.0.0.1,10.0.0.7,0.0.0.0")),
             qPrintable(telnetOperations().join(QLatin1Char('|'))));
    QString recipient;
    QVERIFY(sim.commandOk("field trap.recipient2", &recipient));
    QVERIFY2(recipient.contains(QLatin1String("0.0.0.0")), qPrintable(recipient));

    const TCliRun defaults = RunCli(QStringList{"factory-defaults"} + Ethernet(host), environment);
    QVERIFY2(defaults.exitCode == 0, defaults.err.constData());
    QCOMPARE(defaults.out, QByteArray("Factory defaults was stored succesfully.\n"));
    QVERIFY(telnetOperations().contains(QStringLiteral("store factory-defaults")));
    QString name;
    QVERIFY(sim.commandOk("field name", &name));
    // Cold store is the default name of this profile; finding it shows the reset over the telnet
    // menu took effect.
    QVERIFY2(name.contains(QLatin1String("Cold store")), qPrintable(name));
    // Neither action may write a record or restart through the command set; both must go through
    // the telnet menu.
    QVERIFY(Writes(sim).isEmpty());
}

PELINOR_TEST_MAIN(TestCliEthernet)
#include "test_CliEthernet.moc"
