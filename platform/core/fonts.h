#pragma once

// Designs and texts name the faces of the desktop they were made on ("굴림",
// "돋움", "Arial", "Tahoma" ...).  This makes each of them resolve to an
// installed font of the same kind: the Nanum families for Korean faces,
// Liberation Sans/Serif/Mono for Latin ones.  Call once, after the
// QGuiApplication exists and before any text is measured; calling again does
// nothing.
void installFontSubstitutes();
