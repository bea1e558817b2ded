#include "designlib/printengine/page.h"

#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/printing/printdevice.h"
#include "render.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// A preview at 96 pixels per inch without header or footer.
class PageTest : public ::testing::Test
{
protected:
    PageTest()
    {
        VLPSetScreenDpiSource([] { return 96; });
        preview = std::make_unique<TVLPPreview>();
        preview->Header()->SetVisible(false);
        preview->Footer()->SetVisible(false);
        canvas().Brush = {clRed, BrushStyle::Solid};
        canvas().Pen = {clRed, PenStyle::Solid, 1};
    }
    ~PageTest() override { VLPSetScreenDpiSource({}); }

    TVLPCanvas &canvas() { return *preview->Canvas(); }
    TVLPPage &page() { return *preview->CurrentPage(); }

    // The page's metafile replayed at its own size on white.
    QImage replayed()
    {
        page().RenderToMetafile(page().Metafile(), 96);
        QImage img(page().Metafile().size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        page().Metafile().draw(painter, img.rect());
        return img;
    }

    QImage printed(int dpi, int offsetX, int offsetY)
    {
        ImagePrintDevice device(dpi, QSizeF(210, 297), offsetX, offsetY);
        EXPECT_TRUE(device.beginDoc());
        page().PrintPage(device);
        EXPECT_TRUE(device.endDoc());
        EXPECT_EQ(VLPPrinterOffsetX(), 0); // the device's offsets apply only while it prints
        return device.pages().front();
    }

    std::unique_ptr<TVLPPreview> preview;
};

TVLPClipShape ellipseClipMm(Extended x1, Extended y1, Extended x2, Extended y2)
{
    TVLPClipShape clip;
    clip.Kind = static_cast<std::uint8_t>(VLPClipKind::Ellipse);
    clip.X1 = x1;
    clip.Y1 = y1;
    clip.X2 = x2;
    clip.Y2 = y2;
    return clip;
}

} // namespace

TEST_F(PageTest, MetafileHasThePaperSizeAtTheResolution)
{
    PageMetafile metafile;
    page().SizeMetafile(metafile, 96);
    EXPECT_EQ(metafile.size(), QSize(794, 1123)); // A4: 8.27 x 11.69 inches
    page().SizeMetafile(metafile, 600);
    EXPECT_EQ(metafile.size(), QSize(4961, 7016));
    preview->SetOrientation(TVLPOrientation::VLPLandscape);
    page().SizeMetafile(metafile, 96);
    EXPECT_EQ(metafile.size(), QSize(1123, 794));
}

TEST_F(PageTest, MetafileReplaysWhatWasRecordedIncludingOutlines)
{
    canvas().RectangleClipped(VLPUnitCode::Inches, 1, 1, 2, 2, {}, {});
    canvas().Brush.color = clBlue;
    canvas().Ellipse(VLPUnitCode::Inches, true, 3, 3, 4, 4);
    const QImage img = replayed();
    EXPECT_EQ(inkBox(img, kWhitePx), (DeviceRect{96, 96, 4 * 96, 4 * 96}));
    EXPECT_EQ(img.pixel(96, 96), kRedPx);
    EXPECT_EQ(img.pixel(191, 191), kRedPx);
    EXPECT_EQ(img.pixel(192, 150), kWhitePx);
    EXPECT_EQ(img.pixel(336, 336), kBluePx);
}

