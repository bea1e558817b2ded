#pragma once

#include <QRect>
#include <QSize>
#include <memory>

class QPainter;

// A vector picture (a recorded page, a metafile from a design) that a Canvas
// can stretch over a device rectangle.  Implementations decide how they
// replay themselves; the canvas only needs these three things.
class MetafilePicture
{
public:
    virtual ~MetafilePicture() = default;
    // The picture's own size in pixels; empty when it has none.
    virtual QSize size() const = 0;
    // Replays the picture so that it fills target (a device rectangle whose
    // right and bottom edges are exclusive, as QRect(x, y, w, h) gives it).
    virtual void draw(QPainter &painter, const QRect &target) const = 0;
    virtual std::unique_ptr<MetafilePicture> clone() const = 0;
};
