/*
 * Tests the imaging kit's pixel operations by building small pictures with known pixels, running
 * one operation, and comparing the result's pixels as flat row-major vectors of 0xRRGGBB values.
 * It covers point operations and their parameter limits, colour reduction and dithering, and the
 * nearest-colour search against a brute-force one. It also covers neighbourhood filters against
 * libvips' general rank and convolution operations, and how regions confine every operation. Each
 * test builds its own inputs and shares no state, so the tests may run in any order.
 */
#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/palette.h"
#include "platform/imaging/region.h"
#include "platform/imaging/remap.h"
#include "platform/imaging/tests/imagingtest.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace imaging;
using imaging::test::colourCount;
using imaging::test::picture;
using imaging::test::pixels;
using imaging::test::ramp;

namespace {

// Each row of the table is traced on four pixels. invert gives 0xFF minus each channel, so 0x10
// becomes 0xEF. solarize 128 inverts only channels of 128 or more, so 0x7F8081 becomes 0x7F7F7E.
// intensity -500 halves each channel with halves rounded up, so 0x7F becomes 0x40 and 0xFF becomes
// 0x80. saturation -1000 turns 0x102030 into its luma, 16·0.299 + 32·0.587 + 48·0.114 = 29.04,
// which gives 0x1D.
TEST(PointOperations, MapValuesAsTheirScalesSay)
{
    const Image in = picture({{0x000000, 0x102030, 0x7F8081, 0xFFFFFF}});
    // One table row: a label for failure traces, the operation under test, and the pixels it must
    // produce.
    struct Case
    {
        const char *name;
        std::function<Image(const Image &)> op;
        std::vector<unsigned> expected;
    };
    // The first detect colour marks pixels inside the range and the second those outside it. On
    // the blue channel, 0x30 and 0x81 fall inside 0x30..0x81, so only the middle two turn black.
    // stretch and the identity hue tables leave the input as it is, because it already spans
    // 0..255.
    const Case cases[] = {
        {"invert", [](const Image &i) { return invert(i); }, {0xFFFFFF, 0xEFDFCF, 0x807F7E, 0x000000}},
        {"solarize 0 inverts all",
         [](const Image &i) { return solarize(i, 0); },
         {0xFFFFFF, 0xEFDFCF, 0x807F7E, 0x000000}},
        {"solarize 128",
         [](const Image &i) { return solarize(i, 128); },
         {0x000000, 0x102030, 0x7F7F7E, 0x000000}},
        {"posterize 2",
         [](const Image &i) { return posterize(i, 2); },
         {0x000000, 0x000000, 0x00FFFF, 0xFFFFFF}},
        {"posterize 3",
         [](const Image &i) { return posterize(i, 3); },
         {0x000000, 0x000000, 0x808080, 0xFFFFFF}},
        // Brightness of 0x102030 is 29: inside 0..82 only for the dark two.
        {"intensity detect",
         [](const Image &i) { return intensityDetect(i, 0, 82, clRed, clBlue); },
         {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}},
        {"detect on blue",
         [](const Image &i) { return intensityDetect(i, 0x30, 0x81, clBlack, clWhite, Channel::Blue); },
         {0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF}},
        {"intensity +1000",
         [](const Image &i) { return changeIntensity(i, 1000); },
         {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {"intensity -500",
         [](const Image &i) { return changeIntensity(i, -500); },
         {0x000000, 0x081018, 0x404041, 0x808080}},
        {"contrast -1000 is flat",
         [](const Image &i) { return changeContrast(i, -1000); },
         {0x808080, 0x808080, 0x808080, 0x808080}},
        {"saturation -1000 is grey",
         [](const Image &i) { return changeSaturation(i, -1000); },
         {0x000000, 0x1D1D1D, 0x808080, 0xFFFFFF}},
        {"gamma 100 keeps",
         [](const Image &i) { return gammaCorrect(i, 100); },
         {0x000000, 0x102030, 0x7F8081, 0xFFFFFF}},
        {"stretch",
         [](const Image &i) { return stretchIntensity(i); },
         {0x000000, 0x102030, 0x7F8081, 0xFFFFFF}},
        {"identity hue tables",
         [](const Image &i) { return remapHue(i, HueTables::identity(256)); },
         {0x000000, 0x102030, 0x7F8081, 0xFFFFFF}},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE adds the row's label to any failure inside this iteration, so one failing
        // row can be told from the rest.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pixels(c.op(in)), c.expected);
    }
}

// Each limit sits one step past a value accepted elsewhere in these tests: intensity 1000,
// posterize 2, solarize 255, gamma 100 and filter codes 8..32. An empty Image is refused as well.
TEST(PointOperations, RefuseValuesOffTheirScales)
{
    const Image in = picture({{0x102030}});
    EXPECT_THROW(changeIntensity(in, 1001), ImagingError);
    EXPECT_THROW(posterize(in, 1), ImagingError);
    EXPECT_THROW(solarize(in, 256), ImagingError);
    EXPECT_THROW(gammaCorrect(in, 0), ImagingError);
    EXPECT_THROW(spatialFilter(in, 7), ImagingError);
    EXPECT_THROW(invert(Image()), ImagingError);
    // The try block checks the kind of failure and its message, not only that something was
    // thrown. FAIL() is reached only if mosaic returns normally.
    try {
        mosaic(in, 0);
        FAIL();
    } catch (const ImagingError &e) {
        EXPECT_EQ(e.failure(), Failure::InvalidParameter);
        // The message text is compared byte for byte, so changing the kit's message for this
        // failure breaks this line.
        EXPECT_STREQ(e.what(), "잘못된 값이 전달되었습니다");
    }
}

// greyScale works on the whole picture even when a region is set. The result is 8 bits per pixel,
// yet it still carries the region.
TEST(PointOperations, GreyTurnsTheWholePictureGreyEvenWithARegion)
{
    const Image in = setRegion(ramp(16, 8), rectRegion({2, 2, 3, 3}));
    const Image grey = greyScale(in);
    for (unsigned p : pixels(grey))
        ASSERT_TRUE((p >> 16) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 8) & 0xFF)) << std::hex << p;
    EXPECT_EQ(grey.bitsPerPixel(), 8);
    EXPECT_TRUE(grey.hasRegion());
}

// Traced through: 200·0.25 + 100·0.625 + 0·0.125 = 112.5. Then 112.5·1.1 = 123.75 rounds to 0x7C,
// 112.5 rounds to 0x71, and 112.5·0.9 = 101.25 rounds to 0x65.
TEST(PointOperations, ColouredGreyTintsFromGrey)
{
    // Weights 250/625/125 of (200, 100, 0) give 112.5; factors 300/200/100
    // give ×1.1, ×1.0, ×0.9.
    EXPECT_EQ(pixels(colouredGrey(picture({{0xC86400}}), 250, 625, 125, 300, 200, 100)),
              (std::vector<unsigned>{0x7C7165}));
}

TEST(ColourResolution, ReducesToThePaletteItKeeps)
{
    const Image in = ramp(64, 64);
    // The ramp must start with more than 256 colours, or the limits checked below would hold
    // trivially.
    ASSERT_GT(colourCount(in), 256);
    for (PaletteChoice choice : {PaletteChoice::Optimized, PaletteChoice::Fixed}) {
        for (bool dither : {false, true}) {
            // Every palette choice, with and without dithering, must keep to 8 bits, at most 256
            // colours, and a palette no larger than that.
            const Image out = colourResolution(in, 8, choice, dither);
            EXPECT_LE(colourCount(out), 256);
            EXPECT_EQ(out.bitsPerPixel(), 8);
            EXPECT_LE(out.palette().size(), 256);
        }
    }
    // A photo-sized picture takes its palette from a sample, and still keeps it.
    const Image large = colourResolution(ramp(1600, 1000), 4, PaletteChoice::Optimized, true);
    EXPECT_LE(colourCount(large), 16);
    // More than 8 colours shows that 4 bits used most of their 16 entries, rather than falling
    // back to a smaller palette.
    EXPECT_GT(colourCount(large), 8);
    const Image bw = colourResolution(in, 1, PaletteChoice::Fixed, false);
    for (unsigned p : pixels(bw))
        ASSERT_TRUE(p == 0 || p == 0xFFFFFF);
    // The user palette has two entries, red and blue, so every output pixel must be one of them,
    // even with dithering on.
    const Image user =
        colourResolution(in, 4, PaletteChoice::User, true, 2, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (unsigned p : pixels(user))
        ASSERT_TRUE(p == 0xFF0000 || p == 0x0000FF);
    // 3 bits is refused for the optimized choice, while 1, 4 and 8 are accepted above.
    EXPECT_THROW(colourResolution(in, 3, PaletteChoice::Optimized, false), ImagingError);
}

TEST(ColourResolution, DitheringKeepsTheToneEverywhere)
{
    // Mid-grey in black and white: about half the pixels of every stripe of
    // rows are white, where the rows are cut into pieces too.
    const Image grey = blankImage(300, 700, RGB(128, 128, 128));
    const std::vector<unsigned> p = pixels(colourResolution(grey, 1, PaletteChoice::Fixed, true));
    constexpr int kStripe = 4;
    // Stripes of 4 rows by 300 pixels are checked one after another. For each, the share of white
    // must be within 0.03 of 128/255, about 0.502, so the tone cannot drift down the picture.
    for (int top = 0; top + kStripe <= 700; top += kStripe) {
        const long white = std::count(p.begin() + top * 300, p.begin() + (top + kStripe) * 300, 0xFFFFFFu);
        ASSERT_NEAR(double(white) / (kStripe * 300), 128.0 / 255, 0.03) << "rows from " << top;
    }
    // A picture already in the palette keeps every pixel, dithered or not.
    const QVector<QRgb> colours = fixedPalette(4);
    std::vector<unsigned char> data;
    // Cycling through the palette with index (i·7 + i/64) keeps neighbouring pixels different, so
    // dithering error would show if any were spread.
    for (int i = 0; i < 64 * 300; ++i) {
        const QRgb c = colours[(i * 7 + i / 64) % colours.size()];
        data.insert(data.end(), {uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c))});
    }
    // The raw bytes become a 64×300 three-band sRGB picture. copy_memory renders it into a buffer
    // of its own, so the Image does not read from data.
    const Image inPalette(
        vips::VImage::new_from_memory(data.data(), data.size(), 64, 300, 3, VIPS_FORMAT_UCHAR)
            .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
            .copy_memory());
    for (bool dither : {false, true})
        EXPECT_EQ(pixels(colourResolution(inPalette, 4, PaletteChoice::Fixed, dither)), pixels(inPalette));
}

