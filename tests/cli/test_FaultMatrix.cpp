// Every device command against the virtual sensors under each fault that
// applies: what the user is told (exit code and message), and what the
// sensor holds afterwards - its memory as before, as the command without a
// fault leaves it, or changed in part, which only a message that says so
// may leave behind. The command-line tool runs the same session code as the
// window, and like the window it disconnects after every command. The
// Ethernet test messages, which the tool does not offer, run through the
// window's own action functions.
#include "ethernet/uDeviceComm.h"
#include "ethernetpages/uFrameModel.h"
#include "ethernetpages/uTestActions.h"
#include "support/CliRun.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"
#include "support/UpgradeFixtures.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int SimCom = 27;
const QString SerialProfile = QStringLiteral("Q0113");
const QString EthernetProfile = QStringLiteral("Q0110-4-5-8.00");
// An Ethernet sensor whose measuring part answers Modbus TCP.
const QString ModbusProfile = QStringLiteral("Q0011-1-5-7.00");
// A module one release below the firmware file the upgrade sends.
const QString UpgradeProfile = QStringLiteral("Q0112-4-5-1.16");
const QString Host = QStringLiteral("127.0.0.227");

// Commands of the Ethernet road are named "eth ...".
bool IsEthernet(const QString &command) { return command.startsWith(QLatin1String("eth ")); }

// A sensor speaking another protocol on an RS485 bus: "adam values", "arion
// values", "poseidon values". Its port differs from the Modbus sensor's.
constexpr int BusCom = 28;
QString BusProtocol(const QString &command)
{
    for (const char *protocol : {"adam", "arion", "poseidon"})
        if (command.startsWith(QLatin1String(protocol) + QLatin1Char(' ')))
            return QString::fromLatin1(protocol);
    return {};
}
QString BusAddress(const QString &protocol) { return protocol == QLatin1String("poseidon") ? "C" : "5"; }

QStringList Connection(const QString &command, SimProcess &sim)
{
    if (command == QLatin1String("eth upgrade"))
        return {"--ip", Host, "--tftp-port", QString::number(sim.tftpPort())};
    if (IsEthernet(command))
        return {"--interface", "ethernet", "--ip", Host};
    if (const QString protocol = BusProtocol(command); !protocol.isEmpty())
        return {"--interface", "rs485", "--port",    QStringLiteral("COM%1").arg(BusCom),
                "--baud",      "38400", "--address", BusAddress(protocol)};
    return {"--interface", "cable", "--port", QStringLiteral("COM%1").arg(SimCom), "--baud", "9600", "--address", "1"};
}

// The sensor's settings: of a serial sensor both Flash segments, ROM and
// EEPROM (RAM holds the live values and changes by itself); of an Ethernet
// sensor its eight records.
QString Memory(SimProcess &sim, const QString &command)
{
    QString all;
    if (IsEthernet(command)) {
        for (int n = 0; n < 8; ++n)
            all += sim.command(QStringLiteral("record %1").arg(n)) + QLatin1Char('\n');
        return all;
    }
    for (const char *segment : {"0x1001", "0x2001", "0x3001", "0x4001", "0x4041"})
        all += sim.command(QStringLiteral("read %1 64").arg(QLatin1String(segment))) + QLatin1Char('\n');
    return all;
}

enum TState { Unchanged, Changed, InPart };
const char *StateName(int state)
{
    static const char *const names[] = {"unchanged", "fully changed", "changed in part"};
    return names[state];
}

