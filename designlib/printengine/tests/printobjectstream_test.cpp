/*
 * Checks how print objects are turned into bytes and read back. Expected output is built with
 * Block, which lays integer records and then string records behind a byte count, and is compared
 * byte for byte with what SaveToStream writes; graphics append a bitmap or metafile after that
 * block. Round trips parse the block into a value list and feed it to LoadFromValues on a fresh
 * object of the same kind. The older fixed-order layout is rebuilt from oldBrush, oldFont, oldPen
 * and box, read with LoadFromOldStream, cut short at every length and given corrupted bitmaps,
 * while stored recordings are checked against their size, count and nesting limits.
 */
#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/lineobjects.h"
#include "designlib/printengine/pagemetafile.h"
#include "designlib/printengine/recordedpicture.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/tableshape.h"
#include "designlib/printengine/textobjects.h"
#include "designlib/printengine/zipbarcode.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/windowsmetafile.h"

#include <QBuffer>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Copies the ten bytes of the Extended encoding, the form in which every record key is written.
QByteArray ext(Extended v)
{
    const ExtendedBytes e = EncodeExtended(v);
    return QByteArray(reinterpret_cast<const char *>(e.b), 10);
}

// Encodes through ByteWriter, so the expected bytes use the same byte order as the code under
// test.
QByteArray int32(std::int32_t v)
{
    QByteArray out;
    ByteWriter(&out).writeInt32(v);
    return out;
}

// An expected block, assembled record by record: integer records, then
// string records, each in the order given, behind the byte count.
struct Block
{
    QByteArray ints;
    QByteArray strs;
    // Appends an integer record: tag 1001, the ten-byte key, then the four-byte value, so each
    // call adds 18 bytes.
    Block &i(Extended key, std::int32_t value)
    {
        ints += int32(1001) + ext(key) + int32(value);
        return *this;
    }
    // Appends a string record: tag 1002, the key, a byte count, then the raw bytes; the text
    // arrives already encoded, so the test fixes the exact bytes expected in the stream.
    Block &s(Extended key, const QByteArray &cp949)
    {
        strs += int32(1002) + ext(key) + int32(static_cast<std::int32_t>(cp949.size())) + cp949;
        return *this;
    }
    // The leading count covers only the records, not its own four bytes: two integer records give
    // 36.
    QByteArray bytes() const
    {
        return int32(static_cast<std::int32_t>(ints.size() + strs.size())) + ints + strs;
    }
};

// Consumes one block and leaves the reader just after it, where a graphic's picture bytes would
// start.
TVLPExtValueList parseBlock(ByteReader &in)
{
    TVLPExtValueList list;
    list.ReadFrom(in);
    return list;
}

// Every save must also leave the object's Values list empty, so records gathered for one write
// cannot leak into the next.
QByteArray save(TVLPBaseObject &object)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    object.SaveToStream(out);
    EXPECT_TRUE(object.Values.IsEmpty());
    return bytes;
}

// Distinct, non-default values, so a field that is skipped or swapped with another shows up in
// every comparison.
const TVLPBrushRec kBrush{clRed, 1};
const TVLPPenRec kPen{clBlue, 2, 3};
const TVLPFont kFont{clGreen, QStringLiteral("굴림"), 11, FontBold | FontItalic};

// Non-zero and negative values for the base fields, checked again after every reload.
template <typename T> void setBase(T &o)
{
    o.X1 = 100;
    o.Y1 = -200;
    o.PageNumber = 4;
}

} // namespace

TEST(PrintObjectStream, TextBoxWritesItsKeysThenItsParentsByteForByte)
{
    TVLPTextBoxObject box;
    setBase(box);
    box.X2 = 3000;
    box.Y2 = 4000;
    box.Alignment = 2;
    box.Pen = kPen;
    box.Brush = kBrush;
    box.Font = kFont;
    box.Text = QStringLiteral("가A");

    // The box's own fields come first, then pen, brush and font, and the records carrying
    // setBase's values close the integer part; all string records follow all integer records,
    // whatever order the keys are listed in.
    Block expected;
    expected.i(10.05L, 3000).i(10.06L, 4000).i(51.0L, 2);
    expected.i(40.0L, clBlue).i(40.01L, 2).i(40.02L, 3);
    expected.i(20.0L, clRed).i(20.01L, 1).i(30.01L, 11).i(30.03L, clGreen);
    expected.i(10.0L, 10).i(10.01L, 6).i(10.02L, 4).i(10.03L, 100).i(10.04L, -200);
    // Strings go out as byte counts plus these bytes rather than as UTF-16; the bold and italic
    // style is written as the two-letter string BI.
    expected.s(30.0L, "\xB1\xBC\xB8\xB2")
        .s(30.02L, "BI")
        .s(50.0L, "\xB0\xA1"
                  "A");
    EXPECT_EQ(save(box).toHex(), expected.bytes().toHex());
}