TEST(ColourResolution, NearestColourIsExact)
{
    // A fixed seed makes every palette and probe the same on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    const auto anyColour = [&] { return QRgb(random() & 0xFFFFFFu); };
    // Near colours crowd around one point, where the cells hold the most.
    const auto nearGrey = [&] {
        // Near-grey channels lie in 120..135, so the crowded palette holds many close colours and
        // some exact repeats.
        const auto near = [&] { return int(120 + random() % 16); };
        return qRgb(near(), near(), near());
    };
    struct Case
    {
        const char *name;
        int size;
        std::function<QRgb()> colour;
    };
    const Case cases[] = {{"one", 1, anyColour},
                          {"two", 2, anyColour},
                          {"sixteen", 16, anyColour},
                          {"full", 256, anyColour},
                          {"crowded, with twins", 256, nearGrey}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVector<QRgb> palette;
        for (int i = 0; i < c.size; ++i)
            palette.append(c.colour() | 0xFF000000u);
        const detail::NearestColour nearest(palette);
        // The probes are the palette entries themselves, then 20,000 colours alternating random
        // and near-grey, then four extreme colours.
        std::vector<QRgb> probes(palette.begin(), palette.end());
        for (int i = 0; i < 20000; ++i)
            probes.push_back(i % 2 ? anyColour() : nearGrey());
        probes.insert(probes.end(), {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00FFFFu});
        for (QRgb p : probes) {
            int best = 0;
            int bestDistance = INT_MAX;
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(p) - qRed(palette[i]), dg = qGreen(p) - qGreen(palette[i]),
                          db = qBlue(p) - qBlue(palette[i]);
                // Strict less-than keeps the lowest index among equal distances, so for twins
                // NearestColour must return the first copy. The largest sum, 3·255², fits in an
                // int.
                if (dr * dr + dg * dg + db * db < bestDistance) {
                    bestDistance = dr * dr + dg * dg + db * db;
                    best = i;
                }
            }
            ASSERT_EQ(nearest(qRed(p), qGreen(p), qBlue(p)), best) << std::hex << p;
        }
    }
}

