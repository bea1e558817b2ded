/*
 * Checks printing from the preview: page ranges with copies, landscape, refused and failed jobs,
 * aborts and clears asked from the progress handler, PDF output read back with pdfinfo and
 * pdftoppm, transparent pictures, choosing a printer, and pages dropped and built again. Most
 * tests print to an ImagePrintDevice at 50 dpi on a 210 × 297 mm sheet and read its pages()
 * images. recordThreePages gives every page a one-inch square of its own colour, so squareOf tells
 * which page came out in each place. FailingDevice and progress handlers that call Clear or
 * AbortPrint break into a job between pages.
 */
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/scriptedprompter.h"
#include "render.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Square colours, page 1 first.
const TColor kPageColours[] = {clRed, clLime, clBlue};
// The pixel each square prints as, in the same order, so page n is read at index n − 1.
const QRgb kPagePixels[] = {kRedPx, 0xFF00FF00, kBluePx};

// Three pages, each with a one-inch square of its own colour at (1 in, 1 in).
void recordThreePages(TVLPPreview &preview)
{
    for (int i = 0; i < 3; ++i) {
        // Page 1 is there from the start, so only the later pages need NewPage.
        if (i > 0)
            preview.NewPage();
        preview.Canvas()->Brush = {kPageColours[i], BrushStyle::Solid};
        preview.Canvas()->RectangleClipped(VLPUnitCode::Inches, 1, 1, 2, 2, {}, {});
    }
}

// The colour in the middle of the square on a page printed at 50 dpi.
QRgb squareOf(const QImage &page)
{
    // At 50 dpi the square spans pixels 50 to 100, so (75, 75) is its middle.
    return page.pixel(75, 75);
}

// Fails the n-th page break of a job.
class FailingDevice : public ImagePrintDevice
{
public:
    FailingDevice(int failAt) : ImagePrintDevice(50, QSizeF(210, 297)), m_failAt(failAt) {}
    // Counts every page break and refuses the failAt-th without passing it on; the other breaks go
    // to the image device.
    bool newPage() override { return ++m_breaks == m_failAt ? false : ImagePrintDevice::newPage(); }

private:
    int m_failAt;
    int m_breaks = 0;
};

// The output a command-line tool prints, read once it has finished.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

TEST(PreviewPrint, CopiesOfTheWholeRangeWithBreaksBetween)
{
    struct Case
    {
        int start;
        int end;
        int copies;
        QList<int> pages; // 1-based, as they come out
    };
    // Each case lists pages in the order they come out: the whole range for one copy, then the
    // next copy.
    const Case cases[] = {
        {1, 3, 2, {1, 2, 3, 1, 2, 3}},
        {1, 3, 1, {1, 2, 3}},
        {2, 2, 1, {2}},
        {2, 3, 3, {2, 3, 2, 3, 2, 3}},
    };
    for (const Case &c : cases) {
        TVLPPreview preview;
        recordThreePages(preview);
        // A fresh preview and device per case, so pages and job counts belong to that case alone.
        ImagePrintDevice device(50, QSizeF(210, 297));
        preview.SetPrintDevice(&device);
        preview.SetPrintCopies(c.copies);
        preview.SetTitle(QStringLiteral("Sheet"));
        QSignalSpy before(&preview, &TVLPPreview::BeforePrint);
        QSignalSpy after(&preview, &TVLPPreview::AfterPrint);
        QList<QPair<int, int>> progress;
        QList<int> printingStates;
        QObject::connect(&preview, &TVLPPreview::OnPrintProgress, [&](int printed, int total) {
            progress << qMakePair(printed, total);
            printingStates << preview.Printing();
        });

        EXPECT_TRUE(preview.PrintRange(c.start, c.end));

        const QString label = QStringLiteral("%1-%2 x%3").arg(c.start).arg(c.end).arg(c.copies);
        ASSERT_EQ(device.pages().size(), static_cast<size_t>(c.pages.size())) << label.toStdString();
        for (int i = 0; i < c.pages.size(); ++i)
            EXPECT_EQ(squareOf(device.pages()[i]), kPagePixels[c.pages[i] - 1])
                << label.toStdString() << " " << i;
        QList<QPair<int, int>> expected;
        // Progress counts sheets over all copies: 2-3 three times gives (1, 6) through (6, 6).
        for (int i = 1; i <= c.pages.size(); ++i)
            expected << qMakePair(i, static_cast<int>(c.pages.size()));
        EXPECT_EQ(progress, expected) << label.toStdString();
        // Printing() reads 2 inside every progress call and 0 once the job is over.
        EXPECT_EQ(printingStates, QList<int>(c.pages.size(), 2));
        EXPECT_EQ(preview.Printing(), 0);
        // All copies go into one job, named by the title and ended once, with one BeforePrint and
        // one AfterPrint.
        EXPECT_EQ(device.documentName(), QStringLiteral("Sheet"));
        EXPECT_EQ(device.jobsEnded(), 1);
        EXPECT_EQ(before.size(), 1);
        EXPECT_EQ(after.size(), 1);
    }
}

