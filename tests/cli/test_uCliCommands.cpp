/*
 * Runs the command-line program end to end against simulator processes and checks its exit codes,
 * stdout (JSON, CSV or text) and stderr. Each test starts its own SimProcess with a profile, plus
 * optional fault, firmware, protocol or address switches, and then calls RunCli with switches that
 * name the same COM number. The commands covered are identify, values, scan, backup, backups,
 * restore and history. The exit codes asserted are 0 for success, 2 for usage errors, 3 for
 * connection failures, 4 for refusals, 5 for backup file failures and 6 for unwritable output.
 * Data-driven slots take their rows from the matching _data slot, and valuesPasses reuses
 * identifyJson's table.
 */
#include "support/CliRun.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// This is the COM number given both to the simulator's --com switch and to the CLI's --port, so
// both sides use one port. scanListsTheSensorsFound runs a second simulator on SimCom + 1.
constexpr int SimCom = 9;

// Builds the CLI connection switches, and the port is always COM followed by SimCom. For example,
// Connection("rs485", 38400, 5) yields --interface rs485 --port COM9 --baud 38400 --address 5. The
// address defaults to 1 when omitted.
QStringList Connection(const QString &interface, int baud, int address = 1)
{
    return {"--interface", interface,
            "--port",      QStringLiteral("COM%1").arg(SimCom),
            "--baud",      QString::number(baud),
            "--address",   QString::number(address)};
}

} // namespace

// Each private slot is a QtTest test function. A slot ending in _data supplies the rows for the
// slot of the same name, and initTestCase runs once before all of them.
class TestCliCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void identifyJson_data();
    void identifyJson();
    void otherProtocols_data();
    void otherProtocols();
    void refusalsAndFailures_data();
    void refusalsAndFailures();
    void valuesPasses_data();
    void valuesPasses();
    void portGivenAsPath();
    void failureDetailIsASecondLine_data();
    void failureDetailIsASecondLine();
    void usageErrors_data();
    void usageErrors();
    void outputThatCannotBeWrittenFails();
    void traceShowsEveryFrame();
    void backupListAndRestore();
    void restoreDryRunWritesNothing();
    void scanListsTheSensorsFound();
};

// Stops the whole run with a clear message when PELINOR_CLI is unset or empty. System ports are
// masked before any test starts a simulator.
void TestCliCommands::initTestCase()
{
    QVERIFY2(!qEnvironmentVariable("PELINOR_CLI").isEmpty(), "PELINOR_CLI is not set");
    TestEnvironment::MaskSystemPorts();
}

void TestCliCommands::identifyJson_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("address");
    // The expected length of the quantities array in identify JSON, and of every values row in
    // valuesPasses.
    QTest::addColumn<int>("quantities");
    // The serial numbers and firmware versions the profiles give their sensors.
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("firmware");
    QTest::newRow("Q0001") << "Q0001"
                           << "cable" << 9600 << 1 << 1 << "08050117"
                           << "02.09";
    QTest::newRow("Q0003") << "Q0003"
                           << "cable" << 9600 << 1 << 3 << "09100342"
                           << "02.20";
    QTest::newRow("Q0007") << "Q0007"
                           << "cable" << 9600 << 1 << 3 << "09010056"
                           << "02.30";
    QTest::newRow("Q0029") << "Q0029"
                           << "rs232" << 19200 << 1 << 4 << "11030021"
                           << "02.50";
    // Q0030 is the only row on rs485 at address 5. Q0131's address 12 and baud 19200 reappear in
    // the scan test.
    QTest::newRow("Q0030") << "Q0030"
                           << "rs485" << 38400 << 5 << 4 << "12060007"
                           << "02.91";
    QTest::newRow("Q0073") << "Q0073"
                           << "cable" << 9600 << 1 << 2 << "10080310"
                           << "02.45";
    QTest::newRow("Q0075") << "Q0075"
                           << "rs232" << 57600 << 1 << 2 << "13050099"
                           << "02.80";
    // This row name has five digits. The typeCode check still works, because mid(1) gives "00089"
    // and toInt gives 89.
    QTest::newRow("Q00089") << "Q00089"
                            << "cable" << 9600 << 1 << 2 << "09110501"
                            << "02.15";
    QTest::newRow("Q0113") << "Q0113"
                           << "cable" << 9600 << 1 << 3 << "14020033"
                           << "04.20";
    QTest::newRow("Q0131") << "Q0131"
                           << "rs485" << 19200 << 12 << 3 << "15090012"
                           << "05.05";
}

