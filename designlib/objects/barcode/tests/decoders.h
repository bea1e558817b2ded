#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Test harness: draws module strings the plain way a label printer would and
// reads them back with real decoders.

// One module = moduleWidth pixels, white quiet zones of quietModules each
// side.  '1', '2' and 'M' are black (M only in the lower half), everything
// else white.
QImage RenderModules(const QString &modules, int moduleWidth = 3, int quietModules = 20, int height = 100);

// zxing-cpp, in process.  Texts of all symbols found, in reading order.
struct ZxingOptions
{
    bool readAddOns = false;
    bool code39FullAscii = false;
    bool codabarStartStop = true;
};
QStringList ZxingRead(const QImage &image, const ZxingOptions &options = {});

// zbarimg, run on a PNG of the image: "TYPE:data" for each symbol found.
QStringList ZbarRead(const QImage &image);
