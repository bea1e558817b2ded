#pragma once

#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QToolButton>
#include <functional>

class QDialog;
class QWidget;

// The seams every property dialog shares: how a dialog is shown modally,
// how a font and a colour are chosen.  Tests replace them so dialogs run
// without a user; nullptr functions restore the Qt dialogs.
namespace DialogKit {

using ModalRunner = std::function<int(QDialog &)>;
// Chooses a font starting from font; false when the user cancelled.
using FontPicker = std::function<bool(CanvasFont &font, QWidget *parent)>;
// Chooses a colour starting from color; false when the user cancelled.
using ColorPicker = std::function<bool(TColor &color, QWidget *parent)>;

void setModalRunner(ModalRunner runner);
void setFontPicker(FontPicker picker);
void setColorPicker(ColorPicker picker);

// QDialog::Accepted or Rejected.
int runModal(QDialog &dialog);
bool pickFont(CanvasFont &font, QWidget *parent);
bool pickColor(TColor &color, QWidget *parent);

QFont toQFont(const CanvasFont &font);
// Colour and escapement come from base.
CanvasFont fromQFont(const QFont &font, const CanvasFont &base);

} // namespace DialogKit

// A colour drop-down button: its menu offers "No Color", "Automatic"
// (the default colour) and "Other Colors..." (the colour picker), besides
// a few common colours.  colorChosen fires on the user's choice only, never
// on setColor.
class TColorButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TColorButton(QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    // Chooses as the user would (menu actions call it).
    void choose(TColor color);
    void chooseOther();

signals:
    void colorChosen(TColor color);

private:
    void updateSwatch();
    TColor m_color = clNone;
};
