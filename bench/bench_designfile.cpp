// Saving and loading the designer's part of a design file for a sheet of
// 65 labels, each with a design of its own of 20 objects (texts,
// rectangles, ellipses) and a few objects common to all labels.  Saving
// reads every label's file into the part; loading writes them back and
// puts the current label on the surface with its label images.

#include "bench/labelsheet.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "platform/core/bytestream.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLabels = 65;
constexpr int kObjectsPerLabel = 20;

template <typename Kind>
Kind *place(TVLDesignerModel &model, Extended left, Extended top, Extended width, Extended height)
{
    const LabelShapeInfo cell = model.labelShape();
    auto object = std::make_unique<Kind>(&model);
    object->SetObjectBounds(cell.Left + left, cell.Top + top, width, height);
    return static_cast<Kind *>(model.AddObject(std::move(object)));
}

void designSheet(TVLDesignerModel &model)
{
    model.SetSheetInfo(a4SixtyFive());
    model.LayoutMode = 5;
    model.ForcedLayoutMode = 5;
    model.CurrentLabel = 1;
    for (int n = 1; n <= kLabels; ++n) {
        if (n > 1)
            model.SwitchToLabel(n);
        for (int i = 0; i < kObjectsPerLabel; ++i) {
            const Extended x = (i % 5) * 7;
            const Extended y = (i / 5) * 5;
            switch (i % 3) {
            case 0:
                place<TVLLabel>(model, x, y, 6, 4)->SetCaption(QStringLiteral("라벨 %1-%2").arg(n).arg(i));
                break;
            case 1:
                place<TVLRect>(model, x, y, 6, 4);
                break;
            default:
                place<TVLEllipse>(model, x, y, 6, 4);
                break;
            }
        }
        if (n == 1)
            for (TVLGraphic *object : model.Objects().mid(0, 2))
                object->SetLabelNo(1); // common to every label
    }
}

void BM_SavePerLabelDesign(benchmark::State &state)
{
    TVLDesignerModel model;
    designSheet(model);
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        ByteWriter out(&bytes);
        benchmark::DoNotOptimize(model.SaveToStream(out));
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
        source.SaveToStream(out);
    }
    TVLDesignerModel model;
    model.ForcedLayoutMode = 5;
    model.SetImageBoxSize(210, 297);
    for (auto _ : state) {
        ByteReader in(bytes);
        model.LoadFromStream(in, 303);
        benchmark::DoNotOptimize(model.ObjectCount());
    }
    state.counters["part_bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK(BM_SavePerLabelDesign)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPerLabelDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
