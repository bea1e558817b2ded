/*
 * Four drop-down pickers that draw each item as a picture of a fill pattern, a line style, a line
 * width or an arrow head. Each one keeps its chosen value in a member that is separate from the
 * list's current index. Each constructor builds the items first and then calls ApplyValue, which
 * passes the default value through its setter to select the matching item. A setter that accepts a
 * value moves the selection, and it emits changed only when the value differs; Click works the
 * other way, turning the picked index into a value. Changing a limit, the style set or the arrow
 * position rebuilds the items, selects the value again and always emits changed.
 */
#include "designlib/designer/dialogs/stylepickers.h"

#include "designlib/printengine/measures.h"
#include "platform/graphics/canvas.h"

namespace {

// The frame every picture but the arrow's sits in.
DeviceRect frameOf(const DeviceRect &r)
{
    // Insets two pixels left and right and one pixel top and bottom, so an item spanning x 0 to
    // 100 and y 0 to 17 gets a frame from x 2 to 98 and y 1 to 16.
    return {r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
}

int middleOf(const DeviceRect &r)
{
    // Integer halving rounds towards the top, so top 0 and bottom 17 give 8.
    return r.top + (r.bottom - r.top) / 2;
}

QString widthText(int number)
{
    return QStringLiteral("Ancho %1").arg(number);
}

} // namespace

// ---------------------------------------------------------------------------
// Fill patterns

TFillStyleComboBox::TFillStyleComboBox(QWidget *parent) : DrawComboBox(parent)
{
    // The items must exist before ApplyValue runs, because selecting a value sets the list's
    // current index.
    RebuildItems();
    ApplyValue();
}

void TFillStyleComboBox::SetFillStyle(BrushStyle style)
{
    // The check compares the enum ordinals; a rejected style leaves both the value and the
    // selection unchanged and emits nothing.
    if (style > m_maxFillStyle)
        return;
    const bool differs = style != m_fillStyle;
    m_fillStyle = style;
    // Item index and style ordinal are the same number, because DrawItem and Click both map index
    // i through brushStyleFromByte.
    setCurrentIndex(static_cast<int>(style));
    if (differs)
        emit changed();
}

void TFillStyleComboBox::SetMaxFillStyle(BrushStyle style)
{
    if (style == m_maxFillStyle)
        return;
    const BrushStyle current = m_fillStyle;
    m_maxFillStyle = style;
    // The rebuild replaces the items, so the kept value is selected again, and changed follows
    // even when the value itself did not change.
    RebuildItems();
    SetFillStyle(current);
    emit changed();
}

void TFillStyleComboBox::RebuildItems()
{
    QStringList texts;
    // There are always eight items, whatever the maximum; DrawItem paints each one from its index
    // alone and never from its text.
    for (int i = 1; i <= 8; ++i)
        texts << QString::number(i);
    SetItems(texts);
}

void TFillStyleComboBox::Click()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    const BrushStyle picked = brushStyleFromByte(index);
    // Picking the item that is already held emits nothing.
    if (picked == m_fillStyle)
        return;
    m_fillStyle = picked;
    emit changed();
}

void TFillStyleComboBox::DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const
{
    const DeviceRect frame = frameOf(rect);
    // a is a third of the item's height less two. For a 17 pixel item a is 5, and the band runs
    // from y 6 to 12, the middle of a frame that runs from y 1 to 16.
    const int a = (rect.bottom - rect.top - 2) / 3;
    const DeviceRect band{rect.left + 2, rect.top + a + 1, rect.right - 2, rect.top + 2 * a + 2};

    canvas.setPen(CanvasPen{DrawColor(), PenStyle::Solid, 1});
    canvas.setBrush(CanvasBrush{Color(), BrushStyle::Solid});
    // The frame is painted first in the background Color with a DrawColor outline, and every case
    // below draws over it.
    canvas.rectangle(frame);
    // A horizontal hatch is too fine to read at this height, so it is shown
    // as a band whose edges make two lines; the cross adds vertical hatching
    // over that band.
    if (index == static_cast<int>(BrushStyle::Horizontal)) {
        canvas.rectangle(band);
    } else if (index == static_cast<int>(BrushStyle::Cross)) {
        canvas.rectangle(band);
        // The vertical hatch covers the whole frame and is drawn after the band, so its lines
        // cross the band's two edges.
        canvas.setBrush(CanvasBrush{DrawColor(), BrushStyle::Vertical});
        canvas.rectangle(frame);
    } else {
        canvas.setBrush(CanvasBrush{DrawColor(), brushStyleFromByte(index)});
        canvas.rectangle(frame);
    }
}

// ---------------------------------------------------------------------------
// Line styles

