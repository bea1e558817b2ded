/*
 * Implements the optical-disc outline object, whose setters all pass through changeStyle. On the
 * designer it paints nothing and only shows, while moved or resized, a band of the chosen layout
 * with the centre hole inside it. When printed it draws the outline of the layout over the cell's
 * box in millimetres, clipped to the cell's outer and inner shapes, and no hole.
 */
#include "designlib/objects/cddisc.h"

#include "designlib/objects/shapes.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"

namespace {

// Index handed to GetLanguageText for the object's kind name.
constexpr std::uint32_t kTextCDDisc = 22;

} // namespace

TVLCDDisc::TVLCDDisc(DesignHost *owner) : TVLGraphic(owner)
{
    SetObjectType(TObjectType::otCDDisc);
    SetBrush({Brush().color, BrushStyle::Solid});
    SetKindName(GetLanguageText(kTextCDDisc));
}

void TVLCDDisc::SetCDStyle(TCDLayout style)
{
    changeStyle(m_style, style);
}

void TVLCDDisc::SetCDLeft(Extended mm)
{
    changeStyle(m_cdLeft, mm);
}
void TVLCDDisc::SetCDTop(Extended mm)
{
    changeStyle(m_cdTop, mm);
}
void TVLCDDisc::SetCDWidth(Extended mm)
{
    changeStyle(m_cdWidth, mm);
}
void TVLCDDisc::SetCDHeight(Extended mm)
{
    changeStyle(m_cdHeight, mm);
}
void TVLCDDisc::SetCDRWidth(Extended mm)
{
    changeStyle(m_cdRWidth, mm);
}
void TVLCDDisc::SetCDRHeight(Extended mm)
{
    changeStyle(m_cdRHeight, mm);
}
void TVLCDDisc::SetHoleSize(Extended mm)
{
    changeStyle(m_holeSize, mm);
}

// The designer shows nothing but the drag band of DrawDragShape.
void TVLCDDisc::Paint(Canvas &) {}

void TVLCDDisc::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                        Extended clipAdjustY)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    // A cell without a canvas prints nothing.
    if (!cell.canvas)
        return;
    switch (m_style) {
    case TCDLayout::cdHCircle:
        cell.canvas->EllipseClipped(VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                                    cell.box.Y2, cell.outer, cell.inner, false);
        break;
    case TCDLayout::cdHRect:
        cell.canvas->RectangleClipped(VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                                      cell.box.Y2, cell.outer, cell.inner);
        break;
    case TCDLayout::cdHRoundRect:
        // The recording canvas takes the corner ellipse: twice the radii,
        // as the band on the designer shows it.
        cell.canvas->RoundRectClipped(VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                                      cell.box.Y2, 2 * m_cdRWidth, 2 * m_cdRHeight, cell.outer, cell.inner,
                                      false);
        break;
    // A layout byte outside the three known values, as read from a file, draws no outline.
    default:
        break;
    }
}

void TVLCDDisc::DrawDragShape(const DeviceRect &r)
{
    DesignHost *designer = Designer();
    if (!designer)
        return;
    switch (m_style) {
    case TCDLayout::cdHCircle:
        designer->drawBandShape({BandShapeKind::Ellipse, r});
        break;
    case TCDLayout::cdHRect:
        designer->drawBandShape({BandShapeKind::Rectangle, r});
        break;
    case TCDLayout::cdHRoundRect:
        // The band takes the same doubled radii as the printed corner ellipse, converted to
        // pixels.
        designer->drawBandShape(
            {BandShapeKind::RoundRect, r, 2 * MMToPixels(m_cdRWidth), 2 * MMToPixels(m_cdRHeight)});
        break;
    default:
        break;
    }
    // The hole is centred on the band: r = {0, 0, 100, 100} with d = 20 gives {40, 40, 60, 60};
    // odd sizes round down through integer division.
    const int d = MMToPixels(m_holeSize);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const int hl = cx - d / 2;
    const int ht = cy - d / 2;
    designer->drawBandShape({BandShapeKind::Ellipse, {hl, ht, hl + d, ht + d}});
}
