#pragma once

#include <QString>

// Text columns for fixed-pitch listings.  Widths count code-page bytes, so a
// Korean character (two bytes) fills two cells of a fixed-pitch face and the
// columns stay aligned.  Texts longer than the width are never cut.  The
// texts are values: nothing in them is read as a format.
namespace TextColumns {

// text, then blanks up to width.
QString padRight(const QString &text, int width);
// Blanks up to width, then text.
QString padLeft(const QString &text, int width);

} // namespace TextColumns
