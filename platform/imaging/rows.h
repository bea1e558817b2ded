#pragma once

// Our own pixel loops on pictures held in memory, the rows split over the
// cores; not part of the kit's interface.

#include "platform/imaging/image.h"

#include <functional>

namespace imaging::detail {

// Runs row(y) for every y in 0..height-1 on all cores. Progress goes to the
// caller's ProgressScope as from..to percent (the start included: a fast run
// may end before the first figure, and the caller must still get its chance
// to stop it); an abort stops the workers and throws ImagingError(Aborted).
// An operation of two passes gives each its share of the scale.
void forRowsOnCores(int height, const std::function<void(int y)> &row, int from = 0, int to = 100);

// A new 8-bit sRGB picture of width × height: task(dst, i) fills its part
// of the uninitialised pixels dst for every i in 0..tasks-1, on all cores
// and reporting as forRowsOnCores.
vips::VImage renderOnCores(int width, int height, int tasks,
                           const std::function<void(unsigned char *dst, int task)> &task, int from = 0);

// The picture's pixels as a memory image (no copy when they already are).
vips::VImage inMemory(const vips::VImage &image);

// Runs row(src, dst, y) for every row of an 8-bit three-band picture on all
// cores and gives back the new picture; src is the whole input, dst the
// output row.
vips::VImage eachRowOnCores(const vips::VImage &input,
                            const std::function<void(const unsigned char *, unsigned char *, int)> &row);

// Puts the pixels of row y, columns x0..x1-1, that lie outside a region
// (its mask over bounds) back from the row before to the row after.
void keepOutside(const unsigned char *before, unsigned char *after, const unsigned char *mask,
                 const QRect &bounds, int y, int x0, int x1);

// The picture with the pixels of result (in memory, the size of the region's
// bounds clipped to the picture) inside its region, in one pass.
vips::VImage insideRegion(const Image &in, const vips::VImage &result);

// A point operation: n pixels of three bytes from src to dst.
using PixelRun = std::function<void(const unsigned char *src, unsigned char *dst, int n)>;

// Runs run over the inside of the picture's region (the whole picture
// without one) in one pass over memory; pixels outside keep their values.
// Progress starts at from percent (after a first pass of the operation's).
Image mapPixels(const Image &in, const PixelRun &run, int from = 0);

// libvips' float to 8-bit cast: truncation, clipped to 0..255.
inline unsigned char castByte(float v)
{
    return v <= 0.0f ? 0 : v >= 255.0f ? 255 : static_cast<unsigned char>(v);
}

// Brightness as libvips computes 0.299 R + 0.587 G + 0.114 B in float.
inline float lumaOf(const unsigned char *p)
{
    return (p[0] * 0.299f + p[1] * 0.587f) + p[2] * 0.114f;
}

// That brightness rounded to a byte, as luma + 0.5 cast to 8 bits.
inline unsigned char lumaByte(const unsigned char *p)
{
    return castByte(lumaOf(p) + 0.5f);
}

// lumaOf and lumaByte of n pixels side by side, in vector registers where
// the processor has them; the same values to the last bit.
void lumaRow(const unsigned char *rgb, float *luma, int n);
void lumaByteRow(const unsigned char *rgb, unsigned char *luma, int n);

} // namespace imaging::detail
