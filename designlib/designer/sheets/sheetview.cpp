/*
 * Draws a label sheet in a widget from one TVLSheetInfo record and keeps the free labels taken
 * from it in step with each new record. Setters repaint only while auto repaint is on. Turning
 * repaints in every case and swaps the drawing into an offscreen layout image shown a quarter turn
 * left. ToLayout and FromLayout convert points between widget and layout so that hits match what
 * is seen.
 */
#include "designlib/designer/sheets/sheetview.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"

#include <QPainter>

TVLSheetView::TVLSheetView(QWidget *parent) : QWidget(parent), m_info(defaultSheetInfo())
{
    resize(kDefaultWidth, kDefaultHeight);
    // The free labels are derived from m_info, so they are built at once to match the default
    // sheet.
    sheetInfoChanged();
}

TVLSheetView::~TVLSheetView() = default;

TVLSheetInfo TVLSheetView::defaultSheetInfo()
{
    TVLSheetInfo i;
    i.SheetCode = QStringLiteral("A4");
    i.SheetWidth = 210;
    i.SheetHeight = 297;
    i.RoundWidth = 2.5L;
    i.RoundHeight = 2.5L;
    i.LabelStyle = TVLSheetStyle::stRectangle;
    i.LabelGubun = QStringLiteral("Labels");
    i.SheetColor = clInfoBk;
    i.LabelColor = clWhite;
    i.LabelRows = 2;
    i.LabelCols = 8;
    i.LeftMargin = 5;
    i.TopMargin = 14;
    i.RightMargin = 5;
    i.BottomMargin = 10;
    i.DistRows = 2.5L;
    i.DistCols = 0;
    i.ShadowColor = clBlack;
    i.HoleStyle = TVLHoleStyle::hsNone;
    i.ProtectCode = QStringLiteral("0000000000");
    return i;
}

void TVLSheetView::SetSheetInfo(const TVLSheetInfo &info)
{
    m_info = info;
    sheetInfoChanged();
    repaintIfAuto();
}

void TVLSheetView::sheetInfoChanged()
{
    // MixedLabelCnt is clamped to 0..500 before the lists are read, so a negative or huge count
    // gives no labels or at most 500.
    m_freeLabels = TakeFreeLabels(m_info.MixedLabelInfo, FreeLabelCount(m_info));
}

void TVLSheetView::SetAutoRepaint(bool value)
{
    // Turning auto repaint back on calls update, because changes made while it was off were not
    // painted.
    if (value == m_autoRepaint)
        return;
    m_autoRepaint = value;
    if (value)
        update();
}

void TVLSheetView::repaintIfAuto()
{
    if (m_autoRepaint)
        update();
}

void TVLSheetView::SetPicture(const QImage &picture)
{
    m_picture = picture;
    repaintIfAuto();
}

void TVLSheetView::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    repaintIfAuto();
}

void TVLSheetView::resetToEmptyA4(bool emptyLists)
{
    SetSheetCode(QStringLiteral("A4"));
    SetSheetWidth(210);
    SetSheetHeight(297);
    SetSheetColor(clWhite);
    SetLabelStyle(TVLSheetStyle::stRectangle);
    SetLabelColor(clWhite);
    // Zero rows and columns make GridOf return an empty grid, so no grid labels are drawn or hit.
    SetLabelRows(0);
    SetLabelCols(0);
    for (auto setter :
         {&TVLSheetView::SetLeftMargin, &TVLSheetView::SetTopMargin, &TVLSheetView::SetRightMargin,
          &TVLSheetView::SetBottomMargin, &TVLSheetView::SetDistRows, &TVLSheetView::SetDistCols,
          &TVLSheetView::SetRoundWidth, &TVLSheetView::SetRoundHeight, &TVLSheetView::SetClipAdjustX,
          &TVLSheetView::SetClipAdjustY})
        (this->*setter)(0);
    SetProtectCode(QStringLiteral("0000000000"));
    SetMixedLabelCnt(0);
    // The free-layout lists are cleared only on request; otherwise they are kept as they are.
    if (emptyLists)
        SetMixedLabelInfo({});
}

void TVLSheetView::SetTurned(bool turned)
{
    if (turned == m_turned)
        return;
    m_turned = turned;
    // Unlike the other setters, turning ignores auto repaint, because the whole picture changes
    // orientation.
    update();
}

QPoint TVLSheetView::ToLayout(QPoint p) const
{
    // Example with height 100: widget point (10, 20) maps to layout (79, 10), and FromLayout maps
    // (79, 10) back to (10, 20).
    return m_turned ? QPoint(height() - 1 - p.y(), p.x()) : p;
}

QPoint TVLSheetView::FromLayout(QPoint p) const
{
    return m_turned ? QPoint(p.y(), height() - 1 - p.x()) : p;
}

void TVLSheetView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ScreenPainting screen(painter);
    if (!m_turned) {
        Canvas canvas(&painter);
        Paint(canvas);
        return;
    }
    // When turned, the sheet is painted upright into an image of LayoutSize and then drawn
    // rotated.
    QImage layout(LayoutSize(), QImage::Format_RGB32);
    {
        QPainter into(&layout);
        const ScreenPainting layoutScreen(into);
        Canvas canvas(&into);
        Paint(canvas);
    }
    // A quarter turn to the left: layout pixel (x, y) shows at
    // (y, height - 1 - x).
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawImage(0, 0, layout);
}

SheetFit TVLSheetView::DrawSheetBackground(Canvas &canvas)
{
    canvas.setPen({m_color, PenStyle::Solid, 1});
    canvas.setBrush({m_color, BrushStyle::Solid});
    // The whole layout is first filled with the view's colour, so no old pixels show around the
    // paper.
    canvas.rectangle({0, 0, LayoutSize().width(), LayoutSize().height()});
    const SheetFit f = Fit();
    // A paper without a size has nothing to fit: the box stays empty.
    if (!f.valid)
        return f;
    // The shadow falls to the right and below as the widget shows the
    // paper: turned, that is below and to the left of the layout.
    const int sh = SheetFit::kShadow;
    const int dx = m_turned ? -sh : sh;
    canvas.setPen({m_info.ShadowColor, PenStyle::Solid, 1});
    canvas.setBrush({m_info.ShadowColor, BrushStyle::Solid});
    // The shadow is a paper-sized rectangle offset by 3 pixels. It is drawn before the paper, so
    // only 3-pixel strips of it stay visible.
    canvas.rectangle({f.OX + dx, f.OY + sh, f.OX + f.PW + dx, f.OY + f.PH + sh});
    canvas.setPen({m_info.SheetColor, PenStyle::Solid, 1});
    canvas.setBrush({m_info.SheetColor, BrushStyle::Solid});
    canvas.rectangle({f.OX, f.OY, f.OX + f.PW, f.OY + f.PH});
    return f;
}
