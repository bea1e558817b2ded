#include "platform/ui/dialogkit.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>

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
    bool ok = false;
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
