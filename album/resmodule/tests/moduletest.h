#pragma once

#include <QByteArray>
#include <QString>

// Small resource modules written for a test or a fuzz input.
namespace moduletest {

// The album's own modules in the source tree.
QString sourceModules();
// Writes bytes to folder/relative, making the folders on the way.
void writeFile(const QString &folder, const QString &relative, const QByteArray &bytes);
// A 24-bit Windows bitmap of width × height: a grey frame of border pixels
// around white, each corner piece of corner × corner pixels red.
QByteArray frameBitmap(int width, int height, int border, int corner);
// A JPEG of one colour.
QByteArray jpeg(int width, int height, unsigned rgb);

} // namespace moduletest
