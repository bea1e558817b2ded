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

// Dark pixels of a grab: a page with its labels' outlines and text has
// many, an empty page none.
inline int inkOf(const QImage &grab)
{
    int ink = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            ink += qGray(grab.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}
