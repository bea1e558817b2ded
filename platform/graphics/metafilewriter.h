#pragma once

#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

// Writes a small drawing (filled rectangles, hatched rectangles, lines of
// text) as a Windows metafile (placeable WMF) or an enhanced metafile (EMF),
// one logical unit to a pixel at 96 pixels per inch.  Only what a barcode
// needs is offered; the records are the plain ones every reader knows.
class MetafileWriter
{
public:
    explicit MetafileWriter(QSize size) : m_size(size) {}

    // Rectangles as the canvas takes them: right and bottom edges outside.
    void fillRect(const DeviceRect &rect, TColor color);
    // Red lines crossing diagonally over a transparent background.
    void hatchRect(const DeviceRect &rect, TColor color);
    // Text from its top-left corner, turned by the font's escapement;
    // advances are the pixel widths of its characters (EMF keeps them).
    void text(int x, int y, const QString &text, const CanvasFont &font, const QList<int> &advances);

    QByteArray wmf() const;
    QByteArray emf() const;

private:
    enum class Kind { Fill, Hatch, Text };
    struct Op
    {
        Kind kind;
        DeviceRect rect;
        TColor color;
        QString text;
        CanvasFont font;
        QList<int> advances;
    };
    QSize m_size;
    QList<Op> m_ops;
};
