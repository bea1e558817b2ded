// The page model with no window: this binary runs under a QGuiApplication,
// where making any QWidget aborts the run, so every test here passing shows
// that building, rendering and printing pages create none.
#include "designlib/printengine/document.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/tests/pdfpages.h"
#include "platform/printing/printdevice.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(HeadlessDocument, BuildsPagesAndPrintsThemToAPdfWithNoWidget)
{
    // Under a QApplication widgets could be made, so the no-widget claim of this binary would
    // prove nothing.
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    TVLPDocument document;
    QStringList errors;
    // Every OnError message is kept so the end of the run can show that building and printing
    // reported nothing.
    QObject::connect(&document, &TVLPDocument::OnError, [&](const QString &msg) { errors << msg; });
    document.SetPaperSize(TVLPPaperSize::A5);
    document.Header()->SetCaption(QStringLiteral("{PAGE} / {NUMPAGES}"));
    // Three pages, each with a one-inch square of its own colour at (1 in, 1 in).
    const TColor colours[] = {clRed, clLime, clBlue};
    for (int i = 0; i < 3; ++i) {
        // The document starts with one page, so only the second and third passes add one, giving
        // three.
        if (i > 0)
            document.NewPage();
        document.Canvas()->Brush = {colours[i], BrushStyle::Solid};
        document.Canvas()->RectangleClipped(VLPUnitCode::Inches, 1, 1, 2, 2, {}, {});
        document.Canvas()->TextOut(QStringLiteral("Page text"), VLPUnitCode::Millimeters, 10, 150);
    }
    ASSERT_EQ(document.GetPageCount(), 3);
    ASSERT_TRUE(document.GotoPage(1)); // the screen picture is made headless too
    EXPECT_FALSE(document.CurrentPage()->Metafile().size().isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    std::unique_ptr<PrintDevice> pdf = document.PdfDevice(file, 300);
    document.SetPrintDevice(pdf.get());
    ASSERT_TRUE(document.Print());
    // The device is destroyed before the file is read back, so the PDF is complete when pdfinfo
    // and the rasteriser see it.
    pdf.reset();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(' ')).toStdString();

    const QString info = toolOutput(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    // A5 is 419.53 × 595.28 points.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // Half a point of tolerance allows for the rounding of pdfinfo's printed sizes.
    EXPECT_NEAR(size.captured(1).toDouble(), 419.53, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 0.5);
    // QRgb values of opaque pure red, green and blue, in the page order of clRed, clLime and
    // clBlue.
    const QRgb squares[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int n = 1; n <= 3; ++n) {
        // At 50 dpi the square from 1 to 2 inches covers pixels 50 to 99, so (75, 75) lies in its
        // middle.
        const QImage page = pdfPage(dir, file, n, 50);
        ASSERT_FALSE(page.isNull()) << n;
        EXPECT_EQ(page.pixel(75, 75), squares[n - 1]) << n;
    }
}

TEST(HeadlessDocument, ReportsAFailureToTheCaller)
{
    TVLPDocument document;
    QStringList errors;
    QObject::connect(&document, &TVLPDocument::OnError, [&](const QString &msg) { errors << msg; });
    ImagePrintDevice device(50, QSizeF(210, 297));
    document.SetPrintDevice(&device);
    // The fresh document has one page, so a range up to page 2 fails and reports the first
    // out-of-range error.
    EXPECT_FALSE(document.PrintRange(1, 2));
    // Pages count from 1, so page 0 gives the second error.
    EXPECT_FALSE(document.GotoPage(0));
    // An out-of-range GetPage still returns the current page rather than null, and reports the
    // third error.
    EXPECT_EQ(document.GetPage(5), document.CurrentPage());
    // An enumerator that adds no printer leaves the list empty, so index 0 is out of range.
    document.SetPrinterEnumerator([](std::vector<TVLPPrinterInfo> &) {});
    EXPECT_FALSE(document.SetPrinterIndex(0));
    const QString outside = QStringLiteral("Page is out of range.");
    EXPECT_EQ(errors,
              QStringList({outside, outside, outside, QStringLiteral("Printer index is out of range.")}));
    // The refused range must not have put any page on the device.
    EXPECT_TRUE(device.pages().empty());
}
