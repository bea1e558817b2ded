/*
 * Compares labels clipped to rounded-rectangle or elliptic shapes as the page prints them with a
 * reference that selects a scanline QRegion per object, on a raster print device and in PDF files,
 * and checks that clipping keeps PDFs small. record lays out four labels on an A6 sheet and label
 * puts objects inside, across the corner, over the hole and across the edge of each.
 * drawWithRegions draws the reference, and edgesAt gives the pixels along curved borders where the
 * two renderings may differ by one. A last test checks which object kinds report the device bounds
 * they paint.
 */
#include "designlib/printengine/pageclip.h"

#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/lineobjects.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/textobjects.h"
#include "platform/printing/printdevice.h"
#include "render.h"

#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Clip kinds are stored as bytes in TVLPClipShape, so the enum values are cast once here.
constexpr auto kRoundRect = static_cast<std::uint8_t>(VLPClipKind::RoundRect);
constexpr auto kEllipse = static_cast<std::uint8_t>(VLPClipKind::Ellipse);

// A sheet of A6 with two by two labels 45 x 60 mm, each clipped to its
// label shape, its hole cut out; every label holds objects wholly inside,
// across the edge and across the hole.
struct LabelSheet
{
    std::uint8_t kind;
    Extended radius; // corner radius; the ellipse takes its whole box
    bool hole;
};

// Builds a shape in millimetres; the radius goes to both corner axes, and the elliptic reference
// regions do not read it.
TVLPClipShape shapeAt(std::uint8_t kind, Extended x1, Extended y1, Extended x2, Extended y2, Extended radius)
{
    TVLPClipShape s;
    s.Kind = kind;
    s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
    s.RoundWidth = s.RoundHeight = radius;
    return s;
}

class PageClipTest : public ::testing::Test
{
protected:
    PageClipTest()
    {
        VLPSetScreenDpiSource([] { return 96; });
        preview = std::make_unique<TVLPPreview>();
        preview->Header()->SetVisible(false);
        preview->Footer()->SetVisible(false);
        preview->SetPaperSize(TVLPPaperSize::A6);
        // Outer and inner clipping are both on, so each object carries its label's shape and its
        // hole.
        preview->SetClippingOuter(true);
        preview->SetClippingInner(true);
    }
    ~PageClipTest() override { VLPSetScreenDpiSource({}); }

    TVLPCanvas &canvas() { return *preview->Canvas(); }
    TVLPPage &page() { return *preview->CurrentPage(); }

    void record(const LabelSheet &sheet, bool clipped)
    {
        for (int n = 0; n < 4; ++n) {
            // Labels sit 50 mm apart across and 65 mm down from (5, 10) mm: label 3 spans 55 to
            // 100 mm and 75 to 135 mm, inside the 105 x 148 mm sheet.
            const Extended x = 5 + (n % 2) * 50;
            const Extended y = 10 + (n / 2) * 65;
            TVLPClipShape outer = shapeAt(sheet.kind, x, y, x + 45, y + 60, sheet.radius);
            // An 11 mm circle near the label's middle: 17 to 28 mm of its 45 mm width, 25 to 36 mm
            // of its 60 mm height.
            TVLPClipShape inner =
                sheet.hole ? shapeAt(kEllipse, x + 17, y + 25, x + 28, y + 36, 0) : TVLPClipShape{};
            // Unclipped labels keep the same objects with empty shapes, so the size test compares
            // like with like.
            if (!clipped)
                outer = inner = TVLPClipShape{};
            label(x, y, outer, inner);
        }
    }