TEST(PreviewPrint, LandscapeTurnsTheDevice)
{
    TVLPPreview preview;
    ImagePrintDevice device(50, QSizeF(297, 210));
    preview.SetPrintDevice(&device);
    preview.SetOrientation(TVLPOrientation::VLPLandscape);
    // With nothing recorded the single page still prints, and the device is turned to match the
    // preview.
    EXPECT_TRUE(preview.Print());
    EXPECT_EQ(device.orientation(), QPageLayout::Landscape);
}

TEST(PreviewPrint, RangeOutsideThePagesPrintsNothing)
{
    ScriptedPrompterGuard prompter;
    TVLPPreview preview;
    recordThreePages(preview);
    ImagePrintDevice device(50, QSizeF(210, 297));
    preview.SetPrintDevice(&device);
    QSignalSpy before(&preview, &TVLPPreview::BeforePrint);
    // Start 0 is before the first page, end 4 is past the last, and 3-2 runs backwards; each gives
    // one error box and no BeforePrint.
    const QPair<int, int> ranges[] = {{0, 1}, {1, 4}, {3, 2}};
    for (const auto &[start, end] : ranges)
        EXPECT_FALSE(preview.PrintRange(start, end)) << start << " " << end;
    EXPECT_EQ(prompter->calls().size(), 3);
    EXPECT_EQ(prompter->calls()[0].text, QStringLiteral("TVLPPreview Error...\r\rPage is out of range."));
    EXPECT_EQ(before.size(), 0);
    EXPECT_TRUE(device.pages().empty());
}

TEST(PreviewPrint, AFailedPageBreakAbortsTheJob)
{
    for (int failAt : {1, 3}) { // within a copy, between copies
        TVLPPreview preview;
        recordThreePages(preview);
        FailingDevice device(failAt);
        preview.SetPrintDevice(&device);
        preview.SetPrintCopies(2);
        QSignalSpy after(&preview, &TVLPPreview::AfterPrint);
        EXPECT_FALSE(preview.Print());
        // A failed break aborts the job rather than ending it, leaves the device idle and sends no
        // AfterPrint.
        EXPECT_EQ(device.jobsAborted(), 1) << failAt;
        EXPECT_EQ(device.jobsEnded(), 0);
        EXPECT_FALSE(device.isPrinting());
        EXPECT_EQ(preview.Printing(), 0);
        EXPECT_EQ(after.size(), 0);
    }
}

