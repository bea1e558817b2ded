/*
 * Sorts graphics into the three families whose AssignStyle bits differ. A style is copied only to
 * non-null objects of the named family.
 */
#include "designlib/objects/stylefamily.h"

#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/textlabel.h"

StyleFamily StyleFamilyOf(const TVLGraphic &object)
{
    if (dynamic_cast<const TVLCustomLabel *>(&object))
        return StyleFamily::Text;
    if (dynamic_cast<const TVLBarcode *>(&object))
        return StyleFamily::Barcode;
    return StyleFamily::Graphic;
}

void AssignStyleWithin(StyleFamily family, const TVLGraphic &source, const QList<TVLGraphic *> &others,
                       std::int32_t flags)
{
    for (TVLGraphic *other : others)
        if (other && StyleFamilyOf(*other) == family)
            other->AssignStyle(&source, flags);
}
