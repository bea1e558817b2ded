/*
 * Models a straight design line whose stored box is the segment's box grown by kMarginMM on every
 * side, with m_direction choosing which inner corners are the start and the end. The same corner
 * choice in cornerEnds yields the ends in control pixels for painting and hit tests, in
 * millimetres for thumbnails and printing, and in any box for the drag band. Moving, resizing and
 * fitting rebuild the box through SetBoundsRect or SetObjectBounds, keeping or mirroring the
 * direction so each end stays at its corner. Heads are painted after the segment and printed
 * through the cell canvas's arrow call.
 */
#include "designlib/objects/line.h"

#include "designlib/objects/shapes.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/graphics/canvas.h"

#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Indexes passed to GetLanguageText for the properties caption: the second is used alone when the
// line has a head, the first follows the kind name otherwise.
constexpr std::uint32_t kTextProperties = 15;
constexpr std::uint32_t kTextArrowProperties = 25;
// Pixels of grab allowance added to half the pen width in HitTest.
constexpr int kHitTolerance = 4;

// Start and end of a segment joining the corners of (l, t, r, b).
template <typename T> void cornerEnds(TLineDirection d, T l, T t, T r, T b, T &sx, T &sy, T &ex, T &ey)
{
    switch (d) {
    // The two letter pairs of each direction name the start corner and then the end corner: ldLTRB
    // runs from (l, t) to (r, b).
    case TLineDirection::ldLTRB:
        sx = l, sy = t, ex = r, ey = b;
        return;
    case TLineDirection::ldLBRT:
        sx = l, sy = b, ex = r, ey = t;
        return;
    case TLineDirection::ldRBLT:
        sx = r, sy = b, ex = l, ey = t;
        return;
    case TLineDirection::ldRTLB:
        sx = r, sy = t, ex = l, ey = b;
        return;
    // Without a direction every end coordinate is -1, which StartPoint and EndPoint then report as
    // (-1, -1).
    default:
        sx = sy = ex = ey = -1;
        return;
    }
}

// Swaps left and right in both corners and keeps top and bottom: the direction a line takes when
// its box is turned over horizontally. ldNone comes back unchanged.
TLineDirection mirrorLeftRight(TLineDirection d)
{
    switch (d) {
    case TLineDirection::ldLTRB:
        return TLineDirection::ldRTLB;
    case TLineDirection::ldRTLB:
        return TLineDirection::ldLTRB;
    case TLineDirection::ldLBRT:
        return TLineDirection::ldRBLT;
    case TLineDirection::ldRBLT:
        return TLineDirection::ldLBRT;
    default:
        return d;
    }
}

// Swaps top and bottom likewise, for a box turned over vertically.
TLineDirection mirrorTopBottom(TLineDirection d)
{
    switch (d) {
    case TLineDirection::ldLTRB:
        return TLineDirection::ldLBRT;
    case TLineDirection::ldLBRT:
        return TLineDirection::ldLTRB;
    case TLineDirection::ldRBLT:
        return TLineDirection::ldRTLB;
    case TLineDirection::ldRTLB:
        return TLineDirection::ldRBLT;
    default:
        return d;
    }
}

// Handles are numbered 1 to 8; EndResize moves 2 and 7 only vertically and 4 and 5 only
// horizontally, leaving these four as the corners.
bool isCornerHandle(int handle)
{
    return handle == 1 || handle == 3 || handle == 6 || handle == 8;
}

} // namespace