// A photo of many pixels goes into the screen page at the size the page
// shows it at (the picture is kept there as PNG bytes, decoded at every
// paint), and to the printer whole: grain finer than the screen shows
// survives only there.
TEST_F(PageTest, ALargePhotoIsRecordedForTheScreenAtItsShownSize)
{
    // Grain on a red left half and a blue right half.
    QImage photo(3000, 2000, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random() % 64);
            photo.setPixel(x, y,
                           x < 1500 ? qRgb(191 + grain, grain, grain) : qRgb(grain, grain, 191 + grain));
        }
    // 100 mm wide: 378 pixels at 96 per inch, 2362 at 600.
    canvas().Draw(photo, VLPUnitCode::Millimeters, 10, 10, 110, 10 + 100.0 * 2 / 3, false);

    const QImage img = replayed();
    EXPECT_LT(page().Metafile().picture().size(), 1 << 20);
    const auto reddish = [](QRgb c) { return qRed(c) > 150 && qBlue(c) < 100; };
    const auto bluish = [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100; };
    EXPECT_TRUE(reddish(img.pixel(60, 100)));
    EXPECT_TRUE(bluish(img.pixel(400, 100)));

    // The printed grain: neighbouring pixels along a row differ as the
    // photo's do (a copy at screen size would be smooth).
    const QImage paper = printed(600, 0, 0);
    const auto px = [](int mm) { return mm * 6000 / 254; };
    long long steps = 0;
    for (int x = px(20); x < px(60); ++x)
        steps += std::abs(qRed(paper.pixel(x + 1, px(40))) - qRed(paper.pixel(x, px(40))));
    EXPECT_GT(steps / (px(60) - px(20)), 10);
}

// The printer's origin is its printable area: an object recorded at the
// paper's corner is drawn at minus the offsets, where no ink can go, and
// every other position lands where it lies on the paper.
TEST_F(PageTest, PrintingShiftsBackByThePhysicalOffsets)
{
    canvas().RectangleClipped(VLPUnitCode::Inches, 0, 0, 1, 1, {}, {});
    canvas().Brush.color = clBlue;
    canvas().Pen.color = clBlue;
    canvas().RectangleClipped(VLPUnitCode::Inches, 2, 2, 3, 3, {}, {});

    const QImage paper = printed(100, 50, 60);
    EXPECT_EQ(paper.size(), QSize(827, 1169));
    // The first rectangle spans paper pixels 0 to 99; only its part inside
    // the printable area (from (50, 60)) is printed.
    EXPECT_EQ(paper.pixel(0, 0), kWhitePx);
    EXPECT_EQ(paper.pixel(49, 80), kWhitePx);
    EXPECT_EQ(paper.pixel(70, 59), kWhitePx);
    EXPECT_EQ(paper.pixel(50, 60), kRedPx);
    EXPECT_EQ(paper.pixel(99, 99), kRedPx);
    EXPECT_EQ(paper.pixel(100, 99), kWhitePx);
    EXPECT_EQ(paper.pixel(200, 200), kBluePx);
    EXPECT_EQ(paper.pixel(299, 299), kBluePx);
    EXPECT_EQ(paper.pixel(300, 300), kWhitePx);

    // The same object on the device's own terms: at (-50, -60) from its origin.
    ImagePrintDevice device(100, QSizeF(210, 297), 50, 60);
    ASSERT_TRUE(device.beginDoc());
    QImage probe(200, 200, QImage::Format_RGB32);
    probe.fill(Qt::white);
    {
        Canvas c(&probe);
        page().Objects().front()->Draw(c, 100, preview.get(),
                                       QPoint(VLPPrinterOffsetX(), VLPPrinterOffsetY()));
    }
    device.abort();
    EXPECT_EQ(inkBox(probe), (DeviceRect{0, 0, 100, 100})); // no offsets outside a print
}

TEST_F(PageTest, OutlineObjectsArePrintedOnlyWhenAsked)
{
    canvas().Ellipse(VLPUnitCode::Inches, true, 1, 1, 2, 2);
    canvas().Brush.color = clBlue;
    canvas().Pen.color = clBlue;
    canvas().RoundRect(VLPUnitCode::Inches, false, 3, 3, 4, 4, 0, 0);

    QImage paper = printed(100, 0, 0);
    EXPECT_EQ(paper.pixel(150, 150), kWhitePx);
    EXPECT_EQ(paper.pixel(350, 350), kBluePx);

    preview->SetPrintOutline(true);
    paper = printed(100, 0, 0);
    EXPECT_EQ(paper.pixel(150, 150), kRedPx);
    EXPECT_EQ(paper.pixel(350, 350), kBluePx);
}

