/*
 * Builds icon and cursor files byte by byte from an ImageSpec for tests, along with the ARGB
 * picture a reader should make of them. file writes a 6-byte header and one 16-byte directory
 * entry per image, then appends each image's block. block writes a 40-byte bitmap header, the
 * colour table, optional 5-6-5 masks, and then the colour rows and 1-bit mask rows, both
 * bottom-up. expected decodes the same stored values on its own, and depthSpec fills a spec with a
 * pattern and a round mask for each depth.
 */
#include "album/icons/tests/iconfixtures.h"

#include <QDir>
#include <QPainter>

namespace iconfixtures {

namespace {

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void put32(QByteArray &b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char(v >> (8 * i)));
}

int rowBytes(int width, int bits)
{
    // Rows are padded to a multiple of 4 bytes: width 5 at 4 bits is 20 bits, so (20 + 31) / 32 *
    // 4 = 4 bytes.
    return (width * bits + 31) / 32 * 4;
}

int widen5(int v)
{
    // Spreads 5 bits to 8 by repeating the top bits, so 31 becomes 248 | 7 = 255 and 0 stays 0.
    return (v << 3) | (v >> 2);
}

int widen6(int v)
{
    return (v << 2) | (v >> 4);
}

} // namespace

QByteArray block(const ImageSpec &s)
{
    const int xorRow = rowBytes(s.width, s.bitCount), andRow = rowBytes(s.width, 1);
    QByteArray b;
    put32(b, 40);
    put32(b, quint32(s.width));
    // The height counts both the colour rows and the mask rows, so it is twice the image's height.
    put32(b, quint32(s.height * 2));
    put16(b, 1);
    put16(b, quint16(s.bitCount));
    put32(b, s.compression);
    // The image size counts only the colour rows; 0 is written when writeSizeImage is false.
    put32(b, s.writeSizeImage ? quint32(xorRow * s.height) : 0);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (QRgb c : s.table)
        put32(b, c & 0x00FFFFFF); // blue, green, red, 0
    // With compression 3, the red, green and blue masks follow the header.
    if (s.compression == 3) {
        put32(b, 0xF800);
        put32(b, 0x07E0);
        put32(b, 0x001F);
    }
    // Rows go bottom-up: the last y is written first.
    for (int y = s.height - 1; y >= 0; --y) {
        QByteArray row(xorRow, '\0');
        for (int x = 0; x < s.width; ++x) {
            const quint32 v = s.stored(x, y);
            switch (s.bitCount) {
            case 1:
            case 4:
            case 8: {
                const int bit = x * s.bitCount;
                // Packed pixels fill each byte from its high bits: at 4 bits, x = 1 gives bit 4
                // and a shift of 8 - 4 - 4 = 0, the low nibble of byte 0.
                row[bit / 8] = char(quint8(row[bit / 8]) | v << (8 - s.bitCount - bit % 8));
                break;
            }
            case 16:
                row[2 * x] = char(v);
                row[2 * x + 1] = char(v >> 8);
                break;
            default:
                // 24 and 32 bits write the value low byte first (blue, green, red, then alpha only
                // at 32).
                for (int i = 0; i < s.bitCount / 8; ++i)
                    row[x * (s.bitCount / 8) + i] = char(v >> (8 * i));
            }
        }
        b += row;
    }
    for (int y = s.height - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < s.width; ++x)
            if (s.masked(x, y))
                row[x / 8] = char(quint8(row[x / 8]) | 0x80 >> (x % 8));
        b += row;
    }
    return b;
}

QByteArray file(const QList<ImageSpec> &images, quint16 type)
{
    QByteArray head;
    put16(head, 0);
    put16(head, type);
    put16(head, quint16(images.size()));
    QByteArray blocks;
    // The first block starts after the header and directory: with two images, 6 + 32 = 38.
    quint32 offset = 6 + 16 * images.size();
    for (const ImageSpec &s : images) {
        const QByteArray bytes = block(s);
        // Only depths up to 4 give a colour count; 8 bits and deeper write 0.
        const int colours = s.bitCount <= 4 ? 1 << s.bitCount : 0;
        head.append(char(s.width));
        head.append(char(s.height));
        head.append(char(colours));
        head.append('\0');
        put16(head, s.planesOrHotX);
        put16(head, s.bitsOrHotY);
        put32(head, quint32(bytes.size()));
        put32(head, offset);
        offset += bytes.size();
        blocks += bytes;
    }
    return head + blocks;
}

