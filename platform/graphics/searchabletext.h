#pragma once

#include <QPointF>
#include <QString>

class QPainter;

// Draws one line of text on a PDF painter without the glyphs of its blanks.
// The PDF writer names each glyph by the lowest character the font maps to
// it, and many fonts map the control characters to their blank glyph, so a
// drawn blank reads back as a control character and words run together when
// the text is copied or searched. Left out, the blank is an empty gap that
// viewers read as a space. Every other glyph, underline and strike-out lands
// where QPainter::drawText puts it. Returns false, drawing nothing, where
// the painter is no PDF or the text needs no change.
bool drawSearchableText(QPainter &painter, const QPointF &baseline, const QString &text);
