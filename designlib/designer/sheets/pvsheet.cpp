/*
 * Draws a preview of a label sheet in which the labels before the first print position are grey
 * and the rest are in the label colour. It lets a mouse click choose that position, and turns the
 * sheet record between portrait and landscape. Each method that changes several values turns
 * AutoRepaint off first, changes the record through SetSheetInfo or the single-field setters, and
 * then turns repainting back on, so no paint shows paper that is only half changed. Paint picks
 * the grid drawer or the free-layout drawer from the label style. The grid drawer walks the labels
 * in the fill order that the print direction sets.
 */
#include "designlib/designer/sheets/pvsheet.h"

#include "designlib/designer/surface/sheetpicture.h"
#include "platform/graphics/canvas.h"

#include <QMouseEvent>

TVLPvSheet::TVLPvSheet(QWidget *parent) : TVLSheetView(parent)
{
    // Clicks are ignored until a caller enables them, and this call also sets the arrow cursor to
    // match.
    SetAcceptFirstLabelPos(false);
}

TVLPvSheet::~TVLPvSheet() = default;

void TVLPvSheet::SetFirstLabelPos(const QPoint &pos)
{
    // Setting the current position again returns here, so no AfterPrintPositionChange fires for
    // it.
    if (pos == FirstLabelPos())
        return;
    // The whole record is copied, its two position fields are changed, and it is written back in a
    // single SetSheetInfo call.
    TVLSheetInfo info = SheetInfo();
    info.FirstLabelPosX = pos.x();
    info.FirstLabelPosY = pos.y();
    // The caller's auto-repaint setting is saved so that it returns as it was, whether on or off.
    const bool repaint = AutoRepaint();
    SetAutoRepaint(false);
    SetSheetInfo(info);
    // The event comes before the repaint that shows the new grey range.
    emit AfterPrintPositionChange(this, pos.y(), pos.x());
    SetAutoRepaint(repaint);
}

