#include "platform/imaging/filters.h"

#include "platform/imaging/rows.h"
#include "platform/imaging/vipsops.h"

#include <QtGlobal>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <thread>

namespace imaging {

using detail::applyInside;
using detail::eachRowOnCores;
using detail::requireRange;
using vips::VImage;

namespace {

VImage matrix(int width, int height, std::vector<double> values, double scale = 1, double offset = 0)
{
    VImage m = VImage::new_matrix(width, height, values.data(), int(values.size()));
    m.set("scale", scale);
    m.set("offset", offset);
    return m;
}

VImage convolve(const VImage &in, const VImage &mask, VipsPrecision precision)
{
    return in.conv(mask, VImage::option()->set("precision", precision));
}

// Most frequent brightness of each neighbourhood: libvips has no mode filter.
// Brightness is grouped into this many bins.
constexpr int kOilBins = 32;

VImage oilifyPixels(const VImage &input, int size)
{
    const int w = input.width(), h = input.height(), r = size / 2;
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        for (int x = 0; x < w; ++x) {
            // Only the bins that occur, found by a short search: clearing a
            // whole table for every pixel costs more than the counting.
            std::array<int, kOilBins> bins, count, sum0, sum1, sum2;
            int used = 0;
            for (int dy = -r; dy <= size - 1 - r; ++dy) {
                const int yy = std::clamp(y + dy, 0, h - 1);
                for (int dx = -r; dx <= size - 1 - r; ++dx) {
                    const int xx = std::clamp(x + dx, 0, w - 1);
                    const unsigned char *p = src + (size_t(yy) * w + xx) * 3;
                    const int bin = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8 >> 3;
                    int i = 0;
                    while (i < used && bins[i] != bin)
                        ++i;
                    if (i == used) {
                        bins[i] = bin;
                        count[i] = sum0[i] = sum1[i] = sum2[i] = 0;
                        ++used;
                    }
                    ++count[i];
                    sum0[i] += p[0];
                    sum1[i] += p[1];
                    sum2[i] += p[2];
                }
            }
            int best = 0;
            for (int i = 1; i < used; ++i)
                if (count[i] > count[best] || (count[i] == count[best] && bins[i] < bins[best]))
                    best = i;
            unsigned char *q = out + size_t(x) * 3;
            const int n = count[best];
            q[0] = static_cast<unsigned char>((sum0[best] + n / 2) / n);
            q[1] = static_cast<unsigned char>((sum1[best] + n / 2) / n);
            q[2] = static_cast<unsigned char>((sum2[best] + n / 2) / n);
        }
    });
}

// Rows y - 1, y and y + 1 of an 8-bit three-band picture, each with one
// pixel repeated past either end (and the outer rows repeated past the top
// and bottom): libvips' 3 x 3 neighbourhoods see the same edges.
std::vector<unsigned char> paddedRows(const unsigned char *src, int w, int h, int y)
{
    const size_t stride = size_t(w) * 3;
    std::vector<unsigned char> padded((stride + 6) * 3);
    for (int k = 0; k < 3; ++k) {
        const unsigned char *from = src + size_t(std::clamp(y + k - 1, 0, h - 1)) * stride;
        unsigned char *to = padded.data() + size_t(k) * (stride + 6);
        std::memcpy(to, from, 3);
        std::memcpy(to + 3, from, stride);
        std::memcpy(to + 3 + stride, from + stride - 3, 3);
    }
    return padded;
}

inline void order(unsigned char &a, unsigned char &b)
{
    const unsigned char low = std::min(a, b);
    b = std::max(a, b);
    a = low;
}

// The 3 x 3 median, the same as libvips' rank filter gives (edges repeat the
// outer pixels) at several times its speed: a fixed network of nineteen
// exchanges finds the middle of nine, on whole rows of bytes at once.
VImage median3Pixels(const VImage &input)
{
    const int w = input.width(), h = input.height(), stride = w * 3;
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        const std::vector<unsigned char> padded = paddedRows(src, w, h, y);
        const unsigned char *r0 = padded.data(), *r1 = r0 + stride + 6, *r2 = r1 + stride + 6;
        for (int i = 0; i < stride; ++i) {
            unsigned char p0 = r0[i], p1 = r0[i + 3], p2 = r0[i + 6];
            unsigned char p3 = r1[i], p4 = r1[i + 3], p5 = r1[i + 6];
            unsigned char p6 = r2[i], p7 = r2[i + 3], p8 = r2[i + 6];
            order(p1, p2), order(p4, p5), order(p7, p8), order(p0, p1), order(p3, p4), order(p6, p7);
            order(p1, p2), order(p4, p5), order(p7, p8), order(p0, p3), order(p5, p8), order(p4, p7);
            order(p3, p6), order(p1, p4), order(p2, p5), order(p4, p7), order(p4, p2), order(p6, p4);
            order(p4, p2);
            out[i] = p4;
        }
    });
}

