#pragma once

#include "platform/imaging/image.h"

#include <vector>

namespace imaging {

// Where the colours of a reduced picture come from.
enum class PaletteChoice {
    Optimized, // the best colours for this picture (libimagequant)
    Fixed,     // one fixed palette per depth: black and white, 4 greys, the
               // 16 standard colours, or a 6 × 6 × 6 cube with 40 greys
    User,      // the colours given
};

// bits 1, 2, 4, 8 reduce the whole picture to at most 2^bits colours (the
// region is ignored: depth belongs to the whole picture); 16 keeps 5 bits
// per channel; 24 and 32 change only the depth the picture is saved with.
// colours caps the palette size (0: 2^bits); with User the palette holds
// the colours to use. dither spreads the error (Floyd-Steinberg).
Image colourResolution(const Image &image, int bits, PaletteChoice choice, bool dither, int colours = 0,
                       const QVector<QRgb> &userPalette = {});

QVector<QRgb> fixedPalette(int bits);

// The picture as palette indices, for the writers of 8-bit-or-less files:
// its own palette when every pixel is in it, else at most maxColours found
// for it.
struct IndexedPixels
{
    int width = 0;
    int height = 0;
    QVector<QRgb> palette;
    std::vector<unsigned char> indices; // row by row, top first
};
IndexedPixels indexPixels(const Image &image, int maxColours);

} // namespace imaging
