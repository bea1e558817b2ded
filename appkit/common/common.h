#pragma once

// The common routines every program carries.
#include "appkit/common/adminrights.h"
#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "appkit/common/streamstrings.h"
#include "appkit/common/winversion.h"
