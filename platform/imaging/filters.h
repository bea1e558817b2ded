#pragma once

#include "platform/imaging/colour.h"
#include "platform/imaging/image.h"

#include <cstdint>

namespace imaging {

// Neighbourhood filters change only the inside of the picture's region (the
// whole picture without one); they read the pixels of the region's bounding
// rectangle, repeating its edge pixels past it.

// range 0..1000: thousandths of full scale as the noise's spread; Master
// adds the same noise to all channels, a colour channel to that one only.
Image addNoise(const Image &image, int range, Channel channel = Channel::Master);
namespace detail {
// The same with the noise pattern chosen by seed (addNoise draws one).
Image addNoiseSeeded(const Image &image, int range, Channel channel, std::uint32_t seed);
} // namespace detail

// sharpness -1000..1000: positive sharpens (1000 adds twice the detail),
// negative softens (-1000 gives a 3 × 3 blur).
Image sharpen(const Image &image, int sharpness);

// size 1..99: the side of the square neighbourhood.
Image averageFilter(const Image &image, int size);
Image medianFilter(const Image &image, int size);
// A 3 × 3 median: removes isolated specks.
Image despeckle(const Image &image);
// Each pixel takes the mean colour of the most frequent brightness among
// its size × size neighbours (size 1..99).
Image oilify(const Image &image, int size);
// size 1..255: flat tiles of that side, each the mean of its pixels, laid
// from the top left corner.
Image mosaic(const Image &image, int size);

// direction 0..7: north, north-east, east, ... north-west, the side the
// light comes from; depth 0..1000 strengthens the relief (0 plain, 1000
// eleven times). The result is grey around mid-grey.
Image emboss(const Image &image, int direction, int depth);

// One of our 3 × 3 filters, by code: 8..15 compass gradients (north, then
// clockwise), 16..21 Laplacians (plus, full, cross, diagonal, horizontal,
// vertical), 22 and 23 Sobel, 24 and 25 Prewitt (horizontal, vertical
// edges), 26..28 shift and difference (diagonal, horizontal, vertical),
// 29..32 line segments (horizontal, vertical, left-to-right and
// right-to-left diagonals). Each channel takes the filter's magnitude.
Image spatialFilter(const Image &image, int code);
bool isSpatialFilterCode(int code);

// dimension 1..200 pixels of smear along angle (hundredths of a degree,
// anticlockwise from east); unidirectional smears to one side only.
Image motionBlur(const Image &image, int dimension, int angle, bool unidirectional);

} // namespace imaging
