/*
 * Fills a rectangle with colour bands and keeps the settings of a gradient object. VLDGradientFill
 * splits the box into bands along the run, blends each colour channel linearly between the two end
 * colours, and fills only the bands near the canvas's visible area. TVLGradRect stores its
 * colours, direction, precision and frame flag as look attributes, so a setter repaints only when
 * the value differs. Paint and DrawToCanvas each work out a pixel box and share drawOver, while
 * PrintTo passes the same settings to the document's recording canvas in millimetres.
 */
#include "designlib/objects/gradrect.h"

#include "designlib/objects/shapes.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/graphics/canvas.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kTextProperties = 15;
constexpr std::uint32_t kTextGradRect = 23;

} // namespace

void VLDGradientFill(Canvas &canvas, const DeviceRect &rect, TColor startColor, std::int32_t precision,
                     TGradDirection direction, TColor endColor)
{
    if (rect.isEmpty())
        return;
    // The bands overwrite the canvas brush, so every return after this point restores the caller's
    // brush.
    const CanvasBrush kept = canvas.brush();
    canvas.setPenStyle(PenStyle::Solid);
    if (precision <= 1) {
        canvas.setBrush({ColorToRGB(startColor), BrushStyle::Solid});
        canvas.fillRect(rect);
        canvas.setBrush(kept);
        return;
    }
    const bool reversed =
        direction == TGradDirection::gdRightToLeft || direction == TGradDirection::gdBottomToTop;
    // A direction outside the four (a byte of a file, kept as it came) runs
    // as a new gradient's, left to right.
    const bool across =
        direction != TGradDirection::gdTopToBottom && direction != TGradDirection::gdBottomToTop;
    const TColor first = ColorToRGB(reversed ? endColor : startColor);
    const TColor last = ColorToRGB(reversed ? startColor : endColor);
    const std::int32_t extent = across ? rect.width() : rect.height();
    const std::int32_t start = across ? rect.left : rect.top;
    // There are at least two bands, so the divisor bands - 1 in channel is never zero, and at most
    // one band per pixel along the run. For example, precision 100 over 40 pixels gives 40 bands,
    // and precision 100 over 1 pixel gives 2.
    const std::int32_t bands = std::max(2, std::min(precision, extent));
    // Band i's channel runs linearly from `from` at band 0 to `to` at the last band. For example,
    // 0 to 255 over 3 bands gives 0, about 128, then 255.
    auto channel = [&](int i, int from, int to) { return from + MulDiv(i, to - from, bands - 1); };
    // Band boundaries are rounded from extent * i / bands, so the bands tile the run with no gap,
    // and edge(bands) is start + extent. For example, 10 pixels in 3 bands gives edges 0, 3, 7 and
    // 10.
    auto edge = [&](int i) {
        return start + static_cast<std::int32_t>(Round(static_cast<Extended>(extent) * i / bands));
    };
    // Only the bands that can show are drawn: at a high zoom a box may be
    // far wider than the window, with a band for every pixel.
    int firstBand = 0;
    int lastBand = bands - 1;
    // Without a visible rect every band is drawn; an empty one draws none.
    if (const std::optional<DeviceRect> shown = canvas.visibleRect()) {
        if (shown->isEmpty()) {
            canvas.setBrush(kept);
            return;
        }
        // The offsets are 64-bit because lo * bands can overflow 32 bits at high zoom.
        const std::int64_t lo = std::int64_t{across ? shown->left : shown->top} - start;
        const std::int64_t hi = std::int64_t{across ? shown->right : shown->bottom} - start;
        // A one-band margin on each side absorbs the rounding of edge. For example, extent 1000,
        // 100 bands and a visible span of 250 to 500 gives bands 24 to 51.
        firstBand = static_cast<int>(std::clamp<std::int64_t>(lo * bands / extent - 1, 0, bands - 1));
        lastBand = static_cast<int>(std::clamp<std::int64_t>(hi * bands / extent + 1, 0, bands - 1));
    }
    for (int i = firstBand; i <= lastBand; ++i) {
        const TColor color =
            RGB(channel(i, GetRValue(first), GetRValue(last)), channel(i, GetGValue(first), GetGValue(last)),
                channel(i, GetBValue(first), GetBValue(last)));
        // Each band starts as the whole rect, so it spans the full height or width across the run.
        DeviceRect band = rect;
        if (across) {
            band.left = edge(i);
            band.right = edge(i + 1);
        } else {
            band.top = edge(i);
            band.bottom = edge(i + 1);
        }
        canvas.setBrush({color, BrushStyle::Solid});
        canvas.fillRect(band);
    }
    canvas.setBrush(kept);
}

