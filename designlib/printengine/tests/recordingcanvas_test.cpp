/*
 * Tests that each drawing call on a preview's canvas appends one object to the preview's current
 * page. Coordinates are converted to hundredths of a millimetre, and the canvas's brush, pen, font
 * and clip shapes are copied into the object, which then becomes the canvas's LastObject and is
 * announced through OnCanvasChange. Some checks cover the page the object lands on, the copies
 * taken of tables and pictures, and which calls let queued events run. Others cover a Clear issued
 * from such an event, which must wait until the call has returned. A fixture pins the screen
 * resolution to 96 so text box measurements can be predicted.
 */
#include "designlib/printengine/recordingcanvas.h"

#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pagemetafile.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/tableshape.h"
#include "designlib/printengine/textobjects.h"
#include "designlib/printengine/zipbarcode.h"
#include "platform/core/eventpump.h"
#include "platform/graphics/canvas.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Outer and inner clips get different corners in the tests, so a dropped or swapped clip shows up
// in the checks on Kind, X2 and Y1.
TVLPClipShape ellipseClip(Extended x1, Extended y1, Extended x2, Extended y2)
{
    TVLPClipShape clip;
    clip.Kind = static_cast<std::uint8_t>(VLPClipKind::Ellipse);
    clip.X1 = x1;
    clip.Y1 = y1;
    clip.X2 = x2;
    clip.Y2 = y2;
    return clip;
}

// These are the current page's objects in recording order, so back() is the object the last call
// added.
const std::vector<std::unique_ptr<TVLPBaseObject>> &objectsOf(const TVLPPreview &preview)
{
    return preview.CurrentPage()->Objects();
}

// Events run at most once a frame: a call that should let them run gets
// its chance once a frame has passed.
void letAFramePass()
{
    // The extra millisecond keeps the sleep from ending exactly on the frame boundary, where the
    // next call might still count as inside the same frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(kEventFrameMs + 1));
}

} // namespace

TEST(RecordingCanvas, ConvertsEveryUnitCodeToHundredths)
{
    struct Case
    {
        VLPUnitCode units;
        Extended value;
        std::int32_t stored;
    };
    // Worked values: 1 in is 2540 and 8.5 in is 8.5 × 2540 = 21590; 1.25 cm is 1250 at 1000 per
    // centimetre; 123.6 hundredths rounds to 124; the unlisted code 9 stores 77.5 as 78, the same
    // result hundredths would give when rounding to even.
    const Case cases[] = {
        {VLPUnitCode::Inches, 1, 2540},          {VLPUnitCode::Inches, 8.5L, 21590},
        {VLPUnitCode::Centimeters, 1.25L, 1250}, {VLPUnitCode::Millimeters, 0.125L, 12}, // 12.5 to even
        {VLPUnitCode::Hundredths, 123.6L, 124},  {static_cast<VLPUnitCode>(9), 77.5L, 78},
    };
    for (const Case &c : cases) {
        TVLPPreview preview;
        // The right and bottom use 2 and 3 times the value. They are checked against
        // UnitsToHundredthMM instead of literals, so the canvas and the helper must agree for
        // every unit code.
        preview.Canvas()->RectangleClipped(c.units, c.value, c.value, 2 * c.value, 3 * c.value, {}, {});
        auto *rect = dynamic_cast<TVLPRectangleShape *>(preview.Canvas()->LastObject());
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->X1, c.stored) << static_cast<int>(c.units) << " " << double(c.value);
        EXPECT_EQ(rect->Y1, c.stored);
        EXPECT_EQ(rect->X2, UnitsToHundredthMM(c.units, 2 * c.value));
        EXPECT_EQ(rect->Y2, UnitsToHundredthMM(c.units, 3 * c.value));
    }
}

