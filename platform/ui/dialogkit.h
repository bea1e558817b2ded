#pragma once

#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QFont>
#include <functional>

class QDialog;
class QWidget;

// The seams every dialog of the programs shares: how a dialog is shown modally,
// how a font and a colour are chosen.  Tests replace them so dialogs run
// without a user; nullptr functions restore the Qt dialogs.
namespace DialogKit {

using ModalRunner = std::function<int(QDialog &)>;
// Chooses a font starting from font; false when the user cancelled.
using FontPicker = std::function<bool(CanvasFont &font, QWidget *parent)>;
// Chooses a colour starting from color; false when the user cancelled.
using ColorPicker = std::function<bool(TColor &color, QWidget *parent)>;
// Chooses a folder under a title, starting in start; an empty text when the
// user cancelled.
using FolderPicker = std::function<QString(const QString &title, const QString &start, QWidget *parent)>;

void setModalRunner(ModalRunner runner);
void setFontPicker(FontPicker picker);
void setColorPicker(ColorPicker picker);
void setFolderPicker(FolderPicker picker);

// QDialog::Accepted or Rejected.
int runModal(QDialog &dialog);
bool pickFont(CanvasFont &font, QWidget *parent);
bool pickColor(TColor &color, QWidget *parent);
QString pickFolder(const QString &title, const QString &start, QWidget *parent);

QFont toQFont(const CanvasFont &font);
// The font the Qt font dialog opens on for font: the family that really
// draws it, under the name the desktop lists.
QFont DialogStartFont(const CanvasFont &font);
// font with what the user changed in the font dialog: face, size and style
// each stay unless the user changed that one from what the dialog showed;
// underline and strike-out are the dialog's.
CanvasFont ChosenFont(const CanvasFont &font, const QFont &shown, const QFont &chosen);
// Colour and escapement come from base.
CanvasFont fromQFont(const QFont &font, const CanvasFont &base);

} // namespace DialogKit
