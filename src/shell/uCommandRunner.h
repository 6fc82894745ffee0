#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

// Runs the user's commands one at a time, without a window: the main window,
// the command line and the tests drive the same rules.
//
// A command runs to its end; its failure is shown through the message seam
// and nothing is thrown. A command that arrives while another one waits for
// the sensor (and so lets events through) is deferred and carried out when
// that one has ended, so that no command closes a port under another. A
// close asked for during a command is due once the command has ended.
//
// The idle pass (the live reading of values) runs whenever the program is
// idle while installed: never inside a command or another pass, and again
// after each command and pass once the events that arrived meanwhile are
// handled.
class TCommandRunner : public QObject {
    Q_OBJECT
public:
    explicit TCommandRunner(QObject *parent = nullptr);

    void RunCommand(const std::function<void()> &command);
    bool CommandRunning() const { return depth_ > 0; }

    // True when nothing runs, so the close may go ahead now; otherwise the
    // close is kept and OnCloseDue fires once the running command has ended.
    bool RequestClose();
    std::function<void()> OnCloseDue;

    // pass runs as a command of its own.
    void InstallIdlePass(std::function<void()> pass);
    void RemoveIdlePass();
    bool IdlePassInstalled() const { return static_cast<bool>(idlePass_); }

private:
    void IdlePass();
    void ArmIdlePass();

    int depth_ = 0;
    std::deque<std::function<void()>> deferred_;
    bool closePending_ = false;
    std::function<void()> idlePass_;
    bool inPass_ = false;
    QTimer idleTimer_;
};