// The command lines; "FILE" stands for a backup made before the fault.
QStringList Command(const QString &name, const QString &backupFile)
{
    if (name == QLatin1String("identify"))
        return {"identify"};
    if (name == QLatin1String("values"))
        return {"values", "--count", "2"};
    if (name == QLatin1String("backup"))
        return {"backup", "--note", "matrix"};
    if (name == QLatin1String("eth identify"))
        return {"identify"};
    if (name == QLatin1String("eth values") || !BusProtocol(name).isEmpty())
        return {"values", "--count", "2"};
    if (name == QLatin1String("eth config set"))
        return {"config", "set", "xiDeviceName=Lab 2"};
    if (name == QLatin1String("eth config set two"))
        return {"config", "set", "xiDeviceName=Lab 2", "xiMtuSize=1400"};
    if (name == QLatin1String("restore"))
        return {"restore", backupFile};
    // Save Changes of two pages: the atmospheric pressure lies in the ROM
    // segment, the relay's limit in the EEPROM segment.
    if (name == QLatin1String("config set"))
        return {"config", "set", "pbssAtmPress=995", "pbneRe1Value=55"};
    if (name == QLatin1String("eth factory defaults"))
        return {"factory-defaults"};
    // "FILE" is the firmware file here.
    if (name == QLatin1String("eth upgrade"))
        return {"upgrade", "--rom", backupFile, "--restart-ms", "600"};
    return {"calibrate", "temperature", "--offset", "0.7", "--no-backup"};
}

} // namespace

class TestFaultMatrix : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void serialCommands_data();
    void serialCommands();
    void ethernetCommands_data();
    void ethernetCommands();
    void busCommands_data();
    void busCommands();
    void ethernetTestMessages_data();
    void ethernetTestMessages();

private:
    // The table of commands and faults: the exit code, the message (a
    // pattern for the whole of standard error) and what the sensor holds.
    static void Rows();
    // Runs the row's command under its fault and checks what it left.
    void RunRow();
    // Memory before and after each command run without a fault.
    struct TReference {
        QString before;
        QString after;
    };
    TReference Reference(const QString &command);
    bool Start(SimProcess &sim, const QString &command);
    // Makes the backup a restore goes back to and then changes both Flash
    // segments, so that a restore has two segments to write.
    bool PrepareRestore(SimProcess &sim, QString &file);

    void Record(const QString &command, const QString &fault, const QString &exit, const QString &shown, int held);

    // The command's file: a backup made on the sensor for a restore, a
    // firmware file for an upgrade.
    bool PrepareFile(SimProcess &sim, const QString &command, QString &file);

    QHash<QString, TReference> references_;
    QStringList table_;
    QTemporaryDir folder_;
};

void TestFaultMatrix::initTestCase()
{
    QVERIFY2(!qEnvironmentVariable("PELINOR_CLI").isEmpty(), "PELINOR_CLI is not set");
    TestEnvironment::MaskSystemPorts();
    table_ << QStringLiteral("| command | fault | exit | message | sensor afterwards |")
           << QStringLiteral("|---|---|---|---|---|");
}

void TestFaultMatrix::cleanupTestCase()
{
    for (const QString &line : table_)
        qInfo().noquote() << line;
}

bool TestFaultMatrix::Start(SimProcess &sim, const QString &command)
{
    if (command == QLatin1String("eth values"))
        return sim.start({"--profile", ModbusProfile, "--host", Host});
    if (command == QLatin1String("eth upgrade"))
        return sim.start({"--profile", UpgradeProfile, "--host", Host, "--tftp-port", "0", "--reboot-ms", "200"});
    if (const QString protocol = BusProtocol(command); !protocol.isEmpty())
        return sim.start({"--profile", "Q0030", "--com", QString::number(BusCom), "--protocol", protocol, "--address",
                          BusAddress(protocol), "--baud", "38400"}) &&
               sim.commandOk("drift off");
    if (command == QLatin1String("eth factory defaults"))
        return sim.start({"--profile", EthernetProfile, "--host", Host, "--down-ms", "0"}) &&
               sim.commandOk("field name Renamed");
    if (IsEthernet(command))
        return sim.start({"--profile", EthernetProfile, "--host", Host}) && sim.commandOk("field soap.interval 60") &&
               sim.commandOk("field soap.dest-port 80");
    return sim.start({"--profile", SerialProfile, "--com", QString::number(SimCom)}) && sim.commandOk("drift off");
}

bool TestFaultMatrix::PrepareRestore(SimProcess &sim, QString &file)
{
    const TCliRun backup = RunCli(QStringList{"backup", "--note", "matrix"} + Connection(QString(), sim));
    file = QString::fromUtf8(backup.out).trimmed();
    return backup.exitCode == 0 && sim.commandOk("write 0x1010 0x1234") && sim.commandOk("write 0x2010 0x4321");
}

