/*
 * Tests TCustomEAN as a drawn component. It draws into QImages through Canvas and reads the result
 * back with zxing. Other tests cover each quarter turn, a box that is too small, scaling and
 * transparency, setter normalisation and change notification, export by file extension, and
 * clipboard copies. Draw paints over a chosen background so the test can see what the component
 * covers. Read adds a quiet margin, turns the image back upright and strips format names. ReadBack
 * reopens exported files, drawing metafiles through WindowsMetafile.
 */
#include "designlib/objects/barcode/eancomponent.h"
#include "designlib/objects/barcode/tests/decoders.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/windowsmetafile.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>

#include <QDir>
#include <QImage>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

QImage Draw(TCustomEAN &ean, int width, int height, QColor under = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The background colour shows through wherever the component paints nothing, which the
    // transparency and error tests rely on.
    image.fill(under);
    Canvas canvas(&image);
    // A fixed 96 pixels per inch keeps font-dependent layout the same on every machine.
    canvas.setFontPixelsPerInch(96);
    ean.PaintBarcode(canvas, DeviceRect{0, 0, width, height});
    return image;
}

// The image with a white margin, as a scanner wants its quiet zone.
QImage Padded(const QImage &image)
{
    // The image is copied pixel by pixel 40 pixels in from each edge, giving a white quiet zone on
    // every side.
    QImage out(image.width() + 80, image.height() + 80, QImage::Format_RGB32);
    out.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.setPixel(x + 40, y + 40, image.pixel(x, y));
    return out;
}

// Texts read by zxing, without their format names; the image is turned
// back upright first, so a symbol drawn the wrong way round is not read.
QStringList Read(const QImage &image, int angle = 0)
{
    QStringList texts;
    // section(u':', 1) keeps everything after the first colon, so a text that itself contains
    // colons stays whole.
    for (const QString &read : ZxingRead(Padded(image).transformed(QTransform().rotate(angle))))
        texts << read.section(u':', 1);
    return texts;
}

TEST(EanComponent, DrawsReadableSymbolsAtEveryQuarterTurn)
{
    struct Case
    {
        TTypBarCode type;
        QString text;
        QString read;
    };
    const Case cases[] = {
        {bcEan13, "9771210107001", "9771210107001"},
        {bcCode128, "A-0007", "A-0007"},
        {bcCode39Standard, "LABEL 42", "LABEL 42"},
        {bcITF, "1234567890123", ""},
    };
    for (const auto &c : cases) {
        // For 90 and 270 the box is tall and narrow, so the bars keep the same pixel length at
        // every angle.
        for (int angle : {0, 90, 180, 270}) {
            TCustomEAN ean;
            ean.SetTypBarCode(c.type);
            ean.SetBarCode(c.text);
            ean.SetShowLabels(false);
            ean.SetAngle(angle);
            const bool upright = angle % 180 == 0;
            const QImage image = Draw(ean, upright ? 400 : 135, upright ? 135 : 400);
            EXPECT_EQ(ean.LastPaintError(), TLastPaintError::erOK);
            const QStringList read = Read(image, angle);
            // An empty expected read means the component's own stored text, after any completion
            // SetBarCode applied.
            const QString expected = c.read.isEmpty() ? ean.BarCode() : c.read;
            // ASSERT stops the case, so front() is never reached on an empty list.
            ASSERT_EQ(read.size(), 1) << BarcodeTypeIdentifier(c.type).toStdString() << " at " << angle;
            EXPECT_EQ(read.front(), expected)
                << BarcodeTypeIdentifier(c.type).toStdString() << " at " << angle;
        }
    }
}