    void label(Extended x, Extended y, const TVLPClipShape &outer, const TVLPClipShape &inner)
    {
        TVLPCanvas &c = canvas();
        c.Pen = {clBlack, PenStyle::Solid, 1};
        c.PenWidth = 0.3L;
        c.Brush = {clBlue, BrushStyle::Solid};
        c.RectangleClipped(VLPUnitCode::Millimeters, x + 10, y + 5, x + 35, y + 12, outer, inner); // inside
        c.Brush = {clRed, BrushStyle::Solid};
        // The ellipse starts 4 mm outside the label's top-left corner, so the outer shape cuts it.
        c.EllipseClipped(VLPUnitCode::Millimeters, x - 4, y - 4, x + 12, y + 10, outer, inner,
                         false); // corner
        c.Brush = {clGreen, BrushStyle::Solid};
        // The green rectangle covers the hole, so the inner shape must cut it away.
        c.RectangleClipped(VLPUnitCode::Millimeters, x + 12, y + 22, x + 33, y + 40, outer, inner); // hole
        c.Brush = {clWhite, BrushStyle::Clear};
        c.Font.color = clBlack;
        c.Font.size = 12;
        // This box runs to x + 52, 7 mm past the label's right edge at x + 45.
        c.TextBoxClipped(QStringLiteral("가나다 label text"), 0, x + 30, y + 45, x + 52, y + 52, 0, false,
                         true, false, 0, 0, VLPUnitCode::Millimeters, outer, inner,
                         0); // across the right edge
        c.TextBoxClipped(QStringLiteral("inside"), 0, x + 8, y + 45, x + 25, y + 50, 0, false, true, false, 0,
                         0, VLPUnitCode::Millimeters, outer, inner, 0);
    }

    // The page as the scanline regions of the label shapes clipped it: one
    // region per object, selected before every object.
    void drawWithRegions(Canvas &canvas, int dpi, QPoint offset)
    {
        for (const auto &object : page().Objects()) {
            // Each region is built in device pixels at the given dpi and shifted back by the
            // offset, as the object's drawing is.
            const auto region = [&](const TVLPClipShape &s) {
                const auto at = [&](Extended v, int o) { return VLPMillimetersToDevice(dpi, v) - o; };
                const DeviceRect box{at(s.X1, offset.x()), at(s.Y1, offset.y()), at(s.X2, offset.x()),
                                     at(s.Y2, offset.y())};
                if (s.Kind == kEllipse)
                    return Canvas::ellipticRegion(box);
                // The stored radius is passed doubled, as the corner's diameter.
                return Canvas::roundRectRegion(box, 2 * at(s.RoundWidth, 0), 2 * at(s.RoundHeight, 0));
            };
            QRegion clip = region(object->OuterClip);
            // An empty inner shape has kind None and cuts nothing.
            if (object->InnerClip.Kind != static_cast<std::uint8_t>(VLPClipKind::None))
                clip -= region(object->InnerClip);
            canvas.setClipRegion(clip);
            object->Draw(canvas, dpi, preview.get(), offset);
        }
        // The clip is removed so later drawing on the canvas is not confined to the last label.
        canvas.removeClipRegion();
    }

    // The shape's edge at dpi: pixels with a neighbour on the other side.
    QRegion edgesAt(int dpi, const LabelSheet &sheet)
    {
        QRegion inside;
        for (const auto &object : page().Objects()) {
            const auto at = [&](Extended v) { return VLPMillimetersToDevice(dpi, v); };
            const TVLPClipShape &s = object->OuterClip;
            const DeviceRect box{at(s.X1), at(s.Y1), at(s.X2), at(s.Y2)};
            inside += s.Kind == kEllipse
                          ? Canvas::ellipticRegion(box)
                          : Canvas::roundRectRegion(box, 2 * at(s.RoundWidth), 2 * at(s.RoundWidth));
            if (sheet.hole) {
                const TVLPClipShape &h = object->InnerClip;
                inside -= Canvas::ellipticRegion({at(h.X1), at(h.Y1), at(h.X2), at(h.Y2)});
            }
        }
        QRegion edges;
        // A pixel is on an edge when shifting the inside by one pixel in one of the eight
        // directions changes whether it is covered; each xor marks those pixels, and the zero
        // shift adds none.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                edges += inside.xored(inside.translated(dx, dy));
        return edges;
    }

    std::unique_ptr<TVLPPreview> preview;
};

const LabelSheet kSheets[] = {
    {kRoundRect, 3, false}, // rounded catalogue labels
    {kEllipse, 0, true},    // discs with their hole
};

