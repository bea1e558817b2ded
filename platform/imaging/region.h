#pragma once

#include "platform/imaging/image.h"

#include <QPolygon>

namespace imaging {

// The shapes the user marks with the mouse, in picture pixels.
Region rectRegion(const QRect &bounds);
// corner is the width and height of the ellipse that rounds each corner.
Region roundRectRegion(const QRect &bounds, QSize corner);
Region ellipseRegion(const QRect &bounds);
// A freehand outline, closed from its last point to its first (odd-even fill).
Region polygonRegion(const QPolygon &outline);

Region shiftedRegion(const Region &region, QPoint offset);

// The picture with that region (replacing any it had), moved by offset.
Image setRegion(const Image &image, const Region &region, QPoint offset = {});
Image shiftRegion(const Image &image, QPoint offset);
// The region's bounds; an empty rectangle without a region.
QRect regionBounds(const Image &image);
Image freeRegion(const Image &image);

// The floating copy of a marked region: the region's bounding rectangle cut
// out of the picture, carrying the region's shape at its own origin (without
// a region, the whole picture).
Image floatingCopy(const Image &image);

// The work image of a command on a region: the region's bounding rectangle
// with the region's pixels inside the shape, white outside it, and the shape
// at its origin.
Image regionWorkCopy(const Image &image);

} // namespace imaging
