#pragma once

#include <QString>

class TVLDesignerModel;

// Opens a design file of the label designer's fifth or sixth format or of
// its native layout (a designer part behind a signature line), told apart
// by the first 46 bytes.  False when the file is no such design or cannot
// be opened (the user is told; the design stays), when the user declines a
// newer version (the design stays untouched) or when a native file is
// damaged (what was read stays, unmodified, and the user is told).  A file
// of the fifth or sixth format damaged after its sheet header opens as far
// as it could be read: true, and the user is told what is missing.
// Nothing is thrown.  AfterLoadFromFile fires once whenever the design was
// replaced.
bool LoadFromFile(TVLDesignerModel &designer, const QString &fileName);
bool LoadFromFileV6(TVLDesignerModel &designer, const QString &fileName);
bool LoadFromFileV5(TVLDesignerModel &designer, const QString &fileName);
