#pragma once

#include "designlib/designer/surface/designermodel.h"

#include <QByteArray>
#include <functional>
#include <memory>

// What opens saves into bytes that open again to the same objects: the
// design on a designer is saved as a designer part, the part opened on a
// fresh designer made the same way (showing the label the designer shows),
// and saved and opened once more.  The
// first reopening must hold as many objects as the design; from the second
// save on, the part's bytes and the objects' records stay the same (the
// first save may still change the layout: a single design linked to a data
// file, an older design's labels).  Throws FuzzFinding when not.
using DesignerMaker = std::function<std::unique_ptr<TVLDesignerModel>()>;
void CheckDesignReopens(TVLDesignerModel &designer, const DesignerMaker &make, int version);

// The part a designer saves; a finding when it says nothing was written.
QByteArray SavedPart(TVLDesignerModel &designer);
