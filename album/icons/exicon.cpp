/*
 * Implements icons and cursors that hold a list of shared images and act on the one at Current. An
 * image holds its file bytes in Memory (a cursor's start with the 4-byte hotspot) or a Handle, and
 * MemoryOf turns a handle into bytes on first need. Edits never change an image in place: Assign
 * from a bitmap, picture or nothing, SetWidth, SetHeight and SetPalette build a new image, mostly
 * through BuildFromPicture. ReplaceCurrent puts the new image at Current and emits changed.
 * Drawing prefers Memory over Handle.
 */
#include "album/icons/exicon.h"

#include "album/icons/iconblock.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"

#include <QClipboard>
#include <QMimeData>
#include <QPainter>

namespace {

// The palette a new image of a palette format gets when the image it
// replaces has none.
TExPalette defaultPalette(TPixelFormat format)
{
    // Formats without a palette get an empty table, so BuildFromPicture then keeps the current
    // format.
    switch (format) {
    case TPixelFormat::pf1bit:
        return StockPalette2();
    case TPixelFormat::pf4bit:
        return SystemPalette16();
    case TPixelFormat::pf8bit:
        return StockPalette256();
    default:
        return {};
    }
}

// Only the red, green and blue of the converted colour are kept, and the result is always opaque.
// It serves as the fill and mask key.
QRgb rgbOf(TColor colour)
{
    const TColor c = ColorToRGB(colour);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The colour bitmap of a handle with its mask as alpha; a monochrome one
// has its colour bits below its AND bits.
QImage handleImage(const TExIconHandle &handle)
{
    const bool mono = handle.Color.isNull();
    // For a monochrome handle with a 32 x 64 mask, height is 32 and the colour bits are rows 32 to
    // 63.
    const int height = mono ? handle.Mask.height() / 2 : handle.Color.height();
    QImage colour = mono ? handle.Mask.copy(0, height, handle.Mask.width(), height) : handle.Color;
    colour = colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < colour.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(colour.scanLine(y));
        for (int x = 0; x < colour.width(); ++x) {
            // The valid check stops a mask smaller than the colour bitmap from being read outside
            // its bounds. Masked pixels keep their RGB with alpha 0.
            const bool masked = handle.Mask.valid(x, y) && IconMaskSet(handle.Mask, x, y);
            row[x] = masked ? (row[x] & 0x00FFFFFF) : (row[x] | 0xFF000000);
        }
    }
    return colour;
}

QByteArray hotSpotBytes(int x, int y)
{
    QByteArray bytes(4, '\0');
    // x goes in the low 16 bits and y in the high 16 bits, each cut to 16 bits. For example, x 5
    // and y 3 give 0x00030005.
    WriteBlockUInt32(bytes, 0, quint32(quint16(x)) | quint32(quint16(y)) << 16);
    return bytes;
}

} // namespace

TExIconImage::~TExIconImage() = default;

void TExIconImage::FreeHandle()
{
    Handle.reset();
    Palette.clear();
    PaletteMade = false;
}

QByteArray TExIconImage::Block() const
{
    return IsIcon ? Memory : Memory.mid(4);
}

TExIconCursor::TExIconCursor(bool isIcon, int width, int height, TPixelFormat format) : m_isIcon(isIcon)
{
    Images.append(std::make_shared<TExIconImage>(isIcon, width, height, format));
}

TExIconCursor::~TExIconCursor() = default;

TExIconImage &TExIconCursor::CurrentImage() const
{
    // A null pointer in the slot is treated like an index out of range.
    if (Current < 0 || Current >= Images.size() || !Images[Current])
        throw EIconGraphicError::rangeError();
    return *Images[Current];
}

void TExIconCursor::ReplaceCurrent(std::shared_ptr<TExIconImage> image)
{
    // The check runs before the assignment, so a bad Current throws instead of writing outside
    // Images.
    CurrentImage(); // the range check
    Images[Current] = std::move(image);
    emit changed();
}

const QByteArray &TExIconCursor::MemoryOf(TExIconImage &image)
{
    // The result is stored in image.Memory, so later calls return the same bytes without building
    // them again.
    if (!image.Memory.isEmpty())
        return image.Memory;
    if (!image.Handle)
        throw EIconGraphicError::invalidIcon(); // nothing to save: the image is empty
    const TExIconHandle &handle = *image.Handle;
    QByteArray memory = image.IsIcon ? QByteArray() : hotSpotBytes(handle.HotSpot.x(), handle.HotSpot.y());
    if (handle.Color.isNull()) {
        // Monochrome: the mask's two halves are the block's two halves.
        const int height = handle.Mask.height() / 2;
        const QImage colour = handle.Mask.copy(0, height, handle.Mask.width(), height);
        const QImage andMask = handle.Mask.copy(0, 0, handle.Mask.width(), height);
        memory += BuildIconBlock(colour, andMask, TPixelFormat::pf1bit, StockPalette2());
    } else {
        // An indexed handle bitmap keeps its own colour table; otherwise the stock palette of
        // PixelFormat is used.
        const TExPalette table =
            handle.Color.colorCount() > 0 ? handle.Color.colorTable() : defaultPalette(image.PixelFormat);
        memory += BuildIconBlock(handle.Color, handle.Mask, image.PixelFormat, table);
    }
    image.Memory = memory;
    return image.Memory;
}

