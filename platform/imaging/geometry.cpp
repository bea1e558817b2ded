#include "platform/imaging/geometry.h"

#include "platform/imaging/rows.h"
#include "platform/imaging/vipsops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace imaging {

using vips::VImage;

namespace {

using Transform =
    std::function<VImage(const VImage &in, const std::vector<double> &background, bool nearest)>;

// A turn or mirror of the pixels our own loop does in one pass: its output
// size, and where output pixel (x, y) is read, as a byte offset
// origin + x * across + y * down into the input.
struct Remap
{
    int width, height;
    std::ptrdiff_t origin, across, down;
};

Remap mirrorRemap(const VImage &in, bool horizontal)
{
    const std::ptrdiff_t w = in.width(), h = in.height();
    if (horizontal)
        return {int(w), int(h), (w - 1) * 3, -3, w * 3};
    return {int(w), int(h), (h - 1) * w * 3, 3, -w * 3};
}

Remap turnRemap(const VImage &in, VipsAngle angle)
{
    const std::ptrdiff_t w = in.width(), h = in.height();
    switch (angle) {
    case VIPS_ANGLE_D90: // clockwise: output (x, y) reads (y, h - 1 - x)
        return {int(h), int(w), (h - 1) * w * 3, -w * 3, 3};
    case VIPS_ANGLE_D270: // output (x, y) reads (w - 1 - y, x)
        return {int(h), int(w), (w - 1) * 3, w * 3, -3};
    default: // half turn
        return {int(w), int(h), ((h - 1) * w + w - 1) * 3, -3, -w * 3};
    }
}

VImage remapPixels(const VImage &input, const Remap &map)
{
    const VImage in = detail::inMemory(input);
    const auto *src = static_cast<const unsigned char *>(in.data());
    const size_t stride = size_t(map.width) * 3;
    // Blocks of rows, crossed a strip of columns at a time: a turn reads
    // the input down its columns, and a strip keeps those lines in cache.
    constexpr int kRows = 16, kColumns = 64;
    return detail::renderOnCores(
        map.width, map.height, (map.height + kRows - 1) / kRows, [&](unsigned char *dst, int block) {
            const int y0 = block * kRows, y1 = std::min(map.height, y0 + kRows);
            for (int x0 = 0; x0 < map.width; x0 += kColumns) {
                const int x1 = std::min(map.width, x0 + kColumns);
                for (int y = y0; y < y1; ++y) {
                    const unsigned char *from = src + map.origin + y * map.down + x0 * map.across;
                    unsigned char *to = dst + stride * y + size_t(x0) * 3;
                    for (int x = x0; x < x1; ++x, from += map.across, to += 3)
                        std::memcpy(to, from, 3);
                }
            }
        });
}

using Remapping = std::function<Remap(const VImage &in)>;

// Applies the same transform to the pixels and to the region's shape; the
// pixels by our own loop when the transform is a plain turn or mirror.
Image transformed(const Image &in, const Transform &transform, TColor fill, const Remapping &remap = {})
{
    detail::requireImage(in);
    return detail::guarded([&] {
        Image out = in.withPixels(remap ? remapPixels(in.pixels(), remap(in.pixels()))
                                        : detail::materialise(detail::toUchar(
                                              transform(in.pixels(), detail::colourVector(fill), false))));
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

// Plain sizing to a whole fraction of the picture across and down picks
// every k-th pixel from the first, as libvips' nearest sampling does there:
// our own loop does it in one pass.  Empty for any other size.
Remapping wholeShrink(const Image &image, int width, int height)
{
    if (image.width() % width != 0 || image.height() % height != 0)
        return {};
    return [width, height](const VImage &in) {
        const std::ptrdiff_t across = in.width() / width, down = in.height() / height;
        return Remap{width, height, 0, across * 3, down * in.width() * 3};
    };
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
        image, [](const VImage &in, auto &, bool) { return in.flip(VIPS_DIRECTION_HORIZONTAL); }, clWhite,
        [](const VImage &in) { return mirrorRemap(in, true); });
}

Image flip(const Image &image)
{
    return transformed(
        image, [](const VImage &in, auto &, bool) { return in.flip(VIPS_DIRECTION_VERTICAL); }, clWhite,
        [](const VImage &in) { return mirrorRemap(in, false); });
}

Image upright(const Image &image, int orientation)
{
    switch (orientation) {
    case 2:
        return reverse(image);
    case 3:
        return rotate(image, 18000, true, clWhite);
    case 4:
        return flip(image);
    case 5:
        return rotate(flip(image), 9000, true, clWhite);
    case 6:
        return rotate(image, 9000, true, clWhite);
    case 7:
        return rotate(reverse(image), 9000, true, clWhite);
    case 8:
        return rotate(image, 27000, true, clWhite);
    default:
        return image;
    }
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
            fill,
            enlarge || !sideways ? Remapping([a](const VImage &in) { return turnRemap(in, a); })
                                 : Remapping());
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
        clWhite, mode == SizeMode::Normal ? wholeShrink(image, width, height) : Remapping());
}

} // namespace imaging