bool SegmentHitTest(QPoint p1, QPoint p2, QPoint p, int tol)
{
    // Writes the line through p1 and p2 as dy*x + dx*y + c = 0; the distance of p is that
    // expression's absolute value over sqrt(dx*dx + dy*dy).
    const Extended dy = static_cast<Extended>(p2.y()) - p1.y();
    Extended dx = static_cast<Extended>(p1.x()) - p2.x();
    // Coinciding ends would give a zero length; setting dx to 1 keeps the division defined.
    if (dx == 0 && dy == 0)
        dx = 1;
    const Extended length = std::sqrt(dx * dx + dy * dy);
    const Extended c = static_cast<Extended>(p2.x()) * p1.y() - static_cast<Extended>(p2.y()) * p1.x();
    // Example: p1 (0, 0), p2 (10, 0), p (5, 3), tol 4: dy 0, dx -10, c 0, distance |-30| / 10 = 3,
    // within tol, so the box test decides.
    if (std::fabs(c + dy * p.x() + dx * p.y()) / length > tol)
        return false;
    // The distance alone accepts points on the line's extension past either end; the box grown by
    // tol cuts those off. The comparisons are strict, so a point exactly tol outside fails. In the
    // example 5 lies in (-4, 14) and 3 in (-4, 4): a hit.
    return p.x() > std::min(p1.x(), p2.x()) - tol && p.x() < std::max(p1.x(), p2.x()) + tol &&
           p.y() > std::min(p1.y(), p2.y()) - tol && p.y() < std::max(p1.y(), p2.y()) + tol;
}

TVLLine::TVLLine(DesignHost *owner) : TVLGraphic(owner)
{
    SetObjectType(TObjectType::otLine);
    SetKindName(QStringLiteral("선"));
    // The line itself uses a clear brush; Paint switches to a solid brush in the pen's colour only
    // for the heads.
    SetBrush({clWhite, BrushStyle::Clear});
}

void TVLLine::SetArrows(TArrowStyle startStyle, TArrowStyle endStyle, Extended startSize, Extended endSize)
{
    m_startStyle = startStyle;
    m_endStyle = endStyle;
    m_startSize = startSize;
    m_endSize = endSize;
    // StyleChanged is called once, after all four fields are set; SetLineDirection makes no such
    // call.
    StyleChanged();
}

QString TVLLine::PropertiesCaption() const
{
    return HasHeads() ? GetLanguageText(kTextArrowProperties) : KindName() + GetLanguageText(kTextProperties);
}

// --- geometry ---

QPoint TVLLine::StartPoint() const
{
    // Ends relative to the object's own top-left pixel; HitTest and IntersectsRect add Left() and
    // Top() to reach designer coordinates.
    return StartPointIn({0, 0, Width(), Height()});
}

QPoint TVLLine::EndPoint() const
{
    return EndPointIn({0, 0, Width(), Height()});
}

QPoint TVLLine::StartPointIn(const DeviceRect &r) const
{
    // The margin is converted to pixels at the current scale and taken off each side, so the ends
    // sit on the corners of the segment's box.
    const int m = MMToPixels(kMarginMM);
    int sx, sy, ex, ey;
    cornerEnds(m_direction, r.left + m, r.top + m, r.right - m, r.bottom - m, sx, sy, ex, ey);
    return {sx, sy};
}

QPoint TVLLine::EndPointIn(const DeviceRect &r) const
{
    const int m = MMToPixels(kMarginMM);
    int sx, sy, ex, ey;
    cornerEnds(m_direction, r.left + m, r.top + m, r.right - m, r.bottom - m, sx, sy, ex, ey);
    return {ex, ey};
}

TVLLine::MMPoint TVLLine::StartOffset() const
{
    MMPoint s, e;
    // The same corner choice in millimetres over the object's millimetre size, so printing and
    // thumbnails do not go through designer pixels.
    cornerEnds<Extended>(m_direction, kMarginMM, kMarginMM, ObjectWidthMM() - kMarginMM,
                         ObjectHeightMM() - kMarginMM, s.x, s.y, e.x, e.y);
    return s;
}

TVLLine::MMPoint TVLLine::EndOffset() const
{
    MMPoint s, e;
    cornerEnds<Extended>(m_direction, kMarginMM, kMarginMM, ObjectWidthMM() - kMarginMM,
                         ObjectHeightMM() - kMarginMM, s.x, s.y, e.x, e.y);
    return e;
}

