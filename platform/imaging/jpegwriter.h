#pragma once

// The kit's JPEG compressor. A large picture is compressed in bands of rows
// on all cores and the bands are joined at restart markers: the file is an
// ordinary baseline JPEG that every reader takes, with the same quantised
// coefficients a single pass would give.

#include "platform/imaging/image.h"

#include <QByteArray>
#include <QIODevice>

namespace imaging::detail {

// The metadata segments (APPn and COM: JFIF resolution, EXIF, ICC profile,
// XMP, IPTC) libvips writes for the picture's metadata at the given quality,
// with the EXIF picture size set to the picture's own.
QByteArray jpegMetadata(const vips::VImage &pixels, int quality);

// Compresses 8-bit pixels of one band (grey) or three (sRGB) at quality
// 1..100 into device: chroma kept at full resolution from quality 90 up,
// halved both ways below; standard Huffman tables. `metadata` (whole
// segments) is written right after the start of the file.
void writeJpeg(const vips::VImage &pixels, int quality, const QByteArray &metadata, QIODevice &device);

// Writes all of data to device, or throws ImagingError(FileWrite) with the
// device's message.
void writeBytes(QIODevice &device, const char *data, qsizetype size);

} // namespace imaging::detail