QImage pdfPage(const QString &file, int dpi)
{
    // pdftoppm with -singlefile writes stem.png; converting to RGB32 lets its pixels compare with
    // the device pages.
    const QString stem = file + QStringLiteral("-page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), file, stem});
    // Rasterising a page can take a while, so the wait is raised to 60 seconds.
    EXPECT_TRUE(render.waitForFinished(60000));
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels where two pages differ that are not on a clip shape's edge.
int offEdgeDifferences(const QImage &a, const QImage &b, const QRegion &edges)
{
    // A size mismatch is reported, and the loops still compare the overlapping area.
    EXPECT_EQ(a.size(), b.size());
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !edges.contains(QPoint(x, y)))
                ++count;
    return count;
}

} // namespace

// The label's outline as a path, set once per label and left off for what
// lies inside, paints what the scanline regions painted, but for a pixel
// along a curved edge: on the printer's raster and in a PDF.
TEST_F(PageClipTest, PrintsWhatTheScanlineRegionsPrinted)
{
    for (const LabelSheet &sheet : kSheets) {
        SCOPED_TRACE(sheet.kind == kEllipse ? "discs" : "rounded labels");
        preview->Clear();
        record(sheet, true);

        // At 600 dpi the A6 page is about 2480 x 3496 pixels.
        constexpr int kDpi = 600;
        ImagePrintDevice now(kDpi, QSizeF(105, 148));
        ASSERT_TRUE(now.beginDoc());
        page().PrintPage(now);
        ASSERT_TRUE(now.endDoc());
        // The reference is drawn through a Canvas on the device's own painter, with a region
        // selected before each object.
        ImagePrintDevice before(kDpi, QSizeF(105, 148));
        ASSERT_TRUE(before.beginDoc());
        {
            Canvas c(before.painter());
            c.setDpi(kDpi);
            // No offset is passed, as this device is built without any.
            drawWithRegions(c, kDpi, {});
        }
        ASSERT_TRUE(before.endDoc());
        // A blank page would make the comparison pass with nothing drawn.
        EXPECT_FALSE(isBlank(now.pages().front()));
        EXPECT_EQ(offEdgeDifferences(now.pages().front(), before.pages().front(), edgesAt(kDpi, sheet)), 0);

        QTemporaryDir dir;
        const QString nowFile = dir.filePath(QStringLiteral("now.pdf"));
        const QString beforeFile = dir.filePath(QStringLiteral("before.pdf"));
        {
            auto pdf = QPrinterDevice::pdf(nowFile, QSizeF(105, 148), kDpi);
            ASSERT_TRUE(pdf->beginDoc());
            page().PrintPage(*pdf);
            ASSERT_TRUE(pdf->endDoc());
        }
        {
            auto pdf = QPrinterDevice::pdf(beforeFile, QSizeF(105, 148), kDpi);
            ASSERT_TRUE(pdf->beginDoc());
            {
                Canvas c(pdf->painter());
                c.setDpi(kDpi);
                // The PDF device reports its physical offsets, so the reference is shifted back by
                // them as the printed page is.
                drawWithRegions(c, kDpi, QPoint(pdf->physicalOffsetX(), pdf->physicalOffsetY()));
            }
            ASSERT_TRUE(pdf->endDoc());
        }
        // Both PDFs are read at 150 dpi, and the edges are recomputed at that resolution because
        // they depend on it.
        constexpr int kReadDpi = 150;
        const QImage nowPage = pdfPage(nowFile, kReadDpi);
        ASSERT_FALSE(nowPage.isNull());
        EXPECT_EQ(offEdgeDifferences(nowPage, pdfPage(beforeFile, kReadDpi), edgesAt(kReadDpi, sheet)), 0);
        // The regions' PDF carries hundreds of rectangles per clip.
        EXPECT_LT(QFileInfo(nowFile).size() * 4, QFileInfo(beforeFile).size());
    }
}

