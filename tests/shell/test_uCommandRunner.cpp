/*
 * Tests TCommandRunner, which runs commands one at a time. A command queued while another runs,
 * even from a nested event loop, starts only after the first returns. A thrown Exception is shown
 * through the scripted message box and the queue goes on. A close request during a command is
 * refused, and OnCloseDue follows once the command ends. An idle pass runs only between commands
 * until it is removed. WaitForSensor spins a local event loop for 20 ms, as a command does while
 * it waits.
 */
#include "shell/uCommandRunner.h"
#include "shell/uErrors.h"

#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QEventLoop>
#include <QStringList>
#include <QTest>

namespace {

// Lets the events through as a command does while it waits for the sensor.
void WaitForSensor()
{
    // The nested loop lets a zero-delay timer queued by the running command fire while that
    // command is still inside RunCommand.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class TestCommandRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandArrivingDuringAWaitRunsAfterIt();
    void failureIsShownAndTheQueueGoesOn();
    void closeDuringACommandWaitsForItsEnd();
    void idlePassRunsOnlyBetweenCommands();
};

void TestCommandRunner::commandArrivingDuringAWaitRunsAfterIt()
{
    TCommandRunner runner;
    QStringList order;
    runner.RunCommand([&] {
        order << "connect begins";
        QTimer::singleShot(0, &runner, [&] { runner.RunCommand([&] { order << "disconnect"; }); });
        WaitForSensor();
        order << "connect ends";
    });
    // The order is checked right after the outer RunCommand returns, so the queued command has
    // already run by then, after the first one ended.
    QCOMPARE(order, (QStringList{"connect begins", "connect ends", "disconnect"}));
    QVERIFY(!runner.CommandRunning());
}

void TestCommandRunner::failureIsShownAndTheQueueGoesOn()
{
    TScriptedMessages messages;
    TCommandRunner runner;
    bool laterRan = false;
    runner.RunCommand([&] {
        // The command queued before the throw still runs, so a failure does not drop the rest of
        // the queue.
        runner.RunCommand([&] { laterRan = true; });
        throw Exception(QStringLiteral("Sensor connection failed!"));
    });
    QCOMPARE(messages.Texts(), QStringList{"Sensor connection failed!"});
    QVERIFY(laterRan);
}

void TestCommandRunner::closeDuringACommandWaitsForItsEnd()
{
    TCommandRunner runner;
    int closes = 0;
    runner.OnCloseDue = [&] { ++closes; };
    // A true answer outside a command does not call OnCloseDue, since closes is still 0 inside the
    // command.
    QVERIFY(runner.RequestClose());
    bool refusedInside = false;
    runner.RunCommand([&] {
        refusedInside = !runner.RequestClose();
        WaitForSensor();
        QCOMPARE(closes, 0);
    });
    QVERIFY(refusedInside);
    // The due close comes later through the event loop, so QTRY waits for it, and it must happen
    // exactly once.
    QTRY_COMPARE(closes, 1);
}

void TestCommandRunner::idlePassRunsOnlyBetweenCommands()
{
    TCommandRunner runner;
    int passes = 0;
    bool passInsideCommand = false;
    bool inCommand = false;
    runner.InstallIdlePass([&] {
        passInsideCommand = passInsideCommand || inCommand;
        // The pass removes itself on its fifth call; the later 20 ms wait then shows that no pass
        // runs after removal.
        if (++passes == 5)
            runner.RemoveIdlePass();
    });
    runner.RunCommand([&] {
        inCommand = true;
        WaitForSensor();
        inCommand = false;
    });
    QTRY_COMPARE(passes, 5);
    QVERIFY(!passInsideCommand);
    QVERIFY(!runner.IdlePassInstalled());
    QTest::qWait(20);
    QCOMPARE(passes, 5);
}

PELINOR_TEST_MAIN(TestCommandRunner)
#include "test_uCommandRunner.moc"
