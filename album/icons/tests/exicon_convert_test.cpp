// New images from other pictures, size and palette changes, sharing, and
// the clipboard's device-independent bitmaps.

#include "album/icons/exicon.h"
#include "album/icons/iconblock.h"
#include "album/icons/tests/iconfixtures.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace iconfixtures;

namespace {

// The drawing background, which shows through wherever the mask is set.
constexpr QRgb kBackground = 0xFF30C0C0;

void load(TExIconCursor &object, const QByteArray &bytes)
{
    ByteReader in(bytes);
    object.LoadFromStream(in);
}

QByteArray saved(const TExIconCursor &object)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    object.SaveToStream(out);
    return bytes;
}

// Fills the image with the background first, then draws the object stretched to width x height.
QImage drawn(const TExIconCursor &object, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    Canvas canvas(&image);
    object.Draw(canvas, {0, 0, width, height});
    return image;
}

QImage drawn(const TExIconCursor &object)
{
    return drawn(object, object.GetWidth(), object.GetHeight());
}

// Reads the stored value of a pixel and its mask bit from a block.
struct BlockPixels
{
    QByteArray block;
    IconBlockLayout layout;
    // Inspected as an icon block, so layout.height is the halved header height, and bytes that are
    // no icon block throw.
    explicit BlockPixels(const QByteArray &b) : block(b), layout(InspectIconBlock(b)) {}
    quint32 value(int x, int y) const
    {
        const qint64 row = layout.pixelOffset + (layout.height - 1 - y) * layout.rowBytes;
        const int bits = layout.bitCount;
        if (bits <= 8) {
            const int bit = x * bits;
            // Same most-significant-first packing that DecodeIconBlock reads.
            return (quint8(block[row + bit / 8]) >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        }
        quint32 v = 0;
        // Bytes are joined little-endian, so a 24-bit pixel stored as blue, green, red reads as
        // 0xRRGGBB, and a 32-bit one carries its alpha in the top byte.
        for (int i = bits / 8 - 1; i >= 0; --i)
            v = v << 8 | quint8(block[row + x * (bits / 8) + i]);
        return v;
    }
    bool masked(int x, int y) const
    {
        const qint64 row = layout.maskOffset + (layout.height - 1 - y) * layout.maskRowBytes;
        return (quint8(block[row + x / 8]) >> (7 - x % 8)) & 1;
    }
};

// A 4-bit palette without black: entry 5 is nearest black, entry 3 is
// darker by its sum but farther.
TExPalette noBlackPalette()
{
    TExPalette p;
    // The base entries are all bright; the overrides below add red, green and two dark entries,
    // with sums of 60 for entry 5 and 41 for entry 3.
    for (int i = 0; i < 16; ++i)
        p.append(qRgb(255 - i, 200, 100 + i));
    p[1] = qRgb(200, 0, 0);
    p[2] = qRgb(0, 160, 0);
    p[3] = qRgb(0, 0, 41);
    p[5] = qRgb(20, 30, 10);
    return p;
}

TEST(BuildFromPicture, MaskFollowsTheTransparentColourAndTakesTheEntryNearestBlack)
{
    ImageSpec spec = depthSpec(4, 40);
    spec.table = noBlackPalette();
    TExIcon icon;
    load(icon, file({spec}));

    // 40 x 40: magenta around, a red square and a green bar.
    const QRgb magenta = qRgb(255, 0, 255);
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(magenta);
    for (int y = 8; y < 30; ++y)
        for (int x = 5; x < 33; ++x)
            picture.setPixel(x, y, x < 20 ? qRgb(200, 0, 0) : qRgb(0, 160, 0));
    // Black is opaque but matches no entry, so it takes entry 5 like the masked pixels.
    picture.setPixel(39, 0, qRgb(0, 0, 0)); // black is no transparent colour here
    // Counts the changed signals; one Assign must emit exactly one.
    QSignalSpy changes(&icon, &TExIconCursor::changed);
    icon.Assign(picture, RGB(255, 0, 255));
    EXPECT_EQ(changes.count(), 1);

    keepDrawing(QStringLiteral("built-40x40-4bit"),
                enlarged(drawn(icon).convertToFormat(QImage::Format_ARGB32), 6, kBackground));
    EXPECT_EQ(icon.Images[0]->PixelFormat, TPixelFormat::pf4bit);
    EXPECT_EQ(icon.GetWidth(), 40);
    EXPECT_EQ(icon.GetPalette(), noBlackPalette());
    const BlockPixels block(icon.Images[0]->Memory);
    EXPECT_EQ(block.layout.height, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb source = picture.pixel(x, y);
            const bool transparent = source == magenta;
            ASSERT_EQ(block.masked(x, y), transparent) << x << "," << y;
            // Masked pixels are stored as entry 5, the entry nearest black; red and green match
            // entries 1 and 2 exactly.
            const quint32 expectedIndex = transparent                 ? 5
                                          : source == qRgb(200, 0, 0) ? 1
                                          : source == qRgb(0, 160, 0) ? 2
                                                                      : 5;
            ASSERT_EQ(block.value(x, y), expectedIndex) << x << "," << y;
        }
}

TEST(BuildFromPicture, BitmapsWithoutAColourUseTheirBottomLeftPixel)
{
    TExIcon icon;
    icon.SetWidth(8); // an empty icon becomes a blank one of 4 bits
    icon.SetHeight(8);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    picture.setPixel(4, 4, qRgb(255, 255, 0));
    // With no colour given, the bottom-left pixel's colour (1, 2, 3) is the one masked, so (0, 7)
    // and (7, 0) are masked and only the yellow pixel stays.
    icon.Assign(picture);
    const BlockPixels block(icon.Images[0]->Memory);
    EXPECT_FALSE(block.masked(4, 4));
    EXPECT_TRUE(block.masked(0, 7));
    EXPECT_TRUE(block.masked(7, 0));
    EXPECT_EQ(icon.GetPalette(), SystemPalette16());
    // In SystemPalette16, entry 11 is qRgb(255, 255, 0).
    EXPECT_EQ(block.value(4, 4), 11u) << "yellow";
}

TEST(BuildFromPicture, DeepFormatsClearMaskedPixels)
{
    for (int depth : {15, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        TExIcon icon;
        load(icon, file({depthSpec(depth, 12)}));
        QImage picture(12, 12, QImage::Format_RGB32);
        picture.fill(qRgb(9, 9, 9));
        picture.setPixel(3, 3, qRgb(255, 128, 0));
        icon.Assign(picture, RGB(9, 9, 9));
        const BlockPixels block(icon.Images[0]->Memory);
        EXPECT_TRUE(block.masked(0, 0));
        // In the deep formats, masked pixels are stored as zero.
        EXPECT_EQ(block.value(0, 0), 0u);
        EXPECT_FALSE(block.masked(3, 3));
        // A 32-bit pixel's alpha agrees with the mask, for readers that
        // take the alpha channel.
        const quint32 orange = depth == 15   ? (31u << 10 | 16u << 5)
                               : depth == 16 ? (31u << 11 | 32u << 5)
                               : depth == 24 ? 0xFF8000u
                                             : 0xFFFF8000u;
        EXPECT_EQ(block.value(3, 3), orange);
        TExIcon again;
        load(again, saved(icon));
        // Reloading must tell 15 from 16 bits, which differ only in the compression field.
        EXPECT_EQ(again.Images[0]->PixelFormat, icon.Images[0]->PixelFormat);
    }
}

TEST(BuildFromPicture, WidthAndHeightRebuildFromTheImageItself)
{
    const ImageSpec spec = depthSpec(8, 16);
    TExIcon icon;
    load(icon, file({spec}));
    // The old 16 x 16 image drawn stretched to the new size; after the resize, drawing at the
    // natural size must give the same pixels.
    const QImage before = drawn(icon, 32, 48); // the old image stretched
    icon.SetWidth(32);
    icon.SetHeight(48);
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 48);
    EXPECT_EQ(icon.Images[0]->PixelFormat, TPixelFormat::pf8bit);
    EXPECT_EQ(icon.GetPalette(), spec.table);
    EXPECT_EQ(drawn(icon), before);
    keepDrawing(QStringLiteral("resized-32x48"),
                enlarged(drawn(icon).convertToFormat(QImage::Format_ARGB32), 6, kBackground));
    EXPECT_THROW(icon.SetWidth(0), EIconGraphicError);
}

TEST(BuildFromPicture, APaletteSetsTheDepth)
{
    TExIcon icon;
    load(icon, file({depthSpec(24, 16)}));
    const TExPalette two{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    // Two entries set 1 bit; 100 entries set 8 bits with the table padded, so only the first 100
    // entries are compared. 300 entries fit no depth and throw.
    icon.SetPalette(two);
    EXPECT_EQ(icon.Images[0]->PixelFormat, TPixelFormat::pf1bit);
    EXPECT_EQ(icon.GetPalette(), two);
    TExPalette many = StockPalette256().mid(0, 100);
    icon.SetPalette(many);
    EXPECT_EQ(icon.Images[0]->PixelFormat, TPixelFormat::pf8bit);
    EXPECT_EQ(icon.GetPalette().mid(0, 100), many);
    many.resize(300);
    EXPECT_THROW(icon.SetPalette(many), EIconGraphicError);
}

TEST(BuildFromPicture, ACursorKeepsItsHotspot)
{
    ImageSpec spec = depthSpec(1, 32);
    // For this cursor spec the planes and bit-count fields carry the hotspot 3, 30.
    spec.planesOrHotX = 3;
    spec.bitsOrHotY = 30;
    TExCursor cursor;
    load(cursor, file({spec}, 2));
    cursor.SetWidth(24);
    // After the resize, the first four bytes of the cursor's Memory still hold the hotspot 3, 30.
    EXPECT_EQ(cursor.Images[0]->Memory.left(4), QByteArray::fromHex("03001e00"));
    TExCursor again;
    load(again, saved(cursor));
    EXPECT_EQ(again.Images[0]->Memory, cursor.Images[0]->Memory);
}

TEST(BuildFromPicture, OtherPicturesAreDrawnOverBlack)
{
    // A PNG that is transparent except for a white line in row 5.
    QImage png(10, 10, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    for (int x = 2; x < 8; ++x)
        png.setPixel(x, 5, qRgb(255, 255, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    TExIcon icon;
    load(icon, file({depthSpec(24, 10)}));
    icon.Assign(Picture::fromBytes(PictureKind::Png, bytes));
    const BlockPixels block(icon.Images[0]->Memory);
    // Transparent pixels become masked, and the white line is stored as 0xFFFFFF in the 24-bit
    // block.
    EXPECT_TRUE(block.masked(0, 0));
    EXPECT_FALSE(block.masked(4, 5));
    EXPECT_EQ(block.value(4, 5), 0xFFFFFFu);
    // Bytes that do not decode as a PNG throw.
    EXPECT_THROW(icon.Assign(Picture::fromBytes(PictureKind::Png, "not a png")), EIconGraphicError);
}

TEST(AssignTo, GivesATwentyFourBitBitmapInTheTransparentColour)
{
    const ImageSpec spec = depthSpec(4, 20);
    TExIcon icon;
    load(icon, file({spec}));
    // Masked pixels come out in this colour in an RGB888 bitmap of the icon's size.
    icon.TransparentColor = RGB(1, 2, 3);
    QImage bitmap;
    icon.AssignTo(bitmap);
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    EXPECT_EQ(bitmap.size(), QSize(20, 20));
    const QImage wanted = expected(spec);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(bitmap.pixel(x, y), spec.masked(x, y) ? qRgb(1, 2, 3) : wanted.pixel(x, y));
}

TEST(Assign, SharesImagesAndMovesThemAcrossKinds)
{
    TExIcon icon;
    load(icon, file({depthSpec(4, 16), depthSpec(8, 32)}));
    icon.Current = 1;
    icon.TransparentColor = clRed;
    TExIcon other;
    other.Assign(icon);
    // Comparing the shared pointers shows the same image objects are shared, not copied.
    EXPECT_EQ(other.Images, icon.Images);
    EXPECT_EQ(other.Current, 1);
    EXPECT_EQ(other.TransparentColor, clRed);

    TExCursor cursor;
    cursor.Assign(icon);
    ASSERT_EQ(cursor.Images.size(), 2);
    // A cursor's image is four zero bytes, the hotspot, followed by the icon's block.
    EXPECT_EQ(cursor.Images[1]->Memory, QByteArray(4, '\0') + icon.Images[1]->Memory);
    EXPECT_EQ(drawn(cursor), drawn(icon));
    TExIcon back;
    back.Assign(cursor);
    // Converting back to an icon gives the original file bytes.
    EXPECT_EQ(saved(back), saved(icon));

    // Nothing: an empty image of the same kind, size and depth.
    const auto first = icon.Images[0];
    // Current is 1, so only image 1 is replaced by an empty 32-pixel, 8-bit image; image 0 keeps
    // its pointer. other still holds the old image 1 because the pointer was replaced, not the
    // image changed.
    icon.Assign(nullptr);
    EXPECT_TRUE(icon.GetEmpty());
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.Images[1]->PixelFormat, TPixelFormat::pf8bit);
    EXPECT_EQ(icon.Images[0], first);
    EXPECT_FALSE(other.GetEmpty()) << "the shared image stays";
}

TEST(Clipboard, DibRoundTripWithItsMask)
{
    // 20 pixels: the mask rows are padded, as the colour rows are.
    const ImageSpec spec = depthSpec(8, 20);
    TExIcon icon;
    load(icon, file({spec}));
    QClipboard *clipboard = QGuiApplication::clipboard();
    icon.AssignTo(*clipboard);
    const QByteArray dib = clipboard->mimeData()->data(QString::fromLatin1(kClipboardDibFormat));
    // A clipboard header gives the single height, 20, at offset 8.
    EXPECT_EQ(uint32At(dib, 8), 20u) << "the single height";
    // The spec's block built without its size-image value, with its height field rewritten to 20.
    EXPECT_EQ(dib, block({[&] {
                       ImageSpec s = spec;
                       s.writeSizeImage = false;
                       return s;
                   }()})
                       .replace(8, 4, QByteArray::fromHex("14000000")));

    TExIcon pasted;
    load(pasted, file({depthSpec(24, 16)}));
    pasted.Assign(*clipboard);
    EXPECT_EQ(pasted.GetWidth(), 20);
    EXPECT_EQ(pasted.Images[0]->PixelFormat, TPixelFormat::pf8bit);
    EXPECT_EQ(drawn(pasted), drawn(icon));
    keepDrawing(QStringLiteral("pasted-with-mask"),
                enlarged(drawn(pasted).convertToFormat(QImage::Format_ARGB32), 6, kBackground));
    EXPECT_EQ(pasted.Images[0]->Memory, icon.Images[0]->Memory);

    // A file whose header height is odd (41 for 20 rows) holds the same
    // image, and copying and pasting it changes nothing.
    QByteArray odd = file({spec});
    // Offset 6 + 16 + 8 is the height field of the first block: the 6-byte file header and one
    // 16-byte directory entry come before it.
    odd.replace(6 + 16 + 8, 4, QByteArray::fromHex("29000000"));
    TExIcon oddIcon;
    load(oddIcon, odd);
    EXPECT_EQ(drawn(oddIcon), drawn(icon));
    oddIcon.AssignTo(*clipboard);
    pasted.Assign(*clipboard);
    EXPECT_EQ(pasted.Images[0]->Memory, oddIcon.Images[0]->Memory);
}

TEST(Clipboard, DibWithoutAMaskIsOpaque)
{
    const ImageSpec spec = depthSpec(24, 20);
    TExIcon icon;
    load(icon, file({spec}));
    QString format;
    QByteArray dib;
    TExPalette palette;
    icon.SaveToClipboardFormat(format, dib, palette);
    // Twenty mask rows of 4 bytes each.
    dib.chop(4 * 20); // what another program puts there: no mask
    auto mime = std::make_unique<QMimeData>();
    mime->setData(format, dib);
    QGuiApplication::clipboard()->setMimeData(mime.release());
    ImageSpec cursorSpec = depthSpec(1, 8);
    cursorSpec.planesOrHotX = 2;
    cursorSpec.bitsOrHotY = 6;
    TExCursor cursor;
    load(cursor, file({cursorSpec}, 2));
    cursor.Assign(*QGuiApplication::clipboard());
    EXPECT_EQ(cursor.GetWidth(), 20);
    // The cursor's hotspot 2, 6 survives pasting a plain bitmap.
    EXPECT_EQ(cursor.Images[0]->Memory.left(4), QByteArray::fromHex("02000600")) << "the hotspot stays";
    QImage opaque = expected(spec);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            opaque.setPixel(x, y, opaque.pixel(x, y) | 0xFF000000);
    EXPECT_EQ(drawn(cursor), enlarged(opaque, 1, kBackground));
    keepDrawing(QStringLiteral("pasted-without-mask"),
                enlarged(drawn(cursor).convertToFormat(QImage::Format_ARGB32), 6, kBackground));
}

TEST(Clipboard, DataThatDoesNotHoldItsPixelsIsRefused)
{
    TExIcon icon;
    load(icon, file({depthSpec(8, 16)}));
    QString format;
    QByteArray dib;
    TExPalette palette;
    icon.SaveToClipboardFormat(format, dib, palette);
    const auto before = icon.Images;
    const auto refused = [&](const QString &f, const QByteArray &data) {
        try {
            icon.LoadFromClipboardFormat(f, data, {});
        } catch (const EIconGraphicError &e) {
            return e.message() == QLatin1String("Invalid Icon or Cursor");
        }
        return false;
    };
    // A format other than the DIB one is refused with the same message.
    EXPECT_TRUE(refused(QStringLiteral("image/png"), dib));
    EXPECT_TRUE(refused(format, {}));
    // A 16 x 16 8-bit clipboard block needs 40 + 1024 + 256 = 1320 bytes, so one byte fewer is
    // refused.
    EXPECT_TRUE(refused(format, dib.left(40 + 1024 + 16 * 16 - 1)));
    QByteArray tall = dib;
    // A huge height makes the pixel rows run past the data.
    setUInt32(tall, 8, 0x7FFFFFFF);
    EXPECT_TRUE(refused(format, tall));
    QByteArray colours = dib;
    // 1000 colours exceeds the 256 an 8-bit table can hold.
    setUInt32(colours, 32, 1000);
    EXPECT_TRUE(refused(format, colours));
    // None of the refused loads changed the images.
    EXPECT_EQ(icon.Images, before);

    // A clipboard holding only text throws when assigned.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_THROW(icon.Assign(*QGuiApplication::clipboard()), EIconGraphicError);
}

} // namespace
