/*
 * Decides when Qt's raster engine would keep a glyph as an oversized bitmap, and in that case
 * draws the text by filling its outline path. glyphsNeedOutlines works from the painter's font
 * size and combined transform. drawStretchedText asks it first and, when it says no, returns false
 * so the caller draws the text as usual.
 */
#include "platform/graphics/stretchedtext.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

bool glyphsNeedOutlines(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QFont &font = painter.font();
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // The em in device pixels before the transform. A set pixel size wins; otherwise points are
    // converted at the device's vertical dpi, or at 96 when there is no device. For example, 12 pt
    // at 96 dpi gives 16.
    const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
    const QTransform m = painter.combinedTransform();
    const qreal along = std::hypot(m.m11(), m.m12());  // where one unit across the letters goes
    const qreal upward = std::hypot(m.m21(), m.m22()); // and one unit up them
    // Qt's own rule for bitmaps (QT_MAX_CACHED_GLYPH_SIZE, 64 unless set).
    constexpr qreal kLargestBitmapGlyph = 64;
    const bool bitmaps = pixels * pixels * std::abs(m.determinant()) < kLargestBitmapGlyph * kLargestBitmapGlyph;
    // True only when the area test picks bitmaps but the longer axis passes 64 pixels. For a
    // 1-pixel em scaled by 5283.88 by 0.766667, the area is about 4051, under 4096, while the
    // length is about 5284.
    return bitmaps && pixels * std::max(along, upward) > kLargestBitmapGlyph;
}

bool drawStretchedText(QPainter &painter, const QPointF &baseline, const QString &text)
{
    if (!glyphsNeedOutlines(painter))
        return false;
    const QFont &font = painter.font();
    QPainterPath letters;
    letters.addText(baseline, font, text);
    painter.save();
    // Antialiasing follows the font's NoAntialias strategy, so the filled outlines shade as the
    // glyphs would.
    painter.setRenderHint(QPainter::Antialiasing, !(font.styleStrategy() & QFont::NoAntialias));
    painter.fillPath(letters, painter.pen().brush());
    painter.restore();
    return true;
}
