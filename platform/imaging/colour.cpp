#include "platform/imaging/colour.h"

#include "platform/imaging/vipsops.h"

#include <algorithm>
#include <cmath>

namespace imaging {

using detail::applyInside;
using detail::applyLut;
using detail::requireRange;
using vips::VImage;

namespace {

using Table = std::vector<unsigned char>;

unsigned char clampByte(double v)
{
    return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
}

template <typename F> Table makeTable(F &&f)
{
    Table t(256);
    for (int v = 0; v < 256; ++v)
        t[v] = clampByte(f(v));
    return t;
}

Image lutOperation(const Image &image, const Table &table)
{
    return applyInside(image, [&](const VImage &in) { return applyLut(in, table); });
}

// A 3 × 3 colour matrix, rows giving the output channels.
VImage recombMatrix(std::vector<double> values)
{
    return VImage::new_matrix(3, 3, values.data(), int(values.size()));
}

double contrastFactor(int change)
{
    if (change <= 0)
        return (1000.0 + change) / 1000.0;
    return change >= 1000 ? 1000.0 : 1000.0 / (1000.0 - change);
}

Table contrastTable(int change, double pivot)
{
    const double f = contrastFactor(change);
    return makeTable([&](int v) { return pivot + (v - pivot) * f; });
}

} // namespace

Image greyScale(const Image &image, int bits)
{
    requireRange(bits, 8, 8);
    detail::requireImage(image);
    return detail::guarded([&] {
        const VImage y = detail::toUchar(detail::luma(image.pixels()) + 0.5);
        Image out = image.withPixels(detail::materialise(detail::join(y, y, y)));
        QVector<QRgb> ramp(256);
        for (int i = 0; i < 256; ++i)
            ramp[i] = qRgb(i, i, i);
        out.setBitsPerPixel(8);
        out.setPalette(ramp);
        return out;
    });
}

Image changeIntensity(const Image &image, int change)
{
    requireRange(change, -1000, 1000);
    const double c = change / 1000.0;
    return lutOperation(image, makeTable([&](int v) { return c >= 0 ? v + (255 - v) * c : v * (1 + c); }));
}

Image changeContrast(const Image &image, int change)
{
    requireRange(change, -1000, 1000);
    return lutOperation(image, contrastTable(change, 127.5));
}

Image histoContrast(const Image &image, int change)
{
    requireRange(change, -1000, 1000);
    return applyInside(
        image, [&](const VImage &in) { return applyLut(in, contrastTable(change, detail::luma(in).avg())); });
}

Image changeSaturation(const Image &image, int change)
{
    requireRange(change, -1000, 1000);
    // Each channel moves away from (or towards) the pixel's grey:
    // c' = f c + (1 - f) grey, one matrix for the whole step.
    const double f = (1000.0 + change) / 1000.0, g = 1.0 - f;
    const double r = 0.299 * g, gr = 0.587 * g, b = 0.114 * g;
    const VImage matrix = recombMatrix({f + r, gr, b, r, f + gr, b, r, gr, f + b});
    return applyInside(image, [&](const VImage &in) { return in.recomb(matrix) + 0.5; });
}

HueTables HueTables::identity(int length)
{
    HueTables t;
    t.mask.assign(length, 1);
    for (int i = 0; i < length; ++i) {
        t.hue.push_back(i);
        t.saturation.push_back(i);
        t.value.push_back(i);
    }
    return t;
}

Image remapHue(const Image &image, const HueTables &tables)
{
    const int n = int(tables.mask.size());
    requireRange(n, 2, 1024);
    if (int(tables.hue.size()) != n || int(tables.saturation.size()) != n || int(tables.value.size()) != n)
        throw ImagingError(Failure::InvalidParameter, QStringLiteral("hue tables differ in length"));
    auto through = [n](const std::vector<int> &table) {
        return makeTable([&](int v) {
            const int entry = std::clamp(table[v * n / 256], 0, n - 1);
            // Entry i stands for the values that index to it; give back its centre.
            return (entry * 256.0 + 128.0) / n - 0.5;
        });
    };
    Table maskTable(256);
    for (int v = 0; v < 256; ++v)
        maskTable[v] = tables.mask[v * n / 256] ? 255 : 0;
    const Table hue = through(tables.hue), sat = through(tables.saturation), val = through(tables.value);
    return applyInside(image, [&](const VImage &in) {
        const VImage hsv = in.colourspace(VIPS_INTERPRETATION_HSV);
        const VImage h = hsv[0], s = hsv[1], v = hsv[2];
        const VImage selected = applyLut(h, maskTable);
        const VImage mapped =
            detail::join(selected.ifthenelse(applyLut(h, hue), h), selected.ifthenelse(applyLut(s, sat), s),
                         selected.ifthenelse(applyLut(v, val), v));
        return mapped.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_HSV))
            .colourspace(VIPS_INTERPRETATION_sRGB);
    });
}

