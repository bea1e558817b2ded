#pragma once

#include "platform/core/tcolor.h"

#include <QFrame>
#include <QLabel>
#include <functional>

// Small controls of the album's windows.

// A panel that acts as one button with everything on it: a click on the
// panel or on any label it holds fires clicked (labels pass mouse presses
// on to their parent).  Used for the step buttons (button, picture and
// caption share one handler) and the slide handles.
class ClickPanel : public QFrame
{
    Q_OBJECT

public:
    explicit ClickPanel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// An image control: shows a picture scaled into its box, keeping its
// proportions, and reports clicks.  Its "Tag" property names its slot.
class ImageBox : public QLabel
{
    Q_OBJECT

public:
    explicit ImageBox(QWidget *parent = nullptr);

    const QImage &Picture() const { return m_picture; }
    // A null image empties the box.
    void SetPicture(const QImage &picture);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showScaled();
    QImage m_picture;
};

// A rectangle outline drawn with a pen of a chosen colour (the page cells'
// frames); clicks on it are reported.
class ShapeFrame : public QWidget
{
    Q_OBJECT

public:
    explicit ShapeFrame(QWidget *parent = nullptr);

    TColor PenColor() const { return m_penColor; }
    void SetPenColor(TColor color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor m_penColor = clBlack;
};

// A box whose painting is done by its owner (the settings window's border
// preview).
class PaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit PaintBox(QWidget *parent = nullptr);
    std::function<void(QPainter &)> OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Words written down one letter a line, an empty line between words
// ("AB CD" gives "A\r\nB\r\n\r\nC\r\nD"): the slide handles' captions.
QString VerticalText(const QString &words);

// A slide panel's handle: a narrow clickable bar with an arrow picture at
// each end and its caption written downwards between them.  Each label is
// made with its object name and handed back through its field.
struct SlideLabel
{
    QLabel **label;
    const char *name;
};
ClickPanel *SlideHandle(QWidget *parent, const char *name, const QString &caption, SlideLabel top,
                        SlideLabel text, SlideLabel bottom);
