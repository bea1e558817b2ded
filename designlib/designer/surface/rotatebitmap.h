#pragma once

#include "platform/core/numbers.h"

#include <QImage>

// Turns Source by Angle degrees about (centerX, centerY) (-1: half the
// source's width or height) into Dest, which keeps its size and becomes
// 24 bits per pixel; pixels from outside the source are white.
void RotateBitmap(const QImage &source, QImage &dest, int centerX, int centerY, Extended angle);

// A quarter turn clockwise: Dest(x, y) = Source(y, height - 1 - x), for
// every height.
void RotateBitmap90(const QImage &source, QImage &dest);
