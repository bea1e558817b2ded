#include "platform/imaging/gifreader.h"

#include "platform/imaging/imagingerror.h"
#include "platform/imaging/progress.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace imaging::detail {

using vips::VImage;

namespace {

struct Source
{
    const unsigned char *data;
    qint64 size;
    qint64 at;
};

int readSource(GifFileType *gif, GifByteType *to, int wanted)
{
    auto *source = static_cast<Source *>(gif->UserData);
    const int n = int(std::clamp<qint64>(source->size - source->at, 0, wanted));
    std::memcpy(to, source->data + source->at, size_t(n));
    source->at += n;
    return n;
}

struct Closer
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

[[noreturn]] void damaged(int error)
{
    const char *text = GifErrorString(error);
    throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: %1").arg(QString::fromUtf8(text ? text : "?")));
}

using Colour = std::array<unsigned char, 4>;

// The records up to the first picture's descriptor; the transparent colour
// its graphic control extension names, or -1.
int readToFirstPicture(GifFileType *gif)
{
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            damaged(gif->Error);
        if (type == IMAGE_DESC_RECORD_TYPE)
            break;
        if (type != EXTENSION_RECORD_TYPE)
            throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: no picture"));
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            damaged(gif->Error);
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = block[1] & 1 ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                damaged(gif->Error);
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        damaged(gif->Error);
    return transparent;
}

// Sums of the boxes of the shrunk rows still being filled, each row handed
// to the picture and dropped once all its rows of the file are in.
class Shrinker
{
public:
    Shrinker(VImage &out, int screenWidth, int screenHeight, int factor)
        : m_out(out), m_width(screenWidth), m_height(screenHeight), m_factor(factor), m_bands(out.bands()),
          m_open(size_t(out.height())), m_seen(size_t(out.height()), 0)
    {
    }

    // Adds screen row y, of which columns from..to-1 are colours (the rest
    // of the row clear).
    void addRow(int y, const Colour *colours, int from, int to)
    {
        const int oy = y / m_factor;
        std::vector<quint32> &sums = m_open[size_t(oy)];
        if (sums.empty())
            sums.assign(size_t(m_out.width()) * m_bands, 0);
        for (int x = from; x < to; ++x) {
            quint32 *box = sums.data() + size_t(x / m_factor) * m_bands;
            for (int b = 0; b < m_bands; ++b)
                box[b] += colours[x - from][b];
        }
        const int rows = std::min(m_factor, m_height - oy * m_factor);
        if (++m_seen[size_t(oy)] == rows)
            finish(oy, rows);
    }

private:
    void finish(int oy, int rows)
    {
        std::vector<quint32> sums;
        sums.swap(m_open[size_t(oy)]);
        auto *dst = VIPS_IMAGE_ADDR(m_out.get_image(), 0, oy);
        for (int ox = 0; ox < m_out.width(); ++ox) {
            const quint32 n = quint32(std::min(m_factor, m_width - ox * m_factor) * rows);
            for (int b = 0; b < m_bands; ++b)
                dst[ox * m_bands + b] =
                    static_cast<unsigned char>((sums[size_t(ox) * m_bands + b] + n / 2) / n);
        }
    }

    VImage &m_out;
    const int m_width, m_height, m_factor, m_bands;
    std::vector<std::vector<quint32>> m_open;
    std::vector<int> m_seen;
};

VImage newPicture(int width, int height, int bands)
{
    VImage out(vips_image_new_memory());
    vips_image_init_fields(out.get_image(), width, height, bands, VIPS_FORMAT_UCHAR, VIPS_CODING_NONE,
                           VIPS_INTERPRETATION_sRGB, 1.0, 1.0);
    if (vips_image_write_prepare(out.get_image()))
        throw ImagingError(Failure::TooLarge, QStringLiteral("%1 x %2").arg(width).arg(height));
    return out;
}

} // namespace

VImage readGif(const QByteArray &bytes, int factor)
{
    Source source{reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), 0};
    int error = 0;
    const std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&source, readSource, &error));
    if (!gif)
        damaged(error);
    const int width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0 || factor < 1)
        throw ImagingError(Failure::Corrupt, QStringLiteral("empty picture"));
    const int transparent = readToFirstPicture(gif.get());
    const GifImageDesc &frame = gif->Image;
    // The picture's part of the screen. The rest is as libvips shows it:
    // clear where the file has a transparent colour, else black.
    const int left = std::clamp(frame.Left, 0, width),
              right = std::clamp(frame.Left + frame.Width, left, width);
    const int top = std::clamp(frame.Top, 0, height),
              bottom = std::clamp(frame.Top + frame.Height, top, height);
    const bool clear = transparent >= 0;
    std::array<Colour, 256> colours{};
    const ColorMapObject *map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    for (int i = 0; i < 256; ++i) {
        // Without a colour table the codes are taken as greys.
        const GifColorType c = map && i < map->ColorCount
                                   ? map->Colors[i]
                                   : GifColorType{GifByteType(i), GifByteType(i), GifByteType(i)};
        colours[size_t(i)] = i == transparent ? Colour{0, 0, 0, 0} : Colour{c.Red, c.Green, c.Blue, 255};
    }
    VImage out = newPicture((width + factor - 1) / factor, (height + factor - 1) / factor, clear ? 4 : 3);
    Shrinker shrinker(out, width, height, factor);
    for (int y = 0; y < top; ++y)
        shrinker.addRow(y, nullptr, 0, 0);
    for (int y = bottom; y < height; ++y)
        shrinker.addRow(y, nullptr, 0, 0);
    ProgressScope *scope = ProgressScope::current();
    std::vector<GifPixelType> line(size_t(std::max(1, frame.Width)));
    std::vector<Colour> row(size_t(std::max(1, right - left)));
    const auto readRow = [&](int y, int done) {
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR)
            damaged(gif->Error);
        if (y < top || y >= bottom)
            return;
        for (int x = left; x < right; ++x)
            row[size_t(x - left)] = colours[line[size_t(x - frame.Left)]];
        shrinker.addRow(y, row.data(), left, right);
        if (scope && done % 64 == 0 && !scope->report(int(qint64(done) * 100 / frame.Height)))
            throw ImagingError(Failure::Aborted);
    };
    int done = 0;
    if (frame.Interlace) {
        static const int first[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = first[pass]; y < frame.Height; y += step[pass])
                readRow(frame.Top + y, ++done);
    } else {
        for (int y = 0; y < frame.Height; ++y)
            readRow(frame.Top + y, ++done);
    }
    return out;
}

} // namespace imaging::detail