// |sum of kernel x neighbourhood| capped at 255 for a 3 x 3 integer kernel,
// what libvips' integer convolution of the picture widened to 16 bits gives,
// without the widening and at several times its speed.
VImage kernel3Pixels(const VImage &input, const std::array<double, 9> &kernel)
{
    const int w = input.width(), h = input.height(), stride = w * 3;
    std::array<int, 9> k;
    for (int i = 0; i < 9; ++i)
        k[i] = int(kernel[i]);
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        const std::vector<unsigned char> padded = paddedRows(src, w, h, y);
        const unsigned char *r0 = padded.data(), *r1 = r0 + stride + 6, *r2 = r1 + stride + 6;
        for (int i = 0; i < stride; ++i) {
            const int sum = k[0] * r0[i] + k[1] * r0[i + 3] + k[2] * r0[i + 6] + k[3] * r1[i] +
                            k[4] * r1[i + 3] + k[5] * r1[i + 6] + k[6] * r2[i] + k[7] * r2[i + 3] +
                            k[8] * r2[i + 6];
            out[i] = static_cast<unsigned char>(std::min(std::abs(sum), 255));
        }
    });
}

// The mean of the picture shifted by each offset, edges repeated: what
// libvips gives for the sum of shifted copies, divided and rounded in
// float, in one pass and without the copies.
VImage smearPixels(const VImage &input, const std::vector<std::pair<int, int>> &offsets)
{
    const int w = input.width(), h = input.height();
    const size_t stride = size_t(w) * 3;
    const float scale = float(1.0 / double(offsets.size()));
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        std::vector<std::uint32_t> sum(stride, 0);
        for (const auto &[dx, dy] : offsets) {
            const unsigned char *row = src + size_t(std::clamp(y + dy, 0, h - 1)) * stride;
            // Columns whose source x + dx lies before, inside and past the row.
            const int x0 = std::clamp(-dx, 0, w), x1 = std::clamp(w - dx, x0, w);
            for (int x = 0; x < x0; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[size_t(x) * 3 + c] += row[c];
            const std::ptrdiff_t shift = 3 * std::ptrdiff_t(dx);
            for (std::ptrdiff_t i = std::ptrdiff_t(x0) * 3; i < std::ptrdiff_t(x1) * 3; ++i)
                sum[i] += row[i + shift];
            for (int x = x1; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[size_t(x) * 3 + c] += row[stride - 3 + c];
        }
        for (size_t i = 0; i < stride; ++i)
            out[i] = detail::castByte(float(sum[i]) * scale + 0.5f);
    });
}

struct FilterKernel
{
    int code;
    std::array<double, 9> k;
};

// Rows top to bottom. Compass gradients turn clockwise from north.
constexpr FilterKernel kFilters[] = {
    {8, {1, 1, 1, 1, -2, 1, -1, -1, -1}},    {9, {1, 1, 1, -1, -2, 1, -1, -1, 1}},
    {10, {-1, 1, 1, -1, -2, 1, -1, 1, 1}},   {11, {-1, -1, 1, -1, -2, 1, 1, 1, 1}},
    {12, {-1, -1, -1, 1, -2, 1, 1, 1, 1}},   {13, {1, -1, -1, 1, -2, -1, 1, 1, 1}},
    {14, {1, 1, -1, 1, -2, -1, 1, 1, -1}},   {15, {1, 1, 1, 1, -2, -1, 1, -1, -1}},
    {16, {0, -1, 0, -1, 4, -1, 0, -1, 0}},   {17, {-1, -1, -1, -1, 8, -1, -1, -1, -1}},
    {18, {1, -2, 1, -2, 4, -2, 1, -2, 1}},   {19, {-1, 0, -1, 0, 4, 0, -1, 0, -1}},
    {20, {0, -1, 0, 0, 2, 0, 0, -1, 0}},     {21, {0, 0, 0, -1, 2, -1, 0, 0, 0}},
    {22, {-1, -2, -1, 0, 0, 0, 1, 2, 1}},    {23, {-1, 0, 1, -2, 0, 2, -1, 0, 1}},
    {24, {-1, -1, -1, 0, 0, 0, 1, 1, 1}},    {25, {-1, 0, 1, -1, 0, 1, -1, 0, 1}},
    {26, {-1, 0, 0, 0, 1, 0, 0, 0, 0}},      {27, {0, 0, 0, -1, 1, 0, 0, 0, 0}},
    {28, {0, -1, 0, 0, 1, 0, 0, 0, 0}},      {29, {-1, -1, -1, 2, 2, 2, -1, -1, -1}},
    {30, {-1, 2, -1, -1, 2, -1, -1, 2, -1}}, {31, {2, -1, -1, -1, 2, -1, -1, -1, 2}},
    {32, {-1, -1, 2, -1, 2, -1, 2, -1, -1}},
};

const FilterKernel *findFilter(int code)
{
    for (const FilterKernel &f : kFilters)
        if (f.code == code)
            return &f;
    return nullptr;
}

} // namespace

