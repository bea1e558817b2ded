#include "platform/ui/dialogkit.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>

namespace DialogKit {
namespace {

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
FolderPicker &folderSlot()
{
    static FolderPicker picker;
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
void setFolderPicker(FolderPicker picker)
{
    folderSlot() = std::move(picker);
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
    QFontDialog dialog(parent);
    // Our own dialog everywhere: what it shows before it runs is what the
    // user's changes are measured against.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(DialogStartFont(font));
    const QFont shown = dialog.currentFont();
    if (runModal(dialog) != QDialog::Accepted)
        return false;
    font = ChosenFont(font, shown, dialog.currentFont());
    return true;
}

QFont DialogStartFont(const CanvasFont &font)
{
    // A design names faces of another desktop ("굴림") that draw through a
    // substitute, and the desktop may list a family under a name in the
    // user's language ("나눔고딕"); the dialog finds only the listed name
    // and would open on its first entry otherwise.
    QFont start = toQFont(font);
    start.setFamily(QFontInfo(start).family());
    return start;
}

CanvasFont ChosenFont(const CanvasFont &font, const QFont &shown, const QFont &chosen)
{
    CanvasFont f = font;
    if (chosen.family() != shown.family())
        f.name = chosen.family();
    if (chosen.pointSize() != shown.pointSize() && chosen.pointSize() > 0)
        f.size = chosen.pointSize();
    // The dialog lists only the styles the family has: a bold italic text
    // of a family without italics shows as "Bold".
    constexpr std::uint8_t face = FontBold | FontItalic;
    std::uint8_t style = f.style & face;
    if (chosen.weight() != shown.weight() || chosen.style() != shown.style())
        style = (chosen.bold() ? FontBold : 0) | (chosen.italic() ? FontItalic : 0);
    f.style = static_cast<std::uint8_t>((f.style & ~(face | FontUnderline | FontStrikeOut)) | style |
                                        (chosen.underline() ? FontUnderline : 0) |
                                        (chosen.strikeOut() ? FontStrikeOut : 0));
    return f;
}

bool pickColor(TColor &color, QWidget *parent)
{
    if (colorSlot())
        return colorSlot()(color, parent);
    const QColor chosen = QColorDialog::getColor(toQColor(color), parent);
    if (!chosen.isValid())
        return false;
    color = fromQColor(chosen);
    return true;
}

QString pickFolder(const QString &title, const QString &start, QWidget *parent)
{
    if (folderSlot())
        return folderSlot()(title, start, parent);
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

QFont toQFont(const CanvasFont &font)
{
    QFont f(font.name);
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
    f.size = font.pointSize() > 0 ? font.pointSize() : base.size;
    f.style = static_cast<std::uint8_t>((font.bold() ? FontBold : 0) | (font.italic() ? FontItalic : 0) |
                                        (font.underline() ? FontUnderline : 0) |
                                        (font.strikeOut() ? FontStrikeOut : 0));
    return f;
}

} // namespace DialogKit
