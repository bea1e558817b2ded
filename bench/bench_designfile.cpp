// Saving and loading the designer's part of a design file for a sheet of
// 65 labels, each with a design of its own of 20 objects (texts,
// rectangles, ellipses) and a few objects common to all labels.  Saving
// reads every label's file into the part; loading writes them back and
// puts the current label on the surface with its label images.

#include "bench/perlabeldesign.h"
#include "designlib/designer/files/designpart.h"
#include "platform/core/bytestream.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SavePerLabelDesign(benchmark::State &state)
{
    TVLDesignerModel model;
    designSheet(model);
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        ByteWriter out(&bytes);
        benchmark::DoNotOptimize(SaveToStream(model, out));
        size = bytes.size();
    }
    state.counters["part_bytes"] = static_cast<double>(size);
}

void BM_LoadPerLabelDesign(benchmark::State &state)
{
    QByteArray bytes;
    {
        TVLDesignerModel source;
        designSheet(source);
        ByteWriter out(&bytes);
        SaveToStream(source, out);
    }
    TVLDesignerModel model;
    model.ForcedLayoutMode = 5;
    model.SetImageBoxSize(210, 297);
    for (auto _ : state) {
        ByteReader in(bytes);
        LoadFromStream(model, in, 303);
        // A load that leaves the surface empty measures nothing.
        if (model.ObjectCount() == 0) {
            state.SkipWithError("the part loaded no design");
            return;
        }
    }
    state.counters["part_bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK(BM_SavePerLabelDesign)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPerLabelDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
