#pragma once

#include "platform/imaging/image.h"

#include <QImage>

namespace imaging {

// The only places where pictures cross into Qt: widgets that show them, the
// system clipboard, and pictures that other code decoded (metafiles and icons
// drawn by the picture holder arrive as QImage and are edited as pixels).

QImage toQImage(const Image &image);
// Transparency is flattened onto white; the depth becomes 24 bits (8 for a
// greyscale QImage).
Image fromQImage(const QImage &image);

// source (picture pixels) scaled by libvips to target, for drawing a zoomed
// view one tile at a time.
QImage displayTile(const Image &image, const QRect &source, QSize target);

// The picture (its pixels only) onto the system clipboard.
void copyToClipboard(const Image &image);
// Whether the clipboard holds a picture pasteClipboard can take.
bool clipboardReady();
// The clipboard's picture; ImagingError(Clipboard) when it holds none.
Image pasteClipboard();

} // namespace imaging
