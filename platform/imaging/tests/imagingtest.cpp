/*
 * Builds small three-band sRGB libvips pictures from listed 0xRRGGBB values or from a formula. It
 * reads pictures back as 0xRRGGBB per pixel, counts their distinct colours, and runs external
 * programs with a time limit. Both builders pack R, G, B bytes row by row and hand a g_malloc copy
 * to the new image.
 */
#include "platform/imaging/tests/imagingtest.h"

#include <QProcess>
#include <cstring>
#include <set>

namespace imaging::test {

Image picture(std::initializer_list<std::initializer_list<unsigned>> rows)
{
    ensureVips();
    // Width is taken from the first row alone.
    const int h = int(rows.size()), w = int(rows.begin()->size());
    std::vector<unsigned char> data;
    for (const auto &row : rows)
        for (unsigned v : row) {
            // Each shift followed by a uchar cast keeps one byte; for example, 0x12AB34 gives
            // 0x12, 0xAB, 0x34.
            data.push_back(uchar(v >> 16));
            data.push_back(uchar(v >> 8));
            data.push_back(uchar(v));
        }
    // new_from_memory_steal takes ownership and frees the buffer with g_free, so the bytes are
    // copied out of the vector into g_malloc memory.
    auto *copy = static_cast<unsigned char *>(g_malloc(data.size()));
    std::memcpy(copy, data.data(), data.size());
    return Image(vips::VImage::new_from_memory_steal(copy, data.size(), w, h, 3, VIPS_FORMAT_UCHAR)
                     .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
}

Image ramp(int width, int height)
{
    ensureVips();
    std::vector<unsigned char> data;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Values wrap at 256; for example, at x = 2, y = 3 the pixel is R 17, G 21, B 17.
            data.push_back(uchar(x * 7 + y));
            data.push_back(uchar(y * 5 + x * 3));
            data.push_back(uchar(x * y + 11));
        }
    auto *copy = static_cast<unsigned char *>(g_malloc(data.size()));
    std::memcpy(copy, data.data(), data.size());
    return Image(vips::VImage::new_from_memory_steal(copy, data.size(), width, height, 3, VIPS_FORMAT_UCHAR)
                     .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
}

std::vector<unsigned> pixels(const Image &image)
{
    // copy_memory makes data() point at the computed pixels; the loop then reads three bytes per
    // pixel.
    const vips::VImage mem = image.pixels().copy_memory();
    const auto *p = static_cast<const unsigned char *>(mem.data());
    std::vector<unsigned> out;
    for (int i = 0; i < mem.width() * mem.height(); ++i, p += 3)
        out.push_back(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
    return out;
}

int colourCount(const Image &image)
{
    const std::vector<unsigned> all = pixels(image);
    return int(std::set<unsigned>(all.begin(), all.end()).size());
}

int run(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    process.start(program, arguments);
    // Answers -1 when the program cannot start or has not finished within 120000 ms.
    if (!process.waitForStarted() || !process.waitForFinished(120000))
        return -1;
    if (output)
        *output = process.readAllStandardOutput();
    // A program that crashes also answers -1, not its exit code.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace imaging::test
