#pragma once

// What the JPEG decoder itself says of a file's compressed data; not part
// of the kit's interface.

#include <QByteArray>
#include <QString>

namespace imaging::detail {

struct JpegVerdict
{
    // The decoder's first complaint ("Corrupt JPEG data: premature end of
    // data segment", "Huffman table 0x08 was not defined"); empty when it
    // walked every block of the picture without one.
    QString complaint;
    // The complaint is that the file's bytes ran out before the picture
    // did: a file cut short, rather than one damaged inside.
    bool cut = false;
};

// Walks all of the picture's compressed data with libjpeg (every block
// Huffman-decoded, almost none turned into pixels) and answers what it
// made of it, from this walk alone. libvips tells of a damaged block only
// in its error buffer, which every thread shares, or not at all when the
// damage lies in the last rows it decodes; this is how the kit knows what
// one file holds whatever other threads are reading.
JpegVerdict checkJpeg(const QByteArray &bytes);

} // namespace imaging::detail
