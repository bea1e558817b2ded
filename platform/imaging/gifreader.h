#pragma once

// Reading GIF files; not part of the kit's interface.

#include "platform/imaging/image.h"

#include <QByteArray>

namespace imaging::detail {

// The first picture of a GIF file's bytes on its logical screen, shrunk by
// factor as its rows are decoded: each pixel the mean of a factor × factor
// box (at the right and bottom edges, of what is left). Only the shrunk
// picture and one row of the file are ever held, whatever order the rows
// come in (interlaced or not), so a huge GIF costs no more than a JPEG of
// its size. 8-bit sRGB in three bands, four (transparency) when the picture
// has a transparent colour; the screen outside the picture is clear, or
// black without transparency. A cut or damaged
// file throws ImagingError(Corrupt), before anything the size of the whole
// picture is touched; progress goes to the caller's ProgressScope.
vips::VImage readGif(const QByteArray &bytes, int factor);

} // namespace imaging::detail
