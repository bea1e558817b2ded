#pragma once

#include "platform/core/bytestream.h"
#include "platform/core/digest.h"
#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>

// What tells one stored stream from another without keeping its bytes: its
// length and a 128-bit digest of it.  A label file holds the photos on the
// label, so a second copy of it per label would cost as much as the photos;
// equal fingerprints are the same bytes short of a 2^-128 chance, so a
// changed label is never taken for unchanged.  The files are the designer's
// own: nobody chooses their bytes to meet a digest.
struct StreamFingerprint
{
    qint64 size = -1;
    QByteArray digest;

    static StreamFingerprint of(const QByteArray &bytes) { return {bytes.size(), ContentDigest(bytes)}; }
    bool operator==(const StreamFingerprint &) const = default;
};

// A label file as reading it gives it: its bytes, or the stream with its
// texts kept whole (UTF-8) when the file is still as this designer wrote it.
// The bytes are fingerprinted once, where they are read or written: what
// reads them next (the whole texts, a label's picture, a save's block)
// takes that fingerprint rather than another pass over a label's photos.
struct LabelStreamBytes
{
    ByteSlice bytes; // of the bytes kept in memory, or of the file read
    bool wholeTexts = false;
    // Of bytes; none where nothing needed it yet (a label kept in memory by
    // a designer that only checks).
    std::optional<StreamFingerprint> fingerprint;

    StreamFingerprint Fingerprint() const
    {
        return fingerprint ? *fingerprint : StreamFingerprint::of(bytes.view());
    }
};

// One stored object stream a label's picture reads, as it was when the
// picture was asked for: its fingerprint, whether its texts are kept whole,
// and the stream version in force when it is read.  The bytes are read
// again when the picture is drawn, and drawn from only when their
// fingerprint is still this one.
struct LabelImageStream
{
    StreamFingerprint fingerprint;
    bool wholeTexts = false;
    std::uint16_t readVersion = 0;

    bool Holds(const LabelStreamBytes &stream) const
    {
        return stream.wholeTexts == wholeTexts && stream.Fingerprint() == fingerprint;
    }
    bool operator==(const LabelImageStream &) const = default;
};

// Size and background of a label's picture.
struct LabelImageFrame
{
    int width = 0; // pixels, upright
    int height = 0;
    bool turned = false; // drawn landscape, then turned upright
    bool blank = false;  // an orientation that draws nothing: a white picture
    Extended scale = 0;  // pixels per millimetre
    QImage picture;      // the label's picture behind the objects; null: color
    TColor color = 0;

    bool operator==(const LabelImageFrame &) const = default;
};

// Everything a label's picture is drawn from, taken when it is asked for:
// drawn later from this, it is the picture it would have been then.  Two
// equal sources give the same picture.
struct LabelImageSource
{
    std::optional<LabelImageStream> common;
    std::optional<LabelImageStream> own;
    int sourceKind = 0;
    bool sourceWideFont = false;
    std::optional<LabelImageFrame> frame; // none: nothing is drawn

    bool operator==(const LabelImageSource &) const = default;
};