TLineDirection TVLLine::DirectionOfRect(const DeviceRect &r)
{
    // Equal coordinates count as left to right and top to bottom. Example: a drag from (100, 50)
    // to (40, 80) has right < left and top < bottom, so it falls through to ldRTLB, the start at
    // the right-top corner where the drag began.
    if (r.right >= r.left && r.bottom >= r.top)
        return TLineDirection::ldLTRB;
    if (r.right >= r.left)
        return TLineDirection::ldLBRT;
    if (r.top >= r.bottom)
        return TLineDirection::ldRBLT;
    return TLineDirection::ldRTLB;
}

void TVLLine::SetBoundsRect(const DeviceRect &r)
{
    // An existing direction is kept, so the direction EndResize has just mirrored survives this
    // call; only a line without one takes it from the drag.
    if (m_direction == TLineDirection::ldNone)
        m_direction = DirectionOfRect(r);
    // Normalized so width and height are non-negative whichever corner the drag began at.
    const DeviceRect n = r.normalized();
    const QPoint scroll = ScrollPosition();
    // Pixel edges plus the scroll position become sheet millimetres, then the box grows by the
    // margin on every side. Example: n from (10, 20) to (110, 60) with no scroll stores left
    // PixelsToMM(10) - 5 and width PixelsToMM(100) + 10.
    SetObjectBounds(PixelsToMM(scroll.x() + n.left) - kMarginMM, PixelsToMM(scroll.y() + n.top) - kMarginMM,
                    PixelsToMM(n.right - n.left) + 2 * kMarginMM,
                    PixelsToMM(n.bottom - n.top) + 2 * kMarginMM);
}

QRect TVLLine::GetObjectBounds() const
{
    // Undoes the growth SetBoundsRect applies, in pixels.
    const int m = MMToPixels(kMarginMM);
    const int m2 = MMToPixels(2 * kMarginMM);
    return QRect(Left() + m, Top() + m, Width() - m2, Height() - m2);
}

// --- drawing ---

void TVLLine::DrawArrowHead(Canvas &canvas, QPoint tip, QPoint other, int size, TArrowStyle style)
{
    // Angle from the tip back toward the other end, so the base corners lie on the line's side of
    // the tip.
    const Extended theta =
        std::atan2(static_cast<Extended>(other.y() - tip.y()), static_cast<Extended>(other.x() - tip.x()));
    // Two sizes long and one wide: the base corners lie 2s along the line
    // and s/2 to either side.
    const Extended d = size * std::sqrt(0.25L + 4.0L);
    // Half the opening angle: tan t = (s/2) / (2s) = 0.25; d is the distance from the tip to each
    // base corner.
    const Extended t = std::atan(0.25L);
    // Example: size 10, tip (0, 0), other (100, 0): theta 0, d about 20.6, t about 0.245, giving a
    // = (20, 5) and b = (20, -5).
    const QPoint a(static_cast<int>(Round(tip.x() + d * std::cos(theta + t))),
                   static_cast<int>(Round(tip.y() + d * std::sin(theta + t))));
    const QPoint b(static_cast<int>(Round(tip.x() + d * std::cos(theta - t))),
                   static_cast<int>(Round(tip.y() + d * std::sin(theta - t))));
    // Recorded before the style check, so HeadPoints changes even for a style this method does not
    // draw.
    m_headPoints = {tip, a, b};
    if (style == TArrowStyle::asArrow) {
        // The open arrow is two strokes meeting at the tip; the solid one is a closed polygon
        // filled with the brush Paint set to the pen's colour.
        canvas.polyline({a, tip, b});
    } else if (style == TArrowStyle::asSolidArrow) {
        canvas.polygon({tip, a, b});
    }
}

