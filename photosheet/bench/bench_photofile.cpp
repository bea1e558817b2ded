// The photo-sheet program's design files and window: saving and opening,
// container and all, a per-label design of a 65-label sheet with 20 objects
// on every label, and making and showing the main window.

#include "appkit/designfile/designfile.h"
#include "bench/perlabeldesign.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/bench/privatehome.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/ui/filedialogrunner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolBox>
#include <benchmark/benchmark.h>

namespace {

// Opening and saving are each a thing the user waits for.
constexpr double kGoalMs = 10;

void BM_SaveDesign(benchmark::State &state)
{
    QTemporaryDir dir;
    TVLDesignerModel model;
    designSheet(model);
    DesignerPart part(model);
    const QString file = dir.filePath(QStringLiteral("bench.dgi"));
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignFile::Save(DesignFile::kPhotoFormat, {&part}, file));
    state.counters["file_KB"] = static_cast<double>(QFileInfo(file).size()) / 1024.0;
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opened again and again into one designer in its own layout (no layout
// forced on it), as a library user's designer is: every open must give
// the whole design back, the current label's objects on the surface and
// every label's file, or the figure measures nothing.
void BM_OpenDesign(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.dgi"));
    {
        TVLDesignerModel model;
        designSheet(model);
        DesignerPart part(model);
        DesignFile::Save(DesignFile::kPhotoFormat, {&part}, file);
    }
    TVLDesignerModel model;
    DesignerPart part(model);
    const auto whole = [&] {
        int labels = 0;
        for (int n = 1; n <= kLabels; ++n)
            labels += model.LabelContent(n) ? 1 : 0;
        return model.ObjectCount() > 0 && labels == kLabels;
    };
    for (auto _ : state) {
        const auto result = DesignFile::Load(DesignFile::kPhotoFormat, {&part}, file, nullptr).result;
        if (result != DesignFile::LoadResult::Loaded || !whole()) {
            state.SkipWithError("the design did not open whole");
            return;
        }
    }
    // Every label's own objects, and the two common ones (label 1's own
    // become them), read back from what the last open left.
    for (int n = 1; n <= kLabels; ++n)
        if (model.LoadLabelObjectList(n, true).size() != kObjectsPerLabel + (n == 1 ? 0u : 2u)) {
            state.SkipWithError("a label lost objects");
            return;
        }
    state.counters["objects"] = static_cast<double>(model.ObjectCount());
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// What an open leaves for the navigator's first showing: every label's
// picture drawn at the navigator's default box, after the same open.
void BM_LabelImagesFirstShown(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.dgi"));
    {
        TVLDesignerModel model;
        designSheet(model);
        DesignerPart part(model);
        DesignFile::Save(DesignFile::kPhotoFormat, {&part}, file);
    }
    TVLDesignerModel model;
    model.SetImageBoxSize(210, 297);
    DesignerPart part(model);
    int drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DesignFile::Load(DesignFile::kPhotoFormat, {&part}, file, nullptr);
        state.ResumeTiming();
        drawn = 0;
        for (int n = 1; n <= kLabels; ++n)
            drawn += model.LabelImage(n).isNull() ? 0 : 1;
    }
    if (drawn != kLabels)
        state.SkipWithError("a label has no image");
    state.counters["images"] = drawn;
}
BENCHMARK(BM_LabelImagesFirstShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to a shown main window with the sample catalogue, in a
// private settings and documents folder.
void BM_WindowShown(benchmark::State &state)
{
    QTemporaryDir dir;
    if (!privateHome(dir)) {
        state.SkipWithError("no private settings folder");
        return;
    }
    for (auto _ : state) {
        TfrmPhotoEdit window;
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.PaperChoice().PhotoZoneCodes().size());
    }
}
BENCHMARK(BM_WindowShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same design opened through the window's Open command (its file
// dialog answered with the file) until the window has painted what it
// shows after an open: the design on the surface, the photo tools.  The
// navigator was shown once before, as a user who has looked at it.
// storedBetween: the labels' files of each open are written before the
// next (untimed), as they are a moment after an open shows the design, so
// every open but the first closes a design whose files are on the disk.
void openInWindow(benchmark::State &state, bool storedBetween)
{
    QTemporaryDir dir;
    if (!privateHome(dir)) {
        state.SkipWithError("no private settings folder");
        return;
    }
    const QString file = dir.filePath(QStringLiteral("bench.dgi"));
    {
        TVLDesignerModel model;
        designSheet(model);
        DesignerPart part(model);
        DesignFile::Save(DesignFile::kPhotoFormat, {&part}, file);
    }
    SetFileDialogRunner(
        [&](QWidget *, const QString &, const QString &, const QString &, bool) { return file; });
    TfrmPhotoEdit window;
    window.show();
    window.pnTool->setCurrentWidget(window.PaperSettings().npgCntrlSheet);
    QApplication::processEvents();
    TVLDesignerModel &model = window.Designer().Model();
    for (auto _ : state) {
        window.FileCommands().FileOpenCmdExecute();
        QApplication::processEvents();
        state.PauseTiming();
        int labels = 0;
        for (int n = 1; n <= kLabels; ++n)
            labels += model.LabelContent(n) ? 1 : 0;
        const bool whole = model.ObjectCount() > 0 && labels == kLabels;
        const bool stored = !storedBetween || model.StoreKeptLabels();
        state.ResumeTiming();
        if (!whole || !stored) {
            state.SkipWithError(whole ? "the labels' files could not be written"
                                      : "the design did not open whole");
            break;
        }
    }
    SetFileDialogRunner(nullptr);
    state.counters["goal_ms"] = kGoalMs;
}

void BM_OpenDesignInWindow(benchmark::State &state)
{
    openInWindow(state, false);
}
BENCHMARK(BM_OpenDesignInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, where each open but the first closes a design whose labels'
// files were written meanwhile: what a user pays who opens one design after
// another.
void BM_OpenDesignInWindowAfterStoredLabels(benchmark::State &state)
{
    openInWindow(state, true);
}
BENCHMARK(BM_OpenDesignInWindowAfterStoredLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