void TestCliCommands::identifyJson()
{
    QFETCH(QString, profile);
    QFETCH(QString, interface);
    QFETCH(int, baud);
    QFETCH(int, address);
    QFETCH(int, quantities);
    QFETCH(QString, serial);
    QFETCH(QString, firmware);
    SimProcess sim;
    // The simulator must be running before the CLI is invoked. If it fails to start, its
    // errorString becomes the failure message.
    QVERIFY2(sim.start({"--profile", profile, "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const TCliRun run = RunCli(QStringList{"identify"} + Connection(interface, baud, address) + QStringList{"--json"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(o.value("accepted").toBool(), true);
    QCOMPARE(o.value("type").toString(), profile);
    // typeCode is the number after the leading letter. For example, "Q0029" gives mid(1) "0029"
    // and then 29.
    QCOMPARE(o.value("typeCode").toInt(), profile.mid(1).toInt());
    QCOMPARE(o.value("family").toInt(), 1);
    QCOMPARE(o.value("serialNumber").toString(), serial);
    QCOMPARE(o.value("firmware").toString(), firmware);
    // Only checks that the date contains "/20", not its exact value, since dates differ per
    // profile.
    QVERIFY(o.value("firmwareDate").toString().contains(QLatin1String("/20")));
    QCOMPARE(o.value("protocol").toString(), QStringLiteral("ModBus"));
    QCOMPARE(o.value("baudRate").toInt(), baud);
    QCOMPARE(o.value("address").toInt(), address);
    const QJsonArray q = o.value("quantities").toArray();
    QCOMPARE(q.size(), quantities);
    // Every profile in the table must list Temperature as its first quantity and give it a unit.
    QCOMPARE(q.at(0).toObject().value("quantity").toString(), QStringLiteral("Temperature"));
    QVERIFY(q.at(0).toObject().contains("unit"));
    // A successful identify carries no message key. Refusals and failures do, as checked in
    // refusalsAndFailures.
    QVERIFY(!o.contains("message"));
}

// The address column is a string because the Poseidon row addresses the sensor by a letter.
void TestCliCommands::otherProtocols_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("adam") << "adam"
                          << "5"
                          << "Adam without CRC";
    QTest::newRow("adam-crc") << "adam-crc"
                              << "5"
                              << "Adam with CRC";
    QTest::newRow("arion") << "arion"
                           << "5"
                           << "Amit Arion";
    QTest::newRow("poseidon") << "poseidon"
                              << "B"
                              << "HWg Poseidon";
}

void TestCliCommands::otherProtocols()
{
    QFETCH(QString, protocol);
    QFETCH(QString, address);
    QFETCH(QString, name);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0030", "--com", QString::number(SimCom), "--protocol", protocol, "--address",
                        address}),
             qPrintable(sim.errorString()));
    // The humidity value set here is what the values run later expects as the second reading.
    QVERIFY(sim.commandOk(QStringLiteral("set humidity 40")));
    const QStringList connection{"--interface", "rs485", "--port",    QStringLiteral("COM%1").arg(SimCom),
                                 "--baud",      "38400", "--address", address};
    const TCliRun identify = RunCli(QStringList{"identify"} + connection + QStringList{"--json"});
    QVERIFY2(identify.exitCode == 0, identify.err.constData());
    const QJsonObject o = QJsonDocument::fromJson(identify.out).object();
    QCOMPARE(o.value("protocol").toString(), name);
    QCOMPARE(o.value("type").toString(), QStringLiteral("Q0030"));
    // Converting through QVariant to a string lets a numeric address such as 5 and a letter such
    // as "B" both compare against the string column.
    QCOMPARE(o.value("address").toVariant().toString(), address);
    QCOMPARE(o.value("quantities").toArray().size(), 4);

    const TCliRun values = RunCli(QStringList{"values", "--count", "2"} + connection + QStringList{"--json"});
    QVERIFY2(values.exitCode == 0, values.err.constData());
    // With --json, values prints one JSON object per pass on its own line. trimmed() drops the
    // final newline, so --count 2 splits into exactly 2 entries.
    const QList<QByteArray> passes = values.out.trimmed().split('\n');
    QCOMPARE(passes.size(), 2);
    const QJsonArray row = QJsonDocument::fromJson(passes.last()).object().value("values").toArray();
    // The second value of the last pass must equal the 40 set on the simulator above.
    QCOMPARE(row.at(1).toObject().value("value").toDouble(), 40.0);
}