TEST(PrintObjectStream, RoundRectWritesCornersThenTheShapesKeysByteForByte)
{
    TVLPRoundRectShape shape;
    setBase(shape);
    shape.X2 = 500;
    shape.Y2 = 600;
    shape.RoundWidth = 70;
    shape.RoundHeight = 80;
    shape.Brush = kBrush;
    shape.Pen = kPen;

    Block expected;
    // The corner sizes precede the shape's own X2 and Y2, and here brush comes before pen, whereas
    // the text box writes pen first.
    expected.i(10.07L, 70).i(10.08L, 80).i(10.05L, 500).i(10.06L, 600);
    expected.i(20.0L, clRed).i(20.01L, 1).i(40.0L, clBlue).i(40.01L, 2).i(40.02L, 3);
    expected.i(10.0L, 10).i(10.01L, 5).i(10.02L, 4).i(10.03L, 100).i(10.04L, -200);
    EXPECT_EQ(save(shape).toHex(), expected.bytes().toHex());
}

TEST(PrintObjectStream, GraphicWritesTheBlockThenTheBitmapAsABmpFile)
{
    TVLPGraphicObject graphic;
    setBase(graphic);
    graphic.X2 = 900;
    graphic.Y2 = 800;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 1, qRgb(255, 0, 0));
    graphic.Bitmap = std::make_unique<QImage>(image);

    Block expected;
    // The third record holds 1 with a bitmap and 0 in the next test without one, matching the Kind
    // that the save leaves behind.
    expected.i(10.05L, 900).i(10.06L, 800).i(10.5L, 1);
    expected.i(10.0L, 10).i(10.01L, 9).i(10.02L, 4).i(10.03L, 100).i(10.04L, -200);
    const QByteArray block = expected.bytes();

    const QByteArray written = save(graphic);
    EXPECT_EQ(graphic.Kind, 1);
    // ASSERT stops the test before left and mid run on a result that holds nothing after the
    // block.
    ASSERT_GT(written.size(), block.size());
    EXPECT_EQ(written.left(block.size()).toHex(), block.toHex());

    // The rest is one whole BMP file: its header gives its own length.
    const QByteArray bmp = written.mid(block.size());
    ByteReader header(bmp);
    EXPECT_EQ(header.readUInt16(), 0x4D42);
    // As the BMP format defines it, the header starts with the signature and then the whole file's
    // length, which must equal everything written after the block, so a reader can skip the bitmap
    // without decoding it.
    EXPECT_EQ(header.readUInt32(), static_cast<std::uint32_t>(bmp.size()));
    const QImage decoded = QImage::fromData(bmp, "BMP");
    // Converting to RGB32 ignores whatever pixel format the decoder picks and compares only the
    // colours.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
}

