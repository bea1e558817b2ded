// The photo editors' operations on a 24-megapixel photo held in memory,
// like for like with libvips: its own C++ API (vips8) doing the nearest
// equivalent on the same pixels in this same process, its result made in
// memory as ours is.  Loading the photo's JPEG, saving it (quality 95) and
// the album's thumbnail are rows of their own, so load, operation and save
// are each measured apart.
//
// The picture holder's decode of a design's JPEG, a small photo (640 × 480)
// and a large one (the 24-megapixel photo), has rows of its own against
// libvips' load of the same bytes into memory.
//
// Every row runs on one core for everyone (/cores:1: the process on one
// processor, libvips told to use one thread) and then on all cores
// (/cores:all).  Each iteration times ours and then libvips', each from a
// fresh peak-memory mark.  The counters give the best wall time of each
// (ours_ms, vips_ms: on a machine others share, the run least disturbed by
// them), x_of_vips = ours over libvips' (goal: at most 1), the same over
// the best processor times (x_of_vips_cpu, with load1 beside it; each side's
// in ours_cpu_ms, vips_cpu_ms), and the
// peak memory each side added to what the process held before it
// (ours_MB, vips_MB; for the load, goal x_of_vips_MB at most 2).
// libvips runs as installed, its vector code on (vips_vector 1) for its
// rows and for the kit's passes built on it; VIPS_NOVECTOR=1 in the
// environment turns it off for both.

#include "bench/onecore.h"
#include "bench/peakmemory.h"
#include "bench/syntheticphoto.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <malloc.h>
#include <vector>
#include <vips/vector.h>

using namespace imaging;
using vips::VImage;

namespace {

constexpr int kWidth = 6000, kHeight = 4000; // 24 megapixels
constexpr int kIterations = 5;

struct Fixture
{
    QTemporaryDir dir;
    QString file;
    Image photo;                     // as the editor holds a picture: decoded, in memory
    QByteArray smallJpeg, largeJpeg; // a design's pictures, as it holds their bytes

