#pragma once

#include "platform/imaging/image.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace imaging {

// The kit's JPEG quality factor runs from 2 (best) to 255 (smallest); the
// editors always pass 2, which is JPEG quality 95.
constexpr int kDefaultQualityFactor = 2;
constexpr int kJpegQualityForFactor2 = 95;
int jpegQuality(int qualityFactor);

// The format the first bytes announce; None for anything else.
FileFormat sniffFormat(const QByteArray &head);
QString formatExtension(FileFormat format); // "jpg", "png", "bmp", "gif", "tif"

// Loads a picture as stored (no turn by the orientation tag), with its
// format, depth, palette (8 bits or less) and resolution. Only JPEG, PNG,
// BMP, GIF and TIFF are read, chosen by their signature; pictures over
// kMaxPixels or kMaxSide are refused before decoding; damaged or truncated
// files throw ImagingError.
Image load(const QString &path);
Image decode(const QByteArray &bytes);

// Saves in format with bitsPerPixel (0: the picture's own) and the quality
// factor; the file is replaced only once the whole picture is written. The
// orientation tag is dropped, since the pixels are stored as shown.
void save(const Image &image, const QString &path, FileFormat format, int bitsPerPixel = 0,
          int qualityFactor = kDefaultQualityFactor);
QByteArray encode(const Image &image, FileFormat format, int bitsPerPixel = 0,
                  int qualityFactor = kDefaultQualityFactor);

// The format a picture is saved in where the editors keep the format it was
// loaded in: pictures that arrived as pixels (metafiles, icons, the
// clipboard) have none and are written as PNG.
FileFormat keptFormat(const Image &image);

// A picture that fits width × height keeping its proportions, for the album:
// JPEGs are shrunk while they are decoded, PNG, GIF and TIFF as their rows
// are read, so a picture up to the limits never needs its whole pixels.
Image thumbnail(const QString &path, int width, int height);

// A picture file's bytes decoded with at most maxPixels, shrunk by the
// smallest whole factor that fits (a JPEG by 2, 4 or 8 while it decodes),
// so between a quarter of maxPixels and all of them; its transparency kept
// (Format_ARGB32, else Format_RGB32), as stored (no turn by the orientation
// tag). For the picture holder of designs, which draws a picture too large
// to hold whole from a shrunk one; only the shrunk pixels are ever held.
// Throws ImagingError (TooLarge beyond the limits, Corrupt for a damaged or
// cut file).
QImage decodeWithin(const QByteArray &bytes, qint64 maxPixels);

} // namespace imaging
