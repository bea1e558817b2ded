/*
 * Runs the kit's own pixel loops over pictures held in memory, with rows gathered into bands
 * spread over the cores. forRowsOnCores sizes the bands and hands them to runBandsReporting, which
 * reports progress from the rows each band finishes. renderOnCores allocates a new RGB memory
 * picture and fills it through forRowsOnCores, and eachRowOnCores, insideRegion and mapPixels are
 * built on it. The region-aware paths first copy each whole input row, then write the operation's
 * result over the region's bounds clipped to the picture, and let keepOutside restore the pixels
 * the mask leaves out.
 */
#include "platform/imaging/rows.h"

#include "platform/core/cores.h"
#include "platform/imaging/bands.h"
#include "platform/imaging/largememory.h"
#include "platform/imaging/vipsops.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace imaging::detail {

using vips::VImage;

// The float steps stay as written: no fused multiply-add is allowed on
// these targets, so every product is rounded before it is added.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default"), optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void lumaRow(const unsigned char *rgb, float *luma, int n)
{
    // Each pixel is handled on its own, three bytes in and one float out, so the avx2 clone can
    // vectorise the loop.
    for (int i = 0; i < n; ++i)
        luma[i] = lumaOf(rgb + 3 * i);
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// Same clones as lumaRow: the avx2 body is chosen where the processor has it, otherwise the
// default one.
__attribute__((target_clones("avx2", "default"), optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void lumaByteRow(const unsigned char *rgb, unsigned char *luma, int n)
{
    for (int i = 0; i < n; ++i)
        luma[i] = lumaByte(rgb + 3 * i);
}

void forRowsOnCores(int height, const std::function<void(int y)> &row, int from, int to)
{
    checkFailureHook();
    // Several bands of rows a core: on a shared machine a fixed split waits
    // for the slowest one.
    const int cores = UsableCores();
    // Aims for eight bands a core, but at least 1 and at most 16 rows a band: 1500 rows on 8 cores
    // gives 1500 / 64 = 23, clamped to 16, while 100 rows on 16 cores gives 0, raised to 1.
    const int band = std::clamp(height / (cores * 8), 1, 16);
    // Ceiling division, so the last band may be short: 1500 rows in bands of 16 make 94 bands. A
    // height of zero gives no bands.
    const int bands = height > 0 ? (height + band - 1) / band : 0;
    try {
        runBandsReporting(
            bands, height,
            [&](int b, BandWork &shared) {
                // Clips the last band to the height. For band 93 of 1500 rows, that is rows 1488
                // to 1499.
                const int y1 = std::min(height, (b + 1) * band);
                for (int y = b * band; y < y1; ++y)
                    row(y);
                // Adds only the rows this band actually did, so a short last band still brings the
                // total to height.
                shared.done += y1 - b * band;
            },
            from, to);
    } catch (const ImagingError &) {
        // Passed on unchanged so that an Aborted failure stays Aborted instead of being turned
        // into Processing below.
        throw;
    } catch (const std::exception &e) {
        // Out of memory in a row's scratch space, say.
        throw ImagingError(Failure::Processing, QString::fromUtf8(e.what()));
    }
}

VImage renderOnCores(int width, int height, int tasks,
                     const std::function<void(unsigned char *dst, int task)> &task, int from)
{
    VImage out = guarded([&] { return newRgbMemory(width, height); });
    unsigned char *dst = pixelData(out);
    forRowsOnCores(
        tasks, [&](int i) { task(dst, i); }, from);
    return out;
}

VImage inMemory(const VImage &image)
{
    return guarded([&] { return renderToMemory(image); });
}

VImage eachRowOnCores(const VImage &input,
                      const std::function<void(const unsigned char *, unsigned char *, int)> &row)
{
    const VImage in = inMemory(input);
    const int w = in.width(), h = in.height();
    const auto *src = static_cast<const unsigned char *>(in.data());
    // Offsets are computed in size_t so that large pictures do not overflow int. With w = 4000,
    // row 10 starts at byte 120000.
    return renderOnCores(w, h, h, [&](unsigned char *dst, int y) { row(src, dst + size_t(y) * w * 3, y); });
}

void keepOutside(const unsigned char *before, unsigned char *after, const unsigned char *mask,
                 const QRect &bounds, int y, int x0, int x1)
{
    const bool rowInside = y >= bounds.top() && y <= bounds.bottom();
    // Clamped at zero so the pointer stays inside the mask for rows above the bounds. The pointer
    // is only read when rowInside holds, because the test short-circuits.
    const unsigned char *m = mask + size_t(std::max(0, y - bounds.top())) * bounds.width();
    for (int x = x0; x < x1; ++x)
        if (!rowInside || x < bounds.left() || x > bounds.right() || !m[x - bounds.left()])
            std::memcpy(after + size_t(x) * 3, before + size_t(x) * 3, 3);
}

VImage insideRegion(const Image &in, const VImage &result)
{
    const VImage base = inMemory(in.pixels()), mask = inMemory(in.region()->mask);
    // The result covers only clip, the bounds intersected with the picture, so a region that
    // reaches past an edge still lines up.
    const QRect bounds = in.region()->bounds, clip = bounds & in.rect();
    const auto *before = static_cast<const unsigned char *>(base.data());
    const auto *done = static_cast<const unsigned char *>(result.data());
    const auto *maskData = static_cast<const unsigned char *>(mask.data());
    const size_t stride = size_t(in.width()) * 3, clipStride = size_t(clip.width()) * 3;
    // After the operation's own pass: the progress stays at its end.
    return renderOnCores(
        in.width(), in.height(), in.height(),
        [&](unsigned char *dst, int y) {
            unsigned char *to = dst + stride * y;
            const unsigned char *from = before + stride * y;
            // The whole row is first copied from the input, so rows and columns outside clip keep
            // their input values.
            std::memcpy(to, from, stride);
            if (y < clip.top() || y > clip.bottom())
                return;
            // Result row y − clip.top() goes in at column clip.left(). With clip at (5, 10),
            // picture row 12 takes result row 2 at byte 15.
            std::memcpy(to + size_t(clip.left()) * 3, done + clipStride * (y - clip.top()), clipStride);
            // x1 is right() + 1 because QRect's right() is inclusive.
            keepOutside(from, to, maskData, bounds, y, clip.left(), clip.right() + 1);
        },
        100);
}

Image mapPixels(const Image &in, const PixelRun &run, int from)
{
    requireImage(in);
    const VImage source = inMemory(in.pixels());
    const int w = source.width(), h = source.height();
    const size_t stride = size_t(w) * 3;
    const auto *src = static_cast<const unsigned char *>(source.data());
    QRect clip = in.rect();
    VImage mask;
    if (in.hasRegion()) {
        clip &= in.region()->bounds;
        if (clip.isEmpty())
            return in;
        mask = inMemory(in.region()->mask);
    }
    // A null mask marks the case with no region: each row is then run whole, with no copy first.
    const auto *maskData = mask.get_image() ? static_cast<const unsigned char *>(mask.data()) : nullptr;
    const QRect bounds = in.hasRegion() ? in.region()->bounds : QRect();
    return in.withPixels(renderOnCores(
        w, h, h,
        [&](unsigned char *dst, int y) {
            const unsigned char *from = src + stride * y;
            unsigned char *to = dst + stride * y;
            if (!maskData) {
                run(from, to, w);
                return;
            }
            std::memcpy(to, from, stride);
            if (y < clip.top() || y > clip.bottom())
                return;
            const size_t left = size_t(clip.left()) * 3;
            // The point operation sees only the clip's span. keepOutside then restores the pixels
            // in that span that the mask excludes.
            run(from + left, to + left, clip.width());
            keepOutside(from, to, maskData, bounds, y, clip.left(), clip.right() + 1);
        },
        from));
}

} // namespace imaging::detail