TEST_F(PageTest, ClippingOptionsDecideTheClipRegion)
{
    // A square whose outer clip is the circle inside it.
    canvas().RectangleClipped(VLPUnitCode::Inches, 1, 1, 2, 2, ellipseClipMm(25.4L, 25.4L, 50.8L, 50.8L), {});
    struct Case
    {
        bool enabled;
        bool outer;
        bool cornerInked;
    };
    for (const Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
        preview->SetClippingEnabled(c.enabled);
        preview->SetClippingOuter(c.outer);
        const QImage img = replayed();
        EXPECT_EQ(img.pixel(98, 98) == kRedPx, c.cornerInked) << c.enabled << c.outer;
        EXPECT_EQ(img.pixel(144, 144), kRedPx);
        const QImage paper = printed(96, 0, 0);
        EXPECT_EQ(paper.pixel(98, 98) == kRedPx, c.cornerInked) << c.enabled << c.outer;
    }
}

// The page goes to a PDF through QPrinter and is read back with poppler.
TEST_F(PageTest, PrintsIntoAPdfOfThePaperSize)
{
    canvas().Brush.color = clBlue;
    canvas().Pen.color = clBlue;
    canvas().RectangleClipped(VLPUnitCode::Millimeters, 20, 30, 60, 70, {}, {});

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    {
        auto device = QPrinterDevice::pdf(file, QSizeF(210, 297), 300);
        ASSERT_TRUE(device->beginDoc());
        page().PrintPage(*device);
        ASSERT_TRUE(device->endDoc());
    }

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished());
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("595 x 842"))) << out.toStdString();

    // 254 pixels per inch: ten pixels per millimetre.
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished());
    const QImage img(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(400, 500), kBluePx);
    EXPECT_EQ(img.pixel(205, 305), kBluePx);
    EXPECT_EQ(img.pixel(595, 695), kBluePx);
    EXPECT_EQ(img.pixel(190, 500), kWhitePx);
    EXPECT_EQ(img.pixel(610, 500), kWhitePx);
    EXPECT_EQ(img.pixel(400, 290), kWhitePx);
}

namespace {

// Rows of img that hold a pixel of colour c.
QList<int> rowsWith(const QImage &img, QRgb c)
{
    QList<int> rows;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c) {
                rows << y;
                break;
            }
    return rows;
}

// A header or footer in blue letters with a red rule, the rest hidden.
void showOnly(TVLPHeaderFooter &shown, TVLPHeaderFooter &hidden, const QString &caption)
{
    hidden.SetVisible(false);
    shown.SetVisible(true);
    shown.SetCaption(caption);
    CanvasFont font = shown.Font();
    font.color = clBlue;
    shown.SetFont(font);
    shown.SetPen({clRed, PenStyle::Solid, 1});
}

} // namespace

TEST_F(PageTest, HeaderRuleRunsUnderItsTextAndFooterRuleOverIt)
{
    // 96 pixels per inch: margins 15 mm = 57 px, top 20 mm = 76 px, the
    // footer's baseline box ends at 297 - 25 mm = 1028 px.
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas measure(&scratch);
    measure.setDpi(96);
    measure.setFont(preview->Header()->Font());
    const int h = measure.textHeight();

    showOnly(*preview->Header(), *preview->Footer(), QStringLiteral("Header"));
    QImage img = replayed();
    EXPECT_EQ(rowsWith(img, kRedPx), QList<int>({76 + h}));
    EXPECT_EQ(img.pixel(57, 76 + h), kRedPx);
    EXPECT_EQ(img.pixel(736, 76 + h), kRedPx);
    EXPECT_EQ(img.pixel(737, 76 + h), kWhitePx);
    QList<int> text = rowsWith(img, kBluePx);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.first(), 76);
    EXPECT_LT(text.last(), 76 + h);

    showOnly(*preview->Footer(), *preview->Header(), QStringLiteral("Footer"));
    img = replayed();
    EXPECT_EQ(rowsWith(img, kRedPx), QList<int>({1028 - h}));
    text = rowsWith(img, kBluePx);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GT(text.first(), 1028 - h);
    EXPECT_LT(text.last(), 1028);
}

