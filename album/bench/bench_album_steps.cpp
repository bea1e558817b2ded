// The album's working photos: a 24- and a 12-megapixel JPEG made into the
// 800-pixel working JPEG (shrunk while decoded) beside a plain load, scale
// and save of the same file, and a whole album of twelve 24-megapixel
// photos, which should take well under 3 seconds.  Photos of the sizes
// phones make (108 and 200 megapixels): the working photo, and the picture
// a page or the cover holds (read, then decoded shrunk for the screen and
// the page), with the peak memory of each.

#include "album/albumfile/workingphoto.h"
#include "bench/peakmemory.h"
#include "bench/syntheticphoto.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/geometry.h"

#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>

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
    if (megapixels == 24)
        return photos().large;
    if (megapixels == 12)
        return photos().medium;
    // Made only when a benchmark asks for them: 200 million pixels take a
    // while to write.
    static std::map<int, QString> phones;
    QString &made = phones[megapixels];
    if (made.isEmpty())
        made = megapixels == 108 ? photos().make(QStringLiteral("108mp.jpg"), 12000, 9000)
                                 : photos().make(QStringLiteral("200mp.jpg"), 16000, 12500);
    return made;
}

void BM_WorkingPhoto(benchmark::State &state)
{
    const QString &file = source(static_cast<int>(state.range(0)));
    for (auto _ : state)
        WriteWorkingPhoto(file, photos().target());
}
BENCHMARK(BM_WorkingPhoto)->Arg(24)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh high-water mark from what the process holds now: the memory
// freed after writing the photos goes back to the system first.
void startPeak()
{
    malloc_trim(0);
    resetPeakMemory();
}

void BM_PhoneSizedWorkingPhoto(benchmark::State &state)
{
    const QString &file = source(static_cast<int>(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startPeak();
        state.ResumeTiming();
        WriteWorkingPhoto(file, photos().target());
        peak = std::max(peak, peakMemoryMB());
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PhoneSizedWorkingPhoto)->Arg(108)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// What placing the photo itself costs (the cover takes it so, and the
// photo-sheet program's labels): the file read, then decoded shrunk.
void BM_PhoneSizedPicture(benchmark::State &state)
{
    const QString &file = source(static_cast<int>(state.range(0)));
    double peak = 0;
    QSize decoded;
    for (auto _ : state) {
        state.PauseTiming();
        startPeak();
        state.ResumeTiming();
        const Picture picture = Picture::load(file);
        decoded = picture.image().size();
        peak = std::max(peak, peakMemoryMB());
    }
    state.counters["peak_MB"] = peak;
    state.counters["decoded_MP"] = double(decoded.width()) * decoded.height() / 1e6;
}
BENCHMARK(BM_PhoneSizedPicture)->Arg(108)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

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