void TVLLine::drawHead(Canvas &canvas, QPoint tip, QPoint other, Extended sizeMM, TArrowStyle style)
{
    // Head sizes are kept in millimetres and turned into pixels at the current scale.
    const int s = MMToPixels(sizeMM);
    switch (style) {
    case TArrowStyle::asArrow:
    case TArrowStyle::asSolidArrow:
        DrawArrowHead(canvas, tip, other, s, style);
        break;
    case TArrowStyle::asEllipse:
        // A circle about s pixels across centred on the tip; s / 2 is integer division, so an odd
        // s loses a pixel.
        canvas.ellipse({tip.x() - s / 2, tip.y() - s / 2, tip.x() + s / 2, tip.y() + s / 2});
        break;
    default:
        // The notched arrow and the diamond are not drawn by lines: the
        // printed page leaves them out as well, and the two must agree.
        break;
    }
}

void TVLLine::Paint(Canvas &canvas)
{
    canvas.setPen(Pen().toCanvasPen());
    canvas.setBrush(Brush());
    shapes::ClipToSheet(*this, canvas);
    const QPoint s = StartPoint();
    const QPoint e = EndPoint();
    canvas.moveTo(s.x(), s.y());
    canvas.lineTo(e.x(), e.y());
    // The brush changes only after the segment is drawn, so the fill colour reaches the heads
    // alone.
    canvas.setBrush({Pen().color, BrushStyle::Solid});
    // Each head points away from the other end: the start head has its tip at s with e behind it,
    // the end head the reverse.
    drawHead(canvas, s, e, m_startSize, m_startStyle);
    drawHead(canvas, e, s, m_endSize, m_endStyle);
}

void TVLLine::DrawToCanvas(Canvas &canvas, Extended scale)
{
    // Thumbnails draw the segment only, without heads, placed by its millimetre offsets and
    // multiplied by scale.
    shapes::ApplyThumbnailStyle(*this, canvas, scale);
    Extended l = 0, t = 0;
    shapes::ThumbnailOrigin(*this, l, t);
    // Object position relative to the origin ThumbnailOrigin reports.
    l = ObjectLeftMM() - l;
    t = ObjectTopMM() - t;
    const MMPoint s = StartOffset();
    const MMPoint e = EndOffset();
    canvas.moveTo(RoundToPixel(scale * (l + s.x)), RoundToPixel(scale * (t + s.y)));
    canvas.lineTo(RoundToPixel(scale * (l + e.x)), RoundToPixel(scale * (t + e.y)));
}

void TVLLine::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                      Extended clipAdjustY)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    // No canvas from BeginCellPrint means nothing is printed for this cell.
    if (!cell.canvas)
        return;
    const MMPoint s = StartOffset();
    const MMPoint e = EndOffset();
    // Page millimetres: the cell box's corner plus the margin-based offsets, so the printed ends
    // match the designer's.
    const Extended x1 = cell.box.X1 + s.x, y1 = cell.box.Y1 + s.y, x2 = cell.box.X1 + e.x,
                   y2 = cell.box.Y1 + e.y;
    if (HasHeads()) {
        // With a head the arrow call is used, which also takes the sizes, styles and direction;
        // both calls receive the cell's outer and inner values.
        cell.canvas->ArrowClipped(VLPUnitCode::Millimeters, x1, y1, x2, y2, m_startStyle, m_startSize,
                                  m_endStyle, m_endSize, m_direction, cell.outer, cell.inner);
    } else {
        cell.canvas->LineClipped(VLPUnitCode::Millimeters, x1, y1, x2, y2, cell.outer, cell.inner);
    }
}

void TVLLine::DrawDragShape(const DeviceRect &r)
{
    // Without a designer there is no band to draw.
    if (!Designer())
        return;
    const QPoint s = StartPointIn(r);
    const QPoint e = EndPointIn(r);
    Designer()->drawBandShape({BandShapeKind::Line, {s.x(), s.y(), e.x(), e.y()}});
}

// --- hit tests ---

bool TVLLine::HitTest(int x, int y) const
{
    // The tolerance is half the pen width in pixels plus kHitTolerance: a 1 mm pen accepts points
    // within MMToPixels(0.5) + 4 pixels of the segment.
    const QPoint origin(Left(), Top());
    return SegmentHitTest(StartPoint() + origin, EndPoint() + origin, {x, y},
                          MMToPixels(PenWidthMM() / 2) + kHitTolerance);
}

