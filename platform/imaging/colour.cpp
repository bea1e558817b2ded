#include "platform/imaging/colour.h"

#include "platform/imaging/rows.h"
#include "platform/imaging/vipsops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace imaging {

using detail::mapPixels;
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

Image lutOperation(const Image &image, const Table &table, int from = 0)
{
    return mapPixels(
        image,
        [&](const unsigned char *src, unsigned char *dst, int n) {
            for (int i = 0; i < 3 * n; ++i)
                dst[i] = table[src[i]];
        },
        from);
}

// The share of the progress scale a first pass over the pixels takes.
constexpr int kFirstPass = 40;

// Runs visitRow(total, first pixel, count) over the rows of the region's
// bounding rectangle clipped to the picture (all of it without a region):
// the pixels an operation on the region's inside takes its figures from.
// Bands of rows run on all cores, each into its own total; the totals come
// back in order, so the sums never depend on the threads' timing.
template <typename T, typename F> std::vector<T> overBoundRows(const Image &image, T zero, F &&visitRow)
{
    const VImage pixels = detail::inMemory(image.pixels());
    const QRect clip = image.hasRegion() ? image.region()->bounds & image.rect() : image.rect();
    // A total a row would make 12 MB of histograms on a photo.
    constexpr int kBand = 32;
    const int bands = (std::max(0, clip.height()) + kBand - 1) / kBand;
    std::vector<T> totals(size_t(bands), zero);
    const auto *data = static_cast<const unsigned char *>(pixels.data());
    const size_t stride = size_t(pixels.width()) * 3;
    detail::forRowsOnCores(
        bands,
        [&](int band) {
            for (int y = band * kBand; y < std::min(clip.height(), (band + 1) * kBand); ++y)
                visitRow(totals[size_t(band)], data + stride * (clip.top() + y) + size_t(clip.left()) * 3,
                         clip.width());
        },
        0, kFirstPass);
    return totals;
}

// visit(total, pixel) over every pixel of the bounds, as overBoundRows.
template <typename T, typename F> std::vector<T> overBounds(const Image &image, T zero, F &&visit)
{
    return overBoundRows(image, zero, [&](T &total, const unsigned char *p, int n) {
        for (int x = 0; x < n; ++x, p += 3)
            visit(total, p);
    });
}

// Each channel a mix of the three by a 3 × 3 matrix (rows giving the output
// channels), rounded: summed in double and kept as float, as libvips'
// recombination does.
Image recombine(const Image &image, const std::vector<double> &m)
{
    return mapPixels(image, [&](const unsigned char *src, unsigned char *dst, int n) {
        for (int i = 0; i < n; ++i, src += 3, dst += 3)
            for (int k = 0; k < 3; ++k) {
                double t = 0;
                for (int j = 0; j < 3; ++j)
                    t += m[size_t(k) * 3 + j] * src[j];
                dst[k] = detail::castByte(float(t) + 0.5f);
            }
    });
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

// HSV in bytes as libvips keeps it: hue 0..255 for the whole circle (42.5
// to a sixth), saturation and value 0..255, with its float and double
// steps, so pictures round-trip exactly as they did through it.
void rgbToHsv(const unsigned char *p, unsigned char *q)
{
    const int r = p[0], g = p[1], b = p[2];
    int high, low, difference;
    double sixths = 0; // where the hue's sextant starts
    if (g < b) {
        if (b < r)
            high = r, low = g, difference = g - b, sixths = 6;
        else
            high = b, low = std::min(g, r), difference = r - g, sixths = 4;
    } else if (g < r) {
        high = r, low = b, difference = g - b;
    } else {
        high = g, low = std::min(b, r), difference = b - r, sixths = 2;
    }
    q[2] = static_cast<unsigned char>(high);
    if (high == 0) {
        q[0] = q[1] = 0;
        return;
    }
    const int delta = high - low;
    q[0] = delta == 0
               ? 0
               : static_cast<unsigned char>((double(float(difference) / float(delta)) + sixths) * 42.5);
    q[1] = static_cast<unsigned char>(float(delta) * 255.0f / float(high));
}

class HsvToRgb
{
public:
    HsvToRgb()
    {
        for (int h = 0; h < 256; ++h)
            m_ramp[h] = 1 - std::fabs(std::fmod(h / 42.5, 2) - 1);
    }

    void operator()(const unsigned char *p, unsigned char *q) const
    {
        const int h = p[0];
        const float chroma = float(p[2] * p[1] / 255.0);
        const float second = float(chroma * m_ramp[h]);
        const float floor = p[2] - chroma;
        const float values[3] = {chroma + floor, second + floor, floor};
        // Which of the three each channel takes, by sextant of the hue.
        static const int order[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
        const int sextant = h < 42 ? 0 : h < 85 ? 1 : h < 127 ? 2 : h < 170 ? 3 : h < 212 ? 4 : 5;
        for (int k = 0; k < 3; ++k)
            q[k] = static_cast<unsigned char>(values[order[sextant][k]]);
    }

private:
    double m_ramp[256];
};

// The equalising table for a channel's counts: libvips' own cumulative and
// normalising steps on the 256-entry histogram, so the mapping stays its.
std::vector<int> equalisingTable(const std::array<quint32, 256> &counts)
{
    return detail::guarded([&] {
        const VImage hist = VImage::new_from_memory(const_cast<quint32 *>(counts.data()), sizeof(counts), 256,
                                                    1, 1, VIPS_FORMAT_UINT)
                                .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_HISTOGRAM));
        const VImage table = hist.hist_cum().hist_norm().cast(VIPS_FORMAT_INT).copy_memory();
        const int *t = static_cast<const int *>(table.data());
        return std::vector<int>(t, t + 256);
    });
}

