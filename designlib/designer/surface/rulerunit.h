#pragma once

// The ruler unit is shared with the design objects and the designer.
#include "designlib/objects/units.h"
