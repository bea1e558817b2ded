/*
 * A tool button whose drop-down menu picks a colour. Each menu entry calls choose, which stores
 * the colour, repaints the icon and emits colorChosen. setColor only stores and repaints, so it
 * never emits. chooseOther hands the current colour to DialogKit::pickColor and chooses only what
 * that returns.
 */
#include "platform/ui/colorbutton.h"

#include "platform/ui/dialogkit.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

TColorButton::TColorButton(QWidget *parent) : QToolButton(parent)
{
    // The menu opens on any click, since the button has no action of its own.
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setMinimumWidth(60);
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("No Color"), this, [this] { choose(clNone); });
    menu->addAction(QStringLiteral("Automatic"), this, [this] { choose(clDefault); });
    menu->addSeparator();
    for (const TColor c :
         {clBlack, clWhite, clRed, clLime, clBlue, clYellow, clAqua, clFuchsia, clSilver, clGray}) {
        QPixmap swatch(16, 16);
        swatch.fill(toQColor(c));
        // Each swatch entry has no text and captures its colour by value.
        menu->addAction(QIcon(swatch), QString(), this, [this, c] { choose(c); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Other Colors..."), this, [this] { chooseOther(); });
    setMenu(menu);
    updateSwatch();
}

void TColorButton::setColor(TColor color)
{
    m_color = color;
    updateSwatch();
}

void TColorButton::choose(TColor color)
{
    setColor(color);
    emit colorChosen(color);
}

void TColorButton::chooseOther()
{
    // A cancelled picker leaves the colour as it was and emits nothing.
    TColor c = m_color;
    if (DialogKit::pickColor(c, this))
        choose(c);
}

void TColorButton::updateSwatch()
{
    // The icon is twice the font's line height wide, so a height of 16 gives a 32x16 icon.
    const int side = fontMetrics().height();
    QPixmap swatch(side * 2, side);
    swatch.fill(Qt::transparent);
    QPainter p(&swatch);
    p.setPen(Qt::black);
    // "No Color" is an outlined box crossed by a diagonal, while "Automatic" is filled with
    // clWindow.
    if (m_color == clNone) {
        p.drawRect(0, 0, side * 2 - 1, side - 1);
        p.drawLine(0, side - 1, side * 2 - 1, 0);
    } else {
        p.setBrush(toQColor(m_color == clDefault ? clWindow : m_color));
        p.drawRect(0, 0, side * 2 - 1, side - 1);
    }
    p.end();
    setIconSize(swatch.size());
    setIcon(QIcon(swatch));
}