bool TestFaultMatrix::PrepareFile(SimProcess &sim, const QString &command, QString &file)
{
    if (command == QLatin1String("restore"))
        return PrepareRestore(sim, file);
    if (command != QLatin1String("eth upgrade"))
        return true;
    // The release the module runs, so no intermediate firmware is needed.
    file = folder_.filePath(QStringLiteral("new.rom"));
    QFile rom(file);
    const QByteArray bytes = RomBytes("X5", "4.5.8.0", 40000);
    return rom.open(QIODevice::WriteOnly) && rom.write(bytes) == bytes.size();
}

TestFaultMatrix::TReference TestFaultMatrix::Reference(const QString &command)
{
    if (references_.contains(command))
        return references_.value(command);
    SimProcess sim;
    TReference reference;
    QString file;
    if (!Start(sim, command) || !PrepareFile(sim, command, file))
        return reference;
    reference.before = Memory(sim, command);
    if (RunCli(Command(command, file) + Connection(command, sim)).exitCode == 0)
        reference.after = Memory(sim, command);
    references_.insert(command, reference);
    return reference;
}

namespace {
// A fault's name: its (first) control line, without the word "fault".
QString FaultName(const QString &faults)
{
    if (faults.isEmpty())
        return QStringLiteral("none");
    const QString line = faults.section(QLatin1Char(';'), 0, 0);
    const bool fault = line.startsWith(QLatin1String("fault ")) || line.startsWith(QLatin1String("modbus-fault "));
    return fault ? line.section(QLatin1Char(' '), 1) : line;
}

// The rows being added: the Modbus sensor's, the Ethernet module's, or
// those of the sensors on other protocols.
enum TRows { ModbusRows, EthernetRows, BusRows };
TRows RowsAdded = ModbusRows;

TRows KindOf(const QString &command)
{
    if (IsEthernet(command))
        return EthernetRows;
    return BusProtocol(command).isEmpty() ? ModbusRows : BusRows;
}

void Row(const char *command, const char *fault, int exitCode, const char *message, int state)
{
    if (KindOf(QString::fromLatin1(command)) != RowsAdded)
        return;
    QTest::addRow("%s %s", command, qPrintable(FaultName(QString::fromLatin1(fault))))
        << QString::fromLatin1(command) << QString::fromLatin1(fault) << exitCode << QString::fromUtf8(message)
        << state;
}
} // namespace

void TestFaultMatrix::serialCommands_data()
{
    RowsAdded = ModbusRows;
    Rows();
}

void TestFaultMatrix::ethernetCommands_data()
{
    RowsAdded = EthernetRows;
    Rows();
}

void TestFaultMatrix::busCommands_data()
{
    RowsAdded = BusRows;
    Rows();
}

void TestFaultMatrix::busCommands() { RunRow(); }

void TestFaultMatrix::serialCommands() { RunRow(); }

void TestFaultMatrix::ethernetCommands() { RunRow(); }

