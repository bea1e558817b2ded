/*
 * Paints a fixed palette of swatch colours in a grid of 8 columns and lets a click choose one.
 * Both clicks and outside callers go through SetColor. SetColor repaints and emits ColorChange
 * only when the colour really changes. The current colour gets a thick black frame.
 */
#include "photosheet/mainwindow/colorselectpanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Each cell is 18 pixels; the swatch inside it is 16, which leaves a 2-pixel gap.
constexpr int kColumns = 8;
constexpr int kCell = 18;
} // namespace

ColorSelectPanel::ColorSelectPanel(QWidget *parent) : QWidget(parent)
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

// Setting the same colour again neither repaints nor emits ColorChange.
void ColorSelectPanel::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit ColorChange();
}

QRect ColorSelectPanel::swatchRect(int index) const
{
    // For example, index 10 is in column 2, row 1, which gives x = 2+36 = 38, y = 2+18 = 20, and a
    // 16×16 swatch.
    return {2 + (index % kColumns) * kCell, 2 + (index / kColumns) * kCell, kCell - 2, kCell - 2};
}

QSize ColorSelectPanel::sizeHint() const
{
    // The row count rounds up: 40 swatches give (40+7)/8 = 5 rows, so the hint is 148×94.
    const int rows = (static_cast<int>(Swatches().size()) + kColumns - 1) / kColumns;
    return {4 + kColumns * kCell, 4 + rows * kCell};
}

void ColorSelectPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QList<TColor> &colours = Swatches();
    for (int i = 0; i < colours.size(); ++i) {
        const QRect r = swatchRect(i);
        p.fillRect(r, toQColor(colours[i]));
        // The selection frame appears only while the panel is enabled. A disabled panel frames
        // every swatch in gray.
        p.setPen(colours[i] == m_color && isEnabled() ? QPen(Qt::black, 2) : QPen(Qt::gray));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void ColorSelectPanel::mousePressEvent(QMouseEvent *event)
{
    const QList<TColor> &colours = Swatches();
    // The first swatch that contains the point wins. A click in a gap or the margin changes
    // nothing.
    for (int i = 0; i < colours.size(); ++i)
        if (swatchRect(i).contains(event->position().toPoint())) {
            SetColor(colours[i]);
            return;
        }
}
