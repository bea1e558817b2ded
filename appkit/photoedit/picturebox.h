#pragma once

#include <QImage>
#include <QWidget>

// A picture control: shows one picture at its own size from the top left,
// centred, or stretched over the whole control (or, keeping its
// proportions, as large as the control holds); it paints no background of
// its own unless told to fill it (autoFillBackground, the palette's window
// colour).
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    // An unstretched box takes the picture's size.
    void setPicture(const QImage &picture);
    void setStretch(bool on);
    void setCenter(bool on);
    // A stretched picture keeps its proportions.
    void setKeepRatio(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_keepRatio = false;
};