TEST(RecordingCanvas, EachCallRecordsItsKindWithTheCanvasState)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    // These are the defaults a fresh preview's canvas starts with: 14-point Arial and a pen width
    // of zero.
    EXPECT_EQ(canvas.Font.name, QStringLiteral("Arial"));
    EXPECT_EQ(canvas.Font.size, 14);
    EXPECT_EQ(canvas.PenWidth, 0);

    // Each piece of state is set away from its default, so the checks below can tell a copied
    // brush, pen or width from one left untouched.
    canvas.Brush = {0x123456, BrushStyle::Cross};
    canvas.Pen = {0x00FF00, PenStyle::Dash, 3};
    canvas.PenWidth = 0.5L;
    const TVLPClipShape outer = ellipseClip(1, 2, 30, 40);
    const TVLPClipShape inner = ellipseClip(5, 6, 7, 8);
    TVLPTableList items;
    items.SetRowCount(2);
    items.SetColCount(3);
    // In millimetres the coordinates 1, 2, 3, 4 become the 100, 200, 300, 400 hundredths checked
    // in the loop.
    const auto mmUnits = VLPUnitCode::Millimeters;

    struct Case
    {
        const char *call;
        std::function<void()> record;
        VLPTypeCode type;
        bool outline;
        bool clipped;
    };
    // Where a call takes a boolean (Ellipse, RoundRect, Draw and the clipped forms), that argument
    // is what the outline column expects in OutlineOnly. ZipBarcodeClipped takes no unit code, yet
    // its 1 and 2 still become 100 and 200, so barcode coordinates are read as millimetres.
    const Case cases[] = {
        {"Line", [&] { canvas.Line(mmUnits, 1, 2, 3, 4); }, VLPTypeCode::Line, false, false},
        {"LineClipped", [&] { canvas.LineClipped(mmUnits, 1, 2, 3, 4, outer, inner); }, VLPTypeCode::Line,
         false, true},
        {"ArrowClipped",
         [&] {
             canvas.ArrowClipped(mmUnits, 1, 2, 3, 4, TArrowStyle::asArrow, 2, TArrowStyle::asEllipse, 3,
                                 TLineDirection::ldRBLT, outer, inner);
         },
         VLPTypeCode::Arrow, false, true},
        {"Ellipse", [&] { canvas.Ellipse(mmUnits, true, 1, 2, 3, 4); }, VLPTypeCode::Ellipse, true, false},
        {"EllipseClipped", [&] { canvas.EllipseClipped(mmUnits, 1, 2, 3, 4, outer, inner, false); },
         VLPTypeCode::Ellipse, false, true},
        {"RectangleClipped", [&] { canvas.RectangleClipped(mmUnits, 1, 2, 3, 4, outer, inner); },
         VLPTypeCode::Rectangle, false, true},
        {"RoundRect", [&] { canvas.RoundRect(mmUnits, true, 1, 2, 3, 4, 1, 1); }, VLPTypeCode::RoundRect,
         true, false},
        {"RoundRectClipped", [&] { canvas.RoundRectClipped(mmUnits, 1, 2, 3, 4, 1, 1, outer, inner, true); },
         VLPTypeCode::RoundRect, true, true},
        {"TableClipped", [&] { canvas.TableClipped(items, mmUnits, 1, 2, 3, 4, outer, inner); },
         VLPTypeCode::Table, false, true},
        {"GradientRectClipped",
         [&] { canvas.GradientRectClipped(mmUnits, 1, 2, 3, 4, clRed, clBlue, 2, 10, true, outer, inner); },
         VLPTypeCode::GradRect, false, true},
        {"ZipBarcodeClipped",
         [&] {
             canvas.ZipBarcodeClipped(QStringLiteral("1234"), clBlack, 1, 2, 3, 4, clWhite, true, outer,
                                      inner);
         },
         VLPTypeCode::ZipBarcode, false, true},
        {"Draw", [&] { canvas.Draw(QImage(4, 4, QImage::Format_RGB32), mmUnits, 1, 2, 3, 4, true); },
         VLPTypeCode::Graphic, true, false},
        {"DrawClipped",
         [&] {
             canvas.DrawClipped(QImage(4, 4, QImage::Format_RGB32), mmUnits, 1, 2, 3, 4, outer, inner, false);
         },
         VLPTypeCode::Graphic, false, true},
    };
    // Each recording call is expected to emit OnCanvasChange exactly once, with the canvas as
    // sender, so this list grows in step with the page.
    QList<TVLPCanvas *> changes;
    // The context object ends the connection before the list goes.
    QObject context;
    QObject::connect(&preview, &TVLPPreview::OnCanvasChange, &context,
                     [&](TVLPCanvas *sender) { changes << sender; });
    for (const Case &c : cases) {
        // The count is taken before each call so the check does not depend on how many cases ran
        // earlier.
        const auto before = objectsOf(preview).size();
        c.record();
        SCOPED_TRACE(c.call);
        ASSERT_EQ(objectsOf(preview).size(), before + 1);
        TVLPBaseObject *object = objectsOf(preview).back().get();
        EXPECT_EQ(canvas.LastObject(), object);
        // The page starts empty and every case adds one object and one signal, so the signal count
        // always equals the object count.
        EXPECT_EQ(changes.size(), static_cast<int>(before + 1));
        EXPECT_EQ(changes.last(), &canvas);
        EXPECT_EQ(object->TypeCode, static_cast<std::int32_t>(c.type));
        EXPECT_EQ(object->X1, 100);
        EXPECT_EQ(object->Y1, 200);
        EXPECT_EQ(object->OutlineOnly, c.outline);
        // Calls without clip arguments must leave both clips at None, not at a leftover from an
        // earlier clipped call.
        const auto none = static_cast<std::uint8_t>(VLPClipKind::None);
        EXPECT_EQ(object->OuterClip.Kind, c.clipped ? outer.Kind : none);
        EXPECT_EQ(object->InnerClip.Kind, c.clipped ? inner.Kind : none);
        if (c.clipped) {
            EXPECT_EQ(object->OuterClip.X2, outer.X2);
            EXPECT_EQ(object->InnerClip.Y1, inner.Y1);
        }
        // Only simple shapes carry a right, bottom, brush and pen. Their brush and pen are
        // compared after the same record conversion the canvas applies.
        if (auto *shape = dynamic_cast<TVLPSimpleShape *>(object)) {
            EXPECT_EQ(shape->X2, 300);
            EXPECT_EQ(shape->Y2, 400);
            EXPECT_EQ(shape->Brush, VLPBrushToRec(canvas.Brush));
            EXPECT_EQ(shape->Pen, VLPPenToRec(canvas.Pen));
        }
        // Lines and arrows carry a pen and the canvas's fractional pen width, but no brush.
        if (auto *line = dynamic_cast<TVLPLineObject *>(object)) {
            EXPECT_EQ(line->X2, 300);
            EXPECT_EQ(line->Pen, VLPPenToRec(canvas.Pen));
            EXPECT_EQ(line->PenWidth, 0.5L);
        }
    }
}

