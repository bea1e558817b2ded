// A zoom step in the photo-sheet program's own window, as the user makes it:
// the window opens a per-label design of a 65-label sheet with 20 objects on
// every label, and the zoom-in button ("확대") is clicked until the window
// has painted the new zoom.  The button zooms whichever page is shown:
//
// BM_ZoomStepPreview, on the print preview page ("인쇄 미리보기"): the step
// into 100, 200 and 400 per cent (from 90, 190 and 390; the preview's step is
// 10, from the window's least zoom of 20), the view in the middle of the page
// as a user who looks at a label.  The preview keeps the tiles it drew at
// each zoom and draws those of the next step either way ahead of time, on
// its tile thread; the second argument says which tiles there are:
//   tiles:0  kept: the user went there and back (every step after the first)
//   tiles:1  drawn ahead: none kept of the zoom stepped into, the thread had
//            the time to draw them while the window showed the zoom before
//   tiles:2  none: the click came before the thread drew anything, so the
//            window replays what it shows (the step as it was before tiles)
//
// BM_ZoomStepDesigner, on the design page: the designer's steps are 30 per
// cent, so the steps measured are those into 100 (from 70), 220 (from 190,
// the nearest to 200) and 400 (from 370).
//
// step_ms is the time from the click to the painted window, goal_ms what a
// user may wait for it, vs_goal the one over the other; replayed_steps how
// many of the steps had to replay the page on the GUI thread.

#include "bench/perlabeldesign.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/custompage.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/ui/dialogkit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr double kGoalMs = 20;

// A private settings and documents folder, with the design file in it.
class ZoomJob
{
public:
    ZoomJob()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        QDir().mkpath(m_dir.filePath(QStringLiteral("config")));
        QFile dirs(m_dir.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (!dirs.open(QIODevice::WriteOnly))
            return;
        dirs.write("XDG_DOCUMENTS_DIR=\"" + m_dir.filePath(QStringLiteral("docs")).toUtf8() + "\"\n");
        dirs.close();
        TVLDesignerModel model;
        designSheet(model);
        DesignerPart part(model);
        m_ready = DesignFile::Save(DesignFile::kPhotoFormat, {&part}, file());
    }
    ~ZoomJob() { DialogKit::setModalRunner(nullptr); }
    ZoomJob(const ZoomJob &) = delete;
    ZoomJob &operator=(const ZoomJob &) = delete;

    bool ready() const { return m_ready; }
    QString file() const { return m_dir.filePath(QStringLiteral("sixty-five.dgi")); }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// The window with the design opened from its command line, at a size a
// desktop gives it.
std::unique_ptr<TfrmPhotoEdit> openWindow(const ZoomJob &job)
{
    auto window = std::make_unique<TfrmPhotoEdit>(QStringList{job.file()});
    window->resize(1280, 960);
    window->show();
    QApplication::processEvents();
    return window;
}

// Clicked, then everything the click set going done and painted.
void click(TfrmPhotoEdit &window, const char *name)
{
    QToolButton *button = window.Menus().tool(name);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// The mean time of a click on the zoom-in button; before each, untimed,
// prepare zooms out and sets the scene, and after it looked at what the
// click did.
double stepMs(benchmark::State &state, TfrmPhotoEdit &window, const std::function<void()> &prepare,
              const std::function<void()> &looked = {})
{
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        click(window, "btnZoomIn");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (looked) {
            state.PauseTiming();
            looked();
            state.ResumeTiming();
        }
    }
    return 1000 * seconds / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void report(benchmark::State &state, double ms)
{
    state.counters["step_ms"] = ms;
    state.counters["goal_ms"] = kGoalMs;
    state.counters["vs_goal"] = ms / kGoalMs;
}

void BM_ZoomStepPreview(benchmark::State &state)
{
    const int zoom = static_cast<int>(state.range(0));
    ZoomJob job;
    if (!job.ready()) {
        state.SkipWithError("no design file");
        return;
    }
    auto window = openWindow(job);
    QTabBar *tabs = window->tbEditImage;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QApplication::processEvents();
    TVLPPreview &preview = *window->PrintPanel().VLPreview;
    if (window->pgDsp->currentWidget() != window->tbDsp2) {
        state.SkipWithError("the preview page did not show");
        return;
    }
    // The page fits the window first, at any zoom; down to the window's
    // least zoom (20) the steps then land on whole tens.
    while (preview.Zoom() > preview.MinZoom())
        click(*window, "btnZoomOut");
    while (preview.Zoom() < zoom)
        click(*window, "btnZoomIn");
    TVLPCustomPage &page = *preview.PageImage();
    const int tiles = static_cast<int>(state.range(1));
    bool drawnAhead = true;
    // Steps that had to replay the page: none where the tiles were there.
    int replaysBefore = 0;
    int replayedSteps = 0;
    const auto prepare = [&] {
        if (tiles != 0)
            page.DropTiles();
        click(*window, "btnZoomOut");
        for (QScrollBar *bar : {preview.horizontalScrollBar(), preview.verticalScrollBar()})
            bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        // The user looks for a moment: long enough for the thread.
        if (tiles == 1)
            drawnAhead = QTest::qWaitFor([&] { return page.TilesWaiting() == 0; }, 5000) && drawnAhead;
        if (tiles == 2)
            page.DropTiles();
        replaysBefore = page.Replays();
    };
    const auto looked = [&] { replayedSteps += page.Replays() > replaysBefore ? 1 : 0; };
    const double ms = stepMs(state, *window, prepare, looked);
    if (preview.Zoom() != zoom || !drawnAhead) {
        state.SkipWithError(drawnAhead ? "the preview is at another zoom" : "the tile thread did not finish");
        return;
    }
    report(state, ms);
    state.counters["replayed_steps"] = replayedSteps;
}
BENCHMARK(BM_ZoomStepPreview)
    ->ArgNames({"zoom", "tiles"})
    ->ArgsProduct({{100, 200, 400}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ZoomStepDesigner(benchmark::State &state)
{
    const int zoom = static_cast<int>(state.range(0));
    ZoomJob job;
    if (!job.ready()) {
        state.SkipWithError("no design file");
        return;
    }
    auto window = openWindow(job);
    TVLDesignerModel &model = window->Designer().Model();
    if (model.ObjectCount() == 0) {
        state.SkipWithError("the design did not open");
        return;
    }
    while (model.Zoom() < zoom)
        click(*window, "btnZoomIn");
    const double ms = stepMs(state, *window, [&] { click(*window, "btnZoomOut"); });
    if (model.Zoom() != zoom) {
        state.SkipWithError("the designer is at another zoom");
        return;
    }
    report(state, ms);
}
BENCHMARK(BM_ZoomStepDesigner)->Arg(100)->Arg(220)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
