/*
 * Draws the fixed Swatches list as a grid and keeps one chosen colour. A click on a swatch or a
 * call to SetColor changes that colour, repaints and emits ColorChange, but only when the colour
 * differs. SwatchRect is the one place where cells are laid out, and both painting and hit testing
 * use it.
 */
#include "appkit/common/colorselectpanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

ColorSelectPanel::ColorSelectPanel(QWidget *parent, int columns, int cell)
    : QWidget(parent), m_columns(std::max(1, columns)), m_cell(std::max(4, cell))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

const QList<TColor> &ColorSelectPanel::Swatches()
{
    static const QList<TColor> colours = {
        clBlack,  0x003399, 0x003333, 0x003300, 0x663300,  0x800000, 0x993333, 0x333333, clMaroon, 0x0066FF,
        clOlive,  clGreen,  clTeal,   clBlue,   0x996666,  clGray,   clRed,    0x0099FF, 0x00CC99, 0x669933,
        0xCCCC33, 0xFF6633, clPurple, 0x999999, clFuchsia, 0x00CCFF, clYellow, clLime,   clAqua,   0xFFCC00,
        0x663399, clSilver, 0xCC99FF, 0x99CCFF, 0x99FFFF,  0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, clWhite};
    return colours;
}

void ColorSelectPanel::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit ColorChange();
}

QRect ColorSelectPanel::SwatchRect(int index) const
{
    // Cells start 2 pixels in and leave a 2-pixel gap: with 8 columns and 18-pixel cells, index 9
    // lies at (20, 20) and is 16 by 16.
    return {2 + (index % m_columns) * m_cell, 2 + (index / m_columns) * m_cell, m_cell - 2, m_cell - 2};
}

QSize ColorSelectPanel::sizeHint() const
{
    // Rows round up: 40 swatches in 8 columns give 5 rows, for a 148 by 94 hint.
    const int rows = (static_cast<int>(Swatches().size()) + m_columns - 1) / m_columns;
    return {4 + m_columns * m_cell, 4 + rows * m_cell};
}

void ColorSelectPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QList<TColor> &colours = Swatches();
    for (int i = 0; i < colours.size(); ++i) {
        const QRect r = SwatchRect(i);
        p.fillRect(r, toQColor(colours[i]));
        // A disabled panel frames no swatch as chosen.
        p.setPen(colours[i] == m_color && isEnabled() ? QPen(Qt::black, 2) : QPen(Qt::gray));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void ColorSelectPanel::mousePressEvent(QMouseEvent *event)
{
    const QList<TColor> &colours = Swatches();
    // A click in a gap between swatches leaves the colour unchanged.
    for (int i = 0; i < colours.size(); ++i)
        if (SwatchRect(i).contains(event->position().toPoint())) {
            SetColor(colours[i]);
            return;
        }
}
