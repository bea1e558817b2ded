#pragma once

#include "album/icons/exicontypes.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <functional>

// Icon and cursor files written field by field in the tests, so the
// readers are checked against the layout rather than against our writer.
namespace iconfixtures {

struct ImageSpec
{
    int width = 16;
    int height = 16;
    int bitCount = 4;
    quint32 compression = 0; // 3 with 16 bits: 5-6-5 masks follow the header
    TExPalette table;        // palette depths: the colour table as stored
    // The stored value of a pixel: a palette index, a 16-bit word, or
    // 0xAARRGGBB for 24 (alpha dropped) and 32 bits.
    std::function<quint32(int x, int y)> stored;
    std::function<bool(int x, int y)> masked;
    // Directory fields: planes and bit count of an icon, a cursor's hotspot.
    quint16 planesOrHotX = 1;
    quint16 bitsOrHotY = 0;
    bool writeSizeImage = true; // files of other programs fill it in
};

QByteArray block(const ImageSpec &spec);
// A file of the images with their directory; type 1 icon, 2 cursor.
QByteArray file(const QList<ImageSpec> &images, quint16 type = 1);
// What the image looks like: ARGB32, alpha 0 where the mask is set.
QImage expected(const ImageSpec &spec);

// A spec of each depth drawn with a pattern and a round mask: 1, 4, 8,
// 15 (16 bits without masks), 16 (5-6-5 masks), 24, 32.
ImageSpec depthSpec(int depth, int size = 16);
inline const QList<int> kDepths{1, 4, 8, 15, 16, 24, 32};

// Little-endian helpers for patching a fixture.
quint32 uint32At(const QByteArray &bytes, int offset);
void setUInt32(QByteArray &bytes, int offset, quint32 value);
void setUInt16(QByteArray &bytes, int offset, quint16 value);

// img drawn n times larger over background, the way the canvas draws.
QImage enlarged(const QImage &argb, int n, QRgb background);

// With VL_ICON_DRAWINGS set to a folder, writes image there as name.png,
// so the drawings the tests compare can be looked at.
void keepDrawing(const QString &name, const QImage &image);

} // namespace iconfixtures