TEST(RecordingCanvas, ObjectsKeepTheirOwnCopies)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    canvas.Brush.color = clRed;
    canvas.PenWidth = 0.3L;
    TVLPTableList items;
    items.SetRowCount(1);
    items.Row(0)->Fixed = true;
    items.Row(0)->Size = 4;
    // The table is recorded with a red brush, a 0.3 pen width and one fixed row 4 high.
    canvas.TableClipped(items, VLPUnitCode::Millimeters, 0, 0, 10, 10, {}, {});
    auto *table = dynamic_cast<TVLPTableShape *>(canvas.LastObject());
    ASSERT_NE(table, nullptr);

    // Changing the canvas and the item list after the call must not reach the recorded table. This
    // shows the state was copied at recording time, not referenced.
    canvas.Brush.color = clBlue;
    canvas.PenWidth = 2;
    items.Row(0)->Size = 9;
    items.SetRowCount(5);
    EXPECT_EQ(table->Brush.Color, clRed);
    EXPECT_EQ(table->PenWidth, 0.3L);
    ASSERT_EQ(table->GetRowCount(), 1);
    EXPECT_TRUE(table->Items.Row(0)->Fixed);
    EXPECT_EQ(table->Items.Row(0)->Size, 4);
}

TEST(RecordingCanvas, ConvertsSizesWithTheUnitsAndKeepsBarcodesInMillimetres)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    // In inches the head sizes become 0.5 × 2540 = 1270 and 0.25 × 2540 = 635. The arrow styles
    // and the direction are stored as their enum's integer values.
    canvas.ArrowClipped(VLPUnitCode::Inches, 0, 0, 1, 1, TArrowStyle::asSolidArrow, 0.5L,
                        TArrowStyle::asDiamond, 0.25L, TLineDirection::ldLBRT, {}, {});
    auto *arrow = dynamic_cast<TVLPArrowObject *>(canvas.LastObject());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->StartSize.Value(), 1270);
    EXPECT_EQ(arrow->EndSize.Value(), 635);
    EXPECT_EQ(arrow->StartKind, 2);
    EXPECT_EQ(arrow->EndKind, 4);
    EXPECT_EQ(arrow->Direction, 1);

    // In centimetres the corner radii 0.5 and 1 become 500 and 1000.
    canvas.RoundRect(VLPUnitCode::Centimeters, false, 0, 0, 5, 5, 0.5L, 1);
    auto *round = dynamic_cast<TVLPRoundRectShape *>(canvas.LastObject());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->RoundWidth, 500);
    EXPECT_EQ(round->RoundHeight, 1000);

    // There is no unit code here; 10.5 becomes 1050 and 24 becomes 2400, i.e. millimetres.
    canvas.ZipBarcodeClipped(QStringLiteral("135790"), clBlue, 10.5L, 20, 80, 24, clYellow, false, {}, {});
    auto *zip = dynamic_cast<TVLPZipBarcode *>(canvas.LastObject());
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip->X1, 1050);
    EXPECT_EQ(zip->Y2, 2400);
    EXPECT_EQ(zip->ZipCode(), QStringLiteral("135790"));
    EXPECT_EQ(zip->BarColor, clBlue);
    EXPECT_EQ(zip->BackColor, clYellow);
    EXPECT_FALSE(zip->Transparent);
}