// Through QPrinter into a PDF file, read back by poppler.
TEST(PreviewPrint, PdfHoldsEveryCopyAtThePaperSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    TVLPPreview preview;
    recordThreePages(preview);
    // A QPrinter device that writes the PDF at 300 dpi on A4.
    auto device = QPrinterDevice::pdf(file, QSizeF(210, 297), 300);
    preview.SetPrintDevice(device.get());
    preview.SetPrintCopies(2);
    ASSERT_TRUE(preview.Print());
    // The device is released before the tools read the file.
    device.reset();

    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // Six pages: three recorded, two copies.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\n")))) << info.toStdString();
    // A4 is 595.28 × 841.89 points; poppler may print them rounded.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 595.28, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 841.89, 0.5);

    // Page 5 is the second copy of page 2: its square is green.
    const QString png = dir.filePath(QStringLiteral("p5"));
    // pdftoppm renders page 5 alone at 50 dpi to p5.png, so (75, 75) is again the square's middle.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                     QStringLiteral("5"), QStringLiteral("-l"), QStringLiteral("5"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), file, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.convertToFormat(QImage::Format_RGB32).pixel(75, 75), 0xFF00FF00);
}

TEST(PreviewPrint, ClearingFromAProgressHandlerWaitsForTheJob)
{
    TVLPPreview preview;
    recordThreePages(preview);
    ImagePrintDevice device(50, QSizeF(210, 297));
    preview.SetPrintDevice(&device);
    QSignalSpy cleared(&preview, &TVLPPreview::OnClear);
    QObject::connect(&preview, &TVLPPreview::OnPrintProgress, [&](int printed, int) {
        // Clear is asked after every printed page, yet the job still prints all three pages from
        // their recorded squares.
        preview.Clear();
        EXPECT_EQ(cleared.size(), 0) << printed; // not under the job's feet
    });
    EXPECT_TRUE(preview.Print());
    ASSERT_EQ(device.pages().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(squareOf(device.pages()[i]), kPagePixels[i]) << i;
    // Once the job is over the preview is cleared as asked.
    EXPECT_EQ(cleared.size(), 1);
    // After the delayed clear only one empty page is left.
    EXPECT_EQ(preview.GetPageCount(), 1);
    EXPECT_TRUE(preview.CurrentPage()->Objects().empty());
}

// An abort asked from the progress handler stops after that page: within a
// copy, between copies, and after the last page (too late: the job ends).
TEST(PreviewPrint, AnAbortFromTheProgressHandlerStopsTheJob)
{
    struct Case
    {
        int abortAt;
        bool printed;
        std::size_t pages;
    };
    // Pages counts the sheet begun before the abort was asked.
    for (const Case c : {Case{1, false, 2}, Case{3, false, 3}, Case{6, true, 6}}) {
        TVLPPreview preview;
        recordThreePages(preview);
        preview.SetPrintCopies(2);
        ImagePrintDevice device(50, QSizeF(210, 297));
        preview.SetPrintDevice(&device);
        QObject::connect(&preview, &TVLPPreview::OnPrintProgress, [&](int printed, int) {
            if (printed == c.abortAt)
                preview.AbortPrint();
        });
        EXPECT_EQ(preview.Print(), c.printed) << c.abortAt;
        // PrintAborted tells whether the last job stopped early.
        EXPECT_EQ(preview.PrintAborted(), !c.printed);
        EXPECT_EQ(device.jobsAborted(), c.printed ? 0 : 1);
        EXPECT_EQ(device.pages().size(), c.pages);
        EXPECT_EQ(preview.Printing(), 0);
        // The next job starts afresh.
        QObject::disconnect(&preview, &TVLPPreview::OnPrintProgress, nullptr, nullptr);
        EXPECT_TRUE(preview.Print());
        EXPECT_FALSE(preview.PrintAborted());
    }
    // Outside a job it is not remembered.
    TVLPPreview idle;
    recordThreePages(idle);
    ImagePrintDevice device(50, QSizeF(210, 297));
    idle.SetPrintDevice(&device);
    // An abort asked with no job running has no effect on the next Print.
    idle.AbortPrint();
    EXPECT_TRUE(idle.Print());
}

TEST(PreviewPrint, NoCopiesPrintNothingAndSaySo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Zero and negative copies are refused before any job starts.
    for (int copies : {0, -3}) {
        TVLPPreview preview;
        recordThreePages(preview);
        preview.SetPrintCopies(copies);
        ImagePrintDevice device(50, QSizeF(210, 297));
        preview.SetPrintDevice(&device);
        QSignalSpy before(&preview, &TVLPPreview::BeforePrint);
        EXPECT_FALSE(preview.Print()) << copies;
        EXPECT_TRUE(device.pages().empty());
        EXPECT_EQ(device.jobsEnded(), 0);
        EXPECT_EQ(before.size(), 0);

        // none0.pdf and none3.pdf: the QPrinter device must not leave a file either.
        const QString file = dir.filePath(QStringLiteral("none%1.pdf").arg(-copies));
        auto pdf = QPrinterDevice::pdf(file, QSizeF(210, 297), 300);
        preview.SetPrintDevice(pdf.get());
        EXPECT_FALSE(preview.Print());
        pdf.reset();
        EXPECT_FALSE(QFileInfo::exists(file)) << copies; // no job, no page
    }
}

TEST(PreviewPrint, TransparentPicturesPrintAsTheyShow)
{
    // Transparent pixels that store red, an opaque blue middle.
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 0, 0, 0));
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            picture.setPixel(x, y, kBluePx);
    TVLPPreview preview;
    preview.SetImagePrintMode(1);
    // The 20-pixel picture fills one inch, pixels 50 to 100 at 50 dpi, so its opaque middle lands
    // on 62.5 to 87.5.
    preview.Canvas()->Draw(picture, VLPUnitCode::Inches, 1, 1, 2, 2, false);
    ImagePrintDevice device(50, QSizeF(210, 297));
    preview.SetPrintDevice(&device);
    ASSERT_TRUE(preview.Print());
    ASSERT_EQ(device.pages().size(), 1u);
    const QImage printed = device.pages()[0].convertToFormat(QImage::Format_RGB32);

    // On screen the page shows the picture the way the preview draws it.
    TVLPBaseObject &object = *preview.CurrentPage()->Objects().front();
    // drawObject paints the object as the screen would, at the same 50 dpi and size, so the two
    // can be compared.
    const QImage shown = drawObject(object, 50, printed.size(), {}, &preview);
    // (52, 52) and (97, 60) fall in the transparent edge, (75, 75) in the blue middle.
    for (const QPoint p : {QPoint(52, 52), QPoint(75, 75), QPoint(97, 60)})
        EXPECT_EQ(shown.pixel(p), printed.pixel(p)) << p.x() << "," << p.y();
    // The transparent edge prints white, not the red stored under it.
    EXPECT_EQ(printed.pixel(52, 52), kWhitePx);
    EXPECT_EQ(printed.pixel(75, 75), kBluePx);
}