TEST(Neighbourhood, MosaicLaysFlatTiles)
{
    // A 10×7 picture with 4-pixel tiles leaves partial tiles at the right edge (columns 8–9) and
    // the bottom edge (rows 4–6).
    const Image out = mosaic(ramp(10, 7), 4);
    const std::vector<unsigned> p = pixels(out);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(p[y * 10 + x], p[(y / 4 * 4) * 10 + x / 4 * 4]) << x << "," << y;
    // This guards against a flat result, which would pass the tile check trivially.
    EXPECT_NE(p[0], p[4]);
}

TEST(Neighbourhood, FiltersBehaveOnKnownPatterns)
{
    const Image flat = blankImage(8, 8, RGB(90, 90, 90));
    // Codes 8..32 are the edge filters. On a flat picture each gives one colour, black.
    for (int code = 8; code <= 32; ++code) {
        SCOPED_TRACE(code);
        // Every edge kernel sums to zero: nothing to find on a flat picture.
        EXPECT_EQ(colourCount(spatialFilter(flat, code)), 1);
        EXPECT_EQ(spatialFilter(flat, code).pixel(4, 4), qRgb(0, 0, 0));
    }
    // One white speck on black: the median removes it, the average spreads it.
    const Image speck = fill(setRegion(blankImage(9, 9, clBlack), rectRegion({4, 4, 1, 1})), clWhite);
    EXPECT_EQ(colourCount(despeckle(freeRegion(speck))), 1);
    // (3,3) is a diagonal neighbour of the speck. A 3×3 average there sees one white pixel among
    // nine, giving 255/9 ≈ 28.
    EXPECT_NEAR(qRed(averageFilter(freeRegion(speck), 3).pixel(3, 3)), 255 / 9, 1);
    // The oil effect takes the most common value in the window, black, even at the speck itself.
    EXPECT_EQ(oilify(freeRegion(speck), 3).pixel(4, 4), qRgb(0, 0, 0));
    // Emboss of a flat picture is mid-grey.
    EXPECT_EQ(emboss(flat, 2, 500).pixel(4, 4), qRgb(128, 128, 128));
    // A horizontal smear of a vertical line widens it by the dimension.
    const Image line = fill(setRegion(blankImage(11, 3, clBlack), rectRegion({5, 0, 1, 3})), clWhite);
    // Dimension 2 at angle 0 spreads the white column at x=5 to x=3..7 and no further, so x=2
    // stays black.
    const Image smeared = motionBlur(freeRegion(line), 2, 0, false);
    EXPECT_GT(qRed(smeared.pixel(3, 1)), 0);
    EXPECT_GT(qRed(smeared.pixel(7, 1)), 0);
    EXPECT_EQ(qRed(smeared.pixel(2, 1)), 0);
    // The one-sided smear reaches only toward lower x: x=3 gains light while x=6 stays black.
    const Image oneSide = motionBlur(freeRegion(line), 2, 0, true);
    EXPECT_GT(qRed(oneSide.pixel(3, 1)), 0);
    EXPECT_EQ(qRed(oneSide.pixel(6, 1)), 0);
}

