/*
 * Prepares the document's canvas for printing a design object. PrintTo sets the object's brush and
 * pen on the canvas. BeginCellPrint adds the cell clip and the print box and bundles them in a
 * CellPrint for derived objects to draw into.
 */
#include "designlib/objects/graphic.h"

#include "designlib/objects/cellclip.h"

#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"

void TVLGraphic::PrintTo(TVLPDocument &document, Extended, Extended, Extended, Extended)
{
    TVLPCanvas *canvas = document.Canvas();
    if (!canvas)
        return;
    canvas->Brush = m_brush;
    CanvasPen pen = m_pen.toCanvasPen();
    // The pen's pixel width as it is on the screen at 100 percent; what
    // prints is the millimetre width beside it.
    pen.width = RoundToPixel(static_cast<Extended>(ScreenDpi()) / kMMPerInch * m_penWidth);
    canvas->Pen = pen;
    canvas->PenWidth = m_penWidth;
}

TVLGraphic::CellPrint TVLGraphic::BeginCellPrint(TVLPDocument &document, Extended cellLeft, Extended cellTop,
                                                 Extended clipAdjustX, Extended clipAdjustY)
{
    // Qualified, so a derived PrintTo that calls BeginCellPrint gets the base styling and is not
    // entered again.
    TVLGraphic::PrintTo(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    CellPrint cell;
    cell.canvas = document.Canvas();
    if (!cell.canvas)
        return cell;
    if (Designer())
        SetupCellClip(*Designer(), cell.outer, cell.inner, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    cell.box = PrintBox(cellLeft, cellTop);
    return cell;
}