TEST(RecordingCanvas, PicturesAreCopiedAsBitmapsOrMetafiles)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();

    QPixmap iconPixmap(24, 16);
    iconPixmap.fill(Qt::transparent);
    // An icon is drawn into a bitmap at its pixmap's size, 24 × 16, with the transparent parts
    // painted white.
    canvas.Draw(QIcon(iconPixmap), VLPUnitCode::Millimeters, 0, 0, 10, 10, false);
    auto *icon = dynamic_cast<TVLPGraphicObject *>(canvas.LastObject());
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->Bitmap);
    EXPECT_FALSE(icon->Metafile);
    EXPECT_EQ(icon->Bitmap->size(), QSize(24, 16));
    EXPECT_EQ(icon->Bitmap->pixel(3, 3), qRgb(255, 255, 255)); // transparent parts on white

    PageMetafile metafile;
    metafile.setSize(QSize(10, 10));
    // A metafile is recorded as a separate copy, checked by the pointer differing, that keeps the
    // source's size.
    canvas.DrawClipped(metafile, VLPUnitCode::Millimeters, 0, 0, 10, 10, {}, {}, false);
    auto *meta = dynamic_cast<TVLPGraphicObject *>(canvas.LastObject());
    ASSERT_NE(meta, nullptr);
    EXPECT_FALSE(meta->Bitmap);
    ASSERT_TRUE(meta->Metafile);
    EXPECT_NE(meta->Metafile.get(), static_cast<MetafilePicture *>(&metafile));
    EXPECT_EQ(meta->Metafile->size(), QSize(10, 10));

    QImage photo(8, 6, QImage::Format_RGB32);
    photo.fill(Qt::red);
    canvas.Draw(photo, VLPUnitCode::Millimeters, 0, 0, 10, 10, false);
    // Refilling the image after the call leaves the recorded bitmap red, so Draw copied the
    // pixels.
    photo.fill(Qt::blue);
    auto *bitmap = dynamic_cast<TVLPGraphicObject *>(canvas.LastObject());
    ASSERT_TRUE(bitmap && bitmap->Bitmap);
    EXPECT_EQ(bitmap->Bitmap->pixel(0, 0), qRgb(255, 0, 0));
}

TEST(RecordingCanvas, RecordsOntoThePageThatIsCurrent)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    canvas.Line(VLPUnitCode::Millimeters, 0, 0, 1, 1);
    // NewPage moves recording to a new page; the first page keeps its one line and LastObject
    // follows the newest page.
    preview.NewPage();
    canvas.Line(VLPUnitCode::Millimeters, 0, 0, 1, 1);
    canvas.Line(VLPUnitCode::Millimeters, 0, 0, 1, 1);
    ASSERT_EQ(preview.GetPageCount(), 2);
    EXPECT_EQ(preview.Pages()[0]->Objects().size(), 1u);
    EXPECT_EQ(preview.Pages()[1]->Objects().size(), 2u);
    EXPECT_EQ(preview.Pages()[1]->Objects().back().get(), canvas.LastObject());
}

