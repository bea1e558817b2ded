#pragma once

#include <QString>

// The start every program makes once its application object exists, before
// any window: its name, the heap settings (where main() has not made them),
// the substitutes for the font faces designs name, and Qt's own texts
// (message-box buttons, the file, print, colour and font dialogs) in Korean,
// so no window mixes English buttons into a Korean screen.  Each program's
// start-up calls it first; calling it again changes nothing but the name.
void PrepareProgram(const QString &name);
