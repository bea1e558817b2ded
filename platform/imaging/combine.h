#pragma once

#include "platform/core/tcolor.h"
#include "platform/imaging/image.h"

namespace imaging {

// Copies the source's pixels, read from sourceOrigin, onto destRect of the
// destination; only inside the destination's region when it has one. Parts
// of destRect outside either picture are left alone.
Image combine(const Image &dest, const QRect &destRect, const Image &source, QPoint sourceOrigin);

// Copies sourceRect of the source (inside the source) stretched onto destRect
// of the destination, pixels repeated or dropped as the editors size them;
// only inside the destination's region when it has one. An empty rectangle
// copies nothing.
Image stretchCombine(const Image &dest, const QRect &destRect, const Image &source, const QRect &sourceRect);

// As combine, mixing instead of copying: opacity 0..255 is the source's
// share (0 keeps the destination, 255 copies the source).
Image alphaBlend(const Image &dest, const QRect &destRect, const Image &source, QPoint sourceOrigin,
                 int opacity);

// Replaces red-eye pixels inside the region (the whole picture without one):
// a pixel counts when its red exceeds threshold (0..255) and is over one and
// a half times the mean of green and blue. It takes colour, shaded by the
// pixel's own brightness and scaled by lightness (percent, 0..200).
Image removeRedeye(const Image &image, TColor colour, int threshold, int lightness);

} // namespace imaging
