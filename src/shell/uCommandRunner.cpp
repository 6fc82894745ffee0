/*
 * Runs commands strictly one at a time, using a nesting depth and a FIFO of deferred commands. A
 * command that arrives while another runs is queued, and the outermost RunCommand drains the queue
 * before it returns. The idle pass also runs through RunCommand and is scheduled by a
 * zero-interval single-shot timer. A close requested in the meantime is posted to the event loop
 * once the outermost command ends.
 */
#include "shell/uCommandRunner.h"

#include "shell/uMessages.h"

TCommandRunner::TCommandRunner(QObject *parent) : QObject(parent)
{
    idleTimer_.setSingleShot(true);
    // With a zero interval the timeout fires as soon as the event loop has handled the events
    // already pending.
    idleTimer_.setInterval(0);
    connect(&idleTimer_, &QTimer::timeout, this, &TCommandRunner::IdlePass);
}

void TCommandRunner::RunCommand(const std::function<void()> &command)
{
    if (CommandRunning()) {
        deferred_.push_back(command);
        return;
    }
    ++depth_;
    RunGuarded(command);
    // Commands deferred while the queue drains join the same queue and run here in arrival order.
    while (!deferred_.empty()) {
        const std::function<void()> next = deferred_.front();
        deferred_.pop_front();
        RunGuarded(next);
    }
    --depth_;
    if (!inPass_)
        ArmIdlePass();
    if (closePending_) {
        closePending_ = false;
        if (OnCloseDue)
            QTimer::singleShot(0, this, [this] {
                if (OnCloseDue)
                    OnCloseDue();
            });
    }
}

bool TCommandRunner::RequestClose()
{
    if (!CommandRunning())
        return true;
    closePending_ = true;
    return false;
}

void TCommandRunner::InstallIdlePass(std::function<void()> pass)
{
    idlePass_ = std::move(pass);
    ArmIdlePass();
}

void TCommandRunner::RemoveIdlePass()
{
    idlePass_ = nullptr;
    idleTimer_.stop();
}

void TCommandRunner::ArmIdlePass()
{
    if (idlePass_ && !idleTimer_.isActive())
        idleTimer_.start();
}

void TCommandRunner::IdlePass()
{
    // A pass never starts inside a command or another pass: those let events
    // through while they wait.
    if (!idlePass_ || inPass_ || CommandRunning())
        return;
    inPass_ = true;
    // The pass may remove itself: run a copy.
    const std::function<void()> pass = idlePass_;
    RunCommand(pass);
    inPass_ = false;
    ArmIdlePass();
}
