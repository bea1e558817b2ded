// An open design of twelve labels, each with a phone photo of its own: the
// resident memory the open design holds against the size of its photos.
// Only the current label's photo needs to be in memory; the other labels
// are their files and small label images.  Loading writes every label's
// file back and asks for the label images; each image is then shown once,
// as the sheet navigator does.  resident_MB is what the open design holds
// once the heap has handed back its free memory; untrimmed_MB what the
// process holds with the heap as the open left it, as a user sees it.
// BM_PhotoOfADesign: the time one such photo's size and pixels take.

#include "bench/peakmemory.h"
#include "bench/syntheticphoto.h"
#include "designlib/designer/files/designpart.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/image.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/picture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int kLabels = 12;
// A 12-megapixel phone camera.
constexpr int kPhotoWidth = 4032, kPhotoHeight = 3024;

// A4, 3 across by 4 down.
TVLSheetInfo twelveLabels()
{
    TVLSheetInfo info;
    info.SheetWidth = 210;
    info.SheetHeight = 297;
    info.LabelColor = clWhite;
    info.LabelRows = 3;
    info.LabelCols = 4;
    info.LeftMargin = info.RightMargin = 10;
    info.TopMargin = info.BottomMargin = 10;
    info.DistRows = 0;
    info.DistCols = 0;
    info.HoleStyle = TVLHoleStyle::hsNone;
    return info;
}

struct PhotoDesign
{
    QTemporaryDir dir;
    QString part;        // the designer's part of the design file
    double photosMB = 0; // the photo files together

    PhotoDesign()
    {
        imaging::ensureVips();
        TVLDesignerModel model;
        model.SetSheetInfo(twelveLabels());
        model.LayoutMode = 5;
        model.ForcedLayoutMode = 5;
        model.CurrentLabel = 1;
        for (int n = 1; n <= kLabels; ++n) {
            if (n > 1)
                model.SwitchToLabel(n);
            const QString file = dir.filePath(QStringLiteral("photo%1.jpg").arg(n));
            writeSyntheticPhoto(file, {kPhotoWidth, kPhotoHeight, 0.02 + 0.01 * n});
            photosMB += static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
            auto image = std::make_unique<TVLImage>(&model);
            image->SetPicture(Picture::load(file));
            image->SetSizeMode(TVLImage::Stretch);
            static_cast<TVLImage *>(model.AddObject(std::move(image)))->FitToSheet();
        }
        QByteArray bytes;
        ByteWriter out(&bytes);
        SaveToStream(model, out);
        part = dir.filePath(QStringLiteral("design.part"));
        QFile file(part);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

void BM_OpenTwelvePhotoLabels(benchmark::State &state)
{
    static PhotoDesign design;
    double resident = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double before = statusMB("VmRSS:");
        state.ResumeTiming();
        TVLDesignerModel model;
        model.ForcedLayoutMode = 5;
        model.SetImageBoxSize(210, 297);
        {
            QFile file(design.part);
            if (!file.open(QIODevice::ReadOnly)) {
                state.SkipWithError("the design part could not be read");
                return;
            }
            const QByteArray bytes = file.readAll();
            ByteReader in(bytes);
            LoadFromStream(model, in, 303);
        }
        for (int n = 1; n <= kLabels; ++n)
            benchmark::DoNotOptimize(model.LabelImage(n));
        if (model.PendingLabelImages() != 0 || model.LabelImage(kLabels).isNull()) {
            state.SkipWithError("the label images were not drawn");
            return;
        }
        state.PauseTiming();
        // What the program holds as a user would see it, the heap as it is
        // left; then what the design itself holds, freed memory given back.
        held = statusMB("VmRSS:") - before;
        malloc_trim(0);
        resident = statusMB("VmRSS:") - before;
        state.ResumeTiming();
    }
    state.counters["photos_MB"] = design.photosMB;
    state.counters["resident_MB"] = resident;
    state.counters["untrimmed_MB"] = held;
    state.counters["resident_per_photos"] = resident / design.photosMB;
}

BENCHMARK(BM_OpenTwelvePhotoLabels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One phone photo as a design file gives it (a fresh picture from its
// bytes each time), asked what layout and drawing ask: its size alone
// (ask:0), a label's pixels for a box of 600 × 450 alone (ask:1), its size
// and then those pixels (ask:2), and its whole pixels (ask:3).  The size
// of a picture is known only once its data was read, so the size costs a
// decoding of its own, made as small as the picture allows.
void BM_PhotoOfADesign(benchmark::State &state)
{
    static const QByteArray bytes = [] {
        imaging::ensureVips();
        QTemporaryDir dir;
        QFile file(writeSyntheticPhoto(dir.filePath(QStringLiteral("photo.jpg")),
                                       {kPhotoWidth, kPhotoHeight, 0.03}));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const int ask = static_cast<int>(state.range(0));
    const QSize box(600, 450);
    for (auto _ : state) {
        const Picture picture = Picture::fromBytes(PictureKind::Jpeg, bytes);
        if (ask == 0 || ask == 2)
            benchmark::DoNotOptimize(picture.size());
        if (ask == 1 || ask == 2)
            benchmark::DoNotOptimize(picture.imageFor(box));
        if (ask == 3)
            benchmark::DoNotOptimize(picture.image());
    }
}

BENCHMARK(BM_PhotoOfADesign)->ArgName("ask")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