void TestCliCommands::refusalsAndFailures_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QStringList>("cliArguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Every row uses Q0029, which the identify table shows answering on rs232 at 19200.
    const QStringList sim{"--profile", "Q0029", "--com", QString::number(SimCom)};
    // Selecting rs485 for this rs232 sensor is refused with exit code 4 and the quoted message.
    QTest::newRow("wrong interface") << sim << Connection("rs485", 19200) << 4
                                     << "Interface for connected sensor Q0029 is different from selected! Select "
                                        "correct communication interface and try to connect again.";
    QTest::newRow("firmware") << (sim + QStringList{"--firmware", "0x0285"}) << Connection("rs232", 19200) << 4
                              << "Firmware version on the connecting device is not supported by this program version.";
    // Uses the same --firmware value as the previous row, but --allfirm lets identify succeed with
    // exit code 0. The empty message means only the exit code is checked.
    QTest::newRow("allfirm") << (sim + QStringList{"--firmware", "0x0285"})
                             << (Connection("rs232", 19200) + QStringList{"--allfirm"}) << 0 << "";
    // A sensor that never answers is a connection failure, so the exit code is 3, not 4.
    QTest::newRow("silent") << (sim + QStringList{"--fault", "silence"}) << Connection("rs232", 19200) << 3
                            << "Sensor connection failed!";
    // "usb" is rejected as a usage error with exit code 2. The row has no message because only the
    // exit code is compared.
    QTest::newRow("usage") << sim << QStringList{"--interface", "usb"} << 2 << "";
}

void TestCliCommands::refusalsAndFailures()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QStringList, cliArguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    SimProcess sim;
    QVERIFY2(sim.start(simArguments), qPrintable(sim.errorString()));
    const TCliRun run = RunCli(QStringList{"identify"} + cliArguments + QStringList{"--json"});
    QCOMPARE(run.exitCode, exitCode);
    // Rows with an empty message stop here, after the exit code check.
    if (message.isEmpty())
        return;
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    // toBool(true) defaults to true, so a missing "accepted" key fails this comparison instead of
    // passing as false.
    QCOMPARE(o.value("accepted").toBool(true), false);
    QCOMPARE(o.value("message").toString(), message);
}

// Reuses identifyJson's rows. The serial and firmware columns exist but valuesPasses never fetches
// them.
void TestCliCommands::valuesPasses_data() { identifyJson_data(); }

void TestCliCommands::valuesPasses()
{
    QFETCH(QString, profile);
    QFETCH(QString, interface);
    QFETCH(int, baud);
    QFETCH(int, address);
    QFETCH(int, quantities);
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", profile, "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const TCliRun run =
        RunCli(QStringList{"values"} + Connection(interface, baud, address) + QStringList{"--count", "3", "--json"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // Three passes must give three JSON lines, each checked against the profile's quantity count.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    for (const QByteArray &line : lines) {
        const QJsonArray values = QJsonDocument::fromJson(line).object().value("values").toArray();
        QCOMPARE(values.size(), quantities);
        const QJsonObject first = values.at(0).toObject();
        QCOMPARE(first.value("quantity").toString(), QStringLiteral("Temperature"));
        QVERIFY(first.value("value").isDouble());
        // The formatted text of the first reading must end with the unit string reported alongside
        // it.
        QVERIFY(first.value("text").toString().endsWith(first.value("unit").toString()));
    }

    const TCliRun csv =
        RunCli(QStringList{"values"} + Connection(interface, baud, address) + QStringList{"--count", "2", "--csv"});
    QCOMPARE(csv.exitCode, 0);
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    // CSV output has one header line plus one row per pass, so --count 2 gives 3 lines.
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows.at(0).startsWith("time,Temperature"));
    // Only the first data row is compared, and it must have as many commas, and so columns, as the
    // header.
    QCOMPARE(rows.at(1).count(','), rows.at(0).count(','));
}