TEST(EanComponent, TooNarrowABoxDrawsTheHatchAndAnExactOneOnePixelModules)
{
    TCustomEAN ean;
    ean.SetShowLabels(false);
    // The exact box uses modules + modules % 2 pixels, so an odd count still gets one pixel per
    // module after centring.
    const int modules = ean.MinimalWidth() - 1;
    // The box is centred on whole pixels, so an odd width loses one.
    QImage exact = Draw(ean, modules + modules % 2, 60);
    EXPECT_EQ(ean.LastPaintError(), TLastPaintError::erOK);
    EXPECT_EQ(Read(exact), QStringList{ean.BarCode()});

    // One pixel short reports erSmallPaintBox and draws red over the green background. Row 30 is
    // scanned for any red pixel.
    QImage narrow = Draw(ean, modules - 1, 60, Qt::green);
    EXPECT_EQ(ean.LastPaintError(), TLastPaintError::erSmallPaintBox);
    bool red = false;
    for (int x = 0; x < narrow.width(); ++x)
        red = red || narrow.pixelColor(x, 30) == QColor(Qt::red);
    EXPECT_TRUE(red);

    // On the printer an undrawable code leaves the page as it was.
    QImage page(modules - 1, 60, QImage::Format_RGB32);
    page.fill(Qt::green);
    {
        Canvas canvas(&page);
        // The third argument is true, and the check asserts that the centre of the page keeps its
        // green.
        ean.PaintBarcode(canvas, DeviceRect{0, 0, modules - 1, 60}, true);
    }
    EXPECT_EQ(page.pixelColor(page.width() / 2, 30), QColor(Qt::green));
}

TEST(EanComponent, ModulesScaleFromTheLeftEdgeAndTransparencyKeepsTheTarget)
{
    TCustomEAN ean; // EAN-13 with its text: 103 modules
    // 268 pixels over 103 modules gives 2-pixel modules, so the symbol ends at 206. A
    // non-transparent component paints its whole box white, which is why pixel 260 is white and
    // not green.
    QImage image = Draw(ean, 268, 135, Qt::green);
    // 2-pixel modules: the symbol ends at 206, the rest stays background.
    EXPECT_EQ(image.pixelColor(260, 10), QColor(Qt::white));
    EXPECT_EQ(Read(image), QStringList{ean.BarCode()});

    ean.SetTransparent(true);
    image = Draw(ean, 268, 135, Qt::green);
    // When transparent, the green shows both past the symbol and at the corner.
    EXPECT_EQ(image.pixelColor(260, 10), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));

    TCustomEAN empty;
    empty.SetTypBarCode(bcMSIPlessey); // its sample is empty
    image = Draw(empty, 100, 50, Qt::green);
    // An empty text leaves the centre of the box green, even though the component is not
    // transparent.
    EXPECT_EQ(image.pixelColor(50, 25), QColor(Qt::green));
}

TEST(EanComponent, SettersNormaliseAndNotifyOnlyOnChange)
{
    TCustomEAN ean;
    // Angles are reduced to a multiple of 90 toward zero and wrapped at 360, keeping their sign:
    // 45 becomes 0, 450 becomes 90, -100 becomes -90.
    for (auto [in, out] : {std::pair{45, 0}, {100, 90}, {450, 90}, {-100, -90}, {270, 270}}) {
        ean.SetAngle(in);
        EXPECT_EQ(ean.Angle(), out) << in;
    }
    int changes = 0;
    int paints = 0;
    ean.OnChangeBarCode = [&] { ++changes; };
    ean.OnInvalidate = [&] { ++paints; };
    // Changing the type fires OnChangeBarCode once and replaces the text with the new type's
    // sample.
    ean.SetTypBarCode(bcCode128);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ean.BarCode(), BarcodeTypeInfo(bcCode128).Sample);
    paints = 0;
    // Setting the same text again fires neither callback.
    ean.SetBarCode(ean.BarCode());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(paints, 0);

    QStringList list{"old"};
    // The old entry is replaced, not appended to, so the list holds exactly one name per type.
    TCustomEAN::ListBarcodeTypes(list, false);
    ASSERT_EQ(list.size(), kBarcodeTypeCount);
    EXPECT_EQ(list.front(), "bcEan8");
    EXPECT_EQ(list.back(), "bcPZN");
}

