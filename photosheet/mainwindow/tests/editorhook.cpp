#include "designlib/designer/surface/undo.h"
#include "photosheet/photoedit/imageedit.h"

#include <functional>
#include <type_traits>

// The editor's undo snapshot and the designer's undo record share a name;
// one unit sees both.
static_assert(!std::is_same_v<TUndoInfo, photoedit::TUndoInfo>);

std::function<void(TfrmImageEdit &)> RecordEditorUndoDepth(int &depth)
{
    return [&depth](TfrmImageEdit &editor) { depth = editor.MaxUndo; };
}
