#pragma once

// The administrator check the programs run first.  Nothing here needs
// administrator rights, so the check always passes.

// Always true.
bool IsUserAdmin();
// Ends the process with code 740 and a line on standard output when the user
// is not an administrator (never, as IsUserAdmin is always true).
void RequireAdministrator();
