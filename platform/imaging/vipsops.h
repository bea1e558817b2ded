#pragma once

// Helpers shared by the operation files; not part of the kit's interface.

#include "platform/core/tcolor.h"
#include "platform/imaging/image.h"
#include "platform/imaging/imagingerror.h"

#include <functional>
#include <vector>

namespace imaging::detail {

using PixelOp = std::function<vips::VImage(const vips::VImage &)>;

// Whether the image's pixels are a buffer in memory already.
bool isInMemory(const vips::VImage &image);

// Renders a pipeline into memory, reporting to the current ProgressScope;
// an abort or a libvips failure becomes ImagingError.
vips::VImage materialise(const vips::VImage &pipeline);

// As materialise, for pipelines that start at a file loader, rendered on the
// calling thread without libvips' pool (see renderOnThisThread); a decoder's
// failure is ImagingError(Corrupt). Only the decoder's own result counts:
// libvips' error buffer is shared by every thread.
vips::VImage materialiseDecoded(const vips::VImage &pipeline);

// Whether an image is in the kit's pixel layout: 8-bit sRGB, three bands.
bool inKitLayout(const vips::VImage &in);

// Brings any decoded image to the kit's pixel layout, transparency
// flattened onto white; an image in that layout already is answered as it
// is.
vips::VImage toRgb8(const vips::VImage &in);

// Clamps to 0..255 and casts to 8 bits.
vips::VImage toUchar(const vips::VImage &in);

// Runs op over the inside of the picture's region (or the whole picture) and
// materialises the result; pixels outside the region keep their values.
Image applyInside(const Image &in, const PixelOp &op);

// Runs f, turning a libvips failure into ImagingError(Processing).
template <typename F> auto guarded(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const vips::VError &e) {
        throw ImagingError(Failure::Processing, QString::fromUtf8(e.what()));
    }
}

void requireImage(const Image &in);
void requireRange(long long value, long long low, long long high);

// Maps each band through a 256-entry table.
vips::VImage applyLut(const vips::VImage &in, const std::vector<unsigned char> &table);

std::vector<double> colourVector(TColor colour);

// Three bands into one image (a braced list would pick the wrong overload).
inline vips::VImage join(const vips::VImage &a, const vips::VImage &b, const vips::VImage &c)
{
    return vips::VImage::bandjoin(std::vector<vips::VImage>{a, b, c});
}

// 0.299 R + 0.587 G + 0.114 B as one float band.
vips::VImage luma(const vips::VImage &rgb);

} // namespace imaging::detail
