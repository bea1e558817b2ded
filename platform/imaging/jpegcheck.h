#pragma once

// What the JPEG decoder itself says of a file's compressed data; not part
// of the kit's interface.

#include <QByteArray>
#include <QString>

namespace imaging::detail {

// Walks all of the picture's compressed data with libjpeg (every block
// Huffman-decoded, almost none turned into pixels) and answers its first
// complaint ("Premature end of JPEG file" for a file cut short, "Corrupt
// JPEG data: premature end of data segment", "Huffman table 0x08 was not
// defined"), empty when it walked every block without one; from this walk
// alone. libvips tells of a damaged block only in its error buffer, which
// every thread shares, and its loaders' own check misses damage in the
// last rows they decode; this is how the kit knows what one file holds
// whatever other threads are reading.
QString jpegComplaint(const QByteArray &bytes);

} // namespace imaging::detail
