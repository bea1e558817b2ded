// The pictures a document's pages hold: one photo on many labels decoded
// once for the box it fills, drawn as one image into a PDF, kept while a
// page on show is built again and gone with a clear.
#include "designlib/printengine/pagepictures.h"

#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/tests/pdfpages.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/printing/printdevice.h"

#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int kLabels = 12;

QByteArray photoBytes()
{
    QImage photo(1200, 800, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return samplepictures::encoded(photo, "jpeg");
}

// Each label reads its own copy of the photo from its file, as the page
// builder does: equal pictures that share nothing.
void recordLabels(TVLPPreview &preview, const QByteArray &bytes, Extended inches)
{
    for (int n = 0; n < kLabels; ++n) {
        const Picture picture = Picture::fromBytes(PictureKind::Jpeg, bytes);
        const Extended left = 0.1L + (n % 3) * 2.5L, top = 0.1L + (n / 3) * 2.5L;
        preview.Canvas()->DrawClipped(picture, VLPUnitCode::Inches, left, top, left + inches,
                                      top + inches * 2 / 3, {}, {}, false);
    }
}

std::set<qint64> bitmapKeys(const TVLPPage &page, QSize *size = nullptr)
{
    std::set<qint64> keys;
    for (const auto &object : page.Objects())
        if (const auto *graphic = dynamic_cast<const TVLPGraphicObject *>(object.get());
            graphic && graphic->Bitmap) {
            keys.insert(graphic->Bitmap->cacheKey());
            if (size)
                *size = graphic->Bitmap->size();
        }
    return keys;
}

} // namespace

TEST(PagePictures, OnePhotoOnManyLabelsIsDecodedOnceForItsBoxAndPrintedOnce)
{
    QTemporaryDir dir;
    const QByteArray bytes = photoBytes();
    const QString file = dir.filePath(QStringLiteral("labels.pdf"));
    auto pdf = QPrinterDevice::pdf(file, QSizeF(210, 297), 300);
    TVLPPreview preview;
    preview.SetImagePrintMode(1);
    preview.SetPrintDevice(pdf.get());
    ASSERT_EQ(preview.Document().PictureDpi(), 300);
    recordLabels(preview, bytes, 1);
    QSize size;
    EXPECT_EQ(bitmapKeys(*preview.CurrentPage(), &size).size(), 1u);
    // An inch by two thirds at 300 per inch: the box's pixels, not the photo's.
    EXPECT_EQ(size, QSize(300, 200));
    const PagePictures &pictures = preview.Document().Pictures();
    EXPECT_EQ(pictures.decodes(), 1);
    EXPECT_EQ(pictures.count(), 1);
    EXPECT_EQ(pictures.bytes(), 300 * 200 * 4);

    ASSERT_TRUE(preview.Print());
    preview.SetPrintDevice(nullptr);
    pdf.reset();
    EXPECT_EQ(pdfImageObjects(file), std::vector<QSize>{QSize(300, 200)});

    // A larger box decodes once more; a smaller one after it takes that
    // (at 600 per inch now that no device is known).
    recordLabels(preview, bytes, 1.5);
    recordLabels(preview, bytes, 1);
    EXPECT_EQ(pictures.decodes(), 2);
    EXPECT_EQ(bitmapKeys(*preview.CurrentPage()).size(), 2u);
    EXPECT_EQ(pictures.count(), 1);
    EXPECT_EQ(pictures.bytes(), 900 * 600 * 4);

    preview.Clear();
    EXPECT_EQ(pictures.count(), 0);
    EXPECT_EQ(pictures.bytes(), 0);
}

// Turning to another page of a preview built page by page builds again and
// keeps the pictures; a new build, or a clear, lets them go.
TEST(PagePictures, KeptForAPageBuiltAgainAndGoneWithANewBuildOrAClear)
{
    const QByteArray bytes = photoBytes();
    TVLPPreview preview;
    const PagePictures &pictures = preview.Document().Pictures();
    const auto twoPages = [&] {
        preview.Clear();
        recordLabels(preview, bytes, 1);
        preview.NewPage();
        recordLabels(preview, bytes, 1);
        return true;
    };
    ASSERT_TRUE(preview.Document().BuildShownPage(twoPages, 1));
    EXPECT_EQ(pictures.decodes(), 1);
    ASSERT_TRUE(preview.Document().PageDropped(2));
    ASSERT_TRUE(preview.Document().GotoPage(2));
    EXPECT_FALSE(preview.Document().PageDropped(2));
    EXPECT_EQ(pictures.decodes(), 1);
    EXPECT_EQ(pictures.count(), 1);

    ASSERT_TRUE(preview.Document().BuildShownPage(twoPages, 1));
    EXPECT_EQ(pictures.decodes(), 2);
    preview.Clear();
    EXPECT_EQ(pictures.count(), 0);
}

// The pictures are decoded for the finest the pages are drawn at: the
// device the pages print on up to 600 per inch (600 while none is known),
// or the screen at the preview's largest zoom.
TEST(PagePictures, DecodedForTheFinestResolutionThePagesAreDrawnAt)
{
    VLPSetScreenDpiSource([] { return 96; });
    struct Case
    {
        int deviceDpi; // 0: none
        int maxZoom;
        int expected;
    };
    const Case cases[] = {{0, 100, 600}, {0, 800, 768}, {1200, 100, 600}, {150, 100, 150}, {150, 400, 384}};
    for (const Case &c : cases) {
        TVLPPreview preview;
        ImagePrintDevice device(c.deviceDpi > 0 ? c.deviceDpi : 72, QSizeF(10, 10));
        if (c.deviceDpi > 0)
            preview.SetPrintDevice(&device);
        preview.SetMaxZoom(c.maxZoom);
        EXPECT_EQ(preview.Document().PictureDpi(), c.expected) << c.deviceDpi << " " << c.maxZoom;
        preview.SetPrintDevice(nullptr);
    }
    VLPSetScreenDpiSource({});
}
