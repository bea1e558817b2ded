#include "platform/imaging/palette.h"

#include "platform/core/cores.h"
#include "platform/imaging/bands.h"
#include "platform/imaging/largememory.h"
#include "platform/imaging/progress.h"
#include "platform/imaging/remap.h"
#include "platform/imaging/vipsops.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <libimagequant.h>
#include <memory>
#include <omp.h>

namespace imaging {

using vips::VImage;

namespace {

struct LiqDeleter
{
    void operator()(liq_attr *p) const { liq_attr_destroy(p); }
    void operator()(liq_image *p) const { liq_image_destroy(p); }
    void operator()(liq_result *p) const { liq_result_destroy(p); }
};

constexpr double kPaletteSamplePixels = 1'000'000;
// The share of the progress the palette search takes; mapping the pixels
// takes the rest.
constexpr int kSearchPercent = 20;

struct RowSource
{
    const unsigned char *pixels;
    int width;
};

void feedRow(liq_color rowOut[], int row, int width, void *user)
{
    const auto *source = static_cast<const RowSource *>(user);
    const unsigned char *p = source->pixels + size_t(row) * source->width * 3;
    for (int x = 0; x < width; ++x, p += 3)
        rowOut[x] = liq_color{p[0], p[1], p[2], 255};
}

int liqProgress(float percent, void *user)
{
    // libimagequant's figures can step back between its stages: the
    // highest so far is passed on.
    int &reported = *static_cast<int *>(user);
    reported = std::max(reported, int(percent * kSearchPercent / 100));
    ProgressScope *scope = ProgressScope::current();
    // libimagequant goes on while this answers 1.
    return !scope || scope->report(reported) ? 1 : 0;
}

// libimagequant works in an OpenMP team that is sized once, to the
// processors the process had then. A process kept to fewer processors later
// (a one-core run, a taskset) would share those among threads that spin at
// every step of the search: the team is sized to the processors this thread
// may use now. The palette found does not depend on the team's size.
void fitQuantiserTeam()
{
    omp_set_num_threads(UsableCores());
}

// Searching a palette over every pixel of a large photo is slow and finds
// the same colours: the search sees an evenly thinned sample.
QVector<QRgb> searchPalette(const VImage &in, int maxColours)
{
    const double pixels = double(in.width()) * in.height();
    const int step =
        pixels > kPaletteSamplePixels ? int(std::ceil(std::sqrt(pixels / kPaletteSamplePixels))) : 1;
    const VImage sample = step > 1 ? in.subsample(step, step).copy_memory() : in;
    RowSource rows{static_cast<const unsigned char *>(sample.data()), sample.width()};
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), maxColours);
    liq_set_speed(attr.get(), 8);
    int reported = 0;
    liq_attr_set_progress_callback(attr.get(), liqProgress, &reported);
    std::unique_ptr<liq_image, LiqDeleter> image(
        liq_image_create_custom(attr.get(), feedRow, &rows, sample.width(), sample.height(), 0));
    if (!image)
        throw ImagingError(Failure::Processing, QStringLiteral("quantiser refused the picture"));
    liq_result *raw = nullptr;
    fitQuantiserTeam();
    const liq_error err = liq_image_quantize(image.get(), attr.get(), &raw);
    std::unique_ptr<liq_result, LiqDeleter> result(raw);
    if (err == LIQ_ABORTED)
        throw ImagingError(Failure::Aborted);
    if (err != LIQ_OK || !result)
        throw ImagingError(Failure::Processing, QStringLiteral("quantiser failed (%1)").arg(int(err)));
    const liq_palette *palette = liq_get_palette(result.get());
    QVector<QRgb> out;
    for (unsigned i = 0; i < palette->count; ++i)
        out.append(qRgb(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b));
    return out;
}

// Every pixel of a memory picture mapped to at most maxColours found for it.
IndexedPixels quantise(const VImage &in, int maxColours)
{
    IndexedPixels out;
    out.width = in.width();
    out.height = in.height();
    out.palette = searchPalette(in, maxColours);
    detail::resizeLarge(out.indices, size_t(in.width()) * in.height());
    detail::remap(in, out.palette, false, out.indices.data(), nullptr, kSearchPercent);
    return out;
}

