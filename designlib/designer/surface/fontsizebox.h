#pragma once

#include <QString>
#include <functional>

class QComboBox;

// The size box of the programs' font tools, alike in both: an editable
// list that takes digits only (typed or pasted) and never grows by what is
// typed.  A size typed and confirmed with Return, or chosen from the list,
// is handed to apply when FontChange::SizeOfText takes it; anything else is
// refused and the box shows shownSize() again (the selected text's size),
// so the box never shows a size no text has.
namespace FontSizeBox {

void Setup(QComboBox &box, std::function<void()> apply, std::function<QString()> shownSize);

} // namespace FontSizeBox
