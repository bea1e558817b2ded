/*
 * Checks that long operations report rising progress ending at 100 and stop with Aborted when the
 * callback refuses, and that pictures cross between the kit and Qt. The Qt checks cover conversion
 * both ways, flattening of transparency onto white, scaled display tiles and the clipboard. Each
 * ProgressScope records every percent it is given into a vector that is checked afterwards. Scopes
 * are closed in inner blocks so that a later operation does not report to an earlier callback.
 */
#include "platform/imaging/colour.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/palette.h"
#include "platform/imaging/progress.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"
#include "platform/imaging/tests/imagingtest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace imaging;
using imaging::test::pixels;
using imaging::test::ramp;

namespace {

TEST(Progress, LongOperationsReportAndCanBeAborted)
{
    // With at most 16 rows a band, 1500 rows make at least 94 bands, so the kit's own loops give
    // many reports.
    const Image big = ramp(2000, 1500);
    std::vector<int> seen;
    {
        ProgressScope scope([&](int percent) {
            seen.push_back(percent);
            return true;
        });
        // Runs in libvips, so only the ordering and the final 100 are checked here, not a starting
        // 0.
        medianFilter(big, 5);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Our own loops too: an operation of two passes, and one on a region,
    // each on one scale.
    for (const auto &op : std::vector<std::function<Image(const Image &)>>{
             [](const Image &i) { return histoEqualize(i, kEqualizeBrightness); },
             [](const Image &i) { return invert(i); },
             [](const Image &i) {
                 return oilify(setRegion(i, ellipseRegion({10, 10, 900, 700})), 3);
             }}) {
        seen.clear();
        ProgressScope scope([&](int percent) {
            seen.push_back(percent);
            return true;
        });
        op(big);
        ASSERT_FALSE(seen.empty());
        // The kit's own loops report their start as well, so the first figure is 0 even when one
        // pass finishes quickly.
        EXPECT_EQ(seen.front(), 0);
        EXPECT_EQ(seen.back(), 100);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    }
    // Colour resolution searches a palette, then maps the pixels on all cores.
    seen.clear();
    {
        ProgressScope scope([&](int percent) {
            seen.push_back(percent);
            return true;
        });
        colourResolution(big, 8, PaletteChoice::Optimized, true);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);

    {
        int calls = 0;
        // Answers true to the first report and false to the second, so the filter is stopped at
        // its second report.
        ProgressScope stop([&](int) { return ++calls < 2; });
        try {
            medianFilter(big, 7);
            FAIL() << "not aborted";
        } catch (const ImagingError &e) {
            EXPECT_EQ(e.failure(), Failure::Aborted);
        }
    }
    // Our own multi-threaded filter stops too.
    {
        // Refuses the very first report. forRowsOnCores reports its start, so both operations stop
        // before any row is done.
        ProgressScope stop([](int) { return false; });
        EXPECT_THROW(oilify(big, 9), ImagingError);
        EXPECT_THROW(colourResolution(big, 8, PaletteChoice::Optimized, true), ImagingError);
    }
    // The picture itself is untouched by the abort and still usable.
    EXPECT_EQ(invert(invert(big)).pixel(3, 4), big.pixel(3, 4));
}

TEST(QtEdge, PicturesCrossIntoQtAndBack)
{
    const Image source = ramp(30, 20);
    const QImage shown = toQImage(source);
    ASSERT_EQ(shown.size(), QSize(30, 20));
    EXPECT_EQ(shown.pixel(7, 5), source.pixel(7, 5));
    EXPECT_EQ(pixels(fromQImage(shown)), pixels(source));

    // A transparent icon enters flattened onto white.
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // Only this pixel is opaque. The transparent pixels around it become white, while this one
    // stays pure red.
    icon.setPixel(1, 1, qRgba(255, 0, 0, 255));
    const Image flat = fromQImage(icon);
    EXPECT_EQ(flat.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(keptFormat(flat), FileFormat::Png);
    EXPECT_EQ(flat.pixel(1, 1), qRgb(255, 0, 0));

    // A zoomed tile: the source rectangle scaled to the target size.
    const QImage tile = displayTile(blankImage(100, 100, clLime), QRect(10, 10, 20, 10), QSize(80, 40));
    ASSERT_EQ(tile.size(), QSize(80, 40));
    EXPECT_EQ(tile.pixel(40, 20), qRgb(0, 255, 0));
}

TEST(QtEdge, ClipboardCarriesTheRegionsPicture)
{
    // Marks an 8 × 4 rectangle at (5, 6), so the pasted copy is 8 × 4 and its corner pixel is the
    // marked picture's pixel (5, 6).
    const Image marked = setRegion(ramp(30, 20), rectRegion({5, 6, 8, 4}));
    copyToClipboard(regionWorkCopy(marked));
    ASSERT_TRUE(clipboardReady());
    const Image pasted = pasteClipboard();
    EXPECT_EQ(pasted.width(), 8);
    EXPECT_EQ(pasted.height(), 4);
    EXPECT_EQ(pasted.pixel(0, 0), marked.pixel(5, 6));

    // Plain text replaces the picture, so the clipboard is no longer ready and pasting throws with
    // that message.
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    EXPECT_FALSE(clipboardReady());
    try {
        pasteClipboard();
        FAIL();
    } catch (const ImagingError &e) {
        EXPECT_STREQ(e.what(), "Invalid data on the clipboard");
    }
}

} // namespace
