// The photo-sheet program's design files and window: saving and opening a
// per-label design of a 65-label sheet with 20 objects on every label, and
// making and showing the main window.

#include "bench/labelsheet.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "photosheet/mainwindow/designfile.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/core/bytestream.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds with the designer's own part of a design file can save and open.
template <typename M> constexpr bool kHasDesignerPart = requires(M &m, ByteWriter &w, ByteReader &r)
{
    m.SaveToStream(w);
    m.LoadFromStream(r, 303);
};

// 65 labels, each with ten text labels and ten rectangles of its own.
void fillPerLabelDesign(TVLDesignerModel &model)
{
    model.SetSheetInfo(a4SixtyFive());
    model.LayoutMode = 5;
    const LabelShapeInfo cell = model.labelShape();
    for (int label = 1; label <= 65; ++label) {
        model.SwitchToLabel(label);
        for (int i = 0; i < 10; ++i) {
            auto text = std::make_unique<TVLLabel>(&model);
            text->SetObjectBounds(cell.Left + 1, cell.Top + 1 + i, 30, 2);
            text->SetCaption(QStringLiteral("라벨 %1-%2").arg(label).arg(i));
            model.AddObject(std::move(text));
            auto rect = std::make_unique<TVLRect>(&model);
            rect->SetObjectBounds(cell.Left + i, cell.Top + i, 10, 5);
            model.AddObject(std::move(rect));
        }
    }
    model.SwitchToLabel(1);
}

void BM_SaveDesign(benchmark::State &state)
{
    if constexpr (!kHasDesignerPart<TVLDesignerModel>) {
        state.SkipWithError("the designer part of design files is not in this build");
        for (auto _ : state) {
        }
    } else {
        QTemporaryDir dir;
        TVLDesignerModel model;
        fillPerLabelDesign(model);
        DesignerPart part(model);
        const QString file = dir.filePath(QStringLiteral("bench.dgi"));
        for (auto _ : state)
            benchmark::DoNotOptimize(DesignFile::Save(part, file));
    }
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenDesign(benchmark::State &state)
{
    if constexpr (!kHasDesignerPart<TVLDesignerModel>) {
        state.SkipWithError("the designer part of design files is not in this build");
        for (auto _ : state) {
        }
    } else {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bench.dgi"));
        {
            TVLDesignerModel model;
            fillPerLabelDesign(model);
            DesignerPart part(model);
            DesignFile::Save(part, file);
        }
        TVLDesignerModel model;
        DesignerPart part(model);
        for (auto _ : state)
            benchmark::DoNotOptimize(DesignFile::Load(part, file, nullptr).result);
    }
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to a shown main window with the sample catalogue, in a
// private settings and documents folder.
void BM_WindowShown(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    QFile dirs(dir.filePath(QStringLiteral("config/user-dirs.dirs")));
    if (!dirs.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no private settings folder");
        return;
    }
    dirs.write("XDG_DOCUMENTS_DIR=\"" + dir.filePath(QStringLiteral("docs")).toUtf8() + "\"\n");
    dirs.close();
    for (auto _ : state) {
        TfrmPhotoEdit window;
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.PhotoZoneCodes.size());
    }
}
BENCHMARK(BM_WindowShown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
