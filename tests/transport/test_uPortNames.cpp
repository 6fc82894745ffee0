/*
 * Checks how COM numbers map to device paths and back. ParseComNumber takes the number after the
 * first COM in a text, in any case. A link named COMn in the ports folder takes precedence over
 * the fixed default path, and DeviceName, DisplayName and ComNumberOfDevice follow that link. The
 * ports folder sits inside XDG_RUNTIME_DIR when no PELINOR_PORT_DIR override is set. Tests that
 * create links or change the environment undo this before they end.
 */
#include "support/SimProcess.h"
#include "support/TestEnvironment.h"
#include "transport/uPortNames.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestPortNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseComNumber_data();
    void parseComNumber();
    void linkInPortsFolderTakesPrecedence();
    void deviceBelowDevKeepsItsFolder();
    void sensorAndProgramShareTheRuntimeFolder();
    void defaultOrderIsFixed_data();
    void defaultOrderIsFixed();
};

void TestPortNames::parseComNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << "COM3" << 3;
    QTest::newRow("with device") << "COM12 (ttyUSB0)" << 12;
    QTest::newRow("lower case") << "com7" << 7;
    // Characters between COM and the digits are passed over, so # does not stop the parse.
    QTest::newRow("non-digits skipped") << "\\\\.\\COM#15" << 15;
    QTest::newRow("first occurrence") << "USB COM4 COM5" << 4;
    QTest::newRow("no digits") << "COM" << -1;
    QTest::newRow("no COM") << "ttyUSB0" << -1;
    // Upper-casing ß gives SS, which makes the text one character longer; the number must still
    // come out as 3.
    QTest::newRow("after a letter that grows in upper case") << QStringLiteral("\u00dfCOM3") << 3;
}

void TestPortNames::parseComNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(PortNames::ParseComNumber(text), number);
}

void TestPortNames::linkInPortsFolderTakesPrecedence()
{
    const QString link = TestEnvironment::PortDir() + QStringLiteral("/COM5");
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    QCOMPARE(PortNames::DevicePath(5), link);
    // The display name adds the link target's file name in brackets, and the lookup from /dev/null
    // finds COM5 through the link.
    QCOMPARE(PortNames::DeviceName(5), QStringLiteral("null"));
    QCOMPARE(PortNames::DisplayName(5), QStringLiteral("COM5 (null)"));
    QCOMPARE(PortNames::ComNumberOfDevice(QStringLiteral("/dev/null")), 5);
    QFile::remove(link);
    // With the link gone, COM5 falls back to its default, /dev/ttyS4, since COMn is ttySn-1 in
    // that range.
    QCOMPARE(PortNames::DevicePath(5), QStringLiteral("/dev/ttyS4"));
}

void TestPortNames::deviceBelowDevKeepsItsFolder()
{
    const QString link = TestEnvironment::PortDir() + QStringLiteral("/COM9");
    QVERIFY(QFile::link(QStringLiteral("/dev/pts/77"), link));
    // A target below /dev keeps its subfolder, giving pts/77 and not just 77.
    QCOMPARE(PortNames::DisplayName(9), QStringLiteral("COM9 (pts/77)"));
    QFile::remove(link);
}

void TestPortNames::sensorAndProgramShareTheRuntimeFolder()
{
    // A runtime folder others may read, as a session after sudo leaves it:
    // the sensor's link and the program's look-up meet there all the same.
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
    const QByteArray portDir = qgetenv("PELINOR_PORT_DIR");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    // Without the override, the runtime folder alone decides where the ports folder is.
    qunsetenv("PELINOR_PORT_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCOMPARE(PortNames::PortDir(), runtime.path() + QStringLiteral("/pelinor-ports"));
    {
        SimProcess sim;
        // The simulated sensor given --com 21 creates its link in the ports folder it resolves.
        const bool started = sim.start({"--profile", "Q0029", "--com", "21"});
        const QFileInfo device(PortNames::DevicePath(21));
        // The environment is restored before the checks, because a failing QVERIFY returns at once
        // and would skip the restore at the end.
        qputenv("PELINOR_PORT_DIR", portDir);
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
        QVERIFY2(started, qPrintable(sim.errorString()));
        QVERIFY(device.isSymLink());
        QCOMPARE(device.absolutePath(), runtime.path() + QStringLiteral("/pelinor-ports"));
    }
    qputenv("PELINOR_PORT_DIR", portDir);
    qputenv("XDG_RUNTIME_DIR", runtimeDir);
}

void TestPortNames::defaultOrderIsFixed_data()
{
    QTest::addColumn<int>("com");
    QTest::addColumn<QString>("path");
    // Each block of 32 numbers has its own device family: COM1 to COM32 are ttyS0 to ttyS31, COM33
    // starts ttyUSB, COM65 ttyACM and COM97 ttyAMA.
    QTest::newRow("COM1") << 1 << "/dev/ttyS0";
    QTest::newRow("COM32") << 32 << "/dev/ttyS31";
    QTest::newRow("COM33") << 33 << "/dev/ttyUSB0";
    QTest::newRow("COM65") << 65 << "/dev/ttyACM0";
    QTest::newRow("COM97") << 97 << "/dev/ttyAMA0";
    // Numbers with no default device and numbers out of range both give an empty path.
    QTest::newRow("COM200 none") << 200 << "";
    QTest::newRow("COM0 invalid") << 0 << "";
    QTest::newRow("COM256 invalid") << 256 << "";
}

void TestPortNames::defaultOrderIsFixed()
{
    QFETCH(int, com);
    QFETCH(QString, path);
    QCOMPARE(PortNames::DevicePath(com), path);
}

PELINOR_TEST_MAIN(TestPortNames)
#include "test_uPortNames.moc"
