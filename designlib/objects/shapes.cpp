/*
 * Rectangles and ellipses as label-design objects, with the shape helpers they share. Each object
 * draws itself three ways: Paint on the designer in pixels, with the pen kept inside the control
 * and clipped to the sheet; DrawToCanvas on a label image, at a pixels-per-millimetre scale from
 * the image's origin; and PrintTo through the recording canvas in millimetres. Clicks go through
 * one region-based hit test, and selection rectangles go through IntersectsRect.
 */
#include "designlib/objects/shapes.h"

#include "designlib/objects/cellclip.h"
#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/graphics/canvas.h"

#include <QRegion>

namespace {

// Pixels around the outline that still count as a hit. It grows the shape outward and, for a
// hollow shape, shrinks the cut-out inward.
constexpr int kHitTolerance = 4;

// Text numbers of the kind names and captions.
constexpr std::uint32_t kTextProperties = 15;
constexpr std::uint32_t kTextRect = 20;
constexpr std::uint32_t kTextRoundRectProperties = 21;
constexpr std::uint32_t kTextEllipse = 26;

enum class HitShape { RoundRect, Ellipse };

// Builds the shape's region grown by tol on every side and, when hollow, subtracts the region
// shrunk by tol, leaving a ring 2*tol wide. Example: with tol 4 and an outline from x 10 to 110,
// the outer region spans 6 to 114 and the hole spans 14 to 106, so a hollow shape is hit at x 12
// but not at x 60.
bool shapeHitTest(HitShape shape, QPoint tl, QPoint br, int cw, int ch, bool hollow, int tol, QPoint p)
{
    auto region = [&](const DeviceRect &r) {
        return shape == HitShape::Ellipse ? Canvas::ellipticRegion(r) : Canvas::roundRectRegion(r, cw, ch);
    };
    QRegion hit = region({tl.x() - tol, tl.y() - tol, br.x() + tol, br.y() + tol});
    if (hollow)
        hit -= region({tl.x() + tol, tl.y() + tol, br.x() - tol, br.y() - tol});
    return hit.contains(p);
}

} // namespace

bool RoundRectHitTest(QPoint topLeft, QPoint bottomRight, int cornerWidth, int cornerHeight, bool hollow,
                      int tolerance, QPoint p)
{
    return shapeHitTest(HitShape::RoundRect, topLeft, bottomRight, cornerWidth, cornerHeight, hollow,
                        tolerance, p);
}

bool EllipseHitTest(QPoint topLeft, QPoint bottomRight, bool hollow, int tolerance, QPoint p)
{
    return shapeHitTest(HitShape::Ellipse, topLeft, bottomRight, 0, 0, hollow, tolerance, p);
}