TEST(Neighbourhood, ThreeByThreeFiltersMatchLibvipsGeneralOperations)
{
    // Noise of odd sizes, edges and a marked part included: the fast median
    // and edge kernels must give libvips' rank filter's and integer
    // convolution's pixels exactly.
    auto band = [](double sigma) {
        return vips::VImage::gaussnoise(37, 23, vips::VImage::option()->set("sigma", sigma));
    };
    // Three noise bands are shifted by 128 and cast to 8 bits, so the noise clips at both ends.
    // The width 37 and height 23 are odd.
    const vips::VImage noise =
        (vips::VImage::bandjoin(std::vector<vips::VImage>{band(60), band(30), band(90)}) + 128)
            .cast(VIPS_FORMAT_UCHAR)
            .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
            .copy_memory();
    const Image in(noise);
    // rank(3,3,4) takes the middle of the nine sorted values in each window, which is the 3×3
    // median.
    const vips::VImage expected = noise.rank(3, 3, 4);
    // != gives 255 in each band that differs. bandor merges the bands and max finds any such
    // pixel, so 0 means every pixel matches.
    EXPECT_EQ((medianFilter(in, 3).pixels() != expected).bandor().max(), 0);
    const Image part = medianFilter(setRegion(in, rectRegion({5, 3, 20, 11})), 3);
    // Inside the region, the median must match one run on the cropped picture alone, so pixels
    // outside the region never act as neighbours.
    const vips::VImage inside = noise.crop(5, 3, 20, 11).rank(3, 3, 4);
    EXPECT_EQ((part.pixels().crop(5, 3, 20, 11) != inside).bandor().max(), 0);
    EXPECT_EQ(part.pixel(0, 0), in.pixel(0, 0));
    const std::pair<int, std::vector<double>> kernels[] = {{22, {-1, -2, -1, 0, 0, 0, 1, 2, 1}},
                                                           {16, {0, -1, 0, -1, 4, -1, 0, -1, 0}},
                                                           {26, {-1, 0, 0, 0, 1, 0, 0, 0, 0}}};
    for (const auto &[code, k] : kernels) {
        SCOPED_TRACE(code);
        // new_matrix takes a non-const pointer, so the const of the kernel's data is cast away.
        const vips::VImage m = vips::VImage::new_matrix(3, 3, const_cast<double *>(k.data()), 9);
        const vips::VImage convolved =
            noise.cast(VIPS_FORMAT_SHORT)
                .conv(m, vips::VImage::option()->set("precision", VIPS_PRECISION_INTEGER))
                .abs()
                .cast(VIPS_FORMAT_UCHAR);
        EXPECT_EQ((spatialFilter(in, code).pixels() != convolved).bandor().max(), 0);
    }
}

