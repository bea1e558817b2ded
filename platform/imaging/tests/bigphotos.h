#pragma once

// Photos of the sizes phones make, for the tests: written by libvips as
// they are generated, in a moment, and small on disk (two flat halves
// compress to little).
#include "platform/imaging/image.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <vector>

namespace imaging::test {

// The halves' colours as 0xRRGGBB.
inline constexpr unsigned kBigPhotoLeft = 0xDC1E1E;
inline constexpr unsigned kBigPhotoRight = 0x1E1EDC;

// Whether a pixel (0xAARRGGBB or 0xRRGGBB) is colour after JPEG's rounding.
inline bool looksLike(unsigned pixel, unsigned colour)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int(pixel >> shift & 0xFF) - int(colour >> shift & 0xFF)) > 12)
            return false;
    return true;
}

// Writes a width × height JPEG to path, red on its left half and blue on
// its right; false when it cannot be written.
inline bool writeHalvesJpeg(const QString &path, int width, int height)
{
    ensureVips();
    const auto rgb = [](unsigned c) {
        return std::vector<double>{double(c >> 16 & 0xFF), double(c >> 8 & 0xFF), double(c & 0xFF)};
    };
    try {
        const vips::VImage x = vips::VImage::xyz(width, height)[0];
        const vips::VImage photo =
            (x < width / 2)
                .ifthenelse(rgb(kBigPhotoLeft), rgb(kBigPhotoRight))
                .cast(VIPS_FORMAT_UCHAR)
                .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
        photo.jpegsave(path.toUtf8().constData(), vips::VImage::option()->set("Q", 80));
    } catch (const vips::VError &) {
        return false;
    }
    return true;
}

// The bytes of a JPEG whose frame says width × height, with a scan of no
// picture: what a file beyond the limits looks like to every header check.
inline QByteArray jpegClaiming(int width, int height)
{
    QByteArray b("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    b.append(char(height >> 8))
        .append(char(height & 0xFF))
        .append(char(width >> 8))
        .append(char(width & 0xFF));
    b.append("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    b.append("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
    b.append("\x00\x00\xFF\xD9", 4);
    return b;
}

} // namespace imaging::test
