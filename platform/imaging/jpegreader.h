#pragma once

// A JPEG's pixels decoded by the kit's own libjpeg read; not part of the
// kit's interface.

#include "platform/imaging/image.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace imaging::detail {

class JpegDecoder;

// How the pipeline on a JPEG's picture reads its rows: each once, top to
// bottom (the picture rendered as it comes, decoded straight into the
// rendered rows), or some more than once (a grey picture's band joined into
// three), served again from a cache of the rows decoded last.
enum class JpegRows { Once, Repeated };

// One read of a JPEG's pixels, judged by its own decode. libjpeg decodes
// each row once, when the pipeline first asks for it, and its first warning
// or error anywhere in the data ("Premature end of JPEG file", "Corrupt JPEG
// data: premature end of data segment", "Huffman table 0x08 was not
// defined") fails the read and stays this read's complaint. libvips tells of
// a damaged block only in its error buffer, which every thread shares, and
// its loader's own check misses damage in the last rows it decodes; this is
// how the kit knows what one file holds whatever other threads are reading.
// Copies share the one decode.
class JpegRead
{
public:
    // Reads the header of bytes; throws ImagingError(Corrupt) in the
    // decoder's words when it complains there.
    explicit JpegRead(const QByteArray &bytes);

    // Starts decoding at 1/shrink of each side (1, 2, 4 or 8; once a read)
    // and answers the picture. header is libvips' header read of the same
    // bytes at the same shrink (its pixels never asked for): the picture
    // takes its size, bands, interpretation, resolution and every metadata
    // field (EXIF, ICC profile, orientation) from it, and its pixels are
    // those libvips' loader gives. Its rows are decoded as they are asked
    // for, top to bottom (a sequential read), and read by the pipeline as
    // rows says; a row asked for again past the cache fails the read.
    // Throws ImagingError(Corrupt) in the decoder's words when it complains
    // before the first row (a progressive file is read whole here).
    vips::VImage start(const vips::VImage &header, int shrink, JpegRows rows) const;

    // Decodes the rows no pipeline asked for (those below the last one asked
    // for, and the part row a shrink leaves), so that damage anywhere in the
    // data counts; answers the decoder's first complaint, empty when none.
    QString finish() const;

    // The decoder's first complaint so far, empty when none.
    QString complaint() const;

private:
    std::shared_ptr<JpegDecoder> m_decoder;
};

// What the decoder says of all of bytes' compressed data: its first
// complaint, empty when it decoded every block without one. For the
// refusal of a file whose header libvips could not read.
QString jpegComplaint(const QByteArray &bytes);

} // namespace imaging::detail
