#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

class Canvas;
class QPainter;
class QRect;
class WindowsMetafile;

// The kinds of picture a design holds, with the numbers design files give
// them (0: no picture).  A metafile is a WMF or an EMF file.
enum class PictureKind : std::uint8_t {
    None = 0,
    Bitmap = 1,
    Icon = 2,
    Metafile = 3,
    Jpeg = 4,
    Gif = 5,
    Png = 6,
};

// A picture file that cannot be taken: missing, unreadable, of no kind we
// read, or damaged.  what() is a sentence for the user.
class PictureLoadError : public std::runtime_error
{
public:
    explicit PictureLoadError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
    // A file that is there but cannot be read as a picture, in the words
    // every program tells the user: the file's name, then why.
    static PictureLoadError unreadable(const QString &fileName, const QString &reason);
};

// A picture as a design keeps it: the bytes of its file exactly as they
// came, their kind, and for a JPEG how it is decoded.  The decoded image is
// made on first use and shared by every copy, so copying a picture is
// cheap; a picture never changes its bytes, so one written back to a file
// is the file it was read from, byte for byte.
//
// The bytes come from files the user picks and from design files, so
// decoding is bounded: each kind's header is checked against the bytes
// present, and a picture beyond the imaging limits (imaging::kMaxPixels,
// imaging::kMaxSide) is refused before anything is decoded.  A picture of
// more than MaxDecodedPixels is decoded shrunk by a whole factor (a JPEG
// by 2, 4 or 8 while it decodes) to between a quarter of that and all of
// it, still more than a label shows or prints, so memory stays bounded
// however large the photo.  A JPEG or a GIF of any size is read by the
// imaging kit: a JPEG gets the kit's one verdict and libvips' pixels, as
// in the photo editors and the album, and a cut GIF is refused.  A picture
// that cannot be decoded keeps its bytes, reports why (a damaged or cut
// JPEG in the kit's sentence, imaging::ImagingError::reason), and draws a
// placeholder that says so.
// Metafiles stay vector drawings: they draw through SVG at any resolution.
class Picture
{
public:
    // How a JPEG is decoded, five settings kept with it in design files:
    // pixel format (0 24-bit, 1 8-bit), scale (0 full, 1 half, 2 quarter,
    // 3 eighth, each side rounded up as libjpeg's scaled decoding gives
    // it), greyscale, performance (0 best quality, 1 best speed: pixels for
    // a smaller box are picked by the nearest one rather than smoothed) and
    // progressive display (shown while loading; no effect here).
    struct JpegOptions
    {
        std::uint8_t PixelFormat = 0;
        std::uint8_t Scale = 0;
        std::uint8_t Grayscale = 0;
        std::uint8_t Performance = 0;
        std::uint8_t ProgressiveDisplay = 0;
        friend bool operator==(const JpegOptions &, const JpegOptions &) = default;
    };

    // The most pixels a picture is decoded with: about a 32-megapixel
    // camera's photo, more than a label of A4 at 500 dots per inch (24 M).
    static constexpr qint64 MaxDecodedPixels = 32'000'000;
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;

    Picture();
    // The picture of a kind from its file's bytes, as a design file stores
    // it.  Never fails: bytes that do not decode make a damaged picture.
    static Picture fromBytes(PictureKind kind, const QByteArray &bytes);
    static Picture fromBytes(PictureKind kind, const QByteArray &bytes, const JpegOptions &jpeg);
    // The kind the bytes are, by their content; None for anything else.
    static PictureKind kindOf(const QByteArray &bytes);
    // A picture file the user chose.  Throws PictureLoadError when the
    // file cannot be read, is of no kind above, or does not decode.
    static Picture load(const QString &fileName);

    bool isEmpty() const { return kind() == PictureKind::None; }
    PictureKind kind() const;
    const QByteArray &bytes() const;
    const JpegOptions &jpegOptions() const;
    // A JPEG decodes again with the new settings; its bytes stay.
    void setJpegOptions(const JpegOptions &options);
    // A JPEG whose frames are stored progressively.
    bool isProgressiveJpeg() const;

    // Whether the picture decodes; when not, why.
    bool isDamaged() const;
    QString damage() const;
    // The camera orientation a JPEG carries (Exif, 1 to 8; 1 when it names
    // none, and for other kinds).  The size and the pixels below are those
    // of the picture turned as it says; the bytes stay as stored.
    int orientation() const;
    // The picture's own size in pixels (a JPEG's after its scale, a
    // metafile's at 96 per inch); empty for no picture or a damaged one,
    // whatever was asked before.  Telling a damaged picture from a sound
    // one reads its data: the first size() of a picture whose pixels were
    // never decoded decodes it as small as it can and keeps no pixels;
    // every later one is free.
    QSize size() const;
    // The size the picture's header promises, as size() gives it, without
    // reading its data: for work that decodes the picture next anyway and
    // finds its damage then (a page that draws nothing of it).  Empty for no
    // picture, a header refused or damage found already.
    QSize headerSize() const;
    int width() const { return size().width(); }
    int height() const { return size().height(); }

    // The decoded pixels (a metafile drawn at its own size on transparent);
    // null for no picture or a damaged one.  A picture of more than
    // MaxDecodedPixels comes shrunk in proportion: its pixels are then
    // fewer than size() says, which stays the picture's own size.
    QImage image() const;
    // The pixels for a box of box pixels: no more than the box or
    // image() in either direction, in the colours and turn image() gives.
    // A picture larger than the box is decoded shrunk for it (a JPEG while
    // it decodes) and nothing of that is kept, so a page that shows a
    // photo small holds the pixels it shows, not the photo's; a picture
    // whose pixels are held already (image() was asked for) is shrunk from
    // those.  Null for no picture or a damaged one (damage() then says why).
    QImage imageFor(QSize box) const;
    // What tells this picture from another without a second copy of its
    // bytes: a BLAKE2b digest of its kind, JPEG settings and bytes, made
    // once.  Equal pictures (==) have equal fingerprints, and unequal ones
    // differ short of a collision.
    QByteArray fingerprint() const;
    // The metafile, for drawing it as vectors; null for other kinds.
    const WindowsMetafile *metafile() const;

    // Stretches the picture over box (device pixels, right and bottom
    // exclusive); a damaged picture draws its placeholder there.
    void draw(Canvas &canvas, const DeviceRect &box) const;
    void draw(QPainter &painter, const QRect &box) const;

    // Same kind, bytes and JPEG settings.
    friend bool operator==(const Picture &a, const Picture &b);

private:
    struct State;
    explicit Picture(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

// The placeholder of a picture that cannot be drawn: a crossed box with the
// reason written in it when there is room.
void DrawPicturePlaceholder(QPainter &painter, const QRect &box, const QString &reason);
