// Reading and writing icon and cursor files: every depth, several images,
// hotspots, and files that lie about their sizes.

#include "album/icons/exicon.h"
#include "album/icons/iconblock.h"
#include "album/icons/tests/iconfixtures.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace iconfixtures;

namespace {

// Loads hand-built icon and cursor files from the iconfixtures builders into TExIcon and
// TExCursor, through byte streams or files. It then checks the pixel format, sizes, palette and
// drawing against the expected pictures, and checks that saving writes the canonical bytes and
// reloads to the same bytes. The helpers save to or load from a QByteArray, draw the current image
// scaled over kBackground so transparent pixels show it, and turn a thrown EIconGraphicError into
// its message. Offsets into the bytes follow the icon file layout: a 6-byte header, 16-byte
// directory entries, then each image's bitmap header and data. The Hostile table damages a
// two-image file field by field and expects an error, with the images already loaded left in
// place.
constexpr QRgb kBackground = 0xFF10E020;

// Serialises through ByteWriter into a fresh array; any EIconGraphicError from SaveToStream
// reaches the caller, which errorOf relies on.
QByteArray saved(const TExIconCursor &object)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    object.SaveToStream(out);
    return bytes;
}

// Replaces the object's images with those read from bytes; a failure throws and is left for
// errorOf to catch.
void load(TExIconCursor &object, const QByteArray &bytes)
{
    ByteReader in(bytes);
    object.LoadFromStream(in);
}

// The object's current image drawn n times larger over the background.
QImage drawn(const TExIconCursor &object, int width, int height, int n = 1)
{
    // RGB32 has no alpha, so every pixel is the background unless Draw paints it; a 20 x 20 image
    // at n = 3 gives a 60 x 60 picture.
    QImage image(width * n, height * n, QImage::Format_RGB32);
    image.fill(kBackground);
    Canvas canvas(&image);
    object.Draw(canvas, {0, 0, width * n, height * n});
    return image;
}

TPixelFormat formatOfDepth(int depth)
{
    // Any depth not listed, 32 included, maps to pf32bit.
    switch (depth) {
    case 1:
        return TPixelFormat::pf1bit;
    case 4:
        return TPixelFormat::pf4bit;
    case 8:
        return TPixelFormat::pf8bit;
    case 15:
        return TPixelFormat::pf15bit;
    case 16:
        return TPixelFormat::pf16bit;
    case 24:
        return TPixelFormat::pf24bit;
    default:
        return TPixelFormat::pf32bit;
    }
}