namespace shapes {

DeviceRect InsetPaintBox(int pen, int width, int height)
{
    // A pen is centred on the outline: moving the box in by half the pen
    // keeps the whole stroke inside the control.
    const int half = pen / 2;
    // One pixel is added back for any non-zero pen. Example: pen 3 over a 100 by 50 control gives
    // half 1 and the box {1, 1, 99, 49}, while pen 0 gives {0, 0, 100, 50}.
    const int extra = pen == 0 ? 0 : 1;
    return {half, half, half + width - pen + extra, half + height - pen + extra};
}

void ClipToSheet(const TVLGraphic &object, Canvas &canvas)
{
    const DesignHost *designer = object.Designer();
    if (!designer || !designer->clippingScreen())
        return;
    // The sheet region is in designer coordinates, and shifting it by the object's negated
    // position puts it in the canvas's object-relative ones.
    canvas.setClipRegion(designer->sheetRegion().translated(-object.Left(), -object.Top()));
}

void ThumbnailOrigin(const TVLGraphic &object, Extended &left, Extended &top)
{
    // Stays zero unless the designer's layout mode is 3 or 5, where the label shape's corner
    // becomes the origin.
    left = 0;
    top = 0;
    const DesignHost *designer = object.Designer();
    if (designer && (designer->layoutMode() == 3 || designer->layoutMode() == 5)) {
        const LabelShapeInfo s = designer->labelShape();
        left = s.Left;
        top = s.Top;
    }
}

void ApplyThumbnailStyle(const TVLGraphic &object, Canvas &canvas, Extended scale)
{
    canvas.setBrush(object.Brush());
    CanvasPen pen = object.Pen().toCanvasPen();
    // The pen width comes from the millimetre width at the image's scale, not from the designer's
    // pixel width.
    pen.width = RoundToPixel(scale * object.PenWidthMM());
    canvas.setPen(pen);
}

bool RegionMeets(const QRegion &region, const DeviceRect &r)
{
    // Normalising first lets a selection dragged up or leftwards, with its corners swapped, still
    // meet the region.
    return region.intersects(r.normalized().toQRect());
}

bool EditShape(TVLGraphic &object, EditAction action)
{
    // Only the properties action opens a dialog. Every path returns true, so the result never says
    // whether the dialog was accepted.
    if (action != EditAction::Properties)
        return true;
    auto *host = dynamic_cast<TextLabelHost *>(object.Designer());
    if (!host || !host->editProperties(object))
        return true;
    object.Designer()->setModified(true);
    host->renderCurrentLabelImage();
    return true;
}

} // namespace shapes

namespace {

// The object's millimetre box relative to the label image's origin. Each edge is converted from
// its own millimetre position, rather than a converted width being added to a converted left.
DeviceRect thumbnailBox(const TVLGraphic &g, Extended scale)
{
    Extended l = 0, t = 0;
    shapes::ThumbnailOrigin(g, l, t);
    l = g.ObjectLeftMM() - l;
    t = g.ObjectTopMM() - t;
    return {RoundToPixel(scale * l), RoundToPixel(scale * t), RoundToPixel(scale * (l + g.ObjectWidthMM())),
            RoundToPixel(scale * (t + g.ObjectHeightMM()))};
}

void prepareScreen(const TVLGraphic &g, Canvas &canvas)
{
    canvas.setPen(g.Pen().toCanvasPen());
    canvas.setBrush(g.Brush());
    shapes::ClipToSheet(g, canvas);
}

} // namespace

// --- rectangle ---

TVLRect::TVLRect(DesignHost *owner) : TVLGraphic(owner)
{
    SetObjectType(TObjectType::otRect);
    // A new rectangle starts with a clear brush, which also makes HitTest treat it as hollow until
    // a fill is chosen.
    SetBrush({Brush().color, BrushStyle::Clear});
    SetKindName(GetLanguageText(kTextRect));
}

QString TVLRect::PropertiesCaption() const
{
    // IsRounded needs only one non-zero radius, so a rectangle with one zero radius draws rounded
    // but keeps the plain caption.
    if (m_roundWidth > 0 && m_roundHeight > 0)
        return GetLanguageText(kTextRoundRectProperties);
    return KindName() + GetLanguageText(kTextProperties);
}

void TVLRect::Paint(Canvas &canvas)
{
    prepareScreen(*this, canvas);
    const DeviceRect box = shapes::InsetPaintBox(Pen().width, Width(), Height());
    if (IsRounded())
        canvas.roundRect(box, cornerWidthPx(), cornerHeightPx());
    else
        canvas.rectangle(box);
}

bool TVLRect::HitTest(int x, int y) const
{
    // With a clear brush a click counts only near the outline; a filled rectangle is hit anywhere
    // inside as well.
    return RoundRectHitTest({Left(), Top()}, {Left() + Width(), Top() + Height()}, cornerWidthPx(),
                            cornerHeightPx(), Brush().style == BrushStyle::Clear, kHitTolerance, {x, y});
}