// A written file drawn back: bitmaps by Qt's readers, metafiles through
// the same converters that show metafile pictures in designs.
QImage ReadBack(const QString &fileName, QSize size)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Names ending in "mf" in any case go through the metafile converter; everything else goes
    // through Qt's image readers. A null image means the file could not be read.
    if (!fileName.endsWith("mf", Qt::CaseInsensitive))
        return QImage::fromData(bytes);
    auto picture = WindowsMetafile::fromBytes(bytes);
    if (!picture)
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture->draw(painter, QRect(QPoint(), size));
    return image;
}

TEST(EanComponent, ExportsByExtensionAndReportsWhatItCannotWrite)
{
    const QString dir = QDir::temp().filePath(QStringLiteral("eancomponent_export"));
    // The directory is emptied first, so the count of seven files below covers only this run.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    TCustomEAN ean;
    ean.SetTypBarCode(bcCode128);
    ean.SetBarCode("A-0013");
    // Modules of a few pixels: the EMF converter outlines every fill with
    // a pixel of its colour, which thin modules would not survive.
    ean.SetBounds(654, 80);
    // The upper-case "WMF" shows the extension is matched regardless of case.
    for (const QString kind : {"bmp", "gif", "wmf", "emf", "WMF"}) {
        const QString name = dir + "/code." + kind;
        ASSERT_EQ(ean.SaveToFile(name), BarcodeExport::Saved) << kind.toStdString();
        const QImage read = ReadBack(name, QSize(654, 80));
        ASSERT_FALSE(read.isNull()) << kind.toStdString();
        EXPECT_EQ(Read(read), QStringList{"A-0013"}) << kind.toStdString();
    }
    // A turned metafile still reads back as the same code.
    ean.SetAngle(90);
    // The bounds are swapped for the turn, and the reader turns the image back by 90 before
    // decoding.
    ean.SetBounds(80, 654);
    ASSERT_EQ(ean.SaveToFile(dir + "/turned.emf"), BarcodeExport::Saved);
    EXPECT_EQ(Read(ReadBack(dir + "/turned.emf", QSize(80, 654)), 90), QStringList{"A-0013"});
    ASSERT_EQ(ean.SaveToFile(dir + "/turned.wmf"), BarcodeExport::Saved);
    EXPECT_EQ(Read(ReadBack(dir + "/turned.wmf", QSize(80, 654)), 90), QStringList{"A-0013"});

    // PNG and a name without an extension are rejected as unknown, and a missing directory is
    // reported as a write failure. The count of seven, five plain and two turned, shows these
    // three calls leave no file behind.
    EXPECT_EQ(ean.SaveToFile(dir + "/code.png"), BarcodeExport::UnknownKind);
    EXPECT_EQ(ean.SaveToFile(dir + "/code"), BarcodeExport::UnknownKind);
    EXPECT_EQ(ean.SaveToFile(dir + "/missing/code.bmp"), BarcodeExport::WriteFailed);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 7);
    QDir(dir).removeRecursively();
}

TEST(EanComponent, ClipboardTakesTheBitmapOrTheVectorDrawing)
{
    TCustomEAN ean;
    ean.SetTypBarCode(bcCode39Standard);
    ean.SetBarCode("LABEL42");
    ean.SetBounds(268, 80);
    // The bitmap copy is read straight from the clipboard image. The vector copy is offered as SVG
    // data, which is rendered onto white at the component's size and then read.
    ean.CopyToClipboard();
    EXPECT_EQ(Read(QGuiApplication::clipboard()->image()), QStringList{"LABEL42"});
    ean.CopyMetafileToClipboard();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    QSvgRenderer svg(data->data("image/svg+xml"));
    ASSERT_TRUE(svg.isValid());
    QImage image(268, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    // The painter is ended before the image is read, so all drawing is complete.
    painter.end();
    EXPECT_EQ(Read(image), QStringList{"LABEL42"});
}

} // namespace
