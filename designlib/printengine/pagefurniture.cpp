#include "designlib/printengine/pagefurniture.h"

#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/preview.h"

void HidePageFurniture(TVLPPreview &preview)
{
    preview.Header()->SetVisible(false);
    preview.Header()->SetShowLine(false);
    preview.Footer()->SetVisible(false);
    preview.Footer()->SetShowLine(false);
    preview.Margins()->SetVisible(false);
}
