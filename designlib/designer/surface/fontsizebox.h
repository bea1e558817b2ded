#pragma once

#include <QString>
#include <functional>

class QComboBox;

// The size box of the programs' font tools, alike in both: an editable
// list that takes digits only (typed or pasted) and never grows by what is
// typed.  A size typed and confirmed (Return, or leaving the box with Tab or
// a click elsewhere), or chosen from the list, is handed to apply when
// FontChange::SizeOfText takes it; anything else is refused with a word of
// the sizes it takes.  Either way the box then shows shownSize(), the size
// the selected text has, so it never shows a size the selected text does
// not have.  A refused key leaves the text and its selection as they were.
namespace FontSizeBox {

void Setup(QComboBox &box, std::function<void()> apply, std::function<QString()> shownSize);

} // namespace FontSizeBox
