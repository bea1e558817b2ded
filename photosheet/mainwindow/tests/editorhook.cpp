#include "appkit/photoedit/imageedit.h"

#include <functional>

// The editor's headers stay out of the tests that include the designer's.
std::function<void(TfrmImageEdit &)> RecordEditorUndoDepth(int &depth)
{
    return [&depth](TfrmImageEdit &editor) { depth = editor.MaxUndo; };
}
