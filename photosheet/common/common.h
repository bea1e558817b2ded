#pragma once

// The common routines every program carries.
#include "photosheet/common/files.h"
#include "photosheet/common/launcher.h"
#include "photosheet/common/messageboxes.h"
#include "photosheet/common/starttokens.h"
#include "photosheet/common/streamstrings.h"
#include "photosheet/common/winversion.h"
