#pragma once

#include "designlib/objects/graphic.h"
#include "designlib/printengine/lineobjects.h"

#include <QPoint>
#include <array>

// Whether p lies within tol pixels of the segment from p1 to p2 (and
// within the segment's box grown by tol).
bool SegmentHitTest(QPoint p1, QPoint p2, QPoint p, int tol);

// A straight line with optional heads.  Its box is the segment's box grown
// by 5 mm on every side, which gives the line a grab area and room for its
// heads; LineDirection says which inner corners the segment joins.
class TVLLine : public TVLGraphic
{
public:
    explicit TVLLine(DesignHost *owner = nullptr);

    // The margin between the box and the segment's box, millimetres.
    static constexpr Extended kMarginMM = 5;

    TLineDirection LineDirection() const { return m_direction; }
    void SetLineDirection(TLineDirection direction) { m_direction = direction; }
    TArrowStyle StartArrowStyle() const { return m_startStyle; }
    TArrowStyle EndArrowStyle() const { return m_endStyle; }
    Extended StartArrowSize() const { return m_startSize; } // millimetres
    Extended EndArrowSize() const { return m_endSize; }
    void SetArrows(TArrowStyle startStyle, TArrowStyle endStyle, Extended startSize, Extended endSize);
    bool HasHeads() const { return m_startStyle != TArrowStyle::asNone || m_endStyle != TArrowStyle::asNone; }
    QString PropertiesCaption() const;
    bool Edit(EditAction action) override;

    // The ends in the control's pixels; (-1, -1) both without a direction.
    QPoint StartPoint() const;
    QPoint EndPoint() const;
    // The ends in millimetres from the box's top-left corner.
    struct MMPoint
    {
        Extended x = 0;
        Extended y = 0;
    };
    MMPoint StartOffset() const;
    MMPoint EndOffset() const;
    // The ends the line would have in the box r (designer pixels).
    QPoint StartPointIn(const DeviceRect &r) const;
    QPoint EndPointIn(const DeviceRect &r) const;
    // The direction of the vector from (left, top) to (right, bottom).
    static TLineDirection DirectionOfRect(const DeviceRect &r);

    // Tip and base corners of the head drawn last.
    const std::array<QPoint, 3> &HeadPoints() const { return m_headPoints; }
    // A head at tip pointing away from other, size pixels wide and twice as
    // long; only the open and the solid arrow draw here.
    void DrawArrowHead(Canvas &canvas, QPoint tip, QPoint other, int size, TArrowStyle style);

    void Paint(Canvas &canvas) override;
    bool HitTest(int x, int y) const override;
    // r is the segment's rectangle, its first corner where the drag began.
    void SetBoundsRect(const DeviceRect &r) override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
    // The segment's box.
    QRect GetObjectBounds() const override;
    void DrawDragShape(const DeviceRect &r) override;
    void EndMove(int x, int y) override;
    void ApplyShiftConstraint(int &x, int &y) const override;
    void BeginResize(int x, int y, int handle) override;
    void EndResize(int x, int y) override;
    bool IntersectsRect(const DeviceRect &r, bool partial) const override;
    bool ResizeBy(int dx, int dy) override;
    void MoveBy(int dx, int dy) override;
    void FitToSheet() override;

private:
    void drawHead(Canvas &canvas, QPoint tip, QPoint other, Extended sizeMM, TArrowStyle style);

    TLineDirection m_direction = TLineDirection::ldNone;
    TArrowStyle m_startStyle = TArrowStyle::asNone;
    TArrowStyle m_endStyle = TArrowStyle::asNone;
    Extended m_startSize = 1;
    Extended m_endSize = 1;
    std::array<QPoint, 3> m_headPoints{};
};
