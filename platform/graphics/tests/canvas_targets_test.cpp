/*
 * Checks that one Canvas drawing comes out the same on each kind of target: an image, a recorded
 * QPicture replayed, a widget rendered into an image, a metafile stretched into a box, and a PDF
 * printer page rasterised by pdftoppm. scene supplies the shared drawing at fixed device
 * coordinates, and render gives every target the same white 100 by 100 image. The tests then
 * compare whole images or probe chosen pixels.
 */
#include "platform/graphics/canvas.h"
#include "platform/graphics/metafilepicture.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A little of everything the canvas does, at fixed device positions.
void scene(Canvas &c)
{
    c.setBrush({clRed, BrushStyle::Solid});
    c.setPen({clBlue, PenStyle::Solid, 1});
    c.rectangle({5, 5, 40, 30});
    c.setPen({clBlack, PenStyle::Dot, 1});
    c.ellipse({45, 5, 90, 40});
    c.setPen({clGreen, PenStyle::Solid, 3});
    c.roundRect({10, 45, 60, 75}, 12, 8);
    // The clip is an ellipse with a square hole. The hatched fill that follows shows whether
    // region combination and clip removal survive each target.
    c.setClipRegion(Canvas::ellipticRegion({60, 40, 100, 80}) - Canvas::rectRegion({75, 55, 85, 65}));
    c.setBrush({clNavy, BrushStyle::DiagCross});
    c.fillRect({55, 35, 100, 80});
    c.removeClipRegion();
    c.setPen({clBlack, PenStyle::Solid, 1});
    c.moveTo(95, 95);
    c.lineTo(2, 80);
}

QImage render(const std::function<void(QImage &)> &paint)
{
    // Each target starts from the same white RGB32 image, so QImage equality compares only what
    // was painted.
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    paint(img);
    return img;
}

class SceneWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Built on the widget's own painter, so this path goes through the Canvas painter
        // constructor rather than the image one.
        Canvas c(&p);
        scene(c);
    }
};

class PictureMetafile : public MetafilePicture
{
public:
    explicit PictureMetafile(QPicture p) : m_picture(std::move(p)) {}
    QSize size() const override { return m_picture.boundingRect().size(); }
    void draw(QPainter &painter, const QRect &target) const override
    {
        const QRect src = m_picture.boundingRect();
        painter.translate(target.topLeft());
        // Maps the picture's bounding rectangle onto target. A 20 by 10 picture drawn into a 40 by
        // 20 box scales by 2 each way; translating before and after puts the picture's own top
        // left on the box's top left.
        painter.scale(qreal(target.width()) / src.width(), qreal(target.height()) / src.height());
        painter.translate(-src.topLeft());
        painter.drawPicture(0, 0, m_picture);
    }
    std::unique_ptr<MetafilePicture> clone() const override
    {
        return std::make_unique<PictureMetafile>(*this);
    }

private:
    QPicture m_picture;
};

} // namespace

TEST(CanvasTargets, RecordedPictureReplaysPixelForPixel)
{
    const QImage direct = render([](QImage &img) {
        Canvas c(&img);
        scene(c);
    });
    QPicture picture;
    {
        Canvas c(&picture);
        // A picture has no page of its own, so the canvas reports an empty page rectangle.
        EXPECT_TRUE(c.pageRect().isEmpty());
        scene(c);
    }
    const QImage replayed = render([&](QImage &img) {
        QPainter p(&img);
        p.drawPicture(0, 0, picture);
    });
    EXPECT_EQ(direct, replayed);
}

TEST(CanvasTargets, WidgetPaintsTheSameAsAnImage)
{
    const QImage direct = render([](QImage &img) {
        Canvas c(&img);
        scene(c);
    });
    SceneWidget w;
    // Marked opaque so the widget paints over the image's white with nothing of its own beneath,
    // as the direct drawing does.
    w.setAttribute(Qt::WA_OpaquePaintEvent);
    w.resize(100, 100);
    QImage grabbed = render([&](QImage &img) { w.render(&img); });
    EXPECT_EQ(direct, grabbed);
}

TEST(CanvasTargets, MetafileIsStretchedOverItsBox)
{
    QPicture picture;
    {
        QPainter p(&picture);
        p.fillRect(QRect(0, 0, 10, 10), Qt::black);
        p.fillRect(QRect(10, 0, 10, 10), Qt::red);
    }
    const PictureMetafile metafile(picture);
    const QImage img = render([&](QImage &img) {
        Canvas c(&img);
        // The box is 40 by 20 from (20,30), so each 10-pixel half of the picture becomes 20 by 20.
        // That gives black over x 20 to 39, red over x 40 to 59, and white from x 60 or y 50 on,
        // as the probes below check.
        c.stretchDraw({20, 30, 60, 50}, metafile);
    });
    EXPECT_EQ(img.pixel(20, 30), 0xFF000000);
    EXPECT_EQ(img.pixel(39, 49), 0xFF000000);
    EXPECT_EQ(img.pixel(40, 30), 0xFFFF0000);
    EXPECT_EQ(img.pixel(59, 49), 0xFFFF0000);
    EXPECT_EQ(img.pixel(60, 40), 0xFFFFFFFF);
    EXPECT_EQ(img.pixel(40, 50), 0xFFFFFFFF);
}

// A PDF page, rasterised by poppler: positions given in device pixels of
// the printer land at the same physical place on the paper.
TEST(CanvasTargets, PdfPrinterKeepsDevicePositions)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A6));
        // With the full page, device pixel 0 is the paper's corner, so device pixel 600 at 600 dpi
        // lies exactly one inch in.
        printer.setFullPage(true);
        Canvas c(&printer);
        ASSERT_TRUE(c.isActive());
        ASSERT_EQ(c.dpi(), 600);
        EXPECT_GT(c.pageRect().width(), 2000); // A6 is 105 mm wide: 2480 px
        c.setPenStyle(PenStyle::Clear);
        c.setBrush({clBlack, BrushStyle::Solid});
        // One inch to two inches from the top left.
        c.fillRect({600, 600, 1200, 1200});
    }
    QProcess proc;
    proc.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    // Waits up to 30 seconds, so a converter that hangs fails the test instead of stalling it.
    ASSERT_TRUE(proc.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // At 50 dpi the square spans pixels 50 to 99.
    EXPECT_LT(qGray(page.pixel(52, 52)), 64);
    EXPECT_LT(qGray(page.pixel(97, 97)), 64);
    // Probes just outside the square on its left, right and top must be near white, which bounds
    // each edge to within a few pixels.
    EXPECT_GT(qGray(page.pixel(47, 75)), 192);
    EXPECT_GT(qGray(page.pixel(102, 75)), 192);
    EXPECT_GT(qGray(page.pixel(75, 47)), 192);
}