TEST(PrintObjectStream, GraphicWithoutABitmapWritesItsMetafileOrAnEmptyOne)
{
    TVLPGraphicObject graphic;
    // Kind starts at 1 to show that saving without a bitmap resets it to 0.
    graphic.Kind = 1;
    Block expected;
    expected.i(10.05L, 0).i(10.06L, 0).i(10.5L, 0);
    expected.i(10.0L, 10).i(10.01L, 9).i(10.02L, 0).i(10.03L, 0).i(10.04L, 0);
    // With neither bitmap nor metafile, the block is followed by a zero length, read back as an
    // empty metafile.
    EXPECT_EQ(save(graphic).toHex(), (expected.bytes() + int32(0)).toHex());
    EXPECT_EQ(graphic.Kind, 0);

    // A bitmap that cannot be encoded fails before anything is written.
    graphic.Bitmap = std::make_unique<QImage>();
    QByteArray nothing;
    ByteWriter out(&nothing);
    // Encoding the empty image fails and throws; the still-empty buffer proves the encoding
    // happens before any byte is written.
    EXPECT_THROW(graphic.SaveToStream(out), StreamWriteError);
    EXPECT_TRUE(nothing.isEmpty());
    // Cleared so that the cases below take the metafile path.
    graphic.Bitmap.reset();

    // A page replayed by Qt goes out as a recording of our own: one bitmap
    // of the page's size.
    auto metafile = std::make_unique<PageMetafile>();
    metafile->setSize(QSize(40, 30));
    {
        QPainter p(&metafile->picture());
        p.fillRect(QRect(0, 0, 40, 30), Qt::blue);
    }
    graphic.Metafile = std::move(metafile);
    // Skips the block by its known length; VLPReadMetafile takes the length-prefixed data, and
    // atEnd proves nothing follows it.
    ByteReader in(save(graphic).mid(expected.bytes().size()));
    const auto recording = RecordedPicture::fromBytes(VLPReadMetafile(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(recording->size(), QSize(40, 30));
    ASSERT_EQ(recording->objects().size(), 1u);
    // The replayed page must be a single graphic object; a reference dynamic_cast throws
    // std::bad_cast for any other kind, which fails the test.
    const auto &page = dynamic_cast<const TVLPGraphicObject &>(*recording->objects().front());
    ASSERT_TRUE(page.Bitmap);
    EXPECT_EQ(page.Bitmap->pixel(20, 15), qRgb(0, 0, 255));

    // A picture from a metafile file goes out as the file's own bytes.
    const QByteArray wmf = QByteArray::fromHex("0100090000030b0000000000000000000000") + int32(3) + "\0\0";
    graphic.Metafile = WindowsMetafile::fromBytes(wmf);
    ASSERT_TRUE(graphic.Metafile);
    // The file's bytes come out unchanged, behind a four-byte length.
    EXPECT_EQ(save(graphic).mid(expected.bytes().size()).toHex(), (int32(wmf.size()) + wmf).toHex());
}

// Every kind written and read back through a parsed list keeps the fields
// it writes; the type code stays the kind's own.
TEST(PrintObjectStream, LoadFromValuesTakesBackWhatEveryKindWrites)
{
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<TVLPBaseObject>()> make;
        std::function<void(TVLPBaseObject &)> fill;
        std::function<void(const TVLPBaseObject &, const TVLPBaseObject &)> check;
    };
    const auto fillText = [](TVLPTextObject &t) {
        t.Brush = kBrush;
        t.Font = kFont;
        t.Text = QStringLiteral("한글 text");
    };
    const auto checkText = [](const TVLPTextObject &a, const TVLPTextObject &b) {
        EXPECT_EQ(a.Brush, b.Brush);
        EXPECT_EQ(a.Font, b.Font);
        EXPECT_EQ(a.Text, b.Text);
    };
    const auto fillShape = [](TVLPSimpleShape &s) {
        s.X2 = 1234;
        s.Y2 = 5678;
        s.Brush = kBrush;
        s.Pen = kPen;
    };
    const auto checkShape = [](const TVLPSimpleShape &a, const TVLPSimpleShape &b) {
        EXPECT_EQ(a.X2, b.X2);
        EXPECT_EQ(a.Y2, b.Y2);
        EXPECT_EQ(a.Brush, b.Brush);
        EXPECT_EQ(a.Pen, b.Pen);
    };
    // The returned lambdas capture fillShape and checkShape by reference, so the cases must not
    // outlive this test's locals.
    const auto shapeCase = [&](const char *name, auto factory) {
        return Case{name, factory, [&](TVLPBaseObject &o) { fillShape(static_cast<TVLPSimpleShape &>(o)); },
                    [&](const TVLPBaseObject &a, const TVLPBaseObject &b) {
                        checkShape(static_cast<const TVLPSimpleShape &>(a),
                                   static_cast<const TVLPSimpleShape &>(b));
                    }};
    };
    const std::vector<Case> cases = {
        {"text", [] { return std::make_unique<TVLPTextObject>(); },
         [&](TVLPBaseObject &o) { fillText(static_cast<TVLPTextObject &>(o)); },
         [&](const TVLPBaseObject &a, const TVLPBaseObject &b) {
             checkText(static_cast<const TVLPTextObject &>(a), static_cast<const TVLPTextObject &>(b));
         }},
        {"word art", [] { return std::make_unique<TVLPWordArtObject>(); },
         [&](TVLPBaseObject &o) { fillText(static_cast<TVLPTextObject &>(o)); },
         [&](const TVLPBaseObject &a, const TVLPBaseObject &b) {
             checkText(static_cast<const TVLPTextObject &>(a), static_cast<const TVLPTextObject &>(b));
         }},
        {"text box", [] { return std::make_unique<TVLPTextBoxObject>(); },
         [&](TVLPBaseObject &o) {
             auto &t = static_cast<TVLPTextBoxObject &>(o);
             fillText(t);
             t.X2 = 777;
             t.Y2 = 888;
             t.Alignment = 1;
             t.Pen = kPen;
         },
         [&](const TVLPBaseObject &a, const TVLPBaseObject &b) {
             const auto &x = static_cast<const TVLPTextBoxObject &>(a);
             const auto &y = static_cast<const TVLPTextBoxObject &>(b);
             checkText(x, y);
             EXPECT_EQ(x.X2, y.X2);
             EXPECT_EQ(x.Y2, y.Y2);
             EXPECT_EQ(x.Alignment, y.Alignment);
             EXPECT_EQ(x.Pen, y.Pen);
         }},
        {"line", [] { return std::make_unique<TVLPLineObject>(); },
         [](TVLPBaseObject &o) {
             auto &l = static_cast<TVLPLineObject &>(o);
             l.X2 = -5;
             l.Y2 = 6;
             l.Pen = kPen;
         },
         [](const TVLPBaseObject &a, const TVLPBaseObject &b) {
             const auto &x = static_cast<const TVLPLineObject &>(a);
             const auto &y = static_cast<const TVLPLineObject &>(b);
             EXPECT_EQ(x.X2, y.X2);
             EXPECT_EQ(x.Y2, y.Y2);
             EXPECT_EQ(x.Pen, y.Pen);
         }},
        {"arrow", [] { return std::make_unique<TVLPArrowObject>(); },
         [](TVLPBaseObject &o) { static_cast<TVLPLineObject &>(o).X2 = 42; },
         [](const TVLPBaseObject &, const TVLPBaseObject &b) {
             EXPECT_EQ(static_cast<const TVLPLineObject &>(b).X2, 42);
         }},
        shapeCase("ellipse", [] { return std::make_unique<TVLPEllipseShape>(); }),
        shapeCase("rectangle", [] { return std::make_unique<TVLPRectangleShape>(); }),
        shapeCase("table", [] { return std::make_unique<TVLPTableShape>(); }),
        shapeCase("gradient", [] { return std::make_unique<TVLPGradRectShape>(); }),
        shapeCase("postal barcode", [] { return std::make_unique<TVLPZipBarcode>(); }),
        {"rounded rectangle", [] { return std::make_unique<TVLPRoundRectShape>(); },
         [&](TVLPBaseObject &o) {
             auto &r = static_cast<TVLPRoundRectShape &>(o);
             fillShape(r);
             r.RoundWidth = 31;
             r.RoundHeight = 32;
         },
         [&](const TVLPBaseObject &a, const TVLPBaseObject &b) {
             const auto &x = static_cast<const TVLPRoundRectShape &>(a);
             const auto &y = static_cast<const TVLPRoundRectShape &>(b);
             checkShape(x, y);
             EXPECT_EQ(x.RoundWidth, y.RoundWidth);
             EXPECT_EQ(x.RoundHeight, y.RoundHeight);
         }},
        {"graphic", [] { return std::make_unique<TVLPGraphicObject>(); },
         [](TVLPBaseObject &o) {
             auto &g = static_cast<TVLPGraphicObject &>(o);
             g.X2 = 11;
             g.Y2 = 12;
             g.Bitmap = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
             g.Bitmap->fill(Qt::black);
         },
         [](const TVLPBaseObject &, const TVLPBaseObject &b) {
             const auto &y = static_cast<const TVLPGraphicObject &>(b);
             EXPECT_EQ(y.X2, 11);
             EXPECT_EQ(y.Y2, 12);
             EXPECT_EQ(y.Kind, 1);
             // The bitmap is written after the block, outside the list, so LoadFromValues cannot
             // restore it; only Kind comes back.
             EXPECT_FALSE(y.Bitmap); // the picture is not part of the list
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto source = c.make();
        setBase(*source);
        c.fill(*source);
        ByteReader in(save(*source));
        const TVLPExtValueList list = parseBlock(in);
        // Every kind's block carries the constant 10 and the writer's type code.
        EXPECT_EQ(list.FindInt(VLPKey::Constant), 10);
        EXPECT_EQ(list.FindInt(VLPKey::TypeCode), source->TypeCode);

        auto target = c.make();
        // The list carries the source's type code, but the target must keep its own.
        const std::int32_t ownCode = target->TypeCode;
        target->LoadFromValues(list);
        EXPECT_EQ(target->TypeCode, ownCode);
        EXPECT_EQ(target->X1, 100);
        EXPECT_EQ(target->Y1, -200);
        EXPECT_EQ(target->PageNumber, 4);
        c.check(*source, *target);
    }
}

namespace {

struct OldLayoutCase
{
    const char *name;
    std::function<std::unique_ptr<TVLPBaseObject>()> make;
    QByteArray bytes;
    std::function<void(const TVLPBaseObject &)> check;
};

// The old layout has no keys: a brush is a four-byte colour and then a one-byte style, in this
// fixed order.
QByteArray oldBrush()
{
    QByteArray b;
    ByteWriter w(&b);
    w.writeInt32(kBrush.Color);
    w.writeUInt8(kBrush.Style);
    return b;
}
// A font is its name as written by writeString, then size, colour and a style byte.
QByteArray oldFont()
{
    QByteArray b;
    ByteWriter w(&b);
    w.writeString(kFont.Name);
    w.writeInt32(kFont.Size);
    w.writeInt32(kFont.Color);
    w.writeUInt8(kFont.Style);
    return b;
}
// A pen is colour, a style byte, then a four-byte width.
QByteArray oldPen()
{
    QByteArray b;
    ByteWriter w(&b);
    w.writeInt32(kPen.Color);
    w.writeUInt8(kPen.Style);
    w.writeInt32(kPen.Width);
    return b;
}
// X1, Y1, X2, Y2 in that order, the values checkBox expects.
QByteArray box()
{
    return int32(10) + int32(20) + int32(30) + int32(40);
}
// Makes a real BMP file by saving a graphic and dropping its leading block: it reads the block's
// count and skips that many bytes, which relies on the bitmap following the block directly.
QByteArray bmpFile()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    QByteArray bytes;
    ByteWriter w(&bytes);
    TVLPGraphicObject g;
    g.Bitmap = std::make_unique<QImage>(image);
    g.SaveToStream(w);
    ByteReader r(bytes);
    const std::int32_t blockSize = r.readInt32();
    r.skip(blockSize);
    return bytes.mid(r.position());
}

std::vector<OldLayoutCase> oldLayoutCases()
{
    // X2 and Y2 are passed in separately because each kind keeps them in its own subclass.
    const auto checkBox = [](const TVLPBaseObject &o, std::int32_t x2, std::int32_t y2) {
        EXPECT_EQ(o.X1, 10);
        EXPECT_EQ(o.Y1, 20);
        EXPECT_EQ(x2, 30);
        EXPECT_EQ(y2, 40);
    };
    return {
        {"text", [] { return std::make_unique<TVLPTextObject>(); },
         int32(10) + int32(20) + oldBrush() + oldFont() + int32(3) + QByteArray("abc"),
         [](const TVLPBaseObject &o) {
             const auto &t = static_cast<const TVLPTextObject &>(o);
             EXPECT_EQ(t.X1, 10);
             EXPECT_EQ(t.Y1, 20);
             EXPECT_EQ(t.Brush, kBrush);
             EXPECT_EQ(t.Font, kFont);
             EXPECT_EQ(t.Text, QStringLiteral("abc"));
             EXPECT_EQ(t.PageNumber, 1);
         }},
        {"text box", [] { return std::make_unique<TVLPTextBoxObject>(); },
         box() + oldBrush() + oldFont() + oldPen() + int32(2) + QByteArray("\xB0\xA1") + int32(7),
         [=](const TVLPBaseObject &o) {
             const auto &t = static_cast<const TVLPTextBoxObject &>(o);
             checkBox(o, t.X2, t.Y2);
             EXPECT_EQ(t.Brush, kBrush);
             EXPECT_EQ(t.Font, kFont);
             EXPECT_EQ(t.Pen, kPen);
             EXPECT_EQ(t.Text, QStringLiteral("가"));
             EXPECT_EQ(t.PageNumber, 7);
         }},
        {"arrow", [] { return std::make_unique<TVLPArrowObject>(); }, box() + oldPen(),
         [=](const TVLPBaseObject &o) {
             const auto &l = static_cast<const TVLPLineObject &>(o);
             checkBox(o, l.X2, l.Y2);
             EXPECT_EQ(l.Pen, kPen);
         }},
        {"rounded rectangle", [] { return std::make_unique<TVLPRoundRectShape>(); },
         box() + oldBrush() + oldPen(),
         [=](const TVLPBaseObject &o) {
             const auto &s = static_cast<const TVLPSimpleShape &>(o);
             checkBox(o, s.X2, s.Y2);
             EXPECT_EQ(s.Brush, kBrush);
             EXPECT_EQ(s.Pen, kPen);
         }},
        {"graphic with a bitmap", [] { return std::make_unique<TVLPGraphicObject>(); },
         box() + QByteArray(1, '\x01') + bmpFile(),
         [=](const TVLPBaseObject &o) {
             const auto &g = static_cast<const TVLPGraphicObject &>(o);
             checkBox(o, g.X2, g.Y2);
             ASSERT_TRUE(g.Bitmap);
             EXPECT_FALSE(g.Metafile);
             EXPECT_EQ(g.Bitmap->size(), QSize(2, 2));
             EXPECT_EQ(g.Bitmap->pixel(1, 1), qRgb(0, 0, 255));
         }},
        {"graphic with a metafile", [] { return std::make_unique<TVLPGraphicObject>(); },
         [] {
             RecordedPicture picture(QSize(40, 30), 96);
             picture.add(std::make_unique<TVLPRectangleShape>());
             const QByteArray data = picture.toBytes();
             return box() + QByteArray(1, '\x00') + int32(static_cast<std::int32_t>(data.size())) + data;
         }(),
         [=](const TVLPBaseObject &o) {
             const auto &g = static_cast<const TVLPGraphicObject &>(o);
             checkBox(o, g.X2, g.Y2);
             EXPECT_FALSE(g.Bitmap);
             ASSERT_TRUE(g.Metafile);
             EXPECT_EQ(g.Metafile->size(), QSize(40, 30));
         }},
    };
}

} // namespace

TEST(PrintObjectStream, OldLayoutReadsEveryKindsFieldsInOrder)
{
    for (const OldLayoutCase &c : oldLayoutCases()) {
        SCOPED_TRACE(c.name);
        auto object = c.make();
        ByteReader in(c.bytes);
        object->LoadFromOldStream(in);
        // atEnd proves each layout consumes exactly its own bytes, no more and no fewer.
        EXPECT_TRUE(in.atEnd());
        c.check(*object);
    }
}

// Cut anywhere short of its end, an old record throws the stream error and
// leaves the object as it was: nothing is read past the end.
TEST(PrintObjectStream, TruncatedOldLayoutThrowsAndChangesNothing)
{
    for (const OldLayoutCase &c : oldLayoutCases()) {
        SCOPED_TRACE(c.name);
        // Every cut from zero up to one byte short of the whole; X1 is preset to -1, which no
        // record holds, so any field stored before the throw would show.
        for (qint64 cut = 0; cut < c.bytes.size(); ++cut) {
            auto object = c.make();
            object->X1 = -1;
            ByteReader in(c.bytes.left(cut));
            EXPECT_THROW(object->LoadFromOldStream(in), StreamReadError) << cut;
            EXPECT_EQ(object->X1, -1) << cut;
        }
    }
}

TEST(PrintObjectStream, OldLayoutRefusesBadBitmaps)
{
    // Each variant changes one header field of a valid file; here the signature's first byte.
    QByteArray notBmp = bmpFile();
    notBmp[0] = 'X';
    QByteArray sized = bmpFile(); // a file size past the end of the stream
    sized.replace(2, 4, int32(static_cast<std::int32_t>(sized.size() + 10)));
    QByteArray garbled = bmpFile(); // 13 bits per pixel
    garbled[28] = 13;
    QByteArray huge = bmpFile(); // 100000 x 100000 pixels claimed by a tiny file
    huge.replace(18, 4, int32(100000));
    huge.replace(22, 4, int32(100000));
    QByteArray tall = bmpFile(); // 2 x 10616834 pixels: under Qt's limit, far beyond the file
    tall.replace(22, 4, int32(0x00A20002));
    // All five must throw and leave Bitmap null.
    for (const QByteArray &bitmap : {notBmp, sized, garbled, huge, tall}) {
        TVLPGraphicObject graphic;
        ByteReader in(box() + QByteArray(1, '\x01') + bitmap);
        EXPECT_THROW(graphic.LoadFromOldStream(in), StreamReadError);
        EXPECT_FALSE(graphic.Bitmap);
    }
}

TEST(PrintObjectStream, ARefusedWriteLeavesNoRecordsForTheNextObject)
{
    QByteArray target;
    QBuffer readOnly(&target);
    readOnly.open(QIODevice::ReadOnly);
    // Writes through a buffer opened only for reading fail, so SaveToStream throws, and Values
    // must still be cleared.
    ByteWriter refused(&readOnly);
    TVLPLineObject line;
    EXPECT_THROW(line.SaveToStream(refused), StreamWriteError);
    EXPECT_TRUE(line.Values.IsEmpty());
}

// Bytes in a stream are never handed to Qt's picture reader: a recorded
// QPicture reads as no picture, and a recording of our own is refused when
// its size, its count or its nesting passes the limits.
TEST(PrintObjectStream, StoredMetafilesAreReadOnlyByOurOwnBoundedReaders)
{
    QPicture qtPicture;
    {
        QPainter p(&qtPicture);
        p.fillRect(QRect(0, 0, 40, 30), Qt::red);
    }
    const QByteArray qtBytes(qtPicture.data(), static_cast<qsizetype>(qtPicture.size()));
    TVLPGraphicObject graphic;
    ByteReader in(box() + QByteArray(1, '\x00') + int32(static_cast<std::int32_t>(qtBytes.size())) + qtBytes);
    // Qt's own picture bytes do not throw; they simply yield neither a metafile nor a bitmap.
    graphic.LoadFromOldStream(in);
    EXPECT_FALSE(graphic.Metafile);
    EXPECT_FALSE(graphic.Bitmap);

    const auto header = [](std::int32_t w, std::int32_t h, std::int32_t dpi, std::int32_t count) {
        // The eight-byte tag, then width, height, resolution and object count, each four bytes.
        return QByteArray("VLPREC01") + int32(w) + int32(h) + int32(dpi) + int32(count);
    };
    const QByteArray bad[] = {
        header(20001, 10, 96, 0),    // wider than a picture may be
        header(10, 10, 0, 0),        // no resolution
        header(10, 10, 96, 1000000), // more objects than bytes
        header(10, 10, 96, 1) + int32(18) + int32(1001) + ext(10.01L) + int32(77), // unknown kind
    };
    for (const QByteArray &bytes : bad)
        EXPECT_THROW(RecordedPicture::fromBytes(bytes), StreamReadError) << bytes.toHex().constData();

    // Recordings inside recordings: as deep as the limit, and one deeper.
    const auto levels = [](int count) {
        auto level = std::make_unique<RecordedPicture>(QSize(10, 10), 96);
        for (int i = 1; i < count; ++i) {
            auto graphic = std::make_unique<TVLPGraphicObject>();
            graphic->Metafile = std::move(level);
            level = std::make_unique<RecordedPicture>(QSize(10, 10), 96);
            level->add(std::move(graphic));
        }
        return level->toBytes();
    };
    // MaxDepth + 1 nested recordings still read; one more throws.
    EXPECT_NO_THROW(RecordedPicture::fromBytes(levels(RecordedPicture::MaxDepth + 1)));
    EXPECT_THROW(RecordedPicture::fromBytes(levels(RecordedPicture::MaxDepth + 2)), StreamReadError);
}
