#include "platform/imaging/geometry.h"

#include "platform/imaging/vipsops.h"

#include <cmath>
#include <functional>
#include <string_view>

namespace imaging {

using vips::VImage;

namespace {

using Transform =
    std::function<VImage(const VImage &in, const std::vector<double> &background, bool nearest)>;

// Applies the same transform to the pixels and to the region's shape.
Image transformed(const Image &in, const Transform &transform, TColor fill)
{
    detail::requireImage(in);
    return detail::guarded([&] {
        Image out = in.withPixels(
            detail::materialise(detail::toUchar(transform(in.pixels(), detail::colourVector(fill), false))));
        if (!in.hasRegion())
            return out;
        const Region &region = *in.region();
        const VImage full = region.mask.embed(region.bounds.x(), region.bounds.y(), in.width(), in.height());
        const VImage moved = detail::materialise(detail::toUchar(transform(full, {0}, true)));
        int left = 0, top = 0, width = 0, height = 0;
        left = moved.find_trim(
            &top, &width, &height,
            VImage::option()->set("threshold", 0.5)->set("background", std::vector<double>{0}));
        if (width <= 0 || height <= 0) {
            out.setRegion(std::nullopt);
            return out;
        }
        Region shape;
        shape.bounds = QRect(left, top, width, height);
        shape.mask = detail::materialise(moved.crop(left, top, width, height));
        out.setRegion(shape);
        return out;
    });
}

vips::VInterpolate interpolator(const char *name)
{
    return vips::VInterpolate::new_from_name(name);
}

// Rounds away the tiny residues of tan/cos so near-integer sizes stay integer.
int roundedSize(double v)
{
    return std::max(1, int(std::ceil(v - 1e-6)));
}

} // namespace

Image reverse(const Image &image)
{
    return transformed(
        image, [](const VImage &in, auto &, bool) { return in.flip(VIPS_DIRECTION_HORIZONTAL); }, clWhite);
}

Image flip(const Image &image)
{
    return transformed(
        image, [](const VImage &in, auto &, bool) { return in.flip(VIPS_DIRECTION_VERTICAL); }, clWhite);
}

Image rotate(const Image &image, int angle, bool enlarge, TColor fill)
{
    const int turned = ((angle % 36000) + 36000) % 36000;
    if (turned % 9000 == 0) {
        static const VipsAngle quarter[] = {VIPS_ANGLE_D0, VIPS_ANGLE_D90, VIPS_ANGLE_D180, VIPS_ANGLE_D270};
        const VipsAngle a = quarter[turned / 9000];
        if (a == VIPS_ANGLE_D0)
            return image;
        const bool sideways = a != VIPS_ANGLE_D180;
        return transformed(
            image,
            [&](const VImage &in, const std::vector<double> &bg, bool) {
                VImage out = in.rot(a);
                if (enlarge || !sideways)
                    return out;
                // Kept canvas: the turned picture centred on the old one.
                return out.gravity(
                    VIPS_COMPASS_DIRECTION_CENTRE, in.width(), in.height(),
                    VImage::option()->set("extend", VIPS_EXTEND_BACKGROUND)->set("background", bg));
            },
            fill);
    }
    return transformed(
        image,
        [&](const VImage &in, const std::vector<double> &bg, bool nearest) {
            // Positive libvips angles turn clockwise on screen (y runs down).
            VImage out = in.rotate(turned / 100.0,
                                   VImage::option()
                                       ->set("background", bg)
                                       ->set("interpolate", interpolator(nearest ? "nearest" : "bilinear")));
            if (enlarge)
                return out;
            return out.crop((out.width() - in.width()) / 2, (out.height() - in.height()) / 2, in.width(),
                            in.height());
        },
        fill);
}

Image shear(const Image &image, int angle, bool horizontal, TColor fill)
{
    detail::requireRange(angle, -4500, 4500);
    const double t = std::tan(angle / 100.0 * M_PI / 180.0);
    return transformed(
        image,
        [&](const VImage &in, const std::vector<double> &bg, bool nearest) {
            const double w = in.width(), h = in.height();
            const std::vector<double> matrix =
                horizontal ? std::vector<double>{1, t, 0, 1} : std::vector<double>{1, 0, t, 1};
            const double extra = std::abs(t) * (horizontal ? h : w);
            const int outW = horizontal ? roundedSize(w + extra) : int(w);
            const int outH = horizontal ? int(h) : roundedSize(h + extra);
            // A negative shear moves the far side left (or up): shift it back in.
            const double shift = t < 0 ? extra : 0;
            return in.affine(matrix,
                             VImage::option()
                                 ->set("oarea", std::vector<int>{0, 0, outW, outH})
                                 ->set("odx", horizontal ? shift : 0.0)
                                 ->set("ody", horizontal ? 0.0 : shift)
                                 ->set("background", bg)
                                 ->set("extend", VIPS_EXTEND_BACKGROUND)
                                 ->set("interpolate", interpolator(nearest ? "nearest" : "bilinear")));
        },
        fill);
}

Image size(const Image &image, int width, int height, SizeMode mode)
{
    detail::requireRange(width, 1, kMaxSide);
    detail::requireRange(height, 1, kMaxSide);
    if (qint64(width) * height > kMaxPixels)
        throw ImagingError(Failure::TooLarge);
    detail::requireImage(image);
    if (width == image.width() && height == image.height())
        return image;
    return transformed(
        image,
        [&](const VImage &in, const std::vector<double> &bg, bool nearest) {
            const double sx = double(width) / in.width(), sy = double(height) / in.height();
            const char *name = nearest || mode == SizeMode::Normal ? "nearest"
                               : mode == SizeMode::Bicubic         ? "bicubic"
                                                                   : "bilinear";
            // Plain sizing picks source pixel x × old ÷ new (a doubling repeats
            // each pixel twice); interpolation maps pixel centres onto centres.
            const bool plain = std::string_view(name) == "nearest";
            return in.affine({sx, 0, 0, sy}, VImage::option()
                                                 ->set("oarea", std::vector<int>{0, 0, width, height})
                                                 ->set("odx", plain ? 0.0 : 0.5 * sx - 0.5)
                                                 ->set("ody", plain ? 0.0 : 0.5 * sy - 0.5)
                                                 ->set("extend", VIPS_EXTEND_COPY)
                                                 ->set("interpolate", interpolator(name)));
        },
        clWhite);
}

} // namespace imaging