TVLGradRect::TVLGradRect(DesignHost *owner) : TVLGraphic(owner)
{
    SetObjectType(TObjectType::otGradRect);
    // The inherited brush colour is kept and its style forced to solid.
    SetBrush({Brush().color, BrushStyle::Solid});
    SetKindName(GetLanguageText(kTextGradRect));
}

void TVLGradRect::SetStartColor(TColor color)
{
    // changeStyle stores and repaints only on a change; the other setters work the same way.
    changeStyle(m_startColor, color);
}

void TVLGradRect::SetEndColor(TColor color)
{
    changeStyle(m_endColor, color);
}

void TVLGradRect::SetDirection(TGradDirection direction)
{
    changeStyle(m_direction, direction);
}

void TVLGradRect::SetPrecision(std::int32_t precision)
{
    changeStyle(m_precision, precision);
}

void TVLGradRect::SetShowFrame(bool show)
{
    changeStyle(m_showFrame, show);
}

QString TVLGradRect::PropertiesCaption() const
{
    return KindName() + GetLanguageText(kTextProperties);
}

void TVLGradRect::drawOver(Canvas &canvas, const DeviceRect &box)
{
    // The bands go first, so the frame lies on top of them and uses the pen the caller set on the
    // canvas.
    VLDGradientFill(canvas, box, m_startColor, m_precision, m_direction, m_endColor);
    if (m_showFrame) {
        // Only the canvas's brush is cleared; the object's stays as it is.
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.rectangle(box);
    }
}

void TVLGradRect::Paint(Canvas &canvas)
{
    canvas.setPen(Pen().toCanvasPen());
    canvas.setBrush(Brush());
    // Clipping is set before drawing so the bands stay on the sheet.
    shapes::ClipToSheet(*this, canvas);
    drawOver(canvas, shapes::InsetPaintBox(Pen().width, Width(), Height()));
}

void TVLGradRect::DrawToCanvas(Canvas &canvas, Extended scale)
{
    shapes::ApplyThumbnailStyle(*this, canvas, scale);
    Extended l = 0, t = 0;
    shapes::ThumbnailOrigin(*this, l, t);
    // l and t become the object's millimetre offset from the thumbnail origin, which scale then
    // turns into image pixels.
    l = ObjectLeftMM() - l;
    t = ObjectTopMM() - t;
    drawOver(canvas,
             {RoundToPixel(scale * l), RoundToPixel(scale * t), RoundToPixel(scale * (l + ObjectWidthMM())),
              RoundToPixel(scale * (t + ObjectHeightMM()))});
}

void TVLGradRect::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                          Extended clipAdjustY)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    // With no recording canvas there is nothing to record.
    if (!cell.canvas)
        return;
    // The page gets the direction the screen shows: an unknown one is a new
    // gradient's, left to right.
    const auto direction = static_cast<std::uint8_t>(m_direction);
    const std::uint8_t shown =
        direction <= static_cast<std::uint8_t>(TGradDirection::gdBottomToTop) ? direction : 0;
    cell.canvas->GradientRectClipped(VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                                     cell.box.Y2, m_startColor, m_endColor, shown, m_precision, m_showFrame,
                                     cell.outer, cell.inner);
}

bool TVLGradRect::Edit(EditAction action)
{
    // Editing is shared with the other shape kinds.
    return shapes::EditShape(*this, action);
}
