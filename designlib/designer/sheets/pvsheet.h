#pragma once

#include "designlib/designer/sheets/sheetview.h"

#include <QPageLayout>
#include <optional>

// The print start-position preview: the whole sheet with every label
// before the first print position grey, in the order pages are filled
// (row by row or column by column), and the rest in the label colour.  It
// can turn the sheet to landscape and back.  The programs also use it as
// the holder of the paper record their catalogues fill.
class TVLPvSheet : public TVLSheetView
{
    Q_OBJECT

public:
    explicit TVLPvSheet(QWidget *parent = nullptr);
    ~TVLPvSheet() override;

    // Column (across) and row (down) of the first label printed, kept in
    // the record so that it travels with every copy of it.
    QPoint FirstLabelPos() const { return {SheetInfo().FirstLabelPosX, SheetInfo().FirstLabelPosY}; }
    // A new position fires AfterPrintPositionChange, then repaints.
    void SetFirstLabelPos(const QPoint &pos);

    // Clicks choose the first print position; the hand cursor while true.
    bool AcceptFirstLabelPos() const { return m_acceptFirstLabelPos; }
    void SetAcceptFirstLabelPos(bool value);

    // 1 labels filled row by row, 2 column by column; any other value
    // draws no labels.  Takes effect at the next paint.
    int SheetPrnDirection() const { return m_direction; }
    void SetSheetPrnDirection(int value) { m_direction = value; }

    // Turning to landscape exchanges the sizes, the grid, the gaps and the
    // hole and turns the margins a quarter; turning back restores this
    // preview's own record from before the turn.
    QPageLayout::Orientation SheetOrientation() const { return m_orientation; }
    void SetSheetOrientation(QPageLayout::Orientation value);

    // The name pairs of the free-layout record as the catalogue calls them.
    std::int32_t MixLBLCnt() const { return SheetInfo().MixedLabelCnt; }
    void SetMixLBLCnt(std::int32_t v) { SetMixedLabelCnt(v); }
    const TVLMixLBLInfo &MixLBLInfo() const { return SheetInfo().MixedLabelInfo; }
    void SetMixLBLInfo(const TVLMixLBLInfo &v) { SetMixedLabelInfo(v); }

    // An empty A4 paper without labels, repainted once; names, hole,
    // picture, orientation, direction and first position stay.
    void Clear();
    // The record (first position included, without the event) and the
    // picture of another preview, repainted once.
    void Assign(const TVLPvSheet &source);

    void Paint(Canvas &canvas) override;

signals:
    void AfterPrintPositionChange(TVLPvSheet *sender, int row, int col);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void turnToLandscape();
    void loadTurnedPicture();
    void paintGrid(Canvas &canvas, const SheetFit &fit);
    void paintFree(Canvas &canvas, const SheetFit &fit);

    bool m_acceptFirstLabelPos = false;
    int m_direction = 1;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    // The record as it was before the turn to landscape: each preview keeps
    // its own, so turning one never restores another's paper.
    std::optional<TVLSheetInfo> m_portrait;
};
