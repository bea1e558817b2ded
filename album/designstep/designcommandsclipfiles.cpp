// Step 3: the shown designer's objects read from and written to clip files.
#include "album/designstep/designcommands.h"
#include "designlib/designer/surface/designer.h"
#include "platform/ui/filedialogrunner.h"

namespace {

// Open and save dialogs share this filter, given as a description and a pattern joined by a bar.
const QString kClipFilter = QStringLiteral("Velmora Design Clip File(*.clp)|*.clp");

} // namespace

// A cancelled dialog returns an empty name and nothing is loaded; without a shown designer no
// dialog opens.
void TAlbumDesignCommands::FileFileToClipExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    const QString name =
        RunFileDialog(window(), QStringLiteral("클립파일 열기"), QString(), kClipFilter, false);
    if (!name.isEmpty())
        designer->Model().LoadObjectsFromFile(name, true);
}

// Writes the shown designer's selection; the popup enables this item only when the selection is
// one object.
void TAlbumDesignCommands::FileClipToFileExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    const QString name =
        RunFileDialog(window(), QStringLiteral("클립파일 저장"), QString(), kClipFilter, true);
    if (!name.isEmpty())
        designer->Model().SaveSelectionToFile(name);
}