TEST(PreviewPrint, PrinterIsChosenByItsListedName)
{
    ScriptedPrompterGuard prompter;
    TVLPPreview preview;
    // GetPrinters then lists exactly these two names, in this order.
    preview.SetPrinterEnumerator([](std::vector<TVLPPrinterInfo> &list) {
        for (const char *name : {"Office", "Labels"}) {
            TVLPPrinterInfo info;
            info.Name = QString::fromLatin1(name);
            list.push_back(info);
        }
    });
    EXPECT_EQ(preview.GetPrinters(), (QStringList{"Office", "Labels"}));
    QSignalSpy changes(&preview, &TVLPPreview::OnChangePrinter);
    preview.SetPrinterIndex(1);
    EXPECT_EQ(preview.PrinterName(), QStringLiteral("Labels"));
    EXPECT_EQ(changes.size(), 1);
    // Index 2 is past the end: an error box, and the name stays Labels.
    preview.SetPrinterIndex(2);
    EXPECT_EQ(preview.PrinterName(), QStringLiteral("Labels"));
    ASSERT_EQ(prompter->calls().size(), 1);
    EXPECT_EQ(prompter->calls()[0].text,
              QStringLiteral("TVLPPreview Error...\r\rPrinter index is out of range."));
}

TEST(PreviewPrint, PrintersAreListedAndChosenFromOneEnumeration)
{
    ScriptedPrompterGuard prompter;
    TVLPPreview preview;
    // Without an enumerator the list is the one QPrinterInfo gives.
    EXPECT_EQ(preview.GetPrinters(), QPrinterInfo::availablePrinterNames());
    EXPECT_EQ(preview.PrinterNames(), preview.GetPrinters());
    QSignalSpy changes(&preview, &TVLPPreview::OnChangePrinter);
    const int count = static_cast<int>(preview.PrinterNames().size());
    // -1 and count lie just outside the list; neither picks a printer or sends a change.
    for (int n : {-1, count}) {
        preview.SetPrinterIndex(n);
        EXPECT_TRUE(preview.PrinterName().isEmpty()) << n;
    }
    ASSERT_EQ(prompter->calls().size(), 2);
    EXPECT_EQ(prompter->calls()[1].text,
              QStringLiteral("TVLPPreview Error...\r\rPrinter index is out of range."));
    EXPECT_EQ(changes.size(), 0);
    // The last index is tried only when a printer exists.
    if (count > 0) {
        preview.SetPrinterIndex(count - 1);
        EXPECT_EQ(preview.PrinterName(), preview.PrinterNames().back());
        EXPECT_EQ(changes.size(), 1);
    }
}

