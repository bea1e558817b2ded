#pragma once

// Picture files made in memory: fixtures of the picture tests.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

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

} // namespace samplepictures
