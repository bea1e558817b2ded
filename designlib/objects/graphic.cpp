/*
 * Implements the base design object, which keeps its geometry in millimetres and derives its
 * designer pixel bounds from the zoom, the screen resolution and the scroll position. Setters
 * taking ruler units convert to millimetres and set the single pixel field they govern.
 * UpdateBounds recomputes every pixel field, and SetBoundsRect goes the other way before laying
 * out again. Look setters go through changeStyle and StyleChanged, which asks the designer to
 * repaint. Queries to the designer fall back to defaults when there is none. The album-revision
 * operations call their virtual do hooks only for an album designer.
 */
#include "designlib/objects/graphic.h"

#include "designlib/objects/texttable.h"
#include "platform/graphics/canvas.h"

#include <algorithm>

namespace {

// The tag of objects that belong to the current label, which a new designer
// hands out until told otherwise.
constexpr std::int32_t kOwnLabelTag = 10001;
// Outline width of a new object.
constexpr Extended kDefaultPenWidthMM = 0.2L;

} // namespace

TVLGraphic::TVLGraphic(DesignHost *owner) : m_designer(owner)
{
    // Without an owner the ruler unit stays millimetres.
    if (owner)
        m_rulerUnit = owner->rulerUnit();
    // Always 0.2 mm, whatever unit the designer works in: read through the
    // unit it would become a 5.08 mm outline in an inch designer.
    m_penWidth = kDefaultPenWidthMM;
    // The pixel pen width is derived at the initial 100 zoom and the current screen resolution.
    m_pen.width = MMToPixels(m_penWidth);
    m_font.name = GetLanguageText(1);
    m_font.size = 10;
    // An owner's page tag wins; otherwise the object belongs to the current label.
    m_labelNo = owner ? owner->pageTag() : kOwnLabelTag;
}

TVLGraphic::~TVLGraphic() = default;

// --- units and geometry ---

int TVLGraphic::ScreenDpi() const
{
    // This and the next three queries answer fixed defaults without a designer: the default
    // resolution, no scroll, an empty label shape and Shift up.
    return m_designer ? m_designer->screenDpi() : kDefaultScreenDpi;
}

QPoint TVLGraphic::ScrollPosition() const
{
    return m_designer ? m_designer->scrollPosition() : QPoint();
}

LabelShapeInfo TVLGraphic::LabelShape() const
{
    return m_designer ? m_designer->labelShape() : LabelShapeInfo();
}

bool TVLGraphic::ShiftDown() const
{
    return m_designer && m_designer->shiftDown();
}

std::int32_t TVLGraphic::MMToPixels(Extended mm) const
{
    return ::MMToPixels(mm, ScreenDpi(), m_zoom);
}

Extended TVLGraphic::PixelsToMM(std::int32_t px) const
{
    return ::PixelsToMM(px, ScreenDpi(), m_zoom);
}

void TVLGraphic::SetObjectLeft(Extended value)
{
    m_objectLeft = UnitsToMM(value, m_rulerUnit);
    // Subtracting the scroll makes m_left a client coordinate. For example, 20 mm at 100 px,
    // scrolled by 30, gives 70.
    m_left = MMToPixels(m_objectLeft) - ScrollPosition().x();
}

void TVLGraphic::SetObjectTop(Extended value)
{
    m_objectTop = UnitsToMM(value, m_rulerUnit);
    m_top = MMToPixels(m_objectTop) - ScrollPosition().y();
}

void TVLGraphic::SetObjectWidth(Extended value)
{
    m_objectWidth = UnitsToMM(value, m_rulerUnit);
    // Sizes ignore the scroll, since only positions shift with it.
    m_width = MMToPixels(m_objectWidth);
}

void TVLGraphic::SetObjectHeight(Extended value)
{
    m_objectHeight = UnitsToMM(value, m_rulerUnit);
    m_height = MMToPixels(m_objectHeight);
}

void TVLGraphic::SetPenWidth(Extended value)
{
    m_penWidth = UnitsToMM(value, m_rulerUnit);
    m_pen.width = MMToPixels(m_penWidth);
}

void TVLGraphic::SetZoom(int zoom)
{
    m_zoom = zoom;
    // All pixel fields are re-derived even when the zoom is unchanged.
    UpdateBounds();
}

void TVLGraphic::SetRulerUnit(TRulerUnit unit)
{
    // The same unit skips the repaint; the millimetre geometry never changes here.
    if (unit == m_rulerUnit)
        return;
    m_rulerUnit = unit;
    StyleChanged();
}

