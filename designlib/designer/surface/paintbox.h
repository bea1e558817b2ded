#pragma once

#include <QPoint>
#include <QRect>

class Canvas;
class TVLDesignerModel;

// Paints the label shape under the design objects: its 3-pixel shadow and
// its fill (or the paper's picture), clipped to the shape less its hole.
// Coordinates are designer client pixels, so the same painting serves the
// designer window and an offscreen image.
class TVLPaintBox
{
public:
    explicit TVLPaintBox(TVLDesignerModel &designer) : m_designer(designer) {}

    // The paint box in designer client pixels (its content bounds less the
    // scroll position).
    QRect ClientBounds() const;
    // Whether the shape takes mouse input at a client point.
    bool Contains(const QPoint &clientPoint) const;

    void Paint(Canvas &canvas);

private:
    void paintShadowAndFill(Canvas &canvas, const QRect &box);

    TVLDesignerModel &m_designer;
};
