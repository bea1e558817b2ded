// The photo editors' operations on a 24-megapixel photo, file in and file
// out, side by side with ImageMagick's `convert` and the `vips` command line
// doing the nearest equivalent. Each row times our load + operation + save
// (the benchmark's own time), then runs both programs once on the same file
// (on one core for everyone, rows /cores:1, then on all cores, rows
// /cores:all); the counters give their times, how many times faster we are than
// `convert`, our time over the `vips` command line's (both against our mean
// wall time), and the peak memory of the row (ours, and each program's).
// On a machine others share, wall times favour whoever runs more threads:
// the same ratios over processor time (x_..._cpu; ours and each program's,
// user and system) stay fair, and load1 gives the load beside them.
// The peers are the programs Debian installs, named by full path in each
// row's label beside the goal (at least three times faster than
// ImageMagick): a program of the same name found first on the PATH may be
// another thing.  A program pays for its start and for its libraries, and
// streams the file where we hold the picture: libvips is compared like for
// like in bench_imaging, in this process on the same pixels; its command
// line stays here for information.

#include "bench/onecore.h"
#include "bench/peakmemory.h"
#include "bench/syntheticphoto.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/palette.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

using namespace imaging;

namespace {

constexpr int kWidth = 6000, kHeight = 4000; // 24 megapixels

struct Fixture
{
    QTemporaryDir dir;
    QString photo;