Image gammaCorrect(const Image &image, int gamma)
{
    requireRange(gamma, 1, 1000);
    const double g = gamma / 100.0;
    return lutOperation(image, makeTable([&](int v) { return 255.0 * std::pow(v / 255.0, 1.0 / g); }));
}

Image histoEqualize(const Image &image, int flags)
{
    return applyInside(image, [&](const VImage &in) {
        if (flags != kEqualizeBrightness)
            return detail::join(in[0].hist_equal(), in[1].hist_equal(), in[2].hist_equal());
        // Shift every channel by the brightness change, which keeps hues.
        const VImage y = detail::toUchar(detail::luma(in) + 0.5);
        const VImage equalised = y.hist_equal();
        return in + (equalised.cast(VIPS_FORMAT_INT) - y.cast(VIPS_FORMAT_INT));
    });
}

Image stretchIntensity(const Image &image)
{
    return applyInside(image, [&](const VImage &in) {
        const double low = in.min(), high = in.max();
        if (high <= low)
            return in;
        return applyLut(in, makeTable([&](int v) { return (v - low) * 255.0 / (high - low); }));
    });
}

Image intensityDetect(const Image &image, int low, int high, TColor inside, TColor outside, Channel channel)
{
    requireRange(low, 0, 255);
    requireRange(high, 0, 255);
    return applyInside(image, [&](const VImage &in) {
        const VImage value =
            channel == Channel::Master ? detail::toUchar(detail::luma(in) + 0.5) : in[int(channel) - 1];
        return ((value >= low) & (value <= high))
            .ifthenelse(detail::colourVector(inside), detail::colourVector(outside));
    });
}

Image invert(const Image &image)
{
    return applyInside(image, [](const VImage &in) { return in.invert(); });
}

Image fill(const Image &image, TColor colour)
{
    return applyInside(image,
                       [&](const VImage &in) { return in.new_from_image(detail::colourVector(colour)); });
}

Image solarize(const Image &image, int threshold)
{
    requireRange(threshold, 0, 255);
    return lutOperation(image, makeTable([&](int v) { return v >= threshold ? 255 - v : v; }));
}

Image posterize(const Image &image, int levels)
{
    requireRange(levels, 2, 64);
    const double step = 255.0 / (levels - 1);
    return lutOperation(image, makeTable([&](int v) { return std::round(v / step) * step; }));
}

Image colouredGrey(const Image &image, int redWeight, int greenWeight, int blueWeight, int redFactor,
                   int greenFactor, int blueFactor)
{
    for (int w : {redWeight, greenWeight, blueWeight})
        requireRange(w, 0, 1000);
    for (int f : {redFactor, greenFactor, blueFactor})
        requireRange(f, -1000, 1000);
    const int total = redWeight + greenWeight + blueWeight;
    requireRange(total, 1, 3000);
    const double mean = (redFactor + greenFactor + blueFactor) / 3.0;
    std::vector<double> m;
    for (int factor : {redFactor, greenFactor, blueFactor}) {
        const double tint = (1000 + factor - mean) / 1000 / total;
        for (int weight : {redWeight, greenWeight, blueWeight})
            m.push_back(tint * weight);
    }
    const VImage matrix = recombMatrix(m);
    return applyInside(image, [&](const VImage &in) { return in.recomb(matrix) + 0.5; });
}

} // namespace imaging