// Every pixel operation on a picture with an elliptic region: the corners of
// the ellipse's bounding rectangle and everything outside keep their pixels.
TEST(Regions, PixelOperationsChangeOnlyTheInside)
{
    const Image base = ramp(40, 30);
    // The ellipse's bounds are 20×16 at (8,6), inside the 40×30 ramp.
    const QRect box(8, 6, 20, 16);
    const Image marked = setRegion(base, ellipseRegion(box));
    const std::vector<std::pair<const char *, std::function<Image(const Image &)>>> ops = {
        {"fill", [](const Image &i) { return fill(i, clRed); }},
        {"invert", [](const Image &i) { return invert(i); }},
        {"intensity", [](const Image &i) { return changeIntensity(i, 400); }},
        {"contrast", [](const Image &i) { return changeContrast(i, 300); }},
        {"histo contrast", [](const Image &i) { return histoContrast(i, -300); }},
        {"saturation", [](const Image &i) { return changeSaturation(i, 500); }},
        {"hue",
         [](const Image &i) {
             HueTables t = HueTables::identity(360);
             for (int &h : t.hue)
                 h = (h + 120) % 360;
             return remapHue(i, t);
         }},
        {"gamma", [](const Image &i) { return gammaCorrect(i, 150); }},
        {"equalize", [](const Image &i) { return histoEqualize(i, kEqualizeBrightness); }},
        {"equalize channels", [](const Image &i) { return histoEqualize(i, 0); }},
        {"stretch", [](const Image &i) { return stretchIntensity(i); }},
        {"detect", [](const Image &i) { return intensityDetect(i, 82, 255, clBlack, clWhite); }},
        {"solarize", [](const Image &i) { return solarize(i, 50); }},
        {"posterize", [](const Image &i) { return posterize(i, 2); }},
        {"coloured grey", [](const Image &i) { return colouredGrey(i, 250, 625, 125, 300, 200, 100); }},
        {"noise", [](const Image &i) { return addNoise(i, 400, Channel::Master); }},
        {"noise red", [](const Image &i) { return addNoise(i, 400, Channel::Red); }},
        {"sharpen", [](const Image &i) { return sharpen(i, 800); }},
        {"soften", [](const Image &i) { return sharpen(i, -800); }},
        {"average", [](const Image &i) { return averageFilter(i, 5); }},
        {"median", [](const Image &i) { return medianFilter(i, 5); }},
        {"oilify", [](const Image &i) { return oilify(i, 5); }},
        {"mosaic", [](const Image &i) { return mosaic(i, 4); }},
        {"emboss", [](const Image &i) { return emboss(i, 3, 200); }},
        {"gradient", [](const Image &i) { return spatialFilter(i, 8); }},
        {"line segment", [](const Image &i) { return spatialFilter(i, 29); }},
        {"motion blur", [](const Image &i) { return motionBlur(i, 4, 4500, false); }},
        {"red eye", [](const Image &i) { return removeRedeye(i, clGray, 0, 100); }},
    };
    // The ramp's pixels are the baseline, since setRegion only marks the picture.
    const std::vector<unsigned> before = pixels(base);
    const Region &ellipse = *marked.region();
    std::vector<bool> inside;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            inside.push_back(ellipse.contains({x, y}));
    // (8,6) is the bounds' top-left corner, and (18,14) is near the ellipse's centre.
    EXPECT_FALSE(inside[6 * 40 + 8]); // corners of the bounds stay outside
    EXPECT_TRUE(inside[14 * 40 + 18]);
    for (const auto &[name, op] : ops) {
        SCOPED_TRACE(name);
        const Image out = op(marked);
        ASSERT_EQ(out.width(), 40);
        const std::vector<unsigned> after = pixels(out);
        int changed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                if (!inside[y * 40 + x]) {
                    // Outside the ellipse each pixel must be untouched, including pixels within
                    // reach of a 5×5 filter's window.
                    ASSERT_EQ(after[y * 40 + x], before[y * 40 + x]) << x << "," << y;
                }
                changed += after[y * 40 + x] != before[y * 40 + x];
            }
        // At least one pixel must change, so an operation that did nothing would still fail.
        EXPECT_GT(changed, 0);
        // The region must come through every operation with the same bounds.
        EXPECT_EQ(out.region()->bounds, box);
    }
}