// Only the calls that come in large numbers while a sheet is built let
// pending events run.
TEST(RecordingCanvas, OnlyTheBulkCallsLetPendingEventsRun)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    const TVLPTableList items;
    const auto mmUnits = VLPUnitCode::Millimeters;
    struct Case
    {
        const char *call;
        std::function<void()> record;
        bool pumps;
    };
    // Only the rectangle, table and gradient calls are expected to run queued events; lines,
    // ellipses and rounded rectangles are not.
    const Case cases[] = {
        {"RectangleClipped", [&] { canvas.RectangleClipped(mmUnits, 0, 0, 1, 1, {}, {}); }, true},
        {"TableClipped", [&] { canvas.TableClipped(items, mmUnits, 0, 0, 1, 1, {}, {}); }, true},
        {"GradientRectClipped",
         [&] { canvas.GradientRectClipped(mmUnits, 0, 0, 1, 1, clRed, clBlue, 0, 2, false, {}, {}); }, true},
        {"Line", [&] { canvas.Line(mmUnits, 0, 0, 1, 1); }, false},
        {"Ellipse", [&] { canvas.Ellipse(mmUnits, false, 0, 0, 1, 1); }, false},
        {"RoundRect", [&] { canvas.RoundRect(mmUnits, false, 0, 0, 1, 1, 0, 0); }, false},
    };
    for (const Case &c : cases) {
        bool ran = false;
        // The queued lambda can only run if the call itself processes events, since the test
        // returns to no event loop in between.
        QMetaObject::invokeMethod(
            &preview, [&ran] { ran = true; }, Qt::QueuedConnection);
        // Waiting one frame means the frame limit cannot be what keeps a pumping call from running
        // the lambda.
        letAFramePass();
        c.record();
        EXPECT_EQ(ran, c.pumps) << c.call;
        // Flushing here runs any lambda still queued while its ran flag is still in scope, and
        // keeps it from counting toward the next case.
        QCoreApplication::processEvents();
    }
}

// An abort handler that clears the preview while a recording call pumps
// events must not free the page being written to: the clear waits for the
// call to return, and then leaves nothing pointing into the old pages.
TEST(RecordingCanvas, ClearFromAHandlerWaitsUntilTheCallHasReturned)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    // The first page gets a rectangle, then NewPage leaves an empty current page for the call
    // under test.
    canvas.RectangleClipped(VLPUnitCode::Millimeters, 0, 0, 1, 1, {}, {});
    preview.NewPage();

    int cleared = 0;
    QObject context;
    QObject::connect(&preview, &TVLPPreview::OnClear, &context, [&] { ++cleared; });
    bool handlerRan = false;
    std::size_t objectsSeenByHandler = 0;
    // The queued handler stands in for an abort handler: it clears the preview in the middle of
    // the pumping call, then looks at the current page.
    QMetaObject::invokeMethod(
        &preview,
        [&] {
            handlerRan = true;
            preview.Clear();
            objectsSeenByHandler = preview.CurrentPage()->Objects().size();
        },
        Qt::QueuedConnection);
    TVLPBaseObject *lastSeenInTail = nullptr;
    // There is no context object here, so the connection is broken by hand right after the call
    // because it captures locals. The sender check skips signals that carry no canvas.
    const auto connection = QObject::connect(&preview, &TVLPPreview::OnCanvasChange, [&](TVLPCanvas *sender) {
        if (sender)
            lastSeenInTail = sender->LastObject();
    });
    letAFramePass();
    canvas.RectangleClipped(VLPUnitCode::Millimeters, 0, 0, 2, 2, {}, {});
    QObject::disconnect(connection);

    EXPECT_TRUE(handlerRan);
    // A count of 1 on the page that was empty shows the new rectangle was already added when
    // events ran, and that Clear had not yet replaced the pages.
    EXPECT_EQ(objectsSeenByHandler, 1u); // the page was still there during the handler
    EXPECT_NE(lastSeenInTail, nullptr);  // and the tail finished on it
    // Once the call returned, the deferred clear ran once, leaving a single empty first page and
    // no LastObject into the freed pages.
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(preview.GetPageCount(), 1);
    EXPECT_EQ(preview.CurrentPageNumber(), 1);
    EXPECT_TRUE(preview.CurrentPage()->Objects().empty());
    EXPECT_EQ(canvas.LastObject(), nullptr);

    // Recording goes on normally afterwards.
    canvas.RectangleClipped(VLPUnitCode::Millimeters, 0, 0, 2, 2, {}, {});
    EXPECT_EQ(preview.CurrentPage()->Objects().size(), 1u);
}

