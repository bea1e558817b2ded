#include "platform/imaging/filters.h"

#include "platform/imaging/rows.h"
#include "platform/imaging/vipsops.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glib.h>
#include <set>
#include <vector>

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

// One output row of the 3 × 3 oil paint: the same mode and mean as the
// general loop below, but worked out for many pixels side by side. Each of
// the nine samples counts its equals among the nine (its bin's count); the
// most frequent bin, the lowest of equals, is the greatest count × bins +
// (bins - 1 - bin); the pixels in it are averaged, rounded. bins and
// channels are the three source rows, edges repeated, deinterleaved.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default"), optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void oilRow3(const std::uint16_t *const bins[3], const std::uint16_t *const channels[3][3], int w,
             unsigned char *out)
{
    constexpr int kBlock = 256;
    std::uint16_t best[kBlock], most[kBlock];
    std::uint8_t mean[3][kBlock];
    for (int x0 = 0; x0 < w; x0 += kBlock) {
        const int n = std::min(kBlock, w - x0);
        for (int i = 0; i < n; ++i) {
            const int x = x0 + i;
            const std::uint16_t s[9] = {bins[0][x], bins[0][x + 1], bins[0][x + 2],
                                        bins[1][x], bins[1][x + 1], bins[1][x + 2],
                                        bins[2][x], bins[2][x + 1], bins[2][x + 2]};
            std::uint16_t key = 0;
#pragma GCC unroll 9
            for (int m = 0; m < 9; ++m) {
                std::uint16_t count = 0;
#pragma GCC unroll 9
                for (int k = 0; k < 9; ++k)
                    count += std::uint16_t(s[m] == s[k]);
                key = std::max<std::uint16_t>(key, std::uint16_t(count * kOilBins + (kOilBins - 1 - s[m])));
            }
            best[i] = std::uint16_t(kOilBins - 1 - (key & (kOilBins - 1)));
            most[i] = std::uint16_t(key / kOilBins);
        }
        const std::uint16_t *const b0 = bins[0] + x0, *const b1 = bins[1] + x0, *const b2 = bins[2] + x0;
        for (int c = 0; c < 3; ++c) {
            const std::uint16_t *const c0 = channels[0][c] + x0, *const c1 = channels[1][c] + x0,
                                       *const c2 = channels[2][c] + x0;
            for (int i = 0; i < n; ++i) {
                const std::uint16_t want = best[i];
                std::uint16_t sum = 0;
#pragma GCC unroll 3
                for (int j = 0; j < 3; ++j) {
                    sum += std::uint16_t(c0[i + j] & -std::uint16_t(b0[i + j] == want));
                    sum += std::uint16_t(c1[i + j] & -std::uint16_t(b1[i + j] == want));
                    sum += std::uint16_t(c2[i + j] & -std::uint16_t(b2[i + j] == want));
                }
                // Exact: a quotient of numbers this small is never within
                // float's rounding of the next whole number.
                mean[c][i] = static_cast<std::uint8_t>(float(sum + most[i] / 2) / float(most[i]));
            }
        }
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                out[size_t(x0 + i) * 3 + c] = mean[c][i];
    }
}

VImage oilify3Pixels(const VImage &input)
{
    const int w = input.width(), h = input.height();
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        const size_t padded = size_t(w) + 2;
        std::vector<std::uint16_t> scratch(padded * 12);
        const std::uint16_t *bins[3];
        const std::uint16_t *channels[3][3];
        for (int k = 0; k < 3; ++k) {
            const unsigned char *row = src + size_t(std::clamp(y + k - 1, 0, h - 1)) * w * 3;
            std::uint16_t *b = scratch.data() + padded * (k * 4);
            std::uint16_t *ch[3] = {b + padded, b + padded * 2, b + padded * 3};
            for (size_t i = 0; i < padded; ++i) {
                const unsigned char *p = row + size_t(std::clamp(int(i) - 1, 0, w - 1)) * 3;
                b[i] = std::uint16_t((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 11);
                ch[0][i] = p[0], ch[1][i] = p[1], ch[2][i] = p[2];
            }
            bins[k] = b;
            for (int c = 0; c < 3; ++c)
                channels[k][c] = ch[c];
        }
        oilRow3(bins, channels, w, out);
    });
}

