/*
 * Checks what a designer object records when it prints into a preview page: its box in hundredths
 * of a millimetre, placed at the cell it is printed in, together with the outer and inner clip
 * shapes built from the label shape. A small subclass prints the way a real kind does: it lets the
 * base prepare the canvas, builds the cell clips and records one rectangle. A second test takes
 * the shapes from a per-label layout list, where an entry whose margin does not parse falls back
 * to other clip kinds.
 */
#include "designlib/objects/cellclip.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/tests/fakedesignhost.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/shapes.h"

#include <gtest/gtest.h>

namespace {

// A kind that prints as its rectangle, the way every kind prints: the base
// first, then the cell's clip shapes, then its own record.
class PrintedBox : public TVLGraphic
{
public:
    using TVLGraphic::TVLGraphic;
    // The base call comes first, because it sets the pen and brush on the canvas that the recorded
    // rectangle picks up.
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override
    {
        TVLGraphic::PrintTo(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
        TVLPClipShape outer, inner;
        SetupCellClip(*Designer(), outer, inner, cellLeft, cellTop, clipAdjustX, clipAdjustY);
        const MMBox b = PrintBox(cellLeft, cellTop);
        document.Canvas()->RectangleClipped(VLPUnitCode::Millimeters, b.X1, b.Y1, b.X2, b.Y2, outer, inner);
    }
};

// Compares each clip field in rounded hundredths, so the test does not depend on how exactly the
// millimetres are represented.
void expectClip(const TVLPClipShape &c, std::uint8_t kind, Extended x1, Extended y1, Extended x2, Extended y2,
                Extended rw, Extended rh)
{
    EXPECT_EQ(c.Kind, kind);
    // The page keeps clip shapes in millimetres; compare them in hundredths.
    const Extended got[] = {c.X1, c.Y1, c.X2, c.Y2, c.RoundWidth, c.RoundHeight};
    const Extended want[] = {x1, y1, x2, y2, rw, rh};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Round(got[i] * 100), Round(want[i] * 100)) << "field " << i;
}

} // namespace

TEST(GraphicPrint, ObjectPrintsAtItsCellInsideTheCellsClipShapes)
{
    FakeDesignHost host;
    host.shape.Left = 30;
    host.shape.Top = 40;
    host.shape.Width = 60;
    host.shape.Height = 40;
    host.shape.RoundWidth = 2;
    host.shape.RoundHeight = 3;
    host.shape.HoleLeft = 20;
    host.shape.HoleTop = 10;
    host.shape.HoleWidth = 10;
    host.shape.HoleHeight = 12;
    host.sheetHole = TVLHoleStyle::hsEllipse;

    // The shape is 60 × 40 mm at (30, 40) with an elliptical 10 × 12 hole at (20, 10). The
    // object's box relative to the label, 5 and 5.25 mm, is added to the cell's corner at (15,
    // 25).
    PrintedBox box(&host);
    box.SetObjectBounds(35, 45.25L, 20, 10);
    box.SetBrush({clRed, BrushStyle::Solid});
    box.SetPen({clBlue, PenStyle::Dash, 1, PenMode::Copy});
    box.SetPenWidth(0.5L);

    TVLPPreview preview;
    preview.Clear();
    const size_t before = preview.CurrentPage()->Objects().size();
    // The clip adjustment of 0.5 and 0.25 mm widens the outer clip and narrows the hole by that
    // amount on each side.
    box.PrintTo(preview.Document(), 15, 25, 0.5L, 0.25L);
    ASSERT_EQ(preview.CurrentPage()->Objects().size(), before + 1);

    const auto *rect = dynamic_cast<const TVLPRectangleShape *>(preview.Canvas()->LastObject());
    ASSERT_NE(rect, nullptr);
    // The left is 35 − 30 + 15 = 20 mm, stored as 2000, and the top is 45.25 − 40 + 25 = 30.25 mm,
    // stored as 3025.
    EXPECT_EQ(rect->X1, 2000);
    EXPECT_EQ(rect->Y1, 3025);
    EXPECT_EQ(rect->X2, 4000);
    EXPECT_EQ(rect->Y2, 4025);
    // The outer clip is the cell's 15..75 by 25..65 widened to 14.5..75.5 by 24.75..65.25, with
    // the shape's corner rounding.
    expectClip(rect->OuterClip, 0, 14.5L, 24.75L, 75.5L, 65.25L, 2, 3);
    // The hole at the cell's 35..45 by 35..47 is shrunk by the adjustment to 35.5..44.5 by
    // 35.25..46.75, and it is recorded with no rounding.
    expectClip(rect->InnerClip, 1, 35.5L, 35.25L, 44.5L, 46.75L, 0, 0);
    EXPECT_EQ(rect->Brush, (TVLPBrushRec{clRed, 0}));
    // Pen width in screen pixels at 100 percent; the millimetres print.
    EXPECT_EQ(rect->Pen, (TVLPPenRec{clBlue, 1, 2}));
    EXPECT_EQ(rect->PenWidth, 0.5L);

    // The base alone prepares the canvas and records nothing.
    TVLGraphic plain(&host);
    // The base object prints nothing but leaves the canvas with its default 0.2 mm pen width.
    plain.PrintTo(preview.Document(), 0, 0, 0, 0);
    EXPECT_EQ(preview.CurrentPage()->Objects().size(), before + 1);
    EXPECT_EQ(preview.Canvas()->PenWidth, 0.2L);
}

// Each mixed-layout entry gives its label's shape as text fields. The label being printed selects
// one entry by number, so 2 picks the readable entry. Entry 1 has a margin that does not parse,
// and that printing gets kind 2 for both clips.
TEST(GraphicPrint, FreeLayoutLabelPrintsWithItsOwnShapes)
{
    FakeDesignHost host;
    TVLMixLBLInfo e;
    e.LABL_TYPE = QStringLiteral("3");
    e.MAGN_LEFT = QStringLiteral("12");
    e.LABL_WIDT = QStringLiteral("50");
    e.LABL_HIGT = QStringLiteral("30");
    e.ROND_WIDT = QStringLiteral("0");
    e.ROND_HIGT = QStringLiteral("0");
    e.HOLE_TYPE = QStringLiteral("0");
    TVLMixLBLInfo failed = e;
    failed.MAGN_LEFT = QStringLiteral("melong");
    host.mixEntries = {failed, e};

    PrintedBox box(&host);
    box.SetObjectBounds(5, 5, 10, 10);
    TVLPPreview preview;
    preview.Clear();
    host.printingLabel = 2;
    box.PrintTo(preview.Document(), 12, 20, 0, 0);
    const TVLPBaseObject *ellipseCell = preview.Canvas()->LastObject();
    ASSERT_NE(ellipseCell, nullptr);
    // The object's left of 5 mm plus the cell's left of 12 mm gives 17 mm, or 1700.
    EXPECT_EQ(ellipseCell->X1, 1700);
    // The outer clip is the entry's 50 × 30 box from the cell's corner, (12, 20) to (62, 50).
    expectClip(ellipseCell->OuterClip, 1, 12, 20, 62, 50, 0, 0);
    EXPECT_EQ(ellipseCell->InnerClip.Kind, 2);

    host.printingLabel = 1;
    box.PrintTo(preview.Document(), 12, 20, 0, 0);
    EXPECT_EQ(preview.Canvas()->LastObject()->OuterClip.Kind, 2);
    EXPECT_EQ(preview.Canvas()->LastObject()->InnerClip.Kind, 2);
}