TLineStyleComboBox::TLineStyleComboBox(QWidget *parent) : DrawComboBox(parent)
{
    RebuildItems();
    ApplyValue();
}

void TLineStyleComboBox::SetLineStyle(PenStyle style)
{
    if (style > m_maxLineStyle)
        return;
    const bool differs = style != m_lineStyle;
    m_lineStyle = style;
    // As with fill patterns, the item index is the pen style's ordinal, and penStyleFromByte maps
    // it back in Click and DrawItem.
    setCurrentIndex(static_cast<int>(style));
    if (differs)
        emit changed();
}

void TLineStyleComboBox::SetMaxLineStyle(PenStyle style)
{
    if (style == m_maxLineStyle)
        return;
    const PenStyle current = m_lineStyle;
    m_maxLineStyle = style;
    RebuildItems();
    SetLineStyle(current);
    emit changed();
}

void TLineStyleComboBox::RebuildItems()
{
    QStringList texts;
    // There is one item for each style from ordinal 0 up to and including the maximum, labelled
    // from one, so index 0 reads Ancho 1.
    for (int i = 0; i <= static_cast<int>(m_maxLineStyle); ++i)
        texts << widthText(i + 1);
    SetItems(texts);
}

void TLineStyleComboBox::Click()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    const PenStyle picked = penStyleFromByte(index);
    if (picked == m_lineStyle)
        return;
    m_lineStyle = picked;
    emit changed();
}

void TLineStyleComboBox::DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const
{
    const int mid = middleOf(rect);
    // A gray frame comes first, then the sample line in the item's own style, 5 pixels in from
    // each side at mid-height.
    canvas.setPen(CanvasPen{clGray, PenStyle::Solid, 1});
    canvas.setBrush(CanvasBrush{Color(), BrushStyle::Solid});
    canvas.rectangle(frameOf(rect));
    canvas.setPen(CanvasPen{DrawColor(), penStyleFromByte(index), 1});
    canvas.moveTo(rect.left + 5, mid);
    canvas.lineTo(rect.right - 5, mid);
}

// ---------------------------------------------------------------------------
// Line widths

TLineWidthComboBox::TLineWidthComboBox(QWidget *parent) : DrawComboBox(parent)
{
    RebuildItems();
    ApplyValue();
}

void TLineWidthComboBox::SetLineWidth(int width)
{
    const bool differs = width != m_lineWidth;
    m_lineWidth = width;
    // Width n sits at index n - 1. A width of 0 gives index -1, and a width above MaxLineWidth
    // gives an index with no item, so nothing is selected while the width is still kept.
    setCurrentIndex(width - 1);
    if (differs)
        emit changed();
}

Extended TLineWidthComboBox::LineWidthMM() const
{
    // Divides pixels by pixels per millimetre. At 96 pixels per inch, one millimetre is about 3.78
    // pixels, so width 4 gives about 1.06 mm.
    return static_cast<Extended>(m_lineWidth) / (static_cast<Extended>(VLPScreenPixelsPerInch()) / 25.4L);
}

void TLineWidthComboBox::SetMaxLineWidth(int width)
{
    if (width == m_maxLineWidth)
        return;
    const int current = m_lineWidth;
    m_maxLineWidth = width;
    RebuildItems();
    SetLineWidth(current);
    emit changed();
}

void TLineWidthComboBox::RebuildItems()
{
    QStringList texts;
    for (int i = 1; i <= m_maxLineWidth; ++i)
        texts << widthText(i);
    SetItems(texts);
}

void TLineWidthComboBox::Click()
{
    const int index = currentIndex();
    // Index 0 stands for width 1, and an unchanged width emits nothing.
    if (index < 0 || index + 1 == m_lineWidth)
        return;
    m_lineWidth = index + 1;
    emit changed();
}

void TLineWidthComboBox::DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const
{
    const int mid = middleOf(rect);
    const int w = index + 1;
    canvas.setPen(CanvasPen{clGray, PenStyle::Solid, 0});
    canvas.setBrush(CanvasBrush{Color(), BrushStyle::Solid});
    canvas.rectangle(frameOf(rect));
    canvas.setBrush(CanvasBrush{DrawColor(), BrushStyle::Solid});
    canvas.setPen(CanvasPen{DrawColor(), PenStyle::Solid, 1});
    // Draws a bar w pixels tall, centred on mid; with mid 8 and w 3 it runs from y 7 to 10.
    canvas.rectangle({rect.left + 4, mid - w / 2, rect.right - 4, mid - w / 2 + w});
}

// ---------------------------------------------------------------------------
// Arrow heads

TArrowStyleComboBox::TArrowStyleComboBox(QWidget *parent) : DrawComboBox(parent)
{
    RebuildItems();
    ApplyValue();
}