// Runs f and returns the message of an EIconGraphicError it throws, or the text "(no error)" when
// it returns normally; exceptions of other types are not caught here.
template <typename F> QString errorOf(F &&f)
{
    try {
        f();
    } catch (const EIconGraphicError &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

class EveryDepth : public testing::TestWithParam<int>
{
};

TEST_P(EveryDepth, ReadsDrawsAndWritesBackByteForByte)
{
    const int depth = GetParam();
    // 20 pixels: rows padded to 32 bits at every depth.
    const ImageSpec spec = depthSpec(depth, 20);
    // A one-entry icon built from the spec; it is read, its format checked against the depth, and
    // redrawn at three times its size.
    const QByteArray bytes = file({spec});
    TExIcon icon;
    icon.Current = 0;
    load(icon, bytes);
    ASSERT_EQ(icon.Images.size(), 1);
    EXPECT_EQ(icon.Current, 0);
    EXPECT_EQ(icon.GetWidth(), 20);
    EXPECT_EQ(icon.GetHeight(), 20);
    EXPECT_EQ(icon.Images[0]->PixelFormat, formatOfDepth(depth));
    EXPECT_FALSE(icon.GetEmpty());
    EXPECT_EQ(drawn(icon, 20, 20, 3), enlarged(expected(spec), 3, kBackground));
    // The palette read back is the spec's colour table.
    EXPECT_EQ(icon.GetPalette(), spec.table);

    // What is written is the file read, its image-size fields cleared and
    // the directory's depth fields as the format has them.
    QByteArray canonical = bytes;
    // With one entry the bitmap header starts at 22, and its image-size field lies 20 bytes in;
    // the writer stores 0 there.
    setUInt32(canonical, 6 + 16 + 20, 0);
    // Colour-count byte: 2 for 1-bit, 16 for 4-bit, and 0 for deeper images.
    const int colours = depth == 1 ? 2 : depth == 4 ? 16 : 0;
    canonical[6 + 2] = char(colours);
    // Bit-count field: 0 for 1 and 4 bits, 16 for depth 15, the depth itself otherwise; depth 8
    // thus gives colour count 0 and bits 8, depth 4 gives 16 and 0.
    setUInt16(canonical, 6 + 6, depth <= 4 ? 0 : depth == 15 ? 16 : depth);
    const QByteArray first = saved(icon);
    EXPECT_EQ(first, canonical);
    TExIcon again;
    load(again, first);
    // Saving what was saved gives the same bytes, so the written form is stable.
    EXPECT_EQ(saved(again), first);
}

INSTANTIATE_TEST_SUITE_P(Depths, EveryDepth, testing::ValuesIn(kDepths));

TEST(IconFile, ThreeImagesTakeTheirSizesFromTheDirectory)
{
    TExIcon icon;
    // The spy counts changed signals: one load of three images emits exactly one.
    QSignalSpy changes(&icon, &TExIconCursor::changed);
    load(icon, file({depthSpec(4, 16), depthSpec(8, 32), depthSpec(32, 48)}));
    EXPECT_EQ(changes.count(), 1);
    ASSERT_EQ(icon.Images.size(), 3);
    EXPECT_EQ(icon.Current, 0);
    const int sizes[] = {16, 32, 48};
    for (int i = 0; i < 3; ++i) {
        icon.Current = i;
        EXPECT_EQ(icon.GetWidth(), sizes[i]);
        EXPECT_EQ(icon.GetHeight(), sizes[i]);
        // Scale 1: each image is drawn at its own size and compared pixel for pixel, and the QList
        // literal picks the depth for index i.
        EXPECT_EQ(drawn(icon, sizes[i], sizes[i]),
                  enlarged(expected(depthSpec(QList<int>{4, 8, 32}[i], sizes[i])), 1, kBackground));
    }
    icon.Current = 2;
    TExIcon again;
    load(again, saved(icon));
    EXPECT_EQ(icon.Current, 2) << "saving leaves the current image";
    // A reload of the saved bytes saves to the same bytes.
    EXPECT_EQ(saved(again), saved(icon));
}

TEST(IconFile, SixteenBitsWithoutMasksReadAsFifteenAndWriteSixteen)
{
    // A 16-bit image with no colour masks is read as pf15bit; saving writes 0 colours and 16 bits
    // in the directory, and reading that back gives pf15bit again.
    TExIcon icon;
    load(icon, file({depthSpec(15)}));
    EXPECT_EQ(icon.Images[0]->PixelFormat, TPixelFormat::pf15bit);
    const QByteArray bytes = saved(icon);
    EXPECT_EQ(bytes[6 + 2], 0) << "colour count";
    EXPECT_EQ(quint8(bytes[6 + 6]), 16) << "bits per pixel";
    load(icon, bytes);
    EXPECT_EQ(icon.Images[0]->PixelFormat, TPixelFormat::pf15bit);
}

TEST(IconFile, DirectorySizesAreTheImageSizes)
{
    // The header says 20 x 20; the directory's bytes are what the size is.
    ImageSpec spec = depthSpec(8, 20);
    QByteArray bytes = file({spec});
    // Directory width byte 24 and height byte 0, while the bitmap header still says 20 x 20;
    // GetWidth and GetHeight report 24 and 0, and saving writes those two bytes back.
    bytes[6] = 24;
    bytes[7] = 0;
    TExIcon icon;
    load(icon, bytes);
    EXPECT_EQ(icon.GetWidth(), 24);
    EXPECT_EQ(icon.GetHeight(), 0);
    EXPECT_EQ(saved(icon).mid(6, 2), bytes.mid(6, 2));
}

TEST(CursorFile, KeepsItsHotspotThroughFilesAndStreams)
{
    ImageSpec a = depthSpec(1, 32), b = depthSpec(24, 16);
    // In a cursor directory the planes and bit-count fields hold the hotspot: (5, 7) for the first
    // image and (15, 0) for the second.
    a.planesOrHotX = 5;
    a.bitsOrHotY = 7;
    b.planesOrHotX = 15;
    b.bitsOrHotY = 0;
    // The second argument makes the header type 2, a cursor.
    const QByteArray bytes = file({a, b}, 2);
    QTemporaryDir dir;
    const QString path = dir.filePath("pointer.cur");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TExCursor cursor;
    cursor.LoadFromFile(path);
    ASSERT_EQ(cursor.Images.size(), 2);
    // Each image's Memory begins with its hotspot as two little-endian 16-bit values, 5 and 7
    // here.
    EXPECT_EQ(cursor.Images[0]->Memory.left(4), QByteArray::fromHex("05000700"));
    EXPECT_EQ(cursor.Images[1]->Memory.left(4), QByteArray::fromHex("0f000000"));
    // Only the first image is drawn, at twice its 32-pixel size.
    EXPECT_EQ(drawn(cursor, 32, 32, 2), enlarged(expected(a), 2, kBackground));

    const QString copy = dir.filePath("copy.cur");
    cursor.SaveToFile(copy);
    TExCursor again;
    again.LoadFromFile(copy);
    EXPECT_EQ(again.Images[0]->Memory, cursor.Images[0]->Memory);
    EXPECT_EQ(again.Images[1]->Memory, cursor.Images[1]->Memory);
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // SaveToFile writes the same bytes as SaveToStream.
    EXPECT_EQ(written.readAll(), saved(cursor));

    // The generic stream reads a cursor the way the file does.
    TExCursor streamed;
    // Loading through the generic stream instead of LoadFromFile gives the same images and the
    // same saved bytes.
    load(streamed, bytes);
    EXPECT_EQ(streamed.Images[0]->Memory, cursor.Images[0]->Memory);
    EXPECT_EQ(saved(streamed), saved(cursor));
}

TEST(CursorFile, WrongKindsGiveTheirErrors)
{
    const QByteArray iconBytes = file({depthSpec(4)});
    const QByteArray cursorBytes = file({depthSpec(1)}, 2);
    QByteArray typeThree = cursorBytes;
    // Header type 3 is neither an icon (1) nor a cursor (2).
    typeThree[2] = 3;
    TExIcon icon;
    TExCursor cursor;
    // When the object's kind and the file's type differ, the stream load gives the general
    // message, while a cursor loading an icon file or a type-3 header gives "Invalid cursor".
    EXPECT_EQ(errorOf([&] { load(icon, cursorBytes); }), "Invalid Icon or Cursor");
    EXPECT_EQ(errorOf([&] { load(cursor, iconBytes); }), "Invalid Icon or Cursor");
    EXPECT_EQ(errorOf([&] { load(cursor, typeThree); }), "Invalid cursor");
    QTemporaryDir dir;
    QFile f(dir.filePath("icon.ico"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(iconBytes);
    f.close();
    EXPECT_EQ(errorOf([&] { cursor.LoadFromFile(f.fileName()); }), "Invalid cursor");
    // Only the first 16 characters are compared; the rest of the message is not checked.
    EXPECT_EQ(errorOf([&] { cursor.LoadFromFile(dir.filePath("missing.cur")); }).left(16),
              "Cannot open file");
}

// One damaged file: the test name, a change made to the bytes, and the exact message the load must
// throw.
struct Hostile
{
    const char *name;
    std::function<void(QByteArray &)> damage;
    const char *error;
};

class HostileFiles : public testing::TestWithParam<Hostile>
{
};

TEST_P(HostileFiles, AreRefusedAndLeaveTheImages)
{
    // The damage is applied to a fresh two-image file, 8-bit then 4-bit, both 16 x 16.
    QByteArray bytes = file({depthSpec(8, 16), depthSpec(4, 16)});
    GetParam().damage(bytes);
    TExIcon icon;
    // A valid 32 x 32 24-bit icon is loaded first so that the failed load can be seen to leave it.
    load(icon, file({depthSpec(24, 32)}));
    const auto before = icon.Images;
    EXPECT_EQ(errorOf([&] { load(icon, bytes); }), GetParam().error);
    // The list still holds the same image pointers and the width is still 32, so a refused file
    // replaces nothing.
    EXPECT_EQ(icon.Images, before);
    EXPECT_EQ(icon.GetWidth(), 32);
}

namespace {
// 6 header bytes plus one 16-byte entry give 22; plus two entries give 38.
constexpr int kEntry2 = 6 + 16;                          // second directory entry
constexpr int kBlock1 = 6 + 2 * 16;                      // first block
// 40 header bytes + 1024 for 256 four-byte colours + 256 for 16 rows of 16 one-byte pixels + 64
// for 16 mask rows of 2 bytes padded to 4: 1384.
const int kBlock1Size = 40 + 256 * 4 + 16 * 16 + 4 * 16; // 8 bits, 16 x 16
} // namespace

// Block fields changed, by offset from the block start: 0 header size, 4 width, 8 height, 14 bits
// per pixel, 16 compression, 32 colours used; in a directory entry, 8 is the byte count and 12 the
// offset. TopDown gives a height of -32, and PngBlock swaps the header's first 8 bytes for a PNG
// signature. Only the PNG, 2-bit and run-length cases give the pixel-format message, the PNG one
// naming the image's place and size. Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFiles,
    testing::Values(
        Hostile{"OffsetPastTheEnd", [](QByteArray &b) { setUInt32(b, kEntry2 + 12, quint32(b.size()) - 10); },
                "Invalid Icon or Cursor"},
        Hostile{"HugeOffset", [](QByteArray &b) { setUInt32(b, kEntry2 + 12, 0xFFFFFFF0u); },
                "Invalid Icon or Cursor"},
        Hostile{"SizePastTheEnd",
                [](QByteArray &b) { setUInt32(b, kEntry2 + 8, uint32At(b, kEntry2 + 8) + 1); },
                "Invalid Icon or Cursor"},
        Hostile{"BlocksReadTwice",
                [](QByteArray &b) {
                    // The second entry takes the first entry's byte count (at 6 + 8) and points at
                    // block 1, so both entries cover the same bytes.
                    setUInt32(b, kEntry2 + 8, uint32At(b, 6 + 8));
                    setUInt32(b, kEntry2 + 12, kBlock1);
                },
                "Invalid Icon or Cursor"},
        Hostile{"CountZero", [](QByteArray &b) { setUInt16(b, 4, 0); }, "Invalid Icon or Cursor"},
        Hostile{"Count65535", [](QByteArray &b) { setUInt16(b, 4, 65535); }, "Invalid Icon or Cursor"},
        Hostile{"HeaderSizeZero", [](QByteArray &b) { setUInt32(b, kBlock1, 0); }, "Invalid Icon or Cursor"},
        Hostile{"HeaderBeyondTheBlock", [](QByteArray &b) { setUInt32(b, kBlock1, kBlock1Size + 1); },
                "Invalid Icon or Cursor"},
        Hostile{"BlockShorterThanAHeader", [](QByteArray &b) { setUInt32(b, 6 + 8, 30); },
                "Invalid Icon or Cursor"},
        Hostile{"MaskBeyondTheBlock", [](QByteArray &b) { setUInt32(b, 6 + 8, kBlock1Size - 1); },
                "Invalid Icon or Cursor"},
        Hostile{"ColourTableBeyondTheBlock", [](QByteArray &b) { setUInt32(b, kBlock1, kBlock1Size - 200); },
                "Invalid Icon or Cursor"},
        Hostile{"MoreColoursThanTheDepth", [](QByteArray &b) { setUInt32(b, kBlock1 + 32, 257); },
                "Invalid Icon or Cursor"},
        Hostile{"PixelsBeyondTheBlock", [](QByteArray &b) { setUInt32(b, kBlock1 + 4, 17); },
                "Invalid Icon or Cursor"},
        Hostile{"TallerThanTheBlock", [](QByteArray &b) { setUInt32(b, kBlock1 + 8, 0x7FFFFFFE); },
                "Invalid Icon or Cursor"},
        Hostile{"WidestRow", [](QByteArray &b) { setUInt32(b, kBlock1 + 4, 0x7FFFFFFF); },
                "Invalid Icon or Cursor"},
        Hostile{"TopDown", [](QByteArray &b) { setUInt32(b, kBlock1 + 8, quint32(-32)); },
                "Invalid Icon or Cursor"},
        Hostile{"PngBlock", [](QByteArray &b) { b.replace(kBlock1, 8, "\x89PNG\r\n\x1a\n"); },
                "Pixel Format Not Valid for Icons or Cursors\n1번째 이미지(16 x 16)는 PNG 형식입니다."},
        Hostile{"TwoBitsPerPixel", [](QByteArray &b) { setUInt16(b, kBlock1 + 14, 2); },
                "Pixel Format Not Valid for Icons or Cursors"},
        Hostile{"RunLengthCoded", [](QByteArray &b) { setUInt32(b, kBlock1 + 16, 1); },
                "Pixel Format Not Valid for Icons or Cursors"},
        Hostile{"Truncated", [](QByteArray &b) { b.chop(1); }, "Invalid Icon or Cursor"},
        Hostile{"OnlyAHeader", [](QByteArray &b) { b.truncate(4); }, "Invalid Icon or Cursor"}),
    [](const testing::TestParamInfo<Hostile> &info) { return std::string(info.param.name); });

TEST(HostileFiles, SixteenBitsWithOtherCompressionHaveNoPixelFormat)
{
    QByteArray bytes = file({depthSpec(16)});
    // In a single-image file the block starts at 22 and its compression field lies 16 bytes in; 16
    // bits with compression 2 matches no pixel format.
    setUInt32(bytes, 22 + 16, 2);
    TExIcon icon;
    EXPECT_EQ(errorOf([&] { load(icon, bytes); }), "Pixel Format Not Valid for Icons or Cursors");
}

TEST(HostileFiles, APngImageIsRefusedByItsPlaceAndTheImagesStay)
{
    // A 16-pixel bitmap image and a 256-pixel PNG one, as current tools write.
    QByteArray png;
    {
        // The second image is a 256 x 256 red PNG encoded in memory.
        QImage big(256, 256, QImage::Format_ARGB32);
        big.fill(Qt::red);
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(big.save(&out, "PNG"));
    }
    QByteArray bytes = file({depthSpec(4), depthSpec(4)});
    // second is where the second block begins: 6 header bytes, two entries and one 4-bit block.
    // The file is cut there and the PNG appended, so the second entry's offset already points at
    // it.
    const quint32 second = quint32(6 + 2 * 16 + block(depthSpec(4)).size());
    bytes.truncate(int(second));
    bytes += png;
    bytes[6 + 16] = 0; // 256 pixels wide and high
    bytes[6 + 16 + 1] = 0;
    // The entry's byte count becomes the PNG's length, so the block lies inside the file and only
    // its format is refused.
    setUInt32(bytes, 6 + 16 + 8, quint32(png.size()));
    TExIcon icon;
    // The fresh icon's size must be the same after the refusal.
    const QSize before(icon.GetWidth(), icon.GetHeight());
    EXPECT_EQ(errorOf([&] { load(icon, bytes); }),
              "Pixel Format Not Valid for Icons or Cursors\n2번째 이미지(256 x 256)는 PNG 형식입니다.");
    EXPECT_EQ(QSize(icon.GetWidth(), icon.GetHeight()), before);
}

TEST(HostileFiles, CursorsWithNegativeHotspotOrOffsetAreRefused)
{
    QByteArray negativeY = file({depthSpec(1)}, 2);
    // A hotspot Y of 0x8000 and, below, an offset with its top bit set are both refused.
    setUInt16(negativeY, 6 + 6, 0x8000);
    QByteArray negativeOffset = file({depthSpec(1)}, 2);
    setUInt32(negativeOffset, 6 + 12, 0x80000000u);
    TExCursor cursor;
    EXPECT_EQ(errorOf([&] { load(cursor, negativeY); }), "Invalid cursor");
    EXPECT_EQ(errorOf([&] { load(cursor, negativeOffset); }), "Invalid cursor");
}

TEST(IconObject, StartsEmptyWithTheSystemSizeAndDepth)
{
    TExIcon icon;
    TExCursor cursor;
    // A new object holds one empty image: 32 x 32, 4-bit for an icon and 1-bit for a cursor,
    // transparent, with no palette.
    EXPECT_TRUE(icon.GetEmpty());
    EXPECT_TRUE(icon.GetTransparent());
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 32);
    EXPECT_EQ(icon.Images[0]->PixelFormat, TPixelFormat::pf4bit);
    EXPECT_TRUE(icon.IsIcon());
    EXPECT_EQ(cursor.Images[0]->PixelFormat, TPixelFormat::pf1bit);
    EXPECT_FALSE(cursor.IsIcon());
    EXPECT_EQ(icon.TransparentColor, 0xF8E6FE);
    EXPECT_TRUE(icon.GetPalette().isEmpty());
    // An empty image has nothing to draw and nothing to save.
    QImage background(32, 32, QImage::Format_RGB32);
    background.fill(kBackground);
    EXPECT_EQ(drawn(icon, 32, 32), background);
    // Saving an empty image throws the general message.
    EXPECT_EQ(errorOf([&] { saved(icon); }), "Invalid Icon or Cursor");
}

TEST(IconObject, RangeErrors)
{
    TExIcon icon;
    load(icon, file({depthSpec(4)}));
    // A width of 256 makes saving throw a range error.
    icon.Images[0]->Width = 256;
    EXPECT_EQ(errorOf([&] { saved(icon); }), "Range check error");
    // With one image, index 1 or -1 is out of range for Draw, GetWidth and GetEmpty alike.
    icon.Current = 1;
    QImage image(4, 4, QImage::Format_RGB32);
    Canvas canvas(&image);
    EXPECT_EQ(errorOf([&] { icon.Draw(canvas, {0, 0, 4, 4}); }), "Range check error");
    EXPECT_EQ(errorOf([&] { icon.GetWidth(); }), "Range check error");
    icon.Current = -1;
    EXPECT_EQ(errorOf([&] { icon.GetEmpty(); }), "Range check error");
}

TEST(IconObject, PalettesComeFromTheColourTable)
{
    TExIcon icon;
    ImageSpec one = depthSpec(1);
    QByteArray bytes = file({one, depthSpec(24)});
    // The colours-used field of the first block (38 + 32) is set to 1; the palette still comes
    // back as the stock black-and-white pair.
    setUInt32(bytes, 6 + 32 + 32, 1); // one colour used
    load(icon, bytes);
    EXPECT_EQ(icon.GetPalette(), StockPalette2()) << "a table of one entry";
    icon.Current = 1;
    // A 24-bit image has no colour table, and so an empty palette.
    EXPECT_TRUE(icon.GetPalette().isEmpty());
}

TEST(StockPalettes, CubeGreysAndSystemColours)
{
    // The checked entries: 1, 6 and 36 step blue, green and red by 51, and 215 is white; 216 to
    // 239 run from grey 10 to grey 240; from 240 on come the 16 system colours.
    const TExPalette &p = StockPalette256();
    ASSERT_EQ(p.size(), 256);
    EXPECT_EQ(p[0], qRgb(0, 0, 0));
    EXPECT_EQ(p[1], qRgb(0, 0, 51));
    EXPECT_EQ(p[6], qRgb(0, 51, 0));
    EXPECT_EQ(p[36], qRgb(51, 0, 0));
    EXPECT_EQ(p[215], qRgb(255, 255, 255));
    EXPECT_EQ(p[216], qRgb(10, 10, 10));
    EXPECT_EQ(p[239], qRgb(240, 240, 240));
    EXPECT_EQ(p.mid(240), SystemPalette16());
    EXPECT_EQ(SystemPalette16()[7], qRgb(192, 192, 192));
    EXPECT_EQ(StockPalette2(), (TExPalette{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

TEST(IconObject, AnImageWithOnlyAHandleDrawsAndSaves)
{
    TExCursor cursor;
    // The image has no stored bytes, only a Handle with a colour image, a mask and the hotspot (3,
    // 4).
    auto image = std::make_shared<TExIconImage>(false, 8, 8, TPixelFormat::pf24bit);
    TExIconHandle handle;
    handle.Color = QImage(8, 8, QImage::Format_RGB32);
    handle.Color.fill(qRgb(200, 10, 10));
    handle.Mask = NewIconMask(8, 8);
    for (int x = 0; x < 8; ++x)
        handle.Mask.setPixel(x, 0, 1);
    handle.HotSpot = {3, 4};
    image->Handle = handle;
    cursor.Images = {image};
    EXPECT_FALSE(cursor.GetEmpty());
    const QImage picture = drawn(cursor, 8, 8);
    EXPECT_EQ(picture.pixel(2, 0), kBackground);
    EXPECT_EQ(picture.pixel(2, 1), qRgb(200, 10, 10));

    const QByteArray bytes = saved(cursor);
    // Saving also fills the image's Memory, which begins with the hotspot 3 and 4 as little-endian
    // 16-bit values.
    EXPECT_EQ(image->Memory.left(4), QByteArray::fromHex("03000400"));
    TExCursor again;
    load(again, bytes);
    EXPECT_EQ(again.Images[0]->PixelFormat, TPixelFormat::pf24bit);
    EXPECT_EQ(drawn(again, 8, 8), picture);

    // A monochrome handle: the AND bits above the colour bits.
    TExIconHandle mono;
    // A 4 x 4 monochrome mask has 8 rows: rows 0–3 are AND bits and rows 4–7 colour bits. (0, 0)
    // set in the AND half shows the background, (1, 4) set in the colour half makes (1, 0) white,
    // and (2, 0), with neither bit set, is black.
    mono.Mask = NewIconMask(4, 8);
    mono.Mask.setPixel(0, 0, 1); // AND
    mono.Mask.setPixel(1, 4, 1); // white
    auto monoImage = std::make_shared<TExIconImage>(true, 4, 4, TPixelFormat::pf1bit);
    monoImage->Handle = mono;
    TExIcon icon;
    icon.Images = {monoImage};
    const QImage monoPicture = drawn(icon, 4, 4);
    EXPECT_EQ(monoPicture.pixel(0, 0), kBackground);
    EXPECT_EQ(monoPicture.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(monoPicture.pixel(2, 0), qRgb(0, 0, 0));
    // Reloading the saved bytes draws the same picture.
    load(icon, saved(icon));
    EXPECT_EQ(drawn(icon, 4, 4), monoPicture);
}