    Fixture()
    {
        ensureVips();
        photo = dir.filePath(QStringLiteral("photo.jpg"));
        // A photo-like picture: smooth gradients with sensor-like noise,
        // streamed to the file without holding it in memory.
        writeSyntheticPhoto(photo, {kWidth, kHeight});
        writeMatrix("box5.mat", "5 5 25 0", std::vector<int>(25, 1));
        writeMatrix("sobel.mat", "3 3 1 0", {-1, -2, -1, 0, 0, 0, 1, 2, 1});
        writeMatrix("emboss.mat", "3 3 1 128", {0, 0, 0, -6, 0, 6, 0, 0, 0});
        writeMatrix("motion.mat", "5 1 5 0", {1, 1, 1, 1, 1});
        std::ofstream(path("sepia.mat").toStdString())
            << "3 3\n0.275 0.6875 0.1375\n0.25 0.625 0.125\n0.225 0.5625 0.1125\n";
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    void writeMatrix(const char *name, const char *header, const std::vector<int> &values)
    {
        // The header's first figure is the width: one matrix row per line.
        const int width = std::atoi(header);
        std::ofstream out(path(name).toStdString());
        out << header << "\n";
        for (size_t i = 0; i < values.size(); ++i)
            out << values[i] << ((i + 1) % width == 0 ? "\n" : " ");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

struct ChildRun
{
    double seconds = 0;
    double cpuSeconds = 0; // user and system, its own children's included
    double peakMb = 0;
    bool ok = false;
};

// Runs a program to its end, with its wall time and peak resident memory.
// GNU time reports the memory: a child spawned straight from this process
// would inherit this process's peak in its own figure.
ChildRun runChild(const QStringList &command)
{
    const QString memoryFile = fixture().dir.filePath(QStringLiteral("child-memory"));
    // A program still running after two minutes is stopped: its row then
    // shows no figure for it (ImageMagick's shear of a photo this size).
    std::vector<std::string> args{"/usr/bin/time",          "-f",      "%M", "-o",
                                  memoryFile.toStdString(), "timeout", "120"};
    for (const QString &a : command)
        args.push_back(a.toStdString());
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ChildRun result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return result;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuSeconds = cpuSeconds(usage);
    QFile memory(memoryFile);
    if (memory.open(QIODevice::ReadOnly))
        result.peakMb = memory.readAll().trimmed().split('\n').last().toDouble() / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// The peer program of that name as Debian installs it ("magick" before
// "convert" for ImageMagick); empty when it is not there.
QString peer(const QStringList &names)
{
    for (const QString &name : names) {
        const QString path =
            QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        if (!path.isEmpty())
            return path;
    }
    return {};
}

const QString &imageMagick()
{
    static const QString path = peer({QStringLiteral("magick"), QStringLiteral("convert")});
    return path;
}

const QString &vipsProgram()
{
    static const QString path = peer({QStringLiteral("vips")});
    return path;
}

// A fresh peak over what the process holds once freed memory is given
// back; answers that resident memory in MB.
double resetPeakOverResident()
{
    malloc_trim(0);
    resetPeakMemory();
    return statusMB("VmRSS:");
}

using Op = std::function<Image(const Image &)>;

struct Row
{
    const char *name;
    Op op;
    QStringList convert; // arguments between input and output
    QStringList vips;    // operation and arguments with IN and OUT placeholders; empty: none
    FileFormat output = FileFormat::Jpeg;
    bool fromFile = false; // the operation reads the file itself
};

QStringList substitute(const QStringList &args, const QString &in, const QString &out)
{
    QStringList result;
    for (const QString &a : args) {
        QString s = a;
        s.replace(QStringLiteral("IN"), in).replace(QStringLiteral("OUT"), out);
        s.replace(QStringLiteral("DIR/"), fixture().dir.path() + QLatin1Char('/'));
        result << s;
    }
    return result;
}

void runRow(benchmark::State &state, const Row &row, bool oneCore)
{
    Fixture &f = fixture();
    const OneCore pinned(oneCore);
    const QString extension = formatExtension(row.output);
    const QString ours = f.dir.filePath(QStringLiteral("ours.") + extension);
    const double baseline = resetPeakOverResident();
    double ourSeconds = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Image in = row.fromFile ? Image() : load(f.photo);
        save(row.op(in), ours, row.output, row.output == FileFormat::Gif ? 8 : 0);
        ourSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ourMs = ourSeconds * 1000 / double(state.iterations());
    const double ourCpuMs = (processCpuSeconds() - cpuBefore) * 1000 / double(state.iterations());
    state.counters["ours_cpu_ms"] = ourCpuMs;
    state.counters["load1"] = loadAverage();
    // The row's own working memory (the peak over what the process held
    // before it), and the process's whole peak.
    state.counters["ours_MB"] = peakMemoryMB() - baseline;
    state.counters["ours_peak_MB"] = peakMemoryMB();

    const QString quality = row.output == FileFormat::Jpeg ? QStringLiteral("-quality") : QString();
    state.SetLabel(QStringLiteral("goal: x_faster_than_convert >= 3; peers %1, %2")
                       .arg(imageMagick(), vipsProgram())
                       .toStdString());
    QStringList convert{imageMagick()};
    if (oneCore)
        convert << QStringLiteral("-limit") << QStringLiteral("thread") << QStringLiteral("1");
    convert << f.photo;
    convert << row.convert;
    if (!quality.isEmpty())
        convert << quality << QStringLiteral("95");
    convert << f.dir.filePath(QStringLiteral("convert.") + extension);
    const ChildRun im = runChild(convert);
    if (im.ok) {
        state.counters["convert_ms"] = im.seconds * 1000;
        state.counters["convert_MB"] = im.peakMb;
        state.counters["x_faster_than_convert"] = im.seconds * 1000 / ourMs;
        state.counters["x_faster_than_convert_cpu"] = im.cpuSeconds * 1000 / ourCpuMs;
    }
    if (!row.vips.isEmpty()) {
        const QString out = f.dir.filePath(QStringLiteral("vips.") + extension) +
                            (row.output == FileFormat::Jpeg ? QStringLiteral("[Q=95]") : QString());
        const ChildRun v = runChild(QStringList{vipsProgram()} + substitute(row.vips, f.photo, out));
        if (v.ok) {
            state.counters["vips_ms"] = v.seconds * 1000;
            state.counters["vips_MB"] = v.peakMb;
            state.counters["x_of_vips_time"] = ourMs / (v.seconds * 1000);
            state.counters["x_of_vips_cpu"] = ourCpuMs / (v.cpuSeconds * 1000);
        }
    }
}

Image blendWithMirror(const Image &in)
{
    return alphaBlend(in, in.rect(), reverse(in), {0, 0}, 128);
}

const std::vector<Row> &rows()
{
    const QString in = QStringLiteral("IN"), out = QStringLiteral("OUT");
    static const std::vector<Row> all = {
        {"load_save", [](const Image &i) { return i; }, {}, {"copy", in, out}},
        {"reverse", [](const Image &i) { return reverse(i); }, {"-flop"}, {"flip", in, out, "horizontal"}},
        {"flip", [](const Image &i) { return flip(i); }, {"-flip"}, {"flip", in, out, "vertical"}},
        {"rotate_90",
         [](const Image &i) { return rotate(i, 9000, true, clWhite); },
         {"-rotate", "90"},
         {"rot", in, out, "d90"}},
        {"rotate_30",
         [](const Image &i) { return rotate(i, 3000, true, clWhite); },
         {"-background", "white", "-rotate", "30"},
         {"rotate", in, out, "30", "--background", "255 255 255"}},
        {"shear_20",
         [](const Image &i) { return shear(i, 2000, true, clWhite); },
         {"-background", "white", "-shear", "20x0"},
         {"affine", in, out, "1 0.364 0 1", "--background", "255 255 255"}},
        {"size_half",
         [](const Image &i) { return size(i, kWidth / 2, kHeight / 2); },
         {"-sample", "3000x2000!"},
         {"resize", in, out, "0.5", "--kernel", "nearest"}},
        {"grey",
         [](const Image &i) { return greyScale(i); },
         {"-colorspace", "Gray"},
         {"colourspace", in, out, "b-w"}},
        {"intensity",
         [](const Image &i) { return changeIntensity(i, 300); },
         {"-brightness-contrast", "30x0"},
         {"linear", in, out, "0.7", "76.5"}},
        {"contrast",
         [](const Image &i) { return changeContrast(i, 300); },
         {"-brightness-contrast", "0x30"},
         {"linear", in, out, "1.43", " -54.6"}},
        {"histo_contrast",
         [](const Image &i) { return histoContrast(i, 300); },
         {"-brightness-contrast", "0x30"},
         {}},
        {"saturation", [](const Image &i) { return changeSaturation(i, 500); }, {"-modulate", "100,150"}, {}},
        {"hue",
         [](const Image &i) {
             HueTables t = HueTables::identity(360);
             for (int &h : t.hue)
                 h = (h + 120) % 360;
             return remapHue(i, t);
         },
         {"-modulate", "100,100,166"},
         {}},
        {"gamma",
         [](const Image &i) { return gammaCorrect(i, 150); },
         {"-gamma", "1.5"},
         {"gamma", in, out, "--exponent", "1.5"}},
        {"equalize",
         [](const Image &i) { return histoEqualize(i, kEqualizeBrightness); },
         {"-equalize"},
         {"hist_equal", in, out}},
        {"stretch", [](const Image &i) { return stretchIntensity(i); }, {"-normalize"}, {}},
        {"intensity_detect",
         [](const Image &i) { return intensityDetect(i, 82, 255, clBlack, clWhite); },
         {"-colorspace", "Gray", "-threshold", "32%", "-negate"},
         {}},
        {"invert", [](const Image &i) { return invert(i); }, {"-negate"}, {"invert", in, out}},
        {"fill", [](const Image &i) { return fill(i, clRed); }, {"-fill", "red", "-colorize", "100"}, {}},
        {"solarize", [](const Image &i) { return solarize(i, 128); }, {"-solarize", "50%"}, {}},
        {"posterize", [](const Image &i) { return posterize(i, 4); }, {"-posterize", "4"}, {}},
        {"coloured_grey",
         [](const Image &i) { return colouredGrey(i, 250, 625, 125, 300, 200, 100); },
         {"-sepia-tone", "80%"},
         {"recomb", in, out, "DIR/sepia.mat"}},
        {"colour_res_8",
         [](const Image &i) { return colourResolution(i, 8, PaletteChoice::Optimized, true); },
         {"-colors", "256"},
         {"copy", in, out},
         FileFormat::Gif},
        {"noise", [](const Image &i) { return addNoise(i, 100); }, {"+noise", "Gaussian"}, {}},
        {"sharpen",
         [](const Image &i) { return sharpen(i, 500); },
         {"-sharpen", "0x1"},
         {"sharpen", in, out}},
        {"average_5",
         [](const Image &i) { return averageFilter(i, 5); },
         {"-define", "convolve:scale=!", "-morphology", "Convolve", "Square:2"},
         {"conv", in, out, "DIR/box5.mat"}},
        {"median_3",
         [](const Image &i) { return medianFilter(i, 3); },
         {"-statistic", "Median", "3x3"},
         {"rank", in, out, "3", "3", "4"}},
        {"despeckle",
         [](const Image &i) { return despeckle(i); },
         {"-despeckle"},
         {"rank", in, out, "3", "3", "4"}},
        {"oilify_3", [](const Image &i) { return oilify(i, 3); }, {"-paint", "1"}, {}},
        {"mosaic_8", [](const Image &i) { return mosaic(i, 8); }, {"-scale", "12.5%", "-scale", "800%"}, {}},
        {"emboss",
         [](const Image &i) { return emboss(i, 2, 500); },
         {"-emboss", "1"},
         {"conv", in, out, "DIR/emboss.mat"}},
        {"sobel",
         [](const Image &i) { return spatialFilter(i, 22); },
         {"-define", "convolve:scale=!", "-morphology", "Convolve", "Sobel"},
         {"conv", in, out, "DIR/sobel.mat"}},
        {"motion_blur",
         [](const Image &i) { return motionBlur(i, 2, 0, false); },
         {"-motion-blur", "0x2+0"},
         {"conv", in, out, "DIR/motion.mat"}},
        {"alpha_blend",
         blendWithMirror,
         {"(", "+clone", "-flop", ")", "-compose", "blend", "-define", "compose:args=50", "-composite"},
         {}},
        {"red_eye",
         [](const Image &i) { return removeRedeye(i, clGray, 0, 100); },
         {"-fuzz", "30%", "-fill", "gray", "-opaque", "red"},
         {}},
        {"thumbnail",
         [](const Image &) { return thumbnail(fixture().photo, 200, 200); },
         {"-thumbnail", "200x200"},
         {"thumbnail", in, out, "200"},
         FileFormat::Jpeg,
         true},
    };
    return all;
}

struct Registrar
{
    Registrar()
    {
        for (const bool oneCore : {true, false})
            for (const Row &row : rows())
                benchmark::RegisterBenchmark(
                    (std::string("BM_Imaging/") + row.name + (oneCore ? "/cores:1" : "/cores:all")).c_str(),
                    [&row, oneCore](benchmark::State &state) { runRow(state, row, oneCore); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(2);
    }
} registrar;

} // namespace