TEST(Regions, CombineCopiesOnlyInsideTheDestinationsRegion)
{
    const Image dest = setRegion(blankImage(6, 4, clBlack), rectRegion({1, 1, 2, 2}));
    const Image source = blankImage(10, 10, clWhite);
    // The source is read from (3,3). Only the four pixels of the 2×2 region at (1,1) turn white.
    const Image out = combine(dest, QRect(0, 0, 6, 4), source, {3, 3});
    const std::vector<unsigned> w{0, 0,        0,        0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0,
                                  0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0,        0,        0, 0, 0};
    EXPECT_EQ(pixels(out), w);
    // Without a region the whole rectangle is copied, clipped to both pictures.
    const Image plain = combine(freeRegion(dest), QRect(4, 2, 5, 5), picture({{1, 2}, {3, 4}}), {0, 0});
    const std::vector<unsigned> p = pixels(plain);
    EXPECT_EQ(p[2 * 6 + 4], 1u);
    EXPECT_EQ(p[3 * 6 + 5], 4u);
    EXPECT_EQ(p[2 * 6 + 3], 0u);
    // Half-and-half blending.
    EXPECT_EQ(
        alphaBlend(picture({{0x000000}}), QRect(0, 0, 1, 1), picture({{0xFFFFFF}}), {0, 0}, 128).pixel(0, 0),
        qRgb(128, 128, 128));
}