TEST_F(PageTest, HeaderExpandsPageMacros)
{
    for (int i = 0; i < 4; ++i)
        preview->NewPage();
    TVLPPage &second = *preview->Pages()[1];
    const auto render = [&](const QString &caption) {
        showOnly(*preview->Header(), *preview->Footer(), caption);
        second.RenderToMetafile(second.Metafile(), 96);
        QImage img(second.Metafile().size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        second.Metafile().draw(painter, img.rect());
        return img;
    };
    EXPECT_EQ(render(QStringLiteral("{PAGE} of {NUMPAGES}")), render(QStringLiteral("2 of 5")));
    EXPECT_EQ(render(QStringLiteral("{page} of {numpages}")).pixel(0, 0), kWhitePx);
    EXPECT_NE(render(QStringLiteral("{page}")), render(QStringLiteral("2")));
}

// The header belongs to the sheet: the clip region the last label left
// selected does not cut it off.
TEST_F(PageTest, HeaderIsNotClippedByTheLastObject)
{
    preview->SetClippingOuter(true);
    canvas().Brush.color = clGreen;
    canvas().Pen.color = clGreen;
    canvas().RectangleClipped(VLPUnitCode::Millimeters, 100, 100, 120, 120, ellipseClipMm(100, 100, 120, 120),
                              {});
    showOnly(*preview->Header(), *preview->Footer(), QStringLiteral("Header"));
    EXPECT_EQ(rowsWith(replayed(), kRedPx).size(), 1);
    EXPECT_EQ(rowsWith(printed(96, 0, 0), kRedPx).size(), 1);
}

// Everything that lies inside the printable area reaches the same place on
// the paper whatever the printer's offsets are.
TEST_F(PageTest, OffsetsDoNotMoveWhatIsPrintedOnThePaper)
{
    showOnly(*preview->Header(), *preview->Footer(), QStringLiteral("{PAGE}"));
    preview->Footer()->SetVisible(true);
    preview->Footer()->SetAlignment(TAlignment::taRightJustify);
    preview->Footer()->SetCaption(QStringLiteral("right"));
    preview->Header()->SetAlignment(TAlignment::taCenter);
    canvas().RectangleClipped(VLPUnitCode::Millimeters, 30, 40, 80, 90, ellipseClipMm(30, 40, 80, 90), {});
    canvas().Pen = {clBlack, PenStyle::Solid, 1};
    canvas().PenWidth = 0.5L;
    canvas().Line(VLPUnitCode::Millimeters, 20, 200, 190, 210);
    preview->SetClippingOuter(true);

    // At 96 pixels per inch the header's rule is a thin line: the end
    // pixels of wide lines may differ by one with their place on the device.
    const QImage plain = printed(96, 0, 0);
    const QImage shifted = printed(96, 50, 60);
    // Blank the unprintable margins of the plain page (50 and 60 pixels on
    // every side) before comparing.
    QImage expected = plain;
    {
        QPainter p(&expected);
        const QRect inside(50, 60, plain.width() - 100, plain.height() - 120);
        p.setClipRegion(QRegion(plain.rect()) - QRegion(inside));
        p.fillRect(plain.rect(), Qt::white);
    }
    EXPECT_FALSE(isBlank(expected));
    DeviceRect diff{shifted.width(), shifted.height(), 0, 0};
    for (int y = 0; y < shifted.height(); ++y)
        for (int x = 0; x < shifted.width(); ++x)
            if (shifted.pixel(x, y) != expected.pixel(x, y))
                diff = {std::min(diff.left, x), std::min(diff.top, y), std::max(diff.right, x + 1),
                        std::max(diff.bottom, y + 1)};
    EXPECT_TRUE(diff.isEmpty()) << diff.left << "," << diff.top << " - " << diff.right << "," << diff.bottom;
}
