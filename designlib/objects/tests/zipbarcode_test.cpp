/*
 * Tests the zip barcode object: how it stores a typed code, how its bars read back from the
 * designer, a label image and a printed page, how it keeps its size and centres on the label, and
 * how a field-bound code follows a data source. Each test builds its own host; readBars turns
 * drawn bars back into the seven stored digits.
 */
#include "designlib/objects/tests/datatesthost.h"
#include "designlib/objects/zipbarcode.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/tests/render.h"
#include "designlib/printengine/zipbarcode.h"

#include <gtest/gtest.h>

TEST(ZipBarcodeObject, KeepsSixDigitsReversedBehindTheirCheckDigit)
{
    struct Case
    {
        QString input;
        const char *stored;
        const char *zipCode;
    };
    // Only ASCII digits count, the first six kept and padded with zeros; they are stored reversed
    // with a seventh digit after them, so "123-456" stores 6543219 while GetZipCode gives back
    // 123456.
    const Case cases[] = {
        {QStringLiteral("123-456"), "6543219", "123456"},
        {QStringLiteral("12a3"), "0003214", "123000"},
        {QStringLiteral("1234567"), "6543219", "123456"},
        {QString(), "0000000", "000000"},
        // Digits of other scripts are not code digits.
        {QStringLiteral("１２٣4"), "0000046", "400000"},
    };
    TVLZipBarcode z;
    EXPECT_EQ(z.StoredCode(), QStringLiteral("0000000"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        z.SetZipCode(c.input);
        EXPECT_EQ(z.StoredCode(), QLatin1String(c.stored));
        EXPECT_EQ(z.GetZipCode(), QLatin1String(c.zipCode));
    }

    ShapeTestHost host;
    TVLZipBarcode onDesigner(&host);
    onDesigner.SetZipCode(QStringLiteral("135790"));
    onDesigner.SetZipCode(QStringLiteral("135790"));
    EXPECT_EQ(host.repaints, 1) << "the same code repaints once";
}

TEST(ZipBarcodeObject, BarsReadBackFromTheDesignerAndFromThePrintedPage)
{
    ShapeTestHost host;
    TVLZipBarcode z(&host);
    // At zoom 200 the designer paints 192 pixels per inch, the resolution readBars is given for
    // the screen image.
    z.SetZoom(200);
    z.SetObjectBounds(0, 0, 72, 6);
    z.SetBackColor(clYellow);
    z.SetZipCode(QStringLiteral("123-456"));

    // The designer at 192 pixels per inch: the last digit leftmost, the
    // check digit rightmost; an opaque object fills its whole control.
    const QImage screen = paintObject(z, {z.Width() + 10, z.Height() + 10}, {0, 0});
    EXPECT_EQ(readBars(screen, 10, 192, 1), QStringLiteral("6543219"));
    EXPECT_EQ(screen.pixel(z.Width() - 2, z.Height() - 2), rgbOf(clYellow));

    // A label image shows the bars only.
    QImage thumb(760, 60, QImage::Format_RGB32); // 10 pixels per millimetre
    thumb.fill(Qt::white);
    {
        Canvas canvas(&thumb);
        z.DrawToCanvas(canvas, 10);
    }
    EXPECT_EQ(readBars(thumb, 20, 254, 1), QStringLiteral("6543219"));
    // At 10 pixels a millimetre the 72 mm object ends at pixel 720, so pixel 750 checks the image
    // beyond it.
    EXPECT_EQ(thumb.pixel(750, 2), kWhitePx);

    TVLPPreview preview;
    preview.Clear();
    // The printed record keeps the stored reversed code and the back colour, and drawn at 254 dpi
    // its bars read back the same.
    z.PrintTo(preview.Document(), 10, 20, 0, 0);
    auto *printed = dynamic_cast<TVLPZipBarcode *>(preview.Canvas()->LastObject());
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->ZipCode(), QStringLiteral("6543219"));
    EXPECT_EQ(printed->BackColor, clYellow);
    const QImage page = drawObject(*printed, 254, {900, 300});
    EXPECT_EQ(readBars(page, 220, 254, 100), QStringLiteral("6543219"));
}

TEST(ZipBarcodeObject, KeepsItsSizeAndCentresOnTheLabel)
{
    ShapeTestHost host;
    host.shape = {10, 20, 100, 50};
    TVLZipBarcode z(&host);
    z.SetObjectBounds(12, 22, 72, 6);
    const QRect before = z.GetObjectBounds();
    // Dragging a resize handle and ResizeBy change nothing and leave no band; FitToSheet only
    // centres, putting the 72 by 6 box on the 100 by 50 shape at 10 + (100 - 72) / 2 = 24 and 20 +
    // (50 - 6) / 2 = 42.
    z.BeginResize(z.Left() + z.Width(), z.Top(), 5);
    z.ResizeDrag(z.Left() + z.Width() + 40, z.Top() + 30);
    z.EndResize(z.Left() + z.Width() + 40, z.Top() + 30);
    EXPECT_FALSE(z.ResizeBy(10, 10));
    EXPECT_EQ(z.GetObjectBounds(), before);
    EXPECT_TRUE(host.bands.isEmpty());

    z.FitToSheet();
    EXPECT_EQ(z.ObjectLeftMM(), 24);
    EXPECT_EQ(z.ObjectTopMM(), 42);
    EXPECT_EQ(z.ObjectWidthMM(), 72);
}

TEST(ZipBarcodeObject, FieldBoundCodeFollowsTheRecordAndClosesToZeros)
{
    DataTestHost host;
    MemoryDataSource data({QStringLiteral("name"), QStringLiteral("zip")},
                          {{"a", "135-792"}, {"b", "246-801"}});
    // A field-bound code reads the current record's field: zeros without a source, then each
    // record's digits; after a missing field is named it keeps the last code read even when the
    // source moves, and an inactive source gives zeros.
    TVLZipBarcode fixed(&host);
    fixed.SetZipCode(QStringLiteral("111111"));
    TVLZipBarcode bound(&host);
    bound.SetDataGubun(TVLDataGubun::dgField);
    bound.SetDataField(QStringLiteral("zip"));
    EXPECT_EQ(bound.GetZipCode(), QStringLiteral("000000"));

    host.link.SetDataSource(&data);
    EXPECT_EQ(bound.GetZipCode(), QStringLiteral("135792"));
    data.Next();
    EXPECT_EQ(bound.GetZipCode(), QStringLiteral("246801"));
    EXPECT_EQ(fixed.GetZipCode(), QStringLiteral("111111")) << "a typed code ignores the data";

    bound.SetDataField(QStringLiteral("missing"));
    EXPECT_FALSE(bound.Link().HasField());
    data.First();
    EXPECT_EQ(bound.GetZipCode(), QStringLiteral("246801"));

    bound.SetDataField(QStringLiteral("zip"));
    data.SetActive(false);
    EXPECT_EQ(bound.GetZipCode(), QStringLiteral("000000"));
}
