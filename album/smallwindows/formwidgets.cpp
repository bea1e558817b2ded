/*
 * Implements the album windows' small controls. ClickPanel turns a left press followed by a left
 * release inside it into clicked, and ImageBox rescales its kept original picture on every resize.
 * ShapeFrame paints a 2-pixel outline in its pen colour, PaintBox leaves its painting to an
 * OnPaint callback, and VerticalText and SlideHandle build the narrow slide bars with their
 * downward captions.
 */
#include "album/smallwindows/formwidgets.h"
#include "platform/ui/named.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

ClickPanel::ClickPanel(QWidget *parent) : QFrame(parent) {}

void ClickPanel::mousePressEvent(QMouseEvent *event)
{
    // A release only counts as a click after a left press on this panel.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the panel, so dragging off it before letting go cancels the
    // click.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // The flag is cleared whatever the outcome, and clicked is emitted only while the panel is
    // enabled.
    if (click && isEnabled())
        emit clicked();
}

ImageBox::ImageBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(8, 8);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void ImageBox::SetPicture(const QImage &picture)
{
    m_picture = picture;
    showScaled();
}

void ImageBox::showScaled()
{
    if (m_picture.isNull()) {
        clear();
        return;
    }
    // Small pictures (the buttons' own) keep their size; photos fit the box.
    const bool fits = m_picture.width() <= width() && m_picture.height() <= height();
    setPixmap(QPixmap::fromImage(
        fits ? m_picture : m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ImageBox::resizeEvent(QResizeEvent *event)
{
    // m_picture holds the original, so each resize scales from it rather than from the last
    // pixmap.
    QLabel::resizeEvent(event);
    showScaled();
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

ShapeFrame::ShapeFrame(QWidget *parent) : QWidget(parent) {}

void ShapeFrame::SetPenColor(TColor color)
{
    // Setting the same colour again triggers no repaint.
    if (color == m_penColor)
        return;
    m_penColor = color;
    update();
}

void ShapeFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen(toQColor(m_penColor));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on the path, and moving the rectangle in by 1 keeps the whole
    // line inside the widget.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void ShapeFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

PaintBox::PaintBox(QWidget *parent) : QWidget(parent) {}

void PaintBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Without a callback the box paints nothing.
    if (OnPaint)
        OnPaint(p);
}

QString VerticalText(const QString &words)
{
    QStringList out;
    // Runs of spaces are skipped, so words are always separated by exactly one empty line.
    for (const QString &word : words.split(u' ', Qt::SkipEmptyParts)) {
        QStringList letters;
        for (QChar c : word)
            letters.append(QString(c));
        out.append(letters.join(QStringLiteral("\r\n")));
    }
    return out.join(QStringLiteral("\r\n\r\n"));
}

ClickPanel *SlideHandle(QWidget *parent, const char *name, const QString &caption, SlideLabel top,
                        SlideLabel text, SlideLabel bottom)
{
    auto *bar = named(new ClickPanel(parent), name);
    bar->setFixedWidth(28);
    bar->setCursor(Qt::PointingHandCursor);
    bar->setStyleSheet(QStringLiteral("background: #2f4f7f; color: white"));
    auto *handle = new QVBoxLayout(bar);
    handle->setContentsMargins(2, 6, 2, 6);
    *top.label = named(new QLabel(bar), top.name);
    *text.label = named(new QLabel(VerticalText(caption), bar), text.name);
    *bottom.label = named(new QLabel(bar), bottom.name);
    for (QLabel *label : {*top.label, *text.label, *bottom.label})
        label->setAlignment(Qt::AlignCenter);
    handle->addWidget(*top.label);
    // The two stretches keep the arrows at the ends and the caption in the middle.
    handle->addStretch();
    handle->addWidget(*text.label);
    handle->addStretch();
    handle->addWidget(*bottom.label);
    return bar;
}
