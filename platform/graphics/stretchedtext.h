#pragma once

#include <QPointF>
#include <QString>

class QPainter;

// Whether the glyphs of text drawn by painter in its font must be filled as
// outlines.  Qt's raster engine keeps glyphs as bitmaps whenever their area
// is small, so text stretched far in one direction only (a picture drawn
// into a long thin frame) asks FreeType for a bitmap thousands of pixels
// long; FreeType refuses it and Qt 6.4 then copies the bitmap it never got,
// which can end the program.  True where Qt would take a bitmap longer than
// it ever takes for text stretched evenly.
bool glyphsNeedOutlines(const QPainter &painter);

// Draws one line of text as QPainter::drawText(baseline, text) does, filled
// as outlines in the pen's colour.  Returns false, drawing nothing, where
// glyphsNeedOutlines is false.
bool drawStretchedText(QPainter &painter, const QPointF &baseline, const QString &text);