TEST(Regions, StretchCombineRepeatsOrDropsSourcePixels)
{
    const Image source = picture({{0x000001, 0x000002, 0x000003}, {0x000004, 0x000005, 0x000006}});
    const struct
    {
        QRect dest, from;
        std::vector<unsigned> out; // a 4 x 2 picture of zeros underneath
    } cases[] = {
        {{0, 0, 4, 2}, {0, 0, 2, 1}, {1, 1, 2, 2, 1, 1, 2, 2}},
        {{1, 0, 2, 2}, {1, 0, 2, 2}, {0, 2, 3, 0, 0, 5, 6, 0}},
        {{3, 1, 3, 3}, {2, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 6}},
        {{0, 0, 0, 2}, {0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pixels(stretchCombine(blankImage(4, 2, clBlack), c.dest, source, c.from)), c.out)
            << c.dest.x();
    // Inside the destination's region only; a source rectangle past the source is refused.
    const Image marked = setRegion(blankImage(4, 2, clBlack), rectRegion({0, 0, 1, 2}));
    // The region covers column 0 alone, so only that column takes source pixel 1.
    EXPECT_EQ(pixels(stretchCombine(marked, {0, 0, 4, 2}, source, {0, 0, 1, 1})),
              (std::vector<unsigned>{1, 0, 0, 0, 1, 0, 0, 0}));
    // A source rectangle from x=2 with width 2 reaches x=4, past the source's width of 3.
    EXPECT_THROW(stretchCombine(marked, {0, 0, 4, 2}, source, {2, 0, 2, 1}), ImagingError);
}

TEST(Regions, WorkCopyHoldsTheShapeOnWhite)
{
    const Image base = setRegion(blankImage(30, 20, clBlack), ellipseRegion({5, 4, 10, 8}));
    // The work copy has the size of the region's bounds, with those bounds moved to the origin.
    // Pixels outside the ellipse become white.
    const Image work = regionWorkCopy(base);
    EXPECT_EQ(work.width(), 10);
    EXPECT_EQ(work.height(), 8);
    EXPECT_EQ(regionBounds(work), QRect(0, 0, 10, 8));
    EXPECT_EQ(work.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(work.pixel(5, 4), qRgb(0, 0, 0));
    // The floating copy keeps the pixels under the corners; past the edges it is white.
    EXPECT_EQ(floatingCopy(base).pixel(0, 0), qRgb(0, 0, 0));
    // A shift of (15,0) keeps the bounds at x=20..29, within the picture, so the copy holds black.
    // Shifts of (-40,0) and (0,30) put the bounds wholly off the picture, so the copy holds white.
    for (const QPoint offset : {QPoint(15, 0), QPoint(-40, 0), QPoint(0, 30)}) {
        const Image off = floatingCopy(shiftRegion(base, offset));
        EXPECT_EQ(off.rect().size(), QSize(10, 8));
        EXPECT_EQ(off.pixel(5, 4), offset.x() == 15 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        EXPECT_EQ(off.pixel(9, 4), offset.x() == 15 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    // Moving and freeing.
    EXPECT_EQ(regionBounds(shiftRegion(base, {-5, 2})), QRect(0, 6, 10, 8));
    EXPECT_FALSE(freeRegion(base).hasRegion());
    // The triangle's long edge runs where x + y = 10, so (1,1) lies inside and (8,8) lies beyond
    // it.
    const Region free = polygonRegion(QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(0, 10)}));
    EXPECT_TRUE(free.contains({1, 1}));
    EXPECT_FALSE(free.contains({8, 8}));
}

} // namespace