bool TExIconCursor::GetEmpty() const
{
    const TExIconImage &image = CurrentImage();
    return !image.Handle && image.Memory.isEmpty();
}

int TExIconCursor::GetWidth() const
{
    return CurrentImage().Width;
}

int TExIconCursor::GetHeight() const
{
    return CurrentImage().Height;
}

TExPalette TExIconCursor::GetPalette() const
{
    TExIconImage &image = CurrentImage();
    // PaletteMade is set even when the block has no colour table, so the block is parsed at most
    // once. While Memory is empty, nothing is marked and a later call can still parse it.
    if (!image.PaletteMade && !image.Memory.isEmpty()) {
        const QByteArray block = image.Block();
        const IconBlockLayout layout = InspectIconBlock(block);
        if (HasColourTable(layout.format)) {
            image.Palette = IconBlockColourTable(block, layout);
            // A one-entry table is widened to the stock two-colour palette.
            if (image.Palette.size() == 1)
                image.Palette = StockPalette2();
        }
        image.PaletteMade = true;
    }
    return image.Palette;
}

void TExIconCursor::Draw(Canvas &canvas, const DeviceRect &rect) const
{
    const TExIconImage &image = CurrentImage();
    // An image with neither Memory nor a Handle draws nothing.
    if (!image.Memory.isEmpty())
        canvas.stretchDraw(rect, DecodeIconBlock(image.Block()));
    else if (image.Handle)
        canvas.stretchDraw(rect, handleImage(*image.Handle));
}

void TExIconCursor::AssignTo(QImage &bitmap) const
{
    const int width = GetWidth(), height = GetHeight();
    bitmap = QImage(width, height, QImage::Format_RGB888);
    // Sizes below 1 give a null QImage, which is returned as it is.
    if (bitmap.isNull())
        return;
    // Masked pixels stay in TransparentColor, because Draw leaves them showing the fill.
    bitmap.fill(QColor(rgbOf(TransparentColor)));
    Canvas canvas(&bitmap);
    Draw(canvas, {0, 0, width, height});
}

void TExIconCursor::AssignTo(QClipboard &clipboard) const
{
    QString format;
    QByteArray data;
    TExPalette palette;
    SaveToClipboardFormat(format, data, palette);
    auto mime = std::make_unique<QMimeData>();
    mime->setData(format, data);
    // setMimeData takes ownership, so the pointer is released rather than deleted here.
    clipboard.setMimeData(mime.release()); // the clipboard owns it
}

void TExIconCursor::Assign(const TExIconCursor &source)
{
    if (&source == this)
        return;
    // Images of the same kind are shared as pointers, not copied.
    if (source.m_isIcon == m_isIcon) {
        Images = source.Images;
    } else {
        // A cursor's image is its hotspot and its block; an icon's the
        // block alone.  Sharing across kinds would hand either a block it
        // misreads, so the images are copied with the hotspot changed.
        QList<std::shared_ptr<TExIconImage>> images;
        for (const auto &from : source.Images) {
            auto image =
                std::make_shared<TExIconImage>(m_isIcon, from->Width, from->Height, from->PixelFormat);
            image->Handle = from->Handle;
            if (!from->Memory.isEmpty())
                image->Memory = m_isIcon ? from->Block() : hotSpotBytes(0, 0) + from->Memory;
            images.append(std::move(image));
        }
        Images = std::move(images);
    }
    Current = source.Current;
    TransparentColor = source.TransparentColor;
    emit changed();
}

void TExIconCursor::Assign(std::nullptr_t)
{
    const TExIconImage &image = CurrentImage();
    // Width, height and format are kept, but with no Memory or Handle the new image reports
    // GetEmpty as true.
    ReplaceCurrent(std::make_shared<TExIconImage>(m_isIcon, image.Width, image.Height, image.PixelFormat));
}

void TExIconCursor::Assign(const QImage &bitmap, TColor transparentColor)
{
    // The bitmap is stretched to the current image's size, not kept at its own size.
    BuildFromPicture([&bitmap](QPainter &painter, const QRect &box) { painter.drawImage(box, bitmap); },
                     transparentColor, GetWidth(), GetHeight());
}

void TExIconCursor::Assign(const QImage &bitmap)
{
    // A bitmap's own transparent colour is that of its bottom-left pixel.
    TColor transparent = TransparentColor;
    if (!bitmap.isNull()) {
        // The bottom-left pixel of a 16 x 16 bitmap is (0, 15).
        const QRgb corner = bitmap.pixel(0, bitmap.height() - 1);
        transparent = RGB(qRed(corner), qGreen(corner), qBlue(corner));
    }
    Assign(bitmap, transparent);
}

