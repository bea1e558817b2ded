#pragma once

#include "designlib/objects/graphic.h"

class TCustomEAN;
class TVLBarcode;

// What a designer offers its barcode objects: the one component all of them
// are drawn with, and the property dialog around it.  The designer keeps
// the dialog hidden and shows it only while an object is edited.
class BarcodeRenderer
{
public:
    virtual ~BarcodeRenderer() = default;
    virtual TCustomEAN &component() = 0;
    // Fills the dialog from the object, shows it modally and, on OK, copies
    // the dialog's settings and source back into the object (without
    // rendering it).  False when the dialog was cancelled.
    virtual bool editBarcode(TVLBarcode &object, EditAction action) = 0;
};
