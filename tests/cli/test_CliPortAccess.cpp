/*
 * Runs the command-line tool as a user and group other than root, with no extra groups, against a
 * pseudo-terminal linked as COM9 whose device belongs to root and the group dialout with mode
 * 0660. It checks that the tool exits with code 3 and tells the user to join dialout. The test
 * skips unless it runs as root on a machine that has a dialout group.
 */
#include "support/PtyPair.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// A user who may not open the serial device is told which group to join.
class TestCliPortAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portOfAnotherGroupNamesTheGroup();
};

void TestCliPortAccess::portOfAnotherGroupNamesTheGroup()
{
    // Only root can make setpriv switch to another real and effective user.
    if (::geteuid() != 0)
        QSKIP("needs root to run the tool as another user");
    const struct group *dialout = ::getgrnam("dialout");
    if (dialout == nullptr)
        QSKIP("no group dialout on this machine");
    TestEnvironment::MaskSystemPorts();
    TPtyPair pair;
    QVERIFY2(pair.IsValid(), qPrintable(pair.Error()));
    constexpr int Com = 9;
    QVERIFY(pair.LinkAs(Com));
    // The device as a serial adapter's is: the group may read and write it.
    const QByteArray device = QFile::encodeName(pair.SlavePath());
    // With the mode 0660 set next, the device is open to root and dialout members, and closed to
    // the other user.
    QCOMPARE(::chown(device.constData(), 0, dialout->gr_gid), 0);
    QCOMPARE(::chmod(device.constData(), 0660), 0);
    // The other user reaches the ports folder and has a home of its own.
    for (const QString &folder : {TestEnvironment::Root(), TestEnvironment::PortDir()})
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QTemporaryDir home;
    // Mode 0777 lets the other user write into the folder that becomes its home.
    QCOMPARE(::chmod(QFile::encodeName(home.path()).constData(), 0777), 0);

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and every XDG folder point at the writable temporary folder, so the tool run as the
    // other user needs none of root's folders.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("setpriv"),
               {"--reuid=65534", "--regid=65534", "--clear-groups", "--", qEnvironmentVariable("PELINOR_CLI"),
                "identify", "--interface", "cable", "--port", QStringLiteral("COM%1").arg(Com), "--baud", "9600"});
    // The tool gets up to 30 seconds; if it is still running, the test fails.
    QVERIFY(tool.waitForFinished(30000));
    // Both streams are joined, so the message is found wherever the tool writes it and is shown
    // whole if the check fails.
    const QString said = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    QCOMPARE(tool.exitCode(), 3);
    QVERIFY2(said.contains(QLatin1String("You have no permission to open the port: your user must join the group "
                                         "\"dialout\" that owns it.")),
             qPrintable(said));
}

PELINOR_TEST_MAIN(TestCliPortAccess)
#include "test_CliPortAccess.moc"