void TVLRect::DrawToCanvas(Canvas &canvas, Extended scale)
{
    shapes::ApplyThumbnailStyle(*this, canvas, scale);
    const DeviceRect box = thumbnailBox(*this, scale);
    // The radii are millimetres: at 4 pixels per millimetre, a 2 mm radius becomes a 16-pixel
    // corner ellipse.
    if (IsRounded())
        canvas.roundRect(box, RoundToPixel(scale * 2 * m_roundWidth),
                         RoundToPixel(scale * 2 * m_roundHeight));
    else
        canvas.rectangle(box);
}

void TVLRect::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                      Extended clipAdjustY)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    if (!cell.canvas)
        return;
    if (IsRounded()) {
        // The recording canvas takes the corner ellipse, twice the radii, so
        // that the page shows the corners the designer shows.
        cell.canvas->RoundRectClipped(VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                                      cell.box.Y2, 2 * m_roundWidth, 2 * m_roundHeight, cell.outer,
                                      cell.inner, false);
    } else {
        cell.canvas->RectangleClipped(VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                                      cell.box.Y2, cell.outer, cell.inner);
    }
}

void TVLRect::DrawDragShape(const DeviceRect &r)
{
    if (!Designer())
        return;
    if (IsRounded())
        Designer()->drawBandShape({BandShapeKind::RoundRect, r, cornerWidthPx(), cornerHeightPx()});
    else
        Designer()->drawBandShape({BandShapeKind::Rectangle, r});
}

bool TVLRect::IntersectsRect(const DeviceRect &r, bool partial) const
{
    // Only a partial test on a rounded rectangle checks the corner-cut region, so touching just a
    // corner's empty area does not select it.
    if (!partial || !IsRounded())
        return TVLGraphic::IntersectsRect(r, partial);
    // Single radii here: the region is a little fuller than the painted shape.
    const DeviceRect b{Left(), Top(), Left() + Width() + 1, Top() + Height() + 1};
    return shapes::RegionMeets(
        Canvas::roundRectRegion(b, MMToPixels(m_roundWidth), MMToPixels(m_roundHeight)), r);
}

// --- ellipse ---

TVLEllipse::TVLEllipse(DesignHost *owner) : TVLGraphic(owner)
{
    SetObjectType(TObjectType::otEllipse);
    SetBrush({Brush().color, BrushStyle::Clear});
    SetKindName(GetLanguageText(kTextEllipse));
}

QString TVLEllipse::PropertiesCaption() const
{
    return KindName() + GetLanguageText(kTextProperties);
}

void TVLEllipse::Paint(Canvas &canvas)
{
    prepareScreen(*this, canvas);
    canvas.ellipse(shapes::InsetPaintBox(Pen().width, Width(), Height()));
}

bool TVLEllipse::HitTest(int x, int y) const
{
    return EllipseHitTest({Left(), Top()}, {Left() + Width(), Top() + Height()},
                          Brush().style == BrushStyle::Clear, kHitTolerance, {x, y});
}

void TVLEllipse::DrawToCanvas(Canvas &canvas, Extended scale)
{
    shapes::ApplyThumbnailStyle(*this, canvas, scale);
    canvas.ellipse(thumbnailBox(*this, scale));
}

void TVLEllipse::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                         Extended clipAdjustY)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    if (!cell.canvas)
        return;
    cell.canvas->EllipseClipped(VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2, cell.box.Y2,
                                cell.outer, cell.inner, false);
}

void TVLEllipse::DrawDragShape(const DeviceRect &r)
{
    if (Designer())
        Designer()->drawBandShape({BandShapeKind::Ellipse, r});
}

bool TVLEllipse::IntersectsRect(const DeviceRect &r, bool partial) const
{
    // Only a partial test uses the elliptic region, so touching the bounding box outside the
    // ellipse leaves it unselected.
    if (!partial)
        return TVLGraphic::IntersectsRect(r, partial);
    const DeviceRect b{Left(), Top(), Left() + Width() + 1, Top() + Height() + 1};
    return shapes::RegionMeets(Canvas::ellipticRegion(b), r);
}
