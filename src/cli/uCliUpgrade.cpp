/*
 * Upgrades an Ethernet module's firmware and web pages over TFTP and shows progress on standard
 * error. The upgrade's callbacks drive TProgressPrinter: each work stage or restart wait calls
 * Begin with a label, then Show with percentages, then End, and Begin first closes any line still
 * open. On success the success text goes to standard output with ceAccepted. Any exception ends
 * the progress line, prints the failure text and returns ceRefused.
 */
#include "cli/uCliCommands.h"

#include "ethernet/uTftpClient.h"
#include "ethernet/uXPortUpgrade.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int BarWidth = 30;
constexpr int PlainStepPercent = 10;

// Progress on standard error: a bar redrawn in place on a terminal, a line
// every tenth otherwise (a log or a pipe).
class TProgressPrinter {
public:
    // Whether standard error is a terminal is decided once, here, and chooses between the redrawn
    // bar and plain lines.
    explicit TProgressPrinter(QTextStream &err) : err_(err), terminal_(::isatty(::fileno(stderr)) != 0) {}

    void Begin(const QString &label)
    {
        End();
        label_ = label;
        shown_ = -1;
        Show(0);
    }
    void Show(int percent)
    {
        // Repeats are skipped. Off a terminal, a value is printed only when its tens digit changes
        // or when it is 100: after 10, the value 15 is skipped and 20 is printed. The 0 from Begin
        // is also skipped there, because -1/10 truncates to 0, the same as 0/10.
        if (percent == shown_ ||
            (!terminal_ && percent != 100 && percent / PlainStepPercent == shown_ / PlainStepPercent))
            return;
        shown_ = percent;
        if (terminal_) {
            // For example, 50% fills 50*30/100 = 15 of the 30 cells.
            const int filled = percent * BarWidth / 100;
            // The carriage return moves back to the start of the line, so each redraw overwrites
            // the previous bar.
            err_ << '\r' << label_ << " [" << QString(filled, QLatin1Char('#'))
                 << QString(BarWidth - filled, QLatin1Char(' ')) << "] " << percent << '%';
        } else {
            err_ << label_ << ' ' << percent << "%\n";
        }
        err_.flush();
        // Only the bar leaves a line without its newline; plain lines already end with one.
        open_ = terminal_;
    }
    void End()
    {
        // End ends a bar line with the newline it lacks, so the next output starts on its own
        // line.
        if (open_)
            err_ << '\n';
        open_ = false;
        err_.flush();
    }

private:
    QTextStream &err_;
    const bool terminal_;
    QString label_;
    int shown_ = -1;
    bool open_ = false;
};

} // namespace

int RunUpgrade(const TCliOptions &options, QTextStream &out, QTextStream &err)
{
    TCurlTftp tftp;
    tftp.Port = options.tftpPort;
    TXPortUpgrade upgrade(&tftp);
    upgrade.ConfigPort = options.udpPort;
    upgrade.RestartWaitMs = options.restartMs;
    TProgressPrinter progress(err);
    upgrade.OnWorkBegin = [&progress](int stage) {
        // Stage 1 is labelled firmware; any other stage is labelled web pages.
        progress.Begin(stage == 1 ? QStringLiteral("firmware") : QStringLiteral("web pages"));
    };
    upgrade.OnWork = [&progress](int, int percent) { progress.Show(percent); };
    upgrade.OnWorkEnd = [&progress](int) { progress.End(); };
    upgrade.OnWaitBegin = [&progress] { progress.Begin(QStringLiteral("restart")); };
    upgrade.OnWaitProgress = [&progress](int percent) { progress.Show(percent); };
    upgrade.OnWaitEnd = [&progress] { progress.End(); };
    try {
        upgrade.SetHost(options.upgradeHost);
        upgrade.SetDestWeb(options.destWeb);
        upgrade.RomFile = options.romFile;
        upgrade.CobFile = options.cobFile;
        upgrade.Execute();
    } catch (const std::exception &e) {
        progress.End();
        // Only an Exception adds its own message in parentheses; other std::exception types give
        // just the failure text.
        const auto *raised = dynamic_cast<const Exception *>(&e);
        err << "pelinor-cli: " << UpgradeFailureText(e);
        if (raised != nullptr)
            err << " (" << raised->Message() << ')';
        err << '\n';
        return ceRefused;
    }
    out << UpgradeSucceededText() << '\n';
    return ceAccepted;
}
