// The photo-sheet program's design files and window: saving and opening,
// container and all, a per-label design of a 65-label sheet with 20 objects
// on every label, and making and showing the main window.

#include "appkit/designfile/designfile.h"
#include "bench/perlabeldesign.h"
#include "photosheet/mainwindow/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SaveDesign(benchmark::State &state)
{
    QTemporaryDir dir;
    TVLDesignerModel model;
    designSheet(model);
    DesignerPart part(model);
    const QString file = dir.filePath(QStringLiteral("bench.dgi"));
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignFile::Save(DesignFile::kPhotoFormat, {&part}, file));
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    if (DesignFile::Load(DesignFile::kPhotoFormat, {&part}, file, nullptr).result !=
        DesignFile::LoadResult::Loaded) {
        state.SkipWithError("the design did not open");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignFile::Load(DesignFile::kPhotoFormat, {&part}, file, nullptr).result);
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
