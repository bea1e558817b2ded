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

// What the decoder found wrong with a file: its first complaint of damage,
// in its own words, and whether that was the bytes ending before the
// picture did (without an end marker: a decoder that runs past a file's
// end marker was led there by damage). Empty when it found none.
struct JpegComplaint
{
    QString words;
    bool cutShort = false;
    bool isEmpty() const { return words.isEmpty(); }
};

// The one refusal of a damaged JPEG, whichever way it was read:
// ImagingError(Corrupt) with "JPEG: " and the decoder's words as its detail
// and, as its reason, the sentence both programs show ("그림 파일이 중간에
// 끊겨 있습니다." for a file cut short, "JPEG 파일이 손상되었습니다." for
// any other damage).
[[noreturn]] void refuseJpeg(const JpegComplaint &complaint);

// One read of a JPEG's pixels, judged by its own decode: is the file
// damaged? libjpeg decodes each row once, when the pipeline first asks for
// it, and the read fails on its first error or its first warning of damage
// to the compressed data or of a premature end (a bad Huffman or arithmetic
// code, a marker where data or a restart marker belongs, an inconsistent
// progression, bytes that end before the end marker, stray bytes once
// compressed data was read); that stays this read's complaint. Warnings
// about the header alone, after which libjpeg decodes every pixel the same
// (a JFIF revision it does not know, stray bytes between header segments,
// odd scan parameters of a sequential file, an Adobe or ICC note), are no
// damage; nor is the padding devices write after the last block of a scan
// or of a restart interval, a run of zero or 0xFF bytes before the marker
// that follows, however many zero bytes the data itself ends in (other
// stray bytes there are the remains of damage, and so are zeros the last
// code ends inside, where an encoder fills its last byte with ones).
// libjpeg-turbo decodes a bad Huffman code without a word while it has the
// whole file before it (its fast path), so the decoder is handed the file
// in pieces too small for that path; and a finished read goes on to the end
// marker, where bytes left over from a damaged scan show. libvips tells of a
// damaged block only in its error buffer, which every thread shares; this
// is how the kit knows what one file holds whatever other threads are
// reading. Copies share the one decode.
class JpegRead
{
public:
    // Reads the header of bytes; refuses the file (refuseJpeg) when the
    // decoder finds it damaged there.
    explicit JpegRead(const QByteArray &bytes);

    // Starts decoding at 1/shrink of each side (1, 2, 4 or 8; once a read)
    // and answers the picture. header is libvips' header read of the same
    // bytes at the same shrink (its pixels never asked for): the picture
    // takes its size, bands, interpretation, resolution and every metadata
    // field (EXIF, ICC profile, orientation) from it, and its pixels are
    // those libvips' loader gives. Its rows are decoded as they are asked
    // for, top to bottom (a sequential read), and read by the pipeline as
    // rows says; a row asked for again past the cache fails the read.
    // Refuses the file (refuseJpeg) when the decoder finds damage before the
    // first row (a progressive file is read whole here).
    vips::VImage start(const vips::VImage &header, int shrink, JpegRows rows) const;

    // Decodes the rows no pipeline asked for (those below the last one asked
    // for, and the part row a shrink leaves) and reads on to the end marker,
    // so that damage anywhere in the data counts; answers the decoder's
    // first complaint, empty when none.
    JpegComplaint finish() const;

    // The decoder's first complaint so far, empty when none.
    JpegComplaint complaint() const;

private:
    std::shared_ptr<JpegDecoder> m_decoder;
};

// What the decoder says of all of bytes' data, to its end marker: its first
// complaint, empty when it found no damage. For the refusal of a file whose
// header libvips could not read.
JpegComplaint jpegComplaint(const QByteArray &bytes);

} // namespace imaging::detail