TEST(RecordingCanvas, ClearingPagesForgetsTheLastObject)
{
    TVLPPreview preview;
    preview.Canvas()->Ellipse(VLPUnitCode::Millimeters, false, 0, 0, 5, 5);
    ASSERT_NE(preview.Canvas()->LastObject(), nullptr);
    // Clear keeps one empty page to record on, but drops the canvas's LastObject.
    preview.Clear();
    EXPECT_EQ(preview.Canvas()->LastObject(), nullptr);

    preview.Canvas()->Ellipse(VLPUnitCode::Millimeters, false, 0, 0, 5, 5);
    // ClearPages leaves no current page at all.
    preview.ClearPages();
    EXPECT_EQ(preview.Canvas()->LastObject(), nullptr);
    EXPECT_EQ(preview.CurrentPage(), nullptr);
    // With no current page (only inside clearing) a call records nothing.
    preview.Canvas()->Ellipse(VLPUnitCode::Millimeters, false, 0, 0, 5, 5);
    EXPECT_EQ(preview.Canvas()->LastObject(), nullptr);
}

TEST(RecordingCanvas, TextCarriesThePageItIsRecordedOn)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    canvas.Font.color = clRed;
    // One inch right and half an inch down become 2540 and 1270, and the text takes the canvas's
    // red font color.
    canvas.TextOut(QStringLiteral("{PAGE}"), VLPUnitCode::Inches, 1, 0.5L);
    // Two NewPage calls make the next text land on page 3. Its PageNumber comes from the page
    // current at recording.
    preview.NewPage();
    preview.NewPage();
    canvas.TextOut(QStringLiteral("{PAGE}"), VLPUnitCode::Inches, 1, 0.5L);
    canvas.WordArtClipped(QStringLiteral("art"), 1, 0, 0, 10, 10, 0, 0, 0, false, clBlack, 0, 1, false,
                          clBlack, 0, VLPUnitCode::Millimeters, {}, {});
    const auto *first = dynamic_cast<TVLPTextObject *>(preview.Pages()[0]->Objects().front().get());
    const auto *third = dynamic_cast<TVLPTextObject *>(preview.Pages()[2]->Objects().front().get());
    const auto *art = dynamic_cast<TVLPWordArtObject *>(canvas.LastObject());
    ASSERT_TRUE(first && third && art);
    EXPECT_EQ(first->PageNumber, 1);
    EXPECT_EQ(third->PageNumber, 3);
    EXPECT_EQ(art->PageNumber, 3);
    EXPECT_EQ(third->X1, 2540);
    EXPECT_EQ(third->Y1, 1270);
    EXPECT_EQ(third->Font.Color, clRed);
    EXPECT_EQ(third->TypeCode, static_cast<std::int32_t>(VLPTypeCode::Text));
}