bool TVLLine::IntersectsRect(const DeviceRect &r, bool partial) const
{
    if (partial) {
        const QPoint origin(Left(), Top());
        const QPoint s = StartPoint() + origin;
        const QPoint e = EndPoint() + origin;
        // A band 2 pixels to either side of the segment.  One parallelogram
        // collapses to nothing for a line running along its own diagonal
        // (top-left to bottom-right), so the one across the other diagonal
        // is added: together they cover every direction.
        QRegion band(QPolygon({s - QPoint(2, 2), e - QPoint(2, 2), e + QPoint(2, 2), s + QPoint(2, 2)}),
                     Qt::OddEvenFill);
        band +=
            QRegion(QPolygon({s + QPoint(-2, 2), e + QPoint(-2, 2), e + QPoint(2, -2), s + QPoint(2, -2)}),
                    Qt::OddEvenFill);
        return shapes::RegionMeets(band, r);
    }
    // Full selection: the segment's box, one pixel wider and taller, must lie wholly inside the
    // normalized r; the margin around the segment does not count.
    const QRect seg = GetObjectBounds();
    const DeviceRect b{seg.x(), seg.y(), seg.x() + seg.width() + 1, seg.y() + seg.height() + 1};
    const DeviceRect n = r.normalized();
    return n.left <= b.left && n.top <= b.top && b.right <= n.right && b.bottom <= n.bottom;
}

// --- moving and resizing ---

void TVLLine::EndMove(int x, int y)
{
    if (!m_bandHidden) {
        // The band was last shown at the box shifted by the last band point's offset from the drag
        // start; drawing it there again removes it.
        const QPoint d = m_lastBandPoint - m_dragStart;
        DrawDragShape(DeviceRect{Left(), Top(), Left() + Width(), Top() + Height()}.translated(d.x(), d.y()));
    }
    // Marked hidden before the lock test, so a locked object does not keep the band flag set.
    m_bandHidden = true;
    if (Locked())
        return;
    // The move uses the release point, not the last band point.
    MoveBy(x - m_dragStart.x(), y - m_dragStart.y());
}

void TVLLine::MoveBy(int dx, int dy)
{
    // A zero displacement does nothing, and a locked line never moves.
    if (Locked() || (dx == 0 && dy == 0))
        return;
    // The millimetres move by the displacement itself: converting the new
    // pixel position back would drop the exact 5 mm margin.
    const int left = Left(), top = Top(), width = Width(), height = Height();
    SetObjectBounds(ObjectLeftMM() + PixelsToMM(dx), ObjectTopMM() + PixelsToMM(dy), ObjectWidthMM(),
                    ObjectHeightMM());
    // The pixel box is shifted from the values read before SetObjectBounds by the same
    // displacement, rather than recomputed from the millimetres.
    SetPixelBoundsRaw(left + dx, top + dy, width, height);
}

void TVLLine::ApplyShiftConstraint(int &x, int &y) const
{
    if (!ShiftDown())
        return;
    // The axis with the smaller displacement is pinned to the drag start; a tie pins y. Example:
    // start (100, 100), point (130, 110): 30 is not below 10, so y becomes 100 and the drag is
    // horizontal.
    if (std::abs(x - m_dragStart.x()) < std::abs(y - m_dragStart.y()))
        x = m_dragStart.x();
    else
        y = m_dragStart.y();
}

bool TVLLine::ResizeBy(int dx, int dy)
{
    if (Locked() || (dx == 0 && dy == 0))
        return false;
    const int width = Width() + dx;
    const int height = Height() + dy;
    // The box must hold twice the margin, so the segment's box never gets a negative size; a
    // refused resize changes nothing and answers false.
    const int least = MMToPixels(2 * kMarginMM);
    if (width < least || height < least)
        return false;
    const int left = Left(), top = Top();
    // Left and top stay in place in millimetres and pixels; only the size changes.
    SetObjectBounds(ObjectLeftMM(), ObjectTopMM(), PixelsToMM(width), PixelsToMM(height));
    SetPixelBoundsRaw(left, top, width, height);
    return true;
}

