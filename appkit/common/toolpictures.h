#pragma once

#include <QIcon>

#include <initializer_list>

class QObject;
class QToolButton;

// Tool bar buttons show pictures, as a desktop program's do: each from the
// desktop's icon theme by its freedesktop name, or from the theme installed
// with the programs where the desktop's has none.  The button's Korean
// caption stays as its tool tip.

// The picture of the first of names (freedesktop icon names separated by
// blanks, the best first) the themes know; a null icon when none knows any.
QIcon ToolPicture(const char *names);

// Gives button the picture of the first of names (its action's, when it
// has one, so a menu item of the same command shows it too) and shows the
// picture alone; a button whose picture no theme has keeps its caption.
void ShowToolPicture(QToolButton &button, const char *names);

// The pictures of the buttons of a window, by the buttons' object names.
struct ToolPictureRow
{
    const char *button;
    const char *names;
};
// Every button of the table found among window's children gets its picture.
void ShowToolPictures(const QObject &window, std::initializer_list<ToolPictureRow> table);