TEST(RecordingCanvas, WordArtTakesEveryField)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    // Centimetres turn 1, 2, 3, 4 into 1000 through 4000, while the shadow distance is stored
    // without conversion.
    canvas.WordArtClipped(QStringLiteral("Hi"), 1, 1, 2, 3, 4, 30, 45, 1, true, clRed, 15, 2.5L, true, clBlue,
                          7, VLPUnitCode::Centimeters, ellipseClip(0, 0, 5, 5), {});
    const auto *art = dynamic_cast<TVLPWordArtObject *>(canvas.LastObject());
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->TypeCode, static_cast<std::int32_t>(VLPTypeCode::WordArt));
    EXPECT_EQ((QList<std::int32_t>{art->X1, art->Y1, art->X2, art->Y2}),
              (QList<std::int32_t>{1000, 2000, 3000, 4000}));
    EXPECT_EQ(art->WordartType, 1);
    EXPECT_EQ(art->Angle, 30);
    EXPECT_EQ(art->RotateAngle, 45);
    EXPECT_EQ(art->ArcDirection, 1);
    EXPECT_TRUE(art->ShowShadow);
    EXPECT_EQ(art->ShadowColor, clRed);
    EXPECT_EQ(art->ShadowAngle, 15);
    EXPECT_EQ(art->ShadowDistance, 2.5L); // stays in millimetres
    EXPECT_TRUE(art->Shadow3D);
    EXPECT_EQ(art->Shadow3DColor, clBlue);
    EXPECT_EQ(art->Total3DStep, 7);
    EXPECT_EQ(art->OuterClip.Kind, static_cast<std::uint8_t>(VLPClipKind::Ellipse));

    // An empty text gets a box of no height unless a bottom is given.
    canvas.WordArtClipped(QString(), 0, 1, 2, 3, 0, 0, 0, 0, false, clBlack, 0, 0, false, clBlack, 0,
                          VLPUnitCode::Millimeters, {}, {});
    // The top of 2 mm is 200, so a bottom of 200 means the box has no height.
    EXPECT_EQ(dynamic_cast<TVLPWordArtObject *>(canvas.LastObject())->Y2, 200);
}

// The text box measures its text with the font at the screen's resolution,
// wrapped at blanks to the box's width.
class TextBoxMeasure : public ::testing::Test
{
protected:
    TextBoxMeasure()
    {
        // With a fixed screen resolution, text measurement does not depend on the test machine.
        // The destructor restores the default source for later tests.
        VLPSetScreenDpiSource([] { return 96; });
    }
    ~TextBoxMeasure() override { VLPSetScreenDpiSource({}); }

    // Height of a line of the canvas's font at 96 pixels per inch.
    int lineHeight(const CanvasFont &font)
    {
        // A 1 × 1 image is enough to host a Canvas; only its font metrics at 96 dpi are used.
        QImage scratch(1, 1, QImage::Format_RGB32);
        Canvas c(&scratch);
        c.setDpi(96);
        c.setFont(font);
        return c.textHeight();
    }

    Extended box(const QString &text, Extended y2, bool addToPage, VLPUnitCode units = VLPUnitCode::Inches)
    {
        // The box runs from (1, 1) to (3, y2) in the given units, so it is two units wide, and the
        // returned value is the measured height.
        return preview.Canvas()->TextBoxClipped(text, 0, 1, 1, 3, y2, 0, true, addToPage, false, 1, 0, units,
                                                {}, {}, 0);
    }

    TVLPPreview preview;
};

TEST_F(TextBoxMeasure, MeasuringAloneLeavesThePageAsItWas)
{
    preview.Canvas()->Line(VLPUnitCode::Millimeters, 0, 0, 1, 1);
    TVLPBaseObject *last = preview.Canvas()->LastObject();
    int changes = 0;
    QObject context;
    QObject::connect(&preview, &TVLPPreview::OnCanvasChange, &context, [&] { ++changes; });

    const int h = lineHeight(preview.Canvas()->Font);
    const Extended oneLine = box(QStringLiteral("one line"), 0, false);
    // The expected height is the top (96 px is one inch) plus one line of h pixels, converted to
    // hundredths, less the top's 2540, back in inches. For example h = 16 gives 112/96 in, 2963
    // hundredths, 423 below the top.
    EXPECT_EQ(oneLine,
              VLPHundredthsToInches(UnitsToHundredthMM(VLPUnitCode::Inches, (96.0L + h) / 96) - 2540));
    // With addToPage false nothing is added, LastObject stays the earlier line, and no change
    // signal is emitted.
    EXPECT_EQ(preview.CurrentPage()->Objects().size(), 1u);
    EXPECT_EQ(preview.Canvas()->LastObject(), last);
    EXPECT_EQ(changes, 0);

    // Two inches hold "word" a few times on a line, not twenty times.
    const Extended wrapped = box(QString(QStringLiteral("word ")).repeated(20).trimmed(), 0, false);
    EXPECT_GT(wrapped, 2 * oneLine);
    // "|" is a break for drawing only; measuring keeps it on the line.
    EXPECT_EQ(box(QStringLiteral("a|b"), 0, false), oneLine);
    // Other unit codes: hundredths below Y1, or the bottom in screen pixels.
    const auto measure = [&](VLPUnitCode units) {
        return preview.Canvas()->TextBoxClipped(QStringLiteral("one line"), 0, 2540, 2540, 7620, 0, 0, false,
                                                false, false, 1, 0, units, {}, {}, 0);
    };
    EXPECT_EQ(measure(VLPUnitCode::Hundredths), UnitsToHundredthMM(VLPUnitCode::Inches, oneLine));
    // Here the top is 2540 hundredths, one inch, which is 96 pixels at the fixed resolution, so
    // the result is 96 plus one line height.
    EXPECT_EQ(measure(static_cast<VLPUnitCode>(7)), 96 + h);
}