VImage oilifyPixels(const VImage &input, int size)
{
    const int w = input.width(), h = input.height(), r = size / 2;
    // Source columns of the neighbourhoods, edges repeated: column x of the
    // output reads padded columns x .. x + size - 1.
    std::vector<int> column(size_t(w) + size - 1);
    for (size_t i = 0; i < column.size(); ++i)
        column[i] = std::clamp(int(i) - r, 0, w - 1);
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        // Each source row's pixels and brightness bins, looked up once per
        // output row rather than once per neighbourhood.
        std::vector<const unsigned char *> rows(static_cast<size_t>(size));
        std::vector<unsigned char> bins(size_t(size) * column.size());
        for (int k = 0; k < size; ++k) {
            rows[k] = src + size_t(std::clamp(y + k - r, 0, h - 1)) * w * 3;
            for (size_t i = 0; i < column.size(); ++i) {
                const unsigned char *p = rows[k] + size_t(column[i]) * 3;
                bins[k * column.size() + i] =
                    static_cast<unsigned char>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 11);
            }
        }
        // Counts are raised for a neighbourhood's samples and set back to
        // zero for the same samples after it: no table is cleared whole.
        std::array<int, kOilBins> count{};
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < size; ++k)
                for (int j = 0; j < size; ++j)
                    ++count[bins[k * column.size() + x + j]];
            // The most frequent bin, the lowest of equals, without branches:
            // count and bin packed into one key, greatest wins.
            int key = 0;
            for (int k = 0; k < size; ++k)
                for (int j = 0; j < size; ++j) {
                    const int bin = bins[k * column.size() + x + j];
                    key = std::max(key, count[bin] * kOilBins + (kOilBins - 1 - bin));
                }
            const int best = kOilBins - 1 - key % kOilBins, most = key / kOilBins;
            int sum0 = 0, sum1 = 0, sum2 = 0;
            for (int k = 0; k < size; ++k)
                for (int j = 0; j < size; ++j) {
                    const int bin = bins[k * column.size() + x + j];
                    count[bin] = 0;
                    const int take = -int(bin == best);
                    const unsigned char *p = rows[k] + size_t(column[x + j]) * 3;
                    sum0 += p[0] & take, sum1 += p[1] & take, sum2 += p[2] & take;
                }
            unsigned char *q = out + size_t(x) * 3;
            q[0] = static_cast<unsigned char>((sum0 + most / 2) / most);
            q[1] = static_cast<unsigned char>((sum1 + most / 2) / most);
            q[2] = static_cast<unsigned char>((sum2 + most / 2) / most);
        }
    });
}