Image addNoise(const Image &image, int range, Channel channel)
{
    requireRange(range, 0, 1000);
    const double sigma = range * 255.0 / 1000.0 / 2.0;
    return applyInside(image, [&](const VImage &in) {
        const VImage noise = VImage::gaussnoise(in.width(), in.height(),
                                                VImage::option()->set("sigma", sigma)->set("mean", 0.0));
        if (channel == Channel::Master)
            return in + noise;
        std::vector<VImage> bands{in[0], in[1], in[2]};
        const int c = int(channel) - 1;
        bands[c] = bands[c] + noise;
        return VImage::bandjoin(bands);
    });
}

Image sharpen(const Image &image, int sharpness)
{
    requireRange(sharpness, -1000, 1000);
    // out = in + a (in - 3 × 3 mean): a in -1..2.
    const double a = sharpness >= 0 ? 2.0 * sharpness / 1000 : sharpness / 1000.0;
    const double edge = -a / 9 * 900, centre = (1 + a - a / 9) * 900;
    const std::vector<double> k{edge, edge, edge, edge, centre, edge, edge, edge, edge};
    std::vector<double> rounded;
    for (double v : k)
        rounded.push_back(std::round(v));
    double sum = 0;
    for (double v : rounded)
        sum += v;
    return applyInside(image, [&](const VImage &in) {
        return convolve(in, matrix(3, 3, rounded, sum), VIPS_PRECISION_INTEGER);
    });
}

Image averageFilter(const Image &image, int size)
{
    requireRange(size, 1, 99);
    if (size == 1)
        return image;
    return applyInside(image, [&](const VImage &in) {
        const VImage line = matrix(size, 1, std::vector<double>(size, 1.0), size);
        return in.convsep(line, VImage::option()->set("precision", VIPS_PRECISION_INTEGER));
    });
}

Image medianFilter(const Image &image, int size)
{
    requireRange(size, 1, 99);
    if (size == 1)
        return image;
    return applyInside(image, [&](const VImage &in) {
        return size == 3 ? median3Pixels(in) : in.rank(size, size, size * size / 2);
    });
}

Image despeckle(const Image &image)
{
    return medianFilter(image, 3);
}

Image oilify(const Image &image, int size)
{
    requireRange(size, 1, 99);
    if (size == 1)
        return image;
    return applyInside(image, [&](const VImage &in) { return oilifyPixels(in, size); });
}

Image mosaic(const Image &image, int size)
{
    requireRange(size, 1, 255);
    if (size == 1)
        return image;
    return applyInside(image, [&](const VImage &in) {
        const int w = in.width(), h = in.height();
        const int tilesX = (w + size - 1) / size, tilesY = (h + size - 1) / size;
        // Partial tiles at the right and bottom average only their own pixels:
        // extend by repeating the edge, which keeps a flat tile flat.
        const VImage padded =
            in.embed(0, 0, tilesX * size, tilesY * size, VImage::option()->set("extend", VIPS_EXTEND_COPY));
        const VImage means = padded.cast(VIPS_FORMAT_FLOAT).shrink(size, size) + 0.5;
        return detail::toUchar(means).zoom(size, size).crop(0, 0, w, h);
    });
}

Image emboss(const Image &image, int direction, int depth)
{
    requireRange(direction, 0, 7);
    requireRange(depth, 0, 1000);
    // Neighbour positions of the eight directions, north first, clockwise.
    static const int cell[8] = {1, 2, 5, 8, 7, 6, 3, 0};
    std::vector<double> k(9, 0.0);
    const double gain = 1.0 + depth / 100.0;
    k[cell[direction]] = gain;
    k[cell[(direction + 4) % 8]] = -gain;
    return applyInside(image, [&](const VImage &in) {
        const VImage y = detail::luma(in);
        const VImage relief = convolve(y, matrix(3, 3, k), VIPS_PRECISION_FLOAT) + 128.5;
        return detail::join(relief, relief, relief);
    });
}

bool isSpatialFilterCode(int code)
{
    return findFilter(code) != nullptr;
}

Image spatialFilter(const Image &image, int code)
{
    const FilterKernel *filter = findFilter(code);
    if (!filter)
        throw ImagingError(Failure::InvalidParameter, QStringLiteral("filter %1").arg(code));
    return applyInside(image, [&](const VImage &in) { return kernel3Pixels(in, filter->k); });
}

Image motionBlur(const Image &image, int dimension, int angle, bool unidirectional)
{
    requireRange(dimension, 1, 200);
    const double theta = angle / 100.0 * M_PI / 180.0;
    // The distinct pixel offsets along the smear, each counted once.
    std::set<std::pair<int, int>> offsets;
    for (int step = unidirectional ? 0 : -4 * dimension; step <= 4 * dimension; ++step) {
        const double t = step / 4.0;
        offsets.insert({int(std::lround(t * std::cos(theta))), int(std::lround(-t * std::sin(theta)))});
    }
    const std::vector<std::pair<int, int>> steps(offsets.begin(), offsets.end());
    return applyInside(image, [&](const VImage &in) { return smearPixels(in, steps); });
}

} // namespace imaging
