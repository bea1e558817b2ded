// A paper of the catalogue laid out and printed with no window: this binary
// runs under a QGuiApplication, where making any QWidget aborts the run, so
// the test passing shows that reading the paper, building its pages on a
// page model and printing them create none.
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/pagefurniture.h"
#include "designlib/printengine/tests/pdfpages.h"
#include "photosheet/catalogue/catalogue.h"
#include "photosheet/printing/printpreview.h"
#include "platform/printing/printdevice.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 50;

QRgb pixelAtMm(const QImage &page, double x, double y)
{
    return page.pixel(static_cast<int>(x / 25.4 * kDpi), static_cast<int>(y / 25.4 * kDpi));
}

} // namespace

TEST(HeadlessPrint, CataloguePaperIsBuiltOnAPageModelAndPrintedToAPdf)
{
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    // QX-4012: A4, 3 labels across and 4 down inside margins of 7.5 and
    // 13.5 mm with 2.5 mm between columns: labels of 63.33 × 67.5 mm.
    const PaperCatalogue catalogue(QStringLiteral(VL_CATALOGUE_DIR), QStringLiteral(VL_CATALOGUE_DIR));
    const TVLSheetInfo info = catalogue.ReadSheetDefinition(QStringLiteral("QX-4012"));
    TVLDesignerModel model;
    ASSERT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
    model.LayoutMode = 1;
    model.Print.PrintDirection = 1;
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 15; // a whole sheet and 3 labels
    // The design: a red square of 10 mm, 10 mm in from the label's corner.
    const LabelShapeInfo shape = model.labelShape();
    auto square = std::make_unique<TVLRect>(&model);
    square->SetObjectBounds(shape.Left + 10, shape.Top + 10, 10, 10);
    square->SetBrush({clRed, BrushStyle::Solid});
    model.AddObject(std::move(square));

    TVLPDocument document;
    QStringList errors;
    QObject::connect(&document, &TVLPDocument::OnError, [&](const QString &msg) { errors << msg; });
    document.SetPaperSize(PreviewPaperFor(info.SheetCode));
    HidePageFurniture(document);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("labels.pdf"));
    std::unique_ptr<PrintDevice> pdf = document.PdfDevice(file, 300);
    PageBuildProgress silent;
    ASSERT_TRUE(PageBuilder(model, silent).PrintToDevice(document, *pdf, false, false));
    pdf.reset();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(' ')).toStdString();

    const QString pdfInfo = toolOutput(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(pdfInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << pdfInfo.toStdString();
    // The middle of the square of the label in column c, row r (from 0).
    const auto spot = [](int c, int r) {
        return std::pair{7.5 + c * (190.0 / 3 + 2.5) + 15, 13.5 + r * 67.5 + 15};
    };
    const QImage first = pdfPage(dir, file, 1, kDpi);
    const QImage second = pdfPage(dir, file, 2, kDpi);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            const auto [x, y] = spot(c, r);
            EXPECT_EQ(pixelAtMm(first, x, y), 0xFFFF0000u) << c << ' ' << r;
            // Rows first: the second sheet holds the first row only.
            EXPECT_EQ(pixelAtMm(second, x, y), r == 0 ? 0xFFFF0000u : 0xFFFFFFFFu) << c << ' ' << r;
        }
    }
    // Beside a square, the paper: the squares lie in their labels only.
    const auto [x, y] = spot(2, 3);
    EXPECT_EQ(pixelAtMm(first, x + 10, y), 0xFFFFFFFFu);
}
