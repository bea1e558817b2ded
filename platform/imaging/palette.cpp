#include "platform/imaging/palette.h"

#include "platform/imaging/progress.h"
#include "platform/imaging/vipsops.h"

#include <cmath>
#include <libimagequant.h>
#include <memory>
#include <unordered_map>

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

int liqProgress(float percent, void *)
{
    ProgressScope *scope = ProgressScope::current();
    // libimagequant goes on while this answers 1.
    return !scope || scope->report(int(percent)) ? 1 : 0;
}

// Quantises memory pixels to at most maxColours, or exactly to the fixed
// colours when some are given.
IndexedPixels quantise(const VImage &rgb, int maxColours, bool dither, const QVector<QRgb> &fixed)
{
    const VImage in = rgb.copy_memory();
    // Searching a palette over every pixel of a large photo is slow and finds
    // the same colours: search an evenly thinned sample, then map every pixel.
    const double pixels = double(in.width()) * in.height();
    const int step =
        pixels > kPaletteSamplePixels ? int(std::ceil(std::sqrt(pixels / kPaletteSamplePixels))) : 1;
    const VImage sample = step > 1 ? in.subsample(step, step).copy_memory() : in;
    RowSource sampleRows{static_cast<const unsigned char *>(sample.data()), sample.width()};
    RowSource allRows{static_cast<const unsigned char *>(in.data()), in.width()};
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), fixed.isEmpty() ? maxColours : int(fixed.size()));
    liq_set_speed(attr.get(), 8);
    liq_attr_set_progress_callback(attr.get(), liqProgress, nullptr);
    std::unique_ptr<liq_image, LiqDeleter> searched(
        liq_image_create_custom(attr.get(), feedRow, &sampleRows, sample.width(), sample.height(), 0));
    std::unique_ptr<liq_image, LiqDeleter> whole(
        step > 1 ? liq_image_create_custom(attr.get(), feedRow, &allRows, in.width(), in.height(), 0)
                 : nullptr);
    liq_image *image = step > 1 ? whole.get() : searched.get();
    if (!searched || !image)
        throw ImagingError(Failure::Processing, QStringLiteral("quantiser refused the picture"));
    for (QRgb c : fixed)
        liq_image_add_fixed_color(searched.get(),
                                  liq_color{uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), 255});
    liq_result *raw = nullptr;
    const liq_error err = liq_image_quantize(searched.get(), attr.get(), &raw);
    std::unique_ptr<liq_result, LiqDeleter> result(raw);
    if (err == LIQ_ABORTED)
        throw ImagingError(Failure::Aborted);
    if (err != LIQ_OK || !result)
        throw ImagingError(Failure::Processing, QStringLiteral("quantiser failed (%1)").arg(int(err)));
    liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);
    IndexedPixels out;
    out.width = in.width();
    out.height = in.height();
    out.indices.resize(size_t(in.width()) * in.height());
    if (liq_write_remapped_image(result.get(), image, out.indices.data(), out.indices.size()) != LIQ_OK)
        throw ImagingError(Failure::Processing, QStringLiteral("quantiser could not map the picture"));
    const liq_palette *palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i)
        out.palette.append(qRgb(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b));
    return out;
}

// The indices as pixels again.
VImage expand(const IndexedPixels &indexed)
{
    std::vector<unsigned char> table(256 * 3, 0);
    for (int i = 0; i < indexed.palette.size(); ++i) {
        table[i * 3] = uchar(qRed(indexed.palette[i]));
        table[i * 3 + 1] = uchar(qGreen(indexed.palette[i]));
        table[i * 3 + 2] = uchar(qBlue(indexed.palette[i]));
    }
    void *lutData = g_malloc(table.size());
    std::memcpy(lutData, table.data(), table.size());
    const VImage lut = VImage::new_from_memory_steal(lutData, table.size(), 256, 1, 3, VIPS_FORMAT_UCHAR);
    const VImage index =
        VImage::new_from_memory(const_cast<unsigned char *>(indexed.indices.data()), indexed.indices.size(),
                                indexed.width, indexed.height, 1, VIPS_FORMAT_UCHAR);
    return detail::materialise(index.maplut(lut))
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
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
        const IndexedPixels indexed = quantise(image.pixels(), wanted, dither, fixed);
        Image out = image.withPixels(expand(indexed));
        out.setBitsPerPixel(bits);
        out.setPalette(indexed.palette);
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
            std::unordered_map<QRgb, unsigned char> lookup;
            for (int i = palette.size() - 1; i >= 0; --i)
                lookup[palette[i] | 0xFF000000u] = uchar(i);
            IndexedPixels out;
            out.width = in.width();
            out.height = in.height();
            out.palette = palette;
            out.indices.resize(size_t(in.width()) * in.height());
            const auto *p = static_cast<const unsigned char *>(in.data());
            bool complete = true;
            for (size_t i = 0; i < out.indices.size() && complete; ++i, p += 3) {
                const auto found = lookup.find(qRgb(p[0], p[1], p[2]));
                complete = found != lookup.end();
                if (complete)
                    out.indices[i] = found->second;
            }
            if (complete)
                return out;
        }
        return quantise(in, maxColours, false, {});
    });
}

} // namespace imaging
