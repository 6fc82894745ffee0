// Every serial device command against the virtual sensor under each fault
// that applies: what the user is told (exit code and message), and what the
// sensor holds afterwards - its memory as before, as the command without a
// fault leaves it, or changed in part, which only a message that says so
// may leave behind. The command-line tool runs the same session code as the
// window, and like the window it disconnects after every command.
#include "support/CliRun.h"
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int SimCom = 27;
const QString SerialProfile = QStringLiteral("Q0113");
const QString EthernetProfile = QStringLiteral("Q0110-4-5-8.00");
const QString Host = QStringLiteral("127.0.0.227");

// Commands of the Ethernet road are named "eth ...".
bool IsEthernet(const QString &command) { return command.startsWith(QLatin1String("eth ")); }

QStringList Connection(const QString &command)
{
    if (IsEthernet(command))
        return {"--interface", "ethernet", "--ip", Host};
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
    if (name == QLatin1String("eth config set"))
        return {"config", "set", "xiDeviceName=Lab 2"};
    if (name == QLatin1String("eth config set two"))
        return {"config", "set", "xiDeviceName=Lab 2", "xiMtuSize=1400"};
    if (name == QLatin1String("restore"))
        return {"restore", backupFile};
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

private:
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

    QHash<QString, TReference> references_;
    QStringList table_;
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
    if (IsEthernet(command))
        return sim.start({"--profile", EthernetProfile, "--host", Host}) && sim.commandOk("field soap.interval 60") &&
               sim.commandOk("field soap.dest-port 80");
    return sim.start({"--profile", SerialProfile, "--com", QString::number(SimCom)}) && sim.commandOk("drift off");
}

bool TestFaultMatrix::PrepareRestore(SimProcess &sim, QString &file)
{
    const TCliRun backup = RunCli(QStringList{"backup", "--note", "matrix"} + Connection(QString()));
    file = QString::fromUtf8(backup.out).trimmed();
    return backup.exitCode == 0 && sim.commandOk("write 0x1010 0x1234") && sim.commandOk("write 0x2010 0x4321");
}

TestFaultMatrix::TReference TestFaultMatrix::Reference(const QString &command)
{
    if (references_.contains(command))
        return references_.value(command);
    SimProcess sim;
    TReference reference;
    QString file;
    if (!Start(sim, command) || (command == QLatin1String("restore") && !PrepareRestore(sim, file)))
        return reference;
    reference.before = Memory(sim, command);
    if (RunCli(Command(command, file) + Connection(command)).exitCode == 0)
        reference.after = Memory(sim, command);
    references_.insert(command, reference);
    return reference;
}

namespace {
void Row(const char *command, const char *fault, int exitCode, const char *message, int state)
{
    QTest::addRow("%s %s", command, *fault ? fault + 6 : "none")
        << QString::fromLatin1(command) << QString::fromLatin1(fault) << exitCode << QString::fromUtf8(message)
        << state;
}
} // namespace

void TestFaultMatrix::serialCommands_data()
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
    Row("eth identify", "", 0, "", Unchanged);
    Row("eth identify", "fault silence on", 3, "Sensor connection failed!", Unchanged);
    Row("eth identify", "fault failafter 3", 3, "Sensor connection failed!", Unchanged);
    Row("eth identify", "fault badlength on", 3, "Sensor connection failed!", Unchanged);
    Row("eth identify", "fault badheader on", 3, "Sensor connection failed!", Unchanged);
    Row("eth identify", "fault foreign on", 0, "", Unchanged);
    Row("eth identify", "fault delay 3500", 3, "Sensor connection failed!", Unchanged);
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
}

void TestFaultMatrix::serialCommands()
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
    if (command == QLatin1String("restore"))
        QVERIFY(PrepareRestore(sim, file));
    const QString before = Memory(sim, command);
    QCOMPARE(before, reference.before);
    if (!fault.isEmpty())
        QVERIFY2(sim.commandOk(fault), qPrintable(fault));
    const TCliRun run = RunCli(Command(command, file) + Connection(command));
    QVERIFY2(sim.isRunning(), "the sensor ended");
    const QString after = Memory(sim, command);
    const int held = after == before ? Unchanged : (after == reference.after ? Changed : InPart);
    QStringList lines = QString::fromUtf8(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("QStandardPaths:")); });
    const QString shown = lines.join(QLatin1String(" / "));
    table_ << QStringLiteral("| %1 | %2 | %3 | %4 | %5 |")
                  .arg(command, fault.isEmpty() ? QStringLiteral("none") : fault.mid(6))
                  .arg(run.exitCode)
                  .arg(shown.isEmpty() ? QStringLiteral("-") : shown, QLatin1String(StateName(held)));
    QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(shown)));
    QVERIFY2(QRegularExpression(QStringLiteral("^(%1)$").arg(message)).match(shown).hasMatch(), qPrintable(shown));
    QVERIFY2(held == state, StateName(held));
    // A sensor left changed in part is never left so in silence.
    if (held == InPart)
        QVERIFY2(shown.contains(QLatin1String("part"), Qt::CaseInsensitive), qPrintable(shown));
}

PELINOR_TEST_MAIN(TestFaultMatrix)
#include "test_FaultMatrix.moc"
