#pragma once

// Picture files made in memory: fixtures of the picture tests.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstdint>
#include <cstdlib>

namespace samplepictures {

// The image as a file of the format Qt writes (bmp, ico, jpeg, png).
inline QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

inline QImage filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One red pixel, the smallest GIF there is (Qt writes no GIF).
inline QByteArray redGif()
{
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      35);
}

// The index of the listed colour nearest to c (JPEG colours drift a little).
template <std::size_t N> int nearest(const QColor &c, const QColor (&colours)[N])
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (std::size_t i = 0; i < N; ++i) {
        const int d = std::abs(c.red() - colours[i].red()) + std::abs(c.green() - colours[i].green()) +
                      std::abs(c.blue() - colours[i].blue());
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A JPEG with an Exif segment that gives the camera orientation (1 to 8),
// in Motorola or Intel byte order, put right after the start marker.
inline QByteArray withExifOrientation(const QByteArray &jpeg, int orientation, bool bigEndian = true)
{
    QByteArray tiff;
    const auto u16 = [&](unsigned v) {
        const char hi = static_cast<char>(v >> 8), lo = static_cast<char>(v & 0xFF);
        tiff.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    };
    const auto u32 = [&](std::uint32_t v) {
        bigEndian ? (u16(v >> 16), u16(v & 0xFFFF)) : (u16(v & 0xFFFF), u16(v >> 16));
    };
    tiff.append(bigEndian ? "MM" : "II");
    u16(42);
    u32(8);
    u16(1);      // one entry
    u16(0x0112); // orientation
    u16(3);      // SHORT
    u32(1);
    u16(static_cast<unsigned>(orientation));
    u16(0);
    u32(0); // no further directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = static_cast<int>(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace samplepictures
