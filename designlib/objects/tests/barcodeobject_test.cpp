/*
 * Tests for the barcode object: the text a number becomes, serial numbering, the width the shared
 * component picks for a value, the picture a render leaves, and when a render draws again. Every
 * TVLBarcode renders through SharedBarcodeComponent(), one component for all objects. The tests
 * therefore read the component's width and image straight after a render. They also check that a
 * second object rendering in between leaves the first object's picture alone.
 */
#include "designlib/objects/barcode/eancomponent.h"
#include "designlib/objects/barcode/tests/decoders.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/printengine/recordedpicture.h"
#include "platform/graphics/metafilepicture.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(BarcodeObject, NumberTextPadsAfterTheSignAndNeverCuts)
{
    struct Case
    {
        Extended number;
        bool padding;
        int width;
        QString text;
    };
    // Padding puts zeros after the minus sign, and the sign counts toward the width: -5 at width 3
    // gives "-05". A number already wider than the width, or width 0, is written whole. Without
    // padding no zeros are added, and a fraction keeps its decimals.
    const Case cases[] = {
        {7, true, 4, "0007"},    {123, true, 2, "123"}, {-5, true, 3, "-05"},
        {1.5L, false, 4, "1.5"}, {12, false, 6, "12"},  {10, true, 0, "10"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BarcodeNumberText(c.number, c.padding, c.width), c.text)
            << static_cast<double>(c.number) << " width " << c.width;
}

TEST(BarcodeObject, SerialsAdvanceAndTheFirstComesBack)
{
    TVLBarcode barcode;
    barcode.SetDataGubun(TVLDataGubun::dgSerial);
    barcode.TypBarCode = bcCode128;
    barcode.Prefix = "A-";
    barcode.StartNo = 7;
    barcode.StepNo = 3;
    barcode.PaddingZero = true;
    barcode.NumberWidth = 4;
    // ResetSerial starts CurrentNo at StartNo, and each NextSerial adds StepNo, so the values run
    // 7, 10, 13, each padded to four digits after the prefix.
    barcode.ResetSerial();
    QStringList values;
    for (int i = 0; i < 3; ++i) {
        values << barcode.SerialValue(barcode.CurrentNo);
        barcode.NextSerial();
    }
    EXPECT_EQ(values, (QStringList{"A-0007", "A-0010", "A-0013"}));
    // After the counter has moved past the first serial, ShowFirstSerial still puts the first
    // serial, "A-0007", into Value.
    barcode.ShowFirstSerial();
    EXPECT_EQ(barcode.Value, "A-0007");
}

TEST(BarcodeObject, WidthFollowsTheModulesNeeded)
{
    struct Case
    {
        TTypBarCode type;
        QString value;
        int width;
    };
    // Six Code128 characters fit the narrow width and thirty need the wide one. Fifteen and twenty
    // lower-case characters in the Full variants of Code39 and Code93 already take the wide width.
    // A 13-digit EAN-13 stays narrow.
    const Case cases[] = {
        {bcCode128, QString(30, u'A'), kBarcodeWideWidth},
        {bcCode128, "A-0007", kBarcodeNarrowWidth},
        {bcCode39Full, QString(15, u'a'), kBarcodeWideWidth},
        {bcCode93Full, QString(20, u'a'), kBarcodeWideWidth},
        {bcEan13, "9771210107001", kBarcodeNarrowWidth},
    };
    for (const auto &c : cases) {
        TVLBarcode barcode;
        barcode.TypBarCode = c.type;
        barcode.Value = c.value;
        barcode.Render();
        EXPECT_EQ(SharedBarcodeComponent().Width(), c.width) << c.value.toStdString();
        EXPECT_TRUE(barcode.Rendered()) << c.value.toStdString();
    }
    // Sixty lower-case characters in Code39 Full do not fit even the wide width, so nothing is
    // rendered.
    TVLBarcode tooLong;
    tooLong.TypBarCode = bcCode39Full;
    tooLong.Value = QString(60, u'a');
    tooLong.Render();
    EXPECT_FALSE(tooLong.Rendered());
}

TEST(BarcodeObject, PictureReplaysTheComponentsDrawingAsVectorShapes)
{
    TVLBarcode barcode;
    barcode.TypBarCode = bcCode128;
    barcode.Value = "A-0010";
    barcode.BackgroundColor = clWhite;
    barcode.Render();
    ASSERT_NE(barcode.Picture(), nullptr);
    ASSERT_NE(dynamic_cast<const RecordedPicture *>(barcode.Picture()), nullptr);
    // The recorded picture is replayed onto a white image the size of the component's own image
    // and must match it pixel for pixel.
    const QImage drawn = SharedBarcodeComponent().RenderImage();
    QImage replayed(drawn.size(), QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QPainter painter(&replayed);
        barcode.Picture()->draw(painter, QRect(QPoint(0, 0), drawn.size()));
    }
    EXPECT_EQ(replayed, drawn);
}

// A render with the settings of the picture the object holds keeps that
// picture (pages already holding it share it); any change draws a new one
// and leaves the old picture as it was.
TEST(BarcodeObject, RendersAgainOnlyWhenItsSettingsChange)
{
    TVLBarcode barcode;
    barcode.TypBarCode = bcCode128;
    barcode.Value = "LBL0000001";
    barcode.BackgroundColor = clWhite;
    barcode.Render();
    const MetafilePicture *first = barcode.Picture();
    ASSERT_NE(first, nullptr);
    const QSize firstSize = first->size();

    TVLBarcode other; // uses the same component in between
    other.TypBarCode = bcEan13;
    other.Value = "9771210107001";
    other.Render();

    // With its settings unchanged, this render keeps the same picture pointer. It still loads the
    // object's settings back into the component that the other object had changed.
    barcode.Render();
    EXPECT_EQ(barcode.Picture(), first);
    EXPECT_EQ(SharedBarcodeComponent().BarCode(), "LBL0000001") << "the component has the object's settings";

    struct Change
    {
        const char *what;
        std::function<void(TVLBarcode &)> apply;
    };
    // Each change is applied on top of the ones before it, and each must give a new picture
    // pointer, so the last render has angle 90 and every other change.
    const Change changes[] = {
        {"value", [](TVLBarcode &b) { b.Value = "LBL0000002"; }},
        {"type", [](TVLBarcode &b) { b.TypBarCode = bcCode39Standard; }},
        {"labels", [](TVLBarcode &b) { b.ShowLabels = true; }},
        {"angle", [](TVLBarcode &b) { b.Angle = 90; }},
        {"colour", [](TVLBarcode &b) { b.LinesColor = clRed; }},
        {"font", [](TVLBarcode &b) { b.BarFont.size = 12; }},
    };
    for (const Change &c : changes) {
        const MetafilePicture *before = barcode.Picture();
        c.apply(barcode);
        barcode.Render();
        EXPECT_NE(barcode.Picture(), before) << c.what;
    }
    // The 90-degree angle turns the picture, so its width and height swap compared with the first
    // picture, which still keeps its own size.
    EXPECT_EQ(barcode.Picture()->size(), QSize(kBarcodeComponentHeight, kBarcodeNarrowWidth));
    EXPECT_EQ(firstSize, QSize(kBarcodeNarrowWidth, kBarcodeComponentHeight));
}

} // namespace
