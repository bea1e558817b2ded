#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QPainterPath>

class Canvas;

// The canvas's clip shapes as outline paths: a rectangle, an ellipse or a
// rounded rectangle is a few curves, where its region holds a rectangle for
// every pixel row (and a PDF writes the selected clip out again at every
// change of drawing state).  Filled without antialiasing a path covers the
// pixels the shape's region holds, give or take one along a curved edge.
QPainterPath RectClipPath(const DeviceRect &box);
QPainterPath EllipticClipPath(const DeviceRect &box);
// Corners as Canvas::roundRectRegion takes them: the corner ellipse's width
// and height; either at most 0 gives the plain rectangle.
QPainterPath RoundRectClipPath(const DeviceRect &box, int cornerWidth, int cornerHeight);

// Selects path as the canvas's clip in place of any region or path before
// it; Canvas::removeClipRegion removes it.
void SelectClipPath(Canvas &canvas, const QPainterPath &path);