// Each pixel's channels moved by the shift its brightness byte is given,
// held to 0..255, read from a table: a row of 256 results for each
// brightness, so a channel costs one look-up.
void shiftByBrightness(const unsigned char *src, unsigned char *dst, const unsigned char *brightness,
                       const unsigned char *shifted, int n)
{
    for (int i = 0; i < n; ++i, src += 3, dst += 3) {
        const unsigned char *row = shifted + size_t(brightness[i]) * 256;
        dst[0] = row[src[0]];
        dst[1] = row[src[1]];
        dst[2] = row[src[2]];
    }
}

// Adds the count of each value of n bytes to counts. Four tables take
// turns, so that a run of one value (a sky, a wall) does not wait on its
// own count at every byte.
void countBytes(const unsigned char *bytes, int n, std::array<quint32, 256> &counts)
{
    std::array<std::array<quint32, 256>, 4> part{};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        ++part[0][bytes[i]];
        ++part[1][bytes[i + 1]];
        ++part[2][bytes[i + 2]];
        ++part[3][bytes[i + 3]];
    }
    for (; i < n; ++i)
        ++part[0][bytes[i]];
    for (int v = 0; v < 256; ++v)
        counts[size_t(v)] +=
            part[0][size_t(v)] + part[1][size_t(v)] + part[2][size_t(v)] + part[3][size_t(v)];
}

// Brightness equalised alone: the counts of each brightness byte, then
// every channel shifted by its pixel's change.
Image equaliseBrightness(const Image &image)
{
    using Counts = std::array<quint32, 256>;
    const std::vector<Counts> rows =
        overBoundRows(image, Counts{}, [](Counts &c, const unsigned char *p, int n) {
            std::vector<unsigned char> brightness(static_cast<size_t>(n));
            detail::lumaByteRow(p, brightness.data(), n);
            countBytes(brightness.data(), n, c);
        });
    Counts total{};
    for (const Counts &r : rows)
        for (int v = 0; v < 256; ++v)
            total[v] += r[v];
    const std::vector<int> table = equalisingTable(total);
    std::vector<unsigned char> shifted(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int c = 0; c < 256; ++c)
            shifted[size_t(y) * 256 + size_t(c)] =
                static_cast<unsigned char>(std::clamp(c + table[y] - y, 0, 255));
    return mapPixels(
        image,
        [&](const unsigned char *src, unsigned char *dst, int n) {
            std::vector<unsigned char> brightness(static_cast<size_t>(n));
            detail::lumaByteRow(src, brightness.data(), n);
            shiftByBrightness(src, dst, brightness.data(), shifted.data(), n);
        },
        kFirstPass);
}

} // namespace

