/*
 * Holds three replaceable hooks: one shows a dialog modally, one picks a font and one picks a
 * colour. runModal, pickFont and pickColor call the hook when one is set and otherwise use
 * QDialog::exec, QFontDialog or QColorDialog. Passing an empty function to a setter brings the Qt
 * dialog back. The file also converts between CanvasFont and QFont, and builds TColorButton, whose
 * popup menu sets the colour, redraws the swatch and emits colorChosen; its "Other Colors..."
 * entry goes through pickColor.
 */
#include "designlib/designer/dialogkit.h"

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace DialogKit {
namespace {

// The slot is a function-local static, so it is built on first use and a setter called from
// another file's static initialisation still finds it constructed.
ModalRunner &runnerSlot()
{
    static ModalRunner runner;
    return runner;
}
FontPicker &fontSlot()
{
    static FontPicker picker;
    return picker;
}
ColorPicker &colorSlot()
{
    static ColorPicker picker;
    return picker;
}

} // namespace

void setModalRunner(ModalRunner runner)
{
    runnerSlot() = std::move(runner);
}
void setFontPicker(FontPicker picker)
{
    fontSlot() = std::move(picker);
}
void setColorPicker(ColorPicker picker)
{
    colorSlot() = std::move(picker);
}

int runModal(QDialog &dialog)
{
    if (runnerSlot())
        return runnerSlot()(dialog);
    return dialog.exec();
}

bool pickFont(CanvasFont &font, QWidget *parent)
{
    if (fontSlot())
        return fontSlot()(font, parent);
    bool ok = false;
    // QFontDialog::getFont leaves ok false when the user cancels, and then font is left exactly as
    // passed in.
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(font), parent);
    if (ok)
        font = fromQFont(chosen, font);
    return ok;
}

bool pickColor(TColor &color, QWidget *parent)
{
    if (colorSlot())
        return colorSlot()(color, parent);
    const QColor chosen = QColorDialog::getColor(toQColor(color), parent);
    // QColorDialog returns an invalid colour on cancel, so color keeps its old value and the
    // caller sees false.
    if (!chosen.isValid())
        return false;
    color = fromQColor(chosen);
    return true;
}

QFont toQFont(const CanvasFont &font)
{
    QFont f(font.name);
    // A size of zero or below falls back to 8 points, so a CanvasFont with size 0 opens the dialog
    // at 8.
    f.setPointSize(font.size > 0 ? font.size : 8);
    f.setBold(font.style & FontBold);
    f.setItalic(font.style & FontItalic);
    f.setUnderline(font.style & FontUnderline);
    f.setStrikeOut(font.style & FontStrikeOut);
    return f;
}

CanvasFont fromQFont(const QFont &font, const CanvasFont &base)
{
    CanvasFont f = base;
    f.name = font.family();
    // pointSize() is -1 for a font set in pixels, and then base.size is kept. A QFont with pixel
    // size 11 therefore leaves the size unchanged.
    f.size = font.pointSize() > 0 ? font.pointSize() : base.size;
    // The style is rebuilt from the four flags alone, so any other bits set in base.style are not
    // carried over.
    f.style = static_cast<std::uint8_t>((font.bold() ? FontBold : 0) | (font.italic() ? FontItalic : 0) |
                                        (font.underline() ? FontUnderline : 0) |
                                        (font.strikeOut() ? FontStrikeOut : 0));
    return f;
}

} // namespace DialogKit

TColorButton::TColorButton(QWidget *parent) : QToolButton(parent)
{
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
        // Swatch entries have an icon and no text, and each lambda holds its own copy of c.
        menu->addAction(QIcon(swatch), QString(), this, [this, c] { choose(c); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Other Colors..."), this, [this] { chooseOther(); });
    setMenu(menu);
    // The first swatch shows clNone, a crossed empty box, until setColor or choose is called.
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
    // The picker opens on the current colour; on cancel nothing changes and colorChosen is not
    // emitted.
    TColor c = m_color;
    if (DialogKit::pickColor(c, this))
        choose(c);
}

void TColorButton::updateSwatch()
{
    // The swatch is twice as wide as the font is high, for example 28 by 14 for a 14-pixel line
    // height.
    const int side = fontMetrics().height();
    QPixmap swatch(side * 2, side);
    swatch.fill(Qt::transparent);
    QPainter p(&swatch);
    p.setPen(Qt::black);
    if (m_color == clNone) {
        p.drawRect(0, 0, side * 2 - 1, side - 1);
        p.drawLine(0, side - 1, side * 2 - 1, 0);
    } else {
        // Automatic (clDefault) is drawn in the clWindow colour, not left empty.
        p.setBrush(toQColor(m_color == clDefault ? clWindow : m_color));
        p.drawRect(0, 0, side * 2 - 1, side - 1);
    }
    // The painter must end before the pixmap becomes an icon, so the drawing is complete in it.
    p.end();
    setIconSize(swatch.size());
    setIcon(QIcon(swatch));
}
