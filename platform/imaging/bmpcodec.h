#pragma once

#include "platform/imaging/image.h"

#include <QByteArray>

namespace imaging {

// Windows bitmaps: 1, 4, 8 (palette, plain or run-length coded), 16, 24 and
// 32 bits, bottom-up or top-down, with the core, info and later headers.
// Every size and offset is checked against the bytes present, and the pixel
// count against the kit's limits before anything is allocated.
Image readBmp(const QByteArray &bytes);

// Writes 1, 4, 8 (palette), 16 (5-5-5), 24 or 32 bits with an info header.
QByteArray writeBmp(const Image &image, int bitsPerPixel);

} // namespace imaging
