// Time from starting the program to the main window's first activation,
// for whole processes: a first start (fresh per-user folders, so the file
// types are registered) against a later start (the same folders again).
// Each run is a child process of this program that starts the way the
// program does (the application object, the language, the window shown,
// the first start's registration scheduled) and reports when the window is
// active; the parent measures from starting the child to that report.
// It also prints the in-process figures of a window made again in a running
// program.
// Run: build/bench/app/bench_startup [ROUNDS]   (offscreen unless QT_QPA_PLATFORM is set)

#include "LanguageStart.h"
#include "StartupLayout.h"
#include "TTarvikApplication.h"
#include "TVKRegistry.h"
#include "TestSupport.h"
#include "TfrmTarvik.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The child: the program's own start, until the window is active.
int Child(int argc, char *argv[])
{
    TTarvikApplication app(argc, argv);
    StartupLayout::SetScreenSizeOverride(QSize(1024, 768));
    StartLanguage();
    auto w = std::make_unique<TfrmTarvik>();
    w->show();
    TTarvikApplication::ScheduleFirstRunSetup(*w);
    while (w->FFirstActivation)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("active\n");
    std::fflush(stdout);
    // The first start's registration runs right after activation; it is
    // part of the run, not of the time to the window.
    QCoreApplication::processEvents();
    return 0;
}

// Milliseconds from starting a child with these folders to its report.
double RunChild(const QString &program, const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    QProcess child;
    child.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    child.start(program, {QStringLiteral("--child")});
    while (child.state() != QProcess::NotRunning && !child.canReadLine())
        child.waitForReadyRead(5);
    const double ms = t.nsecsElapsed() / 1e6;
    child.waitForFinished(30000);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return Child(argc, argv);

    std::unique_ptr<QTemporaryDir> home(TarvikTest::isolateUserFolders());
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QCoreApplication::setApplicationName(QStringLiteral("bench_startup"));
    const QString program = QString::fromLocal8Bit(argv[0]);

    std::vector<double> first, later;
    for (int i = 0; i < rounds; ++i) {
        QTemporaryDir root;
        first.push_back(RunChild(program, root.path()));
        // the desktop's cache refresh of the first start ends before the next run
        QThread::msleep(500);
        later.push_back(RunChild(program, root.path()));
    }
    std::printf("start-up to first activation, whole processes, median of %d\n", rounds);
    std::printf("  first start (file types registered): %8.1f ms\n", Median(first));
    std::printf("  later start:                         %8.1f ms\n", Median(later));
    std::printf("  first / later:                       %8.2f\n", Median(first) / Median(later));

    // A window made again in a running program.
    TTarvikApplication app(argc, argv);
    StartupLayout::SetScreenSizeOverride(QSize(1024, 768));
    std::vector<double> warm;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        auto w = std::make_unique<TfrmTarvik>();
        w->show();
        while (w->FFirstActivation)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        warm.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("  later windows in one process, median of %zu: %6.1f ms\n", warm.size(), Median(warm));
    return 0;
}
