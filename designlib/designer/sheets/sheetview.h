#pragma once

#include "designlib/designer/sheets/sheetgeometry.h"
#include "designlib/designer/surface/sheetinfo.h"
#include "platform/core/tcolor.h"

#include <QImage>
#include <QWidget>
#include <vector>

class Canvas;

// What both sheet views share: one paper record behind their sheet
// properties, setters that store a change and repaint while AutoRepaint is
// on, the paper picture, and the paper drawn fitted into the box with its
// shadow.  The free-layout lists are taken apart when they are set, so a
// value that is no number only keeps its own label from being drawn.
class TVLSheetView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultWidth = 213;
    static constexpr int kDefaultHeight = 300;

    explicit TVLSheetView(QWidget *parent = nullptr);
    ~TVLSheetView() override;

    // The whole record, stored as given.
    const TVLSheetInfo &SheetInfo() const { return m_info; }
    void SetSheetInfo(const TVLSheetInfo &info);

    bool AutoRepaint() const { return m_autoRepaint; }
    // Turning it back on repaints.
    void SetAutoRepaint(bool value);

    // --- sheet properties: lengths in millimetres
    void SetSheetCode(const QString &v) { store(&TVLSheetInfo::SheetCode, v, false); }
    void SetSheetWidth(Extended v) { store(&TVLSheetInfo::SheetWidth, v, true); }
    void SetSheetHeight(Extended v) { store(&TVLSheetInfo::SheetHeight, v, true); }
    void SetRoundWidth(Extended v) { store(&TVLSheetInfo::RoundWidth, v, true); }
    void SetRoundHeight(Extended v) { store(&TVLSheetInfo::RoundHeight, v, true); }
    void SetLabelName(const QString &v) { store(&TVLSheetInfo::LabelName, v, false); }
    void SetLabelDescription(const QString &v) { store(&TVLSheetInfo::LabelDescription, v, false); }
    void SetLabelStyle(TVLSheetStyle v) { store(&TVLSheetInfo::LabelStyle, v, true); }
    void SetLabelGubun(const QString &v) { store(&TVLSheetInfo::LabelGubun, v, false); }
    void SetSheetColor(TColor v) { store(&TVLSheetInfo::SheetColor, v, true); }
    void SetLabelColor(TColor v) { store(&TVLSheetInfo::LabelColor, v, true); }
    // Labels across and labels down.
    void SetLabelRows(std::int32_t v) { store(&TVLSheetInfo::LabelRows, v, true); }
    void SetLabelCols(std::int32_t v) { store(&TVLSheetInfo::LabelCols, v, true); }
    void SetLeftMargin(Extended v) { store(&TVLSheetInfo::LeftMargin, v, true); }
    void SetTopMargin(Extended v) { store(&TVLSheetInfo::TopMargin, v, true); }
    void SetRightMargin(Extended v) { store(&TVLSheetInfo::RightMargin, v, true); }
    void SetBottomMargin(Extended v) { store(&TVLSheetInfo::BottomMargin, v, true); }
    // The horizontal and the vertical gap between labels.
    void SetDistRows(Extended v) { store(&TVLSheetInfo::DistRows, v, true); }
    void SetDistCols(Extended v) { store(&TVLSheetInfo::DistCols, v, true); }
    void SetImagePath(const QString &v) { store(&TVLSheetInfo::ImagePath, v, false); }
    void SetShadowColor(TColor v) { store(&TVLSheetInfo::ShadowColor, v, true); }
    void SetHoleStyle(TVLHoleStyle v) { store(&TVLSheetInfo::HoleStyle, v, true); }
    void SetHoleLeft(Extended v) { store(&TVLSheetInfo::HoleLeft, v, true); }
    void SetHoleTop(Extended v) { store(&TVLSheetInfo::HoleTop, v, true); }
    void SetHoleWidth(Extended v) { store(&TVLSheetInfo::HoleWidth, v, true); }
    void SetHoleHeight(Extended v) { store(&TVLSheetInfo::HoleHeight, v, true); }
    void SetHoleRoundWidth(Extended v) { store(&TVLSheetInfo::HoleRoundWidth, v, true); }
    void SetHoleRoundHeight(Extended v) { store(&TVLSheetInfo::HoleRoundHeight, v, true); }
    void SetClipAdjustX(Extended v) { store(&TVLSheetInfo::ClipAdjustX, v, false); }
    void SetClipAdjustY(Extended v) { store(&TVLSheetInfo::ClipAdjustY, v, false); }
    void SetProtectCode(const QString &v) { store(&TVLSheetInfo::ProtectCode, v, false); }
    void SetMixedLabelCnt(std::int32_t v) { store(&TVLSheetInfo::MixedLabelCnt, v, true); }
    // Stored (and repainted) when any of the fourteen lists differs.
    void SetMixedLabelInfo(const TVLMixLBLInfo &v) { store(&TVLSheetInfo::MixedLabelInfo, v, true); }
    Extended LabelWidth() const { return GetLabelWidth(m_info); }
    Extended LabelHeight() const { return GetLabelHeight(m_info); }

    // The paper's picture for stImage sheets: always taken, then repainted.
    const QImage &Picture() const { return m_picture; }
    void SetPicture(const QImage &picture);
    // Pictures named by ImagePath are read from this folder only.
    const QString &PaperPictureFolder() const { return m_pictureFolder; }
    void SetPaperPictureFolder(const QString &folder) { m_pictureFolder = folder; }

    // The fill round the paper.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    // The view turned a quarter to the left, as the paper lies on a
    // landscape page: its top edge at the left, its left edge at the bottom.
    // The paper is laid out and painted in the layout size (the widget's
    // height by its width) and shown turned; widget points map into it.
    bool Turned() const { return m_turned; }
    void SetTurned(bool turned);
    QSize LayoutSize() const { return m_turned ? QSize(height(), width()) : size(); }
    QPoint ToLayout(QPoint widgetPoint) const;
    QPoint FromLayout(QPoint layoutPoint) const;

    // The fit of the paper into the layout as it is now (turned, the room
    // for the shadow is on the layout's left).
    SheetFit Fit() const
    {
        SheetFit f =
            FitSheet(LayoutSize().width(), LayoutSize().height(), m_info.SheetWidth, m_info.SheetHeight);
        if (m_turned)
            f.OX += SheetFit::kShadow;
        return f;
    }
    // The grid cell under a layout point, (-1, -1) when none.
    QPoint CellAtPoint(int x, int y) const
    {
        return ::CellAtPoint(m_info, LayoutSize().width(), LayoutSize().height(),
                             m_turned ? x - SheetFit::kShadow : x, y);
    }

    // Paints the view into any canvas (the widget, an image in tests).
    virtual void Paint(Canvas &canvas) = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Repaints when AutoRepaint is on.
    void repaintIfAuto();
    // The fill, the shadow and the paper; the fit used.
    SheetFit DrawSheetBackground(Canvas &canvas);
    // The free-layout labels as the lists give them.
    const std::vector<FreeLabel> &FreeLabels() const { return m_freeLabels; }
    // The grid reset to an empty A4 paper with no labels, through the
    // setters (AutoRepaint is the caller's).
    void resetToEmptyA4(bool emptyLists);
    // A record with the defaults both views start from.
    static TVLSheetInfo defaultSheetInfo();

    template <typename T> void store(T TVLSheetInfo::*field, const T &value, bool repaint)
    {
        if (m_info.*field == value)
            return;
        m_info.*field = value;
        sheetInfoChanged();
        if (repaint)
            repaintIfAuto();
    }

private:
    void sheetInfoChanged();

    TVLSheetInfo m_info;
    std::vector<FreeLabel> m_freeLabels;
    bool m_autoRepaint = true;
    QImage m_picture;
    QString m_pictureFolder;
    TColor m_color = clBtnFace;
    bool m_turned = false;
};
