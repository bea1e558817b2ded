#pragma once

#include <QString>

// Puts a program's help into helpDir: the help file sourceHelpFile (a
// resource such as ":/album/help/X.chm") and its pages, which lie beside it
// in THtmHelp::PagesFolder(sourceHelpFile).  The help file is written last,
// as it says the pages are there: once installed nothing is copied again.
// A page the user has under that name, or a link of that name, is kept.
// False when the folder or a file could not be written; without all pages
// the help file is not written.
bool InstallHelpPages(const QString &helpDir, const QString &sourceHelpFile);