TEST_F(TextBoxMeasure, BottomIsGivenOrMeasured)
{
    TVLPCanvas &canvas = *preview.Canvas();
    const Extended measured = box(QStringLiteral("text"), 0, true);
    auto *text = dynamic_cast<TVLPTextBoxObject *>(canvas.LastObject());
    ASSERT_NE(text, nullptr);
    // With no bottom given, Y2 is the top's 2540 plus the measured height; X2 is the right edge at
    // 3 inches.
    EXPECT_EQ(text->Y2, 2540 + UnitsToHundredthMM(VLPUnitCode::Inches, measured));
    EXPECT_EQ(text->X2, 3 * 2540);
    EXPECT_EQ(text->Text, QStringLiteral("text"));
    EXPECT_TRUE(text->WordWrap);
    EXPECT_EQ(text->WordWrapBase, 1);

    box(QStringLiteral("text"), 2, true);
    // A given bottom of 2 inches is stored as 5080 regardless of the text's measured height.
    EXPECT_EQ(dynamic_cast<TVLPTextBoxObject *>(canvas.LastObject())->Y2, 5080);

    // An empty text measures one blank line and keeps a box of no height
    // unless a bottom is given.
    EXPECT_EQ(box(QString(), -1, true), measured);
    text = dynamic_cast<TVLPTextBoxObject *>(canvas.LastObject());
    EXPECT_EQ(text->Text, QStringLiteral(" "));
    EXPECT_EQ(text->Y2, text->Y1);
    box(QString(), 1.5L, true);
    // A bottom of 1.5 inches is stored as 3810 even for the empty text.
    EXPECT_EQ(dynamic_cast<TVLPTextBoxObject *>(canvas.LastObject())->Y2, 3810);
    // A negative bottom with a text leaves the bottom at 0.
    box(QStringLiteral("text"), -1, true);
    EXPECT_EQ(dynamic_cast<TVLPTextBoxObject *>(canvas.LastObject())->Y2, 0);
}

// A picture handed over shared is recorded itself, once for every label
// that draws it, and outlives the one who handed it over.
TEST(RecordingCanvas, SharedPicturesAreRecordedWithoutACopy)
{
    TVLPPreview preview;
    TVLPCanvas &canvas = *preview.Canvas();
    auto picture = std::make_shared<PageMetafile>();
    picture->setSize(QSize(10, 10));
    std::shared_ptr<const MetafilePicture> shared = picture;
    // Both calls get the same shared picture; only the position differs, 20 mm becoming X1 2000.
    canvas.DrawClipped(shared, VLPUnitCode::Millimeters, 0, 0, 10, 10, {}, {}, false);
    auto *first = dynamic_cast<TVLPGraphicObject *>(canvas.LastObject());
    canvas.DrawClipped(shared, VLPUnitCode::Millimeters, 20, 0, 30, 10, {}, {}, false);
    auto *second = dynamic_cast<TVLPGraphicObject *>(canvas.LastObject());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Metafile.get(), picture.get());
    EXPECT_EQ(second->Metafile.get(), picture.get());
    EXPECT_EQ(second->X1, 2000);
    // With both outside references dropped, the recorded objects still hold the picture and can
    // read its size.
    picture.reset();
    shared.reset();
    EXPECT_EQ(first->Metafile->size(), QSize(10, 10));
}
