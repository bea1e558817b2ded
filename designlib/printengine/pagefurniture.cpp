/*
 * Turns off the header, footer, their rules and the margin guide of the given document, changing
 * the document's own objects.
 */
#include "designlib/printengine/pagefurniture.h"

#include "designlib/printengine/document.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/margins.h"

void HidePageFurniture(TVLPDocument &document)
{
    document.Header()->SetVisible(false);
    document.Header()->SetShowLine(false);
    document.Footer()->SetVisible(false);
    document.Footer()->SetShowLine(false);
    document.Margins()->SetVisible(false);
}
