#pragma once

class QPainter;

// Marks a painter as painting the screen while it lives.  Every Canvas
// drawing with that painter (the designer's surface, the sheet previews,
// the print preview's pages and the pictures on them) smooths curves,
// slanted lines, letters and stretched pictures as a desktop program shows
// them; straight edges stay on their pixels.  A painter not marked draws
// exactly: printers, PDF, recorded pages and label images keep every pixel
// stored designs were made under.
class ScreenPainting
{
public:
    explicit ScreenPainting(QPainter &painter);
    ~ScreenPainting();
    ScreenPainting(const ScreenPainting &) = delete;
    ScreenPainting &operator=(const ScreenPainting &) = delete;

    // Whether painter is marked (on this thread).
    static bool holds(const QPainter *painter);

private:
    QPainter &m_painter;
};