TArrowStyle TArrowStyleComboBox::styleOfItem(int index) const
{
    // Items are only ever the ordinals RebuildItems wrote.
    return static_cast<TArrowStyle>(itemText(index).toInt());
}

void TArrowStyleComboBox::SetArrowStyle(TArrowStyle style)
{
    // The search is linear because an item's index depends on which styles the set holds. With two
    // styles offered, the later ordinal sits at index 1 whatever its value.
    for (int i = 0; i < count(); ++i) {
        if (styleOfItem(i) != style)
            continue;
        const bool differs = style != m_arrowStyle;
        m_arrowStyle = style;
        setCurrentIndex(i);
        if (differs)
            emit changed();
        return;
    }
}

void TArrowStyleComboBox::SetArrowStyles(TArrowStyles styles)
{
    if (styles == m_arrowStyles)
        return;
    m_arrowStyles = styles;
    RebuildItems();
    // Tests the new set rather than the items; the two agree because RebuildItems has just listed
    // exactly the set's members.
    if (m_arrowStyles.contains(m_arrowStyle)) {
        SetArrowStyle(m_arrowStyle);
    } else if (count() > 0) {
        // With no item at all the value stays, as there is nothing to take.
        setCurrentIndex(0);
        // The value is taken from the first item without a signal here, and the single changed
        // below covers it.
        m_arrowStyle = styleOfItem(0);
    }
    emit changed();
}

void TArrowStyleComboBox::SetArrowPosition(TArrowPosition position)
{
    if (position == m_arrowPosition)
        return;
    m_arrowPosition = position;
    // The items are rebuilt from the same set because DrawItem reads m_arrowPosition, and the
    // value is selected again afterwards.
    RebuildItems();
    SetArrowStyle(m_arrowStyle);
    emit changed();
}

void TArrowStyleComboBox::RebuildItems()
{
    QStringList texts;
    // Items follow ordinal order, and each item's text is its ordinal, which styleOfItem parses
    // back.
    for (int i = 0; i < kArrowStyleCount; ++i)
        if (m_arrowStyles.contains(static_cast<TArrowStyle>(i)))
            texts << QString::number(i);
    SetItems(texts);
}

void TArrowStyleComboBox::Click()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    const TArrowStyle picked = styleOfItem(index);
    if (picked == m_arrowStyle)
        return;
    m_arrowStyle = picked;
    emit changed();
}

void TArrowStyleComboBox::DrawItem(Canvas &canvas, int index, const DeviceRect &rect) const
{
    const bool atEnd = m_arrowPosition == TArrowPosition::apEnd;
    const int mid = middleOf(rect);
    // e is the tip's x, 7 pixels in from the head's side; h is the head's base, 10 pixels further
    // inward, and the head spans 5 pixels above and below mid. With rect.right at 100 and the head
    // at the end, e is 93 and h is 83.
    const int e = atEnd ? rect.right - 7 : rect.left + 7;
    // Towards the inside of the sample line from the head's end.
    const int inward = atEnd ? -1 : 1;
    const int h = e + 10 * inward;
    const int y1 = mid - 5;
    const int y2 = mid + 5;

    canvas.setPen(CanvasPen{DrawColor(), PenStyle::Solid, 1});
    canvas.setBrush(CanvasBrush{DrawColor(), BrushStyle::Solid});
    canvas.moveTo(rect.left + 7, mid);
    canvas.lineTo(rect.right - 7, mid);

    // An index outside the items draws the bare line.
    const TArrowStyle style = index >= 0 && index < count() ? styleOfItem(index) : TArrowStyle::asNone;
    switch (style) {
    case TArrowStyle::asNone:
        break;
    case TArrowStyle::asArrow:
        canvas.polyline({{h, y1}, {e, mid}, {h, y2}});
        break;
    case TArrowStyle::asSolidArrow:
        canvas.polygon({{e, mid}, {h, y2}, {h, y1}});
        break;
    case TArrowStyle::asSolidArrow2:
        // The fourth point, 7 pixels in from the tip, cuts a notch into the base between the two
        // barbs.
        canvas.polygon({{e, mid}, {h, y2}, {e + 7 * inward, mid}, {h, y1}});
        break;
    case TArrowStyle::asDiamond:
        canvas.polygon({{e, mid}, {e + 5 * inward, y2}, {h, mid}, {e + 5 * inward, y1}});
        break;
    case TArrowStyle::asEllipse:
        // normalized swaps the edges when the head is at the end, where e at 93 lies to the right
        // of h at 83.
        canvas.ellipse(DeviceRect{e, y1, h, y2}.normalized());
        break;
    }
}
