// The album's photo step on a folder of 200 photos of 12 megapixels: the
// thumbnail thread's whole scan as the window runs it (a list view on the
// thread's model, batches handed to the GUI thread), on one core (row
// cores:1, the whole process kept to one processor) and on all cores (row
// cores:0), and `vipsthumbnail -s 64x64` on one thread
// (VIPS_CONCURRENCY=1, one processor) over the same folder.  Counters:
// photos per second of both, ours over theirs on one core (goal 0.8 or
// more), all cores over one core (goal 4 or more with 8 cores), the cores
// the process had and how many it kept busy on average (on a shared
// machine, the share it got), the load average beside the figure, and the
// longest the GUI thread went without running a 1 ms timer during the
// scan.  BENCH_THUMB_PHOTOS sets a smaller folder for a quick run.

#include "album/photostep/thumbbrowser.h"
#include "bench/onecore.h"
#include "bench/syntheticphoto.h"
#include "platform/core/cores.h"
#include "platform/imaging/image.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

int photoCount()
{
    const int asked = qEnvironmentVariableIntValue("BENCH_THUMB_PHOTOS");
    return asked > 0 ? asked : 200;
}

const int kPhotos = photoCount();
constexpr int kDistinct = 8;
constexpr int kWidth = 4000, kHeight = 3000; // 12 megapixels

struct Fixture
{
    QTemporaryDir dir;
    QString photos;
    QStringList files;

    Fixture()
    {
        imaging::ensureVips();
        photos = dir.filePath(QStringLiteral("photos"));
        QDir().mkpath(photos);
        // A few photo-like pictures (gradients with sensor-like noise),
        // copied under 200 names: every file is decoded anew all the same.
        QStringList distinct;
        for (int i = 0; i < kDistinct; ++i) {
            const QString path = writeSyntheticPhoto(dir.filePath(QStringLiteral("distinct%1.jpg").arg(i)),
                                                     {kWidth, kHeight, 0.03, double(i + 1), 10.0});
            distinct.append(path);
        }
        for (int i = 0; i < kPhotos; ++i) {
            const QString name = QStringLiteral("%1/photo%2.jpg").arg(photos).arg(i, 3, 10, QChar(u'0'));
            QFile::copy(distinct.at(i % kDistinct), name);
            files.append(name);
        }
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Runs a program to its end; its wall time in seconds, or a negative
// figure when it failed.
double runChild(const std::vector<std::string> &command)
{
    std::vector<std::string> args = command;
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double vipsthumbnailSeconds()
{
    const Fixture &f = fixture();
    const OneCore pinned(true);
    QTemporaryDir out;
    std::vector<std::string> command{"/usr/bin/env",
                                     "VIPS_CONCURRENCY=1",
                                     "/usr/bin/vipsthumbnail",
                                     "-s",
                                     "64x64",
                                     "-o",
                                     (out.path() + QStringLiteral("/%s.jpg")).toStdString()};
    for (const QString &file : f.files)
        command.push_back(file.toStdString());
    return runChild(command);
}

// Our one-core rate, for the all-core row's ratio.
double oneCoreRate = 0;

void BM_FolderToThumbnails(benchmark::State &state)
{
    const Fixture &f = fixture();
    const bool oneCore = state.range(0) == 1;
    const OneCore pinned(oneCore);
    const int cores = UsableCores();
    double ours = 0, theirs = 0, cpu = 0;
    qint64 longestStall = 0;
    int runs = 0;
    for (auto _ : state) {
        TThumbBrowser browser;
        QListView view;
        view.setViewMode(QListView::IconMode);
        view.setUniformItemSizes(true);
        view.setIconSize(QSize(kThumbSide, kThumbSide));
        view.setGridSize(QSize(kThumbSide + 26, kThumbSide + 26));
        view.setModel(&browser.Model());
        view.resize(420, 600);
        view.show();
        // The view's first paint is the window's, not the scan's.
        QApplication::processEvents();
        int progress = 0;
        browser.OnProgress = [&] { ++progress; };

        // The GUI thread's pulse: the longest gap between two ticks of a
        // 1 ms timer is the longest the window could not answer.
        QElapsedTimer pulse;
        qint64 stall = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] { stall = std::max(stall, pulse.restart()); });

        const double cpuBefore = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        pulse.start();
        ticker.start(1);
        browser.Browse(f.photos);
        while (browser.Scanning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        cpu += processCpuSeconds() - cpuBefore;
        ticker.stop();
        if (browser.Model().rowCount() != kPhotos || progress != kPhotos / TThumbBrowser::kBatch + 1) {
            state.SkipWithError("the scan did not list every photo");
            return;
        }
        state.SetIterationTime(seconds);

        ours += seconds;
        if (oneCore) {
            state.PauseTiming();
            const double child = vipsthumbnailSeconds();
            state.ResumeTiming();
            if (child <= 0) {
                state.SkipWithError("vipsthumbnail failed");
                return;
            }
            theirs += child;
        }
        longestStall = std::max(longestStall, stall);
        ++runs;
    }
    const double oursRate = runs * kPhotos / ours;
    state.counters["photos_per_s"] = oursRate;
    state.counters["cores"] = cores;
    // The processors the scan kept busy on average: on a machine others
    // load, the share it got of those it may use.
    state.counters["cores_busy"] = cpu / ours;
    state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
    state.counters["load1"] = loadAverage();
    if (oneCore) {
        const double theirRate = runs * kPhotos / theirs;
        oneCoreRate = oursRate;
        state.counters["vipsthumbnail_per_s"] = theirRate;
        state.counters["x_vipsthumbnail"] = oursRate / theirRate;
        state.SetLabel("goal: x_vipsthumbnail >= 0.8");
    } else if (oneCoreRate > 0) {
        state.counters["x_one_core"] = oursRate / oneCoreRate;
        state.SetLabel("goal: x_one_core >= 4 with 8 cores");
    }
}

BENCHMARK(BM_FolderToThumbnails)
    ->ArgName("cores")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