void TestFaultMatrix::Rows()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fault"); // sim control line, empty: none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // a pattern for the whole of stderr
    QTest::addColumn<int>("state");
    Row("identify", "", 0, "", Unchanged);
    Row("identify", "fault silence on", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("identify", "fault failafter 2", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("identify", "fault badcrc on", 3,
        "Sensor connection failed! / The sensor answered with a damaged frame \\(Checksum error\\)\\.", Unchanged);
    Row("identify", "fault exception 4", 3,
        "Sensor connection failed! / The sensor answered: Slave Device Failure exception response\\.", Unchanged);
    Row("identify", "fault delay 1500", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("identify", "fault vanishafter 3", 0, "", Unchanged);
    Row("values", "", 0, "", Unchanged);
    Row("values", "fault silence on", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("values", "fault failafter 2", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("values", "fault badcrc on", 3,
        "Sensor connection failed! / The sensor answered with a damaged frame \\(Checksum error\\)\\.", Unchanged);
    Row("values", "fault exception 4", 3,
        "Sensor connection failed! / The sensor answered: Slave Device Failure exception response\\.", Unchanged);
    Row("values", "fault delay 1500", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("values", "fault vanishafter 3", 3, "Reading of values has failed! I/O error", Unchanged);
    Row("backup", "", 0, "", Unchanged);
    Row("backup", "fault silence on", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("backup", "fault failafter 2", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("backup", "fault badcrc on", 3,
        "Sensor connection failed! / The sensor answered with a damaged frame \\(Checksum error\\)\\.", Unchanged);
    Row("backup", "fault exception 4", 3,
        "Sensor connection failed! / The sensor answered: Slave Device Failure exception response\\.", Unchanged);
    Row("backup", "fault delay 1500", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("backup", "fault vanishafter 3", 0, "", Unchanged);
    Row("restore", "", 0, "", Changed);
    Row("restore", "fault silence on", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("restore", "fault failafter 2", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("restore", "fault badcrc on", 3,
        "Sensor connection failed! / The sensor answered with a damaged frame \\(Checksum error\\)\\.", Unchanged);
    Row("restore", "fault exception 4", 3,
        "Sensor connection failed! / The sensor answered: Slave Device Failure exception response\\.", Unchanged);
    Row("restore", "fault delay 1500", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("restore", "fault vanishafter 3", 5, "Unexpected sensor read/write failure occured!", Unchanged);
    // Requests 1-4 identify the sensor and read its segments; 5 and 6 write
    // segments 1 and 2.
    Row("restore", "fault failafter 4", 5, "Unexpected sensor read/write failure occured!", Unchanged);
    Row("restore", "fault failafter 5", 5,
        "The backup was written into your sensor only in part! Please restore it once more\\.", InPart);
    Row("restore", "fault failwrite 1", 5, "Unexpected sensor read/write failure occured!", Unchanged);
    // Segment 2 refused: segment 1 is written back.
    Row("restore", "fault failwrite 2", 5, "Unexpected sensor read/write failure occured!", Unchanged);
    Row("restore", "fault vanishafter 5", 5,
        "The backup was written into your sensor only in part! Please restore it once more\\.", InPart);
    Row("calibrate", "", 0, "", Changed);
    Row("calibrate", "fault silence on", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("calibrate", "fault failafter 2", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("calibrate", "fault badcrc on", 3,
        "Sensor connection failed! / The sensor answered with a damaged frame \\(Checksum error\\)\\.", Unchanged);
    Row("calibrate", "fault exception 4", 3,
        "Sensor connection failed! / The sensor answered: Slave Device Failure exception response\\.", Unchanged);
    Row("calibrate", "fault delay 1500", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("calibrate", "fault vanishafter 3", 7, "Unexpected sensor read/write failure occured!", Unchanged);
    // A temperature offset is one segment: request 5 writes it.
    Row("calibrate", "fault failafter 4", 7, "Unexpected sensor read/write failure occured!", Unchanged);
    Row("calibrate", "fault failwrite 1", 7, "Unexpected sensor read/write failure occured!", Unchanged);
    Row("calibrate", "fault failwrite 2", 0, "", Changed);
    Row("config set", "", 0, "", Changed);
    Row("config set", "fault silence on", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    Row("config set", "fault badcrc on", 3,
        "Sensor connection failed! / The sensor answered with a damaged frame \\(Checksum error\\)\\.", Unchanged);
    Row("config set", "fault exception 4", 3,
        "Sensor connection failed! / The sensor answered: Slave Device Failure exception response\\.", Unchanged);
    Row("config set", "fault delay 1500", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    // Requests 1-4 read the sensor; 5 and 6 write segments 1 and 2.
    Row("config set", "fault failafter 4", 3, "Reply time-out", Unchanged);
    // Segment 2 unanswered, and so is the write of the old segment 1.
    Row("config set", "fault failafter 5", 3,
        "The settings were written into the sensor only in part! Please save them once more\\.", InPart);
    Row("config set", "fault failwrite 1", 3, "Slave Device Failure exception response", Unchanged);
    // Segment 2 refused: segment 1 is written back.
    Row("config set", "fault failwrite 2", 3, "Slave Device Failure exception response", Unchanged);
    Row("config set", "fault vanishafter 5", 3,
        "The settings were written into the sensor only in part! Please save them once more\\.", InPart);
    // Reading passes over the bus protocols, on a line with noise around the
    // answers, with damaged answers, or going silent.
    for (const char *command : {"adam values", "arion values", "poseidon values"}) {
        Row(command, "", 0, "", Unchanged);
        Row(command, "fault failafter 2", 3,
            QByteArrayView(command) == "poseidon values" ? "Sensor connection failed!"
                                                         : "Sensor connection failed! / No answer from the sensor\\.",
            Unchanged);
    }
    Row("adam values", "fault noise on", 3,
        "Sensor connection failed! / What came back did not fit the request \\(Invalid reply error\\)\\.", Unchanged);
    Row("adam values", "fault corrupt on", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    // Arion's frames are found again after the noise.
    Row("arion values", "fault noise on", 0, "", Unchanged);
    Row("arion values", "fault corrupt on", 3, "Sensor connection failed! / No answer from the sensor\\.", Unchanged);
    // Poseidon's answers under noise read as "Error" values; a damaged
    // identity names no known sensor.
    Row("poseidon values", "fault noise on", 0, "", Unchanged);
    Row("poseidon values", "fault corrupt on", 4, "Connecting device is not supported by this program version\\.",
        Unchanged);
    Row("eth identify", "", 0, "", Unchanged);
    Row("eth identify", "fault silence on", 3, "Sensor connection failed!", Unchanged);
    Row("eth identify", "fault failafter 3", 3, "Sensor connection failed!", Unchanged);
    Row("eth identify", "fault badlength on", 3, "Sensor connection failed!", Unchanged);
    Row("eth identify", "fault badheader on", 3, "Sensor connection failed!", Unchanged);
    Row("eth identify", "fault foreign on", 0, "", Unchanged);
    Row("eth identify", "fault delay 3500", 3, "Sensor connection failed!", Unchanged);
    // The measuring part over Modbus TCP: three requests connect, three
    // more make each reading pass.
    Row("eth values", "", 0, "", Unchanged);
    Row("eth values", "modbus-fault exception 4", 3,
        "Sensor connection failed! / The sensor answered: Slave Device Failure exception response\\.", Unchanged);
    Row("eth values", "modbus-fault exception 2", 3,
        "Sensor connection failed! / The sensor answered: Illegal Data Address exception response\\.", Unchanged);
    Row("eth values", "modbus-fault silence on", 3, "Sensor connection failed! / No answer from the sensor\\.",
        Unchanged);
    Row("eth values", "modbus-fault failafter 4", 3, "Reading of values has failed! Reply time-out", Unchanged);
    Row("eth values", "modbus-fault delay 3500", 3, "Sensor connection failed! / No answer from the sensor\\.",
        Unchanged);
    Row("eth config set", "", 0, "", Changed);
    Row("eth config set", "fault silence on", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set", "fault failafter 3", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set", "fault badlength on", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set", "fault badheader on", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set", "fault foreign on", 0, "", Changed);
    Row("eth config set", "fault delay 3500", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set two", "", 0, "", Changed);
    Row("eth config set two", "fault silence on", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set two", "fault failafter 3", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set two", "fault badlength on", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set two", "fault badheader on", 3, "Sensor connection failed!", Unchanged);
    Row("eth config set two", "fault foreign on", 0, "", Changed);
    Row("eth config set two", "fault delay 3500", 3, "Sensor connection failed!", Unchanged);
    // Requests 1-9 connect; 10 and 11 write records 4 and 0, 12 restarts
    // the module.
    Row("eth config set two", "fault failafter 9", 3, "Unexpected sensor read/write failure occured!", Unchanged);
    Row("eth config set two", "fault failafter 10", 3,
        "The settings were written into the sensor only in part! Please save them once more\\.", InPart);
    // Both records are the module's; only its restart went unanswered.
    Row("eth config set two", "fault failafter 11", 3, "Unexpected sensor read/write failure occured!", Changed);
    Row("eth factory defaults", "", 0, "", Changed);
    Row("eth factory defaults", "fault silence on", 3, "Sensor connection failed!", Unchanged);
    Row("eth factory defaults", "fault failafter 3", 3, "Sensor connection failed!", Unchanged);
    // Requests 1-9 connect; the command set's ID and the two-part command
    // follow.
    Row("eth factory defaults", "fault failafter 9", 8, "Setting sensor has failed! Please try it again\\.", Unchanged);
    Row("eth factory defaults", "fault failafter 10", 8, "Setting sensor has failed! Please try it again\\.",
        Unchanged);
    Row("eth factory defaults", "fault badheader on", 3, "Sensor connection failed!", Unchanged);
    Row("eth factory defaults", "fault foreign on", 0, "", Changed);
    Row("eth factory defaults", "fault delay 3500", 3, "Sensor connection failed!", Unchanged);
    Row("eth upgrade", "", 0, "", Changed);
    Row("eth upgrade", "fault silence on", 4,
        "pelinor-cli: An error occured while reading from a device! \\(TXPortUpgrade: an error occured while "
        "reading from a device\\)",
        Unchanged);
    // An ERROR packet at the request, and one after 40 blocks: record 4
    // keeps the old version.
    Row("eth upgrade", "fault tftperror on", 4,
        "pelinor-cli: Sending of the firmware file failed! \\(TXPortUpgrade: sending of the firmware file "
        "'new\\.rom' failed\\)",
        Unchanged);
    Row("eth upgrade", "fault tftperror 40", 4,
        "pelinor-cli: Sending of the firmware file failed! \\(TXPortUpgrade: sending of the firmware file "
        "'new\\.rom' failed\\)",
        Unchanged);
    Row("eth upgrade", "fault lostack 3", 0, "", Changed);
    // The firmware arrived and the module runs it (its record 4 names the
    // new release); reading record 4 again, or writing the version into it,
    // went unanswered, and the user is told so.
    Row("eth upgrade", "fault failafter 1", 4,
        "pelinor-cli: An error occured while reading from a device! \\(TXPortUpgrade: an error occured while "
        "reading from a device\\)",
        Changed);
    Row("eth upgrade", "fault failafter 2", 4,
        "pelinor-cli: An error occured while writing to a device! \\(TXPortUpgrade: an error occured while "
        "writing to a device\\)",
        Changed);
    Row("eth upgrade", "fault foreign on", 0, "", Changed);
}

void TestFaultMatrix::RunRow()
{
    QFETCH(QString, command);
    QFETCH(QString, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(int, state);
    const TReference reference = Reference(command);
    QVERIFY2(!reference.after.isEmpty(), "the command fails without a fault");
    SimProcess sim;
    QVERIFY2(Start(sim, command), qPrintable(sim.errorString()));
    QString file;
    QVERIFY(PrepareFile(sim, command, file));
    const QString before = Memory(sim, command);
    QCOMPARE(before, reference.before);
    if (!fault.isEmpty())
        QVERIFY2(sim.commandOk(fault), qPrintable(fault));
    const TCliRun run = RunCli(Command(command, file) + Connection(command, sim));
    QVERIFY2(sim.isRunning(), "the sensor ended");
    const QString after = Memory(sim, command);
    const int held = after == before ? Unchanged : (after == reference.after ? Changed : InPart);
    QStringList lines = QString::fromUtf8(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The upgrade's progress lines ("firmware 40%") are not messages.
    static const QRegularExpression progress(QStringLiteral("^(web pages|firmware|intermediate|restart) \\d+%$"));
    lines.removeIf([](const QString &line) {
        return line.startsWith(QLatin1String("QStandardPaths:")) || progress.match(line).hasMatch();
    });
    const QString shown = lines.join(QLatin1String(" / "));
    Record(command, fault, QString::number(run.exitCode), shown, held);
    QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(shown)));
    QVERIFY2(QRegularExpression(QStringLiteral("^(%1)$").arg(message)).match(shown).hasMatch(), qPrintable(shown));
    QVERIFY2(held == state, StateName(held));
    // A sensor left changed in part is never left so in silence.
    if (held == InPart)
        QVERIFY2(shown.contains(QLatin1String("part"), Qt::CaseInsensitive), qPrintable(shown));
}

void TestFaultMatrix::Record(const QString &command, const QString &fault, const QString &exit, const QString &shown,
                             int held)
{
    table_ << QStringLiteral("| %1 | %2 | %3 | %4 | %5 |")
                  .arg(command, FaultName(fault), exit, shown.isEmpty() ? QStringLiteral("-") : shown,
                       QLatin1String(StateName(held)));
}

namespace {

// A frame showing the given item texts, as the SNMP and SMTP frames show
// what the user typed.
class TShownFrame final : public TFrameModel {
public:
    explicit TShownFrame(QHash<int, QString> texts)
        : TFrameModel(Allowed, QStringLiteral("fShown"), {}), texts_(std::move(texts))
    {
    }
    int ItemSize(int item) const override { return texts_.contains(item) ? 64 : 0; }
    QString GetItemText(int item) const override { return texts_.value(item); }

private:
    static constexpr bool Allowed = true;
    QHash<int, QString> texts_;
};

} // namespace

// The test messages through the module's command set, run as the window
// runs them (the window keeps its connection whatever they answer).
void TestFaultMatrix::ethernetTestMessages_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fault"); // sim control lines separated by ";"
    QTest::addColumn<QString>("message");
    const QString trapFailed = QStringLiteral("Sending trap has failed! Please try it again.");
    const QString mailFailed = QStringLiteral("Sending mail has failed! Please try it again.");
    for (const char *fault : {"", "fault silence on", "fault badheader on", "fault badlength on", "fault foreign on",
                              "fault delay 3500", "status 0x56 1"}) {
        const bool sent = !*fault || QByteArrayView(fault) == "fault foreign on";
        QTest::addRow("test trap %s", qPrintable(FaultName(QString::fromLatin1(fault))))
            << "eth test trap" << QString::fromLatin1(fault) << (sent ? QString() : trapFailed);
    }
    QTest::addRow("test e-mail none") << "eth test e-mail" << QString() << QString();
    // The set's ID comes; the message's own request goes unanswered.
    QTest::addRow("test e-mail failafter 1") << "eth test e-mail"
                                             << "fault failafter 1" << mailFailed;
    QTest::addRow("test e-mail status 4") << "eth test e-mail"
                                          << "status 0x52 0x80,4;status 0x64 0x80,4;status 0x74 0x80,4"
                                          << "Sending mail has failed! Authentication error!";
}

void TestFaultMatrix::ethernetTestMessages()
{
    QFETCH(QString, command);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    SimProcess sim;
    QVERIFY2(Start(sim, command), qPrintable(sim.errorString()));
    const QString before = Memory(sim, command);
    for (const QString &line : fault.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        QVERIFY2(sim.commandOk(line), qPrintable(line));
    const TModuleAddress address{Host, XPortUdpPort};
    QString shown;
    if (command == QLatin1String("eth test trap")) {
        shown = SendTestTrap(TShownFrame({{185, "10.0.0.1"}, {186, "10.0.0.2"}, {187, "10.0.0.3"}}), address);
    } else {
        shown = SendTestEmail(TShownFrame({{168, "192.168.1.25"}, {141, "lab@x.org"}, {142, "a@x.org"}, {169, "25"}}),
                              address);
    }
    QVERIFY2(sim.isRunning(), "the sensor ended");
    const int held = Memory(sim, command) == before ? Unchanged : InPart;
    Record(command, fault, QStringLiteral("-"), shown, held);
    QCOMPARE(shown, message);
    QCOMPARE(held, int(Unchanged));
}

PELINOR_TEST_MAIN(TestFaultMatrix)
#include "test_FaultMatrix.moc"
