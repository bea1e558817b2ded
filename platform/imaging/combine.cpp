/*
 * Pastes, stretches and blends one picture onto a rectangle of another, and recolours red-eye
 * pixels. combine and alphaBlend share combineWith, which clips the rectangle to both pictures,
 * copies each destination row whole and lets a Mix callback write only the clipped span; when the
 * destination has a region, its mask then limits the change. stretchCombine sizes the chosen piece
 * to the rectangle and hands it to combine; removeRedeye works pixel by pixel through mapPixels.
 */
#include "platform/imaging/combine.h"

#include "platform/imaging/geometry.h"
#include "platform/imaging/region.h"
#include "platform/imaging/rows.h"
#include "platform/imaging/vipsops.h"

#include <algorithm>
#include <cstring>

#include <functional>

namespace imaging {

using vips::VImage;

namespace {

// Mixes n source pixels with the n destination pixels under them.
using Mix =
    std::function<void(const unsigned char *source, const unsigned char *under, unsigned char *out, int n)>;

Image combineWith(const Image &dest, const QRect &destRect, const Image &source, QPoint sourceOrigin,
                  const Mix &mix)
{
    detail::requireImage(dest);
    detail::requireImage(source);
    // Clip the copy to both pictures, keeping source and destination aligned.
    const QPoint shift = sourceOrigin - destRect.topLeft();
    // Destination point p reads source point p + shift, so the source's rectangle moved by -shift
    // gives the destination points that have a source pixel. Example: destRect at (10,10),
    // sourceOrigin (0,0): shift is (-10,-10), and destination row 15 reads source row 5.
    const QRect target = destRect & dest.rect() & source.rect().translated(-shift);
    // Nothing overlaps: the destination comes back as it was, without any rendering pass.
    if (target.isEmpty())
        return dest;
    const VImage under = detail::inMemory(dest.pixels()), from = detail::inMemory(source.pixels());
    // The mask covers the region's bounds; outside them nothing changes.
    const VImage mask = dest.hasRegion() ? detail::inMemory(dest.region()->mask) : VImage();
    const QRect bounds = dest.hasRegion() ? dest.region()->bounds : QRect();
    const auto *maskData = mask.get_image() ? static_cast<const unsigned char *>(mask.data()) : nullptr;
    const int w = dest.width(), h = dest.height();
    // Both pictures are packed at three bytes a pixel, so a row's bytes are its width times three.
    const size_t stride = size_t(w) * 3, fromStride = size_t(source.width()) * 3;
    const auto *underData = static_cast<const unsigned char *>(under.data());
    const auto *fromData = static_cast<const unsigned char *>(from.data());
    return dest.withPixels(detail::renderOnCores(w, h, h, [&](unsigned char *dst, int y) {
        const unsigned char *below = underData + stride * y;
        unsigned char *to = dst + stride * y;
        // Every row starts as a copy of the destination, so rows and columns outside target stay
        // unchanged.
        std::memcpy(to, below, stride);
        if (y < target.top() || y > target.bottom())
            return;
        const size_t left = size_t(target.left()) * 3;
        mix(fromData + fromStride * (y + shift.y()) + size_t(target.left() + shift.x()) * 3, below + left,
            to + left, target.width());
        // Only with a region: keepOutside gets the untouched row so the span's pixels can be
        // judged against the mask within the region's bounds.
        if (maskData)
            detail::keepOutside(below, to, maskData, bounds, y, target.left(), target.right() + 1);
    }));
}

} // namespace

Image combine(const Image &dest, const QRect &destRect, const Image &source, QPoint sourceOrigin)
{
    return combineWith(dest, destRect, source, sourceOrigin,
                       [](const unsigned char *src, const unsigned char *, unsigned char *out, int n) {
                           std::memcpy(out, src, size_t(n) * 3);
                       });
}

Image stretchCombine(const Image &dest, const QRect &destRect, const Image &source, const QRect &sourceRect)
{
    detail::requireImage(dest);
    detail::requireImage(source);
    if (destRect.isEmpty() || sourceRect.isEmpty())
        return dest;
    // Unlike destRect, sourceRect is not clipped: a piece reaching past the source is refused
    // rather than cut.
    if (!source.rect().contains(sourceRect))
        throw ImagingError(Failure::InvalidParameter);
    // Unstretched, the piece is a plain copy from its place in the source.
    if (sourceRect.size() == destRect.size())
        return combine(dest, destRect, source, sourceRect.topLeft());
    // Only the piece is taken from the source, so the resize runs over sourceRect's pixels alone.
    const Image piece = detail::guarded([&] {
        return source.withPixels(detail::materialise(source.pixels().extract_area(
            sourceRect.x(), sourceRect.y(), sourceRect.width(), sourceRect.height())));
    });
    // The sized piece is exactly destRect's size, so it is read from its own origin.
    return combine(dest, destRect, size(freeRegion(piece), destRect.width(), destRect.height()), {0, 0});
}

Image alphaBlend(const Image &dest, const QRect &destRect, const Image &source, QPoint sourceOrigin,
                 int opacity)
{
    // Out of range is refused before any pixel is touched.
    detail::requireRange(opacity, 0, 255);
    // source × opacity + under × (255 - opacity), over 255 and rounded, in
    // float as libvips' arithmetic does it.
    const float over = float(opacity), below = float(255 - opacity), scale = float(1.0 / 255.0);
    return combineWith(dest, destRect, source, sourceOrigin,
                       [&](const unsigned char *src, const unsigned char *under, unsigned char *out, int n) {
                           // Example: opacity 128, source 200 over 100 gives (25600 + 12700) / 255
                           // + 0.5 = 150.7, stored as 150.
                           for (int i = 0; i < 3 * n; ++i)
                               out[i] = detail::castByte((src[i] * over + under[i] * below) * scale + 0.5f);
                       });
}

Image removeRedeye(const Image &image, TColor colour, int threshold, int lightness)
{
    detail::requireRange(threshold, 0, 255);
    detail::requireRange(lightness, 0, 200);
    const std::vector<double> target = detail::colourVector(colour);
    const float third = float(1.0 / 3.0), eighth = float(1.0 / 128.0), light = float(lightness / 100.0);
    const float tint[3] = {float(target[0]), float(target[1]), float(target[2])};
    // A red pixel (red above the threshold and well above green and blue)
    // takes the colour, shaded by its brightness.
    return detail::mapPixels(image, [&](const unsigned char *src, unsigned char *dst, int n) {
        for (int i = 0; i < n; ++i, src += 3, dst += 3) {
            const int r = src[0], g = src[1], b = src[2];
            // r above 0.75 × (g + b) is r above 1.5 × their mean. Example: threshold 100 with r
            // 200, g 40, b 30: 200 > 100 and 200 > 52.5, so the pixel is replaced.
            if (r > threshold && float(r) > float(g + b) * 0.75f) {
                // Mean brightness over 128, times lightness in hundredths: for 200, 40, 30 at
                // lightness 100 that is 90 / 128, about 0.70 of each tint value.
                const float shade = (float(r + g) + float(b)) * third * eighth * light;
                for (int k = 0; k < 3; ++k)
                    dst[k] = detail::castByte(shade * tint[k] + 0.5f);
            } else {
                std::memcpy(dst, src, 3);
            }
        }
    });
}

} // namespace imaging