// Flat tiles of size × size from the top left, each the mean of its pixels;
// partial tiles at the right and bottom count their edge pixels repeated,
// which keeps a flat tile flat. The means are taken as libvips' shrink of
// the float picture takes them: columns first, then across, in double,
// each stage kept as float.
VImage mosaicPixels(const VImage &input, int size)
{
    const VImage in = detail::inMemory(input);
    const int w = in.width(), h = in.height(), tilesX = (w + size - 1) / size;
    const auto *src = static_cast<const unsigned char *>(in.data());
    const size_t stride = size_t(w) * 3;
    return detail::renderOnCores(w, h, (h + size - 1) / size, [&](unsigned char *dst, int tile) {
        const int y0 = tile * size;
        std::vector<double> columns(size_t(tilesX) * size * 3, 0.0);
        for (int k = 0; k < size; ++k) {
            const unsigned char *row = src + stride * std::min(y0 + k, h - 1);
            for (size_t x = 0; x < columns.size() / 3; ++x) {
                const unsigned char *p = row + size_t(std::min<size_t>(x, w - 1)) * 3;
                for (int c = 0; c < 3; ++c)
                    columns[x * 3 + c] += p[c];
            }
        }
        std::vector<unsigned char> tiles(size_t(tilesX) * 3);
        for (int t = 0; t < tilesX; ++t)
            for (int c = 0; c < 3; ++c) {
                double across = 0;
                for (int j = 0; j < size; ++j)
                    across += float(columns[(size_t(t) * size + j) * 3 + c] / size);
                tiles[size_t(t) * 3 + c] = detail::castByte(float(across / size) + 0.5f);
            }
        for (int y = y0; y < std::min(h, y0 + size); ++y) {
            unsigned char *q = dst + stride * y;
            for (int x = 0; x < w; ++x)
                std::memcpy(q + size_t(x) * 3, tiles.data() + size_t(x / size) * 3, 3);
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

// The rows never overlap the output: told so, and asked to vectorise (which
// -O2 leaves out), the compiler works on many bytes at once.
[[gnu::optimize("tree-vectorize")]] void medianRow(const unsigned char *__restrict r0,
                                                   const unsigned char *__restrict r1,
                                                   const unsigned char *__restrict r2,
                                                   unsigned char *__restrict out, int n)
{
    for (int i = 0; i < n; ++i) {
        unsigned char p0 = r0[i], p1 = r0[i + 3], p2 = r0[i + 6];
        unsigned char p3 = r1[i], p4 = r1[i + 3], p5 = r1[i + 6];
        unsigned char p6 = r2[i], p7 = r2[i + 3], p8 = r2[i + 6];
        order(p1, p2), order(p4, p5), order(p7, p8), order(p0, p1), order(p3, p4), order(p6, p7);
        order(p1, p2), order(p4, p5), order(p7, p8), order(p0, p3), order(p5, p8), order(p4, p7);
        order(p3, p6), order(p1, p4), order(p2, p5), order(p4, p7), order(p4, p2), order(p6, p4);
        order(p4, p2);
        out[i] = p4;
    }
}

[[gnu::optimize("tree-vectorize")]] void kernelRow(const unsigned char *__restrict r0,
                                                   const unsigned char *__restrict r1,
                                                   const unsigned char *__restrict r2,
                                                   unsigned char *__restrict out, int n,
                                                   const std::array<int, 9> k)
{
    for (int i = 0; i < n; ++i) {
        const int sum = k[0] * r0[i] + k[1] * r0[i + 3] + k[2] * r0[i + 6] + k[3] * r1[i] + k[4] * r1[i + 3] +
                        k[5] * r1[i + 6] + k[6] * r2[i] + k[7] * r2[i + 3] + k[8] * r2[i + 6];
        out[i] = static_cast<unsigned char>(std::min(std::abs(sum), 255));
    }
}

// The 3 x 3 median, the same as libvips' rank filter gives (edges repeat the
// outer pixels) at several times its speed: a fixed network of nineteen
// exchanges finds the middle of nine, on whole rows of bytes at once.
VImage median3Pixels(const VImage &input)
{
    const int w = input.width(), h = input.height(), stride = w * 3;
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        const std::vector<unsigned char> padded = paddedRows(src, w, h, y);
        const unsigned char *r0 = padded.data();
        medianRow(r0, r0 + stride + 6, r0 + 2 * (stride + 6), out, stride);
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
        const unsigned char *r0 = padded.data();
        kernelRow(r0, r0 + stride + 6, r0 + 2 * (stride + 6), out, stride, k);
    });
}

// One row of the relief: brightness a at one tap and b at the other,
// weighed in double and summed as libvips' float convolution sums its
// taps, kept as float, lifted by 128.5 and cut to a byte, the same byte in
// all three channels.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default"), optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void reliefRow(const float *a, double weightA, const float *b, double weightB, unsigned char *out, int w)
{
    for (int x = 0; x < w; ++x) {
        double sum = 0;
        sum += weightA * double(a[x]);
        sum += weightB * double(b[x]);
        const unsigned char v = detail::castByte(float(sum) + 128.5f);
        out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
    }
}

// Emboss in one pass: what libvips gives for the brightness convolved in
// float with a 3 x 3 kernel of two taps, edges repeated, plus 128.5, in all
// three channels.
VImage reliefPixels(const VImage &input, const std::array<double, 9> &kernel)
{
    const int w = input.width(), h = input.height();
    std::vector<int> taps;
    for (int i = 0; i < 9; ++i)
        if (kernel[i] != 0)
            taps.push_back(i);
    if (taps.size() != 2)
        throw ImagingError(Failure::InvalidParameter, QStringLiteral("relief of %1 taps").arg(taps.size()));
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        // Each tap's row of brightness, a pixel repeated at either end.
        std::vector<float> rows(2 * (size_t(w) + 2));
        const float *at[2];
        for (int t = 0; t < 2; ++t) {
            float *row = rows.data() + t * (size_t(w) + 2);
            detail::lumaRow(src + size_t(std::clamp(y + taps[t] / 3 - 1, 0, h - 1)) * w * 3, row + 1, w);
            row[0] = row[1];
            row[w + 1] = row[w];
            at[t] = row + 1 + taps[t] % 3 - 1;
        }
        reliefRow(at[0], kernel[taps[0]], at[1], kernel[taps[1]], out, w);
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
    // The offsets as runs of neighbouring columns in one row: along a line
    // each row's offsets make one run, summed from running totals in two
    // steps however long it is.
    struct Run
    {
        int dy, first, last;
    };
    std::vector<std::pair<int, int>> byRow;
    for (const auto &[dx, dy] : offsets)
        byRow.push_back({dy, dx});
    std::sort(byRow.begin(), byRow.end());
    std::vector<Run> runs;
    int pad = 0;
    for (const auto &[dy, dx] : byRow) {
        if (!runs.empty() && runs.back().dy == dy && runs.back().last + 1 == dx)
            runs.back().last = dx;
        else
            runs.push_back({dy, dx, dx});
        pad = std::max(pad, std::abs(dx));
    }
    const int padded = w + 2 * pad;
    return eachRowOnCores(input, [&](const unsigned char *src, unsigned char *out, int y) {
        std::vector<std::uint32_t> sum(stride, 0), total;
        for (const Run &run : runs) {
            const unsigned char *row = src + size_t(std::clamp(y + run.dy, 0, h - 1)) * stride;
            if (run.last - run.first < 2) {
                for (int dx = run.first; dx <= run.last; ++dx)
                    for (int x = 0; x < w; ++x)
                        for (int c = 0; c < 3; ++c)
                            sum[size_t(x) * 3 + c] += row[size_t(std::clamp(x + dx, 0, w - 1)) * 3 + c];
                continue;
            }
            // total[j] sums the row's first j pixels, the row extended by
            // its edge pixels pad columns either side.
            total.assign(size_t(padded + 1) * 3, 0);
            for (int j = 0; j < padded; ++j)
                for (int c = 0; c < 3; ++c)
                    total[size_t(j + 1) * 3 + c] =
                        total[size_t(j) * 3 + c] + row[size_t(std::clamp(j - pad, 0, w - 1)) * 3 + c];
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[size_t(x) * 3 + c] += total[size_t(x + run.last + pad + 1) * 3 + c] -
                                              total[size_t(x + run.first + pad) * 3 + c];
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

// FNV-1a over the four bytes of value, lowest first, from hash.
inline std::uint32_t hashBytes(std::uint32_t hash, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        hash = (hash ^ ((value >> (8 * i)) & 0xFFu)) * 16777619u;
    return hash;
}

constexpr int kNoiseRun = 64;

// Gaussian noise of sigma for kNoiseRun pixels of row y from column x0, as libvips'
// noise maker gives it for a seed: each pixel's own generator starts from
// the seed hashed with its position, and twelve of its uniform draws summed
// approach a normal spread. The pixels run side by side, so the compiler
// can keep several in vector registers; every step keeps libvips' order,
// so each value is the same to the last bit.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default"), optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void gaussianNoise(std::uint32_t seed, int x0, int y, double sigma, float *out)
{
    std::uint32_t state[kNoiseRun];
    double sum[kNoiseRun];
    for (int i = 0; i < kNoiseRun; ++i) {
        state[i] = hashBytes(hashBytes(seed, std::uint32_t(x0 + i)), std::uint32_t(y));
        sum[i] = 0.0;
    }
    for (int draw = 0; draw < 12; ++draw)
        for (int i = 0; i < kNoiseRun; ++i) {
            state[i] = hashBytes(2166136261u, state[i]);
            // The draw as a double, exactly, by a signed conversion the
            // vector units have.
            const double value = double(std::int32_t(state[i] ^ 0x80000000u)) + 2147483648.0;
            sum[i] += value / 4294967295.0;
        }
    for (int i = 0; i < kNoiseRun; ++i)
        out[i] = float((sum[i] - 6.0) * sigma + 0.0);
}

} // namespace

Image addNoise(const Image &image, int range, Channel channel)
{
    // A new pattern each time, its seed drawn from GLib's generator as
    // libvips' noise maker draws its own: the same sequence of pictures.
    // Refused calls draw none, as before.
    detail::requireImage(image);
    requireRange(range, 0, 1000);
    const auto seed = static_cast<std::uint32_t>(static_cast<std::int64_t>(g_random_double() * 4294967295.0));
    return detail::addNoiseSeeded(image, range, channel, seed);
}

namespace detail {

Image addNoiseSeeded(const Image &image, int range, Channel channel, std::uint32_t seed)
{
    requireRange(range, 0, 1000);
    const double sigma = range * 255.0 / 1000.0 / 2.0;
    const int first = channel == Channel::Master ? 0 : int(channel) - 1;
    const int last = channel == Channel::Master ? 2 : first;
    return applyInside(image, [&](const VImage &in) {
        const int w = in.width();
        return eachRowOnCores(in, [&](const unsigned char *src, unsigned char *out, int y) {
            const unsigned char *p = src + size_t(y) * w * 3;
            std::memcpy(out, p, size_t(w) * 3);
            float noise[kNoiseRun];
            for (int x0 = 0; x0 < w; x0 += kNoiseRun) {
                const int n = std::min(kNoiseRun, w - x0);
                gaussianNoise(seed, x0, y, sigma, noise);
                for (int i = 0; i < n; ++i)
                    for (int c = first; c <= last; ++c) {
                        const size_t at = size_t(x0 + i) * 3 + c;
                        // Added in float and truncated, as libvips adds a
                        // float picture to a byte one and casts back.
                        out[at] = detail::castByte(float(p[at]) + noise[i]);
                    }
            }
        });
    });
}

} // namespace detail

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
    return applyInside(
        image, [&](const VImage &in) { return size == 3 ? oilify3Pixels(in) : oilifyPixels(in, size); });
}

Image mosaic(const Image &image, int size)
{
    requireRange(size, 1, 255);
    if (size == 1)
        return image;
    return applyInside(image, [&](const VImage &in) { return mosaicPixels(in, size); });
}

Image emboss(const Image &image, int direction, int depth)
{
    requireRange(direction, 0, 7);
    requireRange(depth, 0, 1000);
    // Neighbour positions of the eight directions, north first, clockwise.
    static const int cell[8] = {1, 2, 5, 8, 7, 6, 3, 0};
    std::array<double, 9> k{};
    const double gain = 1.0 + depth / 100.0;
    k[cell[direction]] = gain;
    k[cell[(direction + 4) % 8]] = -gain;
    return applyInside(image, [&](const VImage &in) { return reliefPixels(in, k); });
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
