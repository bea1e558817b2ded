/*
 * Shows the barcode component as a Qt widget. The component's invalidate callback resizes the
 * widget and schedules a repaint, paintEvent draws through a Canvas, and double clicks become a
 * signal.
 */
#include "designlib/objects/barcode/eanwidget.h"

#include "platform/graphics/canvas.h"

#include <QPainter>

TEan::TEan(QWidget *parent) : QWidget(parent)
{
    resize(Width(), Height());
    OnInvalidate = [this] {
        if (size() != QSize(Width(), Height()))
            resize(Width(), Height());
        update();
    };
}

void TEan::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Canvas canvas(&painter);
    canvas.setFontPixelsPerInch(96);
    PaintBarcode(canvas, DeviceRect{0, 0, width(), height()});
}

void TEan::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}