void TVLPvSheet::SetAcceptFirstLabelPos(bool value)
{
    m_acceptFirstLabelPos = value;
    setCursor(value ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TVLPvSheet::mousePressEvent(QMouseEvent *event)
{
    if (!m_acceptFirstLabelPos)
        return;
    const QPoint p = event->position().toPoint();
    const QPoint cell = CellAtPoint(p.x(), p.y());
    // A negative column from CellAtPoint means the point is on no label cell, and such a click
    // changes nothing.
    if (cell.x() >= 0)
        SetFirstLabelPos(cell);
}

void TVLPvSheet::Clear()
{
    SetAutoRepaint(false);
    // The destructor of this local struct turns auto-repaint back on however the function is left,
    // whether resetToEmptyA4 returns or throws.
    struct Resume
    {
        TVLPvSheet *view;
        ~Resume() { view->SetAutoRepaint(true); }
    } resume{this};
    resetToEmptyA4(true);
}

void TVLPvSheet::Assign(const TVLPvSheet &source)
{
    SetAutoRepaint(false);
    // The record and the picture both change before auto-repaint is turned back on, so no paint
    // shows the source's record with the old picture.
    SetSheetInfo(source.SheetInfo());
    SetPicture(source.Picture());
    SetAutoRepaint(true);
}

// --- turning

void TVLPvSheet::SetSheetOrientation(QPageLayout::Orientation value)
{
    // Asking for the orientation already held does nothing, so turning to landscape twice does not
    // swap the sizes back.
    if (value == m_orientation)
        return;
    const bool repaint = AutoRepaint();
    SetAutoRepaint(false);
    if (value == QPageLayout::Landscape) {
        turnToLandscape();
    } else if (m_portrait) {
        const TVLSheetInfo &p = *m_portrait;
        TVLSheetInfo info = SheetInfo();
        info.SheetWidth = p.SheetWidth;
        info.SheetHeight = p.SheetHeight;
        info.RoundWidth = p.RoundWidth;
        info.RoundHeight = p.RoundHeight;
        info.LabelRows = p.LabelRows;
        info.LabelCols = p.LabelCols;
        info.LeftMargin = p.LeftMargin;
        info.TopMargin = p.TopMargin;
        info.RightMargin = p.RightMargin;
        info.BottomMargin = p.BottomMargin;
        info.DistRows = p.DistRows;
        info.DistCols = p.DistCols;
        info.HoleLeft = p.HoleLeft;
        info.HoleTop = p.HoleTop;
        info.HoleWidth = p.HoleWidth;
        info.HoleHeight = p.HoleHeight;
        info.HoleRoundWidth = p.HoleRoundWidth;
        info.HoleRoundHeight = p.HoleRoundHeight;
        info.ClipAdjustX = p.ClipAdjustX;
        info.ClipAdjustY = p.ClipAdjustY;
        info.MixedLabelCnt = p.MixedLabelCnt;
        info.MixedLabelInfo = p.MixedLabelInfo;
        SetSheetInfo(info);
    }
    m_orientation = value;
    // The picture is reloaded after m_orientation is set, because loadTurnedPicture chooses the
    // file by the new orientation.
    loadTurnedPicture();
    SetAutoRepaint(repaint);
    if (repaint)
        update();
}

void TVLPvSheet::turnToLandscape()
{
    // The record is saved before any setter runs, and old is a separate copy, because each setter
    // changes SheetInfo and the later reads must see the untouched values.
    m_portrait = SheetInfo();
    const TVLSheetInfo old = SheetInfo();
    SetSheetWidth(old.SheetHeight);
    SetSheetHeight(old.SheetWidth);
    SetRoundWidth(old.RoundHeight);
    SetRoundHeight(old.RoundWidth);
    SetLabelRows(old.LabelCols);
    SetLabelCols(old.LabelRows);
    // The margins turn a quarter.
    SetLeftMargin(old.TopMargin);
    // With top 10, right 5, bottom 8 and left 3, the new margins are left 10, top 5, right 8 and
    // bottom 3.
    SetTopMargin(old.RightMargin);
    SetRightMargin(old.BottomMargin);
    SetBottomMargin(old.LeftMargin);
    SetDistRows(old.DistCols);
    SetDistCols(old.DistRows);
    // The hole's position swaps its axes in the same way as its size.
    SetHoleLeft(old.HoleTop);
    SetHoleTop(old.HoleLeft);
    SetHoleWidth(old.HoleHeight);
    SetHoleHeight(old.HoleWidth);
    SetHoleRoundWidth(old.HoleRoundHeight);
    SetHoleRoundHeight(old.HoleRoundWidth);
    SetClipAdjustX(old.ClipAdjustY);
    SetClipAdjustY(old.ClipAdjustX);
}

void TVLPvSheet::loadTurnedPicture()
{
    // Only the image label style shows a picture; every other style gets an empty one in both
    // orientations.
    const bool image = SheetInfo().LabelStyle == TVLSheetStyle::stImage;
    const QString name = SheetInfo().ImagePath.trimmed();
    // Both names come from files: only pictures of the paper-picture
    // folder are read.
    const bool exists = !ResolveSheetPicturePath(PaperPictureFolder(), name).isEmpty();
    if (m_orientation == QPageLayout::Landscape) {
        QString turned;
        // The landscape variant is the name with an underscore before its last four characters, so
        // "sheet.bmp" becomes "sheet_.bmp". It is looked for only when the plain file exists and
        // the name has at least four characters.
        if (exists && name.size() >= 4) {
            const QString candidate = name.left(name.size() - 4) + QLatin1Char('_') + name.right(4);
            if (!ResolveSheetPicturePath(PaperPictureFolder(), candidate).isEmpty())
                turned = candidate;
        }
        // In landscape the turned file is used first and the plain one second; with neither, the
        // picture is cleared.
        if (!image)
            SetPicture({});
        else if (!turned.isEmpty())
            SetPicture(LoadSheetPicture(PaperPictureFolder(), turned));
        else if (exists)
            SetPicture(LoadSheetPicture(PaperPictureFolder(), name));
        else
            SetPicture({});
        return;
    }
    // In portrait, an image whose file is not found leaves the picture that is already set.
    if (!image)
        SetPicture({});
    else if (exists)
        SetPicture(LoadSheetPicture(PaperPictureFolder(), name));
}

// --- painting

void TVLPvSheet::Paint(Canvas &canvas)
{
    const SheetFit fit = DrawSheetBackground(canvas);
    // Nothing is drawn over the background when the sheet cannot be fitted to the view.
    if (!fit.valid)
        return;
    // One black pen of width 1 serves every drawer; the image branch of paintGrid switches to red
    // for its crosses and then back to black.
    canvas.setPen({clBlack, PenStyle::Solid, 1});
    switch (SheetInfo().LabelStyle) {
    case TVLSheetStyle::stRectangle:
    case TVLSheetStyle::stEllipse:
        paintGrid(canvas, fit);
        break;
    case TVLSheetStyle::stImage:
        if (!Picture().isNull())
            paintGrid(canvas, fit);
        break;
    // The CD disc style draws only the background here.
    case TVLSheetStyle::stCDDisc:
        break;
    case TVLSheetStyle::stFree:
        paintFree(canvas, fit);
        break;
    }
}

void TVLPvSheet::paintGrid(Canvas &canvas, const SheetFit &fit)
{
    const TVLSheetInfo &info = SheetInfo();
    const SheetGrid grid = GridOf(info);
    if (m_direction != 1 && m_direction != 2)
        return;
    // The outer loop runs over rows (down) for direction 1 and over columns (across) for direction
    // 2, so labels are visited in the order pages are filled.
    const bool rowsFirst = m_direction == 1;
    const int outer = rowsFirst ? grid.down : grid.across;
    const int inner = rowsFirst ? grid.across : grid.down;
    const QPoint first = FirstLabelPos();
    bool reached = false;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j) {
            const int c = rowsFirst ? j : i;
            const int r = rowsFirst ? i : j;
            // Once the first position is met, every later label in that order counts as reached.
            // With 3 across, direction 1 and first position (1,0), only (0,0) is grey. With
            // direction 2, the same position greys all of column 0, and colour starts at the top
            // of column 1.
            reached = reached || (c == first.x() && r == first.y());
            const GridLabel l = GridLabelAt(info, fit, c, r);
            const DeviceRect &b = l.box;
            canvas.setBrush({reached ? info.LabelColor : clSilver, BrushStyle::Solid});
            switch (info.LabelStyle) {
            case TVLSheetStyle::stRectangle:
                canvas.roundRect(b, fit.Len(info.RoundWidth * 2), fit.Len(info.RoundHeight * 2));
                break;
            case TVLSheetStyle::stEllipse:
                canvas.ellipse(b);
                break;
            // For the image style the picture covers the box, so an unreached label is marked with
            // a red cross instead of a grey fill.
            default:
                canvas.stretchDraw(b, Picture());
                if (!reached) {
                    canvas.setPen({clRed, PenStyle::Solid, 1});
                    canvas.moveTo(b.left, b.top);
                    canvas.lineTo(b.right, b.bottom);
                    canvas.moveTo(b.right, b.top);
                    canvas.lineTo(b.left, b.bottom);
                    canvas.setPen({clBlack, PenStyle::Solid, 1});
                }
                break;
            }
            // The hole is drawn with a clear brush, so only its outline shows over the label.
            canvas.setBrushStyle(BrushStyle::Clear);
            // HoleBox places the hole from the label's origin l.x, l.y; a hole style other than
            // the two shapes draws nothing.
            const DeviceRect hole = HoleBox(info, fit, l.x, l.y);
            if (info.HoleStyle == TVLHoleStyle::hsRectangle)
                canvas.roundRect(hole, fit.Len(info.HoleRoundWidth * 2), fit.Len(info.HoleRoundHeight * 2));
            else if (info.HoleStyle == TVLHoleStyle::hsEllipse)
                canvas.ellipse(hole);
        }
}

void TVLPvSheet::paintFree(Canvas &canvas, const SheetFit &fit)
{
    // Free labels carry their own position, size and hole, so neither the direction nor the first
    // position applies here, and each label drawn is in the label colour.
    for (const FreeLabel &l : FreeLabels()) {
        // A label whose values are not numbers is not drawn at all.
        if (!l.ok)
            continue;
        canvas.setBrush({SheetInfo().LabelColor, BrushStyle::Solid});
        const DeviceRect box = fit.Box(l.x, l.y, l.width, l.height);
        // Shape codes 1 and 2 both give a rounded rectangle and 3 gives an ellipse. Any other
        // code, or no code, draws no shape, but the hole is still drawn.
        if (l.hasShapeCode && (l.shapeCode == QLatin1String("1") || l.shapeCode == QLatin1String("2")))
            canvas.roundRect(box, fit.Len(l.roundWidth * 2), fit.Len(l.roundHeight * 2));
        else if (l.hasShapeCode && l.shapeCode == QLatin1String("3"))
            canvas.ellipse(box);
        canvas.setBrushStyle(BrushStyle::Clear);
        // The hole's left and top are offsets from the label's own corner.
        const DeviceRect hole = fit.Box(l.x + l.holeLeft, l.y + l.holeTop, l.holeWidth, l.holeHeight);
        if (l.hasHoleCode && l.holeCode == QLatin1String("3"))
            canvas.ellipse(hole);
        else if (l.hasHoleCode && (l.holeCode == QLatin1String("1") || l.holeCode == QLatin1String("2")))
            canvas.roundRect(hole, fit.Len(l.holeRoundWidth * 2), fit.Len(l.holeRoundHeight * 2));
    }
}
