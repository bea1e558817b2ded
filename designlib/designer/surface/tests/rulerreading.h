#pragma once

#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/ruler.h"

#include <QScrollBar>
#include <cmath>
#include <optional>

// What the ruler reads under its marker line: the number of the numbered
// tick there, negative before the label's edge; none when no numbered tick
// lies under the marker.
inline std::optional<int> RulerNumberAtMarker(const TVLRuler &ruler)
{
    if (ruler.Marker() < 0)
        return std::nullopt;
    const int at = ruler.Marker() + ruler.Origin();
    for (const RulerTick &t : RulerTicks(ruler.Scale()))
        if (t.position == at && !t.number.isEmpty())
            return t.mirrored ? -t.number.toInt() : t.number.toInt();
    return std::nullopt;
}

// Where the view shows the point (x, y) millimetres from the label's
// corner, in designer client pixels.
inline QPoint LabelPointInView(const TVLDesigner &designer, int xMM, int yMM)
{
    const TVLDesignerModel &model = designer.Model();
    const QPoint corner = model.Sheet().PaintBoxBounds().topLeft() - model.ScrollPosition();
    const auto px = [&](int mm) { return mm < 0 ? -model.UnitsToPixels(-mm) : model.UnitsToPixels(mm); };
    return corner + QPoint(px(xMM), px(yMM));
}

// Both scroll bars half way, and the whole ten millimetres from the
// label's corner nearest the middle of the view then.
inline QPoint ScrollToMiddle(TVLDesigner &designer)
{
    for (QScrollBar *bar : {designer.horizontalScrollBar(), designer.verticalScrollBar()})
        bar->setValue(bar->maximum() / 2);
    const TVLDesignerModel &model = designer.Model();
    const QPoint corner = model.Sheet().PaintBoxBounds().topLeft() - model.ScrollPosition();
    const QPoint middle = designer.viewport()->rect().center() - corner;
    const long double perTen = model.UnitsToPixels(100) / 10.0L;
    return {static_cast<int>(std::nearbyint(middle.x() / perTen)) * 10,
            static_cast<int>(std::nearbyint(middle.y() / perTen)) * 10};
}
