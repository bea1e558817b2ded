/*
 * Exercises the base designer object against a fake designer host at 96 dpi. The cases cover
 * defaults, millimetre storage under inch and millimetre rulers, and pixel bounds under zoom and
 * scroll. They also cover hit and rectangle tests, mouse and keyboard resizing and moving with
 * their rubber bands, sheet fitting, style copying, thumbnail drawing and the album-only calls.
 * Each test sets fields on the shared host first, such as unit, scroll, shift, shape or revision,
 * and then builds the object, so the object reads that state when it asks the host.
 */
#include "designlib/objects/graphic.h"
#include "designlib/objects/tests/fakedesignhost.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixture owns one fake host per test, so host fields set in one test do not leak into the
// next.
class GraphicTest : public ::testing::Test
{
protected:
    // An object with the given pixel rectangle on the fake designer (96 dpi).
    std::unique_ptr<TVLGraphic> make(const DeviceRect &r)
    {
        // The object is built on the fixture's host, so it picks up whatever unit, scroll and zoom
        // the test set before calling make.
        auto g = std::make_unique<TVLGraphic>(&host);
        // Going through SetBoundsRect means the pixels are turned into millimetres once, the same
        // way a mouse placement would be.
        g->SetBoundsRect(r);
        return g;
    }

    FakeDesignHost host;
};

} // namespace

// Failures show rectangles as (left, top, width, height).
static void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

TEST_F(GraphicTest, NewObjectTakesTheDesignersUnitAndTag)
{
    host.unit = TRulerUnit::ruInch;
    host.tag = 7;
    // The host's unit and tag are read in the constructor, which is why they are set before the
    // object exists.
    TVLGraphic g(&host);
    EXPECT_EQ(g.RulerUnit(), TRulerUnit::ruInch);
    EXPECT_EQ(g.LabelNo(), 7);
    EXPECT_EQ(g.ObjectType(), TObjectType::otNone);
    EXPECT_EQ(g.Zoom(), 100);
    // The expected string is the default font face the object takes.
    EXPECT_EQ(g.Font().name, QStringLiteral("굴림"));
    EXPECT_EQ(g.Font().size, 10);
    // The default outline is 0.2 mm also in an inch designer, not 0.2 inch.
    EXPECT_EQ(g.PenWidthMM(), 0.2L);
    // 0.2 mm at 96 dpi is about 0.76 pixels, and the on-screen pen is one pixel wide.
    EXPECT_EQ(g.Pen().width, 1);

    // Without a host the object falls back to millimetres and a fixed label number.
    TVLGraphic orphan;
    EXPECT_EQ(orphan.RulerUnit(), TRulerUnit::ruMM);
    EXPECT_EQ(orphan.LabelNo(), 10001);
}

// In an inch designer the setters take inches, but the stored value stays in millimetres, and the
// getters convert back.
TEST_F(GraphicTest, InchPropertiesStoreMillimetres)
{
    host.unit = TRulerUnit::ruInch;
    TVLGraphic g(&host);
    // One inch is stored as 25.4 mm, read back as 1, and drawn as 96 pixels at 96 dpi.
    g.SetObjectWidth(1);
    EXPECT_EQ(g.ObjectWidthMM(), 25.4L);
    EXPECT_EQ(g.GetObjectWidth(), 1);
    EXPECT_EQ(g.Width(), 96);
    // Half an inch is 12.7 mm, or 48 pixels.
    g.SetObjectLeft(0.5L);
    EXPECT_EQ(g.ObjectLeftMM(), 12.7L);
    EXPECT_EQ(g.Left(), 48);

    // Switching the ruler changes only how values are read: the same 25.4 mm now reads as 25.4 and
    // still draws 96 pixels wide.
    g.SetRulerUnit(TRulerUnit::ruMM);
    EXPECT_EQ(g.GetObjectWidth(), 25.4L);
    EXPECT_EQ(g.ObjectWidthMM(), 25.4L);
    EXPECT_EQ(g.Width(), 96);
}

