#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

// What the screen shows of a widget once the pending paints are done (a
// widget's own grab paints it anew and can show what the screen does not).
inline QImage onScreen(QWidget *widget)
{
    QCoreApplication::processEvents();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

// Ink inside a grab of a preview, its frame, the page's edge and shadow and
// the scroll bars left out: a page with its labels' outlines and text has
// much, an empty page none.
inline int inkOf(const QImage &grab)
{
    constexpr int kEdge = 40;
    int ink = 0;
    for (int y = kEdge; y < grab.height() - kEdge; ++y)
        for (int x = kEdge; x < grab.width() - kEdge; ++x)
            ink += qGray(grab.pixel(x, y)) < 200 ? 1 : 0;
    return ink;
}
