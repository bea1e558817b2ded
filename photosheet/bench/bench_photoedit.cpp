// The photo editor's course of a command on a 24-megapixel photo: the undo
// snapshot written to the temporary folder, the operation on the whole
// picture or on the work image of a marked ellipse put back into it, and an
// undo loading the snapshot back.

#include "photosheet/photoedit/imageedit.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/region.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace imaging;

namespace {

constexpr int kWidth = 6000, kHeight = 4000; // 24 megapixels

Image photo()
{
    ensureVips();
    const vips::VImage xy = vips::VImage::xyz(kWidth, kHeight);
    const vips::VImage x = xy[0], y = xy[1];
    const vips::VImage noise =
        vips::VImage::gaussnoise(kWidth, kHeight, vips::VImage::option()->set("sigma", 12.0));
    const vips::VImage rgb = vips::VImage::bandjoin(std::vector<vips::VImage>{
        x * (255.0 / kWidth) + noise, y * (255.0 / kHeight) + noise, ((x + y) * 0.05).sin() * 100 + 128});
    Image image(rgb.cast(VIPS_FORMAT_UCHAR).copy_memory());
    image.setFormat(FileFormat::Jpeg);
    return image;
}

struct Editor
{
    QTemporaryDir dir;
    std::unique_ptr<TfrmImageEdit> frm;

    explicit Editor(bool region)
    {
        frm = std::make_unique<TfrmImageEdit>(dir.path() + "/", dir.path());
        frm->ImageFormat = "JPG";
        Image picture = photo();
        if (region)
            picture = setRegion(picture, ellipseRegion({1000, 800, 3000, 2000}));
        frm->imgBase->setPicture(picture);
    }
    void invert() { frm->tbEditDetail->findChild<QPushButton *>("pnColorItems11")->click(); }
};

void BM_CommandWithSnapshot(benchmark::State &state)
{
    Editor editor(state.range(0) != 0);
    for (auto _ : state) {
        editor.invert();
        state.PauseTiming();
        editor.frm->Undo(false); // keeps the list short, restores nothing
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "ellipse of 3000 x 2000" : "whole picture");
}
BENCHMARK(BM_CommandWithSnapshot)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_Undo(benchmark::State &state)
{
    Editor editor(false);
    for (auto _ : state) {
        state.PauseTiming();
        editor.invert();
        state.ResumeTiming();
        editor.frm->Undo(true);
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
