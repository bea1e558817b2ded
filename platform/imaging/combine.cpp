#include "platform/imaging/combine.h"

#include "platform/imaging/vipsops.h"

#include <functional>

namespace imaging {

using vips::VImage;

namespace {

using Mix = std::function<VImage(const VImage &source, const VImage &under)>;

Image combineWith(const Image &dest, const QRect &destRect, const Image &source, QPoint sourceOrigin,
                  const Mix &mix)
{
    detail::requireImage(dest);
    detail::requireImage(source);
    // Clip the copy to both pictures, keeping source and destination aligned.
    const QPoint shift = sourceOrigin - destRect.topLeft();
    const QRect target = destRect & dest.rect() & source.rect().translated(-shift);
    if (target.isEmpty())
        return dest;
    return detail::guarded([&] {
        const VImage under = dest.pixels().crop(target.x(), target.y(), target.width(), target.height());
        VImage patch =
            detail::toUchar(mix(source.pixels().crop(target.x() + shift.x(), target.y() + shift.y(),
                                                     target.width(), target.height()),
                                under));
        if (dest.hasRegion()) {
            const Region &region = *dest.region();
            // The mask covers the region's bounds; outside them nothing changes.
            const VImage mask =
                region.mask.embed(region.bounds.x() - target.x(), region.bounds.y() - target.y(),
                                  target.width(), target.height());
            patch = mask.ifthenelse(patch, under);
        }
        return dest.withPixels(detail::materialise(dest.pixels().insert(patch, target.x(), target.y())));
    });
}

} // namespace

Image combine(const Image &dest, const QRect &destRect, const Image &source, QPoint sourceOrigin)
{
    return combineWith(dest, destRect, source, sourceOrigin,
                       [](const VImage &src, const VImage &) { return src; });
}

Image alphaBlend(const Image &dest, const QRect &destRect, const Image &source, QPoint sourceOrigin,
                 int opacity)
{
    detail::requireRange(opacity, 0, 255);
    return combineWith(dest, destRect, source, sourceOrigin, [&](const VImage &src, const VImage &under) {
        return (src * opacity + under * (255 - opacity)) / 255.0 + 0.5;
    });
}

Image removeRedeye(const Image &image, TColor colour, int threshold, int lightness)
{
    detail::requireRange(threshold, 0, 255);
    detail::requireRange(lightness, 0, 200);
    const std::vector<double> target = detail::colourVector(colour);
    return detail::applyInside(image, [&](const VImage &in) {
        const VImage r = in[0].cast(VIPS_FORMAT_FLOAT), g = in[1], b = in[2];
        const VImage red = (r > threshold) & (r > (g + b) * 0.75);
        const VImage shade = (r + g + b) / 3.0 / 128.0 * (lightness / 100.0);
        return red.ifthenelse(detail::join(shade, shade, shade) * target + 0.5, in);
    });
}

} // namespace imaging