// Pixel bounds are derived from the stored millimetres, the zoom and the host's scroll offset, and
// the millimetres never change with them.
TEST_F(GraphicTest, PixelBoundsFollowZoomAndScroll)
{
    TVLGraphic g(&host);
    // At 100 percent, 25.4 mm is 96 px, 10 mm is 37.8 and rounds to 38, and 8 mm is 30.24 and
    // rounds to 30.
    g.SetObjectBounds(25.4L, 10, 25.4L, 8);
    EXPECT_EQ(g.GetObjectBounds(), QRect(96, 38, 96, 30));
    // At 50 percent the same millimetres give 48, 18.9 rounded to 19, 48, and 15.12 rounded to 15.
    g.SetZoom(50);
    EXPECT_EQ(g.GetObjectBounds(), QRect(48, 19, 48, 15));
    // The scroll offset is only picked up when the zoom is set again, which recomputes the pixels:
    // 48 − 10 = 38 and 19 − 5 = 14.
    host.scroll = QPoint(10, 5);
    g.SetZoom(50);
    EXPECT_EQ(g.GetObjectBounds(), QRect(38, 14, 48, 15));
    // Zooming and scrolling moved only the pixels, so the stored left stays at 25.4 mm.
    EXPECT_EQ(g.ObjectLeftMM(), 25.4L);

    // A rectangle given while scrolled lands in the surface's origin.
    g.SetZoom(100);
    // The given left 86 plus the scroll 10 is 96 px, or 25.4 mm, and the top is 33 + 5 = 38 px.
    // The on-screen rectangle keeps the given corner with a 96 × 30 size.
    g.SetBoundsRect({86, 33, 182, 63});
    EXPECT_NEAR(static_cast<double>(g.ObjectLeftMM()), 25.4, 1e-12);
    EXPECT_EQ(g.GetObjectBounds(), QRect(86, 33, 96, 30));
}

// Each row gives a default width and height in millimetres and the pixel size it should become.
// For example, 40 mm × 96 / 25.4 = 151.18 rounds to 151, and 69.22 mm gives 261.6, which rounds to
// 262.
TEST_F(GraphicTest, ClickedDefaultSizesKeepTheirPixels)
{
    // A click places the kind's default size in designer units from the
    // click point; the pixels survive the trip through millimetres.
    const struct
    {
        Extended w, h;
        int pw, ph;
    } cases[] = {
        {40, 8, 151, 30},    {20, 0, 76, 0},     {69.22L, 4.2L, 262, 16}, {30, 4.5L, 113, 17},
        {50, 3.5L, 189, 13}, {50, 70, 189, 265}, {8, 40, 30, 151},
    };
    for (const auto &c : cases) {
        // The pixels are computed here with the same helper the designer uses, so the test feeds
        // the object exactly what a click would.
        const int pw = UnitsToPixels(c.w, TRulerUnit::ruMM, host.dpi, 100);
        const int ph = UnitsToPixels(c.h, TRulerUnit::ruMM, host.dpi, 100);
        auto g = make({100, 50, 100 + pw, 50 + ph});
        // The pixel rectangle survives the conversion to millimetres and back without drifting by
        // a pixel.
        EXPECT_EQ(g->GetObjectBounds(), QRect(100, 50, c.pw, c.ph)) << static_cast<double>(c.w);
        // The tolerance is half a pixel in millimetres, 25.4 / 96 / 2, which is the most that
        // rounding to whole pixels can lose.
        EXPECT_NEAR(static_cast<double>(g->ObjectWidthMM()), static_cast<double>(c.w), 25.4 / 96 / 2);
    }
}