void TVLGraphic::SetPixelBoundsRaw(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void TVLGraphic::UpdateBounds()
{
    // The pen width follows the zoom like the bounds do.
    m_pen.width = MMToPixels(m_penWidth);
    const QPoint scroll = ScrollPosition();
    // Width and height convert on their own, so an object's pixel size
    // does not depend on where it stands.
    SetPixelBoundsRaw(MMToPixels(m_objectLeft) - scroll.x(), MMToPixels(m_objectTop) - scroll.y(),
                      MMToPixels(m_objectWidth), MMToPixels(m_objectHeight));
}

void TVLGraphic::SetBoundsRect(const DeviceRect &r)
{
    const DeviceRect n = r.normalized();
    const QPoint scroll = ScrollPosition();
    // The pixel rect is moved back to unscrolled pixels before converting. For example, left 10
    // with scroll 50 converts 60 px.
    m_objectLeft = PixelsToMM(scroll.x() + n.left);
    m_objectTop = PixelsToMM(scroll.y() + n.top);
    m_objectWidth = PixelsToMM(n.right - n.left);
    m_objectHeight = PixelsToMM(n.bottom - n.top);
    // The pixels are re-derived from the millimetres, so they can differ from r by rounding.
    UpdateBounds();
}

void TVLGraphic::SetObjectBounds(Extended left, Extended top, Extended width, Extended height)
{
    // The values are taken as millimetres with no unit conversion.
    m_objectLeft = left;
    m_objectTop = top;
    m_objectWidth = width;
    m_objectHeight = height;
    UpdateBounds();
}

QRect TVLGraphic::GetObjectBounds() const
{
    // QRect takes width and height, not right and bottom.
    return QRect(m_left, m_top, m_width, m_height);
}

// --- style ---

void TVLGraphic::StyleChanged()
{
    // Without a designer a style change is stored but nothing repaints.
    if (m_designer)
        m_designer->repaintObject(*this);
}

void TVLGraphic::SetBrush(const CanvasBrush &brush)
{
    changeStyle(m_brush, brush);
}

void TVLGraphic::SetPen(const GraphicPen &pen)
{
    changeStyle(m_pen, pen);
}

void TVLGraphic::SetFont(const CanvasFont &font)
{
    changeStyle(m_font, font);
}

void TVLGraphic::SetColor(TColor color)
{
    changeStyle(m_color, color);
}

bool TVLGraphic::AssignStyle(const TVLGraphic *source, std::int32_t flags)
{
    if (!source)
        return false;
    // Working on copies lets one comparison decide whether to repaint. The millimetre pen width
    // set below is not part of that comparison.
    CanvasBrush brush = m_brush;
    GraphicPen pen = m_pen;
    if (flags & StyleBrushColor)
        brush.color = source->m_brush.color;
    if (flags & StyleBrushStyle)
        brush.style = source->m_brush.style;
    if (flags & StylePenColor)
        pen.color = source->m_pen.color;
    if (flags & StylePenMode)
        pen.mode = source->m_pen.mode;
    if (flags & StylePenStyle)
        pen.style = source->m_pen.style;
    if (flags & StylePenWidth) {
        // The millimetre width goes along with the pixel width: printing,
        // zooming and saving all work from the millimetres, so copying the
        // pixels alone would be undone by the next zoom and never printed.
        pen.width = source->m_pen.width;
        m_penWidth = source->m_penWidth;
    }
    const bool changed = !(brush == m_brush) || !(pen == m_pen);
    m_brush = brush;
    m_pen = pen;
    if (changed)
        StyleChanged();
    return true;
}

// --- editing ---

bool TVLGraphic::Edit(EditAction)
{
    return true;
}

void TVLGraphic::ResetSerial() {}

void TVLGraphic::Paint(Canvas &) {}

bool TVLGraphic::HitTest(int x, int y) const
{
    // The hit area is widened by 4 pixels on each side. For example, left 10 and width 20 accept x
    // from 6 to 34.
    constexpr int tolerance = 4;
    return x >= m_left - tolerance && x <= m_left + m_width + tolerance && y >= m_top - tolerance &&
           y <= m_top + m_height + tolerance;
}

bool TVLGraphic::IntersectsRect(const DeviceRect &r, bool partial) const
{
    // The object counts one pixel beyond its right and bottom edges.
    const DeviceRect b{m_left, m_top, m_left + m_width + 1, m_top + m_height + 1};
    const DeviceRect s = r.normalized();
    const DeviceRect i{std::max(b.left, s.left), std::max(b.top, s.top), std::min(b.right, s.right),
                       std::min(b.bottom, s.bottom)};
    // An empty intersection means no overlap in either mode.
    if (i.isEmpty())
        return false;
    // Outside partial mode, the object must lie wholly inside: the overlap must equal its enlarged
    // bounds.
    return partial || i == b;
}

void TVLGraphic::MoveBy(int dx, int dy)
{
    // A locked object and a zero step both leave the geometry alone.
    if (m_locked || (dx == 0 && dy == 0))
        return;
    const QPoint scroll = ScrollPosition();
    // The millimetres come from the new position plus the scroll. The pixel fields are shifted
    // directly, so a move never jumps by rounding.
    m_objectLeft = PixelsToMM(m_left + dx + scroll.x());
    m_objectTop = PixelsToMM(m_top + dy + scroll.y());
    m_left += dx;
    m_top += dy;
}

bool TVLGraphic::ResizeBy(int dx, int dy)
{
    if (m_locked || (dx == 0 && dy == 0))
        return false;
    // A zero width or height is allowed; only negative results are refused.
    if (m_width + dx < 0 || m_height + dy < 0)
        return false;
    m_width += dx;
    m_height += dy;
    // The new pixel size becomes the stored millimetres.
    m_objectWidth = PixelsToMM(m_width);
    m_objectHeight = PixelsToMM(m_height);
    return true;
}

void TVLGraphic::FitToSheet()
{
    const LabelShapeInfo s = LabelShape();
    // The label shape's values are taken as millimetres.
    SetObjectBounds(s.Left, s.Top, s.Width, s.Height);
    // The designer redraws the selection handles for the new bounds.
    if (m_designer)
        m_designer->updateHandlesOf(*this);
}

void TVLGraphic::CenterOnSheet()
{
    const LabelShapeInfo s = LabelShape();
    // The size is kept and the object is centred. For example, a shape at 5 mm wide 100 with an
    // object 40 wide gives a left of 35.
    SetObjectBounds(s.Left + (s.Width - m_objectWidth) / 2, s.Top + (s.Height - m_objectHeight) / 2,
                    m_objectWidth, m_objectHeight);
    if (m_designer)
        m_designer->updateHandlesOf(*this);
}

// --- drawing ---

void TVLGraphic::DrawToCanvas(Canvas &canvas, Extended scale)
{
    Extended originLeft = 0;
    Extended originTop = 0;
    // In layout modes 3 and 5 the image origin is the label shape's corner; otherwise it is 0, 0.
    if (m_designer && (m_designer->layoutMode() == 3 || m_designer->layoutMode() == 5)) {
        const LabelShapeInfo s = m_designer->labelShape();
        originLeft = s.Left;
        originTop = s.Top;
    }
    const Extended l = m_objectLeft - originLeft;
    const Extended t = m_objectTop - originTop;
    // scale is in pixels per millimetre.
    canvas.rectangle({RoundToPixel(scale * l), RoundToPixel(scale * t),
                      RoundToPixel(scale * (l + m_objectWidth)), RoundToPixel(scale * (t + m_objectHeight))});
}

TVLGraphic::MMBox TVLGraphic::PrintBox(Extended cellLeft, Extended cellTop) const
{
    const LabelShapeInfo s = LabelShape();
    MMBox box;
    // The object keeps its offset from the label shape inside the cell. For example, cell left 20
    // with the object 10 mm right of the shape gives X1 30.
    box.X1 = cellLeft + (m_objectLeft - s.Left);
    box.Y1 = cellTop + (m_objectTop - s.Top);
    box.X2 = box.X1 + m_objectWidth;
    box.Y2 = box.Y1 + m_objectHeight;
    return box;
}

// --- the album revision's operations ---

bool TVLGraphic::AlbumRevision() const
{
    // False without a designer.
    return m_designer && m_designer->revision() == DesignerRevision::Album;
}

bool TVLGraphic::SetPixelBounds(const DeviceRect &r)
{
    if (!AlbumRevision())
        return false;
    doSetPixelBounds(r);
    return true;
}

bool TVLGraphic::LoadPictureAt(DeviceRect &r, const QString &fileName)
{
    // Outside an album designer the hook is never called.
    return AlbumRevision() && doLoadPictureAt(r, fileName);
}

bool TVLGraphic::LoadPicture(const QString &fileName)
{
    return AlbumRevision() && doLoadPicture(fileName);
}

bool TVLGraphic::Rotate180()
{
    return AlbumRevision() && doRotate180();
}

void TVLGraphic::doSetPixelBounds(const DeviceRect &r)
{
    // The base hook is a plain SetBoundsRect.
    SetBoundsRect(r);
}

bool TVLGraphic::doLoadPictureAt(DeviceRect &, const QString &)
{
    // The remaining base hooks do nothing and report success.
    return true;
}

bool TVLGraphic::doLoadPicture(const QString &)
{
    return true;
}

bool TVLGraphic::doRotate180()
{
    return true;
}
