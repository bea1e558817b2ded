#include "designlib/designer/sheets/sheetview.h"

#include "platform/graphics/canvas.h"

#include <QPainter>

TVLSheetView::TVLSheetView(QWidget *parent) : QWidget(parent), m_info(defaultSheetInfo())
{
    resize(kDefaultWidth, kDefaultHeight);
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
    m_freeLabels = TakeFreeLabels(m_info.MixedLabelInfo, FreeLabelCount(m_info));
}

void TVLSheetView::SetAutoRepaint(bool value)
{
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
    if (emptyLists)
        SetMixedLabelInfo({});
}

void TVLSheetView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Canvas canvas(&painter);
    Paint(canvas);
}

SheetFit TVLSheetView::DrawSheetBackground(Canvas &canvas)
{
    canvas.setPen({m_color, PenStyle::Solid, 1});
    canvas.setBrush({m_color, BrushStyle::Solid});
    canvas.rectangle({0, 0, width(), height()});
    const SheetFit f = Fit();
    // A paper without a size has nothing to fit: the box stays empty.
    if (!f.valid)
        return f;
    const int sh = SheetFit::kShadow;
    canvas.setPen({m_info.ShadowColor, PenStyle::Solid, 1});
    canvas.setBrush({m_info.ShadowColor, BrushStyle::Solid});
    canvas.rectangle({f.OX + sh, f.OY + sh, f.OX + f.PW + sh, f.OY + f.PH + sh});
    canvas.setPen({m_info.SheetColor, PenStyle::Solid, 1});
    canvas.setBrush({m_info.SheetColor, BrushStyle::Solid});
    canvas.rectangle({f.OX, f.OY, f.OX + f.PW, f.OY + f.PH});
    return f;
}
