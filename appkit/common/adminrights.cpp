/*
 * Provides the administrator check; IsUserAdmin returns true, so RequireAdministrator returns at
 * once and never reaches its exit path.
 */
#include "appkit/common/adminrights.h"

#include <cstdio>
#include <cstdlib>

bool IsUserAdmin()
{
    return true;
}

void RequireAdministrator()
{
    if (IsUserAdmin())
        return;
    std::fputs("Access Denied. Administrator permissions are needed to use the selected options. "
               "Use an administrator command prompt to complete these tasks.\n",
               stdout);
    std::fflush(stdout);
    std::exit(740);
}
