#pragma once

// Reading GIF files; not part of the kit's interface.

#include "platform/imaging/image.h"

#include <QByteArray>

namespace imaging::detail {

// The first picture of a GIF file's bytes on its logical screen, shrunk by
// factor as its rows are decoded: each pixel the mean of a factor × factor
// box (at the right and bottom edges, of what is left). Only the shrunk
// picture, a row of the file and the sums of the shrunk rows still being
// filled are held; an interlaced picture that would keep more than a few
// megabytes of sums open is read from top to bottom instead, a decoder to
// each pass, so a huge GIF costs no more than a JPEG of its size whatever
// order its rows come in. 8-bit sRGB in three bands, four (transparency)
// when the picture has a transparent colour; the screen outside the picture
// is clear, or black without transparency. A cut or damaged file, or one
// whose picture covers nothing of its screen, throws ImagingError(Corrupt);
// what can be told before decoding (the picture's place, data too short to
// fill it) is told before anything the size of the picture is held.
// Progress goes to the caller's ProgressScope.
vips::VImage readGif(const QByteArray &bytes, int factor);

// As readGif unshrunk, with transparency flattened onto white: 8-bit sRGB in
// three bands, each row decoded straight into its place, so the read costs
// the picture it gives and a row of the file.
vips::VImage readGifOnWhite(const QByteArray &bytes);

} // namespace imaging::detail