void TestCliCommands::portGivenAsPath()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // A port no COM number reaches gets one for the run.
    const QByteArray ports = qgetenv("PELINOR_PORT_DIR");
    qputenv("PELINOR_PORT_DIR", QFile::encodeName(TestEnvironment::Root() + QStringLiteral("/elsewhere")));
    // Gives the simulator's device path instead of a COM name, with no --address, and uses text
    // output rather than JSON.
    const TCliRun run = RunCli({"identify", "--interface", "rs232", "--port", sim.devicePath(), "--baud", "19200"});
    qputenv("PELINOR_PORT_DIR", ports);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The text output is matched literally, including the run of spaces after the label.
    QVERIFY(run.out.contains("Sensor type:      Q0029"));
}

// Each row's detail is the line that must follow "Sensor connection failed!" on stderr. The last
// two rows point the port at a directory and at /dev/null while the simulator still runs on
// SimCom.
void TestCliCommands::failureDetailIsASecondLine_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("detail");
    const QStringList sim{"--profile", "Q0029", "--com", QString::number(SimCom)};
    QTest::newRow("exception 2") << (sim + QStringList{"--fault", "exception=2"}) << QStringLiteral("COM%1").arg(SimCom)
                                 << "The sensor answered: Illegal Data Address exception response.";
    QTest::newRow("bad checksum") << (sim + QStringList{"--fault", "badcrc"}) << QStringLiteral("COM%1").arg(SimCom)
                                  << "The sensor answered with a damaged frame (Checksum error).";
    QTest::newRow("silent") << (sim + QStringList{"--fault", "silence"}) << QStringLiteral("COM%1").arg(SimCom)
                            << "No answer from the sensor.";
    QTest::newRow("directory as the port") << sim << TestEnvironment::Root() << "The port is not a serial device.";
    QTest::newRow("device of another kind") << sim << "/dev/null"
                                            << "The port is not a serial device.";
}

void TestCliCommands::failureDetailIsASecondLine()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QString, port);
    QFETCH(QString, detail);
    SimProcess sim;
    QVERIFY2(sim.start(simArguments), qPrintable(sim.errorString()));
    const QStringList arguments{"identify", "--interface", "rs232", "--port", port, "--baud", "19200"};
    const TCliRun text = RunCli(arguments);
    QCOMPARE(text.exitCode, 3);
    // stderr must be exactly two newline-terminated lines: the fixed header, then the row's
    // detail.
    QCOMPARE(QString::fromUtf8(text.err), QStringLiteral("Sensor connection failed!\n") + detail + '\n');
    const TCliRun json = RunCli(arguments + QStringList{"--json"});
    QCOMPARE(json.exitCode, 3);
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    // In JSON the same two parts are split into the message and detail keys.
    QCOMPARE(o.value("message").toString(), QStringLiteral("Sensor connection failed!"));
    QCOMPARE(o.value("detail").toString(), detail);
}

void TestCliCommands::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // No simulator is started, so every row must fail on its arguments alone with exit code 2.
    const QStringList serial{"identify", "--interface", "rs232"};
    // These five rows reject a COM name with a sign, a trailing letter, a fraction or an embedded
    // space after "COM".
    QTest::newRow("COM-1") << (serial + QStringList{"--port", "COM-1"}) << "not a port";
    QTest::newRow("COM+1") << (serial + QStringList{"--port", "COM+1"}) << "not a port";
    QTest::newRow("COM1x") << (serial + QStringList{"--port", "COM1x"}) << "not a port";
    QTest::newRow("COM1.5") << (serial + QStringList{"--port", "COM1.5"}) << "not a port";
    QTest::newRow("COM 1") << (serial + QStringList{"--port", "COM 1"}) << "not a port";
    QTest::newRow("address T") << (serial + QStringList{"--address", "T"}) << "Invalid device address!";
    // Both a non-numeric address and 256 produce the same invalid-address message.
    QTest::newRow("address 256") << (serial + QStringList{"--address", "256"}) << "Invalid device address!";
    // Without --ip, ethernet is a usage error whose stderr text mentions the --ip switch.
    QTest::newRow("ethernet without an address") << QStringList{"identify", "--interface", "ethernet"} << "--ip";
}

void TestCliCommands::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const TCliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(error.toUtf8()), run.err.constData());
    // A usage error must leave stdout empty.
    QVERIFY(run.out.isEmpty());
}

void TestCliCommands::outputThatCannotBeWrittenFails()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // RunCli gets /dev/full as its second argument. Writes to /dev/full fail with no space left,
    // and the CLI must then exit with 6 and report it on stderr.
    const TCliRun run =
        RunCli(QStringList{"values"} + Connection("rs232", 19200) + QStringList{"--json"}, QStringLiteral("/dev/full"));
    QCOMPARE(run.exitCode, 6);
    QVERIFY2(run.err.contains("cannot write the output"), run.err.constData());
}