void TExIconCursor::Assign(const Picture &picture)
{
    if (picture.isDamaged())
        throw EIconGraphicError(EIconGraphicError::Kind::InvalidGraphic, picture.damage());
    if (picture.kind() == PictureKind::Bitmap) {
        Assign(picture.image());
        return;
    }
    // Black is the key, so any black in a drawn picture also becomes transparent.
    BuildFromPicture([&picture](QPainter &painter, const QRect &box) { picture.draw(painter, box); }, clBlack,
                     GetWidth(), GetHeight());
}

void TExIconCursor::Assign(const QClipboard &clipboard)
{
    const QString format = QString::fromLatin1(kClipboardDibFormat);
    const QMimeData *mime = clipboard.mimeData();
    // Only data under kClipboardDibFormat is accepted, and it is read with an empty palette.
    if (!mime || !mime->hasFormat(format))
        throw EIconGraphicError::invalidIcon();
    LoadFromClipboardFormat(format, mime->data(format), {});
}

void TExIconCursor::SetWidth(int width)
{
    // Changing the size redraws the current image stretched to the new size.
    RebuildFromSelf(width, GetHeight());
}

void TExIconCursor::SetHeight(int height)
{
    RebuildFromSelf(GetWidth(), height);
}

void TExIconCursor::SetPalette(const TExPalette &palette)
{
    RebuildFromSelf(GetWidth(), GetHeight(), &palette);
}

void TExIconCursor::RebuildFromSelf(int width, int height, const TExPalette *palette)
{
    QImage self;
    // The image is rendered over TransparentColor, and that colour is then used as the key, so
    // transparent areas stay transparent. Opaque pixels of exactly that colour become transparent
    // too.
    AssignTo(self);
    BuildFromPicture(
        [&self](QPainter &painter, const QRect &box) {
            if (!self.isNull())
                painter.drawImage(box, self);
        },
        TransparentColor, width, height, palette);
}

void TExIconCursor::BuildFromPicture(const std::function<void(QPainter &, const QRect &)> &draw,
                                     TColor maskColour, int width, int height, const TExPalette *palette)
{
    // Sizes of zero or less are refused before anything is allocated.
    if (width < 1 || height < 1)
        throw EIconGraphicError::rangeError();
    const TExIconImage &current = CurrentImage();
    // With a palette the depth follows its size.
    TExPalette table = palette && !palette->isEmpty() ? *palette : GetPalette();
    TPixelFormat format = current.PixelFormat;
    if (!table.isEmpty()) {
        if (table.size() > 256)
            throw EIconGraphicError::invalidPixelFormat();
        // Depth follows the table size: 2 entries give pf1bit, 16 give pf4bit and 17 give pf8bit.
        format = table.size() <= 2    ? TPixelFormat::pf1bit
                 : table.size() <= 16 ? TPixelFormat::pf4bit
                                      : TPixelFormat::pf8bit;
    } else {
        table = defaultPalette(format);
    }

    const QRgb key = rgbOf(maskColour);
    // A null image here means the size could not be allocated.
    QImage drawn(width, height, QImage::Format_RGB32);
    if (drawn.isNull())
        throw EIconGraphicError::rangeError();
    // Areas the draw call leaves untouched keep the key colour and end up masked.
    drawn.fill(QColor(key));
    {
        // The painter is closed at the end of the scope, so its drawing is finished before the
        // pixels are read.
        QPainter painter(&drawn);
        draw(painter, QRect(0, 0, width, height));
    }
    // Where the mask is set the colour is black (the palette's entry nearest
    // black); a 32-bit pixel there is fully transparent, every other one
    // opaque, so readers that use the alpha channel agree with the mask.
    QImage colour(width, height, QImage::Format_ARGB32);
    QImage mask = NewIconMask(width, height);
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(colour.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Only the RGB values are compared, so the alpha that Format_RGB32 stores is ignored.
            const QRgb rgb = in[x] & 0x00FFFFFF;
            if (rgb == (key & 0x00FFFFFF)) {
                mask.setPixel(x, y, 1);
                out[x] = 0;
            } else {
                out[x] = rgb | 0xFF000000;
            }
        }
    }

    QByteArray memory;
    if (!m_isIcon) // the hotspot stays
        memory = current.Memory.size() >= 4 ? current.Memory.left(4)
                 : current.Handle ? hotSpotBytes(current.Handle->HotSpot.x(), current.Handle->HotSpot.y())
                                  : hotSpotBytes(0, 0);
    memory += BuildIconBlock(colour, mask, format, table);
    auto image = std::make_shared<TExIconImage>(m_isIcon, width, height, format);
    image->Memory = memory;
    ReplaceCurrent(std::move(image));
}

TExIcon::TExIcon() : TExIconCursor(true, 32, 32, TPixelFormat::pf4bit) {}

TExCursor::TExCursor() : TExIconCursor(false, 32, 32, TPixelFormat::pf1bit) {}