// A label's shape costs a PDF little: the sheet with every object clipped
// to its label is not half as large again as the same sheet unclipped.
TEST_F(PageClipTest, ClippedLabelsCostThePdfLittle)
{
    QTemporaryDir dir;
    for (const LabelSheet &sheet : kSheets) {
        SCOPED_TRACE(sheet.kind == kEllipse ? "discs" : "rounded labels");
        // Indexed by the clipped flag: size[0] unclipped, size[1] clipped.
        qint64 size[2] = {};
        for (const bool clipped : {false, true}) {
            preview->Clear();
            record(sheet, clipped);
            const QString file = dir.filePath(QStringLiteral("sheet-%1.pdf").arg(clipped));
            auto pdf = QPrinterDevice::pdf(file, QSizeF(105, 148), 600);
            ASSERT_TRUE(pdf->beginDoc());
            // Ten copies go into each file, so the shapes' cost counts ten times against the same
            // fixed file overhead.
            for (int copy = 0; copy < 10; ++copy) {
                if (copy > 0)
                    ASSERT_TRUE(pdf->newPage());
                page().PrintPage(*pdf);
            }
            ASSERT_TRUE(pdf->endDoc());
            size[clipped] = QFileInfo(file).size();
        }
        // size[1] * 2 < size[0] * 3 holds only when the clipped file is under 1.5 times the
        // unclipped one.
        EXPECT_LT(size[1] * 2, size[0] * 3) << size[0] << " unclipped, " << size[1] << " clipped";
    }
}

// Which kinds tell the pixels they paint: those that keep to their box.
TEST(PageClip, DrawnBoundsOfTheKinds)
{
    constexpr int kDpi = 254; // 10 pixels a millimetre
    TVLPRectangleShape rect;
    // The rectangle spans 10 to 50 by 20 to 30 pixels; the expected bounds reach 6 pixels past
    // each side for the 5-pixel pen.
    rect.X1 = mm(1), rect.Y1 = mm(2), rect.X2 = mm(5), rect.Y2 = mm(3);
    rect.PenWidth = 0.5L;
    TVLPLineObject line;
    // Drawn from lower right to upper left, the line still gets ordered bounds, 10 to 50 by 20 to
    // 50 pixels with a 2-pixel margin.
    line.X1 = mm(5), line.Y1 = mm(5), line.X2 = mm(1), line.Y2 = mm(2);
    TVLPArrowObject arrow;
    TVLPTextBoxObject text;
    // The box spans 10 to 40 by 10 to 20 pixels; the expected bottom lies 64 pixels, two 32-pixel
    // lines, below 22, so text may run past the box.
    text.X1 = mm(1), text.Y1 = mm(1), text.X2 = mm(4), text.Y2 = mm(2);
    text.Font.Size = 9; // 32 pixels; a line less than twice that
    TVLPTextBoxObject outlined;
    outlined.Font.Size = 9;
    outlined.VLFontStyle = kVLPFontStyleOutline;
    TVLPTextObject loose;
    TVLPGraphicObject bitmap;
    bitmap.X1 = mm(1), bitmap.Y1 = mm(1), bitmap.X2 = mm(2), bitmap.Y2 = mm(2);
    // A 4 x 4 image stretched into the 10 x 10 pixel box reports exactly that box.
    bitmap.Bitmap = std::make_unique<QImage>(4, 4, QImage::Format_RGB32);
    TVLPGraphicObject metafile;

    const struct
    {
        const char *name;
        const TVLPBaseObject &object;
        // An empty optional marks a kind whose painted pixels are not reported: the arrow,
        // outlined letters, text without a box and a graphic with no bitmap.
        std::optional<DeviceRect> bounds;
    } cases[] = {
        {"rectangle with a 5-pixel pen", rect, DeviceRect{4, 14, 56, 36}},
        {"line drawn up and left", line, DeviceRect{8, 18, 52, 52}},
        {"text box", text, DeviceRect{8, 8, 42, 22 + 64}},
        {"bitmap", bitmap, DeviceRect{10, 10, 20, 20}},
        {"arrow", arrow, std::nullopt},
        {"outlined letters", outlined, std::nullopt},
        {"text without a box", loose, std::nullopt},
        {"metafile", metafile, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VLPDrawnBounds(c.object, kDpi, {}), c.bounds) << c.name;
    // Shifted back by the printer's offset like the drawing.
    EXPECT_EQ(VLPDrawnBounds(bitmap, kDpi, {3, 4}), (DeviceRect{7, 6, 17, 16}));
}