Image greyScale(const Image &image, int bits)
{
    requireRange(bits, 8, 8);
    detail::requireImage(image);
    return detail::guarded([&] {
        const int w = image.width();
        Image out = image.withPixels(
            detail::eachRowOnCores(image.pixels(), [w](const unsigned char *src, unsigned char *dst, int y) {
                const unsigned char *p = src + size_t(y) * w * 3;
                for (int x = 0; x < w; ++x, p += 3, dst += 3)
                    dst[0] = dst[1] = dst[2] = detail::lumaByte(p);
            }));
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
    detail::requireImage(image);
    struct Sum
    {
        double luma = 0;
        qint64 count = 0;
    };
    const std::vector<Sum> rows = overBounds(image, Sum{}, [](Sum &s, const unsigned char *p) {
        s.luma += detail::lumaOf(p);
        ++s.count;
    });
    Sum total;
    for (const Sum &r : rows)
        total.luma += r.luma, total.count += r.count;
    if (total.count == 0)
        return image;
    return lutOperation(image, contrastTable(change, total.luma / double(total.count)), kFirstPass);
}

Image changeSaturation(const Image &image, int change)
{
    requireRange(change, -1000, 1000);
    // Each channel moves away from (or towards) the pixel's grey:
    // c' = f c + (1 - f) grey, one matrix for the whole step.
    const double f = (1000.0 + change) / 1000.0, g = 1.0 - f;
    const double r = 0.299 * g, gr = 0.587 * g, b = 0.114 * g;
    return recombine(image, {f + r, gr, b, r, f + gr, b, r, gr, f + b});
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
    const HsvToRgb back;
    // Every pixel goes to HSV and back, selected ones through the tables.
    return mapPixels(image, [&](const unsigned char *src, unsigned char *dst, int count) {
        for (int i = 0; i < count; ++i, src += 3, dst += 3) {
            unsigned char hsv[3];
            rgbToHsv(src, hsv);
            if (maskTable[hsv[0]])
                hsv[0] = hue[hsv[0]], hsv[1] = sat[hsv[1]], hsv[2] = val[hsv[2]];
            back(hsv, dst);
        }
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
    detail::requireImage(image);
    // Brightness is equalised alone, every channel shifted by its change,
    // which keeps hues; otherwise each channel by its own counts.
    if (flags == kEqualizeBrightness)
        return equaliseBrightness(image);
    using Counts = std::array<std::array<quint32, 256>, 3>;
    const std::vector<Counts> rows = overBounds(image, Counts{}, [&](Counts &c, const unsigned char *p) {
        for (int k = 0; k < 3; ++k)
            ++c[k][p[k]];
    });
    Counts total{};
    for (const Counts &r : rows)
        for (int k = 0; k < 3; ++k)
            for (int v = 0; v < 256; ++v)
                total[k][v] += r[k][v];
    std::array<std::vector<int>, 3> tables;
    for (int k = 0; k < 3; ++k)
        tables[k] = equalisingTable(total[k]);
    return mapPixels(
        image,
        [&](const unsigned char *src, unsigned char *dst, int n) {
            for (int i = 0; i < n; ++i, src += 3, dst += 3)
                for (int k = 0; k < 3; ++k)
                    dst[k] = static_cast<unsigned char>(std::clamp(tables[k][src[k]], 0, 255));
        },
        kFirstPass);
}

Image stretchIntensity(const Image &image)
{
    detail::requireImage(image);
    const std::vector<std::pair<int, int>> rows =
        overBounds(image, std::pair{255, 0}, [](std::pair<int, int> &range, const unsigned char *p) {
            for (int k = 0; k < 3; ++k)
                range = {std::min<int>(range.first, p[k]), std::max<int>(range.second, p[k])};
        });
    int low = 255, high = 0;
    for (const auto &[l, h] : rows)
        low = std::min(low, l), high = std::max(high, h);
    if (high <= low)
        return image;
    return lutOperation(image, makeTable([&](int v) { return (v - low) * 255.0 / (high - low); }),
                        kFirstPass);
}

Image intensityDetect(const Image &image, int low, int high, TColor inside, TColor outside, Channel channel)
{
    requireRange(low, 0, 255);
    requireRange(high, 0, 255);
    const TColor in = ColorToRGB(inside), out = ColorToRGB(outside);
    auto byte = [](int v) { return static_cast<unsigned char>(v); };
    const unsigned char colours[2][3] = {{byte(GetRValue(out)), byte(GetGValue(out)), byte(GetBValue(out))},
                                         {byte(GetRValue(in)), byte(GetGValue(in)), byte(GetBValue(in))}};
    std::array<bool, 256> selected;
    for (int v = 0; v < 256; ++v)
        selected[v] = v >= low && v <= high;
    const int band = int(channel) - 1;
    return mapPixels(image, [&](const unsigned char *src, unsigned char *dst, int n) {
        for (int i = 0; i < n; ++i, src += 3, dst += 3) {
            const int value = band < 0 ? detail::lumaByte(src) : src[band];
            std::memcpy(dst, colours[selected[value]], 3);
        }
    });
}

Image invert(const Image &image)
{
    return mapPixels(image, [](const unsigned char *src, unsigned char *dst, int n) {
        for (int i = 0; i < 3 * n; ++i)
            dst[i] = static_cast<unsigned char>(255 - src[i]);
    });
}

Image fill(const Image &image, TColor colour)
{
    const TColor c = ColorToRGB(colour);
    const unsigned char rgb[3] = {static_cast<unsigned char>(GetRValue(c)),
                                  static_cast<unsigned char>(GetGValue(c)),
                                  static_cast<unsigned char>(GetBValue(c))};
    return mapPixels(image, [&](const unsigned char *, unsigned char *dst, int n) {
        for (int i = 0; i < n; ++i, dst += 3)
            std::memcpy(dst, rgb, 3);
    });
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
    return recombine(image, m);
}

} // namespace imaging
