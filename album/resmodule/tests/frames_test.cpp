/*
 * Tests the frame code: splitting a description into nine fields, reading "x`y" points, checking
 * that six points cut a frame bitmap into nine pieces, composing a frame around a photo that keeps
 * its size, and picking and loading frames from a module. Test bitmaps come from ramp, whose
 * pixels carry their own coordinates, so at() can tell which frame pixel landed where. The
 * FrameModule fixture writes the frame bitmaps before each test, and load() adds a string table
 * afterwards and reloads the module.
 */
#include "album/resmodule/frames.h"

#include "album/resmodule/resourcemodule.h"
#include "album/resmodule/tests/moduletest.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using imaging::Image;
using moduletest::writeFile;

// Every pixel its own colour, so a piece's origin shows where it landed.
Image ramp(int width, int height)
{
    // Red holds x mod 256 and green holds y mod 256. Blue holds the 256-pixel blocks, (x/256)*16 +
    // y/256, so colours stay distinct while both sides are under 4096.
    QImage q(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            q.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    return imaging::fromQImage(q);
}

QRgb at(const Image &image, int x, int y)
{
    // Alpha is masked off so that only the RGB parts are compared.
    return image.pixel(x, y) & 0xFFFFFF;
}

FramePoints points(const QString &fields, QSize frame)
{
    // The "0/F/" prefix fills the first two fields, so the given fields start at index 2. A failed
    // parse is reported, and default points are returned so the test can go on.
    const auto p = FramePoints::of(FrameInform::fromDescription("0/F/" + fields), frame);
    EXPECT_TRUE(p.has_value()) << fields.toStdString();
    return p.value_or(FramePoints{});
}

TEST(Frames, DescriptionsSplitIntoNineTrimmedFields)
{
    // Spaces around each field are trimmed. The ninth field takes the rest of the text, slashes
    // included, so "a / b / c" stays one field. A short description leaves the later fields empty.
    const FrameInform f = FrameInform::fromDescription(" 0 / WOOD /1`2/3`4/5`6/7`8/9`10/11`12/ a / b / c ");
    EXPECT_EQ(f.Fields[0], "0");
    EXPECT_EQ(f.BitmapName(), "WOOD");
    EXPECT_EQ(f.Fields[7], "11`12");
    EXPECT_EQ(f.Fields[8], "a / b / c");
    const FrameInform shortOne = FrameInform::fromDescription("0/WOOD/1`2");
    EXPECT_EQ(shortOne.Fields[2], "1`2");
    EXPECT_TRUE(shortOne.Fields[3].isEmpty() && shortOne.Fields[8].isEmpty());
}

TEST(Frames, ParsePointTakesTwoWholeNumbersAroundTheGraveAccent)
{
    // Each case starts the point at (7, 7). Failing cases expect it unchanged, so ParsePoint must
    // not touch its output on failure. "99999999999" does not fit an int, and "1`2`3" has too many
    // parts.
    const struct
    {
        const char *text;
        bool ok;
        QPoint point;
    } cases[] = {
        {"10`20", true, {10, 20}}, {" 3 ` 4 ", true, {3, 4}}, {"-1`0", true, {-1, 0}},
        {"10,20", false, {7, 7}},  {"", false, {7, 7}},       {"a`1", false, {7, 7}},
        {"1`", false, {7, 7}},     {"1`2`3", false, {7, 7}},  {"99999999999`1", false, {7, 7}},
    };
    for (const auto &c : cases) {
        QPoint p(7, 7);
        EXPECT_EQ(ParsePoint(c.text, p), c.ok) << c.text;
        EXPECT_EQ(p, c.point) << c.text;
    }
}

TEST(Frames, PointsMustCutTheBitmapIntoNinePieces)
{
    const QSize frame(100, 80);
    // Going by the case notes, the first four points bound the corner pieces and the last two the
    // opening. All six must lie within the 100 × 80 bitmap and keep their order.
    const struct
    {
        const char *fields;
        bool ok;
    } cases[] = {
        {"10`10/90`10/10`70/90`70/10`10/90`70", true},
        {"20`20/80`20/20`60/80`60/10`10/90`70", true},   // corners larger than the borders
        {"10`10/90`10/10`70/90`70/10`10/90", false},     // a point without its y
        {"10`10/90`10/10`70/90`70/10`10", false},        // a field missing
        {"10`10/90`10/10`70/90`70/10`10/101`70", false}, // past the bitmap
        {"10`10/90`10/10`70/90`70/-1`10/90`70", false},
        {"50`10/40`10/10`70/90`70/10`10/90`70", false}, // the top edge runs backwards
        {"10`10/90`10/10`70/90`70/60`10/50`70", false}, // an opening turned inside out
    };
    // Each case checks only whether of() yields points, not which points it yields.
    for (const auto &c : cases)
        EXPECT_EQ(
            FramePoints::of(FrameInform::fromDescription(QString("0/F/") + c.fields), frame).has_value(),
            c.ok)
            << c.fields;
}

TEST(Frames, TheFrameGrowsWithThePhotoWhichKeepsItsSize)
{
    // A 100 × 80 frame with 10-pixel borders around a 200 × 150 photo.
    const Image frame = ramp(100, 80), photo = ramp(200, 150);
    // The result is 10 + 200 + 10 by 10 + 150 + 10, that is 220 × 170.
    const FramePoints p = points("10`10/90`10/10`70/90`70/10`10/90`70", {100, 80});
    const Image framed = ComposeFrame(frame, photo, p);
    EXPECT_EQ(framed.rect().size(), QSize(220, 170));
    EXPECT_EQ(FramedSize({200, 150}, {100, 80}, p), QSize(220, 170));
    // The photo unscaled at (10, 10) to (210, 160).
    EXPECT_EQ(at(framed, 10, 10), at(photo, 0, 0));
    EXPECT_EQ(at(framed, 209, 159), at(photo, 199, 149));
    // Corners at their own size, the top edge's 80 pixels stretched to 200.
    EXPECT_EQ(at(framed, 0, 0), at(frame, 0, 0));
    EXPECT_EQ(at(framed, 219, 169), at(frame, 99, 79));
    EXPECT_EQ(at(framed, 210, 0), at(frame, 90, 0));
    EXPECT_EQ(at(framed, 10, 5), at(frame, 10, 5));
    EXPECT_EQ(at(framed, 209, 5), at(frame, 89, 5));
    // Framed x 111 is 101 pixels into the 200-pixel top edge. 101 * 80 / 200 gives 40, so it maps
    // to frame x 10 + 40 = 50.
    EXPECT_EQ(at(framed, 111, 5), at(frame, 50, 5));
    // The right and bottom borders keep their width.
    EXPECT_EQ(at(framed, 215, 101), at(frame, 95, 10 + (101 - 10) * 60 / 150));
}

TEST(Frames, CornersWiderThanTheBordersNeitherStretchTheFarBorderNorCutThePhoto)
{
    // Corners of 20 pixels, borders of 10.
    const Image frame = ramp(100, 80), photo = ramp(60, 40);
    const FramePoints p = points("20`20/80`20/20`60/80`60/10`10/90`70", {100, 80});
    const Image framed = ComposeFrame(frame, photo, p);
    // The result is 10 + 60 + 10 by 10 + 40 + 10: the borders, not the 20-pixel corners, set the
    // margins. The photo is copied unscaled at (10, 10).
    ASSERT_EQ(framed.rect().size(), QSize(80, 60));
    const QImage shown = imaging::toQImage(framed), original = imaging::toQImage(photo);
    EXPECT_EQ(shown.copy(10, 10, 60, 40), original);
    // The right border is the frame's 10 pixels, not stretched.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(at(framed, 70 + x, 30), at(frame, 90 + x, 20 + (30 - 20) * 40 / 20)) << x;
    EXPECT_EQ(at(framed, 79, 59), at(frame, 99, 79));
}

TEST(Frames, TooLargeAResultIsRefused)
{
    const FramePoints p = points("10`10/90`10/10`70/90`70/10`10/90`70", {100, 80});
    // A result 10 + 29990 + 10 wide must throw ImagingError instead of being built.
    EXPECT_THROW(ComposeFrame(ramp(100, 80), ramp(29990, 10), p), imaging::ImagingError);
}

class FrameModule : public ::testing::Test
{
protected:
    // SetUp has already written the bitmaps, so each call only replaces strings.txt and reloads
    // the module.
    void load(const QByteArray &strings)
    {
        writeFile(dir.path(), "M/strings.txt", strings);
        module = ResourceModule::load(dir.path(), "M");
    }
    void SetUp() override
    {
        writeFile(dir.path(), "M/BITMAP/F.bmp", moduletest::frameBitmap(100, 80, 10, 10));
        // JPEG bytes are stored under a bitmap name, so a frame naming "JPEG" must fail.
        writeFile(dir.path(), "M/BITMAP/JPEG.bmp", moduletest::jpeg(100, 80, 0));
    }
    QTemporaryDir dir;
    ResourceModule module;
};

// Per these cases, string 1 is the highest id to use. Frames are the strings present from 2 up to
// it: "9" with strings 2 and 3 gives {2, 3}, and "1" leaves the range empty.
TEST_F(FrameModule, TheCountComesFromStringOneWithinTheStringsPresent)
{
    const QByteArray frame = "0/F/10`10/90`10/10`70/90`70/10`10/90`70/";
    const struct
    {
        QByteArray strings;
        QList<int> ids;
    } cases[] = {
        {"1\t 3 \n2\t" + frame + "\n3\t" + frame + "\n4\t" + frame + "\n", {2, 3}},
        {"1\t9\n2\t" + frame + "\n3\t" + frame + "\n", {2, 3}},
        {"1\t4\n2\t" + frame + "\n4\t" + frame + "\n", {2, 4}},
        // String 1 that is no number, or none at all: no frame.
        {"1\tmany\n2\t" + frame + "\n3\t" + frame + "\n", {}},
        {"1\tabc\n2\t" + frame + "\n", {}},
        {"2\t" + frame + "\n", {}},
        {"1\t1\n2\t" + frame + "\n", {}},
        {"1\t-5\n2\t" + frame + "\n", {}},
        {"1\t3\n", {}},
    };
    for (const auto &c : cases) {
        load(c.strings);
        EXPECT_EQ(FrameStringIds(module), c.ids) << c.strings.left(12).toStdString();
    }
}

TEST_F(FrameModule, BadFramesAreSkipped)
{
    load("");
    EXPECT_TRUE(LoadFrame(module, "0/F/10`10/90`10/10`70/90`70/10`10/90`70/"));
    // Refused in turn: a missing bitmap, a bitmap file with JPEG bytes, too few fields, a point at
    // x 190 past the 100-pixel bitmap, a name with a path, and an empty description.
    for (const char *bad :
         {"0/MISSING/10`10/90`10/10`70/90`70/10`10/90`70/", "0/JPEG/10`10/90`10/10`70/90`70/10`10/90`70/",
          "0/F/10`10/90`10/10`70", "0/F/10`10/90`10/10`70/90`70/10`10/190`70/", "0/../M/BITMAP/F", ""})
        EXPECT_FALSE(LoadFrame(module, bad)) << bad;
}

TEST(Frames, TheAlbumsOwnFramesComposeAroundAPhoto)
{
    // Uses the module kept in the source tree. Each frame it lists must load and compose to the
    // size FramedSize predicts.
    const ResourceModule module = ResourceModule::load(moduletest::sourceModules(), "QuillMark_Kor_IEdit");
    const QList<int> ids = FrameStringIds(module);
    ASSERT_EQ(ids, (QList<int>{2, 3, 4}));
    for (int id : ids) {
        const auto frame = LoadFrame(module, *module.string(id));
        ASSERT_TRUE(frame) << id;
        const Image framed = ComposeFrame(frame->bitmap, ramp(200, 150), frame->points);
        EXPECT_EQ(framed.rect().size(), FramedSize({200, 150}, frame->bitmap.rect().size(), frame->points));
    }
}

} // namespace
