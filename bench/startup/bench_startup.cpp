// Start-up time: from starting the process to the main window painted, next
// to a bare Qt Widgets window in the same binary, run side by side.
//
//   bench_startup [RUNS]        runs both, alternating, and prints the ratio
//   bench_startup --bare|--main one start (what the runs time)
#include "shell/uAppFolders.h"
#include "shell/uMessages.h"
#include "shell/uTComSet.h"
#include "shell/uTMain.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Tells the timing process of the window's first paint, then quits.
class TFirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

int ShowBare(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(720, 480);
    TFirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}

int ShowMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetAppFolders(QCoreApplication::applicationDirPath());
    TfTMain window(QStringList{QCoreApplication::applicationFilePath()});
    // The communication settings open after the first activation; they are
    // not part of the start.
    window.CommSettingsDialog = [](TCommSettings &, bool) { return TCommSettingsOutcome::Cancelled; };
    TFirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double TimeStart(const QString &mode)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), {mode});
    // The time ends at the paint; the process's own end is not part of it.
    while (!process.canReadLine() && process.waitForReadyRead(30000)) {
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!process.readLine().startsWith("painted")) {
        std::fprintf(stderr, "bench_startup %s failed: %s\n", qPrintable(mode),
                     process.readAllStandardError().constData());
        process.kill();
        process.waitForFinished();
        return -1.0;
    }
    process.waitForFinished(30000);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    TestEnvironment::Isolate();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--bare"))
        return ShowBare(argc, argv);
    if (mode == QLatin1String("--main"))
        return ShowMain(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = std::max(3, mode.toInt());
    std::vector<double> bare, main;
    TimeStart(QStringLiteral("--bare")); // warms the file cache for both
    for (int i = 0; i < runs; ++i) {
        bare.push_back(TimeStart(QStringLiteral("--bare")));
        main.push_back(TimeStart(QStringLiteral("--main")));
    }
    if (*std::min_element(bare.begin(), bare.end()) < 0 || *std::min_element(main.begin(), main.end()) < 0)
        return 1;
    QTextStream out(stdout);
    out << "start to painted window, median of " << runs << " runs (" << qgetenv("QT_QPA_PLATFORM") << ")\n"
        << "  bare Qt Widgets window: " << Median(bare) << " ms\n"
        << "  main window:            " << Median(main) << " ms\n"
        << "  ratio:                  " << Median(main) / Median(bare) << " (goal at most 1.5)\n";
    return 0;
}