TEST(PreviewPrint, OnlyThePageOnShowKeepsItsObjectsAndOthersAreBuiltAgain)
{
    VLPSetScreenDpiSource([] { return 96; });
    TVLPPreview preview;
    int builds = 0;
    // The source the preview calls to build its pages: it starts over, records three and ends on
    // page 1.
    const auto source = [&](TVLPPreview &pages) {
        ++builds;
        pages.Clear();
        recordThreePages(pages);
        pages.FirstPage();
        return true;
    };
    const auto kept = [&] {
        QList<int> pages;
        for (int n = 1; n <= preview.GetPageCount(); ++n) {
            // PageDropped(n) agrees with page n having no objects.
            EXPECT_EQ(preview.PageDropped(n), preview.Pages()[n - 1]->Objects().empty()) << n;
            if (!preview.Pages()[n - 1]->Objects().empty())
                pages << n;
        }
        return pages;
    };
    const auto shownSquare = [&] {
        const PageMetafile &shown = preview.CurrentPage()->Metafile();
        QImage img(shown.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        shown.draw(painter, img.rect());
        // 1.5 inches at 96 dpi, the middle of the square.
        return img.pixel(144, 144);
    };

    // The first build leaves only page 1, the one shown, with its objects.
    ASSERT_TRUE(preview.BuildShownPage(source));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(preview.GetPageCount(), 3);
    EXPECT_EQ(preview.CurrentPageNumber(), 1);
    EXPECT_EQ(kept(), QList<int>({1}));
    EXPECT_EQ(shownSquare(), kRedPx);

    // Another page is built again, only it kept.
    preview.GotoPage(3);
    EXPECT_EQ(builds, 2);
    // The source ends on page 1, yet page 3 stays current after the build.
    EXPECT_EQ(preview.CurrentPageNumber(), 3);
    EXPECT_EQ(kept(), QList<int>({3}));
    EXPECT_EQ(shownSquare(), kBluePx);

    // Printing builds every page for the job, then keeps the shown one.
    ImagePrintDevice device(50, QSizeF(210, 297));
    preview.SetPrintDevice(&device);
    EXPECT_TRUE(preview.Print());
    EXPECT_EQ(builds, 3);
    ASSERT_EQ(device.pages().size(), 3U);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(squareOf(device.pages()[i]), kPagePixels[i]) << i;
    // Page 3, shown before the job, is still current and the only page kept.
    EXPECT_EQ(preview.CurrentPageNumber(), 3);
    EXPECT_EQ(kept(), QList<int>({3}));

    // Pages recorded from elsewhere are all kept.
    preview.Clear();
    recordThreePages(preview);
    preview.GotoPage(1);
    // Without a source nothing is built and no page is dropped.
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(kept(), QList<int>({1, 2, 3}));
    VLPSetScreenDpiSource({});
}