void TVLLine::BeginResize(int x, int y, int handle)
{
    // A grouped line scales with its group by its segment, not by its
    // margin box: the base takes its edge shares from the pixel bounds,
    // so it is shown the segment's box for the moment.
    const int left = Left(), top = Top(), width = Width(), height = Height();
    const QRect seg = GetObjectBounds();
    SetPixelBoundsRaw(seg.x(), seg.y(), seg.width(), seg.height());
    TVLGraphic::BeginResize(x, y, handle);
    // Restored at once, so only the base's start-of-resize state sees the segment's box.
    SetPixelBoundsRaw(left, top, width, height);
}

void TVLLine::EndResize(int x, int y)
{
    // A band on the screen goes first, also for an object locked during
    // the gesture: returning before would leave it behind.
    if (!m_bandHidden)
        DrawDragShape(m_lastBandRect);
    const int handle = m_resizeHandle;
    // Locked, or no valid handle recorded by BeginResize: only the band flag is set.
    if (Locked() || handle < 1 || handle > 8) {
        m_bandHidden = true;
        return;
    }
    if (isCornerHandle(handle))
        ApplyShiftConstraint(x, y);
    const int dx = x - m_dragStart.x();
    const int dy = y - m_dragStart.y();
    EdgeShift d;
    // Top and bottom side handles pass dy only, left and right side handles dx only, corners both.
    if (handle == 2 || handle == 7)
        d = EdgeDeltas(0, dy, 0, dy);
    else if (handle == 4 || handle == 5)
        d = EdgeDeltas(dx, 0, dx, 0);
    else
        d = EdgeDeltas(dx, dy, dx, dy);

    // New edges of the segment's box in designer pixels, each shifted by EdgeDeltas' share for
    // that edge.
    const QRect seg = GetObjectBounds();
    const int l = seg.x() + d.left;
    const int t = seg.y() + d.top;
    const int r = seg.x() + seg.width() + d.right;
    const int b = seg.y() + seg.height() + d.bottom;
    QPoint fixed, dragged;
    // The dragged corner is on the handle's side and the opposite one stays fixed; the rectangle
    // runs from fixed to dragged, the order DirectionOfRect reads as start and end.
    switch (handle) {
    case 1:
    case 2:
    case 4:
        fixed = {r, b}, dragged = {l, t};
        break;
    case 3:
        fixed = {l, b}, dragged = {r, t};
        break;
    case 6:
        fixed = {r, t}, dragged = {l, b};
        break;
    default: // 5, 7, 8
        fixed = {l, t}, dragged = {r, b};
        break;
    }
    // A line without a direction takes it from the vector from fixed to dragged, as a newly drawn
    // line does.
    if (m_direction == TLineDirection::ldNone) {
        m_direction = DirectionOfRect({fixed.x(), fixed.y(), dragged.x(), dragged.y()});
    } else {
        // Each end keeps its corner: a side dragged across the opposite one
        // turns the box over on that axis.
        if (l > r)
            m_direction = mirrorLeftRight(m_direction);
        if (t > b)
            m_direction = mirrorTopBottom(m_direction);
    }
    // SetBoundsRect keeps the direction just set and only normalizes the rectangle.
    SetBoundsRect({fixed.x(), fixed.y(), dragged.x(), dragged.y()});
    m_bandHidden = true;
}

void TVLLine::FitToSheet()
{
    const LabelShapeInfo s = LabelShape();
    // The segment's box becomes the label shape, with the margin added around it.
    SetObjectBounds(s.Left - kMarginMM, s.Top - kMarginMM, s.Width + 2 * kMarginMM, s.Height + 2 * kMarginMM);
    // Selection handles are refreshed only when a designer is attached.
    if (Designer())
        Designer()->updateHandlesOf(*this);
}

bool TVLLine::Edit(EditAction action)
{
    return shapes::EditShape(*this, action);
}
