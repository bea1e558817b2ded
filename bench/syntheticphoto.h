#pragma once

// Photo-like JPEG pictures for the benchmarks: smooth gradients in red and
// green, a wave in blue and sensor-like noise, written at quality 90 and
// streamed to the file without holding the picture in memory.  Callers
// start libvips first (imaging::ensureVips).

#include "platform/imaging/image.h" // libvips, kept clear of Qt's keywords

#include <QString>
#include <vector>

struct SyntheticPhoto
{
    int width = 0;
    int height = 0;
    double wave = 0.05;   // the blue wave's step along x + yWeight * y
    double yWeight = 1.0; // how steeply the wave runs down the picture
    double sigma = 12.0;  // the noise's spread
};

inline QString writeSyntheticPhoto(const QString &path, const SyntheticPhoto &p)
{
    const vips::VImage xy = vips::VImage::xyz(p.width, p.height);
    const vips::VImage x = xy[0], y = xy[1];
    const vips::VImage base = vips::VImage::bandjoin(std::vector<vips::VImage>{
        x * (255.0 / p.width), y * (255.0 / p.height), ((x + y * p.yWeight) * p.wave).sin() * 100 + 128});
    const vips::VImage noise =
        vips::VImage::gaussnoise(p.width, p.height, vips::VImage::option()->set("sigma", p.sigma));
    (base + noise)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(path.toUtf8().constData(), vips::VImage::option()->set("Q", 90));
    return path;
}
