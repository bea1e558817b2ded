#pragma once

#include "platform/core/tcolor.h"

#include <QToolButton>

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
