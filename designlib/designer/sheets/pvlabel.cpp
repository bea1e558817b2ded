/*
 * Shows a designer's sheet as a navigator, lets a click make a label the designer's current one,
 * and finds the label under a pixel. The view follows a TVLDesignerModel held in a QPointer,
 * repainting when the model reports a finished label image; RefreshFromDesigner copies the model's
 * sheet record and picture into the view. Paint draws the background, then the grid or free-layout
 * labels, the common-design frame, and finally the content and drag markers on top. Painting a
 * free layout fills m_freeLabelCache, which FreeLabelAtPoint reads, so free-layout hit tests only
 * work after a paint. SelectLabel saves the model's stream and read versions and restores them
 * when the switch fails.
 */
#include "designlib/designer/sheets/pvlabel.h"

#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/designer/surface/sheetpicture.h"
#include "designlib/objects/texttable.h"
#include "designlib/objects/units.h"
#include "platform/graphics/canvas.h"

namespace {

// SelectLabel skips reselecting the current label only while the model's PageTag equals this
// value.
constexpr int kOwnObjectsTag = 10001;
constexpr TColor kPenBlack = clBlack;

void setPen(Canvas &canvas, TColor color, int width)
{
    canvas.setPen({color, PenStyle::Solid, width});
}

void setClearBrush(Canvas &canvas)
{
    canvas.setBrushStyle(BrushStyle::Clear);
}

// The image with its top-left corner on the label's top-left pixel.
void drawAt(Canvas &canvas, int x, int y, const QImage &image)
{
    if (!image.isNull())
        canvas.stretchDraw({x, y, x + image.width(), y + image.height()}, image);
}

} // namespace

// The font comes from language text 1 at size 10, label changes start accepted (hand cursor), and
// the mark lists are sized to the initial sheet.
TVLPvLabel::TVLPvLabel(QWidget *parent, DesignerRevision revision)
    : TVLSheetView(parent), m_revision(revision)
{
    setFont(QFont(GetLanguageText(1), 10));
    SetAcceptLabelChange(true);
    ResizeMarks();
}

TVLPvLabel::~TVLPvLabel() = default;

void TVLPvLabel::SetDesigner(TVLDesigner *designer)
{
    // A null designer clears the model, which also drops the image-ready connection.
    SetDesigner(designer ? &designer->Model() : nullptr);
}

void TVLPvLabel::SetDesigner(TVLDesignerModel *designer)
{
    // The old connection is cut first, so a previously shown model no longer repaints this view.
    disconnect(m_imageReady);
    m_designer = designer;
    if (designer)
        m_imageReady =
            connect(designer, &TVLDesignerModel::LabelImageReady, this, qOverload<>(&QWidget::update));
}

