#pragma once

#include "platform/imaging/image.h"

#include <QByteArray>

namespace imaging {

// One-frame GIF through giflib; bits 1..8 give the palette size (larger
// depths write 8 bits). The picture's own palette is kept when it covers
// every pixel.
QByteArray writeGif(const Image &image, int bitsPerPixel);

} // namespace imaging
