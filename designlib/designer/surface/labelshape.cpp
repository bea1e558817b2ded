/*
 * TVLSheet keeps the label outline's lengths in millimetres and converts them through the
 * designer's ruler unit on every get and set, so a unit change alters no stored length. Each
 * setter updates its field, lays the pixel paint box out again where position or size is involved,
 * and asks the designer to repaint; moves of a visible shape also report the new pixel indent.
 * SetWidth and SetHeight finish by re-centring through SetLeft or SetTop, so one size change gives
 * a box resize, a move, two repaint requests and the recorded shift.
 */
#include "designlib/designer/surface/labelshape.h"

#include "designlib/designer/surface/designermodel.h"

TVLSheet::TVLSheet(TVLDesignerModel &designer) : m_designer(designer) {}

Extended TVLSheet::toMM(Extended units) const
{
    return UnitsToMM(units, m_designer.RulerUnit());
}

Extended TVLSheet::toUnits(Extended mm) const
{
    return MMToUnits(mm, m_designer.RulerUnit());
}

int TVLSheet::shadowExtent() const
{
    // A picture paper has no shadow: its paint box is the shape itself.
    return m_style == TVLSheetStyle::stImage ? 0 : kShadowOffset;
}

// A box whose right and bottom edges stay inside the pixel range, however
// large the lengths it was made from.
QRect TVLSheet::boxAt(int left, int top, int width, int height)
{
    QRect box;
    // Width and height are widened to 64 bits before the minus one, so width 0 gives right = left
    // - 1, an empty box, and left 10 with width 5 gives right 14 and a QRect width of 5.
    box.setCoords(left, top, SaturatedAdd(left, std::int64_t{width} - 1),
                  SaturatedAdd(top, std::int64_t{height} - 1));
    return box;
}

void TVLSheet::repaint()
{
    m_designer.SheetChanged();
}

Extended TVLSheet::GetLeft() const
{
    return toUnits(m_left);
}
Extended TVLSheet::GetTop() const
{
    return toUnits(m_top);
}
Extended TVLSheet::GetWidth() const
{
    return toUnits(m_width);
}
Extended TVLSheet::GetHeight() const
{
    return toUnits(m_height);
}
Extended TVLSheet::GetRoundWidth() const
{
    return toUnits(m_roundWidth);
}
Extended TVLSheet::GetRoundHeight() const
{
    return toUnits(m_roundHeight);
}

void TVLSheet::SetLeft(Extended x)
{
    m_left = toMM(x);
    // Only the left edge moves: the box keeps its width, which already includes any shadow.
    m_box = boxAt(m_designer.UnitsToPixels(x), m_box.top(), m_box.width(), m_box.height());
    repaint();
    if (m_visible)
        m_designer.SheetIndentChanged(Qt::Horizontal, m_box.left());
}

void TVLSheet::SetTop(Extended y)
{
    m_top = toMM(y);
    m_box = boxAt(m_box.left(), m_designer.UnitsToPixels(y), m_box.width(), m_box.height());
    repaint();
    if (m_visible)
        m_designer.SheetIndentChanged(Qt::Vertical, m_box.top());
}

void TVLSheet::SetWidth(Extended w)
{
    m_width = toMM(w);
    // The paint box is the shape plus its shadow: a shape 100 pixels wide gives a box of 103, or
    // of 100 for a picture paper.
    m_box = boxAt(m_box.left(), m_box.top(), SaturatedAdd(m_designer.UnitsToPixels(w), shadowExtent()),
                  m_box.height());
    const Extended oldCenter = CenterLeft;
    // Centring in the frame: a frame 120 units wide and w of 90 give 15, and a shape wider than
    // the frame is clamped to start at 0.
    CenterLeft = (m_designer.FrameWidthUnits() - w) / 2;
    if (CenterLeft < 0)
        CenterLeft = 0;
    SetLeft(CenterLeft);
    // Taken after SetLeft has already moved the box and reported the indent.
    ShiftX = oldCenter - CenterLeft;
}

void TVLSheet::SetHeight(Extended h)
{
    m_height = toMM(h);
    m_box = boxAt(m_box.left(), m_box.top(), m_box.width(),
                  SaturatedAdd(m_designer.UnitsToPixels(h), shadowExtent()));
    const Extended oldCenter = CenterTop;
    CenterTop = (m_designer.FrameHeightUnits() - h) / 2;
    if (CenterTop < 0)
        CenterTop = 0;
    SetTop(CenterTop);
    ShiftY = oldCenter - CenterTop;
}

void TVLSheet::SetRoundWidth(Extended value)
{
    m_roundWidth = toMM(value);
    repaint();
}

void TVLSheet::SetRoundHeight(Extended value)
{
    m_roundHeight = toMM(value);
    repaint();
}

void TVLSheet::SetVisible(bool visible)
{
    // An unchanged value returns early, sparing a rebuild of the clip region.
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Objects clip to the region; a hidden shape must not keep clipping.
    m_designer.UpdateSheetRegion();
    repaint();
}

void TVLSheet::SetStyle(TVLSheetStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    // A picture paper has no shadow: the paint box changes size with it.
    UpdateBounds();
}

void TVLSheet::SetBrush(const CanvasBrush &brush)
{
    m_brush = brush;
    StyleChanged();
}

void TVLSheet::SetShadowColor(TColor color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    repaint();
}

const QImage &TVLSheet::Picture() const
{
    // A static null image, because the result is a reference and must outlive the call when no
    // side is chosen.
    static const QImage none;
    switch (m_pictureSide) {
    case SheetPictureSide::Portrait:
        return m_pictureP;
    case SheetPictureSide::Landscape:
        return m_pictureL;
    case SheetPictureSide::None:
        break;
    }
    return none;
}

void TVLSheet::SetPicture(SheetPictureSide side)
{
    m_pictureSide = side;
    repaint();
}

void TVLSheet::SetPicture_P(const QImage &image)
{
    m_pictureP = image;
    repaint();
}

void TVLSheet::SetPicture_L(const QImage &image)
{
    m_pictureL = image;
    repaint();
}

void TVLSheet::UpdateBounds()
{
    m_designer.UpdateSheetRegion();
    // Every edge is derived afresh from the stored millimetres through the current units and zoom,
    // so the box matches whatever changed.
    m_box = boxAt(m_designer.UnitsToPixels(GetLeft()), m_designer.UnitsToPixels(GetTop()),
                  SaturatedAdd(m_designer.UnitsToPixels(GetWidth()), shadowExtent()),
                  SaturatedAdd(m_designer.UnitsToPixels(GetHeight()), shadowExtent()));
    repaint();
}

void TVLSheet::Assign(const TVLSheet &source)
{
    if (&source == this)
        return;
    m_width = source.m_width;
    m_height = source.m_height;
    // GetWidth and GetHeight already read the copied sizes, so the centring uses the source's
    // size; unlike SetWidth it is not clamped at 0, and the paint box, corners, hole and look stay
    // this shape's own.
    m_left = toMM((m_designer.FrameWidthUnits() - GetWidth()) / 2);
    m_top = toMM((m_designer.FrameHeightUnits() - GetHeight()) / 2);
}

void TVLSheet::StyleChanged()
{
    repaint();
}
