/*
 * Shows one picture on a widget that paints no background of its own. setPicture stores the
 * picture, resizes the box to it when the picture is placed at the top left, and asks for a new
 * layout and paint. The three switches only repaint, and paintEvent reads all of them on every
 * paint to place the picture. sizeHint follows the picture, so updateGeometry lets a layout see
 * the new size.
 */
#include "appkit/photoedit/picturebox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    // Only a box that puts the picture at its top left takes the picture's size; a stretched or
    // centred box keeps the size it was given.
    if (!m_stretch && !m_center)
        resize(m_picture.size());
    updateGeometry();
    update();
}

void PictureBox::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void PictureBox::setCenter(bool on)
{
    m_center = on;
    update();
}

void PictureBox::setKeepRatio(bool on)
{
    m_keepRatio = on;
    update();
}

QSize PictureBox::sizeHint() const
{
    return m_picture.isNull() ? QSize(0, 0) : m_picture.size();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    // The box is translucent, which keeps Qt from filling it; a box asked to
    // fill its background paints the colour itself, or nothing lies beneath.
    if (m_picture.isNull() && !autoFillBackground())
        return;
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(rect(), palette().window());
    if (m_picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_stretch && m_keepRatio) {
        // Example: a 200x100 picture in a 50x50 box scales to 50x25, at the top left, or at y 12
        // when centred.
        QRect r(QPoint(), m_picture.size().scaled(size(), Qt::KeepAspectRatio));
        if (m_center)
            r.moveCenter(rect().center());
        painter.drawImage(r, m_picture);
    } else if (m_stretch) {
        painter.drawImage(rect(), m_picture);
    } else if (m_center) {
        QRect r(QPoint(), m_picture.size());
        r.moveCenter(rect().center());
        painter.drawImage(r.topLeft(), m_picture);
    } else {
        painter.drawImage(0, 0, m_picture);
    }
}
