// Laying one design over whole sheets of labels: 1, 10 and 100 sheets of a
// 65-label sheet, each label carrying a text label, a rectangle and a
// function label with a running number.  Labels per second show whether
// the cost grows linearly with the number of sheets.

#include "bench/labelsheet.h"
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/preview.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildSheets(benchmark::State &state)
{
    const int sheets = static_cast<int>(state.range(0));
    TVLDesignerModel model;
    model.SetSheetInfo(a4SixtyFive());
    model.LayoutMode = 1;
    model.Print.QuantityMode = 2;
    model.Print.SheetCount = sheets;

    // Objects are placed on the design surface: the label cell starts at
    // the label's corner there, not at the surface's origin.
    const LabelShapeInfo cell = model.labelShape();
    auto text = std::make_unique<TVLLabel>(&model);
    text->SetObjectBounds(cell.Left + 2, cell.Top + 2, 30, 6);
    text->SetCaption(QStringLiteral("라벨 Label"));
    model.AddObject(std::move(text));
    auto rect = std::make_unique<TVLRect>(&model);
    rect->SetObjectBounds(cell.Left + 1, cell.Top + 1, 36, 19);
    model.AddObject(std::move(rect));
    auto fx = std::make_unique<TVLFxLabel>(&model);
    fx->SetObjectBounds(cell.Left + 2, cell.Top + 10, 30, 6);
    fx->SetTokenStr(QStringLiteral("No. {SERIALNO}"));
    model.AddObject(std::move(fx));

    TVLPPreview preview;
    for (auto _ : state) {
        PageBuildProgress silent; // the build alone, without a progress window
        PageBuilder(model, silent).PrintToPreview(preview.Document(), true, false, false);
        benchmark::DoNotOptimize(preview.GetPageCount());
    }
    const std::int64_t labels = std::int64_t(sheets) * 65;
    state.SetItemsProcessed(state.iterations() * labels);
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_BuildSheets)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