void TestCliCommands::traceShowsEveryFrame()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0029", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // --trace writes each frame to stderr, which is where both patterns below are matched.
    const TCliRun run = RunCli(QStringList{"identify", "--trace"} + Connection("rs232", 19200));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The first request reads the identity block of slave 1; its answer follows.
    const QRegularExpression request(QStringLiteral(R"(\d\d:\d\d:\d\d\.\d{3} -> 01 03 [0-9a-f ]{11}\n)"));
    // The answer needs at least one "hh " byte group after "01 03".
    const QRegularExpression answer(QStringLiteral(R"(\d\d:\d\d:\d\d\.\d{3} <- 01 03 ([0-9a-f]{2} )+)"));
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(request.match(err).hasMatch(), run.err.constData());
    QVERIFY2(answer.match(err).hasMatch(), run.err.constData());
    // Without --trace, no frame lines may appear on stderr.
    QVERIFY(!RunCli(QStringList{"identify"} + Connection("rs232", 19200)).err.contains("-> 01 03"));
}

void TestCliCommands::backupListAndRestore()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0003", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    // Snapshots the simulator's memory before the backup, so it can be compared after the restore
    // puts the backup back.
    const QString memory = sim.command("read 0x1001 64");
    const TCliRun backup = RunCli(QStringList{"backup", "--note", "before the service"} + Connection("cable", 9600));
    QVERIFY2(backup.exitCode == 0, backup.err.constData());
    // backup prints the path of the file it wrote on stdout. The name must end in "_00.msz" and
    // the file must exist.
    const QString file = QString::fromUtf8(backup.out).trimmed();
    QVERIFY2(file.endsWith("_00.msz") && QFile::exists(file), qPrintable(file));

    const TCliRun list = RunCli(QStringList{"backups", "--json"} + Connection("cable", 9600));
    QVERIFY2(list.exitCode == 0, list.err.constData());
    const QJsonArray backups = QJsonDocument::fromJson(list.out).object().value("backups").toArray();
    // The listing must hold just this one backup, with the note given to backup and the same path.
    QCOMPARE(backups.size(), 1);
    QCOMPARE(backups[0].toObject().value("note").toString(), QStringLiteral("before the service"));
    QCOMPARE(backups[0].toObject().value("file").toString(), file);

    // Changes a word on the simulator so the restore has something to put back. After the restore,
    // the 64-word read must equal the snapshot again.
    QVERIFY(sim.commandOk("write 0x1010 0x1234"));
    const TCliRun restore = RunCli(QStringList{"restore", file} + Connection("cable", 9600));
    QVERIFY2(restore.exitCode == 0, restore.err.constData());
    QCOMPARE(restore.out, QByteArray("New settings were successfully written into your sensor.\n"));
    QCOMPARE(sim.command("read 0x1001 64"), memory);

    // Restoring from a file that does not exist must exit with 5 and exactly this stderr line.
    const TCliRun missing = RunCli(QStringList{"restore", file + ".gone"} + Connection("cable", 9600));
    QCOMPARE(missing.exitCode, 5);
    QCOMPARE(missing.err, QByteArray("Unexpected backup read/write failure occured!\n"));
}

