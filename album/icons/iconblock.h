#pragma once

#include "album/icons/exicontypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <array>
#include <cstdint>

// One image block of an icon or cursor file: an information header whose
// height is twice the image's, the colour table (or three colour masks for
// a 16-bit block), the colour pixels and the AND mask, rows bottom-up and
// padded to 32 bits.  Blocks come from files and the clipboard, so nothing
// is read before the whole layout is known to lie inside the bytes given.
struct IconBlockLayout
{
    int headerSize = 0;
    int width = 0;
    int height = 0; // of the colour image: the header's height halved
    int bitCount = 0;
    TPixelFormat format = TPixelFormat::pf1bit;
    int tableEntries = 0;              // palette formats: colours in the table
    std::array<quint32, 3> masks = {}; // pf16bit: red, green, blue
    qint64 tableOffset = 0;
    qint64 pixelOffset = 0;
    qint64 maskOffset = 0;
    qint64 end = 0; // where the mask ends; the block may go on
    qint64 rowBytes = 0;
    qint64 maskRowBytes = 0;
};

inline constexpr int kIconInfoHeaderSize = 40;
// Offsets of the header fields the classes change.
inline constexpr int kIconHeaderHeightField = 8;
inline constexpr int kIconHeaderSizeImageField = 20;

// Row bytes of a bottom-up bitmap row, padded to 32 bits.
qint64 IconRowBytes(qint64 width, int bitCount);

// An icon's block holds both halves (header height doubled); a clipboard
// bitmap's header gives the image's own height and the mask may be absent
// (its layout then ends with the colour pixels).
enum class IconBlockKind { IconImage, ClipboardBitmap };

// The layout of block, or EIconGraphicError: "Invalid Icon or Cursor" for a
// header or sizes that do not fit, "Pixel Format Not Valid for Icons or
// Cursors" for a depth or compression icons cannot have.
IconBlockLayout InspectIconBlock(QByteArrayView block, IconBlockKind kind = IconBlockKind::IconImage);

// The block's colour table (empty for formats without one).
TExPalette IconBlockColourTable(QByteArrayView block, const IconBlockLayout &layout);

// The colour pixels as ARGB32 with the AND mask as alpha: 0 where the mask
// is set, 255 elsewhere; the colour channels hold the stored colour even
// where the mask is set.  Throws as InspectIconBlock.
QImage DecodeIconBlock(QByteArrayView block);

// Masks are bitmaps as an icon handle holds them: white where the AND bit
// is set (the screen shows through), black elsewhere.  A new one is black,
// in Format_Mono with the table black, white.
QImage NewIconMask(int width, int height);
inline bool IconMaskSet(const QImage &mask, int x, int y)
{
    return qGray(mask.pixel(x, y)) >= 128;
}

// A block of format from colour (its final size) and mask (null: none
// set), with a 40-byte header
// and a full colour table taken from palette (missing entries black).
// Palette formats take the nearest palette entry for each colour; a 32-bit
// block keeps the colour image's alpha.
QByteArray BuildIconBlock(const QImage &colour, const QImage &mask, TPixelFormat format,
                          const TExPalette &palette);

// The index of the entry nearest colour (ties to the lowest index).
int NearestPaletteIndex(const TExPalette &palette, QRgb colour);

// Little-endian fields of a block.
quint32 ReadBlockUInt32(QByteArrayView block, qint64 offset);
void WriteBlockUInt32(QByteArray &block, qint64 offset, quint32 value);