QImage expected(const ImageSpec &s)
{
    QImage image(s.width, s.height, QImage::Format_ARGB32);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const quint32 v = s.stored(x, y);
            QRgb c = 0;
            // At 16 bits, compression 0 reads 5-5-5 and compression 3 reads 5-6-5.
            if (s.bitCount <= 8)
                c = s.table[int(v)];
            else if (s.bitCount == 16 && s.compression == 0)
                c = qRgb(widen5((v >> 10) & 31), widen5((v >> 5) & 31), widen5(v & 31));
            else if (s.bitCount == 16)
                c = qRgb(widen5(v >> 11), widen6((v >> 5) & 63), widen5(v & 31));
            else
                c = v;
            // Masked pixels get alpha 0 but keep their RGB; all others are opaque.
            image.setPixel(x, y, s.masked(x, y) ? (c & 0x00FFFFFF) : (c | 0xFF000000));
        }
    return image;
}

ImageSpec depthSpec(int depth, int size)
{
    ImageSpec s;
    s.width = s.height = size;
    // Depth 15 is stored as 16 bits without masks; only depth 16 uses compression 3.
    s.bitCount = depth == 15 ? 16 : depth;
    s.compression = depth == 16 ? 3 : 0;
    const double c = (size - 1) / 2.0, r = size * 0.45;
    // Pixels farther than 0.45 * size from the centre are masked: for size 16, the centre is 7.5
    // and the radius 7.2.
    s.masked = [c, r](int x, int y) { return (x - c) * (x - c) + (y - c) * (y - c) > r * r; };
    // Scales 0..size-1 onto 0..top: for size 16, v = 15 with top 31 gives 31.
    const auto ramp = [size](int v, int top) { return v * top / (size - 1); };
    switch (depth) {
    case 1:
        s.table = {qRgb(20, 30, 160), qRgb(250, 240, 90)};
        s.stored = [](int x, int y) { return quint32(((x / 2) + (y / 2)) % 2); };
        break;
    case 4:
    case 8:
        for (int i = 0; i < (1 << depth); ++i)
            s.table.append(qRgb((i * 37) % 256, (i * 91 + 40) % 256, 255 - (i * 53) % 256));
        s.stored = [depth, size](int x, int y) { return quint32((x + y * size) % (1 << depth)); };
        break;
    case 15:
        // The constant low bits fill blue, leaving x and y to vary red and green.
        s.stored = [ramp](int x, int y) { return quint32(ramp(x, 31) << 10 | ramp(y, 31) << 5 | 16); };
        break;
    case 16:
        s.stored = [ramp](int x, int y) { return quint32(ramp(x, 31) << 11 | ramp(y, 63) << 5 | 9); };
        break;
    default: {
        const auto masked = s.masked;
        s.stored = [ramp, masked, depth](int x, int y) {
            // A 32-bit pixel's alpha agrees with its mask bit, as in icons
            // that readers of either kind show alike.
            const quint32 alpha = depth == 24 || !masked(x, y) ? 0xFF000000 : 0;
            return alpha | quint32(ramp(x, 255)) << 16 | quint32(ramp(y, 255)) << 8 | quint32((x * y) % 256);
        };
    }
    }
    return s;
}

quint32 uint32At(const QByteArray &b, int o)
{
    return quint32(quint8(b[o])) | quint32(quint8(b[o + 1])) << 8 | quint32(quint8(b[o + 2])) << 16 |
           quint32(quint8(b[o + 3])) << 24;
}

void setUInt32(QByteArray &b, int o, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[o + i] = char(v >> (8 * i));
}

void setUInt16(QByteArray &b, int o, quint16 v)
{
    b[o] = char(v);
    b[o + 1] = char(v >> 8);
}

QImage enlarged(const QImage &argb, int n, QRgb background)
{
    QImage out(argb.width() * n, argb.height() * n, QImage::Format_RGB32);
    // The fill comes before drawing so that transparent pixels show the background; drawImage
    // scales argb to the whole out rect.
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage(out.rect(), argb);
    return out;
}

void keepDrawing(const QString &name, const QImage &image)
{
    const QString folder = qEnvironmentVariable("VL_ICON_DRAWINGS");
    // Saves only when the variable names a folder that exists or can be made.
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace iconfixtures
