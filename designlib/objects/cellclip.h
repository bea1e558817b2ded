#pragma once

#include "designlib/objects/designhost.h"
#include "designlib/printengine/printobject.h"

// The clip shapes of one label cell on a printed page, in millimetres of
// the page: Outer is the label shape grown by the clip adjustment, Inner its
// hole shrunk by it; a printed object keeps what lies inside Outer and
// outside Inner.  (cellLeft, cellTop) is the cell's top-left corner on the
// page.  A free-layout sheet takes the shapes from the entry of the label
// being printed; an entry that could not be taken apart, or holds a value
// that is not a number, leaves the cell unclipped (both shapes none).
void SetupCellClip(const DesignHost &designer, TVLPClipShape &outer, TVLPClipShape &inner, Extended cellLeft,
                   Extended cellTop, Extended clipAdjustX, Extended clipAdjustY);
