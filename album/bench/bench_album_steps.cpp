// The album's working photos: a 24- and a 12-megapixel JPEG made into the
// 800-pixel working JPEG (shrunk while decoded) beside a plain load, scale
// and save of the same file, and a whole album of twelve 24-megapixel
// photos, which should take well under 3 seconds.

#include "album/albumfile/workingphoto.h"
#include "bench/syntheticphoto.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/geometry.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Photos
{
    QTemporaryDir dir;
    QString large, medium;

    Photos()
    {
        imaging::ensureVips();
        large = make(QStringLiteral("24mp.jpg"), 6000, 4000);
        medium = make(QStringLiteral("12mp.jpg"), 4240, 2832);
    }
    QString make(const QString &name, int width, int height) const
    {
        return writeSyntheticPhoto(dir.filePath(name), {width, height});
    }
    QString target() const { return dir.filePath(QStringLiteral("1.jpg")); }
};

Photos &photos()
{
    static Photos p;
    return p;
}

const QString &source(int megapixels)
{
    return megapixels == 24 ? photos().large : photos().medium;
}

void BM_WorkingPhoto(benchmark::State &state)
{
    const QString &file = source(static_cast<int>(state.range(0)));
    for (auto _ : state)
        WriteWorkingPhoto(file, photos().target());
}
BENCHMARK(BM_WorkingPhoto)->Arg(24)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same result without shrinking on load: the whole photo decoded, then
// scaled and saved.
void BM_PlainLoadScaleSave(benchmark::State &state)
{
    const QString &file = source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const imaging::Image image = imaging::load(file);
        const QSize size = WorkingPhotoSize({image.width(), image.height()});
        imaging::save(imaging::size(image, size.width(), size.height(), imaging::SizeMode::Resample),
                      photos().target(), imaging::FileFormat::Jpeg, 24, 16);
    }
}
BENCHMARK(BM_PlainLoadScaleSave)->Arg(24)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwelveWorkingPhotos(benchmark::State &state)
{
    for (auto _ : state)
        for (int page = 1; page <= 12; ++page)
            WriteWorkingPhoto(photos().large, photos().dir.filePath(QStringLiteral("%1.jpg").arg(page)));
}
BENCHMARK(BM_TwelveWorkingPhotos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