void TVLPvLabel::SetAcceptLabelChange(bool value)
{
    m_acceptLabelChange = value;
    setCursor(value ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The album revision leaves both lists untouched. A free layout sizes them to zero, and a grid
// sizes them to its label count, e.g. 12 for 3 by 4. ClipboardMarks is resized only when it
// already holds entries, so an unused clipboard stays empty.
void TVLPvLabel::ResizeMarks()
{
    if (m_revision == DesignerRevision::Album)
        return;
    const bool free = SheetInfo().MixedLabelCnt > 0;
    const int n = free ? 0 : GridOf(SheetInfo()).count();
    SelectionMarks.resize(n);
    if (!ClipboardMarks.isEmpty())
        ClipboardMarks.resize(n);
}

void TVLPvLabel::Clear()
{
    SetAutoRepaint(false);
    // Repainting comes back on however the block is left.
    struct Resume
    {
        TVLPvLabel *view;
        ~Resume() { view->SetAutoRepaint(true); }
    } resume{this};
    resetToEmptyA4(false);
    SetAcceptLabelChange(false);
    ResizeMarks();
    // -1 tells listeners that no label is shown.
    emit AfterLabelChange(this, -1);
}

void TVLPvLabel::Assign(const TVLPvLabel &source)
{
    // Repainting is held off across the three changes so the view is repainted once, by update().
    SetAutoRepaint(false);
    SetSheetInfo(source.SheetInfo());
    SetPicture(source.Picture());
    ResizeMarks();
    SetAutoRepaint(true);
    update();
}

void TVLPvLabel::RefreshFromDesigner()
{
    if (!m_designer)
        return;
    TVLDesignerModel &d = *m_designer;
    // Listeners hear of the current label before the sheet is read; the QPointer is checked again
    // because a handler may destroy the model.
    emit AfterLabelChange(this, d.CurrentLabel);
    if (!m_designer)
        return; // a handler freed it
    // An invisible sheet leaves an empty A4 that ignores clicks.
    if (!d.Sheet().Visible()) {
        Clear();
        SetAcceptLabelChange(false);
    } else {
        SetAcceptLabelChange(true);
        SetSheetInfo(d.SheetInfo());
        // The sheet's own picture wins; otherwise the view's folder is used when set, else the
        // model's. A failed load keeps the picture shown before.
        if (!d.Sheet().Picture_P().isNull()) {
            SetPicture(d.Sheet().Picture_P());
        } else {
            // Only a picture of the paper-picture folder: the path comes
            // from design files and catalogues.
            const QString folder =
                PaperPictureFolder().isEmpty() ? d.PaperPictureFolder() : PaperPictureFolder();
            const QImage picture = LoadSheetPicture(folder, SheetInfo().ImagePath);
            if (!picture.isNull())
                SetPicture(picture);
        }
        ResizeMarks();
    }
    update();
}

// n runs from 0 (the common design) to the label count inclusive, e.g. 0 to 10 on a 2 by 5 grid;
// 11 or -1 is ignored.
void TVLPvLabel::SelectLabel(int n)
{
    if (!m_designer)
        return;
    TVLDesignerModel &d = *m_designer;
    if (n == d.CurrentLabel && d.PageTag == kOwnObjectsTag)
        return;
    const TVLSheetInfo &sheet = d.SheetInfo();
    const bool free = sheet.MixedLabelCnt > 0;
    const int count = free ? FreeLabelCount(sheet) : GridOf(sheet).count();
    if (n < 0 || n > count)
        return;
    // Saved here because the photo-sheet path below raises the stream version before the switch is
    // known to succeed.
    const int streamVersion = d.StreamVersion;
    const std::uint16_t readVersion = designLibState().ReadVersion;
    if (m_revision == DesignerRevision::PhotoSheet) {
        // The files of an older design are brought to the current layout
        // first, or they would be read at the current version.
        if (!d.ConvertLabelFiles())
            return;
        d.SetStreamVersion(303);
    }
    const int old = d.CurrentLabel;
    // For a free layout the callback also picks the mix entry and applies its shape to the
    // designer's sheet.
    const bool moved = d.SwitchToLabel(n, [&] {
        if (free) {
            d.SelectMixLabel(n);
            applyMixEntryUpright(n);
        }
    });
    // A refused switch puts both versions back, so the failed attempt leaves them as they were.
    if (!moved) {
        d.StreamVersion = streamVersion;
        designLibState().ReadVersion = readVersion;
        return;
    }
    emit AfterLabelChange(this, n);
    // Leaving label 0 re-renders the label images. The model is checked again because the signal's
    // handlers may have destroyed it.
    if (old == 0 && m_designer)
        m_designer->RenderLabelImages();
    update();
}

// Width, height and corner sizes are converted from millimetres to the designer's ruler unit; the
// hole values are copied without conversion.
void TVLPvLabel::applyMixEntryUpright(int n)
{
    TVLDesignerModel &d = *m_designer;
    // A bad entry leaves the shape as it is, as SelectMixLabel does.
    const MixLabelEntry e = ParseMixLabelEntry(d.GetMixLabelInfo(n));
    if (e.failed)
        return;
    TVLSheet &s = d.Sheet();
    const TRulerUnit unit = d.RulerUnit();
    s.SetWidth(MMToUnits(e.width, unit));
    s.SetHeight(MMToUnits(e.height, unit));
    s.SetRoundWidth(MMToUnits(e.roundWidth, unit));
    s.SetRoundHeight(MMToUnits(e.roundHeight, unit));
    s.HoleLeft = e.holeLeft;
    s.HoleTop = e.holeTop;
    s.HoleWidth = e.holeWidth;
    s.HoleHeight = e.holeHeight;
    s.HoleRoundWidth = e.holeRoundWidth;
    s.HoleRoundHeight = e.holeRoundHeight;
}

// --- hit tests

int TVLPvLabel::FreeLabelAtPoint(int x, int y) const
{
    const int count = FreeLabelCount(SheetInfo());
    // The loop is bounded by both the label count and the cache size, so labels not yet painted
    // cannot be hit. Entries never drawn are skipped.
    for (int k = 1; k <= count && k <= m_freeLabelCache.size(); ++k) {
        const TVLMixPvLabelInfo &e = m_freeLabelCache[k - 1];
        if (!e.drawn)
            continue;
        // The fit is rebuilt from the cached scale and offsets, so the box matches where the label
        // was painted. Edges count as inside, and the first matching label wins.
        SheetFit fit;
        fit.S = e.Scale;
        fit.OX = e.OffsetX;
        fit.OY = e.OffsetY;
        const DeviceRect b = fit.Box(e.Left, e.Top, e.Width, e.Height);
        if (b.left <= x && x <= b.right && b.top <= y && y <= b.bottom)
            return k;
    }
    return 0;
}

int TVLPvLabel::LabelAtPoint(int x, int y) const
{
    if (SheetInfo().MixedLabelCnt > 0) {
        const int k = FreeLabelAtPoint(x, y);
        return k == 0 ? -1 : k;
    }
    const QPoint cell = CellAtPoint(x, y);
    // The number is the cell column plus the row times LabelRows, plus one; for example, cell
    // (2,1) with LabelRows 3 gives 6. A miss gives -1.
    return cell.x() < 0 ? -1 : cell.x() + cell.y() * SheetInfo().LabelRows + 1;
}

// --- painting

bool TVLPvLabel::isCurrent(int label) const
{
    // No label counts as current while ShowCurrentLabel is off or no designer is set.
    return m_showCurrentLabel && m_designer && m_designer->CurrentLabel == label;
}

void TVLPvLabel::SetShowCurrentLabel(bool value)
{
    if (value == m_showCurrentLabel)
        return;
    m_showCurrentLabel = value;
    update();
}

bool TVLPvLabel::isDropTarget(int label) const
{
    // A target exists only during a drag, and dropping back on the pressed label marks nothing.
    return DragKind != -1 && label == DropTarget && DropTarget != PressedLabel;
}

bool TVLPvLabel::isMarked(int label) const
{
    // Marks show a group of labels for a group operation: every plain click
    // leaves one mark on the label it pressed, which is no group and would
    // stay red beside the current label once another label became current.
    return m_revision == DesignerRevision::PhotoSheet && HasMultiSelection() && label >= 1 &&
           label <= SelectionMarks.size() && SelectionMarks[label - 1];
}

QImage TVLPvLabel::designImage(int label) const
{
    // The image shown aside by the designer is returned only for labels that have content.
    if (!m_designer || !m_designer->LabelContent(label))
        return {};
    return m_designer->ShownLabelImage(label);
}

void TVLPvLabel::Paint(Canvas &canvas)
{
    CanvasFont font;
    font.name = GetLanguageText(1);
    font.size = 8;
    canvas.setFont(font);
    // Nothing beyond the background is drawn when the sheet does not fit the control or no
    // designer is set.
    const SheetFit fit = DrawSheetBackground(canvas);
    if (!fit.valid || !m_designer)
        return;
    if (SheetInfo().LabelStyle == TVLSheetStyle::stFree)
        paintFree(canvas, fit);
    else
        paintGrid(canvas, fit);
    paintCommonFrame(canvas, fit);
    if (SheetInfo().LabelStyle == TVLSheetStyle::stFree)
        return;
    // The content and drop markers are drawn last so they sit above the images and outlines.
    const SheetGrid grid = GridOf(SheetInfo());
    for (int r = 0; r < grid.down; ++r)
        for (int c = 0; c < grid.across; ++c) {
            // Labels are numbered row by row from 1; with 3 across, cell (1,2) is label 8.
            const int n = c + r * grid.across + 1;
            const DeviceRect b = GridLabelAt(SheetInfo(), fit, c, r).box;
            if (m_designer->LabelContent(n))
                drawAt(canvas, b.left, b.top, m_contentImage);
            if (isDropTarget(n))
                drawAt(canvas, b.left, b.top, DragKind == 1 ? m_moveImage : m_copyImage);
        }
}

void TVLPvLabel::paintGrid(Canvas &canvas, const SheetFit &fit)
{
    const SheetGrid grid = GridOf(SheetInfo());
    setClearBrush(canvas);
    for (int r = 0; r < grid.down; ++r)
        for (int c = 0; c < grid.across; ++c) {
            const int n = c + r * grid.across + 1;
            // A drop target previews the pressed label's image, showing the dragged design in
            // place.
            const QImage image = designImage(isDropTarget(n) ? PressedLabel : n);
            const DeviceRect b = GridLabelAt(SheetInfo(), fit, c, r).box;
            canvas.setBrushColor(SheetInfo().LabelColor);
            drawAt(canvas, b.left, b.top, image);
        }
    paintGridShapes(canvas, fit, grid);
}

void TVLPvLabel::paintGridShapes(Canvas &canvas, const SheetFit &fit, const SheetGrid &grid)
{
    const TVLSheetInfo &info = SheetInfo();
    const TVLSheetStyle style = info.LabelStyle;
    // The image style counts only when a picture is loaded; with other styles, no outlines or row
    // numbers are drawn.
    const bool image = style == TVLSheetStyle::stImage && !Picture().isNull();
    if (style != TVLSheetStyle::stRectangle && style != TVLSheetStyle::stEllipse && !image)
        return;
    // Corner radii are doubled to diameters, then scaled to pixels by the fit.
    const int cw = fit.Len(info.RoundWidth * 2);
    const int ch = fit.Len(info.RoundHeight * 2);
    // The label's outline in the pen of the moment.
    auto outline = [&](const DeviceRect &b, bool plainForImage) {
        if (style == TVLSheetStyle::stEllipse)
            canvas.ellipse(b);
        else if (image && plainForImage)
            canvas.rectangle(b);
        else
            canvas.roundRect(b, cw, ch);
    };
    setPen(canvas, kPenBlack, 1);
    for (int r = 0; r < grid.down; ++r)
        for (int c = 0; c < grid.across; ++c) {
            const int n = c + r * grid.across + 1;
            const GridLabel l = GridLabelAt(info, fit, c, r);
            if (image) {
                // The paper picture covers only empty labels that are not drop targets, so design
                // images drawn by paintGrid stay visible.
                if (!(m_designer && m_designer->LabelContent(n)) && !isDropTarget(n)) {
                    canvas.setBrushStyle(BrushStyle::Solid);
                    canvas.stretchDraw(l.box, Picture());
                }
            } else {
                setClearBrush(canvas);
                outline(l.box, false);
            }
            setClearBrush(canvas);
            const DeviceRect hole = HoleBox(info, fit, l.x, l.y);
            if (info.HoleStyle == TVLHoleStyle::hsRectangle)
                canvas.roundRect(hole, fit.Len(info.HoleRoundWidth * 2), fit.Len(info.HoleRoundHeight * 2));
            else if (info.HoleStyle == TVLHoleStyle::hsEllipse)
                canvas.ellipse(hole);
            // Highlights stack in this order: current label red at 2 px, drop target red at 1 px,
            // marked label red at 2 px in a rounded rect. The pen returns to black 1 px for the
            // next cell.
            if (isCurrent(n)) {
                setPen(canvas, clRed, 2);
                outline(l.box, true);
            }
            if (isDropTarget(n)) {
                setPen(canvas, clRed, 1);
                outline(l.box, true);
            }
            if (isMarked(n)) {
                setPen(canvas, clRed, 2);
                canvas.roundRect(l.box, cw, ch);
            }
            setPen(canvas, kPenBlack, 1);
        }
    if (!image)
        paintRowNumbers(canvas, fit, grid);
}

void TVLPvLabel::paintRowNumbers(Canvas &canvas, const SheetFit &fit, const SheetGrid &grid)
{
    const TVLSheetInfo &info = SheetInfo();
    // Only the photo-sheet revision or ellipse sheets write numbers; the loop still adjusts the
    // font for the other styles.
    const bool write =
        m_revision == DesignerRevision::PhotoSheet || info.LabelStyle == TVLSheetStyle::stEllipse;
    const Extended lh = LabelHeight();
    setClearBrush(canvas);
    // Every other row is numbered, so 5 rows get 1, 3 and 5.
    for (int r = 0; r < grid.down; r += 2) {
        // Small labels get the smaller figures; each row measures in the
        // font the row before chose.
        CanvasFont font = canvas.font();
        font.size = lh > canvas.textHeight(QStringLiteral("9")) ? 8 : 6;
        canvas.setFont(font);
        if (!write)
            continue;
        const int nine = canvas.textWidth(QStringLiteral("9"));
        const DeviceRect b = GridLabelAt(info, fit, 0, r).box;
        // The number stands three digit widths left of the label when the left margin is wider
        // than that; otherwise it stands one digit width inside the label.
        const int x = info.LeftMargin > 3 * nine ? b.left - 3 * nine : b.left + nine;
        canvas.textOut(x, b.top, QString::number(r + 1));
    }
}

void TVLPvLabel::paintFree(Canvas &canvas, const SheetFit &fit)
{
    // All images are drawn in a first pass, so the outlines drawn in the second pass lie over
    // every image.
    const std::vector<FreeLabel> &labels = FreeLabels();
    const int count = static_cast<int>(labels.size());
    // Resizing keeps earlier entries; only labels with a shape code get their entry rewritten
    // below.
    m_freeLabelCache.resize(count);
    setClearBrush(canvas);
    for (int k = 1; k <= count; ++k) {
        const FreeLabel &l = labels[static_cast<std::size_t>(k - 1)];
        if (l.ok)
            drawAt(canvas, fit.X(l.x), fit.Y(l.y), designImage(isDropTarget(k) ? PressedLabel : k));
    }
    const int current = m_designer->GetMixLabelIndex();
    for (int k = 1; k <= count; ++k) {
        const FreeLabel &l = labels[static_cast<std::size_t>(k - 1)];
        // A label whose values are not numbers is not drawn at all.
        if (!l.ok)
            continue;
        const bool isCurrentEntry = k == current;
        setPen(canvas, kPenBlack, 1);
        setClearBrush(canvas);
        if (l.hasShapeCode) {
            const DeviceRect box = fit.Box(l.x, l.y, l.width, l.height);
            const int cw = fit.Len(l.roundWidth * 2);
            const int ch = fit.Len(l.roundHeight * 2);
            // Codes "1" and "2" draw a rounded rect, and "3" draws an ellipse; any other code
            // draws no outline but is still cached.
            const bool rounded = l.shapeCode == QLatin1String("1") || l.shapeCode == QLatin1String("2");
            const bool oval = l.shapeCode == QLatin1String("3");
            auto shape = [&] {
                if (rounded)
                    canvas.roundRect(box, cw, ch);
                else if (oval)
                    canvas.ellipse(box);
            };
            shape();
            if (isCurrentEntry && (rounded || oval)) {
                // The hole of the current label is outlined in red too.
                setPen(canvas, clRed, 2);
                shape();
                canvas.setPenWidth(1);
            }
            TVLMixPvLabelInfo &e = m_freeLabelCache[k - 1];
            // The offsets, scale and sheet-unit geometry are kept so FreeLabelAtPoint can rebuild
            // this box; OY comes before OX to match the field order.
            e = {true, l.shapeCode, fit.OY,  fit.OX,   fit.PW,       fit.PH,       fit.S,
                 l.x,  l.y,         l.width, l.height, l.roundWidth, l.roundHeight};
        }
        if (l.hasHoleCode) {
            const DeviceRect hole = fit.Box(l.x + l.holeLeft, l.y + l.holeTop, l.holeWidth, l.holeHeight);
            if (l.holeCode == QLatin1String("3"))
                canvas.ellipse(hole);
            else if (l.holeCode == QLatin1String("1") || l.holeCode == QLatin1String("2"))
                canvas.roundRect(hole, fit.Len(l.holeRoundWidth * 2), fit.Len(l.holeRoundHeight * 2));
        }
        if (m_designer->LabelContent(k))
            drawAt(canvas, fit.X(l.x), fit.Y(l.y), m_contentImage);
    }
}

void TVLPvLabel::paintCommonFrame(Canvas &canvas, const SheetFit &fit)
{
    const SheetGrid grid = GridOf(SheetInfo());
    // The frame shows only while label 0 is current and the grid has labels.
    if (!isCurrent(0) || grid.count() == 0)
        return;
    const TVLSheetInfo &info = SheetInfo();
    const bool free = info.LabelStyle == TVLSheetStyle::stFree;
    const Extended lw = free ? 0 : LabelWidth();
    const Extended lh = free ? 0 : LabelHeight();
    const int c = grid.across - 1;
    const int r = grid.down - 1;
    // The right edge is the far edge of the last column; for 3 across, a width of 50, a margin of
    // 10 and gaps of 5, it is 100 + 10 + 10 + 50 = 170. On a free layout both sizes are 0, so the
    // frame spans only the margins and gaps.
    const Extended right = c * lw + info.LeftMargin + c * info.DistRows + lw;
    const Extended bottom = r * lh + info.TopMargin + r * info.DistCols + lh;
    setPen(canvas, clRed, 2);
    setClearBrush(canvas);
    canvas.rectangle({fit.X(info.LeftMargin), fit.Y(info.TopMargin), fit.X(right), fit.Y(bottom)});
    setPen(canvas, kPenBlack, 1);
}