// The object spans x 100 to 150 and y 100 to 120. Hits reach 4 pixels beyond each edge, so 96 and
// 154 hit while 95 and 155 miss, and the same holds vertically.
TEST_F(GraphicTest, HitTestReachesFourPixelsBeyondTheBounds)
{
    auto g = make({100, 100, 150, 120});
    const struct
    {
        int x, y;
        bool hit;
    } cases[] = {
        {96, 110, true}, {95, 110, false}, {154, 110, true}, {155, 110, false},
        {120, 96, true}, {120, 95, false}, {120, 124, true}, {120, 125, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(g->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Without the partial flag the rectangle must reach one pixel past the right and bottom edges to
// contain the object. With the flag, any overlap counts, including touching the right edge at 150
// but not starting at 151. A rectangle given with its corners swapped is put in order first.
TEST_F(GraphicTest, IntersectsRectCountsOnePixelBeyondRightAndBottom)
{
    auto g = make({100, 100, 150, 120});
    const struct
    {
        DeviceRect r;
        // Each row pairs a rectangle and the partial flag with whether the object counts as
        // selected by it.
        bool partial, result;
    } cases[] = {
        {{100, 100, 151, 121}, false, true}, // bounds plus one pixel contain the object
        {{100, 100, 150, 120}, false, false},
        {{100, 100, 150, 120}, true, true},
        {{90, 90, 200, 200}, false, true},
        {{151, 121, 100, 100}, false, true}, // given the wrong way round
        {{150, 100, 200, 121}, true, true},
        {{151, 100, 200, 121}, true, false},
        {{0, 0, 50, 50}, true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(g->IntersectsRect(c.r, c.partial), c.result)
            << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom << " partial "
            << c.partial;
}

// Each row runs one begin, drag and end with the given handle. The handle numbers run 1 top-left,
// 2 top, 4 left, 5 right, 7 bottom and 8 bottom-right, and 0 changes nothing. Dragging a left edge
// past the right turns the rectangle over. With shift, the larger displacement is cut to the
// smaller one. An object in a registered group scales against the group's bounds.
TEST_F(GraphicTest, ResizeMovesTheHandlesEdgesOrScalesWithTheGroup)
{
    // Only group 7 is registered, so the row using group 9 resizes like an ungrouped object.
    host.groups = {7};
    // The group used by the scaling rows spans x 100 to 300, 200 pixels wide. Dragging its left
    // handle from 100 to 80 makes it 220 wide, a factor of 1.1, while the right edge stays fixed.
    // The object at 200..250 then becomes 300 − 100 × 1.1 = 190 to 300 − 50 × 1.1 = 245.
    const DeviceRect wide{100, 50, 300, 200};
    // The row about halves rounding to even drags the group's left handle to 90, a factor of 1.05.
    // The object's left becomes 300 − 150 × 1.05 = 142.5, which rounds to 142, and its right 247.5
    // rounds to 248, giving a width of 106. Zero-width and zero-height groups give no factor, so
    // the edge just moves.
    const struct
    {
        const char *name;
        DeviceRect object;
        int group;
        DeviceRect groupBounds;
        int handle;
        QPoint start, end;
        bool shift;
        QRect result;
    } cases[] = {
        {"left edge past the right edge turns over",
         {100, 100, 150, 120},
         0,
         {},
         4,
         {100, 110},
         {180, 110},
         false,
         {150, 100, 30, 20}},
        {"right edge", {100, 100, 150, 120}, 0, {}, 5, {150, 110}, {170, 110}, false, {100, 100, 70, 20}},
        {"top edge", {100, 100, 150, 120}, 0, {}, 2, {125, 100}, {125, 90}, false, {100, 90, 50, 30}},
        {"bottom edge", {100, 100, 150, 120}, 0, {}, 7, {125, 120}, {125, 130}, false, {100, 100, 50, 30}},
        {"corner without shift",
         {100, 100, 150, 120},
         0,
         {},
         8,
         {150, 120},
         {160, 150},
         false,
         {100, 100, 60, 50}},
        {"corner with shift",
         {100, 100, 150, 120},
         0,
         {},
         8,
         {150, 120},
         {160, 150},
         true,
         {100, 100, 60, 30}},
        {"top-left with shift",
         {100, 100, 150, 120},
         0,
         {},
         1,
         {100, 100},
         {130, 110},
         true,
         {110, 110, 40, 10}},
        {"group left handle",
         {200, 100, 250, 120},
         7,
         wide,
         4,
         {100, 125},
         {80, 125},
         false,
         {190, 100, 55, 20}},
        {"group right handle",
         {200, 100, 250, 120},
         7,
         wide,
         5,
         {300, 125},
         {320, 125},
         false,
         {210, 100, 55, 20}},
        {"group shares round halves to even",
         {150, 100, 250, 120},
         7,
         wide,
         4,
         {100, 110},
         {90, 110},
         false,
         {142, 100, 106, 20}},
        {"group number without a group",
         {200, 100, 250, 120},
         9,
         wide,
         4,
         {200, 110},
         {180, 110},
         false,
         {180, 100, 70, 20}},
        {"group of zero width",
         {200, 100, 200, 120},
         7,
         {200, 50, 200, 200},
         5,
         {200, 110},
         {230, 110},
         false,
         {200, 100, 30, 20}},
        {"group of zero height",
         {150, 100, 200, 100},
         7,
         {100, 100, 300, 100},
         7,
         {175, 100},
         {175, 120},
         false,
         {150, 100, 50, 20}},
        {"handle 0 changes nothing",
         {100, 100, 150, 120},
         0,
         {},
         0,
         {100, 100},
         {130, 140},
         false,
         {100, 100, 50, 20}},
    };
    for (const auto &c : cases) {
        auto g = make(c.object);
        g->SetGroupID(c.group);
        g->SetGroupBounds(c.groupBounds);
        // Shift is read from the host during the drag, so it must be set before the resize begins.
        host.shift = c.shift;
        g->BeginResize(c.start.x(), c.start.y(), c.handle);
        // A single drag draws no band, because the band appears only on the second drag. The check
        // that no band is left is therefore about the end step not leaving one either.
        g->ResizeDrag(c.end.x(), c.end.y());
        g->EndResize(c.end.x(), c.end.y());
        EXPECT_EQ(g->GetObjectBounds(), c.result) << c.name;
        EXPECT_TRUE(host.bands.isEmpty()) << c.name;
    }
}

// With shift held, the axis with the larger absolute displacement is cut down to the other's
// magnitude while keeping its sign. Equal displacements and unshifted input pass through
// unchanged.
TEST_F(GraphicTest, ShiftCutsTheLargerDisplacementDown)
{
    auto g = make({0, 0, 50, 50});
    // The constraint needs a resize in progress, so a corner resize is begun once before the cases
    // run.
    g->BeginResize(0, 0, 8);
    const struct
    {
        QPoint in, out;
        bool shift;
    } cases[] = {
        {{10, 30}, {10, 10}, true},   {{-30, 10}, {-10, 10}, true}, {{10, -30}, {10, -10}, true},
        {{30, -10}, {10, -10}, true}, {{7, 7}, {7, 7}, true},       {{10, 30}, {10, 30}, false},
    };
    for (const auto &c : cases) {
        host.shift = c.shift;
        int x = c.in.x();
        int y = c.in.y();
        g->ApplyShiftConstraint(x, y);
        EXPECT_EQ(QPoint(x, y), c.out) << c.in.x() << "," << c.in.y();
    }
}

// Keyboard resizing from 50 × 20 is accepted only if it changes something and leaves no negative
// size. So −50 is accepted and gives a width of 0, while −51, −21 in height, no change and a
// locked object are all refused and leave the size as it was.
TEST_F(GraphicTest, ResizeByRefusesNegativeSizes)
{
    const struct
    {
        int dx, dy;
        bool locked, accepted;
        int width, height;
    } cases[] = {
        {-50, 0, false, true, 0, 20}, {-51, 0, false, false, 50, 20}, {0, -21, false, false, 50, 20},
        {0, 0, false, false, 50, 20}, {5, 5, false, true, 55, 25},    {5, 5, true, false, 50, 20},
    };
    // A fresh object is made per row, because accepted rows change its size.
    for (const auto &c : cases) {
        auto g = make({100, 100, 150, 120});
        g->SetLocked(c.locked);
        const Extended mmBefore = g->ObjectWidthMM();
        EXPECT_EQ(g->ResizeBy(c.dx, c.dy), c.accepted) << c.dx << "," << c.dy;
        EXPECT_EQ(g->Width(), c.width);
        EXPECT_EQ(g->Height(), c.height);
        // The stored millimetres follow the new pixel width only when the resize is accepted.
        // Otherwise they stay at their earlier value.
        EXPECT_EQ(g->ObjectWidthMM(), c.accepted ? g->PixelsToMM(c.width) : mmBefore);
    }
}

// Moving shifts the on-screen pixels by the given amount and stores millimetres from the scrolled
// surface's origin, leaving the width alone.
TEST_F(GraphicTest, MoveByShiftsPixelsAndMillimetres)
{
    host.scroll = QPoint(10, 20);
    auto g = make({100, 100, 150, 120});
    const Extended widthMM = g->ObjectWidthMM();
    g->MoveBy(3, -2);
    EXPECT_EQ(g->GetObjectBounds(), QRect(103, 98, 50, 20));
    // The new left of 103 on screen plus the scroll of 10 is the 113 px that the millimetres are
    // taken from, and 98 + 20 = 118 px gives the top.
    EXPECT_EQ(g->ObjectLeftMM(), g->PixelsToMM(113));
    EXPECT_EQ(g->ObjectTopMM(), g->PixelsToMM(118));
    EXPECT_EQ(g->ObjectWidthMM(), widthMM);

    // A locked object ignores keyboard moves.
    g->SetLocked(true);
    g->MoveBy(5, 5);
    EXPECT_EQ(g->GetObjectBounds(), QRect(103, 98, 50, 20));
}

// Dragging an object draws no band on the first drag, and from the second drag on it draws the
// object's rectangle moved by the offset from the press point. Ending erases the band and applies
// the offset, and cancelling erases it and keeps the old bounds.
TEST_F(GraphicTest, MoveBandAppearsWithTheSecondDragAndLeavesNothingBehind)
{
    auto g = make({100, 100, 150, 120});
    g->BeginMove(120, 110);
    g->DragMove(125, 110);
    EXPECT_EQ(host.bandDrawings, 0);
    EXPECT_TRUE(g->BandHidden());
    g->DragMove(130, 115);
    // The offset from the press is (130 − 120, 115 − 110) = (10, 5), so the band is the object's
    // rectangle shifted by that.
    EXPECT_EQ(host.bands, QList<BandShape>({{BandShapeKind::Rectangle, {110, 105, 160, 125}}}));
    g->DragMove(140, 115);
    // Only one band is on the host at a time: the old one is erased before the one at offset (20,
    // 5) is drawn.
    EXPECT_EQ(host.bands, QList<BandShape>({{BandShapeKind::Rectangle, {120, 105, 170, 125}}}));
    g->EndMove(140, 115);
    EXPECT_TRUE(host.bands.isEmpty());
    EXPECT_EQ(g->GetObjectBounds(), QRect(120, 105, 50, 20));

    // A click without movement ends with a zero offset and draws no band.
    host.bandDrawings = 0;
    // After this press the host must record no band drawing, because no drag happened.
    g->BeginMove(130, 110);
    g->EndMove(130, 110);
    EXPECT_EQ(host.bandDrawings, 0);
    EXPECT_EQ(g->GetObjectBounds(), QRect(120, 105, 50, 20));

    // Cancel must erase the band drawn by the second drag and keep the bounds from before the
    // press.
    g->BeginMove(130, 110);
    g->DragMove(131, 110);
    g->DragMove(150, 130);
    g->CancelMove();
    EXPECT_TRUE(host.bands.isEmpty());
    EXPECT_EQ(g->GetObjectBounds(), QRect(120, 105, 50, 20));
}

// Begins a resize at the bottom-right corner. The second drag draws the band, and the shifted drag
// at (170, 150) cuts the displacement (20, 30) down to (20, 20). The cancel happens after shift is
// released, yet it still has to remove the band that was drawn under shift.
TEST_F(GraphicTest, ResizeBandIsRemovedExactlyWhenShiftChanges)
{
    auto g = make({100, 100, 150, 120});
    g->BeginResize(150, 120, 8);
    g->ResizeDrag(160, 150);
    EXPECT_EQ(host.bandDrawings, 0);
    g->ResizeDrag(165, 150);
    EXPECT_EQ(host.bands, QList<BandShape>({{BandShapeKind::Rectangle, {100, 100, 165, 150}}}));
    host.shift = true;
    g->ResizeDrag(170, 150);
    EXPECT_EQ(host.bands, QList<BandShape>({{BandShapeKind::Rectangle, {100, 100, 170, 140}}}));
    host.shift = false;
    g->CancelResize();
    EXPECT_TRUE(host.bands.isEmpty());
    EXPECT_EQ(g->GetObjectBounds(), QRect(100, 100, 50, 20));
}

// A locked object starts neither a move nor a resize, so no band is drawn and the bounds stay put
// through the whole press, drag and release sequence.
TEST_F(GraphicTest, LockedObjectIgnoresTheMouse)
{
    auto g = make({100, 100, 150, 120});
    g->SetLocked(true);
    g->BeginMove(110, 110);
    g->DragMove(120, 120);
    g->DragMove(130, 130);
    g->EndMove(130, 130);
    g->BeginResize(150, 120, 8);
    g->ResizeDrag(160, 130);
    g->ResizeDrag(170, 140);
    g->EndResize(170, 140);
    EXPECT_EQ(host.bandDrawings, 0);
    EXPECT_EQ(g->GetObjectBounds(), QRect(100, 100, 50, 20));
}

// The label shape is 90 × 100 mm at (12.5, 20). Centring a 30 × 20 object gives a left of 12.5 +
// (90 − 30) / 2 = 42.5 and a top of 20 + (100 − 20) / 2 = 60. Fitting then takes the shape's whole
// box.
TEST_F(GraphicTest, FitsAndCentresOnTheLabelShape)
{
    host.shape.Left = 12.5L;
    host.shape.Top = 20;
    host.shape.Width = 90;
    host.shape.Height = 100;
    TVLGraphic g(&host);
    g.SetObjectBounds(0, 0, 30, 20);
    g.CenterOnSheet();
    EXPECT_EQ(g.ObjectLeftMM(), 42.5L);
    EXPECT_EQ(g.ObjectTopMM(), 60);
    EXPECT_EQ(g.ObjectWidthMM(), 30);
    // Centring also refreshes the pixel position from the new millimetres.
    EXPECT_EQ(g.Left(), g.MMToPixels(42.5L));
    g.FitToSheet();
    EXPECT_EQ(g.ObjectLeftMM(), 12.5L);
    EXPECT_EQ(g.ObjectTopMM(), 20);
    EXPECT_EQ(g.ObjectWidthMM(), 90);
    EXPECT_EQ(g.ObjectHeightMM(), 100);
    // Each of the two operations asks the host to update the handles exactly once, and for this
    // object.
    EXPECT_EQ(host.handleUpdates, QList<TVLGraphic *>({&g, &g}));
}

// The flag bits copy separate parts of the style: 1 brush colour, 2 brush style, 4 pen colour, 8
// pen mode, 16 pen style and 32 pen width. 63 copies all of them. A null source is refused.
TEST_F(GraphicTest, AssignStyleCopiesTheFlaggedAttributes)
{
    TVLGraphic source(&host);
    source.SetBrush({clRed, BrushStyle::Clear});
    source.SetPen({clBlue, PenStyle::Dash, 3, PenMode::NotXor});
    source.SetPenWidth(0.8L);

    // The expected values are built from a freshly made object, so each row states only the part
    // its flag changes.
    const GraphicPen defaultPen = TVLGraphic(&host).Pen();
    const CanvasBrush defaultBrush;
    const struct
    {
        std::int32_t flags;
        CanvasBrush brush;
        GraphicPen pen;
        Extended penWidthMM;
    } cases[] = {
        {1, {clRed, defaultBrush.style}, defaultPen, 0.2L},
        {2, {defaultBrush.color, BrushStyle::Clear}, defaultPen, 0.2L},
        {4, defaultBrush, {clBlue, defaultPen.style, defaultPen.width, defaultPen.mode}, 0.2L},
        {8, defaultBrush, {defaultPen.color, defaultPen.style, defaultPen.width, PenMode::NotXor}, 0.2L},
        {16, defaultBrush, {defaultPen.color, PenStyle::Dash, defaultPen.width, defaultPen.mode}, 0.2L},
        // The millimetres travel with the pixels, so the copy prints.
        {32, defaultBrush, {defaultPen.color, defaultPen.style, source.Pen().width, defaultPen.mode}, 0.8L},
        {63, source.Brush(), source.Pen(), 0.8L},
    };
    // A new target per row makes sure only that row's flag is what changed it.
    for (const auto &c : cases) {
        TVLGraphic target(&host);
        EXPECT_TRUE(target.AssignStyle(&source, c.flags));
        EXPECT_EQ(target.Brush(), c.brush) << c.flags;
        EXPECT_EQ(target.Pen(), c.pen) << c.flags;
        EXPECT_EQ(target.PenWidthMM(), c.penWidthMM) << c.flags;
    }
    TVLGraphic target(&host);
    EXPECT_FALSE(target.AssignStyle(nullptr, 63));
}

// In layouts 5 and 3 the object is drawn relative to the label shape's corner, and in layout 1
// from the sheet's origin, at 2 pixels per millimetre. Per label, (15 − 10) × 2 = 10 and (25 − 20)
// × 2 = 10, giving a 40 × 20 box ending at (50, 30). Absolute, the box is 30, 50, 70, 70.
TEST_F(GraphicTest, DrawToCanvasMeasuresFromTheLabelInPerLabelLayouts)
{
    host.shape.Left = 10;
    host.shape.Top = 20;
    TVLGraphic g(&host);
    g.SetObjectBounds(15, 25, 20, 10);
    const struct
    {
        int layout;
        DeviceRect box;
    } cases[] = {{5, {10, 10, 50, 30}}, {3, {10, 10, 50, 30}}, {1, {30, 50, 70, 70}}};
    for (const auto &c : cases) {
        host.layout = c.layout;
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            Canvas canvas(&image);
            canvas.setPen({clBlack, PenStyle::Solid, 1});
            canvas.setBrush({clWhite, BrushStyle::Clear});
            // The canvas is destroyed at the end of the block so that the drawing is finished in
            // the image before its pixels are read.
            g.DrawToCanvas(canvas, 2);
        }
        const auto black = [&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
        // The outline covers the first pixel and the one before the right and bottom edges, and
        // nothing beyond them or left of the box.
        EXPECT_TRUE(black(c.box.left, c.box.top)) << c.layout;
        EXPECT_TRUE(black(c.box.right - 1, c.box.bottom - 1)) << c.layout;
        EXPECT_FALSE(black(c.box.right, c.box.bottom)) << c.layout;
        EXPECT_FALSE(black(c.box.left - 1, c.box.top)) << c.layout;
    }
}

// Outside the album revision, these calls return false and leave the object alone. In the album
// revision they succeed.
TEST_F(GraphicTest, AlbumOperationsExistOnlyInTheAlbumRevision)
{
    auto g = make({100, 100, 150, 120});
    DeviceRect r{1, 2, 3, 4};
    EXPECT_FALSE(g->SetPixelBounds({10, 10, 20, 20}));
    EXPECT_FALSE(g->LoadPicture(QStringLiteral("a.jpg")));
    EXPECT_FALSE(g->LoadPictureAt(r, QStringLiteral("a.jpg")));
    EXPECT_FALSE(g->Rotate180());
    EXPECT_EQ(g->GetObjectBounds(), QRect(100, 100, 50, 20));

    // The revision is read from the host at each call, so switching it on the same object is
    // enough.
    host.designerRevision = DesignerRevision::Album;
    // The corners given turned over, left 30 and right 10, are put in order, which gives (10, 20)
    // with a size of 20 × 20.
    EXPECT_TRUE(g->SetPixelBounds({30, 40, 10, 20}));
    EXPECT_EQ(g->GetObjectBounds(), QRect(10, 20, 20, 20));
    EXPECT_TRUE(g->LoadPicture(QStringLiteral("a.jpg")));
    EXPECT_TRUE(g->LoadPictureAt(r, QStringLiteral("a.jpg")));
    // The rectangle passed in is not changed by loading a picture through the base object.
    EXPECT_EQ(r, (DeviceRect{1, 2, 3, 4}));
    EXPECT_TRUE(g->Rotate180());
    EXPECT_TRUE(g->Edit(EditAction::Properties));
}