// Looks every pixel up in the palette, rows over the cores; answers false
// when some pixel is not in it.
bool lookUpIndices(const VImage &in, const detail::PaletteIndex &index, std::uint8_t *indices)
{
    const int w = in.width(), h = in.height();
    const auto *src = static_cast<const std::uint8_t *>(in.data());
    constexpr int kBandRows = 128;
    std::atomic<bool> missing{false};
    detail::runBands((h + kBandRows - 1) / kBandRows, [&](int band, detail::BandWork &) {
        const int first = band * kBandRows, rows = std::min(h, first + kBandRows) - first;
        if (!missing &&
            !index.lookUp(src + size_t(first) * w * 3, size_t(rows) * w, indices + size_t(first) * w))
            missing = true;
    });
    return !missing;
}

} // namespace

QVector<QRgb> fixedPalette(int bits)
{
    QVector<QRgb> p;
    switch (bits) {
    case 1:
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    case 2:
        return {qRgb(0, 0, 0), qRgb(85, 85, 85), qRgb(170, 170, 170), qRgb(255, 255, 255)};
    case 4:
        for (int i = 0; i < 16; ++i) {
            // The 16 standard colours: 8 dark, then 8 bright, with silver for
            // the bright black and grey for the dark white.
            const int level = i < 8 ? 128 : 255;
            const int b = i % 8;
            QRgb c = qRgb(b & 1 ? level : 0, b & 2 ? level : 0, b & 4 ? level : 0);
            if (i == 7)
                c = qRgb(192, 192, 192);
            if (i == 8)
                c = qRgb(128, 128, 128);
            p.append(c);
        }
        return p;
    case 8:
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.append(qRgb(r * 51, g * 51, b * 51));
        for (int i = 1; i <= 40; ++i) {
            const int v = i * 255 / 41;
            p.append(qRgb(v, v, v));
        }
        return p;
    default:
        throw ImagingError(Failure::InvalidParameter);
    }
}

Image colourResolution(const Image &image, int bits, PaletteChoice choice, bool dither, int colours,
                       const QVector<QRgb> &userPalette)
{
    detail::requireImage(image);
    static const int depths[] = {1, 2, 4, 8, 16, 24, 32};
    if (std::find(std::begin(depths), std::end(depths), bits) == std::end(depths))
        throw ImagingError(Failure::InvalidParameter, QStringLiteral("%1 bits").arg(bits));
    if (bits > 8) {
        Image out = image;
        if (bits == 16) {
            std::vector<unsigned char> table(256);
            for (int v = 0; v < 256; ++v)
                table[v] = uchar((v & 0xF8) | (v >> 5));
            out = detail::guarded([&] {
                return image.withPixels(detail::materialise(detail::applyLut(image.pixels(), table)));
            });
        }
        out.setBitsPerPixel(bits);
        out.setPalette({});
        return out;
    }
    const int most = 1 << bits;
    detail::requireRange(colours, 0, most);
    // The quantiser needs room for two colours at least.
    const int wanted = colours == 0 ? most : std::max(colours, 2);
    QVector<QRgb> fixed;
    if (choice == PaletteChoice::Fixed)
        fixed = fixedPalette(bits);
    if (choice == PaletteChoice::User) {
        fixed = userPalette.mid(0, wanted);
        if (fixed.isEmpty())
            throw ImagingError(Failure::InvalidParameter, QStringLiteral("empty palette"));
    }
    return detail::guarded([&] {
        const VImage in = image.pixels().copy_memory();
        const QVector<QRgb> palette = fixed.isEmpty() ? searchPalette(in, wanted) : fixed;
        const VImage mapped = detail::newRgbMemory(in.width(), in.height());
        detail::remap(in, palette, dither, nullptr, detail::pixelData(mapped), kSearchPercent);
        Image out = image.withPixels(mapped);
        out.setBitsPerPixel(bits);
        out.setPalette(palette);
        return out;
    });
}

IndexedPixels indexPixels(const Image &image, int maxColours)
{
    detail::requireImage(image);
    return detail::guarded([&] {
        const VImage in = image.pixels().copy_memory();
        const QVector<QRgb> &palette = image.palette();
        if (!palette.isEmpty() && palette.size() <= maxColours) {
            IndexedPixels out;
            out.width = in.width();
            out.height = in.height();
            out.palette = palette;
            detail::resizeLarge(out.indices, size_t(in.width()) * in.height());
            if (lookUpIndices(in, detail::PaletteIndex(palette), out.indices.data()))
                return out;
        }
        return quantise(in, maxColours);
    });
}

} // namespace imaging
