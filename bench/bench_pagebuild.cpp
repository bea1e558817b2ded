// Laying one design over whole sheets of labels: 1, 10 and 100 sheets of a
// 65-label sheet, each label carrying a text label, a rectangle and a
// function label with a running number.  Labels per second show whether
// the cost grows linearly with the number of sheets.

#include "designlib/designer/designermodel.h"
#include "designlib/designer/pagebuilder.h"
#include "designlib/designer/pagebuildprogress.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/preview.h"

#include <benchmark/benchmark.h>

namespace {

// A4 sheet of 5 across × 13 down labels of 38.1 × 21.2 mm.
TVLSheetInfo a4SixtyFive()
{
    TVLSheetInfo info;
    info.SheetWidth = 210;
    info.SheetHeight = 297;
    info.LabelRows = 5;
    info.LabelCols = 13;
    info.LeftMargin = info.RightMargin = 9.75L;
    info.TopMargin = info.BottomMargin = 10.7L;
    info.DistRows = 0;
    info.DistCols = 0;
    info.RoundWidth = info.RoundHeight = 2;
    info.HoleStyle = TVLHoleStyle::hsNone;
    return info;
}

void BM_BuildSheets(benchmark::State &state)
{
    const int sheets = static_cast<int>(state.range(0));
    TVLDesignerModel model;
    model.SetSheetInfo(a4SixtyFive());
    model.LayoutMode = 1;
    model.Print.QuantityMode = 2;
    model.Print.SheetCount = sheets;

    auto text = std::make_unique<TVLLabel>(&model);
    text->SetObjectBounds(2, 2, 30, 6);
    text->SetCaption(QStringLiteral("라벨 Label"));
    model.AddObject(std::move(text));
    auto rect = std::make_unique<TVLRect>(&model);
    rect->SetObjectBounds(1, 1, 36, 19);
    model.AddObject(std::move(rect));
    auto fx = std::make_unique<TVLFxLabel>(&model);
    fx->SetObjectBounds(2, 10, 30, 6);
    fx->SetTokenStr(QStringLiteral("No. {SERIALNO}"));
    model.AddObject(std::move(fx));

    TVLPPreview preview;
    for (auto _ : state) {
        PageBuildProgress silent; // the build alone, without a progress window
        PageBuilder(model, silent).PrintToPreview(preview, true, false, false);
        benchmark::DoNotOptimize(preview.GetPageCount());
    }
    const std::int64_t labels = std::int64_t(sheets) * 65;
    state.SetItemsProcessed(state.iterations() * labels);
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_BuildSheets)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