void TestCliCommands::scanListsTheSensorsFound()
{
    SimProcess sim;
    // Runs Q0131 at 19200, whose table address is 12, so the scan ranges below either include or
    // miss it.
    QVERIFY2(sim.start({"--profile", "Q0131", "--com", QString::number(SimCom), "--baud", "19200"}),
             qPrintable(sim.errorString()));
    const QStringList scan{"scan", "--port", QStringLiteral("COM%1").arg(SimCom), "--baud", "19200", "--json"};
    // The range 10 to 14 covers address 12 and must find exactly one sensor.
    const TCliRun found = RunCli(scan + QStringList{"--from", "10", "--to", "14"});
    QVERIFY2(found.exitCode == 0, found.err.constData());
    const QJsonArray sensors = QJsonDocument::fromJson(found.out).object().value("found").toArray();
    QCOMPARE(sensors.size(), 1);
    const QJsonObject sensor = sensors.first().toObject();
    QCOMPARE(sensor.value("address").toInt(), 12);
    QCOMPARE(sensor.value("baudRate").toInt(), 19200);
    QCOMPARE(sensor.value("type").toString(), QStringLiteral("Q0131"));
    QCOMPARE(sensor.value("serialNumber").toString(), QStringLiteral("15090012"));
    QCOMPARE(sensor.value("accepted").toBool(), true);

    // The range 1 to 3 misses address 12, so exit code 3 is expected, yet JSON with an empty found
    // array is still printed.
    const TCliRun empty = RunCli(scan + QStringList{"--from", "1", "--to", "3"});
    QCOMPARE(empty.exitCode, 3);
    QCOMPARE(QJsonDocument::fromJson(empty.out).object().value("found").toArray().size(), 0);

    // A Poseidon sensor is found by its letter, in the text output too.
    SimProcess poseidon;
    // A second simulator runs on SimCom + 1 while the first is still alive, using Poseidon
    // addressing with the letter C.
    QVERIFY2(poseidon.start({"--profile", "Q0030", "--protocol", "poseidon", "--address", "C", "--com",
                             QString::number(SimCom + 1), "--baud", "9600"}),
             qPrintable(poseidon.errorString()));
    const TCliRun letters =
        RunCli({"scan", "--port", QStringLiteral("COM%1").arg(SimCom + 1), "--baud", "9600", "--protocol", "poseidon"});
    QVERIFY2(letters.exitCode == 0, letters.err.constData());
    QVERIFY2(letters.out.startsWith("Address C at 9600 bit/s: Q0030, firmware 02.91, HWg Poseidon\n"),
             letters.out.constData());
    QVERIFY2(letters.out.endsWith("Sensors found: 1\n"), letters.out.constData());
}

// A dry run lists the one setting the backup would put back and writes
// nothing; the restore itself leaves its line in the audit trail.
void TestCliCommands::restoreDryRunWritesNothing()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--profile", "Q0003", "--com", QString::number(SimCom)}), qPrintable(sim.errorString()));
    const TCliRun backup = RunCli(QStringList{"backup"} + Connection("cable", 9600));
    QVERIFY2(backup.exitCode == 0, backup.err.constData());
    const QString file = QString::fromUtf8(backup.out).trimmed();
    QVERIFY(sim.commandOk("write 0x1010 0x1234"));
    // The memory after the write is the baseline the dry run must leave untouched.
    const QString changed = sim.command("read 0x1001 64");
    // Counts the simulator's log lines now, so only lines logged during the dry run are inspected
    // below.
    const int logged = static_cast<int>(sim.logLines().size());

    const TCliRun dry = RunCli(QStringList{"restore", file, "--dry-run"} + Connection("cable", 9600));
    QVERIFY2(dry.exitCode == 0, dry.err.constData());
    const QStringList lines = QString::fromUtf8(dry.out).trimmed().split(QLatin1Char('\n'));
    // The dry run must print exactly one line, for the setting that the write above changed.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Humidity output upper clamp: ")), qPrintable(lines[0]));
    QCOMPARE(sim.command("read 0x1001 64"), changed);
    // No new log line may show Modbus function 16 (write multiple registers) or 6 (write single
    // register).
    for (const QString &line : sim.logLines().mid(logged))
        QVERIFY2(!line.contains(QLatin1String(" fn=16 ")) && !line.contains(QLatin1String(" fn=6 ")), qPrintable(line));

    const TCliRun restore = RunCli(QStringList{"restore", file} + Connection("cable", 9600));
    QVERIFY2(restore.exitCode == 0, restore.err.constData());
    // history takes no connection switches. The last line of its JSON output is the restore just
    // performed.
    const TCliRun history = RunCli({"history", "--json"});
    QVERIFY2(history.exitCode == 0, history.err.constData());
    const QJsonObject last = QJsonDocument::fromJson(history.out.trimmed().split('\n').last()).object();
    QCOMPARE(last.value("command").toString(), QStringLiteral("Restore"));
    const QJsonArray fields = last.value("fields").toArray();
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields[0].toObject().value("field").toString(), QStringLiteral("Humidity output upper clamp"));
    // The audit entry must name the single restored field and report its result kind as "written".
    QCOMPARE(last.value("result").toObject().value("kind").toString(), QStringLiteral("written"));
}

PELINOR_TEST_MAIN(TestCliCommands)
#include "test_uCliCommands.moc"
