#pragma once

#include "designlib/objects/designhost.h"

#include <QList>

class QPainter;

// The feedback figures of a drag, painted over the surface.  The figures
// are asked for in an inverting manner (drawn once to show, once more at
// the same place to remove), so the overlay keeps the figures that are
// shown and paints them last, inverting what lies beneath; a repaint
// therefore never leaves a stale figure behind.
class BandOverlay
{
public:
    void Toggle(const BandShape &shape);
    void Clear() { m_shapes.clear(); }
    const QList<BandShape> &Shapes() const { return m_shapes; }
    void Paint(QPainter &painter) const;

private:
    QList<BandShape> m_shapes;
};
