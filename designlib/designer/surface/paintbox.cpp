/*
 * Paints the sheet shape under the design objects and answers whether a client point hits it,
 * reading the sheet, its region and the scroll position from the designer model. ClientBounds, the
 * paint box bounds moved back by the scroll position, is the box that every fill is clipped to.
 * Paint refreshes the sheet region first and draws nothing when there is none. A sheet with mixed
 * labels gets a shadow and fill only for mix shape kinds 1 and 2. Otherwise the sheet style
 * chooses between shadow and fill, the picture, or nothing.
 */
#include "designlib/designer/surface/paintbox.h"

#include "designlib/designer/surface/designermodel.h"
#include "platform/graphics/canvas.h"

QRect TVLPaintBox::ClientBounds() const
{
    return m_designer.Sheet().PaintBoxBounds().translated(-m_designer.ScrollPosition());
}

bool TVLPaintBox::Contains(const QPoint &clientPoint) const
{
    const TVLSheet &sheet = m_designer.Sheet();
    if (!sheet.Visible())
        return false;
    // Without mixed labels, Paint draws nothing for the disc and free styles, so they take no
    // mouse input either.
    if (m_designer.SheetInfo().MixedLabelCnt < 1 &&
        (sheet.Style() == TVLSheetStyle::stCDDisc || sheet.Style() == TVLSheetStyle::stFree))
        return false;
    return ClientBounds().contains(clientPoint);
}

void TVLPaintBox::paintShadowAndFill(Canvas &canvas, const QRect &box)
{
    const TVLSheet &sheet = m_designer.Sheet();
    const QRegion region = m_designer.SheetRegion();
    const DeviceRect client = DeviceRect::fromQRect(box);
    const int d = TVLSheet::kShadowOffset;
    // The shadow is the region moved kShadowOffset right and down. The fill then covers the
    // unmoved region, so only the offset strip of shadow stays visible; swapping the two fills
    // would hide the shape under its shadow.
    canvas.setClipRegion(region.translated(d, d).intersected(box));
    canvas.setBrush({sheet.ShadowColor(), BrushStyle::Solid});
    canvas.fillRect(client);
    canvas.setClipRegion(region.intersected(box));
    canvas.setBrush({sheet.Brush().color, BrushStyle::Solid});
    canvas.fillRect(client);
    canvas.removeClipRegion();
}

void TVLPaintBox::Paint(Canvas &canvas)
{
    const TVLSheet &sheet = m_designer.Sheet();
    if (!sheet.Visible())
        return;
    // This must run before HasSheetRegion and the SheetRegion reads below, which use the refreshed
    // region.
    m_designer.UpdateSheetRegion();
    if (!m_designer.HasSheetRegion())
        return;
    const QRect box = ClientBounds();
    if (m_designer.SheetInfo().MixedLabelCnt >= 1) {
        const int kind = m_designer.MixShapeKind();
        if (kind == 1 || kind == 2)
            paintShadowAndFill(canvas, box);
        return;
    }
    switch (sheet.Style()) {
    case TVLSheetStyle::stRectangle:
    case TVLSheetStyle::stEllipse:
        paintShadowAndFill(canvas, box);
        break;
    case TVLSheetStyle::stImage:
        canvas.setClipRegion(m_designer.SheetRegion().intersected(box));
        if (!sheet.Picture().isNull()) {
            canvas.stretchDraw(DeviceRect::fromQRect(box), sheet.Picture());
        } else {
            canvas.setBrush({sheet.Brush().color, BrushStyle::Solid});
            canvas.fillRect(DeviceRect::fromQRect(box));
        }
        canvas.removeClipRegion();
        break;
    case TVLSheetStyle::stCDDisc:
    case TVLSheetStyle::stFree:
        break;
    }
}
