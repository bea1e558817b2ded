// Building and printing whole sheets of labels: N pages of a 65-label sheet
// are recorded through the preview's canvas, every page is replayed into its
// metafile (the preview's own screen rendering) and printed on a 600-dpi
// image device.  Pages per second and the peak resident memory per page
// show whether the cost grows linearly with the number of pages.  A zoom
// step of the preview window, at 100, 200 and 400 per cent, beside it.

#include "bench/peakmemory.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/printing/printdevice.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace {

// A4 sheet of 5 x 13 labels of 38.1 x 21.2 mm.
constexpr int kColumns = 5;
constexpr int kRows = 13;
constexpr Extended kLabelWidth = 38.1L;
constexpr Extended kLabelHeight = 21.2L;
constexpr Extended kLeft = 9.75L;
constexpr Extended kTop = 10.7L;

void recordLabel(TVLPCanvas &canvas, Extended x, Extended y, int index)
{
    const TVLPClipShape none;
    canvas.Brush = CanvasBrush{clWhite, BrushStyle::Clear};
    canvas.Pen = CanvasPen{};
    canvas.PenWidth = 0.2L;
    canvas.RoundRect(VLPUnitCode::Millimeters, true, x, y, x + kLabelWidth, y + kLabelHeight, 3, 3);

    canvas.GradientRectClipped(VLPUnitCode::Millimeters, x + 1, y + 14, x + kLabelWidth - 1,
                               y + kLabelHeight - 1, RGB(255, 255, 255), RGB(40, 90, 200), 0, 64, false, none,
                               none);

    canvas.Brush = CanvasBrush{clWhite, BrushStyle::Clear};
    canvas.Font.name = QStringLiteral("Arial");
    canvas.Font.size = 10;
    canvas.Font.style = FontBold;
    canvas.TextBoxClipped(QStringLiteral("Label %1").arg(index), 2, x + 1, y + 1, x + kLabelWidth - 1, y + 7,
                          1, false, true, false, 1, 0, VLPUnitCode::Millimeters, none, none, 0);
    canvas.Font.size = 7;
    canvas.Font.style = 0;
    canvas.TextBoxClipped(QStringLiteral("Page {PAGE} of {NUMPAGES} - a second line of text that wraps"), 0,
                          x + 1, y + 7, x + kLabelWidth - 1, y + 14, 0, true, true, true, 1, 0.2L,
                          VLPUnitCode::Millimeters, none, none, 0);
}

void recordSheet(TVLPCanvas &canvas)
{
    int index = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            recordLabel(canvas, kLeft + column * kLabelWidth, kTop + row * kLabelHeight, ++index);
}

void BM_PreviewRecordRenderPrint(benchmark::State &state)
{
    const int pages = static_cast<int>(state.range(0));
    TVLPPreview preview;
    ImagePrintDevice device(600, QSizeF(210, 297));
    preview.SetPrintDevice(&device);
    resetPeakMemory();
    const double baseMB = peakMemoryMB();

    for (auto _ : state) {
        preview.Clear();
        for (int p = 1; p <= pages; ++p) {
            if (p > 1)
                preview.NewPage(); // replays the finished page into its metafile
            recordSheet(*preview.Canvas());
        }
        TVLPPage *last = preview.CurrentPage();
        last->RenderToMetafile(last->Metafile(), VLPScreenPixelsPerInch());
        // One job per page: the image device keeps every page of a job, and
        // a whole 600-dpi sheet is 139 MB of pixels.
        for (int p = 1; p <= pages; ++p)
            if (!preview.PrintRange(p, p))
                state.SkipWithError("printing failed");
        benchmark::DoNotOptimize(device.pages().data());
    }

    const double peakMB = peakMemoryMB();
    state.SetItemsProcessed(state.iterations() * pages);
    state.counters["labels"] = pages * kColumns * kRows;
    state.counters["peak_MB"] = peakMB;
    state.counters["peak_MB_per_page"] = (peakMB - baseMB) / pages;
}

BENCHMARK(BM_PreviewRecordRenderPrint)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// One zoom step of a preview window of 1,000 x 800 pixels showing the
// 65-label sheet, to zoom per cent from the step below it, painted at once
// as the window does; the scroll position is the middle of the page.  The
// steps go back and forth, so after the first they show kept tiles
// (photosheet/bench/bench_programzoom measures the other cases through the
// program's window).  step_ms is the time of a step, vs_goal that over the
// 20 ms a user may wait for it; peak_MB the
// process's peak resident memory over the steps (run one zoom per process,
// --benchmark_filter, for a peak not raised by a larger zoom; 800 per cent
// shows whether memory follows the zoom).
void BM_PreviewZoomStep(benchmark::State &state)
{
    const int zoom = static_cast<int>(state.range(0));
    TVLPPreview preview;
    preview.resize(1000, 800);
    preview.SetMaxZoom(1000);
    preview.SetZoomIncrement(10);
    recordSheet(*preview.Canvas());
    preview.UpdatePreview();
    preview.show();
    QApplication::processEvents();
    const auto paintNow = [&] {
        preview.horizontalScrollBar()->setValue(preview.horizontalScrollBar()->maximum() / 2);
        preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->maximum() / 2);
        preview.viewport()->repaint();
    };
    preview.SetZoom(zoom - 10);
    paintNow();
    resetPeakMemory();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        preview.SetZoom(zoom);
        paintNow();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        preview.SetZoom(zoom - 10);
        paintNow();
        state.ResumeTiming();
    }
    const double stepMs = 1000 * seconds / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["peak_MB"] = peakMemoryMB();
    state.counters["step_ms"] = stepMs;
    state.counters["vs_goal"] = stepMs / 20;
}

BENCHMARK(BM_PreviewZoomStep)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