    Fixture()
    {
        ensureVips();
        file = dir.filePath(QStringLiteral("photo.jpg"));
        writeSyntheticPhoto(file, {kWidth, kHeight});
        photo = load(file);
        largeJpeg = bytesOf(file);
        smallJpeg = bytesOf(writeSyntheticPhoto(dir.filePath(QStringLiteral("small.jpg")), {640, 480}));
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string path(const char *name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// libvips' worker threads, one while this lives when asked.
class VipsThreads
{
public:
    explicit VipsThreads(bool one) : m_saved(vips_concurrency_get())
    {
        if (one)
            vips_concurrency_set(1);
    }
    ~VipsThreads() { vips_concurrency_set(m_saved); }
    VipsThreads(const VipsThreads &) = delete;
    VipsThreads &operator=(const VipsThreads &) = delete;

private:
    int m_saved;
};

struct Side
{
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

// One run of work: wall and processor time, and the peak memory it added
// to what the process held once freed memory was given back.
Side once(const std::function<void()> &work)
{
    malloc_trim(0);
    resetPeakMemory();
    const double baseline = statusMB("VmRSS:");
    const double cpuBefore = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {wall * 1000, (processCpuSeconds() - cpuBefore) * 1000, peakMemoryMB() - baseline};
}

double best(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// libvips' result as a picture in memory, in the 8-bit format ours is.
VImage made(const VImage &pipeline)
{
    return (pipeline.format() == VIPS_FORMAT_UCHAR ? pipeline : pipeline.cast(VIPS_FORMAT_UCHAR))
        .copy_memory();
}

VImage mask(int width, int height, std::vector<double> values, double scale = 1, double offset = 0)
{
    VImage m = VImage::new_matrix(width, height, values.data(), int(values.size()));
    m.set("scale", scale);
    m.set("offset", offset);
    return m;
}

using Op = std::function<Image(const Image &)>;
using Peer = std::function<VImage(const VImage &)>;

struct Row
{
    const char *name;
    std::function<void()> ours;
    std::function<void()> vips;
};

Row operation(const char *name, Op ours, Peer vips)
{
    return {name, [ours] { benchmark::DoNotOptimize(ours(fixture().photo)); },
            [vips] { benchmark::DoNotOptimize(made(vips(fixture().photo.pixels()))); }};
}

std::vector<double> white()
{
    return {255, 255, 255};
}

std::vector<Row> operationRows()
{
    const double shear20 = std::tan(20 * M_PI / 180);
    return {
        operation(
            "reverse", [](const Image &i) { return reverse(i); },
            [](const VImage &v) { return v.flip(VIPS_DIRECTION_HORIZONTAL); }),
        operation(
            "flip", [](const Image &i) { return flip(i); },
            [](const VImage &v) { return v.flip(VIPS_DIRECTION_VERTICAL); }),
        operation(
            "rotate_90", [](const Image &i) { return rotate(i, 9000, true, clWhite); },
            [](const VImage &v) { return v.rot(VIPS_ANGLE_D90); }),
        operation(
            "rotate_30", [](const Image &i) { return rotate(i, 3000, true, clWhite); },
            [](const VImage &v) { return v.rotate(30, VImage::option()->set("background", white())); }),
        operation(
            "shear_20", [](const Image &i) { return shear(i, 2000, true, clWhite); },
            [shear20](const VImage &v) {
                return v.affine({1, shear20, 0, 1}, VImage::option()->set("background", white()));
            }),
        operation(
            "size_half", [](const Image &i) { return size(i, kWidth / 2, kHeight / 2); },
            [](const VImage &v) {
                return v.resize(0.5, VImage::option()->set("kernel", VIPS_KERNEL_NEAREST));
            }),
        operation(
            "grey", [](const Image &i) { return greyScale(i); },
            [](const VImage &v) { return v.colourspace(VIPS_INTERPRETATION_B_W); }),
        operation(
            "intensity", [](const Image &i) { return changeIntensity(i, 300); },
            [](const VImage &v) { return v.linear(0.7, 76.5); }),
        operation(
            "contrast", [](const Image &i) { return changeContrast(i, 300); },
            [](const VImage &v) { return v.linear(1.43, -54.6); }),
        operation(
            "gamma", [](const Image &i) { return gammaCorrect(i, 150); },
            [](const VImage &v) { return v.gamma(VImage::option()->set("exponent", 1.5)); }),
        operation(
            "equalize", [](const Image &i) { return histoEqualize(i, kEqualizeBrightness); },
            [](const VImage &v) { return v.hist_equal(); }),
        operation(
            "invert", [](const Image &i) { return invert(i); }, [](const VImage &v) { return v.invert(); }),
        operation(
            "coloured_grey", [](const Image &i) { return colouredGrey(i, 250, 625, 125, 300, 200, 100); },
            [](const VImage &v) {
                return v.recomb(
                    mask(3, 3, {0.275, 0.6875, 0.1375, 0.25, 0.625, 0.125, 0.225, 0.5625, 0.1125}));
            }),
        operation(
            "sharpen", [](const Image &i) { return sharpen(i, 500); },
            [](const VImage &v) { return v.sharpen(); }),
        operation(
            "average_5", [](const Image &i) { return averageFilter(i, 5); },
            [](const VImage &v) { return v.conv(mask(5, 5, std::vector<double>(25, 1), 25)); }),
        operation(
            "median_3", [](const Image &i) { return medianFilter(i, 3); },
            [](const VImage &v) { return v.rank(3, 3, 4); }),
        operation(
            "despeckle", [](const Image &i) { return despeckle(i); },
            [](const VImage &v) { return v.rank(3, 3, 4); }),
        operation(
            "emboss", [](const Image &i) { return emboss(i, 2, 500); },
            [](const VImage &v) {
                return v.conv(mask(3, 3, {0, 0, 0, -6, 0, 6, 0, 0, 0}, 1, 128));
            }),
        operation(
            "sobel", [](const Image &i) { return spatialFilter(i, 22); },
            [](const VImage &v) {
                return v.conv(mask(3, 3, {-1, -2, -1, 0, 0, 0, 1, 2, 1}));
            }),
        operation(
            "motion_blur", [](const Image &i) { return motionBlur(i, 2, 0, false); },
            [](const VImage &v) {
                return v.conv(mask(5, 1, {1, 1, 1, 1, 1}, 5));
            }),
    };
}

// Load, save and thumbnail: file in or file out.
std::vector<Row> fileRows()
{
    return {
        {"load", [] { benchmark::DoNotOptimize(load(fixture().file)); },
         [] {
             const std::string file = fixture().file.toStdString();
             benchmark::DoNotOptimize(
                 VImage::new_from_file(file.c_str(), VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL))
                     .copy_memory());
         }},
        {"save",
         [] { save(fixture().photo, QString::fromStdString(fixture().path("ours.jpg")), FileFormat::Jpeg); },
         [] {
             fixture().photo.pixels().jpegsave(fixture().path("vips.jpg").c_str(),
                                               VImage::option()->set("Q", 95));
         }},
        {"thumbnail", [] { benchmark::DoNotOptimize(thumbnail(fixture().file, 200, 200)); },
         [] {
             const std::string file = fixture().file.toStdString();
             benchmark::DoNotOptimize(
                 VImage::thumbnail(file.c_str(), 200, VImage::option()->set("height", 200)).copy_memory());
         }},
    };
}

// A design's JPEG decoded by the picture holder, each time from its bytes
// as a design file gives them; libvips loads the same bytes into memory.
Row pictureRow(const char *name, QByteArray Fixture::*jpeg)
{
    return {
        name,
        [jpeg] { benchmark::DoNotOptimize(Picture::fromBytes(PictureKind::Jpeg, fixture().*jpeg).image()); },
        [jpeg] {
            const QByteArray &bytes = fixture().*jpeg;
            benchmark::DoNotOptimize(
                VImage::new_from_buffer(bytes.constData(), size_t(bytes.size()), "",
                                        VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL))
                    .copy_memory());
        }};
}

void runRow(benchmark::State &state, const Row &row, bool oneCore)
{
    fixture();
    const OneCore pinned(oneCore);
    const VipsThreads threads(oneCore);
    std::vector<double> oursWall, oursCpu, vipsWall, vipsCpu;
    double oursPeak = 0, vipsPeak = 0;
    for (auto _ : state) {
        const Side ours = once(row.ours);
        const Side vips = once(row.vips);
        oursWall.push_back(ours.wallMs);
        oursCpu.push_back(ours.cpuMs);
        vipsWall.push_back(vips.wallMs);
        vipsCpu.push_back(vips.cpuMs);
        oursPeak = std::max(oursPeak, ours.peakMb);
        vipsPeak = std::max(vipsPeak, vips.peakMb);
        state.SetIterationTime(ours.wallMs / 1000);
    }
    state.counters["ours_ms"] = best(oursWall);
    state.counters["vips_ms"] = best(vipsWall);
    state.counters["x_of_vips"] = best(oursWall) / best(vipsWall);
    state.counters["x_of_vips_cpu"] = best(oursCpu) / best(vipsCpu);
    state.counters["ours_cpu_ms"] = best(oursCpu);
    state.counters["vips_cpu_ms"] = best(vipsCpu);
    state.counters["ours_MB"] = oursPeak;
    state.counters["vips_MB"] = vipsPeak;
    state.counters["x_of_vips_MB"] = vipsPeak > 0 ? oursPeak / vipsPeak : 0;
    state.counters["load1"] = loadAverage();
    state.counters["vips_vector"] = vips_vector_isenabled();
    state.SetLabel(std::string(row.name) == "load" ? "goal: x_of_vips <= 1, x_of_vips_MB <= 2"
                                                   : "goal: x_of_vips <= 1");
}

struct Registrar
{
    Registrar()
    {
        static const std::vector<Row> rows = [] {
            std::vector<Row> all = fileRows();
            all.push_back(pictureRow("picture_small", &Fixture::smallJpeg));
            all.push_back(pictureRow("picture_large", &Fixture::largeJpeg));
            for (Row &r : operationRows())
                all.push_back(std::move(r));
            return all;
        }();
        for (const bool oneCore : {true, false})
            for (const Row &row : rows)
                benchmark::RegisterBenchmark(
                    (std::string("BM_Imaging/") + row.name + (oneCore ? "/cores:1" : "/cores:all")).c_str(),
                    [&row, oneCore](benchmark::State &state) { runRow(state, row, oneCore); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(kIterations);
    }
} registrar;

} // namespace
