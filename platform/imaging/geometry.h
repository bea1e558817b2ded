#pragma once

#include "platform/core/tcolor.h"
#include "platform/imaging/image.h"

namespace imaging {

// Geometric operations work on the whole picture and carry its region along:
// the region's shape goes through the same transform and its bounds are
// those of the transformed shape.

// Mirror left to right.
Image reverse(const Image &image);
// Mirror top to bottom.
Image flip(const Image &image);

// The stored pixels turned and mirrored as a camera orientation (Exif, 1 to
// 8) says the picture is seen; 1 and any other value leave it as stored.
Image upright(const Image &image, int orientation);

// angle: hundredths of a degree, clockwise (9000 = a quarter turn), any
// value; whole quarter turns move pixels exactly. enlarge: the canvas grows
// to hold the whole turned picture, otherwise it keeps its size and the
// corners are cut. Uncovered pixels take fill.
Image rotate(const Image &image, int angle, bool enlarge, TColor fill);

// angle: hundredths of a degree, -4500..4500; positive shears the bottom
// (horizontal) or the right side (vertical) to the right or down. The canvas
// grows to hold the result; uncovered pixels take fill.
Image shear(const Image &image, int angle, bool horizontal, TColor fill);

// How size picks pixels: Normal repeats or drops them (the editors' choice),
// Resample interpolates bilinearly, Bicubic bicubically.
enum class SizeMode { Normal = 0, Resample = 2, Bicubic = 4 };

// New width and height 1..kMaxSide each (else InvalidParameter), at most
// kMaxPixels in all (else TooLarge): the limits of limits.h.
Image size(const Image &image, int width, int height, SizeMode mode = SizeMode::Normal);

} // namespace imaging
